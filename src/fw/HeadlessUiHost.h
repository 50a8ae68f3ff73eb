#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "fw/UiHost.h"

namespace vextor::fw {

// Runs without a display: records every box (and prints it to stderr unless quiet), answers
// boxes from a queue (OK when empty), and runs dialogs through a script callback.
class HeadlessUiHost : public UiHost {
public:
    struct Box {
        std::string text;
        std::string caption;
        MsgIcon icon;
        MsgButtons buttons;
    };
    // Drives a dialog shown modally: gets the dialog after its initialisation and returns the
    // code to end with when the script has not ended it itself.
    using DialogScript = std::function<int(Dialog&)>;

    explicit HeadlessUiHost(bool quiet = false) : m_quiet(quiet) {}

    MsgResult MessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons) override;
    int RunModal(Dialog& dialog) override;
    void Beep() override { ++m_beeps; }
    bool OpenLink(std::string_view target) override;
    bool ShowHelpWindow(std::string_view path) override;
    int PrimaryScreenWidth() override { return m_screenWidth; }
    void ShowFrame(FrameWindow& frame) override { m_frame = &frame; }
    FrameWindow* Frame() const { return m_frame; }

    const std::vector<Box>& Boxes() const { return m_boxes; }
    void ClearBoxes() { m_boxes.clear(); }
    void QueueAnswer(MsgResult answer) { m_answers.push_back(answer); }
    void QueueDialogScript(DialogScript script) { m_scripts.push_back(std::move(script)); }
    std::size_t DialogsRun() const { return m_dialogsRun; }

    int Beeps() const { return m_beeps; }
    void SetOpenLinkResult(bool ok) { m_openLinkResult = ok; }
    const std::vector<std::string>& LinksOpened() const { return m_links; }
    void SetHelpWindowResult(bool ok) { m_helpWindowResult = ok; }
    const std::vector<std::string>& HelpWindowsShown() const { return m_helpWindows; }
    void SetScreenWidth(int width) { m_screenWidth = width; }

private:
    bool m_quiet;
    std::vector<Box> m_boxes;
    std::deque<MsgResult> m_answers;
    std::deque<DialogScript> m_scripts;
    std::size_t m_dialogsRun = 0;
    int m_beeps = 0;
    bool m_openLinkResult = true;
    std::vector<std::string> m_links;
    bool m_helpWindowResult = true;
    std::vector<std::string> m_helpWindows;
    int m_screenWidth = 1024;
    FrameWindow* m_frame = nullptr;
};

}  // namespace vextor::fw
