// The ride options dialog: the ride list, the nine fields of the current ride, Modify.
#include "rides/RideOptionsDlg.h"

#include <cstdio>
#include <iterator>

#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "rides/RideLayout.h"
#include "rides/RideNames.h"
#include "rides/RideTable.h"

namespace vextor {

namespace layout = ride_layout;
using fw::ControlKind;

namespace {

// Runs a dialog that loads one ride from the game, lets the user change its vehicle, mode and
// seven spinner values, and writes them back on OK. Picking or typing a ride sets
// m_state.currentRide through m_rowSlots, and LoadCurrentRide then fills the controls from that
// slot. A spinner's value is its top visible row, unless m_unshown holds a game value that has no
// row. The order of kSpinners is shared by m_unshown and by the values array in LoadCurrentRide,
// so the three have to change together.
struct SpinnerRows {
    int id;
    int rows;
};
// The spinner lists in the order their values are loaded and written.
constexpr SpinnerRows kSpinners[] = {
    {IDC_TRAINS, kTrainRows},
    {IDC_CARS, kCarRows},
    {IDC_LAUNCH_SPEED, kLaunchSpeedRows},
    {IDC_EXCITEMENT, kRatingRows},
    {IDC_INTENSITY, kRatingRows},
    {IDC_NAUSEA, kRatingRows},
    {IDC_RIDE_AGE, kAgeRows},
};

// The result also indexes m_unshown; IDC_LAUNCH_SPEED gives 2, for example. Callers use it without
// checking for -1, so they may pass only ids listed in kSpinners.
int SpinnerIndex(int id) {
    for (std::size_t i = 0; i < std::size(kSpinners); ++i) {
        if (kSpinners[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Splits hundredths into whole and remainder. The %02d keeps the zero in 705, which becomes "7.05"
// and not "7.5". Expects r >= 0; the rows pass 0..2000.
std::string RatingText(int r) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", r / 100, r % 100);
    return text;
}

// The spinner lists are only 12 or 13 units high with a scroll bar, so they work as number fields:
// the row scrolled to the top is the value.
fw::DialogTemplate BuildTemplate() {
    using fw::ControlTemplate;
    fw::DialogTemplate t;
    t.id = IDD_RIDE_OPTIONS;
    t.caption = "";
    t.rect = {0, 0, 229, 254};
    t.titleBar = false;
    t.closeBox = false;
    const std::uint32_t spinner = fw::kVScroll | fw::kNotify;
    const std::uint32_t combo = fw::kVScroll;
    t.controls = {
        {ControlKind::DefPushButton, fw::kIdOk, "Modify", {48, 237, 50, 14}},
        {ControlKind::PushButton, fw::kIdCancel, "Cancel", {123, 237, 50, 14}},
        {ControlKind::GroupBox, fw::kIdStatic, "Ride Options", {7, 7, 216, 225}},
        {ControlKind::Label, fw::kIdStatic, "Current Ride", {14, 21, 44, 8}},
        {ControlKind::ComboBox, IDC_RIDE_LIST, "", {59, 19, 159, 80}, combo},
        {ControlKind::Label, fw::kIdStatic, "Vehicle", {15, 36, 26, 8}},
        {ControlKind::ComboBox, IDC_VEHICLE, "", {59, 35, 159, 80}, combo},
        {ControlKind::Label, fw::kIdStatic, "Operating Mode", {9, 50, 41, 17}, fw::kCentred},
        {ControlKind::ComboBox, IDC_MODE, "", {59, 51, 159, 80}, combo},
        {ControlKind::Label, fw::kIdStatic, "Number of Trains", {11, 71, 59, 10}, fw::kCentred},
        {ControlKind::SpinnerList, IDC_TRAINS, "", {73, 69, 42, 13}, spinner},
        {ControlKind::Label, fw::kIdStatic, "Cars Per Train", {128, 71, 45, 8}},
        {ControlKind::SpinnerList, IDC_CARS, "", {176, 69, 42, 13}, spinner},
        {ControlKind::Label, fw::kIdStatic, "Launch Speed", {13, 87, 49, 9}, fw::kCentred},
        {ControlKind::SpinnerList, IDC_LAUNCH_SPEED, "", {73, 85, 42, 13}, spinner},
        {ControlKind::GroupBox, fw::kIdStatic, "Ride Statistics", {14, 105, 203, 121}},
        {ControlKind::Label, fw::kIdStatic, "Excitement", {22, 119, 37, 8}},
        {ControlKind::SpinnerList, IDC_EXCITEMENT, "", {65, 117, 42, 12}, spinner},
        {ControlKind::Label, fw::kIdStatic, "Intensity", {22, 135, 27, 8}},
        {ControlKind::SpinnerList, IDC_INTENSITY, "", {65, 133, 42, 13}, spinner},
        {ControlKind::Label, fw::kIdStatic, "Nausea", {22, 151, 30, 8}},
        {ControlKind::SpinnerList, IDC_NAUSEA, "", {65, 149, 42, 12}, spinner},
        {ControlKind::Label, fw::kIdStatic, "Ride Age", {22, 167, 31, 8}},
        {ControlKind::SpinnerList, IDC_RIDE_AGE, "", {65, 165, 42, 13}, spinner},
        {ControlKind::CheckBox, IDC_FREEZE_EXCITEMENT, "Freeze Excitement", {127, 118, 74, 10}},
        {ControlKind::CheckBox, IDC_FREEZE_INTENSITY, "Freeze Intensity", {127, 135, 65, 10}},
        {ControlKind::CheckBox, IDC_FREEZE_NAUSEA, "Freeze Nausea", {127, 151, 64, 10}},
        {ControlKind::CheckBox, IDC_FREEZE_AGE, "Freeze Ride Age", {127, 167, 69, 10}},
        {ControlKind::CheckBox,
         IDC_APPLY_TO_ALL,
         "Apply Current Settings to ALL Rides",
         {51, 182, 126, 10}},
        {ControlKind::Label,
         fw::kIdStatic,
         "You need to freeze the values for them to be maintained. Settings apply to Current "
         "Ride only unless ALL Rides is selected.",
         {21, 195, 188, 28},
         fw::kSunken},
    };
    return t;
}

}  // namespace

// The template is built on the first call and then kept as a static, so the reference given to the
// dialog base stays valid.
const fw::DialogTemplate& RideOptionsTemplate() {
    static const fw::DialogTemplate t = BuildTemplate();
    return t;
}

// Integer division drops the fraction: row 3 gives 27 / 4 = 6, row 4 gives 9 and row 5 gives 45 /
// 4 = 11. OnInitDialog reaches the same numbers by adding, so the two have to stay in step.
int LaunchSpeedText(int row) {
    return 9 * row / 4;
}

// Binds every control to its handler once. The handlers capture this, so the dialog object has to
// stay where it is as long as they can run.
CRideOptionsDlg::CRideOptionsDlg() : fw::Dialog(RideOptionsTemplate()) {
    m_state.currentRide = kNoRide;
    OnComboSelChange(IDC_RIDE_LIST, [this] { OnRideSelected(GetCurSel(IDC_RIDE_LIST)); });
    OnComboEditChange(IDC_RIDE_LIST, [this] { OnRideEdited(); });
    OnComboSelChange(IDC_VEHICLE, [this] {
        // Without this check a negative row would be cast into a valid-looking code: -1 would
        // become 255. The former code is kept instead.
        if (int row = GetCurSel(IDC_VEHICLE); row >= 0) {
            m_state.vehicle = static_cast<std::uint8_t>(row);
        }
    });
    OnComboEditChange(IDC_VEHICLE,
                      [this] { OnCodeEdited(IDC_VEHICLE, m_state.vehicle, kVehicleNameCount); });
    OnComboSelChange(IDC_MODE, [this] {
        if (int row = GetCurSel(IDC_MODE); row >= 0) {
            m_state.mode = static_cast<std::uint8_t>(row);
        }
    });
    OnComboEditChange(IDC_MODE, [this] { OnCodeEdited(IDC_MODE, m_state.mode, kModeNameCount); });
    for (const SpinnerRows& s : kSpinners) {
        // The id is copied into the handler because the loop's s no longer exists when the handler
        // runs.
        OnListSelChange(s.id, [this, id = s.id] { OnSpinnerChanged(id); });
    }
    OnClicked(IDC_FREEZE_EXCITEMENT, [this] { OnFreezeClicked(&FreezeRecord::freezeExcitement); });
    OnClicked(IDC_FREEZE_INTENSITY, [this] { OnFreezeClicked(&FreezeRecord::freezeIntensity); });
    OnClicked(IDC_FREEZE_NAUSEA, [this] { OnFreezeClicked(&FreezeRecord::freezeNausea); });
    OnClicked(IDC_FREEZE_AGE, [this] { OnFreezeClicked(&FreezeRecord::freezeAge); });
    OnClicked(IDC_APPLY_TO_ALL, [this] { OnApplyToAllClicked(); });
}

// Only the check boxes go through the exchange. The combo boxes and spinner lists are read and set
// directly by the methods that need them.
void CRideOptionsDlg::DoDataExchange(fw::DataExchange& dx) {
    fw::DDX_Check(dx, IDC_FREEZE_EXCITEMENT, m_bFreezeExcitement);
    fw::DDX_Check(dx, IDC_FREEZE_INTENSITY, m_bFreezeIntensity);
    fw::DDX_Check(dx, IDC_FREEZE_NAUSEA, m_bFreezeNausea);
    fw::DDX_Check(dx, IDC_FREEZE_AGE, m_bFreezeAge);
    fw::DDX_Check(dx, IDC_APPLY_TO_ALL, m_bApplyToAll);
}

// Each opening starts with no current ride and four cleared freeze boxes. The records in
// m_state.freezes are left alone, so their flags and values reappear once a ride is picked.
bool CRideOptionsDlg::OnInitDialog() {
    m_state.currentRide = kNoRide;
    // FillRideList only appends, so slots left from an earlier opening would shift the rows
    // against their rides.
    m_rowSlots.clear();
    m_unshown.fill(std::nullopt);
    m_bFreezeExcitement = m_bFreezeIntensity = m_bFreezeNausea = m_bFreezeAge = 0;
    fw::Dialog::OnInitDialog();
    // No ride freeze record is current until a ride is chosen.
    EnableFreezeBoxes(false);

    for (std::string_view name : VehicleNames()) {
        AddString(IDC_VEHICLE, std::string(name));
    }
    for (std::string_view name : ModeNames()) {
        AddString(IDC_MODE, std::string(name));
    }
    auto addRow = [this](int id, std::string text) {
        AddString(id, std::move(text));
        SetItemHeight(id, kSpinnerItemHeight);
    };
    // Rows are added upwards from 0 so that the row index is the value itself: 13 rows give 0..12
    // trains.
    for (int r = 0; r < kTrainRows; ++r) {
        addRow(IDC_TRAINS, std::to_string(r));
    }
    for (int r = 0; r < kCarRows; ++r) {
        addRow(IDC_CARS, std::to_string(r));
    }
    // Built as the speed grows: by 2 per row, by 3 after every fourth.
    int speed = 0;
    for (int r = 0; r < kLaunchSpeedRows; ++r) {
        addRow(IDC_LAUNCH_SPEED, std::to_string(speed));
        // At r = 3 the step is 3, so the rows read 0, 2, 4, 6, 9, 11 and so on.
        speed += (r + 1) % 4 == 0 ? 3 : 2;
    }
    // One loop serves the ratings and the age because kRatingRows and kAgeRows are equal. If they
    // ever differ, the age list needs its own loop, since LoadCurrentRide tests ages against
    // kAgeRows.
    for (int r = 0; r < kRatingRows; ++r) {
        const std::string rating = RatingText(r);
        addRow(IDC_EXCITEMENT, rating);
        addRow(IDC_INTENSITY, rating);
        addRow(IDC_NAUSEA, rating);
        addRow(IDC_RIDE_AGE, std::to_string(r));
    }
    FillRideList();
    return true;
}

// Lists the slots in use and notes the slot behind each row. With slots 0, 2 and 5 in use,
// m_rowSlots is {0, 2, 5} and row 1 means slot 2. This holds only while the box keeps its rows in
// the order they were added.
void CRideOptionsDlg::FillRideList() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // The copy includes the custom names because DisplayName reads them for renamed rides.
    CRideTableCopy table(game, true);
    if (!table.Loaded()) {
        game.Fail();  // the game went away: say so rather than list nothing true
        return;
    }
    for (int slot = 0; slot < layout::kRideCount; ++slot) {
        if (table.InUse(slot)) {
            AddString(IDC_RIDE_LIST, table.DisplayName(slot));
            m_rowSlots.push_back(slot);
        }
    }
}

// The reverse of m_rowSlots: from slot to row. It gives -1 when no ride is current, which
// OnRideEdited passes on as the search start.
int CRideOptionsDlg::RowOfCurrentRide() const {
    for (std::size_t row = 0; row < m_rowSlots.size(); ++row) {
        if (m_rowSlots[row] == m_state.currentRide) {
            return static_cast<int>(row);
        }
    }
    return -1;
}

// Rows outside m_rowSlots are ignored, which covers both no selection and a list that could not be
// filled. currentRide has to be set before LoadCurrentRide, which takes its slot from there.
void CRideOptionsDlg::OnRideSelected(int row) {
    if (row < 0 || row >= static_cast<int>(m_rowSlots.size())) {
        return;
    }
    m_state.currentRide = static_cast<std::uint8_t>(m_rowSlots[static_cast<std::size_t>(row)]);
    EnableFreezeBoxes(true);
    LoadCurrentRide();
}

// Lets the user find a ride by typing. A match is passed to OnRideSelected, so it loads just like
// a ride picked from the list; without a match the current ride stays.
void CRideOptionsDlg::OnRideEdited() {
    // Longer text is cut before the search: "Roller Coaster" is looked up as "Roller Co".
    const std::string prefix = GetText(IDC_RIDE_LIST).substr(0, kPrefixSearchChars);
    if (prefix.empty()) {
        return;
    }
    int row = FindStringPrefix(IDC_RIDE_LIST, RowOfCurrentRide(), prefix);
    if (row >= 0) {
        SetCurSel(IDC_RIDE_LIST, row);
        OnRideSelected(row);
    }
}

// Shared by the vehicle and mode boxes; code refers to the matching byte in m_state and changes
// only when a row is found.
void CRideOptionsDlg::OnCodeEdited(int id, std::uint8_t& code, int rows) {
    const std::string prefix = GetText(id).substr(0, kPrefixSearchChars);
    if (prefix.empty()) {
        return;
    }
    // The game's byte can lie beyond the list. A vehicle code of 200 has no place among 88 rows,
    // so the search then gets -1 as its start.
    int row = FindStringPrefix(id, code < rows ? code : -1, prefix);
    if (row >= 0) {
        SetCurSel(id, row);
        code = static_cast<std::uint8_t>(row);
    }
}

void CRideOptionsDlg::OnSpinnerChanged(int id) {
    const int top = GetTopIndex(id);
    if (top < 0) {
        return;
    }
    // Cannot be -1 here, because the constructor registers this handler only for the ids in
    // kSpinners.
    const int index = SpinnerIndex(id);
    // The user moved this list: from now on its visible row is the value.
    m_unshown[static_cast<std::size_t>(index)].reset();
    // The casts lose nothing: the highest rows are 12, 100 and 254 for the byte fields and 2000
    // for the 16-bit ones.
    switch (id) {
        case IDC_TRAINS:
            m_state.trains = static_cast<std::uint8_t>(top);
            break;
        case IDC_CARS:
            m_state.cars = static_cast<std::uint8_t>(top);
            break;
        case IDC_LAUNCH_SPEED:
            m_state.launchSpeed = static_cast<std::uint8_t>(top);
            break;
        case IDC_EXCITEMENT:
            m_state.excitement = static_cast<std::uint16_t>(top);
            break;
        case IDC_INTENSITY:
            m_state.intensity = static_cast<std::uint16_t>(top);
            break;
        case IDC_NAUSEA:
            m_state.nausea = static_cast<std::uint16_t>(top);
            break;
        case IDC_RIDE_AGE:
            m_state.age = static_cast<std::uint16_t>(top);
            break;
        default:
            break;
    }
}

// Reads the whole record in one call, then fills the controls, m_state and m_unshown from that
// copy. The freeze boxes come from the trainer's own record for the slot, not from the game.
void CRideOptionsDlg::LoadCurrentRide() {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    const int s = m_state.currentRide;
    // Zeroed so that a failed read leaves defined values to show.
    std::uint8_t record[layout::kRideStride] = {};
    const bool read = game.ReadBytes(layout::RideRecord(s), record, sizeof record);
    const std::uint16_t date = read ? game.Read16(layout::kDateCounter) : 0;
    // Joins two bytes, low byte first: 0xC1 followed by 0x02 gives 0x02C1, which is 705, a rating
    // of 7.05.
    auto u16 = [&record](std::uint32_t f) {
        return static_cast<std::uint16_t>(record[f] | (record[f + 1] << 8));
    };
    m_state.vehicle = record[layout::kRideVehicle];
    SetCurSel(IDC_VEHICLE, m_state.vehicle);
    m_state.mode = record[layout::kRideMode];
    SetCurSel(IDC_MODE, m_state.mode);
    // Kept exactly as read, because an age is rounded and cannot give the same date back.
    m_buildDateRead = u16(layout::kRideBuildDate);
    // Held as signed 32-bit values in the order of kSpinners, so that a negative age is still
    // negative in the range test below.
    const std::int32_t values[] = {
        record[layout::kRideTrains],      record[layout::kRideCars],
        record[layout::kRideLaunchSpeed], u16(layout::kRideExcitement),
        u16(layout::kRideIntensity),      u16(layout::kRideNausea),
        RideAge(date, m_buildDateRead),
    };
    m_state.trains = record[layout::kRideTrains];
    m_state.cars = record[layout::kRideCars];
    m_state.launchSpeed = record[layout::kRideLaunchSpeed];
    m_state.excitement = u16(layout::kRideExcitement);
    m_state.intensity = u16(layout::kRideIntensity);
    m_state.nausea = u16(layout::kRideNausea);
    m_state.age = static_cast<std::uint16_t>(values[6]);
    for (std::size_t i = 0; i < std::size(kSpinners); ++i) {
        // A game value of 20 trains has no row in a 13-row list, and neither has an age of -3.
        // Such values are kept in m_unshown, so that OK does not replace them with whatever row is
        // on top.
        const bool shown = values[i] >= 0 && values[i] < kSpinners[i].rows;
        m_unshown[i] = shown ? std::nullopt : std::optional<std::int32_t>(values[i]);
        SetTopIndex(kSpinners[i].id, values[i]);
    }
    // freezes has 255 entries, 0..254, so kNoRide (255) must not get this far.
    const FreezeRecord& f = m_state.freezes[static_cast<std::size_t>(s)];
    m_bFreezeExcitement = f.freezeExcitement != 0 ? 1 : 0;
    m_bFreezeIntensity = f.freezeIntensity != 0 ? 1 : 0;
    m_bFreezeNausea = f.freezeNausea != 0 ? 1 : 0;
    m_bFreezeAge = f.freezeAge != 0 ? 1 : 0;
    // Moves the four flags just set into the check boxes, which would otherwise still show the
    // previous ride's.
    UpdateData(false);
    if (!read) {
        game.Fail();  // the fields above show 0; the user is told the game did not answer
    }
}

// With 20 trains read and the list untouched this gives 20; once the user scrolls,
// OnSpinnerChanged clears the entry and the top row counts. The id must be one from kSpinners.
std::int32_t CRideOptionsDlg::SpinnerValue(int id) const {
    const auto& unshown = m_unshown[static_cast<std::size_t>(SpinnerIndex(id))];
    return unshown ? *unshown : GetTopIndex(id);
}

void CRideOptionsDlg::OnOK() {
    // Runs ahead of the checks, so it happens even when there is no game or no ride to write to.
    fw::Dialog::OnOK();
    CheckedWriter game;
    if (!game.Connected() || m_state.currentRide == kNoRide) {
        return;
    }
    const int s = m_state.currentRide;
    const std::uint32_t record = layout::RideRecord(s);
    SharedState& st = m_state;
    // All seven values are taken afresh from the lists or m_unshown, so the write does not depend
    // on OnSpinnerChanged having run for each of them.
    st.trains = static_cast<std::uint8_t>(SpinnerValue(IDC_TRAINS));
    st.cars = static_cast<std::uint8_t>(SpinnerValue(IDC_CARS));
    st.launchSpeed = static_cast<std::uint8_t>(SpinnerValue(IDC_LAUNCH_SPEED));
    st.excitement = static_cast<std::uint16_t>(SpinnerValue(IDC_EXCITEMENT));
    st.intensity = static_cast<std::uint16_t>(SpinnerValue(IDC_INTENSITY));
    st.nausea = static_cast<std::uint16_t>(SpinnerValue(IDC_NAUSEA));
    st.age = static_cast<std::uint16_t>(SpinnerValue(IDC_RIDE_AGE));
    game.Write8(record + layout::kRideVehicle, st.vehicle);
    game.Write8(record + layout::kRideMode, st.mode);
    game.Write8(record + layout::kRideTrains, st.trains);
    game.Write8(record + layout::kRideCars, st.cars);
    game.Write16(record + layout::kRideLaunchSpeed, st.launchSpeed);
    game.Write16(record + layout::kRideExcitement, st.excitement);
    game.Write16(record + layout::kRideIntensity, st.intensity);
    game.Write16(record + layout::kRideNausea, st.nausea);
    // The last entry belongs to the age, so IDC_RIDE_AGE has to stay last in kSpinners.
    if (m_unshown[std::size(kSpinners) - 1]) {
        // An age the list could not show, left alone: the build date goes back as it was.
        game.Write16(record + layout::kRideBuildDate, m_buildDateRead);
    } else {
        // The game stores a build date and not an age, so the age is counted back from the date at
        // this moment: date 100 and age 5 give 60.
        const std::uint16_t date = game.Read16(layout::kDateCounter);
        game.Write16(record + layout::kRideBuildDate, BuildDateForAge(date, st.age));
    }
    // After a failure the freeze records keep their old values and no success message appears.
    if (!game.ok()) {
        return;
    }
    // The values are stored whether or not their freeze flags are set; the flags change only
    // through the check box handlers.
    FreezeRecord& f = st.freezes[static_cast<std::size_t>(s)];
    f.excitement = st.excitement;
    f.intensity = st.intensity;
    f.nausea = st.nausea;
    f.age = st.age;
    if (m_bApplyToAll) {
        CopyFrozenValuesToAll();
    }
    UpdateFreezeActive();
    ShowGameMessage("Ride Modified");
}

// Includes the ALL rides box, because its handler too starts from the current ride's record and
// does nothing without one.
void CRideOptionsDlg::EnableFreezeBoxes(bool enabled) {
    for (int id : {IDC_FREEZE_EXCITEMENT, IDC_FREEZE_INTENSITY, IDC_FREEZE_NAUSEA, IDC_FREEZE_AGE,
                   IDC_APPLY_TO_ALL}) {
        EnableControl(id, enabled);
    }
}

// The member pointer lets one handler serve all four flags. It flips the stored flag without
// looking at the box, so the two agree because LoadCurrentRide set the box from the same record.
void CRideOptionsDlg::OnFreezeClicked(std::int32_t FreezeRecord::*flag) {
    if (m_state.currentRide == kNoRide) {
        return;
    }
    std::int32_t& value = m_state.freezes[m_state.currentRide].*flag;
    value = value == 0 ? 1 : 0;
}

void CRideOptionsDlg::OnApplyToAllClicked() {
    if (m_state.currentRide == kNoRide) {
        return;
    }
    m_bApplyToAll = m_bApplyToAll == 0 ? 1 : 0;
    // A copy, because the loop also passes over the current ride's own record. Only flags are
    // spread here, while the frozen values wait for OnOK. Switching the box off clears the flags
    // of every slot and does not bring back earlier ones.
    const FreezeRecord current = m_state.freezes[m_state.currentRide];
    for (FreezeRecord& f : m_state.freezes) {
        if (m_bApplyToAll) {
            f.freezeExcitement = current.freezeExcitement;
            f.freezeIntensity = current.freezeIntensity;
            f.freezeNausea = current.freezeNausea;
            f.freezeAge = current.freezeAge;
        } else {
            f.freezeExcitement = f.freezeIntensity = f.freezeNausea = f.freezeAge = 0;
        }
    }
}

}  // namespace vextor
