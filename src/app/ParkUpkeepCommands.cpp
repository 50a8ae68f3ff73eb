// The rest of the Park menu (cash, rating, entry fee, scenarios, advertisements, Fix Park, Renew
// Park Data, park options and upkeep, Keep Park Tidy) and the Special menu's message items.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "app/resources/ShellDialogs.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "park/CodePatches.h"
#include "park/EntryFeeDlg.h"

namespace vextor {

void RegisterParkCommands(CVextorTrainerApp& app) {
    CParkOptionsDlg& park = app.m_parkOptions;

    app.OnCommand(ID_FREEZE_CASH, [&app] { FreezeCashCommand(app.m_bFreezeCash); });
    app.OnCommand(ID_FREEZE_PARK_RATING, [&app] {
        FreezeParkRatingCommand(app.m_bFreezeParkRating, app.m_ratingStoreBytes);
    });
    app.OnCommand(ID_SET_ENTRY_FEE, [] {
        // A fresh dialog each time, so the field starts at 0.
        CEntryFeeDlg dialog;
        dialog.DoModal();
    });

    app.OnCommand(ID_ENABLE_ALL_SCENARIOS, [] { EnableAllScenariosCommand(); });
    app.OnCommand(ID_WIN_CURRENT_SCENARIO, [&app] {
        WinCurrentScenarioCommand(app.m_bFreezeParkRating, app.m_ratingStoreBytes);
    });

    app.OnCommand(ID_RENEW_ADVERTISEMENTS, [&park] {
        if (park.SetAdvertisements(true)) {
            ShowGameMessage("Advertisments Renewed");
        }
    });
    app.OnCommand(ID_CANCEL_ADVERTISEMENTS, [&app, &park] {
        if (park.SetAdvertisements(false)) {
            ShowGameMessage("Advertisments Cancelled");
        }
        app.m_bFreezeAdvertisements = 0;
    });
    app.OnCommand(ID_FREEZE_ADVERTISEMENTS, [&app] {
        const std::size_t problems = ProblemsReported();
        ShowGameMessage(app.m_bFreezeAdvertisements ? "Advertisments Unfrozen"
                                                    : "Advertisments Frozen");
        // A confirmation the game refused ("Error") leaves the freeze as it was.
        if (ProblemsReported() == problems) {
            app.m_bFreezeAdvertisements = app.m_bFreezeAdvertisements ? 0 : 1;
        }
    });

    app.OnCommand(ID_FIX_PARK, [&park] { park.FixPark(true); });
    app.OnCommand(ID_RENEW_PARK_DATA, [&park] {
        // The only message the clearing leaves, once every step reached the game.
        if (park.RenewParkData()) {
            ShowGameMessage(HomepageAddress());
        }
    });

    app.OnCommand(ID_MODIFY_PARK_OPTIONS, [&park] { park.DoModal(); });
    app.OnCommand(ID_MODIFY_PARK, [&park] {
        // After a failure ("Warning" or "Error") a confirmation would report it as a success.
        const std::size_t problems = ProblemsReported();
        park.ApplyParkOptions();
        if (ProblemsReported() == problems) {
            ShowGameMessage("Park Modified");
        }
    });
    app.OnCommand(ID_KEEP_PARK_TIDY, [&app, &park] {
        if (!park.ToggleParkTidy(app.m_bKeepParkTidy)) {
            return;
        }
        app.m_bKeepParkTidy = app.m_bKeepParkTidy ? 0 : 1;
        ShowGameMessage(app.m_bKeepParkTidy ? "Guests Will Not Vomit or Litter"
                                            : "Guests May Vomit or Litter");
    });

    app.OnCommand(ID_ADD_CUSTOM_MESSAGE, [&app] { app.m_customMessage.DoModal(); });
    app.OnCommand(ID_CLEAR_MESSAGES, [&park] { park.ClearGameMessages(); });
}

void SyncCodePatchToggles(CVextorTrainerApp& app) {
    const CodePatchStates states = ReadCodePatchStates();
    app.m_bFreezeCash = states.cashFrozen ? 1 : 0;
    app.m_bFreezeParkRating = states.ratingFrozen ? 1 : 0;
    app.m_bKeepParkTidy = states.parkTidy ? 1 : 0;
}

}  // namespace vextor
