// Command-line requests run on the program's own menu and dialogs against an in-memory game:
// paths, refusals before anything is written, boxes, exit codes, --list and --status.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/CommandRunner.h"
#include "app/Json.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "fw/DialogFields.h"
#include "fw/DialogTemplates.h"
#include "fw/MenuPath.h"
#include "gamelink/GameFixture.h"
#include "gamelink/GameProcess.h"
#include "park/ParkFixture.h"
#include "park/ParkLayout.h"

namespace vextor {
namespace {

namespace layout = park_layout;

// The not-running box as the command line prints it: its caption, then its text on one line.
std::string NotRunningLine() {
    // Each line break becomes one space, so the length of the text does not change.
    std::string text = kNotRunningText;
    std::replace(text.begin(), text.end(), '\n', ' ');
    return std::string(kNotRunningCaption) + ": " + text + "\n";
}

bool Has(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Parses strictly, as for a list without toolkit options, and runs the request on the given
// application. The parse must succeed, so a usage exit code seen by a test comes from the runner
// and not from the parser. State set in the application carries over from one call to the next.
RunResult Request(CVextorTrainerApp& app, const std::vector<std::string>& args,
                  const CommandKeys& keys = {}) {
    CommandLineOutcome parsed = ParseCommandLine(args, true);
    EXPECT_TRUE(parsed.run) << parsed.err;
    return RunRequest(app, parsed.request, keys);
}

// The first command of the menu that is gray in this build, or none.
std::optional<fw::MenuCommandEntry> GrayCommand(CVextorTrainerApp& app) {
    // A command counts as gray when the application has no handler for its id. The search goes in
    // menu order.
    for (const fw::MenuCommandEntry& e : fw::MenuCommands(MainMenu())) {
        if (!app.HasCommandHandler(e.id)) {
            return e;
        }
    }
    return std::nullopt;
}

// Runs requests against a park held in memory. The game is declared before the application, so it
// is built first and destroyed last, and the application has it for its whole life.
class CommandRunnerTest : public ::testing::Test {
protected:
    // First contact has been made: the heartbeat runs no discovery here.
    void SetUp() override { g_game.SetInitialised(1); }

    // Copies the ten bytes from the first weather address on, so a later write to the park does
    // not change what a test already holds.
    std::vector<std::uint8_t> WeatherBlock() {
        const std::uint8_t* p = game.Park(layout::kWeatherPairs.front().first, 10);
        return {p, p + 10};
    }

    testing::ParkFixture game;
    CVextorTrainerApp app;
};

// The second path is written with slashes and in mixed case, and must find its command just as the
// menu's own spelling does. The confirmations come out in the order of the --do options.
TEST_F(CommandRunnerTest, CommandsRunInOrderAndTheirConfirmationsArePrinted) {
    RunResult r =
        Request(app, {"--do", "Park > Set Weather > Stormy", "--do", "park/set weather/SUNNY"});
    EXPECT_EQ(r.exitCode, kExitOk) << r.err;
    EXPECT_EQ(r.out, "Stormy Weather\nSunny Weather\n");
    EXPECT_EQ(r.err, "");
    // Stormy ran first, so the block must end as Sunny leaves it: 0x22 in bytes 2 and 3 and zero
    // in the other eight.
    EXPECT_EQ(WeatherBlock(), (std::vector<std::uint8_t>{0, 0, 0x22, 0x22, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(game.MessageText(), "Sunny Weather");

    // A toggle keeps its state in the application, as the menu does.
    EXPECT_EQ(Request(app, {"--do", "Freeze Time"}).out, "Time Frozen\n");
    // The flag lives in the application, not in the request, so it outlasts the call that set it.
    EXPECT_EQ(app.m_bFreezeTime, 1);
}

// All steps are checked before the first one runs. In the row with "Sunny" and then "Bogus" the
// first command is valid, yet nothing may be written, because the second cannot be found.
TEST_F(CommandRunnerTest, RefusalsComeBeforeAnythingIsWritten) {
    struct Case {
        std::vector<std::string> args;
        const char* errHas;
    };
    std::vector<Case> cases = {
        {{"--do", "Park > Set Weather > Windy"}, "matches no menu command; near ones:"},
        {{"--do", "Sunny", "--do", "Bogus"}, "\"Bogus\" matches no menu command"},
        {{"--do", "Park > Set Weather"}, "Park > Set Weather > Night Time"},
        {{"--do", "Sunny", "--set", "Fee=1"}, "opens no dialog for --set and --press"},
        {{"--do", "Help > About Vextor Trainer", "--set", "Fee=1"}, "no field \"Fee\""},
        {{"--do", "Help > About Vextor Trainer...", "--press", "Apply"},
         "no button \"Apply\"; the buttons are \"OK\""},
        {{"--list", "Nowhere"}, "\"Nowhere\" matches no menu command"},
    };
    // Whether the menu has a gray command depends on the build, so this row is added only when
    // there is one. It too begins with a valid command that must not run.
    if (std::optional<fw::MenuCommandEntry> gray = GrayCommand(app)) {
        cases.push_back({{"--do", "Sunny", "--do", fw::DisplayPath(*gray)},
                         "is not available (gray in the menu)"});
    }
    for (const Case& c : cases) {
        // The counters are reset so that the write count below belongs to this request alone.
        game.host.ClearTransfers();
        RunResult r = Request(app, c.args);
        EXPECT_EQ(r.exitCode, kExitUsage) << c.args.back();
        EXPECT_TRUE(Has(r.err, c.errHas)) << r.err;
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_EQ(game.host.WriteCount(), 0u) << c.args.back();
    }
}

TEST_F(CommandRunnerTest, BoxesBecomeTheErrorTextAndTheExitCode) {
    // The game absent: the warning as the menu shows it, and exit 3.
    game.host.RemoveWindow();
    RunResult absent = Request(app, {"--do", "Sunny", "--do", "Stormy"});
    EXPECT_EQ(absent.exitCode, kExitNoGame);
    EXPECT_EQ(absent.err, NotRunningLine());  // the first command stops the run
    EXPECT_EQ(game.host.WriteCount(), 0u);
    // Without a game, --status still prints valid JSON, with null for the game, so that a program
    // reading it can parse the output. The warning goes to the error text.
    RunResult status = Request(app, {"--status", "--json"});
    EXPECT_EQ(status.exitCode, kExitNoGame);
    EXPECT_EQ(status.out, "{\"game\":null}\n");
    EXPECT_EQ(status.err, NotRunningLine());

    // A write the game refuses: the "Error" box, exit 1.
    game.host.SetWindow("RollerCoaster Tycoon", 4242);
    // The window is back, so the command gets as far as its first write, and that write is
    // refused.
    game.host.FailWriteNumber(1);
    RunResult failed = Request(app, {"--do", "Open/Close Park"});
    EXPECT_EQ(failed.exitCode, kExitFailed);
    EXPECT_TRUE(
        Has(failed.err, "Error: Cannot Execute Command Please Restart RCT and the Trainer\n"))
        << failed.err;

    // A command without the game (the About box, closed with its OK).
    RunResult about = Request(app, {"--do", "Help > About Vextor Trainer...", "--press", "ok"});
    // The request says "ok" while the button is "OK": button names are matched without regard to
    // case.
    EXPECT_EQ(about.exitCode, kExitOk) << about.err;
    EXPECT_EQ(about.err, "");
}

// Tries four spellings of each command: the display path, the captions joined by slashes, the path
// in capitals and the decimal id. A new menu item whose path also fits another command fails here.
TEST_F(CommandRunnerTest, EveryMenuCommandIsReachedByItsOwnPath) {
    for (const fw::MenuCommandEntry& e : fw::MenuCommands(MainMenu())) {
        std::string slashes;
        for (const std::string& caption : e.captions) {
            // The separator goes before every caption but the first: "Park" and "Freeze Time" give
            // "Park / Freeze Time".
            slashes += (slashes.empty() ? "" : " / ") + caption;
        }
        std::string upper = fw::DisplayPath(e);
        // The character is taken as unsigned because toupper is undefined for negative values
        // other than EOF, which a plain char above 127 can be.
        std::transform(upper.begin(), upper.end(), upper.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
        for (const std::string& path : {fw::DisplayPath(e), slashes, upper, std::to_string(e.id)}) {
            fw::MenuPathMatch m = fw::FindMenuCommand(MainMenu(), path);
            // Exactly one match is required, as two would make the path ambiguous. It is an
            // assertion that stops the test because front() on an empty list is undefined.
            ASSERT_EQ(m.matches.size(), 1u) << path;
            EXPECT_EQ(m.matches.front().id, e.id) << path;
        }
    }
}

// A value that the field's kind refuses, or nothing for free text.
std::optional<std::string> BadValue(const JsonValue& field) {
    // The kind is the text that --list --json prints, so a renamed kind changes which branch is
    // taken here.
    const std::string kind = *field.Get("kind")->String();
    if (kind == "edit field") {
        return std::nullopt;
    }
    if (kind == "check box" || kind == "radio button") {
        return std::string("maybe-not");
    }
    // The remaining kinds choose from a list, and this text is meant to match no entry of it.
    return std::string("no such choice at all");
}

// Takes the field names from the JSON listing and feeds them back through --set, so the listing
// and the runner must agree on them. Each field is tried with the value it already has and, where
// its kind can refuse one, with a bad value.
TEST_F(CommandRunnerTest, EveryFieldOfEveryDialogIsReachedByItsLabelAndBadValuesWriteNothing) {
    int dialogs = 0;
    for (const fw::MenuCommandEntry& e : fw::MenuCommands(MainMenu())) {
        const std::string path = fw::DisplayPath(e);
        RunResult listed = Request(app, {"--list", path, "--json"});
        ASSERT_EQ(listed.exitCode, kExitOk) << path << listed.err;
        std::string error;
        std::optional<JsonValue> json = ParseJson(listed.out, &error);
        ASSERT_TRUE(json.has_value()) << path << ": " << error << "\n" << listed.out;
        const JsonValue* dialog = json->Get("dialog");
        ASSERT_NE(dialog, nullptr);
        // The command's own flag must agree with the description beside it: true when "dialog" is
        // an object, false when it is not.
        EXPECT_EQ(*json->Get("command")->Get("dialog")->Bool(), dialog->AsObject() != nullptr);
        if (!dialog->AsObject()) {
            continue;
        }
        ++dialogs;
        for (const JsonValue& field : *dialog->Get("fields")->AsArray()) {
            const std::string name = *field.Get("name")->String();
            const std::string value = *field.Get("value")->String();
            // Reached by its name with the value it has, then left by Cancel.
            if (!value.empty() && *field.Get("enabled")->Bool()) {
                game.host.ClearTransfers();
                RunResult same =
                    Request(app, {"--do", path, "--set", name + "=" + value, "--press", "Cancel"});
                EXPECT_EQ(same.exitCode, kExitOk) << path << " " << name << same.err;
            }
            // No button is named here because the request must fail on the value, before any
            // button matters.
            if (std::optional<std::string> bad = BadValue(field)) {
                game.host.ClearTransfers();
                RunResult refused = Request(app, {"--do", path, "--set", name + "=" + *bad});
                EXPECT_EQ(refused.exitCode, kExitUsage) << path << " " << name;
                EXPECT_TRUE(Has(refused.err, "is not a value of \"" + name + "\"")) << refused.err;
                EXPECT_EQ(game.host.WriteCount(), 0u) << path << " " << name;
            }
        }
    }
    // Without this the test would pass with nothing checked if no command were listed with a
    // dialog.
    EXPECT_GE(dialogs, 1);  // the About box at least
}

// Every template of the program, whether or not a menu item shows it: each field's name (its
// caption or label) finds that field and no other, so none is out of reach of --set.
TEST_F(CommandRunnerTest, EveryFieldOfEveryTemplateIsReachedByItsOwnName) {
    const auto templates = fw::RegisteredDialogTemplates();
    EXPECT_FALSE(templates.empty());
    for (const fw::DialogTemplate* t : templates) {
        // The dialog is only built from its template, never shown, which is enough to list and
        // check its fields.
        fw::Dialog dialog(*t);
        const std::vector<fw::DialogField> fields = fw::DialogFields(dialog);
        for (const fw::DialogField& f : fields) {
            // A field without choices takes "1"; the others take their first choice, a value that
            // belongs to them.
            const std::string value = f.choices.empty() ? "1" : f.choices.front();
            fw::FieldCheck check = fw::CheckField(fields, f.name, value);
            const std::string label = t->caption + ": " + f.name;
            // The value itself may still be refused for this field. Only a message that speaks of
            // a field by name means that the name was missing or not unique, so only that fails
            // the test.
            EXPECT_EQ(check.error.find("field \""), std::string::npos)
                << label << ": " << check.error;
            // One field can cover several controls, such as a group of radio buttons, so the
            // change may land on any of its ids.
            if (check.change) {
                EXPECT_NE(std::find(f.ids.begin(), f.ids.end(), check.change->id), f.ids.end())
                    << label;
            }
        }
    }
}

TEST_F(CommandRunnerTest, ListShowsEveryCommandWithItsStateNow) {
    // Set directly rather than by a command, so that the write count at the end covers the listing
    // alone.
    app.m_bFreezeTime = 1;
    // The first part maps a command id to its key text, the second holds complaints about the
    // hotkey file.
    const CommandKeys keys = {{{32798, "Ctrl+Alt+T"}},
                              {"keys.conf:4: \"Hyper\" is not a modifier"}};
    RunResult json = Request(app, {"--list", "--json"}, keys);
    ASSERT_EQ(json.exitCode, kExitOk);
    std::string error;
    std::optional<JsonValue> list = ParseJson(json.out, &error);
    ASSERT_TRUE(list.has_value()) << error;
    const auto entries = fw::MenuCommands(MainMenu());
    // The sizes are asserted first because the loop indexes both lists with the same number.
    ASSERT_EQ(list->AsArray()->size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const JsonValue& item = (*list->AsArray())[i];
        const int id = entries[i].id;
        EXPECT_EQ(*item.Get("path")->String(), fw::DisplayPath(entries[i]));
        EXPECT_EQ(*item.Get("id")->Number(), id);
        EXPECT_EQ(*item.Get("enabled")->Bool(), app.HasCommandHandler(id)) << id;
        // Freeze Time, id 32798, is the one command whose state was switched on and the one with a
        // key, so every other row must be unchecked and without key text.
        EXPECT_EQ(*item.Get("checked")->Bool(), id == 32798) << id;
        EXPECT_EQ(item.Get("key")->IsString(), id == 32798) << id;
        if (id == 32802 || id == 57666 || id == 32798) {
            EXPECT_FALSE(*item.Get("dialog")->Bool()) << id;  // commands, not dialogs
        }
        if (id == 57664) {
            EXPECT_TRUE(*item.Get("dialog")->Bool());
        }
    }
    // A bad line in the hotkey file is reported in the error text but does not fail the listing or
    // spoil the JSON.
    EXPECT_EQ(json.err, "vextor-trainer: keys.conf:4: \"Hyper\" is not a modifier\n");
    RunResult text = Request(app, {"--list"}, keys);
    EXPECT_TRUE(Has(text.out, "32798  Park > Freeze Time  [checked]  [key Ctrl+Alt+T]\n"))
        << text.out;
    EXPECT_TRUE(Has(text.out, "57664  Help > About Vextor Trainer...  [dialog]\n"));
    EXPECT_TRUE(
        Has(text.out, "32783  Park > Park Operations > Open/Close Park  [shows \"Open Park\"]"));
    // Listing ran no command: nothing was written.
    EXPECT_EQ(game.host.WriteCount(), 0u);
    // Finding out which commands open dialogs must not put up a box either.
    EXPECT_TRUE(game.ui.Boxes().empty());
}

TEST_F(CommandRunnerTest, StatusReadsTheParkInOneRead) {
    // Money is held in tenths of a dollar: 123456 prints as $12,345.60 and the entry fee of 150 as
    // $15.00. The JSON gives the stored numbers unchanged.
    game.SetValue(layout::kCash, 4, 123456);
    game.SetValue(layout::kParkRating, 2, 777);
    game.SetValue(layout::kGuestsInPark, 2, 321);
    game.SetValue(layout::kEntryFee, 2, 150);
    // Months are counted from zero, eight to a year beginning in March: 9 is one whole year and
    // one month more.
    game.SetValue(layout::kDate, 2, 9);  // April, year 2
    game.SetValue(layout::kOpenByte, 1, 1);
    game.SetValue(layout::kWeatherPairs.front().first, 1, 3);
    // Clears the counters after the set-up, so the counts checked below are those of the status
    // request.
    game.host.ClearTransfers();
    RunResult r = Request(app, {"--status", "--json"});
    ASSERT_EQ(r.exitCode, kExitOk) << r.err;
    std::string error;
    std::optional<JsonValue> s = ParseJson(r.out, &error);
    ASSERT_TRUE(s.has_value()) << error << r.out;
    const JsonValue* park = s->Get("park");
    ASSERT_NE(park, nullptr);
    EXPECT_EQ(*park->Get("cash")->Number(), 123456);
    EXPECT_EQ(*park->Get("rating")->Number(), 777);
    EXPECT_EQ(*park->Get("guests")->Number(), 321);
    EXPECT_EQ(*park->Get("entryFee")->Number(), 150);
    EXPECT_EQ(*park->Get("date")->String(), "April 1, Year 2");
    EXPECT_EQ(*park->Get("weather")->String(), "Rain");
    EXPECT_TRUE(*park->Get("open")->Bool());
    EXPECT_EQ(*s->Get("game")->Get("edition")->String(), "UK");
    EXPECT_EQ(*s->Get("game")->Get("located")->Number(), 1);
    // The patch sites are not located here: the freezes are unknown, not "off".
    EXPECT_TRUE(std::holds_alternative<std::nullptr_t>(s->Get("freezes")->Get("cash")->value));
    EXPECT_EQ(game.host.WriteCount(), 0u);
    // One read fetches all the values, so they show the park at a single moment. A value read
    // separately would raise this count.
    EXPECT_EQ(game.host.ReadCount(), 1u);

    RunResult text = Request(app, {"--status"});
    EXPECT_TRUE(Has(text.out, "Cash: $12,345.60\n")) << text.out;
    EXPECT_TRUE(Has(text.out, "Entry fee: $15.00\n"));
}

// The questions of first contact when discovery finds none of the game's addresses: whether to
// write into that program at all (--yes), then the edition (--edition).
TEST(CommandRunnerEditionTest, TheEditionQuestionIsAnsweredByTheOptionOrRefused) {
    // The park sits at the US default address, which is not where the table points at the start,
    // so the edition has to be asked for.
    const std::uint32_t usBase = g_addressTable[ENTRY_PARK_BASE].defaults[GAME_US];
    {
        testing::GameFixture unsure(usBase);
        CVextorTrainerApp app;
        // The edition is given but not --yes. The first question, whether this is the game at all,
        // is therefore refused, and the edition is not enough to allow a write.
        RunResult cancelled = Request(app, {"--do", "Sunny", "--edition", "us"});
        EXPECT_EQ(cancelled.exitCode, kExitFailed);
        EXPECT_TRUE(Has(cancelled.err, "may not be the game")) << cancelled.err;
        EXPECT_TRUE(Has(cancelled.err, "--yes answers OK")) << cancelled.err;
        EXPECT_EQ(unsure.host.WriteCount(), 0u);
    }
    testing::GameFixture game(usBase);
    CVextorTrainerApp app;
    // Now the first question is answered and the second is not. That is a usage error, not a
    // failed command, because another option would settle it.
    RunResult refused = Request(app, {"--do", "Sunny", "--yes"});
    EXPECT_EQ(refused.exitCode, kExitUsage);
    EXPECT_TRUE(Has(refused.err, "answer with --edition uk|us|de|nl")) << refused.err;
    EXPECT_EQ(game.host.WriteCount(), 0u);

    testing::GameFixture again(usBase);
    CVextorTrainerApp second;
    RunResult answered = Request(second, {"--do", "Sunny", "--edition", "us", "--yes"});
    EXPECT_EQ(answered.exitCode, kExitOk) << answered.err;
    EXPECT_EQ(g_gameVersion, GAME_US);
    EXPECT_EQ(g_addressTable[ENTRY_PARK_BASE].address, usBase);
    // The weather bytes are read back at the US base, which shows that the chosen edition directed
    // the write and was not merely recorded.
    EXPECT_EQ(*again.Park(layout::kWeatherPairs.front().second), 0);
    EXPECT_EQ(*again.Park(layout::kWeatherPairs[1].first), 0x22);
    // The edition is a global, so it is put back for the tests that run later in the same process.
    g_gameVersion = GAME_UK;
}

}  // namespace
}  // namespace vextor
