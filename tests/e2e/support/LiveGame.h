#pragma once

// A live game for the end-to-end tests of the menu commands: parksim's memory read and written
// at the game's addresses through a handle of the test's own, the trainer's menu driven from the
// keyboard, and a fixture that starts parksim and the trainer under the test display and awaits
// the trainer's first contact.
//
//   class MyE2E : public vextor::e2e::LiveGameTest {};
//   TEST_F(MyE2E, Something) {
//       ChooseFromMenu(2, {"Make All Rides Free"});
//       ASSERT_TRUE(WaitFor([&] { return GameShows("All Rides are now Free"); }, 10s));
//   }

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "app/resources/ShellDialogs.h"
#include "e2e/support/E2ESupport.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"
#include "platform/LinuxProcessHost.h"
#include "sim/GameLayout.h"
#include "sim/ParkModel.h"

namespace vextor::e2e {

// The trainer's window is found by its caption, kTrainerTitle.
inline constexpr char kParksimTitle[] = "RollerCoaster Tycoon";

// A running parksim's park data block, read by the test through a handle of its own.
class LiveGame {
public:
    LiveGame() = default;
    ~LiveGame() { Close(); }
    LiveGame(const LiveGame&) = delete;
    LiveGame& operator=(const LiveGame&) = delete;

    bool Open(std::uint32_t pid, sim::Edition edition) {
        Close();
        m_game = m_host.OpenProcess(pid);
        m_parkBase = sim::ParkBaseOf(edition);
        return m_game != kNoProcess;
    }
    void Close() {
        if (m_game != kNoProcess) {
            m_host.Close(m_game);
            m_game = kNoProcess;
        }
    }
    int LastOpenError() const { return m_host.LastOpenError(); }
    std::uint32_t ParkBase() const { return m_parkBase; }

    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size) {
        std::vector<std::uint8_t> bytes(size);
        EXPECT_TRUE(m_host.Read(m_game, m_parkBase + offset, bytes.data(), size));
        return bytes;
    }
    bool ReadAbsolute(std::uint32_t address, void* buffer, std::size_t size) {
        return m_host.Read(m_game, address, buffer, size);
    }
    bool Write(std::uint32_t offset, const void* buffer, std::size_t size) {
        return m_host.Write(m_game, m_parkBase + offset, buffer, size);
    }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        const auto bytes = Read(offset, width);
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < width; ++i) {
            v |= std::uint32_t{bytes[i]} << (8 * i);
        }
        return v;
    }
    // The text of record `record` of the game's news list; record 0 is the message slot.
    std::string RecordText(int record) {
        const std::uint32_t start = sim::layout::kMessageSlot + sim::layout::kNewsStride * record;
        const auto bytes =
            Read(start + (message_slot::kText - message_slot::kStart), message_slot::kTextAreaSize);
        const char* p = reinterpret_cast<const char*>(bytes.data());
        return std::string(p, strnlen(p, bytes.size()));
    }
    // The text in the message slot or any record of the news list behind it.
    bool Shows(const std::string& text) {
        for (int record = 0; record < sim::layout::kNewsRecords; ++record) {
            if (RecordText(record) == text) {
                return true;
            }
        }
        return false;
    }

private:
    LinuxProcessHost m_host;
    ProcessHandle m_game = kNoProcess;
    std::uint32_t m_parkBase = 0;
};

// How far ahead a held clock may get in a game under Wine (see ExpectClockHeld).
inline constexpr std::uint32_t kWineHoldSeconds = 5;

