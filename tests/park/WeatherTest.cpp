// Weather sets and the Freeze Weather hold step.
#include <gtest/gtest.h>

#include <array>
#include <functional>

#include "ParkFixture.h"
#include "park/ParkCommands.h"
#include "park/ParkLayout.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;
using Write = ParkFixture::Write;

constexpr std::uint32_t kBlock = 0x1F432E;  // first byte of pair A
// None of the sets below expects this value, so a byte that still holds it after a set was left
// alone.
constexpr std::uint8_t kUntouched = 0xEE;
constexpr std::uint32_t kRefresh = 0xAAA88C;

struct WeatherCase {
    const char* name;
    Weather weather;
    // The ten bytes of the weather block afterwards, kUntouched where the set leaves a pair.
    std::array<std::uint8_t, 10> block;
    const char* message;
};

constexpr std::uint8_t U = kUntouched;
const WeatherCase kWeatherCases[] = {
    {"Sunny", Weather::Sunny, {0, 0, 0x22, 0x22, 0, 0, 0, 0, 0, 0}, "Sunny Weather"},
    {"Rainy", Weather::Rainy, {4, 4, U, U, 0, 0, 1, 1, 1, 1}, "Rainy Weather"},
    {"Stormy", Weather::Stormy, {5, 5, U, U, 2, 2, 2, 2, U, U}, "Stormy Weather"},
    {"Night", Weather::Night, {2, 2, 0x15, 0x15, U, U, 2, 2, 0, 0}, "Night Time"},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of dumping the struct's bytes.
void PrintTo(const WeatherCase& c, std::ostream* os) {
    *os << c.name;
}

class WeatherSetTest : public ::testing::TestWithParam<WeatherCase> {};

TEST_P(WeatherSetTest, WritesItsBytesInAddressOrderThenTheRefreshValue) {
    const WeatherCase& c = GetParam();
    ParkFixture game;
    // Filling the block first makes an omitted pair visible: without the marker, a skipped pair
    // could not be told from one written with the value it already had.
    std::fill_n(game.Park(kBlock, 10), 10, kUntouched);
    CParkOptionsDlg park;

    SetWeatherCommand(park, c.weather);

    const std::uint8_t* block = game.Park(kBlock, 10);
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 10),
              std::vector<std::uint8_t>(c.block.begin(), c.block.end()));
    // The refresh value goes to the absolute address, not into the park block.
    EXPECT_EQ(game.Absolute32(kRefresh), 0x0069F97Fu);

    // The expected log is derived from the case itself: one single-byte write for each byte that
    // is not the marker, in rising address order, then the four-byte refresh. Stormy leaves pairs
    // B and E alone, so it gives 6 + 1 = 7 writes, while Sunny gives 10 + 1 = 11.
    std::vector<Write> expected;
    for (std::uint32_t i = 0; i < 10; ++i) {
        if (c.block[i] != kUntouched) {
            expected.push_back({game.At(kBlock + i), 1, true});
        }
    }
    expected.push_back({kRefresh, 4, true});
    EXPECT_EQ(game.GameWrites(), expected);
    EXPECT_EQ(game.MessageText(), c.message);
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// Every write position in turn refuses: the operation stops there, reports once, and no
// confirmation follows the "Error" box.
TEST_P(WeatherSetTest, AFailedWriteStopsThereAndNothingConfirmsIt) {
    const WeatherCase& c = GetParam();
    std::size_t writes = 1;  // the refresh value
    for (std::uint8_t b : c.block) {
        // The comparison adds 1 for each byte the set writes and 0 for a marker, so Rainy counts 1
        // + 8 = 9 and the loop below also covers a refused refresh.
        writes += b != kUntouched;
    }
    for (std::size_t failing = 1; failing <= writes; ++failing) {
        SCOPED_TRACE(failing);
        ParkFixture game;
        std::fill_n(game.Park(kBlock, 10), 10, kUntouched);
        game.host.FailWriteNumber(failing);
        CParkOptionsDlg park;

        SetWeatherCommand(park, c.weather);

        const std::vector<Write> done = game.GameWrites();
        // The refused attempt is logged too, with ok false, so the log's length equals the failing
        // position and its last entry is the refusal. A longer log would mean the set carried on
        // after it.
        ASSERT_EQ(done.size(), failing);
        EXPECT_FALSE(done.back().ok);
        ASSERT_EQ(game.ui.Boxes().size(), 1u);
        EXPECT_EQ(game.ui.Boxes()[0].text,
                  "Cannot Execute Command\nPlease Restart RCT and the Trainer");
        EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

TEST_P(WeatherSetTest, GameAbsentWarnsAndWritesNothing) {
    const WeatherCase& c = GetParam();
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;

    SetWeatherCommand(park, c.weather);

    // Transfers covers reads as well as writes, so this demands that the game's memory is not
    // touched at all.
    EXPECT_TRUE(game.host.Transfers().empty());
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
}

INSTANTIATE_TEST_SUITE_P(Sets, WeatherSetTest, ::testing::ValuesIn(kWeatherCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WeatherSet, RainyAfterSunnyKeepsSunnysPairB) {
    ParkFixture game;
    CParkOptionsDlg park;
    park.SetWeatherSunny();
    park.SetWeatherRainy();
    // Pair B still holds 0x22 from Sunny because Rainy has no value for it; the other four pairs
    // carry Rainy's own bytes.
    const std::uint8_t* block = game.Park(kBlock, 10);
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 10),
              (std::vector<std::uint8_t>{4, 4, 0x22, 0x22, 0, 0, 1, 1, 1, 1}));
}

TEST(HoldWeather, CopiesEachFirstByteOntoItsSecondThenRefreshes) {
    ParkFixture game;
    // Each pair starts with two different bytes, and the first bytes all differ, so a copy in the
    // wrong direction or from the wrong pair would show in the result.
    const std::uint8_t before[10] = {1, 9, 2, 9, 3, 9, 4, 9, 5, 9};
    std::copy_n(before, 10, game.Park(kBlock, 10));
    CParkOptionsDlg park;

    EXPECT_TRUE(park.HoldWeather());

    const std::uint8_t* block = game.Park(kBlock, 10);
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 10),
              (std::vector<std::uint8_t>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5}));
    EXPECT_EQ(game.Absolute32(kRefresh), 0x0069F97Fu);
    // Only the odd offsets are written. The first byte of each pair is the source and must not
    // appear in the log, and the refresh comes last, after all five copies.
    EXPECT_EQ(game.GameWrites(), (std::vector<Write>{{game.At(kBlock + 1), 1, true},
                                                     {game.At(kBlock + 3), 1, true},
                                                     {game.At(kBlock + 5), 1, true},
                                                     {game.At(kBlock + 7), 1, true},
                                                     {game.At(kBlock + 9), 1, true},
                                                     {kRefresh, 4, true}}));
    EXPECT_EQ(game.MessagesStarted(), 0);
    // The block is read once, whole.
    ASSERT_EQ(game.host.ReadCount(), 1u);
    EXPECT_EQ(game.host.Transfers()[0].address, game.At(kBlock));
    EXPECT_EQ(game.host.Transfers()[0].size, 10u);
}

