// --audit: the option, the log line of each write and the command each write is charged to.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/AuditLog.h"
#include "app/CommandLine.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameFixture.h"
#include "gamelink/GameProcess.h"
#include "gamelink/WriteAudit.h"

namespace vextor {
namespace {

using testing::GameFixture;

TEST(AuditOption, IsKnownWhereverItStands) {
    struct Case {
        std::vector<std::string> args;
        bool strict;
        bool run;
        bool audit;
    };
    const Case cases[] = {
        {{"--audit"}, true, true, true},
        {{"--audit"}, false, true, true},
        {{"-platform", "offscreen", "--audit"}, false, true, true},
        {{}, true, true, false},
        {{"--audit", "park.sv4"}, true, false, false},  // a stray argument is still refused
        {{"--audit=1"}, false, false, false},
    };
    for (const Case& c : cases) {
        const CommandLineOutcome outcome = ParseCommandLine(c.args, c.strict);
        EXPECT_EQ(outcome.run, c.run) << c.args.size();
        EXPECT_EQ(outcome.request.audit, c.audit) << c.args.size();
    }
    EXPECT_NE(UsageText().find("--audit"), std::string::npos);
}

TEST(AuditLog, EachWriteIsLoggedWithItsRegionCommandAndOutcome) {
    GameFixture game;
    game.SetParkBase();  // the park region also holds the absolute weather refresh address
    std::ostringstream log;
    CAuditingProcessHost audit(game.host, log);
    SetCurrentProcessHost(&audit);
    {
        CGameProcess process;
        ASSERT_TRUE(process.Connect(false));
        audit.SetCommand(MenuPathOf(ID_WEATHER_SUNNY));
        process.Write32(0xAAA88C, 0x0069F97F);
        audit.SetCommand(CAuditingProcessHost::kIdle);
        game.host.FailWriteNumber(1);
        process.Write8(0x19883C, 1);
    }
    SetCurrentProcessHost(&game.host);
    EXPECT_EQ(log.str(),
              "audit: pid 4242 write 0x00AAA88C 4 bytes (weather refresh) by \"Park > Set "
              "Weather > Sunny\"\n"
              "audit: pid 4242 write 0x00A9F82C 1 byte (park open and fix-park bytes) by "
              "\"idle\" refused\n");
}

// A batch goes to the game as one batch and each of its writes is logged: the ones that went
// through, then the refused one; nothing after it was sent.
TEST(AuditLog, ABatchLogsEachWriteUpToTheRefusedOne) {
    GameFixture game;
    game.SetParkBase();
    std::ostringstream log;
    CAuditingProcessHost audit(game.host, log);
    SetCurrentProcessHost(&audit);
    {
        CGameProcess process;
        ASSERT_TRUE(process.Connect(false));
        const std::uint8_t byte = 1;
        const WriteRequest writes[] = {
            {0x19883C, &byte, 1}, {0x199545, &byte, 1}, {0x199C99, &byte, 1}};
        game.host.FailWriteNumber(2);
        EXPECT_EQ(process.WriteInOrder(writes, 3), 1u);
    }
    SetCurrentProcessHost(&game.host);
    EXPECT_EQ(game.host.WriteBatches(), 1u);
    const std::string text = log.str();
    EXPECT_NE(text.find("(park open and fix-park bytes) by \"idle\"\n"), std::string::npos) << text;
    EXPECT_NE(text.find("(guest arrivals) by \"idle\" refused\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("water colour"), std::string::npos) << text;
}

TEST(AuditLog, AWriteOutsideTheRegionsIsNamedSo) {
    GameFixture game;
    game.host.SetWriteCheck(nullptr);  // the stray write is the point here
    game.host.AddRegion(0x500000, 0x10);
    std::ostringstream log;
    CAuditingProcessHost audit(game.host, log);
    SetCurrentProcessHost(&audit);
    {
        CGameProcess process;
        ASSERT_TRUE(process.Connect(false));
        process.Write8(0x500000, 1);
    }
    SetCurrentProcessHost(&game.host);
    EXPECT_NE(log.str().find("(OUTSIDE every named region)"), std::string::npos) << log.str();
}

TEST(AuditLog, MenuPathsName_Commands) {
    EXPECT_EQ(MenuPathOf(ID_FREEZE_TIME), "Park > Freeze Time");
    EXPECT_EQ(MenuPathOf(ID_APP_EXIT), "Park > ExitTrainer");
    EXPECT_EQ(MenuPathOf(12345), "command 12345");
}

}  // namespace
}  // namespace vextor
