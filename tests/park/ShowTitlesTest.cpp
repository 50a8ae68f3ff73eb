// Shows and Films: the four chains written over the game's seven show and film names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ParkFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/AddressTable.h"
#include "park/BannersDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;

constexpr std::uint32_t kTexts = 0x897C00;
constexpr std::size_t kTextsSize = 0xC000;
constexpr std::size_t kLengths[] = {25, 22, 21, 24, 24, 14, 14};

// The game's texts at their UK addresses, each slot filled with 'x' and followed by its zero.
class ShowNames : public ParkFixture {
public:
    ShowNames() {
        host.AddRegion(kTexts, kTextsSize, 0);
        for (int k = 0; k < 7; ++k) {
            const auto entry = static_cast<AddressEntryIndex>(ENTRY_SHOW_NAME_1 + k);
            g_addressTable[entry].address = g_addressTable[entry].defaults[GAME_UK];
            std::memset(host.Bytes(Slot(k), kLengths[k]), 'x', kLengths[k]);
        }
    }
    std::uint32_t Slot(int k) const {
        return g_addressTable[ENTRY_SHOW_NAME_1 + k].defaults[GAME_UK];
    }
    std::string Text(int k) {
        return std::string(reinterpret_cast<const char*>(host.Bytes(Slot(k), kLengths[k])),
                           kLengths[k]);
    }
    std::uint8_t After(int k) { return *host.Bytes(Slot(k) + kLengths[k], 1); }
};

std::size_t TrailingSpaces(const std::string& s) {
    return s.size() - (s.find_last_not_of(' ') + 1);
}

TEST(ShowTitles, EachChainFillsEverySlotExactly) {
    // Trailing spaces of each title, chain by chain.
    const std::size_t spaces[4][7] = {
        {0, 0, 3, 0, 0, 2, 0},
        {0, 11, 1, 2, 1, 3, 4},
        {15, 10, 8, 7, 14, 0, 1},
        {2, 3, 3, 1, 4, 6, 3},
    };
    for (std::int16_t chain = 0; chain < 4; ++chain) {
        SCOPED_TRACE(chain);
        ShowNames game;
        CBannersDlg banners;

        banners.SetShowTitles(chain);

        for (int k = 0; k < 7; ++k) {
            EXPECT_EQ(game.Text(k), ShowTitle(chain, k)) << k;
            EXPECT_EQ(TrailingSpaces(game.Text(k)), spaces[chain][k]) << k;
            EXPECT_EQ(game.After(k), 0) << "the game's own zero stays";
        }
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
    EXPECT_EQ(std::string(ShowTitle(0, 2)), "Denin and Diamonds   ");
}

TEST(ShowTitles, ASetOverAnotherLeavesNoTrace) {
    ShowNames game;
    CBannersDlg banners;
    banners.SetShowTitles(2);
    banners.SetShowTitles(0);
    for (int k = 0; k < 7; ++k) {
        EXPECT_EQ(game.Text(k), ShowTitle(0, k));
    }
}

TEST(ShowTitles, ZeroLengthSlotIsSkipped) {
    ShowNames game;
    g_addressTable[ENTRY_SHOW_NAME_3].textLength = 0;
    CBannersDlg banners;

    banners.SetShowTitles(1);

    EXPECT_EQ(game.Text(2), std::string(21, 'x'));
    EXPECT_EQ(game.Text(3), ShowTitle(1, 3));
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// A slot that was not located, or whose address would count as park-relative, is not written:
// the other slots are, and the failure is reported once at the end.
TEST(ShowTitles, UnusableSlotsAreNotWrittenAndReportedOnce) {
    for (const std::uint32_t bad : {0u, 0x0894EAu}) {
        SCOPED_TRACE(bad);
        ShowNames game;
        g_addressTable[ENTRY_SHOW_NAME_4].address = bad;
        g_addressTable[ENTRY_SHOW_NAME_6].address = bad;
        CBannersDlg banners;

        banners.SetShowTitles(3);

        for (int k : {0, 1, 2, 4, 6}) {
            EXPECT_EQ(game.Text(k), ShowTitle(3, k)) << k;
        }
        for (const auto& w : game.GameWrites()) {
            EXPECT_GE(w.address, kTexts) << "nothing written into the park data";
        }
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
    }
}

TEST(ShowTitles, RefusedWriteStopsAtThatSlot) {
    ShowNames game;
    game.host.FailWriteNumber(3);
    CBannersDlg banners;

    banners.SetShowTitles(0);

    EXPECT_EQ(game.Text(1), ShowTitle(0, 1));
    EXPECT_EQ(game.Text(2), std::string(21, 'x'));
    EXPECT_EQ(game.Text(3), std::string(24, 'x'));
    EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
}

// The menu's commands confirm their chain when every title reached the game, and confirm
// nothing after the "Error" box of a slot that could not be written.
TEST(ShowTitles, MenuCommandsConfirmTheirChainOnlyWhenAllWasWritten) {
    const std::pair<int, const char*> commands[] = {
        {ID_SHOWS_SIX_FLAGS, "Six Flags Films And Shows"},
        {ID_SHOWS_CEDAR_FAIR, "Cedar Fair Films And Shows"},
        {ID_SHOWS_PARAMOUNT, "Paramount Films And Shows"},
        {ID_SHOWS_DISNEY, "Disney Films And Shows"},
    };
    for (bool slotMissing : {false, true}) {
        for (int chain = 0; chain < 4; ++chain) {
            SCOPED_TRACE(chain + (slotMissing ? 10 : 0));
            ShowNames game;
            CVextorTrainerApp app;
            ASSERT_TRUE(g_game.Connect(false));
            if (slotMissing) {
                g_addressTable[ENTRY_SHOW_NAME_1].address = 0;
            }

            app.DispatchCommand(commands[chain].first);

            EXPECT_EQ(game.Text(1), ShowTitle(chain, 1));
            EXPECT_EQ(game.BoxesCaptioned("Error"), slotMissing ? 1 : 0);
            EXPECT_EQ(game.MessageText(), slotMissing ? "" : commands[chain].second);
        }
    }
}

}  // namespace
}  // namespace vextor
