#include "gamelink/GameMessage.h"

#include <algorithm>

#include "gamelink/GameMessageObserver.h"
#include "gamelink/GameProcess.h"
#include "gamelink/MessageSlot.h"

namespace vextor {

void ShowGameMessage(std::string_view text) {
    namespace slot = message_slot;
    if (!g_game.Connect(false)) {
        return;
    }
    const bool headerOk =
        g_game.Write32(slot::kTrailer1, 0) && g_game.Write32(slot::kTrailer2, 0) &&
        g_game.Write8(slot::kKind, slot::kKindValue) && g_game.Write8(slot::kKindHigh, 0) &&
        g_game.Write16(slot::kLayout, slot::kLayoutValue) &&
        g_game.Write16(slot::kDuration, slot::kDurationValue) &&
        g_game.Write8(slot::kColour, slot::kStatusColour);
    if (!headerOk) {
        g_game.ReportFailure();
        return;
    }
    // An empty text counts its terminating zero as its one character.
    const std::size_t n =
        text.empty() ? 1 : std::min<std::size_t>(text.size(), slot::kMaxStatusLength);
    for (std::size_t k = 0; k < slot::kStatusTextBytes; ++k) {
        const std::uint8_t c = (k < n && k < text.size()) ? static_cast<std::uint8_t>(text[k]) : 0;
        if (!g_game.Write8(slot::kText + static_cast<std::uint32_t>(k), c)) {
            g_game.ReportFailure();
            return;
        }
    }
    NotifyGameMessage(text.substr(0, n));
}

}  // namespace vextor
