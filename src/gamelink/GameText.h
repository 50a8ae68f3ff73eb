#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vextor {

// The game's message text is single-byte (Windows-1252), and the game keeps its own format
// codes (colours among them) at the bytes below 0x20 and from 0x80 to 0x9F. A typed text is
// converted from UTF-8 to those bytes; a character the game cannot show as text is refused.
struct GameTextResult {
    std::optional<std::string> bytes;  // the game's bytes, or nothing when refused
    std::string refused;               // the first character refused, as typed (UTF-8)
};
GameTextResult ToGameText(std::string_view utf8);

}  // namespace vextor
