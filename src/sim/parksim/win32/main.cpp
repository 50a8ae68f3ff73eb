// parksim for Windows: the game's image in the program's own pinned sections, moved on by the
// park model, with a window titled like the game's. The same options as on Linux.

#include <windows.h>

#include <cstring>
#include <iostream>
#include <optional>

#include "sim/GameLayout.h"
#include "sim/ParkModel.h"
#include "sim/SavedPark.h"
#include "sim/parksim/Options.h"
#include "sim/parksim/win32/ParkWindow.h"
#include "sim/parksim/win32/SectionImage.h"

namespace {

using namespace vextor;

constexpr int kExitMapFailed = 1;
constexpr int kExitBadInput = 2;
constexpr const char* kProgram = "parksim";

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
        std::cerr << kProgram << ": the game image has no room for a park data block\n";
        return kExitMapFailed;
    }
    savedPark.reset();

    parksim::SectionImage memory;
    std::string error;
    if (!memory.Place(image, error)) {
        std::cerr << kProgram << ": " << error << "\n";
        return kExitMapFailed;
    }
    image = {};

    sim::ParkModel model(memory, options.image.edition, options.image.seed);
    parksim::ParkWindow window(model, options.title, options.paused);
    if (!window.Created()) {
        std::cerr << kProgram << ": cannot create the window\n";
        return kExitMapFailed;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
