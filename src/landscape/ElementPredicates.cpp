/*
 * Sorts map elements by their type byte and scenery by its object number, the latter through
 * constant range tables; scenery removal needs both tests to pass before it drops an element.
 */
#include <algorithm>
#include <array>

#include "landscape/LandscapeDlg.h"
#include "landscape/MapLayout.h"

namespace vextor {

namespace {

// Inclusive ranges of object numbers.
struct ObjectRange {
    std::uint8_t first;
    std::uint8_t last;
};

// A linear scan, so the order of a table's ranges does not matter.
template <std::size_t N>
int InRanges(const std::array<ObjectRange, N>& ranges, std::uint8_t object) {
    return std::any_of(
               ranges.begin(), ranges.end(),
               [object](const ObjectRange& r) { return object >= r.first && object <= r.last; })
               ? 1
               : 0;
}

// 86 tree objects.
constexpr std::array<ObjectRange, 14> kTrees{{
    {0x00, 0x2A},
    {0x2C, 0x31},
    {0x34, 0x38},
    {0x66, 0x66},
    {0x77, 0x77},
    {0x80, 0x84},
    {0x8B, 0x8D},
    {0x97, 0x99},
    {0x9B, 0x9C},
    {0x9E, 0xA1},
    {0xA3, 0xA7},
    {0xB5, 0xB8},
    {0xD1, 0xD2},
    {0xD4, 0xD5},
}};
constexpr std::array<ObjectRange, 1> kShrubs{{{0x3B, 0x40}}};
// 22 flower objects.
constexpr std::array<ObjectRange, 3> kFlowers{{
    {0x41, 0x4D},
    {0xAC, 0xB2},
    {0xC9, 0xCA},
}};

}  // namespace

int CLandscapeDlg::IsLandElement(std::uint8_t type) {
    return (type == 0x00 || type == 0x01 || type == 0x80 || type == 0x81) ? 1 : 0;
}

// Compares bits 2 to 5 only: 0x4C and 0x8D pass, while 0x1C (a banner) and 0xFF (a vacated slot)
// fail.
int CLandscapeDlg::IsSceneryElement(std::uint8_t type) {
    return (type & map_layout::kSceneryMask) == map_layout::kSceneryType ? 1 : 0;
}

// Test IsSceneryElement first: in a banner element the same byte is its table index.
int CLandscapeDlg::IsTreeObject(std::uint8_t object) {
    return InRanges(kTrees, object);
}

int CLandscapeDlg::IsShrubObject(std::uint8_t object) {
    return InRanges(kShrubs, object);
}

int CLandscapeDlg::IsFlowerObject(std::uint8_t object) {
    return InRanges(kFlowers, object);
}

}  // namespace vextor
