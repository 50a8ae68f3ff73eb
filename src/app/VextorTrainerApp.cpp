#include "app/VextorTrainerApp.h"

#include <initializer_list>
#include <iostream>
#include <string>
#include <vector>

#include "app/AboutDlg.h"
#include "app/AuditLog.h"
#include "app/CommandLine.h"
#include "app/CommandServices.h"
#include "app/Commands.h"
#include "app/UserGuide.h"
#include "app/resources/CommandIds.h"
#include "fw/DialogTemplates.h"
#include "fw/UiHost.h"
#include "landscape/BuildMark.h"

namespace vextor {

CVextorTrainerApp::CVextorTrainerApp() {
    BuildCommandMap();
    // The member dialogs' templates are among the program's, whoever defines them.
    for (const fw::Dialog* dialog :
         std::initializer_list<const fw::Dialog*>{&m_landscape, &m_guestOptions, &m_rideOptions,
                                                  &m_parkOptions, &m_banners, &m_customMessage}) {
        fw::RegisterDialogTemplate(dialog->Template());
    }
}

CVextorTrainerApp::~CVextorTrainerApp() = default;

void CVextorTrainerApp::BuildCommandMap() {
    OnCommand(ID_APP_ABOUT, [this] { OnAppAbout(); });
    OnCommand(ID_APP_EXIT, [this] { Quit(); });
    OnCommand(ID_HELP_INDEX, [this] { OnHelpIndex(); });

    // The option dialogs (Modify Park Options..., Modify Ride Options..., Modify Banners...,
    // Add Custom Message...) are added with their controls and their own OK handlers; until
    // then their items stay grayed.

    // Check marks of the toggle items.
    const std::pair<int, std::int32_t CVextorTrainerApp::*> checks[] = {
        {ID_FREEZE_TIME, &CVextorTrainerApp::m_bFreezeTime},
        {ID_FREEZE_WEATHER, &CVextorTrainerApp::m_bFreezeWeather},
        {ID_KEEP_PARK_TIDY, &CVextorTrainerApp::m_bKeepParkTidy},
        {ID_FREEZE_ADVERTISEMENTS, &CVextorTrainerApp::m_bFreezeAdvertisements},
        {ID_FREEZE_PARK_RATING, &CVextorTrainerApp::m_bFreezeParkRating},
        {ID_FREEZE_CASH, &CVextorTrainerApp::m_bFreezeCash},
    };
    for (const auto& [id, toggle] : checks) {
        OnUpdateCommandUI(id,
                          [this, toggle](fw::CommandUI& ui) { ui.SetCheck(this->*toggle == 1); });
    }

    // Each subsystem's commands; they may replace any of the entries above.
    RegisterParkStateCommands(*this);
    RegisterParkCommands(*this);
    RegisterRideCommands(*this);
    RegisterLandscapeCommands(*this);
    RegisterBannerCommands(*this);
    RegisterGuestCommands(*this);
}

bool CVextorTrainerApp::InitInstance() {
    // The document and its window: the frame with the menu, the icon and the view.
    m_document = std::make_unique<CVextorTrainerDoc>();

    std::vector<std::string> args;
    if (m_argc && m_argv) {
        for (int i = 1; i < *m_argc && m_argv[i]; ++i) {
            args.emplace_back(m_argv[i]);
        }
    }
    CommandLineOutcome cmd = ParseCommandLine(args, true);
    if (!cmd.run) {
        std::cout << cmd.out << std::flush;
        std::cerr << cmd.err << std::flush;
        m_commandLineExit = cmd.exitCode;
        return false;
    }
    if (cmd.request.audit) {
        EnableWriteAudit(*this, std::cerr);
    }
    if (!m_document->OnNewDocument()) {
        return false;
    }
    m_frame = std::make_unique<CMainFrame>(fw::Ui().PrimaryScreenWidth());
    SetMainFrame(m_frame.get());

    m_bFreezeTime = 0;
    m_bFreezeWeather = 0;
    m_bHomeTime = 0;
    m_bKeepParkTidy = 0;
    m_bFreezeAdvertisements = 0;
    m_bFreezeParkRating = 0;
    m_bFreezeCash = 0;

    fw::Ui().ShowFrame(*m_frame);
    if (m_bCommandServices) {
        m_services = std::make_unique<CCommandServices>(*this);
        m_services->Listen();
        m_services->GrabHotKeys();
        m_services->QuitOnTerminationSignal();
    }
    return true;
}

bool CVextorTrainerApp::OnIdle(long count) {
    fw::App::OnIdle(count);
    m_heartbeat.Run();
    if (m_services) {
        m_services->OnIdle();
    }
    return true;
}

int CVextorTrainerApp::IdleWaitMilliseconds() {
    return m_heartbeat.WaitMilliseconds();
}

void CVextorTrainerApp::OnGameDiscovered() {
    // The value freezes (Freeze Time, Freeze Weather and the other timed tasks) need nothing
    // here: their toggles stay on while the game is away and their tasks resume on the new
    // game at their next interval. The code freezes live in the game's code, so their toggles
    // take what the new game holds.
    SyncCodePatchToggles(*this);
    // A build mark set in another game's element list means nothing in this one.
    ClearBuildMark();
}

void CVextorTrainerApp::OnAppAbout() {
    CAboutDlg about;
    about.DoModal();
}

void CVextorTrainerApp::OnHelpIndex() {
    OpenUserGuide();
}

}  // namespace vextor
