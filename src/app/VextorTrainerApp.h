#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/Heartbeat.h"
#include "app/MainFrame.h"
#include "app/VextorTrainerDoc.h"
#include "fw/App.h"
#include "gamelink/CustomMessageDlg.h"
#include "guests/GuestOptionsDlg.h"
#include "landscape/LandscapeDlg.h"
#include "park/BannersDlg.h"
#include "park/CodePatches.h"
#include "park/ParkOptionsDlg.h"
#include "rides/RideOptionsDlg.h"

namespace vextor {

// The one application object: it owns the option dialogs (so their values last the whole run)
// and the freeze toggles, builds the main window and routes every menu command.
class CVextorTrainerApp : public fw::App {
public:
    CVextorTrainerApp();
    ~CVextorTrainerApp() override;

    // The command line as main received it; the toolkit may take its own options out of it
    // before InitInstance reads it.
    void SetCommandLine(int* argc, char** argv) {
        m_argc = argc;
        m_argv = argv;
    }
    // Set when the command line ended the run before the window (--help, --version, an error).
    std::optional<int> CommandLineExitCode() const { return m_commandLineExit; }

    bool InitInstance() override;
    bool OnIdle(long count) override;
    int IdleWaitMilliseconds() override;
    // Called by the heartbeat after every discovery: at first contact and whenever a new game
    // has been met after the last one went. Steps that must take the new game's state go here.
    void OnGameDiscovered();

    // Command handlers of the shell itself.
    void OnAppAbout();
    void OnHelpIndex();

    CMainFrame* Frame() const { return m_frame.get(); }

    // The dialogs, in construction order, and the toggles (0 or 1). Public, so every
    // subsystem's command file can reach them.
    CLandscapeDlg m_landscape;
    CGuestOptionsDlg m_guestOptions;
    CRideOptionsDlg m_rideOptions;
    CParkOptionsDlg m_parkOptions;
    CBannersDlg m_banners;
    CCustomMessageDlg m_customMessage;
    std::int32_t m_bFreezeTime = 0;
    std::int32_t m_bFreezeWeather = 0;
    std::int32_t m_bHomeTime = 0;
    std::int32_t m_bKeepParkTidy = 0;
    std::int32_t m_bFreezeAdvertisements = 0;
    std::int32_t m_bFreezeParkRating = 0;
    std::int32_t m_bFreezeCash = 0;
    // The rating store's address bytes, saved when Freeze Park Rating went on.
    RatingStoreBytes m_ratingStoreBytes;

private:
    void BuildCommandMap();

    CHeartbeat m_heartbeat{*this};
    std::unique_ptr<CVextorTrainerDoc> m_document;
    std::unique_ptr<CMainFrame> m_frame;
    int* m_argc = nullptr;
    char** m_argv = nullptr;
    std::optional<int> m_commandLineExit;
};

}  // namespace vextor
