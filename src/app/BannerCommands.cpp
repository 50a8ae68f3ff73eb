// The Special menu's banner and show items, on m_banners.
#include "app/Commands.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/CommandIds.h"
#include "gamelink/GameMessage.h"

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
    // Each shows its message whatever the titles' outcome.
    for (const Shows& shows : kShows) {
        app.OnCommand(shows.id, [&banners, &shows] {
            banners.SetShowTitles(shows.chain);
            ShowGameMessage(shows.message);
        });
    }
}

}  // namespace vextor
