// How the park's lawns, flower beds, bins and path furniture stand, for the live view.
#include "sim/Bytes.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

namespace {
constexpr std::uint8_t kLongGrass = 4;
constexpr std::uint8_t kDryFlowers = 0x30;
constexpr std::uint8_t kBinNeedsEmptying = 0x40;  // the bin's byte counts down as it fills
}  // namespace

// Walks the map elements once and puts each into at most one group: owned land, paths with an
// addition, or flowers. The walk ends at the first eight zero bytes, or at kMaxElements.
UpkeepSummary SummariseUpkeep(const std::uint8_t* park) {
    UpkeepSummary out;
    for (int index = 0; index < kMaxElements; ++index) {
        const std::uint8_t* e = park + kMapElements + kElementSize * index;
        if (Get32(e) == 0 && Get32(e + 4) == 0) {
            break;
        }
        const std::uint8_t type = e[kElementType];
        if (IsLand(type) && (e[kLandOwnership] & kOwned) != 0) {
            ++out.lawns;
            out.longGrass += e[kLandGrass] >= kLongGrass ? 1 : 0;
        } else if (IsPath(type) && e[kPathAddition] != 0) {
            const std::uint8_t addition = e[kPathAddition];
            // Counts broken additions too, so brokenAdditions is a share of this number.
            ++out.additions;
            const bool broken = addition > ADDITION_LAST_INTACT;
            out.brokenAdditions += broken ? 1 : 0;
            if (addition == ADDITION_BIN) {
                ++out.bins;
                // Lower means fuller: 0x3F counts as a full bin, 0x40 does not.
                out.fullBins += e[kPathBinStatus] < kBinNeedsEmptying ? 1 : 0;
            }
        } else if (IsSmallScenery(type) && IsFlower(e[kSceneryObject])) {
            // Flowers are counted whoever owns the land, because ownership is read only from land
            // elements.
            ++out.flowerBeds;
            out.dryFlowers += e[kSceneryDryness] >= kDryFlowers ? 1 : 0;
        }
    }
    return out;
}

}  // namespace vextor::sim
