// The Peeps menu and the Special menu's crowd events: guest options, trams, Home Time, Lunch
// Time, the disasters and Fast Staff.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"
#include "gamelink/GameWrites.h"
#include "guests/GuestLayout.h"

namespace vextor {

namespace {

namespace layout = guest_layout;

// A tram through the shared accessor; its message only once the game took the size.
void Tram(std::uint8_t size, const char* message) {
    CheckedWriter game(g_game, true);
    if (game.Connected() && game.Write8(layout::kGuestArrival, size)) {
        ShowGameMessage(message);
    }
}

// An event walk, then its message when the walk went through. After a refused write the
// failure has been reported and no success is claimed.
void Event(WalkResult result, const char* message) {
    if (result == WalkResult::Done) {
        ShowGameMessage(message);
    }
}

}  // namespace

void HomeTimeCommand(CVextorTrainerApp& app) {
    if (!g_game.Connect(true)) {
        app.m_bHomeTime = 0;
        return;
    }
    // Each step reports its own failure; the first one ends the command, so nothing is written
    // or confirmed after a box.
    const std::size_t problems = ProblemsReported();
    const auto failed = [problems] { return ProblemsReported() != problems; };
    if (app.m_bHomeTime == 0) {
        app.m_parkOptions.OpenClosePark(false);
        if (failed() || app.m_guestOptions.SendGuestsHome() != WalkResult::Done) {
            return;
        }
        app.m_bHomeTime = 1;
        ShowGameMessage("Time To Go Home!");
        if (failed()) {
            return;
        }
    }
    if (app.m_parkOptions.SetWeatherNight()) {
        app.m_rideOptions.CloseRidesForHomeTime();
    }
}

void RegisterGuestCommands(CVextorTrainerApp& app) {
    CGuestOptionsDlg& guests = app.m_guestOptions;
    CParkOptionsDlg& park = app.m_parkOptions;
    CBannersDlg& banners = app.m_banners;

    app.OnCommand(ID_MODIFY_GUEST_OPTIONS, [&guests] { guests.DoModal(); });
    app.OnCommand(ID_MODIFY_GUESTS, [&guests] { guests.ModifyGuests(); });

    struct TramCommand {
        int id;
        std::uint8_t size;
        const char* message;
    };
    static constexpr TramCommand kTrams[] = {
        {ID_TRAM_HUGE, layout::kHugeTram, "Huge Tram Has Arrived!"},
        {ID_TRAM_LARGE, layout::kLargeTram, "Large Tram Has Arrived!"},
        {ID_TRAM_MEDIUM, layout::kMediumTram, "Medium Tram Has Arrived!"},
        {ID_TRAM_SMALL, layout::kSmallTram, "Small Tram Has Arrived!"},
    };
    for (const TramCommand& tram : kTrams) {
        app.OnCommand(tram.id, [&tram] { Tram(tram.size, tram.message); });
    }
    app.OnCommand(ID_FAST_STAFF, [&guests] { guests.MakeStaffFaster(); });

    app.OnCommand(ID_HOME_TIME, [&app] { HomeTimeCommand(app); });
    app.OnCommand(ID_LUNCH_TIME,
                  [&guests] { Event(guests.MakeGuestsHungry(), "Guests Are Hungry"); });
    app.OnCommand(ID_EPIDEMIC, [&guests] {
        Event(guests.StartEpidemic(), "Guests Say Your Burgers Taste Funny");
    });
    app.OnCommand(ID_SPONTANEOUS_COMBUSTION, [&guests] {
        Event(guests.StartCombustion(), "\"It's Rather Hot In This Park!\"");
    });
    // Riot and Stop Disaster have a second step with a connection of its own; it runs only
    // when the first went through (after a warning it could only warn again, after an "Error"
    // box it would write on past the failure).
    app.OnCommand(ID_RIOT, [&guests, &park] {
        if (guests.StartRiot() != WalkResult::Done) {
            return;
        }
        const std::size_t problems = ProblemsReported();
        park.VandalizePaths();
        if (ProblemsReported() == problems) {
            ShowGameMessage("Guests Are Rioting");
        }
    });
    app.OnCommand(ID_POWER_SURGE, [&banners] {
        if (banners.SetPowerSurge(1)) {
            ShowGameMessage("Reports Of A Power Surge");
        }
    });
    app.OnCommand(ID_STOP_DISASTER, [&guests, &banners] {
        if (guests.StopGuestDisasters() != WalkResult::Done) {
            return;
        }
        if (banners.SetPowerSurge(0)) {
            ShowGameMessage("Disasters Stopped");
        }
    });
}

}  // namespace vextor
