#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>

#include "fw/Dialog.h"
#include "gamelink/AddressTable.h"
#include "gamelink/Discovery.h"
#include "gamelink/DiscoveryImages.h"
#include "gamelink/GameFixture.h"
#include "gamelink/GameVersionDlg.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor {
namespace {

using testing::EditionImage;
using testing::GameFixture;
using testing::MessageSlotText;
using testing::ScanImage;

// A game whose memory is `image`, with g_game connected as the heartbeat leaves it.
struct DiscoveryGame {
    explicit DiscoveryGame(ScanImage image) : game(0x906FF0, 0) {
        game.host.AddRegion(ScanImage::kBase, std::move(image.bytes));
        EXPECT_TRUE(g_game.Connect(false));
    }
    std::string Message(std::uint32_t parkBase) { return MessageSlotText(game.host, parkBase); }
    std::uint32_t Address(int entry) const { return g_addressTable[entry].address; }

    GameFixture game;
};

// Block i of a scan with no finds starts here.
constexpr std::uint32_t BlockStart(std::uint32_t i) {
    return kScanStart + i * kScanStep;
}

TEST(DiscoverAddresses, EachEditionLayoutGivesItsDefaultsAndAnnouncesSuccess) {
    for (int edition = 0; edition < kGameVersionCount; ++edition) {
        SCOPED_TRACE("edition " + std::to_string(edition));
        DiscoveryGame g(EditionImage(edition));
        g.game.host.ClearTransfers();
        DiscoverAddresses();
        // The readable range is read in a few large pieces, not block by block.
        EXPECT_LT(g.game.host.ReadCount(), 20u);
        for (int entry = 0; entry < kAddressEntryCount; ++entry) {
            EXPECT_EQ(g.Address(entry), PristineAddressTable()[entry].defaults[edition])
                << "entry " << entry;
        }
        const std::uint32_t parkBase = PristineAddressTable()[ENTRY_PARK_BASE].defaults[edition];
        EXPECT_EQ(g.Message(parkBase), kDiscoveryDoneMessage);
        EXPECT_EQ(g.game.ui.DialogsRun(), 0u);
        EXPECT_TRUE(g.game.ui.Boxes().empty());
        // The scan's own handle is closed again; g_game's stays.
        EXPECT_EQ(g.game.host.OpensMade(), 2u);
        EXPECT_EQ(g.game.host.OpenHandles(), 1u);
    }
}

// The simulated game of each edition: every entry at that edition's default, the second park
// base entry at the park base itself, and the announcement in the game's message slot.
// So does one whose cash code an earlier run left frozen: the frozen site is where the code was
// (the German edition's cash code has no signature, frozen or not).
TEST(DiscoverAddresses, ParksimEditionsGiveTheirDefaults) {
    for (int edition = 0; edition < kGameVersionCount; ++edition) {
        for (bool cashFrozen : {false, true}) {
            SCOPED_TRACE("edition " + std::to_string(edition) +
                         (cashFrozen ? ", cash frozen" : ""));
            GameFixture game(0x906FF0, 0);
            sim::ImageOptions options;
            options.edition = static_cast<sim::Edition>(edition);
            options.cashFrozen = cashFrozen;
            const std::uint32_t parkBase = sim::LoadGame(game.host, options);
            ASSERT_TRUE(g_game.Connect(false));
            DiscoverAddresses();
            const auto& table = PristineAddressTable();
            EXPECT_EQ(parkBase, table[ENTRY_PARK_BASE].defaults[edition]);
            for (int entry = 0; entry < ENTRY_PARK_BASE_ALT; ++entry) {
                EXPECT_EQ(g_addressTable[entry].address, table[entry].defaults[edition])
                    << "entry " << entry;
            }
            EXPECT_EQ(g_addressTable[ENTRY_PARK_BASE_ALT].address, parkBase);
            EXPECT_EQ(MessageSlotText(game.host, parkBase), kDiscoveryDoneMessage);
            EXPECT_EQ(game.ui.DialogsRun(), 0u);
        }
    }
}

TEST(DiscoverAddresses, ParksimWithoutSomeSignatures) {
    struct Case {
        std::set<int> omitted;
        std::vector<std::pair<int, std::uint32_t>> expected;
        bool announced;
    };
    const std::uint32_t parkBase = sim::ParkBaseOf(sim::Edition::UK);
    const Case cases[] = {
        // The litter jump comes from the US default whatever the edition.
        {{ENTRY_LITTER_JUMP}, {{ENTRY_LITTER_JUMP, 0x4178AB}, {ENTRY_PARK_BASE, parkBase}}, true},
        {{ENTRY_PARK_BASE}, {{ENTRY_PARK_BASE, parkBase}, {ENTRY_LITTER_JUMP, 0x417877}}, true},
        {{ENTRY_PARK_BASE_ALT}, {{ENTRY_PARK_BASE, parkBase}, {ENTRY_PARK_BASE_ALT, 0}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("without entry " + std::to_string(*c.omitted.begin()));
        GameFixture game(0x906FF0, 0);
        sim::ImageOptions options;
        options.omittedSignatures = c.omitted;
        sim::LoadGame(game.host, options);
        ASSERT_TRUE(g_game.Connect(false));
        DiscoverAddresses();
        for (const auto& [entry, address] : c.expected) {
            EXPECT_EQ(g_addressTable[entry].address, address) << "entry " << entry;
        }
        EXPECT_EQ(game.ui.DialogsRun(), 0u);
        EXPECT_EQ(MessageSlotText(game.host, parkBase), c.announced ? kDiscoveryDoneMessage : "");
    }
}

TEST(DiscoverAddresses, FoundAddressFollowsTheEntrysRule) {
    struct Case {
        int entry;
        std::uint32_t expected;  // for a signature at 0x500000
    };
    const Case cases[] = {
        {ENTRY_BREAKDOWN_CODE, 0x500008}, {ENTRY_CASH_UPDATE_CODE, 0x500000},
        {ENTRY_SHOW_NAME_4, 0x500008},    {ENTRY_PARK_BASE, 0x500008},
        {ENTRY_PARK_BASE_ALT, 0x4FFFF0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoundAddress(c.entry, 0x500000), c.expected) << "entry " << c.entry;
    }
}

TEST(DiscoverAddresses, ScanPlacementCases) {
    struct Plant {
        int entry;
        std::uint32_t position;
    };
    struct Case {
        const char* name;
        std::vector<Plant> plants;
        std::vector<std::pair<int, std::uint32_t>> expected;  // entry, address
    };
    const std::uint32_t b7 = BlockStart(7);
    const Case cases[] = {
        {"at the very first byte of the scan",
         {{ENTRY_BREAKDOWN_CODE, kScanStart}},
         {{ENTRY_BREAKDOWN_CODE, kScanStart + 8}}},
        {"at the first byte of a later block",
         {{ENTRY_RATING_STORE_CODE, b7}},
         {{ENTRY_RATING_STORE_CODE, b7 + 8}}},
        {"at the last offset a block searches",
         {{ENTRY_RATING_STORE_CODE, b7 + kScanStep - 1}},
         {{ENTRY_RATING_STORE_CODE, b7 + kScanStep + 7}}},
        {"back-to-back signatures",
         {{ENTRY_BREAKDOWN_CODE, b7}, {ENTRY_RATING_STORE_CODE, b7 + 8}},
         {{ENTRY_BREAKDOWN_CODE, b7 + 8}, {ENTRY_RATING_STORE_CODE, b7 + 16}}},
        // Entry 4 is located by its fourth occurrence, at the position itself; windows in the
        // 7-byte block overlaps are counted once, so the first three do not locate it.
        {"fourth occurrence of the cash code, earlier ones straddling blocks",
         {{ENTRY_CASH_UPDATE_CODE, BlockStart(3) - 3},
          {ENTRY_CASH_UPDATE_CODE, BlockStart(4) - 1},
          {ENTRY_CASH_UPDATE_CODE, BlockStart(5) + 2},
          {ENTRY_CASH_UPDATE_CODE, BlockStart(9) - 5}},
         {{ENTRY_CASH_UPDATE_CODE, BlockStart(9) - 5}}},
        // An occurrence is counted for every entry at least `next`, also while an earlier one
        // is still wanted: the third lift-speed signature comes before the breakdown code.
        {"later entry counted while an earlier one is wanted",
         {{ENTRY_LIFT_SPEED_CODE, 0x410000},
          {ENTRY_LIFT_SPEED_CODE, 0x410100},
          {ENTRY_BREAKDOWN_CODE, 0x420000},
          {ENTRY_LIFT_SPEED_CODE, 0x430000}},
         {{ENTRY_BREAKDOWN_CODE, 0x420008}, {ENTRY_LIFT_SPEED_CODE, 0x430008}}},
        // An entry whose signature lies past a later entry's find is never found.
        {"entry behind a later find stays unlocated",
         {{ENTRY_RATING_STORE_CODE, 0x410000}, {ENTRY_BREAKDOWN_CODE, 0x420000}},
         {{ENTRY_RATING_STORE_CODE, 0x410008}, {ENTRY_BREAKDOWN_CODE, 0}}},
        {"park base alt 16 bytes before its signature",
         {{ENTRY_PARK_BASE_ALT, 0x907016}},
         {{ENTRY_PARK_BASE_ALT, 0x907006}, {ENTRY_PARK_BASE, 0x906FF0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanImage image;
        for (const Plant& p : c.plants) {
            image.PlantEntry(p.entry, p.position);
        }
        // The park base is always found further on, so no edition defaults come in.
        image.PlantEntry(ENTRY_PARK_BASE, 0x906FE8);
        DiscoveryGame g(std::move(image));
        DiscoverAddresses();
        for (const auto& [entry, address] : c.expected) {
            EXPECT_EQ(g.Address(entry), address) << "entry " << entry;
        }
        EXPECT_EQ(g.game.ui.DialogsRun(), 0u);
    }
}

// The cash freeze's bytes stand in for the cash code's signature under the same rules: each
// counts one occurrence of entry 4, the fourth locates it at its own position, and a game with
// neither pattern at the site is scanned as before.
TEST(DiscoverAddresses, FrozenCashSiteCountsAsTheCashCode) {
    constexpr std::uint32_t kSite = 0x438EA6;
    constexpr std::uint32_t kEarlier[] = {kSite - 0x3000, kSite - 0x2000, kSite - 0x1000};
    enum Held { ORIGINAL, FROZEN, NEITHER };
    struct Case {
        const char* name;
        std::vector<std::pair<Held, std::uint32_t>> plants;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"game's own code at the site",
         {{ORIGINAL, kEarlier[0]},
          {ORIGINAL, kEarlier[1]},
          {ORIGINAL, kEarlier[2]},
          {ORIGINAL, kSite}},
         kSite},
        {"frozen code at the site",
         {{ORIGINAL, kEarlier[0]},
          {ORIGINAL, kEarlier[1]},
          {ORIGINAL, kEarlier[2]},
          {FROZEN, kSite}},
         kSite},
        {"neither pattern at the site",
         {{ORIGINAL, kEarlier[0]},
          {ORIGINAL, kEarlier[1]},
          {ORIGINAL, kEarlier[2]},
          {NEITHER, kSite}},
         0},
        {"frozen code as the third occurrence only",
         {{ORIGINAL, kEarlier[0]}, {ORIGINAL, kEarlier[1]}, {FROZEN, kSite}},
         0},
        {"frozen code earlier counts as an occurrence",
         {{FROZEN, kEarlier[0]},
          {ORIGINAL, kEarlier[1]},
          {ORIGINAL, kEarlier[2]},
          {ORIGINAL, kSite}},
         kSite},
        {"frozen code straddling two blocks",
         {{ORIGINAL, kEarlier[0]},
          {ORIGINAL, kEarlier[1]},
          {ORIGINAL, kEarlier[2]},
          {FROZEN, BlockStart(470) - 3}},
         BlockStart(470) - 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanImage image;
        std::uint32_t last = 0;
        for (const auto& [held, position] : c.plants) {
            if (held == ORIGINAL) {
                image.PlantEntry(ENTRY_CASH_UPDATE_CODE, position);
            } else if (held == FROZEN) {
                image.Plant(position, kCashFrozenSignature);
            }
            last = std::max(last, position);
        }
        // A later entry after the site, so the scan has moved past it.
        image.PlantEntry(ENTRY_RELIABILITY_CODE, std::max(last, kSite) + 0x100);
        image.PlantEntry(ENTRY_PARK_BASE, 0x906FE8);
        DiscoveryGame g(std::move(image));
        DiscoverAddresses();
        EXPECT_EQ(g.Address(ENTRY_CASH_UPDATE_CODE), c.expected);
        EXPECT_EQ(g.Address(ENTRY_RELIABILITY_CODE), std::max(last, kSite) + 0x108);
    }
}

TEST(DiscoverAddresses, OnlyTheAltParkBaseFoundStandsInWithoutDialog) {
    ScanImage image;
    image.PlantEntry(ENTRY_PARK_BASE_ALT, 0x907200);
    DiscoveryGame g(std::move(image));
    DiscoverAddresses();
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE_ALT), 0x9071F0u);
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE), 0x9071F0u);
    EXPECT_EQ(g.game.ui.DialogsRun(), 0u);
    for (int entry = 0; entry < ENTRY_PARK_BASE; ++entry) {
        EXPECT_EQ(g.Address(entry), 0u) << "entry " << entry;
    }
    // The last entry was found, so success shows at the park base it gave.
    EXPECT_EQ(g.Message(0x9071F0), kDiscoveryDoneMessage);
}

TEST(DiscoverAddresses, ParkBaseFoundWithoutLitterJumpTakesTheUsDefault) {
    ScanImage image;
    image.PlantEntry(ENTRY_BREAKDOWN_CODE, 0x401044);
    image.PlantEntry(ENTRY_PARK_BASE, 0x906FE8);
    DiscoveryGame g(std::move(image));
    DiscoverAddresses();
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE), 0x906FF0u);
    EXPECT_EQ(g.Address(ENTRY_LITTER_JUMP), 0x4178ABu);
    EXPECT_EQ(g.Address(ENTRY_BREAKDOWN_CODE), 0x40104Cu);
    // Nothing else is filled, and without the last entry there is no announcement.
    for (int entry : {1, 3, 4, 5, 6, 7, 8, 11, 14, 16}) {
        EXPECT_EQ(g.Address(entry), 0u) << "entry " << entry;
    }
    EXPECT_EQ(g.game.ui.DialogsRun(), 0u);
    EXPECT_EQ(g.Message(0x906FF0), "");
}

