#pragma once

// What the park end-to-end tests share: a live parksim's memory as the test reads it, and the
// trainer's Park menu driven from the keyboard.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "app/resources/ShellDialogs.h"
#include "e2e/support/E2ESupport.h"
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
// the path, choosing its last item.
inline void ChooseFromMenu(const std::string& trainerWindow, std::size_t bar,
                           const std::vector<std::string>& path,
                           GrayedItems grayed = GrayedItems::Skipped) {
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
        XdoTool({"key", last ? "Return" : "Right"});
        if (!last) {
            menu = &Child(*menu, path[i]);
        }
    }
}

// The same on the Park menu.
inline void ChooseFromParkMenu(const std::string& trainerWindow,
                               const std::vector<std::string>& path) {
    ChooseFromMenu(trainerWindow, 0, path);
}

}  // namespace vextor::e2e
