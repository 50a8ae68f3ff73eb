#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

using testing::GameFixture;
constexpr std::uint32_t kBase = 0x906FF0;

TEST(GameAddressRule, ParkRelativeBelowLimitAbsoluteFromLimit) {
    GameFixture game;
    struct Case {
        std::uint32_t parkBase, address, expected;
    };
    const Case cases[] = {
        {kBase, 0x1F8506, 0x1F8506 + kBase},  // last park-relative address
        {kBase, 0x1F8507, 0x1F8507},          // first absolute address
        {kBase, 0x000000, kBase},
        {kBase, 0xAAA88C, 0xAAA88C},
        {0, 0x1F8506, 0x1F8506},  // before discovery the base is 0
        {0, 0x000010, 0x000010},
    };
    for (const auto& c : cases) {
        g_addressTable[ENTRY_PARK_BASE].address = c.parkBase;
        EXPECT_EQ(ToGameAddress(c.address), c.expected) << std::hex << c.address;
    }
}

TEST(GameAddressRule, PrimitivesReadTheParkBaseAtEachCall) {
    GameFixture game;
    game.host.AddRegion(0x10000, 0x100);
    *game.host.Bytes(0x10000 + 4, 1) = 0x11;
    *game.Park(4) = 0x22;
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    g_addressTable[ENTRY_PARK_BASE].address = 0x10000;
    EXPECT_EQ(process.Read8(4), 0x11);
    g_addressTable[ENTRY_PARK_BASE].address = kBase;
    EXPECT_EQ(process.Read8(4), 0x22);
}

// Until discovery has found the park base, park-relative addresses name nothing in the game:
// the game's own memory at those low addresses stays untouched. Absolute addresses still work.
TEST(GameAddressRule, ParkRelativeAccessFailsUntilTheParkBaseIsKnown) {
    GameFixture game;
    game.host.SetWriteCheck(nullptr);  // the accessor's own rule, at addresses no command writes
    game.host.AddRegion(0x1F8000, 0x1000, 0x5A);  // what the game keeps at low addresses
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    const std::uint8_t block[4] = {1, 2, 3, 4};
    std::uint8_t readBack[4] = {9, 9, 9, 9};
    EXPECT_FALSE(process.Write8(0x1F8506, 1));
    EXPECT_FALSE(process.Write32(0x1F8100, 1));
    EXPECT_FALSE(process.WriteBytes(0x1F8200, block, sizeof block));
    EXPECT_EQ(process.Read8(0x1F8506), 0);
    EXPECT_FALSE(process.ReadBytes(0x1F8100, readBack, sizeof readBack));
    EXPECT_EQ(readBack[0], 0);
    EXPECT_TRUE(game.host.Transfers().empty());
    for (std::uint32_t a = 0x1F8000; a < 0x1F9000; ++a) {
        ASSERT_EQ(*game.host.Bytes(a, 1), 0x5A) << std::hex << a;
    }
    // Absolute addresses are not affected.
    EXPECT_TRUE(process.Write8(kBase, 7));
    EXPECT_EQ(process.Read8(kBase), 7);
    // Once the base is known the same park-relative address reaches the park.
    game.SetParkBase();
    EXPECT_TRUE(process.Write8(0x10, 3));
    EXPECT_EQ(*game.Park(0x10), 3);
}

TEST(GameProcessConnect, NotRunningShowsOneWarningPerCallOnlyWhenAsked) {
    GameFixture game;
    game.host.RemoveWindow();
    CGameProcess process;
    EXPECT_FALSE(process.Connect(false));
    EXPECT_TRUE(game.ui.Boxes().empty());
    EXPECT_FALSE(process.Connect(true));
    EXPECT_FALSE(process.Connect(true));
    ASSERT_EQ(game.ui.Boxes().size(), 2u);
    for (const auto& box : game.ui.Boxes()) {
        EXPECT_EQ(box.caption, "Warning");
        EXPECT_EQ(box.text,
                  "Rollercoaster Tycoon Is Not Running or Cannot Be Detected!\nStart RCT: The "
                  "Trainer Finds It By Itself.");
        EXPECT_EQ(box.icon, fw::MsgIcon::Exclamation);
        EXPECT_EQ(box.buttons, fw::MsgButtons::Ok);
    }
    EXPECT_FALSE(process.IsOpen());
}

