/*
 * Routes commands by id from whoever raises them to handlers registered beforehand, and works out
 * menu state from the same map. The most recently constructed App is the current one.
 */
#include "fw/App.h"

namespace vextor::fw {

namespace {
App* g_currentApp = nullptr;
}  // namespace

App::App() {
    g_currentApp = this;
}

App::~App() {
    // An older object destroyed late must not clear the pointer to a newer one.
    if (g_currentApp == this) {
        g_currentApp = nullptr;
    }
}

App* App::Current() {
    return g_currentApp;
}

bool App::OnIdle(long) {
    // The framework itself has no idle work.
    return false;
}

void App::OnCommand(int id, Handler handler) {
    m_handlers[id] = std::move(handler);
}

void App::OnUpdateCommandUI(int id, UpdateHandler handler) {
    m_updateHandlers[id] = std::move(handler);
}

bool App::HasCommandHandler(int id) const {
    auto it = m_handlers.find(id);
    // An entry holding an empty function counts as no handler.
    return it != m_handlers.end() && it->second;
}

bool App::DispatchCommand(int id) {
    auto it = m_handlers.find(id);
    if (it == m_handlers.end() || !it->second) {
        return false;
    }
    // A copy, so a handler may replace its own entry while it runs.
    Handler handler = it->second;
    if (m_commandObserver) {
        m_commandObserver(id, true);
    }
    handler();
    if (m_commandObserver) {
        m_commandObserver(id, false);
    }
    return true;
}

void App::UpdateCommandUI(CommandUI& ui) {
    // Set first, so the menu-state handler below can override it.
    ui.Enable(HasCommandHandler(ui.Id()));
    auto it = m_updateHandlers.find(ui.Id());
    if (it != m_updateHandlers.end() && it->second) {
        UpdateHandler handler = it->second;
        handler(ui);
    }
}

void App::Quit() {
    // Set before the listener runs, so QuitRequested is already true inside it.
    m_quit = true;
    if (m_quitListener) {
        m_quitListener();
    }
}

}  // namespace vextor::fw
