// parksim for Windows: the game's image in the program's own pinned sections, moved on by the
// park model, with a window titled like the game's. The same options as on Linux.

#include <windows.h>

#include <iostream>

#include "sim/ParkModel.h"
#include "sim/parksim/Options.h"
#include "sim/parksim/Startup.h"
#include "sim/parksim/win32/ParkWindow.h"
#include "sim/parksim/win32/SectionImage.h"

namespace {
using namespace vextor;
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

    parksim::SectionImage memory;
    std::string error;
    if (!memory.Place(image, error)) {
        std::cerr << kProgram << ": " << error << "\n";
        return parksim::kExitMapFailed;
    }
    image = {};

    sim::ParkModel model(memory, options.image.edition, options.image.seed);
    parksim::ParkWindow window(model, options.title, options.paused);
    if (!window.Created()) {
        std::cerr << kProgram << ": cannot create the window\n";
        return parksim::kExitMapFailed;
    }
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    return 0;
}
