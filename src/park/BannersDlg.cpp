// The banners dialog and Modify Banners: each banner of a chosen style becomes No Entry or
// Entry, in its record and in the entry mask of its element on the map.
#include "park/BannersDlg.h"

#include <array>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "gamelink/RegionCopy.h"
#include "landscape/ElementList.h"
#include "landscape/MapLayout.h"
#include "park/BannerLayout.h"

namespace vextor {

namespace banner = banner_layout;
namespace map = map_layout;

namespace {

using fw::ControlKind;
using fw::kGroup;

struct RowPlace {
    int boxX, boxTop, boxHeight, buttonsTop, entryX;
};
// Rows in style order, as kBannerRows.
constexpr std::array<RowPlace, 9> kRowPlaces = {{
    {7, 6, 20, 15, 63},
    {7, 27, 21, 36, 63},
    {7, 49, 20, 57, 63},
    {7, 72, 21, 82, 63},
    {7, 95, 21, 104, 63},
    {7, 117, 20, 126, 63},
    {7, 139, 19, 147, 63},
    {8, 160, 19, 168, 64},
    {8, 181, 19, 189, 64},
}};
constexpr int kBoxWidth = 149;
constexpr int kNoEntryX = 14;
constexpr int kNoChangeX = 98;
constexpr int kRadioHeight = 10;

fw::DialogTemplate MakeBannersTemplate() {
    fw::DialogTemplate t{IDD_BANNERS, "", {0, 0, 163, 225}, false, false, "MS Sans Serif", 8, {}};
    t.controls.push_back({ControlKind::DefPushButton, fw::kIdOk, "Modify", {22, 204, 50, 14}});
    t.controls.push_back({ControlKind::PushButton, fw::kIdCancel, "Cancel", {87, 204, 50, 14}});
    for (std::size_t s = 0; s < kBannerRows.size(); ++s) {
        const RowPlace& p = kRowPlaces[s];
        const int first = kBannerRows[s].firstRadio;
        t.controls.push_back({ControlKind::GroupBox,
                              fw::kIdStatic,
                              kBannerRows[s].caption,
                              {p.boxX, p.boxTop, kBoxWidth, p.boxHeight}});
        t.controls.push_back({ControlKind::RadioButton,
                              first,
                              "No Entry",
                              {kNoEntryX, p.buttonsTop, 45, kRadioHeight},
                              kGroup});
        t.controls.push_back({ControlKind::RadioButton,
                              first + 1,
                              "Entry",
                              {p.entryX, p.buttonsTop, 33, kRadioHeight}});
        t.controls.push_back({ControlKind::RadioButton,
                              first + 2,
                              "No Change",
                              {kNoChangeX, p.buttonsTop, 50, kRadioHeight}});
    }
    return t;
}

// The first banner element of each banner index, searched once in the copy as the game's own
// search goes: from the first element, ending at an element whose first half reads 0 or at the
// walk limit. 0 = no element.
std::array<std::uint32_t, 256> FirstBannerElements(const CRegionCopy& list) {
    std::array<std::uint32_t, 256> first{};
    for (std::uint32_t e = map::kFirstElement; e != 0;
         e = element_list::NextWhileFirstHalf(list, e)) {
        if (list.Byte(e + map::kType) == map::kBannerType) {
            std::uint32_t& slot = first[list.Byte(e + map::kBannerIndex)];
            if (slot == 0) {
                slot = e;
            }
        }
    }
    return first;
}

}  // namespace

const fw::DialogTemplate& BannersTemplate() {
    static const fw::DialogTemplate t = MakeBannersTemplate();
    return t;
}

void CBannersDlg::DoDataExchange(fw::DataExchange& dx) {
    for (std::size_t s = 0; s < kBannerRows.size(); ++s) {
        fw::DDX_Radio(dx, kBannerRows[s].firstRadio, m_choices[s]);
    }
}

void CBannersDlg::OnOK() {
    fw::Dialog::OnOK();
    if (IsEnded() && Result() == fw::kIdOk) {
        ApplyBanners();
    }
}

void CBannersDlg::ApplyBanners() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    const std::array<std::int32_t, 9> choices = m_choices;
    bool anyChoice = false;
    for (std::int32_t c : choices) {
        anyChoice |= c == BANNER_NO_ENTRY || c == BANNER_ENTRY;
    }
    if (!anyChoice) {
        return;
    }
    // The table and the element list, each in one read, before anything is written.
    CRegionCopy table(game, banner::kTable, banner::kTableEnd);
    CRegionCopy list(game, map::kFirstElement, map::kListEnd);
    if (!table.Loaded() || !list.Loaded()) {
        game.Fail();
        return;
    }
    const std::array<std::uint32_t, 256> elements = FirstBannerElements(list);

    bool changed = false;
    for (int i = 0; i < banner::kCount && game.ok(); ++i) {
        const std::uint32_t record = banner::Record(i);
        const std::uint8_t style = table.Byte(record + banner::kStyle);
        // A free slot, or a style the dialog has no row for: no choice applies.
        if (style >= banner::kStyles) {
            continue;
        }
        const std::int32_t choice = choices[style];
        if (choice != BANNER_NO_ENTRY && choice != BANNER_ENTRY) {
            continue;
        }
        const bool noEntry = choice == BANNER_NO_ENTRY;
        if (!table.Write8(record + banner::kNoEntry,
                          noEntry ? banner::kNoEntryValue : banner::kEntryValue)) {
            break;
        }
        changed = true;
        const std::uint32_t element = elements[static_cast<std::size_t>(i)];
        if (element == 0) {
            continue;
        }
        std::uint8_t mask = banner::kAllThrough;
        if (noEntry) {
            const std::uint8_t position = list.Byte(element + map::kBannerPosition);
            mask = position < banner::kNoEntryMask.size() ? banner::kNoEntryMask[position]
                                                          : banner::kNoEntryDefault;
        }
        list.Write8(element + map::kBannerMask, mask);
    }
    if (changed && game.ok()) {
        ShowGameMessage("Banners Have Been Changed");
    }
}

}  // namespace vextor
