#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "fw/DialogFields.h"
#include "fw/UiHost.h"

namespace vextor {

// A dialog as the command line saw it: its caption, fields and buttons after its
// initialisation.
struct SeenDialog {
    std::string caption;
    std::vector<fw::DialogField> fields;
    std::vector<fw::DialogButton> buttons;
};

// The desktop of a command-line run: a box's text goes to the error text as "Caption: text",
// questions (OK/Cancel) are answered Cancel unless --yes, the edition question is answered by
// --edition, and the dialog a --do opens is filled from its --set values and closed with its
// button. In probe mode every dialog is only looked at and cancelled, and nothing is printed.
class CCliUiHost : public fw::UiHost {
public:
    CCliUiHost(std::optional<std::string> edition, bool yes)
        : m_edition(std::move(edition)), m_yes(yes) {}

    fw::MsgResult MessageBox(std::string_view text, std::string_view caption, fw::MsgIcon icon,
                             fw::MsgButtons buttons) override;
    int RunModal(fw::Dialog& dialog) override;
    void Beep() override {}
    bool OpenLink(std::string_view target) override;
    int PrimaryScreenWidth() override { return kScreenWidth; }
    void ShowFrame(fw::FrameWindow&) override {}

    // The step whose dialog comes next (null: none expected).
    void SetStep(const DoStep* step) { m_step = step; }
    void SetProbe(bool probe) { m_probe = probe; }
    // The run serves a request sent to a running trainer.
    void SetServed(bool served) { m_served = served; }
    bool Served() const { return m_served; }
    // The in-game confirmations go to the output from now on (those of the commands, not of
    // first contact).
    void PrintConfirmations(bool on) { m_printConfirmations = on; }
    bool PrintsConfirmations() const { return m_printConfirmations; }
    const std::vector<SeenDialog>& Seen() const { return m_seen; }
    void ClearSeen() { m_seen.clear(); }

    // What the run has met so far.
    bool Failed() const { return m_failed; }
    bool GameAbsent() const { return m_gameAbsent; }
    bool UsageRefusal() const { return m_usage; }
    std::string& Out() { return m_out; }
    std::string& Err() { return m_err; }

    static constexpr int kScreenWidth = 1024;

private:
    int AnswerEdition(fw::Dialog& dialog);
    int FillAndPress(fw::Dialog& dialog, const DoStep& step);
    void Refuse(const std::string& message, bool usage);

    std::optional<std::string> m_edition;
    bool m_yes;
    bool m_probe = false;
    bool m_served = false;
    bool m_printConfirmations = false;
    const DoStep* m_step = nullptr;
    std::vector<SeenDialog> m_seen;
    bool m_failed = false;
    bool m_gameAbsent = false;
    bool m_usage = false;
    std::string m_out;
    std::string m_err;
    std::string m_lastBox;
};

// Installs the host and prints the in-game confirmations to its output for the lifetime of the
// object; the previous host and printer come back on every way out.
class CCliRunScope {
public:
    explicit CCliRunScope(CCliUiHost& host);
    ~CCliRunScope();
    CCliRunScope(const CCliRunScope&) = delete;
    CCliRunScope& operator=(const CCliRunScope&) = delete;

private:
    fw::UiHost* m_previous;
    std::function<void(std::string_view)> m_observer;
};

// A seen dialog's fields as --list prints them, in text or JSON.
std::string DialogFieldsText(const SeenDialog& dialog);
std::string DialogFieldsJson(const SeenDialog& dialog);

}  // namespace vextor
