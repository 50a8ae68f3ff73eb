// The Special menu's banner and show items, on m_banners.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameMessage.h"
#include "gamelink/GameProcess.h"

namespace vextor {

void RegisterBannerCommands(CVextorTrainerApp& app) {
    CBannersDlg& banners = app.m_banners;
    app.OnCommand(ID_MODIFY_BANNERS, [&banners] { banners.DoModal(); });

    struct Shows {
        int id;
        std::int16_t chain;
        const char* message;
    };
    static constexpr Shows kShows[] = {
        {ID_SHOWS_SIX_FLAGS, 0, "Six Flags Films And Shows"},
        {ID_SHOWS_CEDAR_FAIR, 1, "Cedar Fair Films And Shows"},
        {ID_SHOWS_PARAMOUNT, 2, "Paramount Films And Shows"},
        {ID_SHOWS_DISNEY, 3, "Disney Films And Shows"},
    };
    // Each confirms only titles the game took: after the "Error" box a confirmation would
    // report the failure as a success.
    for (const Shows& shows : kShows) {
        app.OnCommand(shows.id, [&banners, &shows] {
            const std::size_t problems = ProblemsReported();
            banners.SetShowTitles(shows.chain);
            if (ProblemsReported() == problems) {
                ShowGameMessage(shows.message);
            }
        });
    }
}

}  // namespace vextor
