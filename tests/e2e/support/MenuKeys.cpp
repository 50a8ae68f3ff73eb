/*
 * Chooses a menu item by sending key presses to a window, working out the presses from the menu
 * resource instead of looking at the screen. ChooseFromMenu opens the top-level menu, then for
 * each caption on the path asks DownsTo how far to move and ChildNamed for the next level. The
 * resource and `enabled` must therefore match what the window shows, or the keys land on another
 * item.
 */
#include "e2e/support/MenuKeys.h"

#include <gtest/gtest.h>

#include <thread>

#include "e2e/support/E2ESupport.h"

namespace vextor::e2e {

namespace {

const fw::MenuItem* ChildNamed(const fw::MenuItem& menu, const std::string& caption) {
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return &item;
        }
    }
    return nullptr;
}

}  // namespace

// A command, a separator and a submenu before the caption give 2 when the command is enabled, or 1
// when it is not and grayed items are skipped. A result of 0 means the first item, or a missing
// caption, which also records a test failure.
int DownsTo(const fw::MenuItem& menu, const std::string& caption, GrayedItems grayed,
            const std::function<bool(int id)>& enabled) {
    int downs = 0;
    for (const fw::MenuItem& item : menu.children) {
        if (item.caption == caption) {
            return downs;
        }
        switch (item.kind) {
            case fw::MenuItem::Kind::Separator:
                break;
            case fw::MenuItem::Kind::Submenu:
                ++downs;
                break;
            case fw::MenuItem::Kind::Command:
                downs += (grayed == GrayedItems::Visited || enabled(item.id)) ? 1 : 0;
                break;
        }
    }
    ADD_FAILURE() << "no menu item " << caption;
    return 0;
}

void ChooseFromMenu(const std::string& window, const fw::MenuResource& bar, int barIndex,
                    const std::vector<std::string>& path, GrayedItems grayed,
                    const std::function<bool(int id)>& enabled) {
    XdoTool({"windowfocus", "--sync", window});
    // Leaves menus that are still open, so that the count along the bar starts from a known state.
    XdoTool({"key", "--delay", "100", "Escape", "Escape"});
    // Alt alone puts the bar in keyboard mode on its first menu; Right moves along the bar and
    // Down opens the menu on its first item.
    XdoTool({"key", "--clearmodifiers", "alt"});
    std::this_thread::sleep_for(200ms);
    for (int i = 0; i < barIndex; ++i) {
        XdoTool({"key", "Right"});
    }
    XdoTool({"key", "Down"});
    const fw::MenuItem* menu = &bar.bar.at(static_cast<std::size_t>(barIndex));
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Gives the menu just opened time to appear before it gets keys.
        std::this_thread::sleep_for(300ms);
        const int downs = DownsTo(*menu, path[i], grayed, enabled);
        std::vector<std::string> keys{"key", "--delay", "60"};
        keys.insert(keys.end(), static_cast<std::size_t>(downs), "Down");
        // With no presses to make, the command would hold no key name at all.
        if (downs > 0) {
            XdoTool(keys);
        }
        const bool last = i + 1 == path.size();
        // For a path of two captions, Right opens the first as a submenu and Return chooses the
        // second. Counting restarts at each level because a submenu opens on its first item.
        XdoTool({"key", last ? "Return" : "Right"});
        if (!last) {
            menu = ChildNamed(*menu, path[i]);
            if (!menu) {
                ADD_FAILURE() << "no submenu " << path[i];
                return;
            }
        }
    }
}

}  // namespace vextor::e2e
