#pragma once

namespace vextor {

// The boxes of operations that the idle heartbeat starts on its own (the timed tasks). A user
// who closed the game must not get the same box back every second: while such an operation
// runs, the not-running warning shows at most once until the game has been found again, and
// the failure box at most once until discovery has met a new game. Commands that the user
// chooses show their box every time.
class CTimedOperationScope {
public:
    CTimedOperationScope();
    ~CTimedOperationScope();
    CTimedOperationScope(const CTimedOperationScope&) = delete;
    CTimedOperationScope& operator=(const CTimedOperationScope&) = delete;
};

// True while an operation started by the heartbeat runs.
bool InTimedOperation();

// Whether the accessor's box may show now; a box that may show counts as shown.
bool MayShowNotRunningWarning();
bool MayShowFailureBox();

// An accessor reached the game: the not-running warning may show again once it is gone.
void NoteGameFound();
// Discovery ran for a game: a failure box of a timed operation may show again.
void NoteGameDiscovered();

}  // namespace vextor
