// The memory image: regions, determinism, and the game's own bytes at every place the trainer
// patches or renames.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "SimFixture.h"
#include "sim/GameLayout.h"

namespace vextor::sim {
namespace {

using testing::LoadedGame;

// Builds simulated game images and checks them against fixed expectations about regions, code
// bytes, texts and ride names. The first two tests inspect the GameImage directly; the others use
// LoadedGame, which gives access by table entry, absolute address or park offset. Most checks are
// repeated for all four editions, since addresses differ between them and some entries are absent.
// SCOPED_TRACE or the failure text tells which edition was at fault.
const Edition kEditions[] = {Edition::UK, Edition::US, Edition::German, Edition::Dutch};

TEST(GameImage, SameOptionsGiveTheSameBytesAndAnotherSeedAnotherPark) {
    ImageOptions options;
    options.edition = Edition::US;
    options.seed = 9;
    const GameImage a = BuildGameImage(options);
    const GameImage b = BuildGameImage(options);
    ASSERT_EQ(a.regions.size(), b.regions.size());
    for (std::size_t i = 0; i < a.regions.size(); ++i) {
        EXPECT_EQ(a.regions[i].base, b.regions[i].base);
        EXPECT_TRUE(a.regions[i].bytes == b.regions[i].bytes) << "region " << i;
    }
    options.seed = 10;
    const GameImage c = BuildGameImage(options);
    // Region 1 is the data region, so a different seed must change the data; nothing is claimed
    // here about the code.
    EXPECT_FALSE(a.regions[1].bytes == c.regions[1].bytes);
}

TEST(GameImage, CodeThenDataCoveringTheWholeParkBlock) {
    for (Edition edition : kEditions) {
        ImageOptions options;
        options.edition = edition;
        const GameImage image = BuildGameImage(options);
        SCOPED_TRACE(static_cast<int>(edition));
        ASSERT_EQ(image.regions.size(), 2u);
        EXPECT_EQ(image.parkBase, ParkBaseOf(edition));
        EXPECT_EQ(image.regions[0].base, 0x400000u);
        EXPECT_EQ(image.regions[0].bytes.size(), 0x200000u);
        EXPECT_TRUE(image.regions[0].executable);
        EXPECT_EQ(image.regions[1].base, 0x600000u);
        EXPECT_FALSE(image.regions[1].executable);
        // The first address past the data region. It must reach the end of the park block,
        // 0x1F850C bytes from the park base, and fall on a 4096-byte page boundary.
        const std::uint32_t dataEnd =
            0x600000u + static_cast<std::uint32_t>(image.regions[1].bytes.size());
        EXPECT_GE(dataEnd, image.parkBase + 0x1F850Cu);
        EXPECT_EQ(dataEnd % 0x1000, 0u);
        // The weather refresh value is an absolute address inside every park block.
        EXPECT_GT(0xAAA88Cu, image.parkBase);
        // Four bytes are counted for the value, so all of it must fit inside the block, not just
        // its first byte.
        EXPECT_LT(0xAAA88Cu + 4, image.parkBase + 0x1F850Cu);
    }
}

TEST(GameImage, PatchSitesHoldTheGamesOwnBytes) {
    for (Edition edition : kEditions) {
        ImageOptions options;
        options.edition = edition;
        LoadedGame game(options);
        SCOPED_TRACE(static_cast<int>(edition));
        // An address of 0 means the edition has no such entry, so there is nothing to compare.
        if (const std::uint32_t cash = game.Entry(ENTRY_CASH_UPDATE_CODE); cash != 0) {
            const std::uint8_t restored[] = {0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                             0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};
            EXPECT_EQ(std::memcmp(game.Abs(cash, 12), restored, 12), 0);
        }
        // The rating store writes to the rating's own absolute address: 66 A3 b2 b3 AA 00.
        const std::uint8_t* store = game.Abs(game.Entry(ENTRY_RATING_STORE_CODE), 6);
        // The address is stored low byte first. Its upper half is compared with the fixed bytes AA
        // 00, so the rating must lie between 0x00AA0000 and 0x00AAFFFF in every edition.
        const std::uint32_t rating = game.parkBase + 0x199108;
        EXPECT_EQ(store[0], 0x66);
        EXPECT_EQ(store[1], 0xA3);
        EXPECT_EQ(store[2], rating & 0xFF);
        EXPECT_EQ(store[3], (rating >> 8) & 0xFF);
        EXPECT_EQ(store[4], 0xAA);
        EXPECT_EQ(store[5], 0x00);
        // 0x74 is the x86 opcode of a short jump taken when the zero flag is set.
        EXPECT_EQ(*game.Abs(game.Entry(ENTRY_LITTER_JUMP)), 0x74);
        const std::uint8_t lift = *game.Abs(game.Entry(ENTRY_LIFT_SPEED_CODE) + 2);
        // The range 2 to 252 leaves the byte room to move at least two down or three up without
        // wrapping.
        EXPECT_GE(lift, 2);
        EXPECT_LT(lift, 253);
        // Reliability code is not yet no-operations.
        EXPECT_NE(*game.Abs(game.Entry(ENTRY_BREAKDOWN_CODE)), 0x90);
        EXPECT_NE(*game.Abs(game.Entry(ENTRY_RELIABILITY_CODE)), 0x90);
        const std::uint32_t heights = game.Entry(ENTRY_HEIGHT_LIMIT_TABLE);
        // One limit for each ride type from 0 to 84, in the first byte of an 8-byte record; type
        // 84 is at heights + 672.
        for (int k = 0; k < 85; ++k) {
            const std::uint8_t limit = *game.Abs(heights + 8 * k);
            EXPECT_TRUE(limit > 0 && limit < 0xFF) << "type " << k;
        }
    }
}

TEST(GameImage, ShowSlotsHoldTextsOfExactlyTheirLength) {
    for (Edition edition : kEditions) {
        ImageOptions options;
        options.edition = edition;
        LoadedGame game(options);
        SCOPED_TRACE(static_cast<int>(edition));
        int slots = 0;
        for (int entry = ENTRY_SHOW_NAME_1; entry <= ENTRY_SHOW_NAME_7; ++entry) {
            const auto& row = PristineAddressTable()[entry];
            const std::uint32_t at = row.defaults[static_cast<std::size_t>(edition)];
            if (at == 0) {
                continue;
            }
            ++slots;
            // The extra byte takes in the terminator. A strlen equal to textLength then proves
            // that the text fills its slot exactly, neither shorter nor running on.
            const char* text = reinterpret_cast<const char*>(game.Abs(at, row.textLength + 1));
            EXPECT_EQ(std::strlen(text), row.textLength) << "entry " << entry << ": " << text;
            // The signature sits directly before the text, which is why a scan finds the text at
            // signature + 8.
            EXPECT_EQ(std::memcmp(game.Abs(at - 8, 8), row.signature.data(), 8), 0)
                << "entry " << entry;
        }
        // Indexed by the Edition value: UK and US have all seven slots, German none and Dutch one.
        const int expected[] = {7, 7, 0, 1};
        EXPECT_EQ(slots, expected[static_cast<int>(edition)]);
    }
    LoadedGame uk;
    // 26 bytes are 25 characters and the terminator; the second text needs 14 + 1 = 15.
    EXPECT_STREQ(reinterpret_cast<const char*>(uk.Abs(0x897C35, 26)),
                 "Film: \"Avenging Aviators\"");
    EXPECT_STREQ(reinterpret_cast<const char*>(uk.Abs(0x8A32B9, 15)), "Custom Music 2");
}

// The refresh value may be written at any time; no ride may keep its name there.
TEST(GameImage, WeatherRefreshValueLiesInNoNameARideUses) {
    for (Edition edition : kEditions) {
        for (ParkSize size : {ParkSize::Small, ParkSize::Large}) {
            ImageOptions options;
            options.edition = edition;
            options.size = size;
            LoadedGame game(options);
            for (int slot = 0; slot < 255; ++slot) {
                const std::uint8_t* ride =
                    game.Park(testing::kRides + testing::kRideStride * slot, 0x260);
                // Type 0xFF is a free slot and selector 1 the default name; neither uses a custom
                // name slot.
                if (ride[0] == 0xFF || ride[0x22] == 1) {
                    continue;
                }
                const std::uint32_t name = game.parkBase + 0x1A189C + 32u * ride[0x22];
                // Tests two half-open ranges for overlap. A name at 0xAAA870 ends at 0xAAA890 and
                // would collide, while one at 0xAAA86C ends exactly at 0xAAA88C and would not.
                EXPECT_FALSE(0xAAA88Cu + 4 > name && 0xAAA88Cu < name + 32)
                    << "edition " << static_cast<int>(edition) << " slot " << slot;
            }
        }
    }
}

}  // namespace
}  // namespace vextor::sim
