#include "gamelink/GameText.h"

#include <cstdint>

namespace vextor {

namespace {

// Code points the game shows as the same byte: printable ASCII and the upper half of Latin-1,
// where Windows-1252 and Unicode agree. Windows-1252's 0x80..0x9F would land on the game's
// format codes, so those characters are not text to the game.
bool Representable(char32_t c) {
    return (c >= 0x20 && c <= 0x7E) || (c >= 0xA0 && c <= 0xFF);
}

// One UTF-8 sequence from `text` at `i`; false for a malformed one (then `length` is 1).
bool NextCodePoint(std::string_view text, std::size_t i, char32_t& c, std::size_t& length) {
    const auto lead = static_cast<unsigned char>(text[i]);
    length = 1;
    if (lead < 0x80) {
        c = lead;
        return true;
    }
    int extra = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        c = lead & 0x07;
    } else {
        return false;
    }
    if (i + extra >= text.size()) {
        return false;
    }
    for (int k = 1; k <= extra; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        c = (c << 6) | (next & 0x3F);
    }
    length = static_cast<std::size_t>(extra) + 1;
    return true;
}

}  // namespace

GameTextResult ToGameText(std::string_view utf8) {
    GameTextResult result;
    std::string bytes;
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t c = 0;
        std::size_t length = 1;
        const bool wellFormed = NextCodePoint(utf8, i, c, length);
        if (!wellFormed || !Representable(c)) {
            result.refused = std::string(utf8.substr(i, length));
            return result;
        }
        bytes += static_cast<char>(static_cast<std::uint8_t>(c));
        i += length;
    }
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace vextor
