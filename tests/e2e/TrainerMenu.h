#pragma once

// Choosing items of the trainer's menu bar from the keyboard, for the end-to-end tests.

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "e2e/support/E2ESupport.h"

namespace vextor::e2e {

// How many Down presses take the keyboard from an open menu's first item to `caption`: the
// items the trainer leaves enabled (submenus, and commands that have a handler) before it. The
// same build's command map decides which those are.
inline int DownsTo(const fw::MenuItem& menu, const std::string& caption) {
    CVextorTrainerApp app;
    int downs = 0;
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return downs;
        }
        downs += item.kind == fw::MenuItem::Kind::Submenu ||
                 (item.kind == fw::MenuItem::Kind::Command && app.HasCommandHandler(item.id));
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

// Opens menu `bar` (0 = Park) of the trainer's window from the keyboard and walks `path`,
// choosing its last item. "&Park" and "&Peeps" share their mnemonic, so the menus are reached
// from the bar itself: Alt puts it in keyboard mode on its first menu, Right moves along it
// and Down opens the menu on its first item.
inline void ChooseFromMenu(const std::string& trainerWindow, int bar,
                           const std::vector<std::string>& path) {
    using namespace std::chrono_literals;
    XdoTool({"windowfocus", "--sync", trainerWindow});
    XdoTool({"key", "--delay", "100", "Escape", "Escape"});
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    std::vector<std::string> open{"key", "--delay", "80"};
    open.insert(open.end(), bar, "Right");
    open.push_back("Down");
    XdoTool(open);
    const fw::MenuItem* menu = &MainMenu().bar.at(static_cast<std::size_t>(bar));
    for (std::size_t i = 0; i < path.size(); ++i) {
        std::this_thread::sleep_for(300ms);
        const int downs = DownsTo(*menu, path[i]);
        if (downs > 0) {
            std::vector<std::string> keys{"key", "--delay", "60"};
            keys.insert(keys.end(), downs, "Down");
            XdoTool(keys);
        }
        const bool last = i + 1 == path.size();
        XdoTool({"key", last ? "Return" : "Right"});
        if (!last) {
            menu = &Child(*menu, path[i]);
        }
    }
}

}  // namespace vextor::e2e
