/*
 * Turns the command line into options and a ready memory image, or into an exit code that tells
 * the caller to stop. Options are parsed first, then the park file is loaded, then the image is
 * built, and last the loaded block is copied over the generated one. The image may be used only
 * while `exitCode` is unset.
 */
#include "sim/parksim/Startup.h"

#include <cstring>

#include "sim/GameLayout.h"
#include "sim/SavedPark.h"

namespace vextor::parksim {

namespace {

static_assert(sim::kSavedParkBlockSize == sim::layout::kParkBlockSize,
              "a saved park holds exactly the game's park data block");

// Puts a loaded park's data block in place of the generated one.
bool PlaceParkBlock(sim::GameImage& image, const std::vector<std::uint8_t>& block) {
    // One region must hold the whole block; a block that would run from one region into the next
    // counts as not fitting. The base is compared first because the subtraction after it would
    // wrap for a region that starts above the park block.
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

Start PrepareStart(const std::vector<std::string>& arguments, const std::string& program,
                   std::ostream& out, std::ostream& err) {
    Start start;
    const ParsedOptions parsed = ParseOptions(arguments);
    if (!parsed.options) {
        err << program << ": " << parsed.error << "\n\n" << Usage(program);
        start.exitCode = kExitBadInput;
        return start;
    }
    start.options = *parsed.options;
    if (start.options.help) {
        out << Usage(program);
        start.exitCode = 0;
        return start;
    }
    if (start.options.version) {
        out << VersionText(program);
        start.exitCode = 0;
        return start;
    }

    std::optional<sim::SavedPark> savedPark;
    if (start.options.parkFile) {
        // Loaded before the image is built, so an unusable file ends the run without that work.
        sim::SavedParkResult loaded = sim::LoadSavedParkFile(*start.options.parkFile);
        if (!loaded.park) {
            err << program << ": cannot load the park: " << loaded.error << "\n";
            start.exitCode = kExitBadInput;
            return start;
        }
        savedPark = std::move(loaded.park);
    }
    start.image = sim::BuildGameImage(start.options.image);
    if (savedPark && !PlaceParkBlock(start.image, savedPark->block)) {
        err << program << ": the game image has no room for a park data block at 0x" << std::hex
            << start.image.parkBase << std::dec << "\n";
        // The image is already filled in here, but the code set makes both programs leave before
        // they place it.
        start.exitCode = kExitMapFailed;
    }
    return start;
}

}  // namespace vextor::parksim
