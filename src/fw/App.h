#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace vextor::fw {

class FrameWindow;

// What a menu-state handler may change on one item when its submenu opens.
class CommandUI {
public:
    explicit CommandUI(int id) : m_id(id) {}
    int Id() const { return m_id; }
    void SetCheck(bool checked) { m_check = checked; }
    void SetText(std::string text) { m_text = std::move(text); }
    void Enable(bool enabled) { m_enabled = enabled; }

    // Unset means "leave as it is".
    const std::optional<bool>& Check() const { return m_check; }
    const std::optional<std::string>& Text() const { return m_text; }
    const std::optional<bool>& Enabled() const { return m_enabled; }

private:
    int m_id;
    std::optional<bool> m_check;
    std::optional<std::string> m_text;
    std::optional<bool> m_enabled;
};

// The one application object: start-up hook, idle hook, command map and menu-state handlers.
class App {
public:
    using Handler = std::function<void()>;
    using UpdateHandler = std::function<void(CommandUI&)>;

    App();
    virtual ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The application object of the run (the most recently constructed), or nullptr.
    static App* Current();

    // Start-up, called once by the host; false ends the program without a window.
    virtual bool InitInstance() = 0;
    // Called by the host whenever its event queue is empty, with a count that starts at 0
    // after each event and rises by one per call. The return value is ignored by our hosts.
    virtual bool OnIdle(long count);
    // How long the host may wait for an event before calling OnIdle again; -1: until an event.
    virtual int IdleWaitMilliseconds() { return -1; }
    virtual int ExitInstance() { return 0; }

    // Command map.
    void OnCommand(int id, Handler handler);
    void OnUpdateCommandUI(int id, UpdateHandler handler);
    bool HasCommandHandler(int id) const;
    // Runs the handler of `id`; false when the command has none.
    bool DispatchCommand(int id);
    // Told when a dispatched command starts (true) and ends (false), for logs that name it.
    void SetCommandObserver(std::function<void(int id, bool starting)> observer) {
        m_commandObserver = std::move(observer);
    }
    // Menu state of one item: enabled exactly when the command has a handler (an item
    // without one is grayed), then its menu-state handler, if any, runs.
    void UpdateCommandUI(CommandUI& ui);

    // The main window, once InitInstance made one.
    FrameWindow* MainFrame() const { return m_mainFrame; }
    void SetMainFrame(FrameWindow* frame) { m_mainFrame = frame; }
    // Ends the run as closing the main window does.
    void Quit();
    bool QuitRequested() const { return m_quit; }
    // The host is told when Quit is called, so it can close its main window.
    void SetQuitListener(std::function<void()> listener) { m_quitListener = std::move(listener); }

private:
    std::map<int, Handler> m_handlers;
    std::map<int, UpdateHandler> m_updateHandlers;
    FrameWindow* m_mainFrame = nullptr;
    bool m_quit = false;
    std::function<void()> m_quitListener;
    std::function<void(int, bool)> m_commandObserver;
};

}  // namespace vextor::fw
