// Park state through the trainer's real menu against a ticking parksim: the weather set from
// Park > Set Weather > Stormy and the clock held by Park > Freeze Time, checked in parksim's
// memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"
#include "e2e/support/TrainerMenu.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";
constexpr char kParksimTitle[] = "RollerCoaster Tycoon";

constexpr std::uint32_t kDate = 0x0;
constexpr std::uint32_t kTime = 0x2;
constexpr std::uint32_t kOpenByte = 0x19883C;
constexpr std::uint32_t kWeatherBlock = 0x1F432E;
constexpr std::uint32_t kWeatherRefresh = 0xAAA88C;
// parksim's news log follows the message slot: records of the slot's layout, newest first.
constexpr std::uint32_t kNewsLog = 0x1F444C;
constexpr std::uint32_t kNewsStride = 0x114;
constexpr int kNewsRecords = 40;

// The clock's advance per second of parksim: a month (65536) in about 30 s.
constexpr std::uint32_t kTimePerSecond = 65536 / 30;

class ParkStateE2E : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"));
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        auto gamePid = WaitForWindowPid(kGameWindowTitle, 15s);
        ASSERT_TRUE(gamePid.has_value()) << "parksim's window never showed";
        ASSERT_EQ(*gamePid, static_cast<std::uint32_t>(parksim->Pid()));
        game = host.OpenProcess(*gamePid);
        ASSERT_NE(game, kNoProcess) << "cannot open parksim: errno " << host.LastOpenError();
        parkBase = sim::ParkBaseOf(sim::Edition::UK);

        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, 15s).has_value());
        trainerWindow = WindowId(kTrainerTitle);
        ASSERT_FALSE(trainerWindow.empty());
        // First contact: discovery has run once the trainer announces itself in the game.
        ASSERT_TRUE(WaitFor([&] { return GameShows("Vextor Trainer Initialized"); }, 30s))
            << "the trainer never reached parksim";
    }
    void TearDown() override {
        if (game != kNoProcess) {
            host.Close(game);
        }
    }

    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        EXPECT_TRUE(host.Read(game, parkBase + offset, bytes.data(), size));
        return bytes;
    }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        const auto bytes = Read(offset, width);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            v |= std::uint32_t{bytes[i]} << (8 * i);
        }
        return v;
    }
    // The text in the message slot or any record of the news log behind it.
    bool GameShows(const std::string& text) {
        std::vector<std::uint32_t> records{message_slot::kStart};
        for (int i = 0; i < kNewsRecords; ++i) {
            records.push_back(kNewsLog + kNewsStride * i);
        }
        for (std::uint32_t record : records) {
            const auto bytes = Read(record + (message_slot::kText - message_slot::kStart),
                                    message_slot::kTextAreaSize);
            const char* p = reinterpret_cast<const char*>(bytes.data());
            if (std::string(p, strnlen(p, bytes.size())) == text) {
                return true;
            }
        }
        return false;
    }

    // Opens the Park menu from the keyboard and walks the path, choosing its last item.
    void ChooseFromParkMenu(const std::vector<std::string>& path) {
        ChooseFromMenu(trainerWindow, 0, path);
    }

    LinuxProcessHost host;
    ProcessHandle game = kNoProcess;
    std::uint32_t parkBase = 0;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerWindow;
};

TEST_F(ParkStateE2E, StormyWeatherAndFrozenTimeFromTheMenu) {
    const auto before = Read(kWeatherBlock, 10);

    ChooseFromParkMenu({"Set Weather", "Stormy"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Stormy Weather"); }, 10s));
    const auto weather = Read(kWeatherBlock, 10);
    // Pairs A, C and D set; B (temperature) and E (rain) left as parksim had them.
    EXPECT_EQ(weather[0], 5);
    EXPECT_EQ(weather[1], 5);
    EXPECT_EQ(weather[4], 2);
    EXPECT_EQ(weather[5], 2);
    EXPECT_EQ(weather[6], 2);
    EXPECT_EQ(weather[7], 2);
    EXPECT_EQ(weather[2], before[2]);
    std::uint32_t refresh = 0;
    ASSERT_TRUE(host.Read(game, kWeatherRefresh, &refresh, 4));
    EXPECT_EQ(refresh, 0x0069F97Fu);

    // The clock runs on its own until frozen.
    const std::uint16_t dateBefore = static_cast<std::uint16_t>(Value(kDate, 2));
    ChooseFromParkMenu({"Freeze Time"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Time Frozen"); }, 10s));
    const std::uint16_t date = static_cast<std::uint16_t>(Value(kDate, 2));
    EXPECT_LE(date - dateBefore, 1);

    // Held about every second: over six seconds the time of day keeps falling back to 0 and
    // never gets further than a little over a second's worth.
    std::uint32_t highest = 0;
    int fallsBack = 0;
    std::uint32_t last = Value(kTime, 4);
    for (int sample = 0; sample < 60; ++sample) {
        std::this_thread::sleep_for(100ms);
        const std::uint32_t now = Value(kTime, 4);
        highest = std::max(highest, now);
        fallsBack += now < last;
        last = now;
    }
    EXPECT_GE(fallsBack, 3);
    EXPECT_LT(highest, 3 * kTimePerSecond);
    EXPECT_EQ(Value(kDate, 2), date);
    EXPECT_EQ(Read(kWeatherBlock, 1)[0], 5);

    const std::string shot = TakeScreenshot("park-state", kParksimTitle);
    EXPECT_FALSE(shot.empty());
}

// The other park-state items on the live game: the park closes and opens again, the date goes
// back to March 1st, and Freeze Weather holds the weather just set, each confirmed in the game.
TEST_F(ParkStateE2E, OpenCloseParkDateAndFreezeWeatherFromTheMenu) {
    const bool open = Value(kOpenByte, 1) != 0;
    ChooseFromParkMenu({"Park Operations", "Open/Close Park"});
    ASSERT_TRUE(
        WaitFor([&] { return GameShows(open ? "Park Now Closed" : "Park Now Open"); }, 10s));
    EXPECT_EQ(Value(kOpenByte, 1) != 0, !open);
    ChooseFromParkMenu({"Park Operations", "Open/Close Park"});
    ASSERT_TRUE(
        WaitFor([&] { return GameShows(open ? "Park Now Open" : "Park Now Closed"); }, 10s));
    EXPECT_EQ(Value(kOpenByte, 1) != 0, open);

    ASSERT_GT(Value(kDate, 2), 1u) << "parksim starts later than March 1st of the first year";
    ChooseFromParkMenu({"Park Settings", "Set Date to March 1st"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Date Reset"); }, 10s));
    EXPECT_LE(Value(kDate, 2), 1u);  // a month at most has passed since

    ChooseFromParkMenu({"Set Weather", "Sunny"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Sunny Weather"); }, 10s));
    ChooseFromParkMenu({"Freeze Weather"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Weather Frozen"); }, 10s));
    const auto weather = Read(kWeatherBlock, 10);
    for (int pair = 0; pair < 5; ++pair) {
        EXPECT_EQ(weather[2 * pair], weather[2 * pair + 1]) << "pair " << pair;
    }
    EXPECT_EQ(weather[0], 0);
    EXPECT_EQ(weather[2], 0x22);

    std::this_thread::sleep_for(1s);  // parksim shows the new message on its next ticks
    const std::string shot = TakeScreenshot("park-state-menu", kParksimTitle);
    EXPECT_FALSE(shot.empty());
}

}  // namespace
}  // namespace vextor
