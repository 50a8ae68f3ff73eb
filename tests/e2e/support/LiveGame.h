#pragma once

// A live game for the end-to-end tests of the menu commands: parksim and the trainer started
// under the test display, the trainer's first contact awaited, parksim's memory read and
// written at the game's addresses, and the trainer's menu driven from the keyboard.
//
//   class MyE2E : public vextor::e2e::LiveGameTest {};
//   TEST_F(MyE2E, Something) {
//       ChooseFromMenu(2, {"Make All Rides Free"});
//       ASSERT_TRUE(WaitFor([&] { return GameShows("All Rides are now Free"); }, 10s));
//   }

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/GameLayout.h"
#include "sim/ParkModel.h"

namespace vextor::e2e {

inline constexpr char kTrainerTitle[] = "Vextor Trainer v2.2";
inline constexpr char kParksimTitle[] = "RollerCoaster Tycoon";

// How many Down presses take the keyboard from an open menu's first item to `caption`: the items
// the trainer leaves enabled (submenus, and commands that have a handler) before it. The same
// build's command map decides which those are.
inline int DownsTo(const fw::MenuItem& menu, const std::string& caption) {
    CVextorTrainerApp app;
    int downs = 0;
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return downs;
        }
        const bool enabled =
            item.kind == fw::MenuItem::Kind::Submenu ||
            (item.kind == fw::MenuItem::Kind::Command && app.HasCommandHandler(item.id));
        downs += enabled;
    }
    ADD_FAILURE() << "no item " << caption;
    return 0;
}

inline const fw::MenuItem& Child(const fw::MenuItem& menu, const std::string& caption) {
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return item;
        }
    }
    throw std::runtime_error("no item " + caption);
}

// Opens menu `bar` of the trainer's menu bar (0 Park ... 4 Special) in the trainer's window
// `window` from the keyboard and walks `path`, choosing its last item.
inline void ChooseMenuItem(const std::string& window, std::size_t bar,
                           const std::vector<std::string>& path) {
    XdoTool({"windowfocus", "--sync", window});
    // "&Park" and "&Peeps" share their mnemonic, so alt+p alternates between the two
    // menus. Alt alone puts the bar in keyboard mode on its first menu, Park, and Down
    // opens it on its first item.
    XdoTool({"key", "--delay", "100", "Escape", "Escape"});
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    for (std::size_t i = 0; i < bar; ++i) {
        XdoTool({"key", "Right"});
    }
    XdoTool({"key", "Down"});
    const fw::MenuItem* menu = &MainMenu().bar.at(bar);
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::this_thread::sleep_for(300ms);
        const int downs = DownsTo(*menu, path[i]);
        std::vector<std::string> keys{"key", "--delay", "60"};
        keys.insert(keys.end(), downs, "Down");
        if (downs > 0) {
            XdoTool(keys);
        }
        const bool last = i + 1 == path.size();
        XdoTool({"key", last ? "Return" : "Right"});
        if (!last) {
            menu = &Child(*menu, path[i]);
        }
    }
}

class LiveGameTest : public ::testing::Test {
protected:
    // parksim's options for the test (none: the small UK park).
    virtual std::vector<std::string> ParksimArgs() const { return {}; }

    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"), ParksimArgs());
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
    // The text in the message slot or any record of the news list behind it.
    bool GameShows(const std::string& text) {
        namespace layout = sim::layout;
        std::vector<std::uint32_t> records;
        for (int i = 0; i < layout::kNewsRecords; ++i) {
            records.push_back(layout::kMessageSlot + layout::kNewsStride * i);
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
    void ChooseFromParkMenu(const std::vector<std::string>& path) { ChooseFromMenu(0, path); }
    // The same from menu `bar` of the menu bar (0 Park ... 4 Special).
    void ChooseFromMenu(std::size_t bar, const std::vector<std::string>& path) {
        ChooseMenuItem(trainerWindow, bar, path);
    }

    LinuxProcessHost host;
    ProcessHandle game = kNoProcess;
    std::uint32_t parkBase = 0;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerWindow;
};

}  // namespace vextor::e2e
