/*
 * Holds the current host and the number of open modal loops for the whole process; scope objects
 * raise and lower that number.
 */
#include "fw/UiHost.h"

#include "fw/HeadlessUiHost.h"

namespace vextor::fw {

namespace {
UiHost* g_ui = nullptr;
// A count rather than a flag: a box over a dialog makes it 2, and closing the box leaves 1.
int g_modalDepth = 0;

UiHost& DefaultUi() {
    static HeadlessUiHost host;
    return host;
}
}  // namespace

UiHost& Ui() {
    return g_ui ? *g_ui : DefaultUi();
}

UiHost* SetUi(UiHost* host) {
    UiHost* previous = g_ui;
    g_ui = host;
    return previous;
}

MsgResult ShowMessageBox(std::string_view text, std::string_view caption, MsgIcon icon,
                         MsgButtons buttons) {
    ModalLoopScope modal;
    return Ui().MessageBox(text, caption, icon, buttons);
}

bool IsModalLoopActive() {
    return g_modalDepth > 0;
}

ModalLoopScope::ModalLoopScope() {
    ++g_modalDepth;
}
ModalLoopScope::~ModalLoopScope() {
    --g_modalDepth;
}

}  // namespace vextor::fw
