/*
 * Checks the list, combo and edit controls of a dialog without drawing a window. ListsDialog
 * records what its change handlers see, so the tests can tell changes made by the program from
 * those made by the user, which notify. Most tests use the dialog straight after construction,
 * with empty lists; the last one shows it twice through a headless host to check that each showing
 * starts afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"

namespace vextor::fw {
namespace {

constexpr int kCombo = 10;
constexpr int kSortedCombo = 11;
constexpr int kList = 12;
constexpr int kEdit = 13;

// The two combos differ only in kSorted, so a difference in row order between them comes from that
// style.
const DialogTemplate& ListsTemplate() {
    static const DialogTemplate t{
        900,
        "Lists",
        {0, 0, 100, 100},
        false,
        false,
        "MS Sans Serif",
        8,
        {{ControlKind::ComboBox, kCombo, "", {0, 0, 50, 40}, kVScroll},
         {ControlKind::ComboBox, kSortedCombo, "", {0, 0, 50, 40}, kSorted | kVScroll},
         {ControlKind::SpinnerList, kList, "", {0, 0, 40, 12}, kNotify | kVScroll},
         {ControlKind::Edit, kEdit, "", {0, 0, 50, 12}, kAutoHScroll},
         {ControlKind::DefPushButton, kIdOk, "OK", {0, 0, 50, 14}},
         {ControlKind::PushButton, kIdCancel, "Cancel", {0, 0, 50, 14}}}};
    return t;
}

class ListsDialog : public Dialog {
public:
    // The handlers store the value at the moment of notification, not just the fact that one came.
    ListsDialog() : Dialog(ListsTemplate()) {
        OnListSelChange(kList, [this] { topSeen.push_back(GetTopIndex(kList)); });
        OnComboEditChange(kCombo, [this] { comboEdits.push_back(GetText(kCombo)); });
    }
    // The two rows are added here and not in the constructor, so a test that never initialises the
    // dialog begins with an empty kCombo.
    bool OnInitDialog() override {
        Dialog::OnInitDialog();
        for (const char* name : {"Red", "Green"}) {
            AddString(kCombo, name);
        }
        return true;
    }
    std::vector<int> topSeen;
    std::vector<std::string> comboEdits;
};

// startAfter is the row before the first one looked at, so -1 begins at row 0. An expected -1
// means no match.
struct PrefixCase {
    int startAfter;
    const char* prefix;
    int expected;
};

TEST(DialogComboTest, PrefixSearchIgnoresCaseStartsAfterTheRowAndWraps) {
    ListsDialog dlg;
    for (const char* row : {"Red", "green", "Grey", "Blue", "gold"}) {
        dlg.AddString(kCombo, row);
    }
    // In the case {2, "gr", 1} the search visits "Blue", "gold", "Red" and then "green", in row
    // order 3, 4, 0, 1, and stops at row 1. The start row comes last, which is how {0, "red"}
    // still finds row 0.
    const PrefixCase cases[] = {
        {-1, "g", 1},        // from the top
        {1, "g", 2},         // the start row itself is skipped
        {2, "G", 4},         // case ignored
        {4, "g", 1},         // wraps past the last row to the top
        {-1, "GR", 1},       //
        {1, "gr", 2},        //
        {2, "gr", 1},        // wraps to the earlier match
        {0, "red", 0},       // the start row is looked at last
        {-1, "x", -1},       // no row begins with it
        {-1, "greens", -1},  // longer than every row
        {-1, "reen", -1},    // only beginnings count
        {99, "b", 3},        // a start past the end searches from the top
    };
    for (const PrefixCase& c : cases) {
        EXPECT_EQ(dlg.FindStringPrefix(kCombo, c.startAfter, c.prefix), c.expected)
            << "after " << c.startAfter << " prefix \"" << c.prefix << "\"";
    }
    EXPECT_EQ(dlg.FindStringPrefix(kSortedCombo, -1, "a"), -1);  // empty list
}

// AddString returns where the row landed: "Apple" goes before "banana" at 0, "cherry" to 2,
// "apricot" to 1, and "Banana" to 3, after its equal.
TEST(DialogComboTest, SortedCombosInsertWithoutRegardToCaseAndKeepTheSelection) {
    ListsDialog dlg;
    std::vector<int> indexes;
    for (const char* row : {"banana", "Apple", "cherry", "apricot", "Banana"}) {
        indexes.push_back(dlg.AddString(kSortedCombo, row));
        // "cherry" is selected at row 2 while it is last. The two later rows both land before it,
        // so the selection must move to 3 and then 4 to stay on the same text.
        if (indexes.size() == 3) {
            dlg.SetCurSel(kSortedCombo, 2);  // "cherry"
        }
    }
    EXPECT_EQ(indexes, (std::vector<int>{0, 0, 2, 1, 3}));
    EXPECT_EQ(dlg.Control(kSortedCombo).rows,
              (std::vector<std::string>{"Apple", "apricot", "banana", "Banana", "cherry"}));
    EXPECT_EQ(dlg.GetCurSel(kSortedCombo), 4);
    EXPECT_EQ(dlg.GetText(kSortedCombo), "cherry");

    // An unsorted combo keeps the order of addition.
    for (const char* row : {"b", "A", "c"}) {
        dlg.AddString(kCombo, row);
    }
    EXPECT_EQ(dlg.Control(kCombo).rows, (std::vector<std::string>{"b", "A", "c"}));
}

TEST(DialogComboTest, SelectionShowsTheRowAndOutOfRangeClearsIt) {
    ListsDialog dlg;
    dlg.AddString(kCombo, "Red");
    dlg.AddString(kCombo, "Green");
    dlg.SetCurSel(kCombo, 1);
    EXPECT_EQ(dlg.GetText(kCombo), "Green");
    // With two rows, 2 is one past the end: the old selection is dropped, not kept, and the shown
    // text goes with it.
    dlg.SetCurSel(kCombo, 2);
    EXPECT_EQ(dlg.GetCurSel(kCombo), -1);
    EXPECT_EQ(dlg.GetText(kCombo), "");
    dlg.UserSelected(kCombo, 0);
    EXPECT_EQ(dlg.GetText(kCombo), "Red");
    dlg.ResetContent(kCombo);
    EXPECT_TRUE(dlg.Control(kCombo).rows.empty());
    EXPECT_EQ(dlg.GetCurSel(kCombo), -1);
}

TEST(DialogListTest, TopRowMovesOnlyWithinTheRowsAndScrollingNotifies) {
    ListsDialog dlg;
    EXPECT_EQ(dlg.GetTopIndex(kList), 0);
    dlg.SetTopIndex(kList, 0);  // no rows yet: refused, stays 0
    for (int r = 0; r < 13; ++r) {
        dlg.AddString(kList, std::to_string(r));
        dlg.SetItemHeight(kList, 15);
    }
    // Row 12 is the last of 13. The attempts at 13 and -1 that follow are refused and leave the
    // top row where it was, unlike an invalid combo selection, which clears.
    dlg.SetTopIndex(kList, 12);
    EXPECT_EQ(dlg.GetTopIndex(kList), 12);
    dlg.SetTopIndex(kList, 13);
    EXPECT_EQ(dlg.GetTopIndex(kList), 12);
    dlg.SetTopIndex(kList, -1);
    EXPECT_EQ(dlg.GetTopIndex(kList), 12);
    EXPECT_EQ(dlg.Control(kList).itemHeight, 15);

    // Only these two rows appear in topSeen, so the earlier SetTopIndex calls did not notify;
    // scrolling by the user does.
    dlg.UserScrolled(kList, 3);
    dlg.UserScrolled(kList, 4);
    EXPECT_EQ(dlg.topSeen, (std::vector<int>{3, 4}));
    EXPECT_EQ(dlg.GetCurSel(kList), -1);  // the value is the top row, not a selection

    dlg.ResetContent(kList);
    EXPECT_EQ(dlg.GetTopIndex(kList), 0);
    EXPECT_EQ(dlg.GetTopIndex(999), -1);  // no such control
}

TEST(DialogEditTest, UserTypingStopsAtTheLimitWithoutSplittingCharacters) {
    ListsDialog dlg;
    // The limit counts characters, not bytes. Five characters of the accented text take 2+1+2+1+2
    // = 8 bytes, and a cut at 5 bytes would drop two characters that fit.
    dlg.SetTextLimit(kEdit, 5);
    dlg.UserEditedText(kEdit, "abcdefgh");
    EXPECT_EQ(dlg.GetText(kEdit), "abcde");
    dlg.UserEditedText(kEdit, "\xc3\xa9t\xc3\xa9t\xc3\xa9t");     // "ététét": 6 characters
    EXPECT_EQ(dlg.GetText(kEdit), "\xc3\xa9t\xc3\xa9t\xc3\xa9");  // 5 characters, 8 bytes
    // Text set by the program is not cut, as the platform's limit binds only the user.
    dlg.SetText(kEdit, "abcdefgh");
    EXPECT_EQ(dlg.GetText(kEdit), "abcdefgh");

    // A disabled field takes no typing.
    dlg.EnableControl(kEdit, false);
    dlg.UserEditedText(kEdit, "typed");
    EXPECT_EQ(dlg.GetText(kEdit), "abcdefgh");

    // Typing into a combo reaches the edit-change handler, which already reads the new text.
    dlg.UserEditedText(kCombo, "gr");
    EXPECT_EQ(dlg.comboEdits, (std::vector<std::string>{"gr"}));
}

TEST(DialogShowingTest, EveryShowingStartsFromTheTemplate) {
    HeadlessUiHost host(true);
    // The host is a local of this test, so the previous one must be put back before the test ends.
    UiHost* previous = SetUi(&host);
    ListsDialog dlg;
    std::vector<std::size_t> rowsSeen;
    std::vector<std::string> textSeen;
    for (int showing = 0; showing < 2; ++showing) {
        // Each showing notes what it starts with and then leaves text behind. Were the controls
        // not rebuilt, the second showing would find "left over" in the edit field.
        host.QueueDialogScript([&](Dialog& d) {
            rowsSeen.push_back(d.Control(kCombo).rows.size());
            textSeen.push_back(d.GetText(kEdit));
            d.SetText(kEdit, "left over");
            return kIdOk;
        });
        EXPECT_EQ(dlg.DoModal(), kIdOk);
    }
    SetUi(previous);
    EXPECT_EQ(rowsSeen, (std::vector<std::size_t>{2, 2}));  // not 2 then 4
    EXPECT_EQ(textSeen, (std::vector<std::string>{"", ""}));
}

}  // namespace
}  // namespace vextor::fw
