/*
 * Builds a game image and adds each of its regions to an in-memory host, giving the caller the
 * park's base address.
 */
#include "sim/HostMemory.h"

namespace vextor::sim {

void LoadGameImage(MemoryProcessHost& host, const GameImage& image) {
    for (const ImageRegion& region : image.regions) {
        host.AddRegion(region.base, region.bytes);
    }
}

std::uint32_t LoadGame(MemoryProcessHost& host, const ImageOptions& options) {
    const GameImage image = BuildGameImage(options);
    LoadGameImage(host, image);
    return image.parkBase;
}

}  // namespace vextor::sim
