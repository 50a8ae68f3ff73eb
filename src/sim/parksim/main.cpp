// parksim: a stand-in for the running game. It lays the game's memory image out at the game's
// own addresses, moves the park on with the park model and shows the park in a window titled
// like the game's, so the trainer can find it, read it and write it as it would the real game.

#include <QApplication>
#include <QTimer>
#include <iostream>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"
#include "sim/parksim/MappedImage.h"
#include "sim/parksim/Options.h"
#include "sim/parksim/ParkView.h"
#include "sim/parksim/Startup.h"
#include "sim/parksim/TerminationSignal.h"

namespace {

using namespace vextor;

constexpr int kTickMilliseconds = 1000 / sim::ParkModel::kTicksPerSecond;
constexpr int kRedrawMilliseconds = 250;
constexpr int kWindowWidth = 970;
constexpr int kWindowHeight = 600;
constexpr const char* kProgram = "parksim";

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    parksim::Start start = parksim::PrepareStart(arguments, kProgram, std::cout, std::cerr);
    if (start.exitCode) {
        return *start.exitCode;
    }
    const parksim::Options& options = start.options;
    sim::GameImage& image = start.image;

    parksim::MappedImage memory;
    std::string error;
    if (!memory.Map(image, error)) {
        std::cerr << kProgram << ": " << error << "\n";
        return parksim::kExitMapFailed;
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
