// parksim: a stand-in for the running game. It lays the game's memory image out at the game's
// own addresses, moves the park on with the park model and shows the park in a window titled
// like the game's, so the trainer can find it, read it and write it as it would the real game.

#include <QApplication>
#include <QTimer>
#include <cstring>
#include <iostream>
#include <optional>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"
#include "sim/SavedPark.h"
#include "sim/parksim/MappedImage.h"
#include "sim/parksim/Options.h"
#include "sim/parksim/ParkView.h"
#include "sim/parksim/TerminationSignal.h"

namespace {

using namespace vextor;

constexpr int kExitMapFailed = 1;
constexpr int kExitBadInput = 2;
constexpr int kTickMilliseconds = 1000 / sim::ParkModel::kTicksPerSecond;
constexpr int kRedrawMilliseconds = 250;
constexpr int kWindowWidth = 970;
constexpr int kWindowHeight = 600;
constexpr const char* kProgram = "parksim";

static_assert(sim::kSavedParkBlockSize == sim::layout::kParkBlockSize,
              "a saved park holds exactly the game's park data block");

// Puts a loaded park's data block in place of the generated one.
bool PlaceParkBlock(sim::GameImage& image, const std::vector<std::uint8_t>& block) {
    for (sim::ImageRegion& region : image.regions) {
        if (image.parkBase >= region.base &&
            image.parkBase - region.base + block.size() <= region.bytes.size()) {
            std::memcpy(region.bytes.data() + (image.parkBase - region.base), block.data(),
                        block.size());
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const parksim::ParsedOptions parsed = parksim::ParseOptions(arguments);
    if (!parsed.options) {
        std::cerr << kProgram << ": " << parsed.error << "\n\n" << parksim::Usage(kProgram);
        return kExitBadInput;
    }
    const parksim::Options& options = *parsed.options;
    if (options.help) {
        std::cout << parksim::Usage(kProgram);
        return 0;
    }
    if (options.version) {
        std::cout << parksim::VersionText(kProgram);
        return 0;
    }

    std::optional<sim::SavedPark> savedPark;
    if (options.parkFile) {
        sim::SavedParkResult loaded = sim::LoadSavedParkFile(*options.parkFile);
        if (!loaded.park) {
            std::cerr << kProgram << ": cannot load the park: " << loaded.error << "\n";
            return kExitBadInput;
        }
        savedPark = std::move(loaded.park);
    }

    sim::GameImage image = sim::BuildGameImage(options.image);
    if (savedPark && !PlaceParkBlock(image, savedPark->block)) {
        std::cerr << kProgram << ": the game image has no room for a park data block at 0x"
                  << std::hex << image.parkBase << "\n";
        return kExitMapFailed;
    }
    savedPark.reset();

    parksim::MappedImage memory;
    std::string error;
    if (!memory.Map(image, error)) {
        std::cerr << kProgram << ": " << error << "\n";
        return kExitMapFailed;
    }
    image = {};  // the mapping holds the bytes now

    // Qt sees only the program name: every option above is ours.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    parksim::TerminationSignal termination([]() { QApplication::quit(); });

    sim::ParkModel model(memory, options.image.edition, options.image.seed);

    parksim::ParkView view;
    view.setWindowTitle(QString::fromStdString(options.title));
    view.resize(kWindowWidth, kWindowHeight);
    view.Show(model.Snapshot());

    QTimer tick;
    if (!options.paused) {
        QObject::connect(&tick, &QTimer::timeout, [&model]() { model.Tick(); });
        tick.start(kTickMilliseconds);
    }
    QTimer redraw;
    QObject::connect(&redraw, &QTimer::timeout, [&]() { view.Show(model.Snapshot()); });
    redraw.start(kRedrawMilliseconds);

    view.show();
    const int code = app.exec();
    redraw.stop();
    tick.stop();
    return code;
}