// When neither park base entry is found, the edition the user picks supplies every missing
// entry; found entries keep their found address.
TEST(DiscoverAddresses, NoParkBaseAsksForTheEdition) {
    struct Case {
        const char* name;
        std::vector<int> clicks;  // radio buttons in click order; empty: closed without choice
        bool okButton;            // close with OK (else as the script's Cancel/Escape/close box)
        int edition;
    };
    const Case cases[] = {
        {"closed without a choice", {}, false, GAME_UK},
        {"OK without a choice", {}, true, GAME_UK},
        {"UK Version", {IDC_VERSION_UK}, true, GAME_UK},
        {"US Version", {IDC_VERSION_US}, true, GAME_US},
        {"German Version then closed", {IDC_VERSION_GERMAN}, false, GAME_GERMAN},
        {"last click counts",
         {IDC_VERSION_DUTCH, IDC_VERSION_US, IDC_VERSION_DUTCH},
         true,
         GAME_DUTCH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanImage image;
        image.PlantEntry(ENTRY_RATING_STORE_CODE, 0x500000);
        DiscoveryGame g(std::move(image));
        std::set<int> checkedAtOpening;
        g.game.ui.QueueDialogScript([&](fw::Dialog& dialog) {
            EXPECT_EQ(dialog.Template().id, kGameVersionTemplateId);
            for (int id : {IDC_VERSION_US, IDC_VERSION_UK, IDC_VERSION_GERMAN, IDC_VERSION_DUTCH}) {
                if (dialog.GetCheck(id)) {
                    checkedAtOpening.insert(id);
                }
            }
            for (int id : c.clicks) {
                dialog.UserClicked(id);
            }
            if (c.okButton) {
                dialog.UserClicked(IDC_VERSION_OK);
                EXPECT_TRUE(dialog.IsEnded());
            }
            return fw::kIdCancel;
        });
        DiscoverAddresses();
        EXPECT_EQ(g.game.ui.DialogsRun(), 1u);
        EXPECT_TRUE(checkedAtOpening.empty());
        EXPECT_EQ(g_gameVersion, c.edition);
        const auto& table = PristineAddressTable();
        EXPECT_EQ(g.Address(ENTRY_RATING_STORE_CODE), 0x500008u);
        for (int entry = 0; entry < kAddressEntryCount; ++entry) {
            if (entry != ENTRY_RATING_STORE_CODE) {
                EXPECT_EQ(g.Address(entry), table[entry].defaults[c.edition]) << "entry " << entry;
            }
        }
        EXPECT_EQ(g.Message(table[ENTRY_PARK_BASE].defaults[c.edition]), "");
    }
}

// A window titled like the game's whose program holds none of the game's signatures: the
// user is asked before anything can be aimed into it. Cancel leaves every entry unlocated, so
// no command writes there; OK goes on to the edition question as before. One entry found is
// enough sign of the game to ask nothing.
TEST(DiscoverAddresses, AProgramWithoutAnySignatureIsWrittenOnlyWhenTheUserSaysSo) {
    struct Case {
        const char* name;
        bool plantOne;
        fw::MsgResult answer;
        bool asked;
        std::size_t editionDialogs;
    };
    const Case cases[] = {
        {"cancelled", false, fw::MsgResult::Cancel, true, 0},
        {"confirmed", false, fw::MsgResult::Ok, true, 1},
        {"one entry found", true, fw::MsgResult::Cancel, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScanImage image;
        if (c.plantOne) {
            image.PlantEntry(ENTRY_RATING_STORE_CODE, 0x500000);
        }
        DiscoveryGame g(std::move(image));
        g.game.ui.QueueAnswer(c.answer);
        DiscoverAddresses();
        const auto& boxes = g.game.ui.Boxes();
        ASSERT_EQ(boxes.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(boxes[0].text, kNotTheGameText);
            EXPECT_EQ(boxes[0].buttons, fw::MsgButtons::OkCancel);
        }
        EXPECT_EQ(g.game.ui.DialogsRun(), c.editionDialogs);
        EXPECT_EQ(g.Address(ENTRY_PARK_BASE) != 0, c.editionDialogs == 1);
        if (c.editionDialogs == 0) {
            for (int entry = 0; entry < kAddressEntryCount; ++entry) {
                EXPECT_EQ(g.Address(entry), 0u) << "entry " << entry;
            }
            // Nothing located: a command then writes nothing into that program.
            g.game.host.ClearTransfers();
            CGameProcess process;
            ASSERT_TRUE(process.Connect(false));
            EXPECT_FALSE(process.Write8(0x19883C, 1));
            EXPECT_EQ(g.game.host.WriteCount(), 0u);
        }
    }
}

TEST(DiscoverAddresses, UkAndUsChoicesGiveTheirParkBases) {
    const std::pair<int, std::uint32_t> cases[] = {{IDC_VERSION_UK, 0x906FF0},
                                                   {IDC_VERSION_US, 0x9071E0}};
    for (const auto& [button, parkBase] : cases) {
        DiscoveryGame g{ScanImage{}};
        g.game.ui.QueueDialogScript([button = button](fw::Dialog& dialog) {
            dialog.UserClicked(button);
            return fw::kIdOk;
        });
        DiscoverAddresses();
        EXPECT_EQ(g.Address(ENTRY_PARK_BASE), parkBase);
    }
}

TEST(DiscoverAddresses, GermanChoiceLeavesUnusableShowNameDefaultUnlocated) {
    DiscoveryGame g{ScanImage{}};
    g.game.ui.QueueDialogScript([](fw::Dialog& dialog) {
        dialog.UserClicked(IDC_VERSION_GERMAN);
        return fw::kIdOk;
    });
    DiscoverAddresses();
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE), 0x909440u);
    EXPECT_EQ(LocatedAddress(ENTRY_SHOW_NAME_4), std::nullopt);
    EXPECT_EQ(LocatedAddress(ENTRY_SCENARIO_LOCK_CODE), std::nullopt);
}

