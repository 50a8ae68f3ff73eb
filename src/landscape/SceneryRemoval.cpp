// Remove Trees, Remove Shrubs and Remove Flowers: the removal walk and its step.
#include <array>
#include <cstring>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "landscape/ElementList.h"
#include "landscape/LandscapeDlg.h"

namespace vextor {

namespace map = map_layout;

int CLandscapeDlg::IsKindObject(int kind, std::uint8_t object) {
    switch (kind) {
        case SCENERY_TREE:
            return IsTreeObject(object);
        case SCENERY_SHRUB:
            return IsShrubObject(object);
        case SCENERY_FLOWER:
            return IsFlowerObject(object);
        default:
            return 0;
    }
}

void CLandscapeDlg::RemoveTrees() {
    RemoveScenery(SCENERY_TREE, "Trees Removed");
}
void CLandscapeDlg::RemoveShrubs() {
    RemoveScenery(SCENERY_SHRUB, "Shrubs Removed");
}
void CLandscapeDlg::RemoveFlowers() {
    RemoveScenery(SCENERY_FLOWER, "Flowers Removed");
}

void CLandscapeDlg::RemoveScenery(int kind, const char* message) {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    CRegionCopy list(game, map::kFirstElement, map::kListEnd);
    if (!list.Loaded()) {
        game.Fail();
        return;
    }
    for (std::uint32_t e = map::kFirstElement; e != 0 && game.ok();) {
        if (IsSceneryElement(list.Byte(e + map::kType)) &&
            IsKindObject(kind, list.Byte(e + map::kObject))) {
            e = map::kFirstElement + RemoveSceneryRun(list, e - map::kFirstElement, kind);
        }
        e = element_list::Next(list, e);
    }
    // A walk the game stopped has already shown its failure; it is not confirmed.
    if (game.ok()) {
        ShowGameMessage(message);
    }
}

std::uint32_t CLandscapeDlg::RemoveSceneryRun(std::uint32_t elementOffset, int kind) {
    CheckedWriter game;
    if (!game.Connected()) {
        return elementOffset;
    }
    CRegionCopy list(game, map::kFirstElement, map::kListEnd);
    if (!list.Loaded()) {
        game.Fail();
        return elementOffset;
    }
    return RemoveSceneryRun(list, elementOffset, kind);
}

std::uint32_t CLandscapeDlg::RemoveSceneryRun(CRegionCopy& list, std::uint32_t elementOffset,
                                              int kind) {
    const std::uint32_t e = map::kFirstElement + elementOffset;
    if (elementOffset % map::kElementSize != 0 || e > map::kLastElement) {
        return elementOffset;
    }
    // The run: the rest of E's tile, up to the next land element or vacated slot, and never
    // past the element that ends the tile. Counted in full width, so runs of any length hold.
    std::uint32_t n = 0;
    if ((list.Byte(e + map::kFlags) & map::kEndOfTile) == 0) {
        for (std::uint32_t a = e + map::kElementSize; a <= map::kLastElement;
             a += map::kElementSize) {
            const std::uint8_t type = list.Byte(a + map::kType);
            if (IsLandElement(type) || type == map::kVacated) {
                break;
            }
            ++n;
            if ((list.Byte(a + map::kFlags) & map::kEndOfTile) != 0) {
                break;
            }
        }
    }
    // Nothing is ever written before the list's first element. The element before E gets the
    // end-of-tile bit added; its other flag bits (the quadrants it occupies) stay.
    const bool hasPrevious = e > map::kFirstElement;
    const std::uint32_t previousFlags = e - map::kElementSize + map::kFlags;
    const std::uint8_t endsTile = list.Byte(previousFlags) | map::kEndOfTile;

    if (n == 0) {
        if (list.Write8(e + map::kType, map::kVacated) && hasPrevious) {
            list.Write8(previousFlags, endsTile);
        }
        return elementOffset;
    }

    std::uint32_t destination = e;
    bool lastDropped = false;
    for (std::uint32_t k = 1; k <= n; ++k) {
        const std::uint32_t a = e + map::kElementSize * k;
        if (IsSceneryElement(list.Byte(a + map::kType)) &&
            IsKindObject(kind, list.Byte(a + map::kObject))) {
            if (!list.Write8(a + map::kType, map::kVacated)) {
                return destination - map::kFirstElement;
            }
            lastDropped = true;
            continue;
        }
        std::array<std::uint8_t, map::kElementSize> element{};
        std::memcpy(element.data(), list.Data(a), element.size());
        if (!list.WriteBytes(destination, element.data(), element.size()) ||
            !list.Write8(a + map::kType, map::kVacated)) {
            return destination - map::kFirstElement;
        }
        destination += map::kElementSize;
        lastDropped = false;
    }

    if (destination == e) {
        // The whole rest of the tile went: the element before E ends it now.
        if (!hasPrevious || list.Write8(previousFlags, endsTile)) {
            list.Write8(e + map::kType, map::kVacated);
        }
    } else if (lastDropped) {
        // The tile's last element went but others stayed: the last of those ends the tile.
        const std::uint32_t flags = destination - map::kElementSize + map::kFlags;
        if ((list.Byte(flags) & map::kEndOfTile) == 0) {
            list.Write8(flags, list.Byte(flags) | map::kEndOfTile);
        }
    }
    return elementOffset + map::kElementSize * n;
}

}  // namespace vextor
