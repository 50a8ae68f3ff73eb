/*
 * Counts the timed operations in progress and keeps one shown flag per box; the flags are set only
 * inside such an operation and cleared by the two Note functions.
 */
#include "gamelink/TimedOperationBoxes.h"

namespace vextor {

namespace {
// A count, so an inner scope that ends leaves the outer one in force.
int g_timedDepth = 0;
bool g_warnedWhileAbsent = false;
bool g_failureShown = false;
}  // namespace

CTimedOperationScope::CTimedOperationScope() {
    ++g_timedDepth;
}

CTimedOperationScope::~CTimedOperationScope() {
    --g_timedDepth;
}

bool InTimedOperation() {
    return g_timedDepth > 0;
}

bool MayShowNotRunningWarning() {
    if (!InTimedOperation()) {
        return true;
    }
    if (g_warnedWhileAbsent) {
        return false;
    }
    g_warnedWhileAbsent = true;
    return true;
}

bool MayShowFailureBox() {
    if (!InTimedOperation()) {
        return true;
    }
    if (g_failureShown) {
        return false;
    }
    g_failureShown = true;
    return true;
}

void NoteGameFound() {
    g_warnedWhileAbsent = false;
}

void NoteGameDiscovered() {
    g_failureShown = false;
}

}  // namespace vextor