TEST(DiscoverAddresses, UnreadableBlocksAreSkippedOnceAndTheScanGoesOn) {
    ScanImage image;
    image.PlantEntry(ENTRY_BREAKDOWN_CODE, 0x480010);  // inside the unreadable range
    image.PlantEntry(ENTRY_RATING_STORE_CODE, 0x4A0000);
    image.PlantEntry(ENTRY_PARK_BASE, 0x906FE8);
    DiscoveryGame g(std::move(image));
    g.game.host.MakeUnreadable(0x480000, 0x100);
    g.game.host.ClearTransfers();
    DiscoverAddresses();
    EXPECT_EQ(g.Address(ENTRY_BREAKDOWN_CODE), 0u);
    EXPECT_EQ(g.Address(ENTRY_RATING_STORE_CODE), 0x4A0008u);
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE), 0x906FF0u);
    // No block is tried over and over: a failed read of one block is never repeated.
    std::set<std::pair<std::uint32_t, std::size_t>> failed;
    for (const auto& t : g.game.host.Transfers()) {
        if (!t.ok) {
            EXPECT_TRUE(failed.insert({t.address, t.size}).second) << std::hex << t.address;
        }
    }
    EXPECT_FALSE(failed.empty());
}

TEST(DiscoverAddresses, GameGoneBeforeTheScanFallsBackToTheChosenEdition) {
    DiscoveryGame g(EditionImage(GAME_US));
    g.game.host.RemoveWindow();  // the separate handle cannot be opened
    g.game.ui.QueueDialogScript([](fw::Dialog& dialog) {
        dialog.UserClicked(IDC_VERSION_US);
        return fw::kIdOk;
    });
    DiscoverAddresses();
    EXPECT_EQ(g.game.ui.DialogsRun(), 1u);
    EXPECT_EQ(g.Address(ENTRY_PARK_BASE), 0x9071E0u);
    EXPECT_EQ(g.Message(0x9071E0), "");
}

