// The banners dialog and Modify Banners over a small banner table and element list.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "ParkFixture.h"
#include "fw/HeadlessUiHost.h"
#include "park/BannersDlg.h"

namespace vextor {
namespace {

using testing::ParkFixture;

// Checks how banner choices become bytes in the park data: a record's style byte picks one of nine
// choices, the choice sets the record's second byte, and the list element with the record's index
// gets a matching mask. The tests fill records and elements first, set m_choices directly or
// through a scripted dialog, run ApplyBanners or DoModal, and then read back bytes, writes, boxes
// and messages. Loops over cases build a fresh ParkFixture for each pass, so writes and messages
// do not carry over.
constexpr std::uint32_t kTable = 0x19B57C;
constexpr std::uint32_t kElements = 0x10;

class Banners : public ::testing::Test {
protected:
    // Style 0 is a real style, the first row, so a slot counts as empty only with 0xFF in its
    // style byte. Without this loop, slots a test never set could be taken for banners.
    Banners() {
        for (int i = 0; i < 100; ++i) {
            *game.Park(Record(i)) = 0xFF;  // free
        }
    }
    // Records are 8 bytes apart: record 5 lies at 0x19B57C + 0x28 = 0x19B5A4.
    static std::uint32_t Record(int i) { return kTable + 8 * static_cast<std::uint32_t>(i); }
    void SetBanner(int i, std::uint8_t style, std::uint8_t noEntry) {
        *game.Park(Record(i)) = style;
        *game.Park(Record(i) + 1) = noEntry;
    }
    // Element n of the list: type, index, position, mask.
    void SetElement(int n, std::uint8_t type, std::uint8_t index, std::uint8_t position,
                    std::uint8_t mask = 0xFF) {
        // Bytes 1 to 3 are fixed and not zero, so even an element of type 0 does not read as the
        // end of the list.
        const std::array<std::uint8_t, 8> e{type, 0x80, 0x0E, 0x14, index, position, mask, 0};
        std::memcpy(game.Park(kElements + 8 * static_cast<std::uint32_t>(n), 8), e.data(), 8);
    }
    std::uint8_t Mask(int n) {
        return game.Byte(kElements + 8 * static_cast<std::uint32_t>(n) + 6);
    }

