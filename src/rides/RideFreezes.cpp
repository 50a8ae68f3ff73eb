// Frozen ride values: spreading them, the freeze-active flag, and writing them back once a
// second from the idle heartbeat.
#include "gamelink/GameWrites.h"
#include "rides/RideLayout.h"
#include "rides/RideOptionsDlg.h"
#include "rides/RideTable.h"

namespace vextor {

namespace layout = ride_layout;

void CRideOptionsDlg::CopyFrozenValuesToAll() {
    for (FreezeRecord& f : m_state.freezes) {
        f.excitement = m_state.excitement;
        f.intensity = m_state.intensity;
        f.nausea = m_state.nausea;
        f.age = m_state.age;
    }
}

void CRideOptionsDlg::UpdateFreezeActive() {
    m_bFreezeActive = 0;
    for (const FreezeRecord& f : m_state.freezes) {
        if (f.freezeExcitement || f.freezeIntensity || f.freezeNausea || f.freezeAge) {
            m_bFreezeActive = 1;
            return;
        }
    }
}

void CRideOptionsDlg::ReapplyRideFreezes() {
    CheckedWriter game;
    if (!game.Connected()) {
        m_bFreezeActive = 0;
        return;
    }
    CRideTableCopy table(game);
    // The date is read once for the walk, which takes far less than one of its steps.
    const std::uint16_t date = game.Read16(layout::kDateCounter);
    if (!table.Loaded()) {
        game.Fail();
    }
    for (int s = 0; s < layout::kRideCount && game.ok(); ++s) {
        if (table.ClassOf(s) != layout::RIDE_CLASS_RIDE) {
            continue;
        }
        const FreezeRecord& f = m_state.freezes[static_cast<std::size_t>(s)];
        if (f.freezeExcitement) {
            table.Put16(s, layout::kRideExcitement, f.excitement);
        }
        if (f.freezeIntensity) {
            table.Put16(s, layout::kRideIntensity, f.intensity);
        }
        if (f.freezeNausea) {
            table.Put16(s, layout::kRideNausea, f.nausea);
        }
        if (f.freezeAge) {
            table.Put16(s, layout::kRideBuildDate, BuildDateForAge(date, f.age));
        }
    }
    if (!game.ok()) {
        m_bFreezeActive = 0;
    }
}

}  // namespace vextor
