#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandRunner.h"
#include "app/HotKeyFile.h"
#include "platform/LocalSocket.h"
#include "platform/X11HotKeys.h"

namespace vextor {

class CVextorTrainerApp;

// The name of the running trainer's socket in the user's runtime directory: one per X display,
// since the window, its hotkeys and the raise belong to one ("vextor-trainer-_0.sock" for ":0";
// "vextor-trainer.sock" without DISPLAY).
std::string CommandSocketName();

// What a running trainer (its window, or --stay) offers besides its menu: the local socket that
// takes command-line requests from other processes, one request a line, and the hotkeys of the
// hotkey file grabbed on the display. Requests and hotkeys arrive through the event sources and
// wait there; OnIdle runs them, so none runs inside a menu, dialog or box.
class CCommandServices {
public:
    explicit CCommandServices(CVextorTrainerApp& app);
    ~CCommandServices();
    CCommandServices(const CCommandServices&) = delete;
    CCommandServices& operator=(const CCommandServices&) = delete;

    // Listens on the socket; false with the reason (written to stderr) when it cannot, and
    // false without a word where the platform has no such socket.
    bool Listen();
    // Loads the hotkey file and grabs its keys; each problem goes to stderr once, naming the
    // line. Without a display nothing is grabbed; where the platform has no such keys, no file
    // is read.
    void GrabHotKeys();
    // SIGINT and SIGTERM end the program as closing its window does, so the socket goes too.
    void QuitOnTerminationSignal();
    // Runs the requests and hotkey commands that wait.
    void OnIdle();

    const CommandKeys& Keys() const { return m_keys; }

    // One request line in, the reply line out (a JSON object: exit, out, err).
    std::string Answer(const std::string& line);

private:
    struct Client {
        std::string buffer;
    };
    void OnConnection();
    void OnClientData(int fd);
    void OnHotKey();
    void Reply(int fd, const std::string& reply);

    CVextorTrainerApp& m_app;
    LocalServer m_server;
    std::map<int, Client> m_clients;
    std::deque<std::pair<int, std::string>> m_requests;  // client and its line
    X11HotKeys m_hotKeys;
    std::vector<HotKeyBinding> m_bindings;  // in the order they were grabbed (or tried)
    std::deque<int> m_keyCommands;
    CommandKeys m_keys;
    int m_signals = -1;
};

// Sends `request` to a running trainer; nothing when none answers on the socket.
std::optional<RunResult> SendToRunningTrainer(const CommandLineRequest& request);

}  // namespace vextor
