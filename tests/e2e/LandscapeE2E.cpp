// Landscape, banners and shows through the trainer's real menu and dialogs against a ticking
// parksim: Remove Trees and Own All Land on the map (which stays well-formed), Flatten Land and
// Toggle Water Color on the pond, Modify Banners...
// with Standard Banners set to No Entry, and one Shows and Films chain, each checked in
// parksim's memory and confirmed in the game, with parksim's map before and after.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "e2e/support/E2ESupport.h"
#include "e2e/support/LiveGame.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "landscape/LandscapeDlg.h"
#include "park/BannersDlg.h"
#include "platform/LinuxProcessHost.h"
#include "sim/MapPicture.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using namespace e2e;

constexpr std::size_t kLandscaping = 3;
constexpr std::size_t kSpecial = 4;

constexpr std::uint32_t kElements = 0x10;
constexpr std::size_t kListBytes = 0x60000;
constexpr std::uint32_t kBannerTable = 0x19B57C;

class LandscapeE2E : public LiveGameTest {
protected:
    // The large park holds banners of every style.
    std::vector<std::string> ParksimArgs() const override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        if (test.find("Banners") != std::string::npos) {
            return {"--size", "large"};
        }
        return {};
    }

    // parksim's element list, in one read, as a park block the map picture can take.
    std::vector<std::uint8_t> ParkBlock() {
        std::vector<std::uint8_t> park(kElements + kListBytes + 8, 0);
        EXPECT_TRUE(host.Read(game, parkBase + kElements, park.data() + kElements, kListBytes));
        return park;
    }
    sim::MapPicture Map() { return sim::MapPictureOf(ParkBlock().data()); }
    int TreeElements() {
        const auto park = ParkBlock();
        int trees = 0;
        for (std::size_t e = kElements; e < park.size() - 8; e += 8) {
            if (std::all_of(&park[e], &park[e + 8], [](std::uint8_t b) { return b == 0; })) {
                break;
            }
            trees += CLandscapeDlg::IsSceneryElement(park[e]) &&
                     CLandscapeDlg::IsTreeObject(park[e + 4]);
        }
        return trees;
    }

    // The trainer's visible window that is not its main window: the open dialog, as
    // (x, y, width, height).
    std::optional<std::array<int, 4>> DialogGeometry() {
        const CommandResult found = XdoTool(
            {"search", "--onlyvisible", "--pid", std::to_string(trainer->Pid()), "--name", ".*"});
        std::istringstream ids(found.output);
        std::string id;
        while (ids >> id) {
            if (id == trainerWindow) {
                continue;
            }
            const CommandResult g = XdoTool({"getwindowgeometry", "--shell", id});
            std::array<int, 4> geometry{};
            std::istringstream lines(g.output);
            std::string line;
            while (std::getline(lines, line)) {
                const auto eq = line.find('=');
                if (eq == std::string::npos) {
                    continue;
                }
                const std::string key = line.substr(0, eq);
                const int value = std::atoi(line.c_str() + eq + 1);
                if (key == "X")
                    geometry[0] = value;
                if (key == "Y")
                    geometry[1] = value;
                if (key == "WIDTH")
                    geometry[2] = value;
                if (key == "HEIGHT")
                    geometry[3] = value;
            }
            if (geometry[3] > geometry[2] && geometry[2] > 100) {
                return geometry;
            }
        }
        return std::nullopt;
    }
    // Clicks the middle of a rectangle given in the banners dialog's units.
    void ClickInDialog(const std::array<int, 4>& dialog, fw::DluRect r) {
        const int x = dialog[0] + (2 * r.x + r.width) * dialog[2] / (2 * 163);
        const int y = dialog[1] + (2 * r.y + r.height) * dialog[3] / (2 * 225);
        XdoTool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
        std::this_thread::sleep_for(150ms);
        XdoTool({"click", "1"});
        std::this_thread::sleep_for(250ms);
    }
};