// Freeze Time holds the clock: sampled ten times a second for `over`, the time of day falls back
// at least `fallsBackAtLeast` times and never gets `secondsAtMost` seconds' worth ahead (a
// little over the hold's one second natively; a game under Wine on a loaded machine now and
// then runs a few seconds between two holds).
inline void ExpectClockHeld(LiveGame& game, std::chrono::milliseconds over,
                            int fallsBackAtLeast = 2, std::uint32_t secondsAtMost = 3) {
    // The time of day's offset in the park block, and its advance per second of parksim: a
    // month (65536) in about 30 s.
    constexpr std::uint32_t kTime = 0x2;
    constexpr std::uint32_t kTimePerSecond = 65536 / 30;
    constexpr auto kSampleEvery = 100ms;
    std::uint32_t highest = 0;
    int fallsBack = 0;
    std::uint32_t last = game.Value(kTime, 4);
    for (auto waited = 0ms; waited < over; waited += kSampleEvery) {
        std::this_thread::sleep_for(kSampleEvery);
        const std::uint32_t now = game.Value(kTime, 4);
        highest = std::max(highest, now);
        fallsBack += now < last;
        last = now;
    }
    EXPECT_GE(fallsBack, fallsBackAtLeast);
    EXPECT_LT(highest, secondsAtMost * kTimePerSecond);
}

// Focuses the dialog window titled `dialog` and sends it `keys`: a "type:TEXT" entry types TEXT,
// any other is a key name. Without the dialog, a screenshot named `shotIfMissing` and a failure.
inline void TypeIntoDialog(const std::string& dialog, const std::vector<std::string>& keys,
                           const std::string& shotIfMissing) {
    if (!WaitFor([&] { return !WindowId(dialog).empty(); }, 10s)) {
        TakeScreenshot(shotIfMissing);
        FAIL() << "no dialog " << dialog;
    }
    XdoTool({"windowfocus", "--sync", WindowId(dialog)});
    std::this_thread::sleep_for(300ms);
    for (const std::string& k : keys) {
        if (k.rfind("type:", 0) == 0) {
            XdoTool({"type", "--delay", "40", k.substr(5)});
        } else {
            XdoTool({"key", "--delay", "80", k});
        }
    }
}

// Whether a Down press passes over a grayed item: the Qt menus skip it, Win32 menus (the Windows
// trainer under Wine) stop at it.
enum class GrayedItems { Skipped, Visited };

// How many Down presses take the keyboard from an open menu's first item to `caption`: the items
// the keys stop at before it (submenus, commands that have a handler, and grayed commands where
// the menus visit them). The same build's command map decides which commands have a handler.
inline int DownsTo(const fw::MenuItem& menu, const std::string& caption,
                   GrayedItems grayed = GrayedItems::Skipped) {
    CVextorTrainerApp app;
    int downs = 0;
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return downs;
        }
        const bool stops = item.kind == fw::MenuItem::Kind::Submenu ||
                           (item.kind == fw::MenuItem::Kind::Command &&
                            (grayed == GrayedItems::Visited || app.HasCommandHandler(item.id)));
        downs += stops;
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

// Opens menu `bar` of the trainer's menu bar (0 Park ... 5 Help) from the keyboard and walks
// the path to its last item, pressing `lastKey` there (Return chooses it, Right opens its
// submenu).
inline void WalkMenu(const std::string& trainerWindow, std::size_t bar,
                     const std::vector<std::string>& path, GrayedItems grayed,
                     const std::string& lastKey) {
    XdoTool({"windowfocus", "--sync", trainerWindow});
    // "&Park" and "&Peeps" share their mnemonic, so alt+p alternates between the two menus.
    // Alt alone puts the bar in keyboard mode on its first menu, Park, and Down opens it on
    // its first item.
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
        const int downs = DownsTo(*menu, path[i], grayed);
        std::vector<std::string> keys{"key", "--delay", "60"};
        keys.insert(keys.end(), downs, "Down");
        if (downs > 0) {
            XdoTool(keys);
        }
        const bool last = i + 1 == path.size();
        XdoTool({"key", last ? lastKey : "Right"});
        if (!last) {
            menu = &Child(*menu, path[i]);
        }
    }
}

