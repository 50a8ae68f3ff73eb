#pragma once

#include <cstdint>
#include <vector>

namespace vextor::sim {

// What the map view draws of one tile, read from the map element list as the game reads it.
struct MapTile {
    std::uint8_t height = 0;  // the land's base height
    bool owned = false;
    bool water = false;  // the water height lies above the land
    bool path = false;
    bool road = false;
    bool tree = false, shrub = false, flower = false;
    bool banner = false, noEntry = false;  // a banner, and whether it bars any way through
    // The tile's elements do not form a tile: no land element first, or no element ending it
    // before the next tile's land, or the list ended before the tile.
    bool broken = false;
};

struct MapPicture {
    std::vector<MapTile> tiles;  // row by row, kMapSize x kMapSize
    int elements = 0;            // elements before the list's end
    int brokenTiles = 0;
};

// A land element whose water height lies above its base height.
bool UnderWater(const std::uint8_t* land);

// The picture of the park block's element list; every tile the list lacks is broken.
MapPicture MapPictureOf(const std::uint8_t* park);

}  // namespace vextor::sim
