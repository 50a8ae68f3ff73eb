#include "fw/HeadlessUiHost.h"

namespace vextor::fw {

// Placeholder until the dialog class exists: every dialog is cancelled.
int HeadlessUiHost::RunModal(Dialog&) {
    ++m_dialogsRun;
    return 2;
}

}  // namespace vextor::fw
