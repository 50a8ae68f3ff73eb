/*
 * Turns the user's hotkey text into pairs of key and menu command. LoadHotKeyFile finds and reads
 * the file, then hands path and text to ParseHotKeyFile, which touches no disk itself and looks
 * each menu path up in MainMenu. A line yields one binding, one problem or, when skipped, nothing,
 * and both lists keep the file's order.
 */
#include "app/HotKeyFile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/resources/Menu.h"

namespace vextor {

namespace {

// Strips '\r' too, so lines with CRLF endings parse alike. An all-blank string returns early
// because substr would throw on npos.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::string HotKeyFilePath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::string dir;
    // A variable set to an empty string counts as unset; with neither usable, the path is empty
    // and LoadHotKeyFile returns no bindings.
    if (config != nullptr && *config != '\0') {
        dir = config;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        dir = std::string(home) + "/.config";
    } else {
        return {};
    }
    return dir + "/vextor-trainer/hotkeys.conf";
}

HotKeyFile ParseHotKeyFile(const std::string& path, const std::string& text) {
    HotKeyFile file;
    file.path = path;
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') {
            continue;
        }
        auto problem = [&](const std::string& why) {
            file.problems.push_back(path + ":" + std::to_string(number) + ": " + why + ": \"" +
                                    line + "\"");
        };
        // Splits at the first '=', so a later one belongs to the menu path.
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos) {
            problem("not KEY = MENU PATH");
            continue;
        }
        std::string error;
        std::optional<HotKey> key = ParseHotKey(line.substr(0, eq), &error);
        if (!key) {
            problem(error);
            continue;
        }
        const std::string menuPath = Trim(line.substr(eq + 1));
        fw::MenuPathMatch match = fw::FindMenuCommand(MainMenu(), menuPath);
        if (match.matches.size() != 1) {
            problem("\"" + menuPath + "\" " +
                    (match.matches.empty() ? "matches no menu command"
                                           : "matches more than one menu command"));
            continue;
        }
        // Repeated keys are not looked for here: two lines with one key give two bindings.
        file.bindings.push_back({number, *key, match.matches.front()});
    }
    return file;
}

HotKeyFile LoadHotKeyFile() {
    const std::string path = HotKeyFilePath();
    std::ifstream in(path);
    if (path.empty() || !in) {
        return {path, {}, {}};
    }
    std::stringstream text;
    text << in.rdbuf();
    return ParseHotKeyFile(path, text.str());
}

}  // namespace vextor
