#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "fw/Dialog.h"
#include "fw/HeadlessUiHost.h"
#include "gamelink/AddressTable.h"
#include "platform/MemoryProcessHost.h"
#include "sim/ParkModel.h"

namespace vextor::testing {

// What a matrix case saw, in order: each box with the number of game writes made before it.
struct SeenBox {
    std::string caption;
    std::string text;
    std::size_t writesBefore;
    bool question;       // OK and Cancel buttons
    std::size_t action;  // which user action it answered (0: the command itself)
};

// The in-memory game of a fault case: the parksim image with an optional fault that ends the
// game right after the next process open succeeds (the game ended between finding and writing).
class MatrixHost : public MemoryProcessHost {
public:
    void EndAfterNextOpen() { m_endAfterOpen = true; }
    // False when no open came, so the game never ended.
    bool EndedAfterOpen() const { return m_endedAfterOpen; }
    ProcessHandle OpenProcess(std::uint32_t pid) override {
        ProcessHandle handle = MemoryProcessHost::OpenProcess(pid);
        if (handle != kNoProcess && m_endAfterOpen) {
            m_endAfterOpen = false;
            m_endedAfterOpen = true;
            EndProcess();
        }
        return handle;
    }

private:
    bool m_endAfterOpen = false;
    bool m_endedAfterOpen = false;
};

// How the user fills every dialog that a command opens, and answers its questions.
enum class FieldSet { Defaults, LowEdges, HighEdges, Junk, Cancel };
const char* FieldSetName(FieldSet set);

// The user of a matrix case: fills each dialog by the field set and presses its default button
// (or Cancel), answers every question box, and logs each box against the game's write count.
class MatrixUi : public fw::HeadlessUiHost {
public:
    MatrixUi(MemoryProcessHost& host, FieldSet set)
        : HeadlessUiHost(true), m_host(host), m_set(set) {}

    fw::MsgResult MessageBox(std::string_view text, std::string_view caption, fw::MsgIcon icon,
                             fw::MsgButtons buttons) override;
    int RunModal(fw::Dialog& dialog) override;

    const std::vector<SeenBox>& Seen() const { return m_seen; }
    // The game's write count when each user action in a dialog began (action 1, 2, ...).
    const std::vector<std::size_t>& ActionStarts() const { return m_actionStarts; }
    void Forget() {
        m_seen.clear();
        m_actionStarts.clear();
        m_dialogs = 0;
    }
    std::size_t DialogsShown() const { return m_dialogs; }

private:
    void Fill(fw::Dialog& dialog);

    MemoryProcessHost& m_host;
    FieldSet m_set;
    void BeginAction() { m_actionStarts.push_back(m_host.WriteCount()); }

    std::vector<SeenBox> m_seen;
    std::vector<std::size_t> m_actionStarts;
    std::size_t m_dialogs = 0;
};

// The game as the trainer finds it after first contact: the parksim image and the address
// table that discovery filled for it, built once and copied into each case.
struct MatrixGame {
    sim::GameImage image;
    std::array<AddressEntry, kAddressEntryCount> table{};
};
const MatrixGame& TheMatrixGame();

}  // namespace vextor::testing
