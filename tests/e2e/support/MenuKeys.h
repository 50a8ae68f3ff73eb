#pragma once

// Choosing a menu item of a real window from the keyboard, through xdotool.

#include <functional>
#include <string>
#include <vector>

#include "fw/Resources.h"

namespace vextor::e2e {

// Whether a Down press passes over a grayed item. The Qt menus skip it; Win32 menus stop at it.
enum class GrayedItems { Skipped, Visited };

// Down presses from an open menu's first item to `caption`: every item before it that the keys
// stop at (submenus always, commands when `enabled(id)` or when grayed items are visited).
int DownsTo(const fw::MenuItem& menu, const std::string& caption, GrayedItems grayed,
            const std::function<bool(int id)>& enabled);

// Focuses X window `window`, puts its menu bar in keyboard mode (Alt), moves to top-level menu
// `barIndex` of `bar`, opens it and walks `path`, choosing its last item.
void ChooseFromMenu(const std::string& window, const fw::MenuResource& bar, int barIndex,
                    const std::vector<std::string>& path, GrayedItems grayed,
                    const std::function<bool(int id)>& enabled);

}  // namespace vextor::e2e