// Walks the path from menu `bar`, choosing its last item.
inline void ChooseFromMenu(const std::string& trainerWindow, std::size_t bar,
                           const std::vector<std::string>& path,
                           GrayedItems grayed = GrayedItems::Skipped) {
    WalkMenu(trainerWindow, bar, path, grayed, "Return");
}

// Opens menu `bar` and the submenus on the path, and leaves them open (an empty path: the menu).
inline void OpenMenu(const std::string& trainerWindow, std::size_t bar,
                     const std::vector<std::string>& submenus,
                     GrayedItems grayed = GrayedItems::Skipped) {
    WalkMenu(trainerWindow, bar, submenus, grayed, "Right");
}

// The same on the Park menu.
inline void ChooseFromParkMenu(const std::string& trainerWindow,
                               const std::vector<std::string>& path) {
    ChooseFromMenu(trainerWindow, 0, path);
}

// parksim (the small UK park unless ParksimArgs says otherwise) and the Linux trainer started,
// the trainer's first contact awaited.
class LiveGameTest : public ::testing::Test {
protected:
    // parksim's options for the test (none: the small UK park).
    virtual std::vector<std::string> ParksimArgs() const { return {}; }

    void SetUp() override {
        ASSERT_TRUE(HasDisplay()) << "these tests need an X display (scripts/test starts one)";
        parksim = std::make_unique<ChildProcess>(BinPath("parksim"), ParksimArgs());
        ASSERT_TRUE(parksim->Started()) << parksim->StartError();
        OpenStartedGame(sim::Edition::UK, 15s, "parksim");
        ASSERT_FALSE(HasFatalFailure());

        trainer = std::make_unique<ChildProcess>(BinPath("vextor-trainer"));
        ASSERT_TRUE(trainer->Started()) << trainer->StartError();
        AwaitTrainerWindow(15s);
        ASSERT_FALSE(HasFatalFailure());
        // First contact: discovery has run once the trainer announces itself in the game.
        ASSERT_TRUE(WaitFor([&] { return GameShows("Vextor Trainer Initialized"); }, 30s))
            << "the trainer never reached parksim";
    }
    void TearDown() override { game.Close(); }

    // Awaits the window of the parksim just started (`program` names it in the failures) and
    // opens its memory.
    void OpenStartedGame(sim::Edition edition, Millis wait, const std::string& program) {
        auto gamePid = WaitForWindowPid(kGameWindowTitle, wait);
        ASSERT_TRUE(gamePid.has_value()) << program << "'s window never showed";
        ASSERT_EQ(*gamePid, static_cast<std::uint32_t>(parksim->Pid()));
        ASSERT_TRUE(game.Open(*gamePid, edition))
            << "cannot open " << program << ": errno " << game.LastOpenError();
    }
    // Awaits the window of the trainer just started.
    void AwaitTrainerWindow(Millis wait) {
        ASSERT_TRUE(WaitForWindowPid(kTrainerTitle, wait).has_value());
        trainerWindow = WindowId(kTrainerTitle);
        ASSERT_FALSE(trainerWindow.empty());
    }

    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size) {
        return game.Read(offset, size);
    }
    std::uint32_t Value(std::uint32_t offset, std::size_t width) {
        return game.Value(offset, width);
    }
    bool GameShows(const std::string& text) { return game.Shows(text); }

    // Opens the Park menu from the keyboard and walks the path, choosing its last item.
    void ChooseFromParkMenu(const std::vector<std::string>& path) { ChooseFromMenu(0, path); }
    // The same from menu `bar` of the menu bar (0 Park ... 5 Help).
    void ChooseFromMenu(std::size_t bar, const std::vector<std::string>& path) {
        e2e::ChooseFromMenu(trainerWindow, bar, path);
    }

    LiveGame game;
    std::unique_ptr<ChildProcess> parksim;
    std::unique_ptr<ChildProcess> trainer;
    std::string trainerWindow;
};

}  // namespace vextor::e2e
