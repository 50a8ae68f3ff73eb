/*
 * Picks one colour per map tile and lists the same colours with names for a legend. Both functions
 * draw on the constants below and take the same water flag, so picture and legend agree as long as
 * a caller passes both the same value. Only bare land goes through the height shading; the other
 * colours come out flat.
 */
#include "sim/parksim/MapColours.h"

#include <QColor>

#include <algorithm>

namespace vextor::parksim {

namespace {

const QRgb kGrass = qRgb(0x3C, 0x8C, 0x3C);
const QRgb kWater = qRgb(0x30, 0x70, 0xD8);
const QRgb kOtherWater = qRgb(0x30, 0xB8, 0x98);  // the game's second water colour
const QRgb kPath = qRgb(0xC8, 0xB4, 0x8C);
const QRgb kRoad = qRgb(0x60, 0x60, 0x68);
const QRgb kTree = qRgb(0x14, 0x4E, 0x14);
const QRgb kShrub = qRgb(0x8C, 0xA0, 0x28);
const QRgb kFlower = qRgb(0xE0, 0x70, 0xD0);
const QRgb kBanner = qRgb(0xFF, 0xD0, 0x30);
const QRgb kNoEntry = qRgb(0xFF, 0x50, 0x20);
const QRgb kNotOwned = qRgb(0x2A, 0x2A, 0x2A);
const QRgb kBroken = qRgb(0xFF, 0x00, 0xFF);

// Land between heights 0x04 and 0x30 from darker to lighter.
QRgb Shaded(QRgb rgb, int height) {
    // A percentage from 80 to 130, where below 100 darkens: height 0x04 or less gives 80, 0x1A
    // gives 80 + 22 * 50 / 44 = 105.
    const int factor = 80 + std::clamp(height - 0x04, 0, 0x2C) * 50 / 0x2C;
    return QColor(rgb).lighter(factor).rgb();
}

}  // namespace

QRgb TileColour(const sim::MapTile& tile, bool otherWaterColour) {
    if (tile.broken) {
        return kBroken;
    }
    // The order of these tests is the priority: a banner hides the path below it, and noEntry
    // counts only on a banner.
    if (tile.banner) {
        return tile.noEntry ? kNoEntry : kBanner;
    }
    if (tile.path) {
        return tile.road ? kRoad : kPath;
    }
    if (tile.tree) {
        return kTree;
    }
    if (tile.shrub) {
        return kShrub;
    }
    if (tile.flower) {
        return kFlower;
    }
    if (tile.water) {
        return otherWaterColour ? kOtherWater : kWater;
    }
    return tile.owned ? Shaded(kGrass, tile.height) : Shaded(kNotOwned, tile.height);
}

// Land is listed unshaded, so a low or high tile differs slightly from its swatch.
std::vector<LegendEntry> MapLegend(bool otherWaterColour) {
    return {{kGrass, "grass"},       {otherWaterColour ? kOtherWater : kWater, "water"},
            {kPath, "path"},         {kRoad, "road"},
            {kTree, "tree"},         {kShrub, "shrub"},
            {kFlower, "flowers"},    {kBanner, "banner"},
            {kNoEntry, "no entry"},  {kNotOwned, "not owned"},
            {kBroken, "broken tile"}};
}

}  // namespace vextor::parksim
