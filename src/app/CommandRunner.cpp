/*
 * Carries out --list, --status and --do on the app's own menu and command map, and returns the
 * collected text with an exit code. RunRequest() puts a console host in place for the run and
 * picks one of the three. Paths are resolved against the menu tree, item states come from the
 * app's command update, and a dialog's fields are learned by dispatching its command in probe
 * mode. The --do path checks all its steps before the first real dispatch, because nothing here
 * undoes a command that has run.
 */
#include "app/CommandRunner.h"

#include "app/CliUiHost.h"
#include "app/Json.h"
#include "app/ParkStatus.h"
#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "fw/App.h"
#include "fw/MenuPath.h"
#include "gamelink/GameProcess.h"

namespace vextor {

namespace {

constexpr std::string_view kEllipsis = "...";

struct ItemState {
    bool enabled = false;
    bool checked = false;
    std::string caption;  // as the menu shows it now
};

// Asks the app through a fresh CommandUI. Whatever the update leaves unset falls back to a
// default: enabled, not checked, and the caption of the menu resource.
ItemState StateOf(CVextorTrainerApp& app, const fw::MenuCommandEntry& entry) {
    fw::CommandUI ui(entry.id);
    app.UpdateCommandUI(ui);
    return {ui.Enabled().value_or(true), ui.Check().value_or(false),
            fw::PlainCaption(ui.Text().value_or(entry.captions.back()))};
}

bool EndsWithEllipsis(const std::string& caption) {
    const std::string plain = fw::PlainCaption(caption);
    // The size is tested first because the subtraction would wrap round for a caption shorter than
    // three characters. For "Open..." the compare starts at 7 - 3 = 4.
    return plain.size() >= kEllipsis.size() &&
           plain.compare(plain.size() - kEllipsis.size(), kEllipsis.size(), kEllipsis) == 0;
}

// The dialog the command opens, looked at and cancelled. Only items whose caption ends in "..."
// (the menu's sign for "asks first") are tried, so no other command runs.
std::optional<SeenDialog> ProbeDialog(CVextorTrainerApp& app, CCliUiHost& host,
                                      const fw::MenuCommandEntry& entry) {
    if (!EndsWithEllipsis(entry.captions.back()) || !app.HasCommandHandler(entry.id)) {
        return std::nullopt;
    }
    // Probe mode must cover this dispatch only; left on, it would make the later real run of the
    // command another mere look at its dialog.
    host.SetProbe(true);
    // Dialogs seen by an earlier probe are dropped, so front() below is the first one this command
    // opened.
    host.ClearSeen();
    app.DispatchCommand(entry.id);
    host.SetProbe(false);
    if (host.Seen().empty()) {
        return std::nullopt;
    }
    SeenDialog seen = host.Seen().front();
    host.ClearSeen();
    return seen;
}

// Resolve() fills exactly one of the two: the entry for a single match, or else the error text.
struct Resolved {
    std::optional<fw::MenuCommandEntry> entry;
    std::string error;
};

Resolved Resolve(const std::string& path) {
    fw::MenuPathMatch match = fw::FindMenuCommand(MainMenu(), path);
    Resolved r;
    if (match.matches.size() == 1) {
        r.entry = match.matches.front();
        return r;
    }
    // With several matches those are listed, so the user can tell them apart; with none, the near
    // candidates are listed if there are some.
    const auto& list = match.matches.empty() ? match.candidates : match.matches;
    r.error = "\"" + path + "\" " +
              (match.matches.empty() ? "matches no menu command" : "matches more than one command");
    if (!list.empty()) {
        r.error += match.matches.empty() ? "; near ones:" : ":";
        for (const fw::MenuCommandEntry& e : list) {
            r.error += "\n  " + fw::DisplayPath(e);
        }
    }
    r.error += "\n(--list shows every command)";
    return r;
}

std::string ListLine(const fw::MenuCommandEntry& e, const ItemState& s, bool dialog,
                     const CommandKeys& keys) {
    std::string line = std::to_string(e.id) + "  " + fw::DisplayPath(e);
    if (!s.enabled) {
        line += "  [gray]";
    }
    if (s.checked) {
        line += "  [checked]";
    }
    if (dialog) {
        line += "  [dialog]";
    }
    // The note appears only when the command update gave a caption other than the menu resource's,
    // which is the one paths are shown with.
    if (s.caption != fw::PlainCaption(e.captions.back())) {
        line += "  [shows \"" + s.caption + "\"]";
    }
    if (auto it = keys.byCommand.find(e.id); it != keys.byCommand.end()) {
        line += "  [key " + it->second + "]";
    }
    return line + "\n";
}

// Gives one object without a line end, so that List() can join several with commas or nest one
// under "command".
std::string ListJson(const fw::MenuCommandEntry& e, const ItemState& s, bool dialog,
                     const CommandKeys& keys) {
    std::string levels;
    for (const std::string& c : e.captions) {
        levels += levels.empty() ? "" : ",";
        levels += JsonQuote(fw::PlainCaption(c));
    }
    auto it = keys.byCommand.find(e.id);
    return "{\"path\":" + JsonQuote(fw::DisplayPath(e)) + ",\"levels\":[" + levels +
           "],\"id\":" + std::to_string(e.id) + ",\"enabled\":" + (s.enabled ? "true" : "false") +
           ",\"checked\":" + (s.checked ? "true" : "false") +
           ",\"dialog\":" + (dialog ? "true" : "false") + ",\"caption\":" + JsonQuote(s.caption) +
           ",\"key\":" + (it != keys.byCommand.end() ? JsonQuote(it->second) : "null") + "}";
}

// First contact and discovery, as the idle heartbeat makes them (the edition question is
// answered here); false when that failed or was refused.
bool Contact(CVextorTrainerApp& app, CCliUiHost& host) {
    // A served request runs no heartbeat here, so it passes unless its own host has already
    // recorded a failure.
    if (!host.Served()) {
        app.RunHeartbeat();
    }
    return !host.Failed();
}

RunResult Finish(CCliUiHost& host, int exitCode) {
    return {exitCode, host.Out(), host.Err()};
}

int OutcomeCode(const CCliUiHost& host) {
    // The order is a ranking: a usage refusal goes before an absent game, and both go before the
    // plain failure code, so a script can tell the cases apart.
    if (host.UsageRefusal()) {
        return kExitUsage;
    }
    if (host.GameAbsent()) {
        return kExitNoGame;
    }
    return host.Failed() ? kExitFailed : kExitOk;
}

RunResult List(CVextorTrainerApp& app, CCliUiHost& host, const CommandLineRequest& request,
               const CommandKeys& keys) {
    // Problems in the hotkey file are reported but leave the exit code as it is.
    for (const std::string& problem : keys.problems) {
        host.Err() += std::string(kProgramName) + ": " + problem + "\n";
    }
    std::optional<Resolved> path;
    if (request.listPath) {
        path = Resolve(*request.listPath);
        // A path that does not resolve is refused before contact, so the code is kExitUsage
        // whether or not the game runs.
        if (!path->entry) {
            host.Err() += std::string(kProgramName) + ": " + path->error + "\n";
            return Finish(host, kExitUsage);
        }
    }
    // Captions, check marks and dialog values as they are with the game, when it can be reached.
    if (!Contact(app, host)) {
        return Finish(host, OutcomeCode(host));
    }
    if (path) {
        Resolved& r = *path;
        const ItemState state = StateOf(app, *r.entry);
        // A gray command is not dispatched even as a probe, so it is listed as opening no dialog.
        std::optional<SeenDialog> dialog =
            state.enabled ? ProbeDialog(app, host, *r.entry) : std::nullopt;
        if (request.json) {
            std::string out = "{\"command\":" + ListJson(*r.entry, state, dialog.has_value(), keys);
            out += ",\"dialog\":" + (dialog ? DialogFieldsJson(*dialog) : std::string("null"));
            host.Out() += out + "}\n";
        } else {
            host.Out() += ListLine(*r.entry, state, dialog.has_value(), keys);
            host.Out() += dialog ? DialogFieldsText(*dialog) : "  opens no dialog\n";
        }
        return Finish(host, kExitOk);
    }
    std::string json;
    for (const fw::MenuCommandEntry& e : fw::MenuCommands(MainMenu())) {
        const ItemState state = StateOf(app, e);
        const bool dialog = state.enabled && ProbeDialog(app, host, e).has_value();
        if (request.json) {
            // Two commands A and B give "[", A, a comma, B and "]" with line breaks between. With
            // no commands the "[" is added after the loop, so the result is still a valid, empty
            // array.
            json += (json.empty() ? "[\n" : ",\n") + ListJson(e, state, dialog, keys);
        } else {
            host.Out() += ListLine(e, state, dialog, keys);
        }
    }
    if (request.json) {
        host.Out() += (json.empty() ? "[" : json) + "\n]\n";
    }
    return Finish(host, kExitOk);
}

RunResult Status(CVextorTrainerApp& app, CCliUiHost& host, const CommandLineRequest& request) {
    if (!Contact(app, host)) {
        return Finish(host, OutcomeCode(host));
    }
    const ParkStatus status = ReadParkStatus();
    // The status is printed before it is judged, so the caller gets the text or the JSON object
    // even when the exit code then reports a missing game or unreadable park data.
    host.Out() += request.json ? ParkStatusJson(status) : ParkStatusText(status);
    if (!status.found) {
        return Finish(host, kExitNoGame);
    }
    if (!status.parkRead) {
        host.Err() += std::string(kProgramName) + ": the game's park data cannot be read\n";
        return Finish(host, kExitFailed);
    }
    return Finish(host, kExitOk);
}

RunResult Do(CVextorTrainerApp& app, CCliUiHost& host, const CommandLineRequest& request) {
    // Every path and field is checked before the first command runs.
    std::vector<fw::MenuCommandEntry> entries;
    for (const DoStep& step : request.steps) {
        Resolved r = Resolve(step.path);
        if (!r.entry) {
            host.Err() += std::string(kProgramName) + ": " + r.error + "\n";
            return Finish(host, kExitUsage);
        }
        if (!StateOf(app, *r.entry).enabled) {
            host.Err() += std::string(kProgramName) + ": \"" + fw::DisplayPath(*r.entry) +
                          "\" is not available (gray in the menu)\n";
            return Finish(host, kExitUsage);
        }
        // entries[i] belongs to request.steps[i]; both loops below index the two lists together,
        // so each step must add exactly one entry or end the run.
        entries.push_back(*r.entry);
    }
    if (!Contact(app, host)) {
        return Finish(host, OutcomeCode(host));
    }
    for (std::size_t i = 0; i < request.steps.size(); ++i) {
        const DoStep& step = request.steps[i];
        if (step.sets.empty() && !step.press) {
            continue;
        }
        // All probes happen before any step has run, so the fields of a later step are checked
        // against the dialog as it is now, not as earlier steps may leave it.
        std::optional<SeenDialog> dialog = ProbeDialog(app, host, entries[i]);
        if (!dialog) {
            host.Err() += std::string(kProgramName) + ": \"" + fw::DisplayPath(entries[i]) +
                          "\" opens no dialog for --set and --press\n";
            return Finish(host, kExitUsage);
        }
        for (const auto& [name, value] : step.sets) {
            // An empty check.change means that the name or the value was refused, and check.error
            // holds the reason.
            fw::FieldCheck check = fw::CheckField(dialog->fields, name, value);
            if (!check.change) {
                host.Err() +=
                    std::string(kProgramName) + ": " + dialog->caption + ": " + check.error + "\n";
                return Finish(host, kExitUsage);
            }
        }
        if (step.press && !fw::FindButton(dialog->buttons, *step.press)) {
            std::string names;
            for (const fw::DialogButton& b : dialog->buttons) {
                names += (names.empty() ? "\"" : ", \"") + b.caption + "\"";
            }
            host.Err() += std::string(kProgramName) + ": " + dialog->caption + ": no button \"" +
                          *step.press + "\"; the buttons are " + names + "\n";
            return Finish(host, kExitUsage);
        }
    }
    host.PrintConfirmations(true);
    for (std::size_t i = 0; i < request.steps.size(); ++i) {
        // The host gets a pointer into the request, valid for this one dispatch. Clearing it
        // afterwards keeps this step's values and button from being applied to a dialog of another
        // command.
        host.SetStep(&request.steps[i]);
        app.DispatchCommand(entries[i].id);
        host.SetStep(nullptr);
        // The steps before the failing one stay done; those after it are not started.
        if (host.Failed()) {
            break;
        }
    }
    return Finish(host, OutcomeCode(host));
}

}  // namespace

// Each call has its own host, so the text and the failure state of one request do not carry over
// to the next. When several kinds are asked for at once, --list goes before --status, and both go
// before the steps.
RunResult RunRequest(CVextorTrainerApp& app, const CommandLineRequest& request,
                     const CommandKeys& keys, bool served) {
    CCliUiHost host(request.edition, request.yes);
    host.SetServed(served);
    CCliRunScope scope(host);
    if (request.list) {
        return List(app, host, request, keys);
    }
    if (request.status) {
        return Status(app, host, request);
    }
    return Do(app, host, request);
}

}  // namespace vextor
