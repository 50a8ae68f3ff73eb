// The crowd events: home time, lunch time, the guest disasters and fast staff.
#include "gamelink/GameMessage.h"
#include "gamelink/GameWrites.h"
#include "guests/GuestLayout.h"
#include "guests/GuestOptionsDlg.h"
#include "guests/PersonWalk.h"

namespace vextor {

namespace layout = guest_layout;

namespace {

// The shared frame of the events: it gives up before visiting any record when there is no
// connection, and otherwise turns the writer's final state into the result.
WalkResult Walk(PersonTest test, const std::function<void(CPersonRecord&)>& visit) {
    CheckedWriter game;
    if (!game.Connected()) {
        return WalkResult::NotRunning;
    }
    WalkPersons(game, test, visit);
    // Read only after WalkPersons has sent its batch, so a refusal among the last writes also
    // gives Failed.
    return game.ok() ? WalkResult::Done : WalkResult::Failed;
}

}  // namespace

WalkResult CGuestOptionsDlg::SendGuestsHome() {
    return Walk(PersonTest::Guest,
                [](CPersonRecord& guest) { guest.Set8(layout::kGoHome, layout::kGoingHome); });
}

WalkResult CGuestOptionsDlg::MakeGuestsHungry() {
    // The options are cleared inside the visit, so a walk that finds no guest leaves both as they
    // were.
    return Walk(PersonTest::Guest, [this](CPersonRecord& guest) {
        // Fed guests would otherwise be fed again by the timed options.
        m_bReduceHunger = 0;
        guest.Set8(layout::kHunger, layout::kStarving);
        m_bReduceThirst = 0;
        guest.Set8(layout::kThirst, layout::kParched);
    });
}

WalkResult CGuestOptionsDlg::StartEpidemic() {
    return Walk(PersonTest::Guest, [this](CPersonRecord& guest) {
        m_bReduceNausea = 0;
        guest.Set8(layout::kNausea, layout::kSick);
        // Nausea takes two adjacent bytes, and both are set.
        guest.Set8(layout::kNausea + 1, layout::kSick);
        m_bReduceBathroom = 0;
        guest.Set8(layout::kBathroom, layout::kDesperate);
    });
}

WalkResult CGuestOptionsDlg::StartRiot() {
    return Walk(PersonTest::Guest, [](CPersonRecord& guest) {
        // 0xF3 is queued before 0xC9, so the two never join into one run and go out in this order.
        guest.Set8(layout::kRiot2, layout::kRiot2Value);
        guest.Set8(layout::kRiot1, layout::kRiot1Value);
    });
}

WalkResult CGuestOptionsDlg::StartCombustion() {
    return Walk(PersonTest::Guest,
                [](CPersonRecord& guest) { guest.Set8(layout::kCombustion, layout::kBurning); });
}

WalkResult CGuestOptionsDlg::StopGuestDisasters() {
    // Undoes combustion, epidemic and riot only; the hunger, thirst and go-home bytes are left
    // alone.
    return Walk(PersonTest::Guest, [](CPersonRecord& guest) {
        guest.Set8(layout::kCombustion, layout::kCalm);
        guest.Set8(layout::kNausea, layout::kNoNausea);
        guest.Set8(layout::kNausea + 1, layout::kNoNausea);
        guest.Set8(layout::kBathroom, layout::kNoBathroomNeed);
        guest.Set8(layout::kRiot2, layout::kCalm);
        guest.Set8(layout::kRiot1, layout::kCalm);
    });
}

WalkResult CGuestOptionsDlg::MakeStaffFaster() {
    const WalkResult result = Walk(PersonTest::Staff, [](CPersonRecord& staff) {
        staff.Set8(layout::kEnergy, layout::kFastStaff);
        staff.Set8(layout::kEnergy + 1, layout::kFastStaff);
    });
    // A failed walk shows no success message, though staff visited before the refusal may already
    // have been changed.
    if (result == WalkResult::Done) {
        ShowGameMessage("Staff Will Now Work Faster");
    }
    return result;
}

}  // namespace vextor
