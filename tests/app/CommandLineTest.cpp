#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/VextorTrainerApp.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

struct CommandLineCase {
    std::vector<std::string> args;
    bool strict;
    bool run;
    int exitCode;
    const char* outHas;  // "" when standard output stays empty
    const char* errHas;
};

TEST(CommandLineTest, OptionsAndErrors) {
    const CommandLineCase cases[] = {
        {{}, true, true, 0, "", ""},
        {{"--help"}, true, false, 0, "Usage: vextor-trainer", ""},
        {{"--version"}, true, false, 0, "Vextor Trainer v2.2\n", ""},
        {{"--bogus", "--version"}, true, false, 0, "Vextor Trainer v2.2", ""},
        {{"--bogus"}, true, false, 2, "", "unknown option '--bogus'"},
        {{"-x"}, true, false, 2, "", "Usage: vextor-trainer"},
        {{"park.sv4"}, true, false, 2, "", "unexpected argument 'park.sv4'"},
        {{"-"}, true, false, 2, "", "unexpected argument '-'"},
        // Before the toolkit has taken its options, its own are left alone (with their
        // values), and anything else that looks like an option is refused at once.
        {{"-platform", "offscreen"}, false, true, 0, "", ""},
        {{"--platform=offscreen", "-reverse", "-style", "--bogus"}, false, true, 0, "", ""},
        {{"-platform", "offscreen", "--version"}, false, false, 0, "v2.2", ""},
        {{"--bogus"}, false, false, 2, "", "unknown option '--bogus'"},
        {{"-platform", "offscreen", "-x"}, false, false, 2, "", "unknown option '-x'"},
        {{"park.sv4"}, false, true, 0, "", ""},
    };
    for (const CommandLineCase& c : cases) {
        std::string label;
        for (const std::string& a : c.args) {
            label += a + " ";
        }
        CommandLineOutcome outcome = ParseCommandLine(c.args, c.strict);
        EXPECT_EQ(outcome.run, c.run) << label;
        EXPECT_EQ(outcome.exitCode, c.exitCode) << label;
        if (*c.outHas) {
            EXPECT_NE(outcome.out.find(c.outHas), std::string::npos) << label << outcome.out;
        } else {
            EXPECT_EQ(outcome.out, "") << label;
        }
        if (*c.errHas) {
            EXPECT_NE(outcome.err.find(c.errHas), std::string::npos) << label << outcome.err;
        } else {
            EXPECT_EQ(outcome.err, "") << label;
        }
    }
    EXPECT_EQ(ParseCommandLine({"--version"}, true).out, "Vextor Trainer v2.2\n");
}

TEST(CommandLineTest, ABadArgumentEndsStartUpWithoutAWindow) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    char program[] = "vextor-trainer";
    char bad[] = "--frobnicate";
    char* argv[] = {program, bad, nullptr};
    int argc = 2;
    app.SetCommandLine(&argc, argv);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(app.InitInstance());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--frobnicate"), std::string::npos);
    EXPECT_EQ(app.CommandLineExitCode(), 2);
    EXPECT_EQ(game.ui.Frame(), nullptr);

    // The toolkit took its options out: what is left is empty and the window appears.
    CVextorTrainerApp clean;
    argc = 1;
    clean.SetCommandLine(&argc, argv);
    EXPECT_TRUE(clean.InitInstance());
    EXPECT_FALSE(clean.CommandLineExitCode().has_value());
    EXPECT_NE(game.ui.Frame(), nullptr);
}

}  // namespace
}  // namespace vextor
