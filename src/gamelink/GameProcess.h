#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ProcessHost.h"

namespace vextor {

// The game's main window title; the window search ignores letter case.
inline constexpr char kGameWindowTitle[] = "Rollercoaster Tycoon";

// Maps a game address through the park-relative rule: below PARK_RELATIVE_LIMIT the park base
// (address-table entry 15, read now) is added; other addresses are absolute.
std::uint32_t ToGameAddress(std::uint32_t address);

// The accessor for the game's process. Every read and write of the game goes through one.
// Reads give 0 on failure, writes false; nothing is cached.
class CGameProcess {
public:
    CGameProcess() = default;
    virtual ~CGameProcess();
    CGameProcess(const CGameProcess&) = delete;
    CGameProcess& operator=(const CGameProcess&) = delete;

    // Window and process.
    static ProcessHandle OpenProcessByTitle(const char* className, const char* title);
    bool Attach(const char* title);
    // A separate handle on the game for the caller to close (CloseGameProcess); not stored.
    static ProcessHandle OpenGameProcess();
    static void CloseGameProcess(ProcessHandle process);
    // True when the accessor holds the game. An open accessor whose game has gone (see
    // DropIfGone) lets it go and looks for the game again, as a closed one does; with `warn`,
    // not finding it shows the "Warning" box.
    bool Connect(bool warn);
    // Lets the handle go when its game has gone: its process ended, or (when `lookAtWindow`)
    // the game's window now belongs to another process. A window that is not there at all
    // drops nothing. The accessor is then closed and may connect again; g_game also forgets
    // the addresses discovered in that game and counts as not initialised. True when it let go.
    bool DropIfGone(bool lookAtWindow = true);

    bool IsOpen() const { return m_bOpen != 0; }
    // The process the handle was opened on; 0 while closed.
    std::uint32_t ProcessId() const { return m_bOpen ? m_pid : 0; }
    std::int32_t IsInitialised() const { return m_bInitialised; }
    void SetInitialised(std::int32_t value) { m_bInitialised = value; }

    // Memory primitives, little-endian, park-relative rule applied. While the park base is
    // still 0 a park-relative address is refused (reads 0, writes false), never used as it
    // stands.
    bool Write8(std::uint32_t address, std::uint32_t value);
    bool Write16(std::uint32_t address, std::uint32_t value);
    bool Write32(std::uint32_t address, std::uint32_t value);
    bool WriteBytes(std::uint32_t address, const void* buffer, std::size_t size);
    // Several writes in their order, in as few cross-process calls as the platform allows;
    // stops at the first that fails and gives how many went through.
    std::size_t WriteInOrder(const WriteRequest* writes, std::size_t count);
    std::uint8_t Read8(std::uint32_t address);
    std::uint16_t Read16(std::uint32_t address);
    std::uint32_t Read32(std::uint32_t address);
    // A block read in one call: true when all `size` bytes arrived; on failure the buffer is
    // zero-filled, like the single reads' 0.
    bool ReadBytes(std::uint32_t address, void* buffer, std::size_t size);

    // The program's one failure box for a read or write that did not work.
    void ReportFailure();

    // True when the 8-byte map element after `offset` (its two 4-byte halves at offset + 16
    // and offset + 20) is all zero; a failed read counts as 0. Always reads through g_game.
    bool IsElementListEnd(std::uint32_t offset);

private:
    static ProcessHandle OpenByTitle(const char* title, std::uint32_t* pid);
    void Drop();
    bool WriteValue(std::uint32_t address, std::uint32_t value, std::size_t width);
    std::uint32_t ReadValue(std::uint32_t address, std::size_t width);

    ProcessHandle m_hProcess = kNoProcess;
    std::uint8_t m_bOpen = 0;
    std::int32_t m_bInitialised = 0;
    ProcessHost* m_host = nullptr;  // the host that opened m_hProcess
    std::uint32_t m_pid = 0;        // the process m_hProcess was opened on
};

// The shared accessor, connected by the idle heartbeat and kept for the whole run.
extern CGameProcess g_game;

// Texts of the accessor's boxes. The game may be started before or after the trainer, which
// finds it by itself, so the warning does not ask for one order.
inline constexpr char kNotRunningText[] =
    "Rollercoaster Tycoon Is Not Running or Cannot Be Detected!\nStart RCT: The Trainer Finds It "
    "By Itself.";
inline constexpr char kNotRunningCaption[] = "Warning";
inline constexpr char kFailureText[] = "Cannot Execute Command\nPlease Restart RCT and the Trainer";
inline constexpr char kFailureCaption[] = "Error";

// How many failures ("Warning" and "Error", shown or held back) the accessors have reported so
// far in this run. A command
// made of several operations compares it before and after each one, so it stops at the first
// failure and never confirms after one.
std::size_t ProblemsReported();

// For tests: forget that the once-per-run permission hint was shown.
void ResetPermissionHintForTests();

}  // namespace vextor
