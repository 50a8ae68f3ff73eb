#pragma once

#include <string>
#include <vector>

#include "fw/MenuPath.h"
#include "platform/X11HotKeys.h"

namespace vextor {

// One line of the hotkey file that binds a key to a menu command.
struct HotKeyBinding {
    int line = 0;
    HotKey key;
    fw::MenuCommandEntry command;
};

// The hotkey file: lines "KEY = MENU PATH" ("Ctrl+Alt+C = Park > Freeze Cash"); blank lines and
// lines starting with '#' are skipped. A line that does not parse, or whose path does not name
// exactly one command, is a problem naming the file and line; the other lines still count.
struct HotKeyFile {
    std::string path;
    std::vector<HotKeyBinding> bindings;
    std::vector<std::string> problems;
};

// $XDG_CONFIG_HOME/vextor-trainer/hotkeys.conf, or ~/.config/vextor-trainer/hotkeys.conf.
std::string HotKeyFilePath();
HotKeyFile ParseHotKeyFile(const std::string& path, const std::string& text);
// The file at HotKeyFilePath(); no file is no bindings and no problem.
HotKeyFile LoadHotKeyFile();

}  // namespace vextor
