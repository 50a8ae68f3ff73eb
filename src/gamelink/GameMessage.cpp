#include "gamelink/GameMessage.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"

namespace vextor {

namespace {

namespace slot = message_slot;

void Put16(std::uint8_t* at, std::uint16_t value) {
    at[0] = static_cast<std::uint8_t>(value);
    at[1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

void ShowGameMessage(std::string_view text) {
    if (!g_game.Connect(false)) {
        return;
    }
    // Before discovery has found the park base the slot has no place in the game: there is
    // nothing to show the text in, and the command has said what went wrong already.
    if (!LocatedAddress(ENTRY_PARK_BASE)) {
        return;
    }
    // The slot's fields in three writes, in the game's order: the two trailing words, the
    // kind, then the layout, duration and colour with the whole text right after them, so the
    // game never meets a text written only in part.
    const std::array<std::uint8_t, 8> trailers{};
    const std::array<std::uint8_t, 2> kind{slot::kKindValue, 0};
    static_assert(slot::kKindHigh == slot::kKind + 1 && slot::kTrailer2 == slot::kTrailer1 + 4);
    static_assert(slot::kDuration == slot::kLayout + 2 && slot::kColour == slot::kDuration + 2 &&
                  slot::kText == slot::kColour + 1);
    constexpr std::size_t kTextAt = slot::kText - slot::kLayout;
    std::array<std::uint8_t, kTextAt + slot::kStatusTextBytes> body{};
    Put16(&body[slot::kLayout - slot::kLayout], slot::kLayoutValue);
    Put16(&body[slot::kDuration - slot::kLayout], slot::kDurationValue);
    body[slot::kColour - slot::kLayout] = slot::kStatusColour;
    // At most 71 characters; the rest of the 127 bytes are zeros (an empty text is its zero).
    const std::size_t n = std::min<std::size_t>(text.size(), slot::kMaxStatusLength);
    if (n > 0) {
        std::memcpy(&body[kTextAt], text.data(), n);
    }

    const bool written = g_game.WriteBytes(slot::kTrailer1, trailers.data(), trailers.size()) &&
                         g_game.WriteBytes(slot::kKind, kind.data(), kind.size()) &&
                         g_game.WriteBytes(slot::kLayout, body.data(), body.size());
    if (!written) {
        g_game.ReportFailure();
    }
}

}  // namespace vextor