TEST_F(LandscapeE2E, RemoveTreesAndOwnAllLandFromTheMenu) {
    ASSERT_GT(TreeElements(), 0);
    sim::MapPicture before = Map();
    ASSERT_EQ(before.brokenTiles, 0);
    int unownedBefore = 0;
    for (const sim::MapTile& t : before.tiles) {
        unownedBefore += !t.owned;
    }
    ASSERT_GT(unownedBefore, 0);
    EXPECT_FALSE(TakeScreenshot("landscape-before", kParksimTitle).empty());

    ChooseFromMenu(kLandscaping, {"Remove Items From Park", "Remove Trees"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Trees Removed"); }, 10s));
    EXPECT_EQ(TreeElements(), 0);
    sim::MapPicture after = Map();
    EXPECT_EQ(after.brokenTiles, 0) << "every tile still ends with one end-of-tile element";
    for (const sim::MapTile& t : after.tiles) {
        EXPECT_FALSE(t.tree);
    }

    ChooseFromMenu(kLandscaping, {"Own All Land"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Land Owned"); }, 10s));
    after = Map();
    int unowned = 0;
    for (const sim::MapTile& t : after.tiles) {
        unowned += !t.owned && !t.path;
    }
    EXPECT_EQ(unowned, 0);
    EXPECT_EQ(after.brokenTiles, 0);

    std::this_thread::sleep_for(1s);  // parksim draws the changed map on its next ticks
    EXPECT_FALSE(TakeScreenshot("landscape-after", kParksimTitle).empty());
}

// What the trainer writes means in parksim what it means in the game: Flatten Land drains the
// pond (byte 5's low five bits are the water height) and Toggle Water Color switches its colour.
TEST_F(LandscapeE2E, FlattenLandDrainsThePondAndTheWaterChangesColour) {
    constexpr std::uint32_t kWaterColour = 0x199C99;
    auto waterTiles = [&] {
        int water = 0;
        for (const sim::MapTile& t : Map().tiles) {
            water += t.water;
        }
        return water;
    };
    ASSERT_GT(waterTiles(), 0);
    const std::uint8_t colour = Read(kWaterColour, 1)[0];

    ChooseFromMenu(kLandscaping, {"Toggle Water Color"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Water Color Changed"); }, 10s));
    EXPECT_EQ(Read(kWaterColour, 1)[0], colour == 0 ? 1 : 0);
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("water-colour", kParksimTitle).empty());

    ChooseFromMenu(kLandscaping, {"Flatten Land"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("All Land Flattened"); }, 10s));
    EXPECT_EQ(waterTiles(), 0);
    const sim::MapPicture map = Map();
    EXPECT_EQ(map.brokenTiles, 0);
    int flat = 0;
    for (const sim::MapTile& t : map.tiles) {
        flat += t.height == 0x18;
    }
    EXPECT_GT(flat, 120 * 120) << "every tile but the map's edge";
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("flattened", kParksimTitle).empty());
}

TEST_F(LandscapeE2E, ModifyBannersAndShowsAndFilmsFromTheMenu) {
    // Standard banners (style 0) and their elements' masks before.
    const auto table = Read(kBannerTable, 800);
    std::vector<int> standard;
    for (int i = 0; i < 100; ++i) {
        if (table[8 * i] == 0) {
            standard.push_back(i);
        }
    }
    ASSERT_FALSE(standard.empty()) << "parksim's park has Standard banners";

    ChooseFromMenu(kSpecial, {"Modify Banners..."});
    std::optional<std::array<int, 4>> dialog;
    ASSERT_TRUE(WaitFor([&] { return (dialog = DialogGeometry()).has_value(); }, 10s))
        << "the banners dialog never showed";
    EXPECT_FALSE(TakeScreenshot("banners-dialog").empty());
    ClickInDialog(*dialog, {14, 15, 45, 10});   // Standard Banners: No Entry
    ClickInDialog(*dialog, {22, 204, 50, 14});  // Modify
    ASSERT_TRUE(WaitFor([&] { return GameShows("Banners Have Been Changed"); }, 10s));

    const auto now = Read(kBannerTable, 800);
    const auto park = ParkBlock();
    for (int i : standard) {
        EXPECT_EQ(now[8 * i + 1], 1) << "banner " << i;
        for (std::size_t e = kElements; e < park.size() - 8; e += 8) {
            if (park[e] == 0x1C && park[e + 4] == i) {
                const std::uint8_t position = park[e + 5];
                EXPECT_EQ(park[e + 6], static_cast<std::uint8_t>(~(1u << position)))
                    << "banner " << i;
                break;
            }
        }
    }
    // Other styles are left as they were.
    for (int i = 0; i < 100; ++i) {
        if (table[8 * i] != 0) {
            EXPECT_EQ(now[8 * i + 1], table[8 * i + 1]) << "banner " << i;
        }
    }

    ChooseFromMenu(kSpecial, {"Shows and Films", "Disney Parks"});
    ASSERT_TRUE(WaitFor([&] { return GameShows("Disney Films And Shows"); }, 10s));
    for (int k = 0; k < 7; ++k) {
        const AddressEntry& entry = PristineAddressTable()[ENTRY_SHOW_NAME_1 + k];
        // The slot and the game's zero after it.
        std::vector<char> bytes(entry.textLength + 1u);
        ASSERT_TRUE(host.Read(game, entry.defaults[GAME_UK], bytes.data(), bytes.size()));
        EXPECT_EQ(std::string(bytes.begin(), bytes.end() - 1), ShowTitle(3, k)) << k;
        EXPECT_EQ(bytes.back(), 0) << k;
    }
    std::this_thread::sleep_for(1s);
    EXPECT_FALSE(TakeScreenshot("banners-and-shows", kParksimTitle).empty());
}

}  // namespace
}  // namespace vextor
