// What a running trainer answers on its socket, the hotkey file, and the JSON they speak.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CliUiHost.h"
#include "app/CommandServices.h"
#include "app/HotKeyFile.h"
#include "app/Json.h"
#include "app/VextorTrainerApp.h"
#include "fw/Dialog.h"
#include "park/ParkFixture.h"
#include "park/TickingPark.h"
#include "platform/TickClock.h"

namespace vextor {
namespace {

// The exit code starts at -1, which no row expects, so a reply that lacks a member fails the
// comparison.
struct Reply {
    int exit = -1;
    std::string out, err;
};

// Reads one reply as the other end of the socket would: a JSON object on a line closed by a
// newline. All three members must be present before any is taken.
Reply Parse(const std::string& line) {
    std::string error;
    std::optional<JsonValue> v = ParseJson(line, &error);
    EXPECT_TRUE(v.has_value()) << error << ": " << line;
    EXPECT_EQ(line.back(), '\n');
    Reply r;
    if (v && v->Get("exit") && v->Get("out") && v->Get("err")) {
        r.exit = static_cast<int>(*v->Get("exit")->Number());
        r.out = *v->Get("out")->String();
        r.err = *v->Get("err")->String();
    }
    return r;
}

// One service answers all the rows, so a malformed line must not spoil the ones after it; the
// valid command comes last for that reason.
TEST(CommandServicesTest, EveryRequestGetsAReplyAndGarbageAnError) {
    testing::ParkFixture game;
    g_game.SetInitialised(1);
    CVextorTrainerApp app;
    CCommandServices services(app);
    struct Case {
        std::string line;
        int exit;
        const char* errHas;
    };
    const Case cases[] = {
        {"", 2, "not understood"},
        {"garbage", 2, "not understood (not a value at character 1)"},
        {"[\"--do\", \"Sunny\"", 2, "not understood"},
        {"{\"do\":\"Sunny\"}", 2, "not understood (not an array)"},
        {"[1, 2]", 2, "an argument that is not a string"},
        {"[]", 2, "no command"},
        {"[\"--do\", \"Sunny\", \"--stay\"]", 2, "--stay is for a trainer of its own"},
        {"[\"--bogus\"]", 2, "unknown option '--bogus'"},
        {"[\"--do\", \"Nowhere\"]", 2, "matches no menu command"},
        {std::string(200, '['), 2, "nesting too deep"},
        {"[\"--do\", \"Park > Set Weather > Sunny\"]", 0, ""},
    };
    for (const Case& c : cases) {
        Reply r = Parse(services.Answer(c.line));
        EXPECT_EQ(r.exit, c.exit) << c.line;
        // "" is found in any text, so for the last row only the exit code is tested.
        EXPECT_NE(r.err.find(c.errHas), std::string::npos) << c.line << ": " << r.err;
    }
    EXPECT_EQ(Parse(services.Answer("[\"--do\", \"Sunny\"]")).out, "Sunny Weather\n");
    // A request that ends in the parser still gets a normal reply, with the text that would have
    // been printed.
    EXPECT_EQ(Parse(services.Answer("[\"--version\"]")).out, "Vextor Trainer v2.2\n");
}

// A served request leaves the trainer's timed tasks to the trainer: a freeze that finds the game
// gone warns in the window, not in the reply of a --list.
TEST(CommandServicesTest, AServedRequestRunsNoTimedTaskOfTheTrainer) {
    testing::ParkFixture game;
    testing::FakeClock clock;
    // The fake clock is installed before the application is created, so time moves only when the
    // test moves it.
    TickClock* previous = SetCurrentTickClock(&clock);
    g_game.SetInitialised(1);
    CVextorTrainerApp app;
    CCommandServices services(app);
    app.m_bFreezeTime = 1;
    app.RunHeartbeat();  // the trainer's first idle call
    game.host.RemoveWindow();
    clock.now += 5000;  // the hold is due
    Reply r = Parse(services.Answer("[\"--list\"]"));
    EXPECT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(game.ui.Boxes().empty());
    // The clock is a local object, so the earlier one must be current again before it goes out of
    // scope.
    SetCurrentTickClock(previous);
}

TEST(JsonTest, QuotedTextParsesBackAndBadTextIsRefused) {
    // The texts cover what JSON must escape, namely quotes, backslashes and control characters,
    // and a two-byte UTF-8 letter.
    const std::vector<std::string> texts = {
        "", "plain", "quote \" and \\ back", "line\nbreak\ttab", "\x01\x1f", "caf\xc3\xa9"};
    for (const std::string& text : texts) {
        std::optional<JsonValue> v = ParseJson(JsonQuote(text), nullptr);
        ASSERT_TRUE(v && v->String()) << text;
        EXPECT_EQ(*v->String(), text);
    }
    std::optional<JsonValue> v =
        ParseJson(R"( {"a": [1, -2, true, null, "\u00e9"], "b": {}} )", nullptr);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(*(*v->Get("a")->AsArray())[1].Number(), -2);
    EXPECT_EQ(*(*v->Get("a")->AsArray())[4].String(), "\xc3\xa9");
    EXPECT_NE(v->Get("b")->AsObject(), nullptr);
    // "1.5" is valid JSON but is refused here, since this parser takes whole numbers only. "[1] 2"
    // fails because something follows the value.
    for (const char* bad : {"", "[1,]", "{\"a\" 1}", "\"open", "1.5", "[1] 2", "tru", "\"\\x\""}) {
        std::string error;
        EXPECT_FALSE(ParseJson(bad, &error).has_value()) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// A dialog whose own exchange refuses a value: the command fails with the dialog's box text.
const fw::DialogTemplate& CountTemplate() {
    // A single static template, so the reference returned stays valid for every dialog built from
    // it.
    static const fw::DialogTemplate t{600,
                                      "Count Options",
                                      {},
                                      false,
                                      false,
                                      "MS Sans Serif",
                                      8,
                                      {{fw::ControlKind::Label, fw::kIdStatic, "Count", {}},
                                       {fw::ControlKind::Edit, 10, "", {}},
                                       {fw::ControlKind::DefPushButton, fw::kIdOk, "Modify", {}},
                                       {fw::ControlKind::PushButton, fw::kIdCancel, "Cancel", {}}}};
    return t;
}
// The exchange ties edit field 10 to count. Text that is not an integer is refused and count keeps
// its value, 5 at the start.
class CountDialog : public fw::Dialog {
public:
    CountDialog() : fw::Dialog(CountTemplate()) {}
    void DoDataExchange(fw::DataExchange& dx) override { fw::DDX_Text(dx, 10, count); }
    std::int32_t count = 5;
};

// With "12" the dialog closes normally and count becomes 12. With "twelve" the exchange shows its
// box and the dialog stays open, so the host cancels it; otherwise DoModal would wait with nobody
// to answer.
TEST(CliUiHostTest, ADialogThatStaysOpenFailsWithItsBoxAndIsCancelled) {
    struct Case {
        const char* value;
        int result;
        bool failed;
        std::int32_t count;
        const char* errHas;
    };
    const Case cases[] = {
        {"12", fw::kIdOk, false, 12, ""},
        {"twelve", fw::kIdCancel, true, 5,
         "Vextor Trainer: Please enter an integer.\nvextor-trainer: Count Options stayed open "
         "after \"Modify\": Please enter an integer."},
    };
    for (const Case& c : cases) {
        CCliUiHost host(std::nullopt, false);
        fw::UiHost* previous = fw::SetUi(&host);
        CountDialog dialog;
        // The step names no button, so the default one, "Modify", is pressed. The field is found
        // by the label that stands before it.
        DoStep step{"Count...", {{"Count", c.value}}, std::nullopt};
        host.SetStep(&step);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.value;
        // The host is local to this pass of the loop, so the previous one is restored before it is
        // destroyed.
        fw::SetUi(previous);
        EXPECT_EQ(host.Failed(), c.failed) << c.value;
        EXPECT_EQ(dialog.count, c.count) << c.value;
        EXPECT_NE(host.Err().find(c.errHas), std::string::npos) << host.Err();
    }
}

}  // namespace
}  // namespace vextor
