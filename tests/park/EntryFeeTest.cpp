// Set Entry Fee...: the dialog's clamp, and how it stays open on every failure.
#include <gtest/gtest.h>

#include "ParkFixture.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "park/EntryFeeDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// Drives the entry fee dialog through the app's command and checks the two-byte fee, the boxes and
// whether the dialog closed. TypeAndModify does the typing and pressing for most tests; the last
// one scripts its own visit to look at the starting text and to cancel.
constexpr std::uint32_t kEntryFee = 0x198840;
// Above the 10000 limit, so it can never be mistaken for a fee the dialog wrote.
constexpr std::uint16_t kUntouched = 0xBEEF;

// Types `text` into the field and presses Modify; gives whether the dialog closed.
bool TypeAndModify(ParkFixture& game, const std::string& text) {
    bool closed = false;
    // Queued before the command is dispatched, as the dialog runs the script while it is open.
    // IsEnded is read straight after the click, because returning kIdCancel then finishes the
    // dialog whether or not Modify closed it.
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        d.UserEditedText(IDC_ENTRY_FEE, text);
        d.UserClicked(fw::kIdOk);
        closed = d.IsEnded();
        return fw::kIdCancel;
    });
    CVextorTrainerApp app;
    app.DispatchCommand(ID_SET_ENTRY_FEE);
    return closed;
}

TEST(EntryFee, TheFeeIsClampedAndWritten) {
    struct Case {
        const char* typed;
        std::uint32_t written;
    };
    // Negative numbers go to the upper limit and not to 0, as they would if compared as unsigned:
    // -1 becomes 4294967295, which is over 10000. 65535 fits the field's two bytes but is still
    // cut to 10000.
    const Case cases[] = {{"150", 150},     {"0", 0},        {"10000", 10000},
                          {"10001", 10000}, {"-1", 10000},   {"-2147483648", 10000},
                          {" 42 ", 42},     {"65535", 10000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ParkFixture game;
        game.SetValue(kEntryFee, 2, kUntouched);
        EXPECT_TRUE(TypeAndModify(game, c.typed));
        EXPECT_EQ(game.Value(kEntryFee, 2), c.written);
        EXPECT_EQ(game.MessageText(), "Park Admission Fee Modified");
        EXPECT_TRUE(game.ui.Boxes().empty());
    }
}

TEST(EntryFee, TextThatIsNotANumberWritesNothingAndStaysOpen) {
    // The last text is all digits but too large for 32 bits, and it is refused rather than
    // clamped.
    for (const char* typed : {"abc", "", "12a", "1.5", "99999999999"}) {
        SCOPED_TRACE(typed);
        ParkFixture game;
        game.SetValue(kEntryFee, 2, kUntouched);
        EXPECT_FALSE(TypeAndModify(game, typed));
        EXPECT_EQ(game.Value(kEntryFee, 2), kUntouched);
        EXPECT_EQ(game.BoxesCaptioned("Vextor Trainer"), 1);
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

TEST(EntryFee, GameAbsentOrWriteRefusedKeepsTheDialogOpen) {
    {
        ParkFixture game;
        game.host.RemoveWindow();
        EXPECT_FALSE(TypeAndModify(game, "150"));
        EXPECT_EQ(game.BoxesCaptioned("Warning"), 1);
    }
    {
        ParkFixture game;
        game.SetValue(kEntryFee, 2, kUntouched);
        game.host.FailWriteNumber(1);
        EXPECT_FALSE(TypeAndModify(game, "150"));
        EXPECT_EQ(game.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(game.Value(kEntryFee, 2), kUntouched);
        EXPECT_EQ(game.MessagesStarted(), 0);
    }
}

TEST(EntryFee, EveryOpeningStartsAtZeroAndCancelWritesNothing) {
    ParkFixture game;
    game.SetValue(kEntryFee, 2, kUntouched);
    // Leaves 77 in the game, so a dialog that started from the current fee would show 77 and not
    // 0.
    TypeAndModify(game, "77");
    std::string shown;
    game.ui.QueueDialogScript([&](fw::Dialog& d) {
        shown = d.GetText(IDC_ENTRY_FEE);
        d.UserEditedText(IDC_ENTRY_FEE, "500");
        d.UserClicked(fw::kIdCancel);
        return fw::kIdCancel;
    });
    CVextorTrainerApp app;
    app.DispatchCommand(ID_SET_ENTRY_FEE);
    EXPECT_EQ(shown, "0");
    EXPECT_EQ(game.Value(kEntryFee, 2), 77u);
}

}  // namespace
}  // namespace vextor
