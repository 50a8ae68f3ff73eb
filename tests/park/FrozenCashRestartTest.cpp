// A trainer meeting a game whose cash an earlier run froze: discovery finds the frozen cash site
// where the game's own code was, Freeze Cash comes back checked, and choosing it writes the
// game's bytes back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "fw/App.h"
#include "gamelink/AddressTable.h"
#include "gamelink/DiscoveryImages.h"
#include "gamelink/GameFixture.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using testing::GameFixture;
using testing::MessageSlotText;

const std::vector<std::uint8_t> kCashFrozen{0xB8, 0x80, 0xF0, 0xFA, 0x02, 0x90,
                                            0x90, 0x90, 0x90, 0x90, 0x90, 0x90};
const std::vector<std::uint8_t> kCashRestored{0x35, 0x5A, 0x3C, 0x7E, 0x19, 0xC1,
                                              0xC0, 0x0D, 0x2B, 0xC3, 0x70, 0x51};

bool FreezeCashChecked(CVextorTrainerApp& app) {
    fw::CommandUI ui(ID_FREEZE_CASH);
    app.UpdateCommandUI(ui);
    return ui.Check().value_or(false);
}

TEST(FrozenCashAtRestart, TheFreezeIsFoundCheckedAndUndoneFromTheMenu) {
    for (sim::Edition edition : {sim::Edition::UK, sim::Edition::US, sim::Edition::Dutch}) {
        const int index = static_cast<int>(edition);
        SCOPED_TRACE("edition " + std::to_string(index));
        const std::uint32_t parkBase = sim::ParkBaseOf(edition);
        GameFixture game(parkBase, 0);
        sim::ImageOptions options;
        options.edition = edition;
        options.cashFrozen = true;
        sim::LoadGame(game.host, options);
        const std::uint32_t site = PristineAddressTable()[ENTRY_CASH_UPDATE_CODE].defaults[index];
        ASSERT_EQ(
            std::vector<std::uint8_t>(game.host.Bytes(site, 12), game.host.Bytes(site, 12) + 12),
            kCashFrozen);
        CVextorTrainerApp app;

        app.OnIdle(0);  // first contact: discovery, then the toggles from the game's code

        ASSERT_TRUE(g_game.IsInitialised());
        EXPECT_EQ(g_addressTable[ENTRY_CASH_UPDATE_CODE].address, site);
        EXPECT_EQ(app.m_bFreezeCash, 1);
        EXPECT_TRUE(FreezeCashChecked(app));
        EXPECT_EQ(MessageSlotText(game.host, parkBase), "Vextor Trainer Initialized");

        ASSERT_TRUE(app.DispatchCommand(ID_FREEZE_CASH));

        const std::uint8_t* code = game.host.Bytes(site, 12);
        EXPECT_EQ(std::vector<std::uint8_t>(code, code + 12), kCashRestored);
        EXPECT_EQ(app.m_bFreezeCash, 0);
        EXPECT_FALSE(FreezeCashChecked(app));
        EXPECT_EQ(MessageSlotText(game.host, parkBase), "Cash Unfrozen");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

}  // namespace
}  // namespace vextor