TEST(HoldWeather, AnUnreadableBlockIsReportedAndNothingWritten) {
    ParkFixture game;
    std::fill_n(game.Park(kBlock, 10), 10, 7);
    // Pairs A and B remain readable, yet nothing may be written for them either: the read has to
    // succeed for the whole block before the first copy.
    game.host.MakeUnreadable(game.ParkBase() + kBlock + 4, 1);  // pair C's first byte
    CParkOptionsDlg park;

    EXPECT_FALSE(park.HoldWeather());

    EXPECT_TRUE(game.GameWrites().empty());
    EXPECT_EQ(game.Byte(kBlock + 5), 7);
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
}

TEST(HoldWeather, AFailedWriteStopsAndGivesFalse) {
    // A full hold makes six writes, the five second bytes and then the refresh. Position 6
    // therefore checks that a refused refresh alone, with every pair already copied, still makes
    // the result false.
    for (std::size_t failing = 1; failing <= 6; ++failing) {
        SCOPED_TRACE(failing);
        ParkFixture game;
        game.host.FailWriteNumber(failing);
        CParkOptionsDlg park;

        EXPECT_FALSE(park.HoldWeather());

        EXPECT_EQ(game.GameWrites().size(), failing);
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    }
}

TEST(HoldWeather, GameAbsentWarnsAndGivesFalse) {
    ParkFixture game;
    game.host.RemoveWindow();
    CParkOptionsDlg park;
    EXPECT_FALSE(park.HoldWeather());
    EXPECT_TRUE(game.host.Transfers().empty());
    EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
}

// A weather set while Freeze Weather is on: the next hold keeps the new weather.
TEST(HoldWeather, HoldsAWeatherSetMeanwhile) {
    ParkFixture game;
    CParkOptionsDlg park;
    park.SetWeatherSunny();
    ASSERT_TRUE(park.HoldWeather());
    park.SetWeatherStormy();
    // Pair A becomes 5, 3: the current kind is still Stormy's while the second byte has moved
    // away. The hold copies 5 over the 3, giving 5, 5.
    game.Park(kBlock + 1)[0] = 3;  // the game starts drifting pair A
    game.Park(kBlock + 0)[0] = 5;
    ASSERT_TRUE(park.HoldWeather());
    const std::uint8_t* block = game.Park(kBlock, 10);
    // The result mixes both sets: A, C and D come from Stormy, while B (0x22) and E (0) are
    // Sunny's, since Stormy writes neither.
    EXPECT_EQ(std::vector<std::uint8_t>(block, block + 10),
              (std::vector<std::uint8_t>{5, 5, 0x22, 0x22, 2, 2, 2, 2, 0, 0}));
}

}  // namespace
}  // namespace vextor
