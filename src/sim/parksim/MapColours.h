#pragma once

#include <QRgb>

#include <vector>

#include "sim/MapPicture.h"

namespace vextor::parksim {

// How the map view colours a tile: what stands on it wins over the land, the land is lighter
// the higher it lies, and a broken tile shows as an error.
QRgb TileColour(const sim::MapTile& tile, bool otherWaterColour);

struct LegendEntry {
    QRgb rgb;
    const char* name;
};
std::vector<LegendEntry> MapLegend(bool otherWaterColour);

}  // namespace vextor::parksim