    ParkFixture game;
    CBannersDlg banners;
};

TEST_F(Banners, ChoicesSetTheRecordAndTheElementsMask) {
    // The mask is 0xFF with the position's bit cleared for No Entry, so position 2 gives 0xFF -
    // 0x04 = 0xFB, and plain 0xFF for Entry.
    struct MaskCase {
        std::int32_t choice;
        std::uint8_t position;
        std::uint8_t noEntry;
        std::uint8_t mask;
    };
    const MaskCase cases[] =
        {
            {BANNER_NO_ENTRY, 0, 1, 0xFE}, {BANNER_NO_ENTRY, 1, 1, 0xFD},
            {BANNER_NO_ENTRY, 2, 1, 0xFB}, {BANNER_NO_ENTRY, 3, 1, 0xF7},
            {BANNER_NO_ENTRY, 7, 1, 0xFD},  // no such position: the game's default bit
            {BANNER_ENTRY, 2, 0, 0xFF},    {BANNER_ENTRY, 3, 0, 0xFF},
        };
    for (const MaskCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.choice << " at " << int{c.position});
        ParkFixture fresh;
        for (int i = 0; i < 100; ++i) {
            *fresh.Park(Record(i)) = 0xFF;
        }
        *fresh.Park(Record(5)) = 4;  // Mining
        *fresh.Park(Record(5) + 1) = c.noEntry ? 0 : 1;
        const std::array<std::uint8_t, 8> land{0, 0, 0x0E, 0x0E, 0, 0, 0, 0};
        // The mask starts at 0x0F, a value no case expects, which shows that the whole byte is
        // replaced and not just one bit changed in it.
        const std::array<std::uint8_t, 8> banner{0x1C, 0x80, 0x0E, 0x14, 5, c.position, 0x0F, 0};
        std::memcpy(fresh.Park(kElements, 8), land.data(), 8);
        std::memcpy(fresh.Park(kElements + 8, 8), banner.data(), 8);
        CBannersDlg dlg;
        // The choice is looked up by the record's style, 4, and not by its slot, 5; the slot is
        // what the element's index byte must match.
        dlg.m_choices[4] = c.choice;

        dlg.ApplyBanners();

        EXPECT_EQ(fresh.Byte(Record(5) + 1), c.noEntry);
        EXPECT_EQ(fresh.Byte(kElements + 8 + 6), c.mask);
        // The list is compared in order: the record's byte first, then the mask, one byte each and
        // nothing else.
        EXPECT_EQ(fresh.GameWrites(),
                  (std::vector<ParkFixture::Write>{{fresh.At(Record(5) + 1), 1, true},
                                                   {fresh.At(kElements + 8 + 6), 1, true}}));
        EXPECT_EQ(fresh.MessageText(), "Banners Have Been Changed");
    }
}

// Elements 3 and 4 both match record 3, and the search stops at the first: position 2 turns its
// mask into 0xFB while element 4 keeps 0xFF. The type must equal 0x1C as a whole byte, so 0x5C
// does not match although it contains the same bits.
TEST_F(Banners, OnlyTheFirstExactBannerElementOfAnIndexIsWritten) {
    SetBanner(3, 0, 0);
    SetElement(0, 0x00, 3, 0);
    SetElement(1, 0x5C, 3, 0);  // flag bits set: not a banner element
    SetElement(2, 0x1C, 2, 0);  // another banner's
    SetElement(3, 0x1C, 3, 2);
    SetElement(4, 0x1C, 3, 1);
    banners.m_choices[0] = BANNER_NO_ENTRY;

    banners.ApplyBanners();

    EXPECT_EQ(Mask(1), 0xFF);
    EXPECT_EQ(Mask(2), 0xFF);
    EXPECT_EQ(Mask(3), 0xFB);
    EXPECT_EQ(Mask(4), 0xFF);
}

// The search ends at an element whose first half reads 0; the record is still written and
// still counts as a change.
TEST_F(Banners, ABannerWithoutItsElementStillChanges) {
    SetBanner(0, 8, 1);
    SetElement(0, 0x00, 0, 0);
    // Four zero bytes end the search even though the second half is not zero. Element 2 would
    // match record 0, so its unchanged 0xF0 proves that the search never got there.
    std::memcpy(game.Park(kElements + 8, 8), "\0\0\0\0\1\1\1\1", 8);
    SetElement(2, 0x1C, 0, 0, 0xF0);
    banners.m_choices[8] = BANNER_ENTRY;

    banners.ApplyBanners();

    EXPECT_EQ(game.Byte(Record(0) + 1), 0);
    EXPECT_EQ(Mask(2), 0xF0);
    EXPECT_EQ(game.MessageText(), "Banners Have Been Changed");
}

TEST_F(Banners, RecordsWithoutAChoiceAreLeftAlone) {
    struct SkipCase {
        const char* name;
        std::uint8_t style;
        std::int32_t choice;  // for every row
    };
    const SkipCase cases[] = {
        {"every choice No Change", 0, BANNER_NO_CHANGE},
        {"free slot", 0xFF, BANNER_NO_ENTRY},
        {"style past the nine rows", 9, BANNER_NO_ENTRY},
        {"style far past them", 0x80, BANNER_ENTRY},
    };
    for (const SkipCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParkFixture fresh;
        for (int i = 0; i < 100; ++i) {
            *fresh.Park(Record(i)) = c.style;
            *fresh.Park(Record(i) + 1) = 7;
        }
        // The element matches record 0 at position 1, so a record wrongly taken as chosen would
        // find a mask to write as well.
        const std::array<std::uint8_t, 8> banner{0x1C, 0x80, 0x0E, 0x14, 0, 1, 0x0F, 0};
        std::memcpy(fresh.Park(kElements, 8), banner.data(), 8);
        CBannersDlg dlg;
        dlg.m_choices.fill(c.choice);

        dlg.ApplyBanners();

        EXPECT_TRUE(fresh.GameWrites().empty());
        EXPECT_EQ(fresh.MessagesStarted(), 0);
    }
}

TEST_F(Banners, FailuresReportOnceAndConfirmNothing) {
    for (const bool readFails : {true, false}) {
        SCOPED_TRACE(readFails ? "read" : "write");
        ParkFixture fresh;
        // Two records qualify, so carrying on after the first failure would show up as a second
        // error box or a second write.
        for (int i = 0; i < 100; ++i) {
            *fresh.Park(Record(i)) = i < 2 ? 1 : 0xFF;
        }
        readFails ? fresh.host.FailReadNumber(1) : fresh.host.FailWriteNumber(1);
        CBannersDlg dlg;
        dlg.m_choices[1] = BANNER_NO_ENTRY;

        dlg.ApplyBanners();

        EXPECT_EQ(fresh.BoxesCaptioned("Error"), 1);
        EXPECT_EQ(fresh.MessagesStarted(), 0);
        // The refused write is itself on the list, hence one entry and not none.
        EXPECT_EQ(fresh.GameWrites().size(), readFails ? 0u : 1u);
    }
}

TEST_F(Banners, GameNotRunningWarnsOnly) {
    SetBanner(0, 0, 0);
    game.host.RemoveWindow();
    banners.m_choices[0] = BANNER_NO_ENTRY;

    banners.ApplyBanners();

    EXPECT_EQ(game.host.WriteCount(), 0u);
    ASSERT_EQ(game.ui.Boxes().size(), 1u);
    EXPECT_EQ(game.ui.Boxes()[0].caption, "Warning");
}

TEST(BannersDialog, TemplateHoldsNineRowsOfThreeRadioButtons) {
    const fw::DialogTemplate& t = BannersTemplate();
    EXPECT_EQ(t.id, 140);
    EXPECT_FALSE(t.titleBar);
    EXPECT_EQ(t.rect.width, 163);
    EXPECT_EQ(t.rect.height, 225);
    CBannersDlg dlg;
    const char* captions[] = {"Standard Banners", "Jungle Banners", "Classical Banners",
                              "Egyptian Banners", "Mining Banners", "Prehistoric Banners",
                              "Oriental Banners", "Snowy Banners",  "Space Banners"};
    // The ids do not rise with the rows: Jungle starts at 1031 and Classical at 1028, so a row's
    // first id cannot be computed as 1025 + 3 * row.
    const int firsts[] = {1025, 1031, 1028, 1034, 1037, 1040, 1043, 1046, 1049};
    std::vector<std::string> boxes;
    for (const fw::ControlTemplate& c : t.controls) {
        if (c.kind == fw::ControlKind::GroupBox) {
            boxes.push_back(c.text);
        }
    }
    EXPECT_EQ(boxes, std::vector<std::string>(std::begin(captions), std::end(captions)));
    for (int first : firsts) {
        // The order inside a group carries meaning: first id No Entry, then Entry, then No Change.
        EXPECT_EQ(dlg.RadioGroupOf(first), (std::vector<int>{first, first + 1, first + 2}));
        EXPECT_EQ(dlg.FindControl(first)->text, "No Entry");
        EXPECT_EQ(dlg.FindControl(first + 1)->text, "Entry");
        EXPECT_EQ(dlg.FindControl(first + 2)->text, "No Change");
    }
    EXPECT_EQ(dlg.FindControl(fw::kIdOk)->text, "Modify");
    EXPECT_EQ(dlg.FindControl(fw::kIdCancel)->text, "Cancel");
}

// The dialog shows the choices as they stand; Modify takes the rows and applies them, Cancel
// keeps the choices as they were.
TEST_F(Banners, ModifyAppliesTheRowsCancelKeepsTheChoices) {
    SetBanner(0, 0, 0);
    SetElement(0, 0x1C, 0, 2);
    banners.m_choices[1] = BANNER_ENTRY;

    // The script has to be queued before DoModal, which runs it in place of a user. Id 1032 is
    // Jungle's first id, 1031, plus one, which is Entry.
    game.ui.QueueDialogScript([](fw::Dialog& d) {
        EXPECT_EQ(d.GetCheck(1027), 1) << "Standard starts at No Change";
        EXPECT_EQ(d.GetCheck(1032), 1) << "Jungle shows Entry";
        d.UserClicked(1025);
        d.UserClicked(1033);
        d.UserClicked(fw::kIdOk);
        return fw::kIdOk;
    });
    banners.DoModal();

    EXPECT_EQ(banners.m_choices[0], BANNER_NO_ENTRY);
    EXPECT_EQ(banners.m_choices[1], BANNER_NO_CHANGE);
    EXPECT_EQ(game.Byte(Record(0) + 1), 1);
    EXPECT_EQ(Mask(0), 0xFB);

    game.ui.QueueDialogScript([](fw::Dialog& d) {
        d.UserClicked(1026);
        d.UserClicked(fw::kIdCancel);
        return fw::kIdCancel;
    });
    // Drops the transfers of the first run; otherwise its writes would fail the check that Cancel
    // writes nothing.
    game.host.ClearTransfers();
    banners.DoModal();
    EXPECT_EQ(banners.m_choices[0], BANNER_NO_ENTRY);
    EXPECT_TRUE(game.GameWrites().empty());
}

}  // namespace
}  // namespace vextor
