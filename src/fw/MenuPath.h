#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fw/Resources.h"

namespace vextor::fw {

// One command of a menu with the captions of the submenus that lead to it.
struct MenuCommandEntry {
    std::vector<std::string> captions;  // as the resource has them, '&' included
    int id = 0;
};

// Every command of the menu, in menu order.
std::vector<MenuCommandEntry> MenuCommands(const MenuResource& menu);

// A caption as a reader writes it: without the mnemonic '&' ("&&" stays one '&') and without
// surrounding spaces.
std::string PlainCaption(std::string_view caption);
// The entry's path as shown to the user: "Park > Set Weather > Sunny".
std::string DisplayPath(const MenuCommandEntry& entry);

// What a path names. A path is the captions from the menu bar down, with '>' or '/' between
// levels, compared ignoring letter case, '&', surrounding spaces and a trailing "...", or a
// command identifier in decimal. A path that does not start at the menu bar may name the
// last levels of one (for example "Set Weather > Sunny"), when no whole path matches.
struct MenuPathMatch {
    std::vector<MenuCommandEntry> matches;     // exactly one: found
    std::vector<MenuCommandEntry> candidates;  // when none matched: the nearest entries
};
MenuPathMatch FindMenuCommand(const MenuResource& menu, std::string_view path);

}  // namespace vextor::fw
