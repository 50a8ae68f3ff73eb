#pragma once

// Choosing items of the trainer's menu bar from the keyboard, as a user does, in end-to-end
// tests that link the trainer's application library (for its menu and command map).

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"

namespace vextor::e2e {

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

inline const fw::MenuItem& MenuChild(const fw::MenuItem& menu, const std::string& caption) {
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return item;
        }
    }
    throw std::runtime_error("no item " + caption);
}

// Opens the menu bar's menu number `menuIndex` (0 = Park) of the trainer's window and walks
// `path` from it, choosing its last item.
inline void ChooseFromMenu(const std::string& trainerWindow, std::size_t menuIndex,
                           const std::vector<std::string>& path) {
    XdoTool({"windowfocus", "--sync", trainerWindow});
    // Alt alone puts the bar in keyboard mode on its first menu (mnemonics are shared: "&Park"
    // and "&Peeps"), Right moves along the bar and Down opens the menu on its first item.
    XdoTool({"key", "--delay", "100", "Escape", "Escape"});
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    if (menuIndex > 0) {
        std::vector<std::string> keys{"key", "--delay", "80"};
        keys.insert(keys.end(), menuIndex, "Right");
        XdoTool(keys);
    }
    XdoTool({"key", "Down"});
    const fw::MenuItem* menu = &MainMenu().bar.at(menuIndex);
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
            menu = &MenuChild(*menu, path[i]);
        }
    }
}

}  // namespace vextor::e2e
