/*
 * Checks how an argument list becomes an outcome and a request, how the help text follows the
 * platform, and how the application starts from argc and argv. The parsing tests pass the strict
 * flag as false for a list that may still hold the toolkit's options and as true for one that may
 * not. A parsed request is also turned back into arguments and parsed again, since a running
 * trainer receives it in that form. The start-up test goes through SetCommandLine and then
 * InitInstance, and looks for a frame window in the game fixture's UI.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/VextorTrainerApp.h"
#include "gamelink/GameFixture.h"

namespace vextor {
namespace {

// One argument list and what parsing it must give. The two text members are fragments to be found,
// not the whole text.
struct CommandLineCase {
    std::vector<std::string> args;
    bool strict;
    bool run;
    int exitCode;
    const char* outHas;  // "" when standard output stays empty
    // "" again means that the stream must stay empty.
    const char* errHas;
};

TEST(CommandLineTest, OptionsAndErrors) {
    // Order matters in some rows: with "--bogus" before "--version" the version is still printed
    // and the exit code is 0, so an earlier unknown option does not hide that request.
    const CommandLineCase cases[] = {
        {{}, true, true, 0, "", ""},
        {{"--help"}, true, false, 0, "Usage: vextor-trainer", ""},
        {{"-h"}, false, false, 0, "Exit codes: 0 all commands succeeded", ""},
        {{"--version"}, true, false, 0, "Vextor Trainer v2.2\n", ""},
        {{"-v"}, false, false, 0, "Vextor Trainer v2.2\n", ""},
        {{"--bogus", "--version"}, true, false, 0, "Vextor Trainer v2.2", ""},
        {{"--bogus"}, true, false, 2, "", "unknown option '--bogus'"},
        {{"-x"}, true, false, 2, "", "--help"},
        {{"park.sv4"}, true, false, 2, "", "unexpected argument 'park.sv4'"},
        {{"-"}, true, false, 2, "", "unexpected argument '-'"},
        // Before the toolkit has taken its options, its own are left alone (with their
        // values), anything else that looks like an option is refused at once, and so is a
        // stray argument.
        {{"-platform", "offscreen"}, false, true, 0, "", ""},
        {{"--platform=offscreen", "-reverse", "-style", "--bogus"}, false, true, 0, "", ""},
        {{"-platform", "offscreen", "--version"}, false, false, 0, "v2.2", ""},
        {{"--bogus"}, false, false, 2, "", "unknown option '--bogus'"},
        {{"-platform", "offscreen", "-x"}, false, false, 2, "", "unknown option '-x'"},
        {{"park.sv4"}, false, false, 2, "", "unexpected argument 'park.sv4'"},
        // The commands without a window, and the ways to get them wrong.
        {{"--do", "Park > Freeze Time", "--stay"}, false, true, 0, "", ""},
        {{"--do=Sunny", "--do", "Rainy"}, false, true, 0, "", ""},
        {{"--do", "X...", "--set", "Entry Fee=150", "--press", "Cancel"}, false, true, 0, "", ""},
        {{"--list"}, false, true, 0, "", ""},
        {{"--list", "Sunny", "--json"}, false, true, 0, "", ""},
        {{"--status", "--json", "--edition", "de"}, false, true, 0, "", ""},
        {{"--do"}, false, false, 2, "", "--do needs a menu path"},
        {{"--set", "a=b"}, false, false, 2, "", "--set belongs to the dialog of a --do"},
        {{"--do", "X", "--set", "novalue"}, false, false, 2, "", "is not NAME=VALUE"},
        {{"--do", "X", "--set", "=1"}, false, false, 2, "", "is not NAME=VALUE"},
        {{"--do", "X", "--press", "A", "--press", "B"}, false, false, 2, "", "one --press"},
        {{"--edition", "fr"}, false, false, 2, "", "--edition takes uk, us, de or nl"},
        {{"--do", "X", "--list"}, false, false, 2, "", "one at a time"},
        {{"--json"}, false, false, 2, "", "--json goes with --list or --status"},
        {{"--status", "--stay"}, false, false, 2, "", "--stay goes with --do"},
        {{"--status=1"}, false, false, 2, "", "unknown option '--status=1'"},
        {{"--do", "X", "extra"}, false, false, 2, "", "unexpected argument 'extra'"},
    };
    for (const CommandLineCase& c : cases) {
        // Many rows share the same outcome, so the joined arguments are what tells a failed row
        // from the others.
        std::string label;
        for (const std::string& a : c.args) {
            label += a + " ";
        }
        CommandLineOutcome outcome = ParseCommandLine(c.args, c.strict);
        EXPECT_EQ(outcome.run, c.run) << label;
        EXPECT_EQ(outcome.exitCode, c.exitCode) << label;
        // A search for "" succeeds in any text, so an expected empty output has to be compared
        // exactly instead.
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
    // The rows above look for fragments only; this one proves that nothing precedes or follows the
    // version line.
    EXPECT_EQ(ParseCommandLine({"--version"}, true).out, "Vextor Trainer v2.2\n");
}

// Each --set and --press belongs to the --do before it, so the first step here gets two values and
// a button and the second gets none. The edition and --yes belong to the request as a whole.
TEST(CommandLineTest, RequestsKeepTheirStepsAndTravelAsArguments) {
    const std::vector<std::string> args = {"--do",      "Peeps > Modify Guest Options...",
                                           "--set",     "Make Happy=on",
                                           "--set",     "Name=a=b",
                                           "--press",   "Cancel",
                                           "--do",      "Sunny",
                                           "--edition", "nl",
                                           "--yes"};
    CommandLineOutcome first = ParseCommandLine(args, true);
    ASSERT_TRUE(first.run) << first.err;
    const CommandLineRequest& r = first.request;
    ASSERT_EQ(r.steps.size(), 2u);
    EXPECT_EQ(r.steps[0].path, "Peeps > Modify Guest Options...");
    using Set = std::pair<std::string, std::string>;
    // Only the first equals sign separates name from value: "Name=a=b" gives "Name" and "a=b". The
    // pairs keep the order in which they were given.
    EXPECT_EQ(r.steps[0].sets, (std::vector<Set>{{"Make Happy", "on"}, {"Name", "a=b"}}));
    EXPECT_EQ(r.steps[0].press, "Cancel");
    EXPECT_TRUE(r.steps[1].sets.empty());
    EXPECT_FALSE(r.steps[1].press.has_value());
    EXPECT_EQ(r.edition, "nl");
    EXPECT_TRUE(r.yes);
    // A request with commands to run asks for no main window.
    EXPECT_FALSE(r.Window());

    // What a running trainer receives parses to the same request.
    CommandLineOutcome again = ParseCommandLine(RequestArguments(r), true);
    ASSERT_TRUE(again.run) << again.err;
    EXPECT_EQ(RequestArguments(again.request), RequestArguments(r));
    // A value that RequestArguments left out would be absent from both lists compared above, so
    // the parsed pairs are compared directly as well.
    EXPECT_EQ(again.request.steps[0].sets, r.steps[0].sets);

    // The path after --list is optional, and the option that follows must not be taken for it.
    CommandLineOutcome list = ParseCommandLine({"--list", "--json"}, true);
    EXPECT_TRUE(list.request.list);
    EXPECT_FALSE(list.request.listPath.has_value());
    EXPECT_TRUE(list.request.json);
}

// The help names what the platform has, and only that: the hand-over to a running trainer, the
// hotkeys and what ends --stay; the rest is the same text either way.
CommandLinePlatform PlatformWith(bool socket, bool hotKeys, const std::string& stop) {
    CommandLinePlatform platform;
    platform.runningTrainerTakesRequests = socket;
    platform.hotKeys = hotKeys;
    platform.stopRequests = stop;
    return platform;
}

TEST(CommandLineTest, TheHelpSaysOnlyWhatThePlatformHas) {
    // The fragments include line breaks, so they also fix where the help wraps; rewording a
    // paragraph can fail a row although its meaning is unchanged. The search is case-sensitive,
    // which is why the second row excludes both "hotkey" and "Hotkeys".
    const struct {
        const char* platform;
        CommandLinePlatform features;
        std::vector<std::string> has;
        std::vector<std::string> hasNot;
    } cases[] = {
        {"socket and hotkeys",
         PlatformWith(true, true, "SIGINT or SIGTERM"),
         {"sent to the running trainer", "a\nsecond start brings", "and its hotkey;",
          "Hotkeys: lines like", "until SIGINT or SIGTERM\n"},
         {"takes no requests"}},
        {"no socket, no hotkeys",
         PlatformWith(false, false, "Ctrl+C, Ctrl+Break or the console's closing"),
         {"a trainer\nthat already runs takes no requests",
          "until Ctrl+C, Ctrl+Break or the console's closing\n",
          "[dialog] for those that open one; with\n", "screen.\n\nCommands", "cannot be opened.",
          "--audit", "\nEach in-game confirmation is also printed.\n"},
         {"running trainer", "second start", "hotkey", "Hotkeys", "hotkeys.conf", "SIGINT"}},
    };
    for (const auto& c : cases) {
        const std::string help = UsageText(c.features);
        for (const std::string& part : c.has) {
            EXPECT_NE(help.find(part), std::string::npos) << c.platform << ": " << part << "\n"
                                                          << help;
        }
        for (const std::string& part : c.hasNot) {
            EXPECT_EQ(help.find(part), std::string::npos) << c.platform << ": " << part << "\n"
                                                          << help;
        }
    }
}

TEST(CommandLineTest, ABadArgumentEndsStartUpWithoutAWindow) {
    testing::GameFixture game;
    CVextorTrainerApp app;
    char program[] = "vextor-trainer";
    char bad[] = "--frobnicate";
    // Laid out as main receives it: argc counts the two strings and a null pointer ends the array.
    // The strings are writable arrays because argv holds pointers to non-const char.
    char* argv[] = {program, bad, nullptr};
    int argc = 2;
    app.SetCommandLine(&argc, argv);
    ::testing::internal::CaptureStderr();
    // The message goes to the standard error of the process, so the capture must be open before
    // this call; the next line closes it and returns the text.
    EXPECT_FALSE(app.InitInstance());
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--frobnicate"), std::string::npos);
    // The exit code is optional: it has a value when the command line ended the start-up, and none
    // when the window opens, as in the second half.
    EXPECT_EQ(app.CommandLineExitCode(), 2);
    EXPECT_EQ(game.ui.Frame(), nullptr);

    // The toolkit took its options out: what is left is empty and the window appears.
    CVextorTrainerApp clean;
    // argv still holds "--frobnicate" at index 1. A count of 1 puts it outside the list, so the
    // second application must go by the count and not by the null pointer at the end.
    argc = 1;
    clean.SetCommandLine(&argc, argv);
    EXPECT_TRUE(clean.InitInstance());
    EXPECT_FALSE(clean.CommandLineExitCode().has_value());
    EXPECT_NE(game.ui.Frame(), nullptr);
}

}  // namespace
}  // namespace vextor
