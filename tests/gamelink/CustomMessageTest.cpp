// Add Custom Message...: the text area as it is cut, the colour field, the charset rule and what
// the dialog keeps after each way out.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "gamelink/CustomMessageDlg.h"
#include "gamelink/GameFixture.h"
#include "gamelink/GameText.h"

namespace vextor {
namespace {

using testing::GameFixture;

constexpr std::uint32_t kSlot = 0x1F4338;
constexpr std::uint32_t kColour = kSlot + 0x0C;
constexpr std::uint32_t kText = kSlot + 0x0D;

std::string AreaText(const std::array<std::uint8_t, 128>& area) {
    return std::string(area.begin(), area.end());
}

TEST(CustomMessageArea, LinesSeparatorAndCut) {
    const std::string a70(70, 'a');
    const std::string b70(70, 'b');
    struct Case {
        const char* name;
        std::string line1, line2, expected;
    };
    const Case cases[] = {
        {"one line", "Hi", "", "Hi" + std::string(126, '\0')},
        {"two lines", "Hi", "abc",
         "Hi\x05"
         "abc" +
             std::string(122, '\0')},
        // 70 + separator + 57: the last 13 characters of line 2 are cut, no zero inside.
        {"two full lines", a70, b70, a70 + "\x05" + std::string(57, 'b')},
        {"long first line", std::string(71, 'c'), "x",
         std::string(71, 'c') + "\x05x" + std::string(55, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AreaText(CustomMessageArea(c.line1, c.line2)), c.expected);
    }
}

TEST(GameText, WindowsCodePageBytesOrARefusal) {
    struct Case {
        const char* typed;
        const char* bytes;  // null: refused
        const char* refused;
    };
    const Case cases[] = {
        {"Hello, park!", "Hello, park!", ""},
        {"caf\xC3\xA9", "caf\xE9", ""},  // é is one byte
        {"\xC2\xA3"
         "5 \xC3\xBF",
         "\xA3"
         "5 \xFF",
         ""},                                                   // £ and ÿ
        {"\xE6\x97\xA5\xE6\x9C\xAC", nullptr, "\xE6\x97\xA5"},  // 日本: the first is named
        {"a\xE2\x80\x99s", nullptr, "\xE2\x80\x99"},            // ’ would be a colour code byte
        {"x\xE2\x82\xAC", nullptr, "\xE2\x82\xAC"},  // € lands in the game's format codes
        {"tab\there", nullptr, "\t"},
        {"bad \xC3", nullptr, "\xC3"},  // cut short
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const GameTextResult r = ToGameText(c.typed);
        if (c.bytes) {
            ASSERT_TRUE(r.bytes.has_value());
            EXPECT_EQ(*r.bytes, c.bytes);
        } else {
            EXPECT_FALSE(r.bytes.has_value());
            EXPECT_EQ(r.refused, c.refused);
        }
    }
    // No typed text yields a control byte or a colour code.
    for (char32_t c = 0; c < 0x800; ++c) {
        std::string utf8;
        if (c < 0x80) {
            utf8 = std::string(1, static_cast<char>(c));
        } else {
            utf8 = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
        }
        const GameTextResult r = ToGameText(utf8);
        if (r.bytes && !r.bytes->empty()) {
            const auto b = static_cast<std::uint8_t>((*r.bytes)[0]);
            EXPECT_TRUE(b >= 0x20 && !(b >= 0x7F && b <= 0x9F)) << std::hex << unsigned(c);
        }
    }
}

class CustomMessageDialog : public ::testing::Test {
protected:
    CustomMessageDialog() {
        game.SetParkBase();
        g_messageColourIndex = kDefaultMessageColour;
        std::memset(game.Park(kSlot, 0x114), 0xAB, 0x114);
    }
    ~CustomMessageDialog() override { g_messageColourIndex = kDefaultMessageColour; }

    // Opens the dialog, types the lines (null: leave the field) and presses `button`.
    void Run(const char* line1, const char* line2, int button = fw::kIdOk,
             std::function<void(fw::Dialog&)> more = {}) {
        game.ui.QueueDialogScript([=, this](fw::Dialog& d) {
            shownLine1 = d.GetText(IDC_MESSAGE_LINE1);
            shownColour = d.GetCurSel(IDC_MESSAGE_COLOUR);
            if (line1) {
                d.UserEditedText(IDC_MESSAGE_LINE1, line1);
            }
            if (line2) {
                d.UserEditedText(IDC_MESSAGE_LINE2, line2);
            }
            if (more) {
                more(d);
            }
            d.UserClicked(button);
            closed = d.IsEnded();
            return fw::kIdCancel;
        });
        dialog.DoModal();
    }
    std::string Area() {
        const char* p = reinterpret_cast<const char*>(game.Park(kText, 128));
        return std::string(p, 128);
    }

    GameFixture game;
    CCustomMessageDlg dialog;
    std::string shownLine1;
    int shownColour = -2;
    bool closed = false;
};

TEST_F(CustomMessageDialog, WritesTheHeaderTheColourAndTheArea) {
    Run("Hi", "there", fw::kIdOk,
        [](fw::Dialog& d) { d.UserSelected(IDC_MESSAGE_COLOUR, 3); });  // Green
    EXPECT_TRUE(closed);
    EXPECT_EQ(*game.Park(kSlot), 8);
    EXPECT_EQ(*game.Park(kColour), 0x92);
    EXPECT_EQ(Area(), "Hi\x05there" + std::string(120, '\0'));
    EXPECT_EQ(*game.Park(kSlot + 2), 0xAB);  // never written
    EXPECT_EQ(*game.Park(kSlot + 0x10C), 0);
    EXPECT_TRUE(game.ui.Boxes().empty());
    // Written in full: the next opening is empty and keeps the colour.
    Run(nullptr, nullptr, fw::kIdCancel);
    EXPECT_EQ(shownLine1, "");
    EXPECT_EQ(shownColour, 3);
}

TEST_F(CustomMessageDialog, AnEmptyFirstLineWritesNothingAndEmptiesBoth) {
    Run("", "abc");
    EXPECT_TRUE(closed);
    EXPECT_EQ(*game.Park(kSlot), 0xAB);
    EXPECT_EQ(dialog.m_line2, "");
}

TEST_F(CustomMessageDialog, ColourPrefixSearch) {
    struct Case {
        const char* typed;
        int selected;
    };
    // From Purple: "r" finds Red after it; "x" finds nothing; "p" wraps round to Pink; "WH"
    // ignores case.
    for (const Case& c : {Case{"r", 6}, Case{"x", 5}, Case{"p", 4}, Case{"WH", 7}, Case{"", 5}}) {
        SCOPED_TRACE(c.typed);
        g_messageColourIndex = kDefaultMessageColour;
        int selected = -2;
        Run(nullptr, nullptr, fw::kIdCancel, [&](fw::Dialog& d) {
            d.UserEditedText(IDC_MESSAGE_COLOUR, c.typed);
            selected = d.GetCurSel(IDC_MESSAGE_COLOUR);
        });
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(g_messageColourIndex, c.selected);
    }
}

TEST_F(CustomMessageDialog, ACharacterTheGameCannotShowIsRefusedBeforeAnyWrite) {
    Run("\xE6\x97\xA5\xE6\x9C\xAC", "");
    EXPECT_FALSE(closed);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_NE(game.ui.Boxes()[0].text.find("\xE6\x97\xA5"), std::string::npos);
    EXPECT_EQ(game.host.WriteCount(), 0u);
    EXPECT_EQ(*game.Park(kSlot), 0xAB);

    game.ui.ClearBoxes();
    Run("caf\xC3\xA9", "");
    EXPECT_TRUE(closed);
    EXPECT_EQ(Area(), "caf\xE9" + std::string(124, '\0'));
}

TEST_F(CustomMessageDialog, FailuresKeepTheLines) {
    game.host.FailWriteNumber(8);  // the text area, after the seven header writes
    Run("Keep me", "too");
    EXPECT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Error");
    Run(nullptr, nullptr, fw::kIdCancel);
    EXPECT_EQ(shownLine1, "Keep me");

    game.host.RemoveWindow();
    game.ui.ClearBoxes();
    dialog.m_line1.clear();
    Run("Absent", "");
    EXPECT_FALSE(closed);  // the warning, and the dialog stays with what was typed
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
}

}  // namespace
}  // namespace vextor
