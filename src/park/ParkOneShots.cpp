// One-shot park commands: advertisements, Fix Park, Renew Park Data and Clear Messages.
#include <array>
#include <functional>
#include <vector>

#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "gamelink/GameWrites.h"
#include "gamelink/MessageSlot.h"
#include "park/ParkLayout.h"
#include "park/ParkOptionsDlg.h"

namespace vextor {

namespace layout = park_layout;

bool CParkOptionsDlg::SetAdvertisements(bool renew) {
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    // A campaign byte that cannot be read counts as not running (the block reads as zeros).
    std::array<std::uint8_t, layout::kCampaignCount> campaigns{};
    game.ReadBytes(layout::kCampaigns, campaigns.data(), campaigns.size());
    // Testing ok() on each pass ends the loop at the first refused write, and later campaigns keep
    // their bytes.
    for (int i = 0; i < layout::kCampaignCount && game.ok(); ++i) {
        // Skipping zeros means that renewing never starts a campaign: bytes 0 and 3 become 0 and 6
        // when renewed, 0 and 0 when cancelled.
        if (campaigns[i] != 0) {
            game.Write8(layout::kCampaigns + static_cast<std::uint32_t>(i),
                        renew ? layout::kCampaignRenewed : layout::kCampaignCancelled);
        }
    }
    return game.ok();
}

void CParkOptionsDlg::FixPark(bool announce) {
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // A byte that is already 0 needs no write and still leads to the message; only a refused write
    // returns early.
    if (game.Read8(layout::kFixByte) != 0 && !game.Write8(layout::kFixByte, 0)) {
        return;
    }
    if (announce) {
        ShowGameMessage("Park Has Been Fixed");
    }
}

bool CParkOptionsDlg::RenewParkData() {
    CheckedWriter game;
    if (!game.Connected()) {
        return false;
    }
    // Each step reports its own failure; the first one stops the sequence.
    const std::size_t problems = ProblemsReported();
    const std::function<void()> steps[] = {
        [this] { ResetDate(); },
        [this] { ResetRides(false); },
        [this] { ClearGameMessages(); },
    };
    for (const auto& step : steps) {
        step();
        // The steps return nothing and write through their own CheckedWriter, so this function's
        // game.ok() cannot show their failures. A problem count that differs from the one taken
        // before the first step does.
        if (ProblemsReported() != problems) {
            return false;
        }
    }
    for (const layout::ParkField& field : layout::kRenewFields) {
        game.Write(field.offset, field.width, field.value);
    }
    // The loop ignores each write's result; a refusal among the three fields shows up here.
    return game.ok();
}

void CParkOptionsDlg::ClearGameMessages() {
    namespace slot = message_slot;
    CheckedWriter game;
    if (!game.Connected()) {
        return;
    }
    // kAreaLast is itself part of the area, hence the + 1: an area from 10 to 19 takes 10 zeros.
    const std::vector<std::uint8_t> zeros(slot::kAreaLast - slot::kAreaStart + 1, 0);
    game.WriteBytes(slot::kAreaStart, zeros.data(), zeros.size());
}

}  // namespace vextor