// The plain block search on small hand-made blocks and tables.
TEST(FindNextSignature, BlockSearchRules) {
    using Block = std::array<std::uint8_t, kScanBlockSize>;
    const auto& pristine = PristineAddressTable();
    auto put = [&](Block& block, std::size_t offset, int entry) {
        std::memcpy(block.data() + offset, pristine[entry].signature.data(), kSignatureSize);
    };

    {  // found at offset 0 and at the last searched offset; nothing past it
        for (std::size_t offset : {std::size_t{0}, std::size_t{kScanStep - 1}}) {
            Block block{};
            AddressTableRows table = pristine;
            put(block, offset, ENTRY_BREAKDOWN_CODE);
            auto find = FindNextSignature(block.data(), 0, table);
            ASSERT_TRUE(find);
            EXPECT_EQ(find->offset, offset);
            EXPECT_EQ(find->entry, ENTRY_BREAKDOWN_CODE);
            EXPECT_EQ(table[ENTRY_BREAKDOWN_CODE].occurrences, 0);
        }
        Block block{};
        AddressTableRows table = pristine;
        // The window at kScanStep would reach past the block; so would any later one.
        std::memcpy(block.data() + kScanStep, pristine[0].signature.data(), kSignatureSize - 1);
        EXPECT_FALSE(FindNextSignature(block.data(), 0, table));
    }
    {  // entries before `next` are not compared; occurrences short of the wanted one count down
        Block block{};
        AddressTableRows table = pristine;
        put(block, 10, ENTRY_BREAKDOWN_CODE);
        put(block, 30, ENTRY_CASH_UPDATE_CODE);
        put(block, 50, ENTRY_CASH_UPDATE_CODE);
        EXPECT_FALSE(FindNextSignature(block.data(), 1, table));
        EXPECT_EQ(table[ENTRY_BREAKDOWN_CODE].occurrences, 1);
        EXPECT_EQ(table[ENTRY_CASH_UPDATE_CODE].occurrences, 2);
    }
    {  // the first entry whose count runs out wins; later entries at that offset are not counted
        Block block{};
        AddressTableRows table = pristine;
        table[ENTRY_PARK_BASE_ALT].signature = table[ENTRY_LIFT_SPEED_CODE].signature;
        table[ENTRY_LIFT_SPEED_CODE].occurrences = 1;
        put(block, 100, ENTRY_LIFT_SPEED_CODE);
        auto find = FindNextSignature(block.data(), 0, table);
        ASSERT_TRUE(find);
        EXPECT_EQ(find->entry, ENTRY_LIFT_SPEED_CODE);
        EXPECT_EQ(table[ENTRY_PARK_BASE_ALT].occurrences, 1);
        // The next block starts at the find; its offset 0 is the same window, which now counts
        // for the later entries.
        Block following{};
        put(following, 0, ENTRY_LIFT_SPEED_CODE);
        auto again = FindNextSignature(following.data(), ENTRY_LIFT_SPEED_CODE + 1, table);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->offset, 0u);
        EXPECT_EQ(again->entry, ENTRY_PARK_BASE_ALT);
    }
    {  // the g_addressTable overload counts the program's table down
        ResetAddressTable();
        Block block{};
        put(block, 7, ENTRY_SHOW_NAME_1);
        EXPECT_FALSE(FindNextSignature(block.data(), 0));
        EXPECT_EQ(g_addressTable[ENTRY_SHOW_NAME_1].occurrences, 1);
        ResetAddressTable();
    }
}

}  // namespace
}  // namespace vextor
