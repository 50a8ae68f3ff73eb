/*
 * Turns the park's flat list of map elements into one MapTile per map square. A land element opens
 * a tile, the elements after it add to it through Add, and the end-of-tile flag closes it. A
 * malformed list still gives a full-size picture, with the doubtful tiles marked broken and
 * counted at the end.
 */
#include "sim/MapPicture.h"

#include "sim/Bytes.h"
#include "sim/GameLayout.h"
#include "sim/ModelState.h"

namespace vextor::sim {

using namespace layout;

bool UnderWater(const std::uint8_t* land) {
    const int water = land[kLandWater] & kWaterMask;
    // A water value of zero means no water, whatever the land height; water level with the land
    // does not count either.
    return water != 0 && water * kWaterHeightUnit > land[kElementBaseHeight];
}

namespace {

constexpr std::uint8_t kRoadSurface = 0x40;

void Add(MapTile& tile, const std::uint8_t* e) {
    const std::uint8_t type = e[kElementType];
    if (IsPath(type)) {
        tile.path = true;
        tile.road |= e[kPathSurface] == kRoadSurface;
    } else if (IsSmallScenery(type)) {
        const std::uint8_t object = e[kSceneryObject];
        tile.tree |= IsTree(object);
        tile.flower |= IsFlower(object);
        // Flowers pass the shared test too, so they are taken out here.
        tile.shrub |= IsShrubOrFlower(object) && !IsFlower(object);
    } else if (type == KIND_BANNER) {
        tile.banner = true;
        tile.noEntry |= e[kBannerEntryMask] != 0xFF;
    }
}

}  // namespace

MapPicture MapPictureOf(const std::uint8_t* park) {
    MapPicture picture;
    constexpr std::size_t kTiles = static_cast<std::size_t>(kMapSize) * kMapSize;
    picture.tiles.reserve(kTiles);
    MapTile current;
    bool inTile = false;
    // Closes the current tile and resets the state for the next, so position in the vector follows
    // list order alone.
    auto finish = [&](bool broken) {
        current.broken |= broken;
        if (picture.tiles.size() < kTiles) {
            picture.tiles.push_back(current);
        } else {
            // More tiles than the map holds: the last one shows it.
            picture.tiles.back().broken = true;
        }
        current = MapTile{};
        inTile = false;
    };
    for (int index = 0; index < kMaxElements; ++index) {
        const std::uint8_t* e = park + kMapElements + kElementSize * index;
        // Eight zero bytes end the list.
        if (Get32(e) == 0 && Get32(e + 4) == 0) {
            break;
        }
        ++picture.elements;
        const std::uint8_t type = e[kElementType];
        if (type == kVacatedElement) {
            // Counted in elements, but its flags are ignored, so it cannot end a tile.
            continue;  // a slot a removal left
        }
        if (IsLand(type)) {
            if (inTile) {
                finish(true);  // the tile before never ended
            }
            current.height = e[kElementBaseHeight];
            current.owned = (e[kLandOwnership] & kOwned) != 0;
            current.water = UnderWater(e);
            inTile = true;
        } else {
            if (!inTile) {
                current.broken = true;  // a tile without its land
                inTile = true;
            }
            Add(current, e);
        }
        if ((e[kElementFlags] & kEndOfTile) != 0) {
            finish(false);
        }
    }
    if (inTile) {
        finish(true);
    }
    // Pads a short list.
    while (picture.tiles.size() < kTiles) {
        MapTile missing;
        missing.broken = true;
        picture.tiles.push_back(missing);
    }
    for (const MapTile& t : picture.tiles) {
        picture.brokenTiles += t.broken;
    }
    return picture;
}

}  // namespace vextor::sim
