// Shows and Films: four chains of seven titles written over the game's show and film names.
#include <array>
#include <cstring>
#include <string>
#include <string_view>

#include "gamelink/AddressTable.h"
#include "gamelink/GameWrites.h"
#include "park/BannersDlg.h"

namespace vextor {

namespace {

// Each title is exactly as long as the game's text it replaces, made up with trailing spaces,
// so a set written over another leaves nothing of it.
constexpr std::array<std::size_t, kShowSlots> kSlotLength = {25, 22, 21, 24, 24, 14, 14};

// clang-format off
constexpr std::array<std::array<std::string_view, kShowSlots>, kShowChains> kTitles = {{
    {"Batman Thrill Spectacular", "Chevy Venture Roadshow", "Denin and Diamonds   ",
     "Batman&Robin Action Show", "Looney Tunes Rockin'Road", "Batman Theme  ", "Superman Theme"},
    {"Thunder Canyon Adventures", "Splash 2001           ", "Hooray For Hollywood ",
     "Knott's Wild West Show  ", "Lazer Light Spectacular ", "Rollercoast   ", "Millennium    "},
    {"7th Portal               ", "Karaoke 2001          ", "Smash Factory        ",
     "Wide Open Country       ", "Pop Fusion              ", "Flight of Fear", "Top Gun Theme "},
    {"Legend Of the Lion King  ", "Enchanted Tiki Room   ", "Sword In The Stone   ",
     "Hunchback Of Notre Dame ", "Captain EO Adventure    ", "Fantasia      ", "Small World   "},
}};
// clang-format on

constexpr bool TitlesFitTheirSlots() {
    for (const auto& chain : kTitles) {
        for (std::size_t k = 0; k < kShowSlots; ++k) {
            if (chain[k].size() != kSlotLength[k]) {
                return false;
            }
        }
    }
    return true;
}
static_assert(TitlesFitTheirSlots());

}  // namespace

const char* ShowTitle(int chain, int slot) {
    if (chain < 0 || chain >= kShowChains || slot < 0 || slot >= kShowSlots) {
        return "";
    }
    return kTitles[static_cast<std::size_t>(chain)][static_cast<std::size_t>(slot)].data();
}

void CBannersDlg::SetShowTitles(std::int16_t chain) {
    if (chain < 0 || chain >= kShowChains) {
        return;
    }
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    bool unusable = false;
    for (int k = 0; k < kShowSlots && game.ok(); ++k) {
        const auto entry = static_cast<AddressEntryIndex>(ENTRY_SHOW_NAME_1 + k);
        const std::size_t n = g_addressTable[entry].textLength & 0xFF;
        if (n == 0) {
            continue;
        }
        // A slot that was not located, or whose address the park-relative rule would move
        // into the park data, is not written; the others still are.
        const auto address = LocatedAddress(entry);
        if (!address || *address < PARK_RELATIVE_LIMIT) {
            unusable = true;
            continue;
        }
        std::string title(ShowTitle(chain, k));
        title.resize(n, ' ');
        game.WriteBytes(*address, title.data(), n);
    }
    if (unusable) {
        game.Fail();
    }
}

}  // namespace vextor
