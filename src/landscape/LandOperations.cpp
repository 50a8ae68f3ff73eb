// Flatten Land, Own All Land and Toggle Water Color.
#include <array>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "landscape/ElementList.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {

namespace map = map_layout;

namespace {

// The whole list in one read; an unreadable list is reported and nothing is written.
bool LoadList(CheckedWriter& game, CRegionCopy& list) {
    if (!list.Loaded()) {
        game.Fail();
        return false;
    }
    return true;
}

}  // namespace

void CLandscapeDlg::FlattenLand() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    CRegionCopy list(game, map::kFirstElement, map::kListEnd);
    if (!LoadList(game, list)) {
        return;
    }
    for (std::uint32_t e = map::kFirstElement; e != 0 && game.ok();
         e = element_list::Next(list, e)) {
        if (!IsLandElement(list.Byte(e + map::kType)) || list.Byte(e + map::kTopHeight) == 0) {
            continue;
        }
        // Base height, top height and slope, then the water height (byte 5's low five bits)
        // when there is any: adjacent bytes, sent as one write. A tile already flat and dry is
        // left alone.
        const std::uint8_t waterAndTerrain = list.Byte(e + map::kByte5);
        std::array<std::uint8_t, 4> bytes{
            map::kFlatHeight, map::kFlatHeight, map::kFlatSlope,
            static_cast<std::uint8_t>(waterAndTerrain & ~map::kWaterHeightMask)};
        const std::size_t size = (waterAndTerrain & map::kWaterHeightMask) != 0 ? 4 : 3;
        bool changes = false;
        for (std::size_t i = 0; i < size; ++i) {
            changes |= list.Byte(e + map::kBaseHeight + static_cast<std::uint32_t>(i)) != bytes[i];
        }
        if (changes) {
            list.WriteBytes(e + map::kBaseHeight, bytes.data(), size);
        }
    }
    if (game.ok()) {
        ShowGameMessage("All Land Flattened");
    }
}

void CLandscapeDlg::OwnAllLand() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    CRegionCopy list(game, map::kFirstElement, map::kListEnd);
    if (!LoadList(game, list)) {
        return;
    }
    auto own = [&list](std::uint32_t land) {
        if (list.Byte(land + map::kByte7) != map::kOwnedLand) {
            list.Write8(land + map::kByte7, map::kOwnedLand);
        }
    };
    for (std::uint32_t a = map::kFirstElement; a != 0 && list.Contains(a) && game.ok();) {
        const std::uint8_t type = list.Byte(a + map::kType);
        // Elements past the list's end read as zeros: they decide only how far to move on.
        const std::uint32_t next = a + map::kElementSize;
        std::uint32_t step = map::kElementSize;
        if (IsLandElement(type)) {
            if (list.Byte(next + map::kType) == map::kPlainPath) {
                if ((list.Byte(next + map::kFlags) & map::kEndOfTile) != 0) {
                    step = 2 * map::kElementSize;
                } else {
                    if (list.Byte(next + map::kElementSize + map::kType) != map::kWallType) {
                        own(a);
                    }
                    step = 3 * map::kElementSize;
                }
            } else {
                own(a);
            }
        } else if (type == map::kPlainPath) {
            if (list.Byte(a + map::kFlags) != map::kEndOfTile &&
                IsLandElement(list.Byte(next + map::kType))) {
                step = 2 * map::kElementSize;
            }
        }
        a = element_list::Next(list, a, step);
    }
    if (game.ok()) {
        ShowGameMessage("All Land Owned");
    }
}

void CLandscapeDlg::ToggleWaterColor() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // A colour byte that cannot be read is reported, not taken for 0.
    CRegionCopy colour(game, map::kWaterColour, map::kWaterColour + 1);
    if (!colour.Loaded()) {
        game.Fail();
        return;
    }
    if (colour.Write8(map::kWaterColour, colour.Byte(map::kWaterColour) == 0 ? 1 : 0)) {
        ShowGameMessage("Water Color Changed");
    }
}

}  // namespace vextor
