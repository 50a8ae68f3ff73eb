// The saved-park decoder on any bytes: it refuses or decodes, and what it decodes is a whole
// park block that encodes and decodes again to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "sim/SavedPark.h"

using namespace vextor::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    SavedParkResult result = DecodeSavedPark(file);
    if (!result.park) {
        if (result.error.empty()) {
            std::abort();  // a refusal always says why
        }
    } else {
        const SavedPark& park = *result.park;
        if (park.block.size() != kSavedParkBlockSize) {
            std::abort();
        }
        SavedParkResult again = DecodeSavedPark(EncodeSavedPark(park));
        if (!again.park || again.park->block != park.block || again.park->kind != park.kind ||
            again.park->version != park.version) {
            std::abort();
        }
    }
    // The run-length layer alone, with a small limit: never more than the limit comes out.
    std::string error;
    const std::size_t limit = size * 2 + 1;
    auto decoded = RunLengthDecode(file, limit, error);
    if (decoded && decoded->size() > limit) {
        std::abort();
    }
    if (!decoded && error.empty()) {
        std::abort();
    }
    return 0;
}
