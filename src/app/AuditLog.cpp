#include "app/AuditLog.h"

#include <memory>
#include <vector>

#include "app/VextorTrainerApp.h"
#include "app/resources/Menu.h"
#include "gamelink/WriteAudit.h"

namespace vextor {

namespace {

bool FindPath(const std::vector<fw::MenuItem>& items, int id, std::string& path) {
    for (const fw::MenuItem& item : items) {
        std::string caption;
        for (char ch : item.caption) {
            if (ch != '&') {
                caption += ch;
            }
        }
        const std::string here = path.empty() ? caption : path + " > " + caption;
        if (item.kind == fw::MenuItem::Kind::Command && item.id == id) {
            path = here;
            return true;
        }
        if (item.kind == fw::MenuItem::Kind::Submenu) {
            std::string inner = here;
            if (FindPath(item.children, id, inner)) {
                path = inner;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

std::string MenuPathOf(int id) {
    std::string path;
    if (FindPath(MainMenu().bar, id, path)) {
        return path;
    }
    return "command " + std::to_string(id);
}

void EnableWriteAudit(CVextorTrainerApp& app, std::ostream& log) {
    // Lives to the end of the run, as the host it wraps does (g_game closes through it at exit).
    static CAuditingProcessHost* host = nullptr;
    if (!host) {
        host = new CAuditingProcessHost(CurrentProcessHost(), log);
        SetCurrentProcessHost(host);
    }
    // A command may run another (the heartbeat's Home Time); each write belongs to the innermost.
    auto running = std::make_shared<std::vector<std::string>>();
    app.SetCommandObserver([running](int id, bool starting) {
        if (starting) {
            running->push_back(MenuPathOf(id));
        } else if (!running->empty()) {
            running->pop_back();
        }
        host->SetCommand(running->empty() ? CAuditingProcessHost::kIdle : running->back());
    });
}

}  // namespace vextor
