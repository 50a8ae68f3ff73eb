// The map view's picture of the element list: the saved-park encoding of land, water, paths,
// scenery and banners, and broken tiles.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "SimFixture.h"
#include "sim/MapPicture.h"

namespace vextor::sim {
namespace {

using testing::LoadedGame;
using Element = std::array<std::uint8_t, 8>;

constexpr int kTiles = 128 * 128;

// A park block holding only an element list.
std::vector<std::uint8_t> Park(const std::vector<Element>& elements) {
    std::vector<std::uint8_t> park(0x60010 + 8, 0);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        std::memcpy(park.data() + 0x10 + 8 * i, elements[i].data(), 8);
    }
    return park;
}

TEST(MapPicture, GeneratedParksAreWellFormedAndShowEveryKind) {
    for (const ParkSize size : {ParkSize::Small, ParkSize::Large}) {
        SCOPED_TRACE(size == ParkSize::Small ? "small" : "large");
        ImageOptions options;
        options.size = size;
        LoadedGame game(options);
        const MapPicture picture = MapPictureOf(game.Park(0, 0x1F850C));
        ASSERT_EQ(picture.tiles.size(), static_cast<std::size_t>(kTiles));
        EXPECT_EQ(picture.brokenTiles, 0);
        int water = 0, trees = 0, shrubs = 0, flowers = 0, paths = 0, banners = 0, barred = 0,
            unowned = 0;
        for (const MapTile& t : picture.tiles) {
            water += t.water;
            trees += t.tree;
            shrubs += t.shrub;
            flowers += t.flower;
            paths += t.path;
            banners += t.banner;
            barred += t.noEntry;
            unowned += !t.owned;
        }
        EXPECT_GT(trees, 0);
        EXPECT_GT(shrubs, 0);
        EXPECT_GT(flowers, 0);
        EXPECT_GT(paths, 0);
        EXPECT_GT(barred, 0);
        EXPECT_GT(banners, barred);
        EXPECT_GT(unowned, 0);
        if (size == ParkSize::Small) {
            EXPECT_EQ(water, 70) << "the pond";
        } else {
            EXPECT_GT(picture.elements, 40000);
            EXPECT_EQ(banners, 100);
        }
    }
}

// Byte 5 of a land element: water height in the low five bits (two base-height steps each),
// terrain in the high three; byte 4 is the slope and says nothing about water.
TEST(MapPicture, WaterIsTheLowFiveBitsOfByteFive) {
    struct WaterCase {
        std::uint8_t base, slope, byte5;
        bool water;
    };
    const WaterCase cases[] = {
        {0x0A, 0x00, 0x06, true},  {0x0A, 0x00, 0xE6, true},  {0x0A, 0x00, 0xE0, false},
        {0x0A, 0x1F, 0x00, false}, {0x0A, 0x00, 0x05, false}, {0x0E, 0x00, 0x25, false},
        {0x08, 0x00, 0x25, true},  {0x08, 0x00, 0x20, false},
    };
    for (const WaterCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::hex << int{c.base} << " " << int{c.byte5});
        const auto park = Park({{0x00, 0x80, c.base, c.base, c.slope, c.byte5, 0, 0x20}});
        const MapPicture picture = MapPictureOf(park.data());
        EXPECT_EQ(picture.tiles[0].water, c.water);
        EXPECT_EQ(picture.tiles[0].height, c.base);
        EXPECT_TRUE(picture.tiles[0].owned);
    }
}

TEST(MapPicture, TilesShowWhatStandsOnThem) {
    const auto park = Park({
        {0x00, 0x00, 0x0E, 0x0E, 0, 0, 0, 0x00},  // tile 0: path, banner barring one way
        {0x04, 0x00, 0x0E, 0x10, 0x00, 0, 0, 0},
        {0x1C, 0x80, 0x0E, 0x14, 3, 2, 0xFB, 0},
        {0x81, 0x00, 0x0E, 0x0E, 0, 0, 0, 0x20},  // tile 1: road, banner open
        {0x05, 0x00, 0x0E, 0x10, 0x40, 0, 0, 0},
        {0x1C, 0x80, 0x0E, 0x14, 4, 0, 0xFF, 0},
        {0x80, 0x00, 0x0E, 0x0E, 0, 0, 0, 0x20},  // tile 2: tree, shrub; a 0x5C is no banner
        {0x4D, 0x00, 0x0E, 0x16, 0x00, 0, 0, 0},
        {0x0C, 0x00, 0x0E, 0x12, 0x40, 0, 0, 0},
        {0x5C, 0x80, 0x0E, 0x12, 0, 0, 0, 0},
        {0x01, 0x00, 0x0E, 0x0E, 0, 0, 0, 0x20},  // tile 3: flower, then a vacated slot
        {0xCC, 0x80, 0x0E, 0x10, 0x41, 0, 0, 0},
        {0xFF, 0x00, 0x0E, 0x10, 0x00, 0, 0, 0},
    });
    const MapPicture p = MapPictureOf(park.data());
    EXPECT_TRUE(p.tiles[0].path && !p.tiles[0].road && p.tiles[0].banner && p.tiles[0].noEntry);
    EXPECT_FALSE(p.tiles[0].owned);
    EXPECT_TRUE(p.tiles[1].road && p.tiles[1].banner && !p.tiles[1].noEntry);
    EXPECT_TRUE(p.tiles[2].tree && p.tiles[2].shrub && !p.tiles[2].banner);
    EXPECT_TRUE(p.tiles[3].flower && !p.tiles[3].tree);
    for (int t = 0; t < 4; ++t) {
        EXPECT_FALSE(p.tiles[t].broken) << t;
    }
    EXPECT_EQ(p.elements, 13);
    EXPECT_EQ(p.brokenTiles, kTiles - 4) << "the list ends after four tiles";
}

TEST(MapPicture, BrokenTilesShowAsErrors) {
    ImageOptions options;
    LoadedGame game(options);
    // Tile 3 loses the flag that ends it: it runs into tile 4.
    std::uint32_t offset = 0x10;
    for (int tile = 0; tile < 4; offset += 8) {
        if (*game.Park(offset + 1) & 0x80) {
            if (++tile == 4) {
                *game.Park(offset + 1) &= 0x7F;
            }
        }
    }
    MapPicture p = MapPictureOf(game.Park(0, 0x1F850C));
    ASSERT_EQ(p.tiles.size(), static_cast<std::size_t>(kTiles));
    EXPECT_TRUE(p.tiles[3].broken);
    EXPECT_FALSE(p.tiles[4].broken);
    EXPECT_EQ(p.brokenTiles, 1);

    // Tile 3 ends again; tile 4, whose first element `offset` is, loses its land.
    *game.Park(offset - 8 + 1) |= 0x80;
    *game.Park(offset) = 0x04;
    p = MapPictureOf(game.Park(0, 0x1F850C));
    EXPECT_FALSE(p.tiles[3].broken);
    EXPECT_TRUE(p.tiles[4].broken);
    EXPECT_EQ(p.brokenTiles, 1);
}

}  // namespace
}  // namespace vextor::sim