TEST(GameProcessConnect, FindsTheWindowIgnoringLetterCase) {
    GameFixture game;
    game.host.SetWindow("RollerCoaster Tycoon", 77);
    CGameProcess process;
    EXPECT_TRUE(process.Connect(true));
    EXPECT_TRUE(process.IsOpen());
    EXPECT_TRUE(game.ui.Boxes().empty());
}

// An open accessor keeps its handle while its game is there, and lets it go when the game has
// gone: the process ended, or the game's window now belongs to another process.
TEST(GameProcessConnect, AnOpenAccessorLetsAGoneGameGoAndConnectsAgain) {
    struct Case {
        const char* name;
        std::function<void(MemoryProcessHost&)> change;
        bool dropped;
        std::uint32_t pidAfter;  // 0: not connected after
        int warnings;
    };
    const Case cases[] = {
        {"nothing changed", [](MemoryProcessHost&) {}, false, 4242, 0},
        {"window gone, process still there", [](MemoryProcessHost& h) { h.RemoveWindow(); }, false,
         4242, 0},
        {"process ended", [](MemoryProcessHost& h) { h.EndProcess(); }, true, 0, 1},
        {"game started again", [](MemoryProcessHost& h) { h.StartNewProcess(5150); }, true, 5150,
         0},
        {"window now another game's, the old one still running",
         [](MemoryProcessHost& h) { h.StartNewProcess(5150, true); }, true, 5150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game;
        CGameProcess process;
        ASSERT_TRUE(process.Connect(true));
        c.change(game.host);
        EXPECT_EQ(process.Connect(true), c.pidAfter != 0);
        EXPECT_EQ(process.ProcessId(), c.pidAfter);
        EXPECT_EQ(game.ui.Boxes().size(), static_cast<std::size_t>(c.warnings));
        // The old handle is closed whenever it was let go.
        EXPECT_EQ(game.host.OpenHandles(), c.pidAfter != 0 ? 1u : 0u);
        EXPECT_EQ(game.host.OpensMade(), c.dropped && c.pidAfter != 0 ? 2u : 1u);
    }
}

// Just after the game ended its window may still be listed, and its process can still be opened:
// that game is not running, and the warning says so.
TEST(GameProcessConnect, AGameThatHasJustEndedIsNotRunning) {
    GameFixture game;
    game.host.EndProcessWindowLingering();
    CGameProcess process;
    EXPECT_FALSE(process.Connect(true));
    EXPECT_FALSE(process.IsOpen());
    EXPECT_EQ(game.host.OpenHandles(), 0u);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
}

TEST(GameProcessConnect, TheSharedAccessorForgetsTheGoneGamesAddresses) {
    GameFixture game;
    ASSERT_TRUE(g_game.Connect(false));
    g_game.SetInitialised(1);
    game.SetParkBase();
    g_addressTable[ENTRY_CASH_UPDATE_CODE].address = 0x438EA6;
    g_addressTable[ENTRY_CASH_UPDATE_CODE].occurrences = 0;  // counted down by the scan
    g_gameVersion = GAME_DUTCH;

    game.host.StartNewProcess(5150);
    EXPECT_TRUE(g_game.DropIfGone());
    EXPECT_FALSE(g_game.IsOpen());
    EXPECT_EQ(g_game.IsInitialised(), 0);
    for (int entry = 0; entry < kAddressEntryCount; ++entry) {
        EXPECT_EQ(g_addressTable[entry].address, 0u) << entry;
        EXPECT_EQ(g_addressTable[entry].occurrences, PristineAddressTable()[entry].occurrences);
    }
    EXPECT_EQ(g_gameVersion, GAME_DUTCH);  // the last choice stays for the run
}

// A command's own accessor that meets another game than g_game's must not use what was
// discovered in the old one: g_game lets the old one go.
TEST(GameProcessConnect, AShortLivedAccessorOnANewGameMakesTheSharedOneLetTheOldGo) {
    GameFixture game;
    ASSERT_TRUE(g_game.Connect(false));
    g_game.SetInitialised(1);
    game.SetParkBase();
    {
        CGameProcess same;
        ASSERT_TRUE(same.Connect(true));
        EXPECT_TRUE(g_game.IsOpen());
    }
    game.host.StartNewProcess(5150, true);
    CGameProcess command;
    ASSERT_TRUE(command.Connect(true));
    EXPECT_FALSE(g_game.IsOpen());
    EXPECT_EQ(g_addressTable[ENTRY_PARK_BASE].address, 0u);
    // Park-relative writes now fail rather than land at the old game's park base.
    EXPECT_FALSE(command.Write8(0x20, 1));
}

TEST(GameProcessConnect, RefusedOpenWarnsAndExplainsThePermissionOncePerRun) {
    GameFixture game;
    game.host.RefuseOpen(EPERM);
    CGameProcess first, second;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(first.Connect(true));
    EXPECT_FALSE(second.Connect(true));
    const std::string err = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(game.ui.Boxes().size(), 3u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
    // The hint names the kernel's answer and the README section, in the box and on stderr.
    const std::string& hint = game.ui.Boxes()[1].text;
    for (const char* part : {"ptrace", "Operation not permitted", "cap_sys_ptrace",
                             "Permission to write the game's memory"}) {
        EXPECT_NE(hint.find(part), std::string::npos) << part;
    }
    EXPECT_EQ(err, "vextor-trainer: " + hint + "\n");
    EXPECT_EQ(game.ui.Boxes()[2].caption, "Warning");
    EXPECT_EQ(game.host.OpenHandles(), 0u);
}

TEST(GameProcessConnect, RefusedOpenWithoutWarningIsSilent) {
    GameFixture game;
    game.host.RefuseOpen(EACCES);
    CGameProcess process;
    EXPECT_FALSE(process.Connect(false));
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(GameProcessLifetime, ClosesOnlyWhatItOpened) {
    GameFixture game;
    { CGameProcess never; }
    EXPECT_EQ(game.host.OpensMade(), 0u);
    {
        CGameProcess process;
        ASSERT_TRUE(process.Connect(false));
        EXPECT_EQ(game.host.OpenHandles(), 1u);
        EXPECT_FALSE(process.Attach(kGameWindowTitle));  // already holds a handle
        EXPECT_EQ(game.host.OpenHandles(), 1u);
    }
    EXPECT_EQ(game.host.OpenHandles(), 0u);
}

TEST(GameProcessLifetime, SeparateHandleIsNotStored) {
    GameFixture game;
    CGameProcess process;
    ProcessHandle separate = CGameProcess::OpenGameProcess();
    ASSERT_NE(separate, kNoProcess);
    EXPECT_FALSE(process.IsOpen());
    EXPECT_EQ(game.host.OpenHandles(), 1u);
    CGameProcess::CloseGameProcess(separate);
    EXPECT_EQ(game.host.OpenHandles(), 0u);
}

TEST(GamePrimitives, NeverConnectedReadsZeroWritesFalseSilently) {
    GameFixture game;
    game.SetParkBase();
    *game.Park(0x10) = 0x5A;
    CGameProcess process;
    EXPECT_EQ(process.Read8(0x10), 0);
    EXPECT_EQ(process.Read16(0x10), 0);
    EXPECT_EQ(process.Read32(0x10), 0u);
    EXPECT_FALSE(process.Write8(0x10, 1));
    EXPECT_FALSE(process.Write16(0x10, 1));
    EXPECT_FALSE(process.Write32(0x10, 1));
    std::uint8_t buffer[4] = {1, 2, 3, 4};
    EXPECT_FALSE(process.WriteBytes(0x10, buffer, 4));
    EXPECT_FALSE(process.ReadBytes(0x10, buffer, 4));
    EXPECT_EQ(*game.Park(0x10), 0x5A);
    EXPECT_TRUE(game.host.Transfers().empty());
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST(GamePrimitives, LittleEndianWidths) {
    GameFixture game;
    game.SetParkBase();
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    std::memset(game.Park(0x100, 8), 0xEE, 8);
    ASSERT_TRUE(process.Write32(0x100, 0x11223344));
    ASSERT_TRUE(process.Write16(0x104, 0xAABBCCDD));  // only the low two bytes
    ASSERT_TRUE(process.Write8(0x106, 0x1FF));        // only the low byte
    const std::uint8_t expected[8] = {0x44, 0x33, 0x22, 0x11, 0xDD, 0xCC, 0xFF, 0xEE};
    EXPECT_EQ(std::memcmp(game.Park(0x100, 8), expected, 8), 0);
    EXPECT_EQ(process.Read32(0x100), 0x11223344u);
    EXPECT_EQ(process.Read16(0x104), 0xCCDD);
    EXPECT_EQ(process.Read8(0x106), 0xFF);
    // Each primitive is a single transfer of its own width.
    for (const auto& t : game.host.Transfers()) {
        EXPECT_TRUE(t.size == 1 || t.size == 2 || t.size == 4);
    }
    EXPECT_EQ(game.host.Transfers().size(), 6u);
}

TEST(GamePrimitives, EverythingFailsAfterTheGameEnded) {
    GameFixture game;
    game.SetParkBase();
    *game.Park(0x20) = 9;
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    EXPECT_EQ(process.Read8(0x20), 9);
    game.host.EndProcess();
    EXPECT_EQ(process.Read8(0x20), 0);
    EXPECT_EQ(process.Read32(0x20), 0u);
    EXPECT_FALSE(process.Write8(0x20, 1));
    std::uint8_t block[16];
    std::memset(block, 0x77, sizeof block);
    EXPECT_FALSE(process.ReadBytes(0x20, block, sizeof block));
    for (std::uint8_t b : block) {
        EXPECT_EQ(b, 0);  // a failed block read gives zeros, like the single reads
    }
    EXPECT_TRUE(process.IsOpen());
    EXPECT_TRUE(game.ui.Boxes().empty());  // primitives never report by themselves
}

TEST(GamePrimitives, WritesOutsideTheGameFail) {
    GameFixture game;
    game.host.SetWriteCheck(nullptr);  // these writes are meant to miss the game
    game.SetParkBase();
    CGameProcess process;
    ASSERT_TRUE(process.Connect(false));
    EXPECT_FALSE(process.Write32(0x50000000, 1));
    // A block running past the end of the park data region is refused whole.
    std::uint8_t data[32] = {};
    EXPECT_FALSE(process.WriteBytes(0x1F8500, data, sizeof data));
}

TEST(GameReportFailure, ShowsTheErrorBox) {
    GameFixture game;
    CGameProcess process;
    process.ReportFailure();
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].text,
              "Cannot Execute Command\nPlease Restart RCT and the Trainer");
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
    EXPECT_EQ(game.ui.Boxes()[0].icon, fw::MsgIcon::Stop);
    EXPECT_EQ(game.ui.Boxes()[0].buttons, fw::MsgButtons::Ok);
}

TEST(GameElementListEnd, BothHalvesDecide) {
    struct Case {
        std::uint32_t low, high;
        bool end;
    };
    const Case cases[] = {{0, 0, true}, {1, 0, false}, {0, 1, false}, {0x80000000, 5, false}};
    for (const auto& c : cases) {
        GameFixture game;
        game.SetParkBase();
        ASSERT_TRUE(g_game.Connect(false));
        std::memcpy(game.Park(0x40 + 16, 4), &c.low, 4);
        std::memcpy(game.Park(0x40 + 20, 4), &c.high, 4);
        CGameProcess caller;  // never connected: the test always reads through g_game
        EXPECT_EQ(caller.IsElementListEnd(0x40), c.end) << c.low << " " << c.high;
    }
}

TEST(GameElementListEnd, FailedReadsCountAsZero) {
    GameFixture game;
    game.SetParkBase();
    *game.Park(0x40 + 16) = 1;
    ASSERT_TRUE(g_game.Connect(false));
    game.host.MakeUnreadable(game.ParkBase() + 0x40 + 16, 8);
    EXPECT_TRUE(g_game.IsElementListEnd(0x40));
}

}  // namespace
}  // namespace vextor
