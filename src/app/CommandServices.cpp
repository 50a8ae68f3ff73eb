/*
 * Lets other processes and desktop-wide keys run commands in a running trainer, and holds the
 * client side that reaches it. The event callbacks only collect: a client's bytes are buffered
 * until its line is complete and then queued, and key presses go to a queue of their own. OnIdle()
 * empties both queues, so commands run from the idle loop and not inside a callback. A client
 * sends one line with a JSON array of arguments, gets one JSON object back, and the connection is
 * closed.
 */
#include "app/CommandServices.h"

#include <cctype>
#include <cstdlib>
#include <iostream>

#include "app/Json.h"
#include "app/VextorTrainerApp.h"
#include "fw/EventSources.h"
#include "fw/UiHost.h"
#include "platform/TerminationPipe.h"

namespace vextor {

namespace {

// A request longer than this without its line end is refused.
constexpr std::size_t kMaxRequest = 64 * 1024;
// How long a client waits for the trainer's reply; a command with discovery takes a few
// seconds at most.
constexpr int kReplyTimeoutMs = 120000;

// The keys "exit", "out" and "err" must stay those SendToRunningTrainer() reads; if one is missing
// or has another type, the client reports that the trainer did not answer.
std::string ReplyLine(const RunResult& r) {
    return "{\"exit\":" + std::to_string(r.exitCode) + ",\"out\":" + JsonQuote(r.out) +
           ",\"err\":" + JsonQuote(r.err) + "}\n";
}

RunResult NotUnderstood(const std::string& why) {
    return {kExitUsage, "",
            std::string(kProgramName) + ": the request is not understood (" + why +
                "); send one JSON array of command-line arguments a line\n"};
}

}  // namespace

// Server and client both build the name here, so they meet only when their DISPLAY is the same,
// and trainers on different displays do not collide. Characters such as "/" and ":" become "_": a
// DISPLAY of ":0.1" gives "vextor-trainer-_0.1.sock".
std::string CommandSocketName() {
    std::string name = "vextor-trainer";
    const char* display = std::getenv("DISPLAY");
    if (display != nullptr && *display != '\0') {
        name += '-';
        for (const char* c = display; *c != '\0'; ++c) {
            const bool plain =
                std::isalnum(static_cast<unsigned char>(*c)) || *c == '.' || *c == '-' || *c == '_';
            name += plain ? *c : '_';
        }
    }
    return name + ".sock";
}

CCommandServices::CCommandServices(CVextorTrainerApp& app) : m_app(app) {}

// The watch callbacks hold a pointer to this object, so every watch has to be removed before it
// goes.
CCommandServices::~CCommandServices() {
    for (const auto& [fd, client] : m_clients) {
        fw::Events().Unwatch(fd);
        CloseFd(fd);
    }
    // These clients were unwatched when their line was complete; they only need closing, and they
    // get no reply.
    for (const auto& [fd, line] : m_requests) {
        CloseFd(fd);
    }
    if (m_server.Fd() >= 0) {
        fw::Events().Unwatch(m_server.Fd());
    }
    if (m_hotKeys.Fd() >= 0) {
        fw::Events().Unwatch(m_hotKeys.Fd());
    }
    if (m_signals >= 0) {
        fw::Events().Unwatch(m_signals);
    }
}

// For a trainer whose loop ends through the app's Quit(). Stay() does not call this; it watches
// the same pipe itself and tests for the request in its loop.
void CCommandServices::QuitOnTerminationSignal() {
    m_signals = TerminationPipeFd();
    if (m_signals >= 0) {
        fw::Events().Watch(m_signals, [this] {
            DrainTerminationPipe();
            m_app.Quit();
        });
    }
}

bool CCommandServices::Listen() {
    if (!LocalSocketsAvailable()) {
        return false;  // the platform has none: nothing to say on every start
    }
    std::string error;
    const std::string path = LocalSocketPath(CommandSocketName(), &error);
    // A failure here only turns the service off; the trainer itself goes on.
    if (path.empty() || m_server.Listen(path, &error) != LocalServer::Result::Listening) {
        std::cerr << kProgramName << ": commands from other processes are off: " << error
                  << std::endl;
        return false;
    }
    fw::Events().Watch(m_server.Fd(), [this] { OnConnection(); });
    return true;
}

void CCommandServices::OnConnection() {
    // One event may stand for several waiting connections, so they are accepted until none is
    // left.
    for (int fd = m_server.Accept(); fd >= 0; fd = m_server.Accept()) {
        m_clients[fd] = {};
        fw::Events().Watch(fd, [this, fd] { OnClientData(fd); });
    }
}

void CCommandServices::OnClientData(int fd) {
    auto it = m_clients.find(fd);
    if (it == m_clients.end()) {
        return;
    }
    std::string& buffer = it->second.buffer;
    const bool open = ReadAvailable(fd, buffer);
    const std::size_t end = buffer.find('\n');
    // A buffer of exactly 65536 bytes without a line end still waits for more; one byte beyond
    // that is refused.
    if (end == std::string::npos && open && buffer.size() <= kMaxRequest) {
        return;  // more to come
    }
    fw::Events().Unwatch(fd);
    if (end == std::string::npos && buffer.size() > kMaxRequest) {
        Reply(fd, ReplyLine(NotUnderstood("longer than " + std::to_string(kMaxRequest) +
                                          " bytes without a line end")));
    } else if (end == std::string::npos && buffer.empty()) {
        CloseFd(fd);  // gone without a word
    } else {
        // If the client closed its side without a line end, end is npos and substr() takes the
        // whole buffer, so the line is still served. Anything after the first line end is dropped.
        m_requests.emplace_back(fd, buffer.substr(0, end));
    }
    // Erased last, because buffer refers to the string inside this entry.
    m_clients.erase(it);
}

void CCommandServices::Reply(int fd, const std::string& reply) {
    WriteAll(fd, reply);
    CloseFd(fd);
}

std::string CCommandServices::Answer(const std::string& line) {
    std::string error;
    std::optional<JsonValue> value = ParseJson(line, &error);
    const JsonValue::Array* array = value ? value->AsArray() : nullptr;
    if (!array) {
        return ReplyLine(NotUnderstood(value ? "not an array" : error));
    }
    std::vector<std::string> args;
    for (const JsonValue& item : *array) {
        if (!item.IsString()) {
            return ReplyLine(NotUnderstood("an argument that is not a string"));
        }
        args.push_back(*item.String());
    }
    CommandLineOutcome parsed = ParseCommandLine(args, true);
    // Help, version and argument errors end here; their text and code go back to the client, which
    // prints them as its own.
    if (!parsed.run) {
        return ReplyLine({parsed.exitCode, parsed.out, parsed.err});
    }
    const CommandLineRequest& request = parsed.request;
    if (request.raise) {
        fw::Ui().RaiseFrame();
        return ReplyLine({kExitOk, "", ""});
    }
    if (request.Window() || request.stay) {
        return ReplyLine(
            NotUnderstood(request.stay ? "--stay is for a trainer of its own" : "no command"));
    }
    return ReplyLine(RunRequest(m_app, request, m_keys, true));
}

void CCommandServices::GrabHotKeys() {
    if (!GlobalHotKeysAvailable()) {
        return;
    }
    HotKeyFile file = LoadHotKeyFile();
    m_keys.problems = file.problems;
    m_bindings = file.bindings;
    // The X connection is opened only when there is a key to grab. If that fails, the bindings are
    // cleared, so the loop below grabs nothing and reports no further errors.
    if (!m_bindings.empty() && !m_hotKeys.Open()) {
        m_keys.problems.push_back(file.path + ": no X display, so the hotkeys are off");
        m_bindings.clear();
    }
    for (const HotKeyBinding& binding : m_bindings) {
        std::string error;
        if (m_hotKeys.Grab(binding.key, &error)) {
            // Only a key that was really grabbed is recorded, so --list does not show one that
            // another program holds.
            m_keys.byCommand[binding.command.id] = binding.key.text;
        } else {
            m_keys.problems.push_back(file.path + ":" + std::to_string(binding.line) + ": " +
                                      error);
        }
    }
    // Each problem once, when the trainer starts; --list shows them again.
    for (const std::string& problem : m_keys.problems) {
        std::cerr << kProgramName << ": " << problem << std::endl;
    }
    if (m_hotKeys.Fd() >= 0) {
        fw::Events().Watch(m_hotKeys.Fd(), [this] { OnHotKey(); });
        // The X library may have read key events into its own queue during the grabs; the
        // descriptor would not signal those, so they are fetched once by hand.
        OnHotKey();
    }
}

void CCommandServices::OnHotKey() {
    for (int index : m_hotKeys.Pressed()) {
        // The indexes point into m_bindings, so that list must not be changed once the keys are
        // grabbed.
        m_keyCommands.push_back(m_bindings[static_cast<std::size_t>(index)].command.id);
    }
}

void CCommandServices::OnIdle() {
    // Fetched here too, for presses already read from the connection that raise no further event.
    OnHotKey();
    while (!m_keyCommands.empty()) {
        const int id = m_keyCommands.front();
        m_keyCommands.pop_front();
        // As if chosen from the menu; a gray item does nothing but beep, as the menu would.
        fw::CommandUI ui(id);
        m_app.UpdateCommandUI(ui);
        if (ui.Enabled().value_or(true)) {
            m_app.DispatchCommand(id);
        } else {
            fw::Ui().Beep();
        }
    }
    while (!m_requests.empty()) {
        auto [fd, line] = m_requests.front();
        // The entry is copied and removed before it is answered, so a nested call of OnIdle()
        // during the command could not run it twice.
        m_requests.pop_front();
        Reply(fd, Answer(line));
    }
}

std::optional<RunResult> SendToRunningTrainer(const CommandLineRequest& request) {
    const std::string path = LocalSocketPath(CommandSocketName(), nullptr);
    if (path.empty()) {
        return std::nullopt;
    }
    const int fd = ConnectLocal(path);
    if (fd < 0) {
        return std::nullopt;
    }
    std::string line = "[";
    for (const std::string& arg : RequestArguments(request)) {
        // The line starts as "[" with size 1, so the first argument gets no comma before it.
        line += line.size() > 1 ? "," : "";
        line += JsonQuote(arg);
    }
    line += "]\n";
    std::string reply;
    const bool sent = WriteAll(fd, line);
    // Reply() closes the connection after writing, so the end of the stream marks the end of the
    // reply. The wait is limited to 120000 ms, which is two minutes.
    const bool answered = sent && ReadToEnd(fd, reply, kReplyTimeoutMs);
    CloseFd(fd);
    std::optional<JsonValue> value = ParseJson(reply, nullptr);
    const JsonValue* code = value ? value->Get("exit") : nullptr;
    const JsonValue* out = value ? value->Get("out") : nullptr;
    const JsonValue* err = value ? value->Get("err") : nullptr;
    // A failed send, a timeout and a malformed reply all end here with the same message. The
    // pointers are null when parsing failed, so each is tested before it is used.
    if (!answered || !code || !code->Number() || !out || !out->String() || !err || !err->String()) {
        return RunResult{
            kExitFailed, "",
            std::string(kProgramName) + ": the running trainer at " + path + " did not answer\n"};
    }
    return RunResult{static_cast<int>(*code->Number()), *out->String(), *err->String()};
}

}  // namespace vextor
