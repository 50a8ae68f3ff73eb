#include "gamelink/GameProcess.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/TimedOperationBoxes.h"

namespace vextor {

namespace {
bool g_permissionHintShown = false;
// The errno of the last open refused after the game's window was found; 0 when the last
// failed open was simply "no window".
int g_lastRefusedOpen = 0;
std::size_t g_problemsReported = 0;

// The hint names the kernel's answer and the ways to get access; the box and stderr say the same.
std::string PermissionHintText(int error) {
    return std::string(
               "The game's window was found, but Linux refused access to the game's "
               "memory: ") +
           std::strerror(error) +
           " (ptrace rules).\nRun the trainer as the same user as the game with "
           "kernel.yama.ptrace_scope set to 0, or give it the cap_sys_ptrace capability, or run "
           "it as root.\nSee \"Permission to write the game's memory\" in README.md.";
}
constexpr char kPermissionHintCaption[] = "Vextor Trainer";

// Before discovery has found the park base, a park-relative address names no place in the
// game: used as it stands it would reach whatever the game keeps at that low address. Such a
// read or write fails instead.
bool ParkBaseKnownFor(std::uint32_t address) {
    return address >= PARK_RELATIVE_LIMIT || g_addressTable[ENTRY_PARK_BASE].address != 0;
}

void ShowPermissionHintOnce() {
    if (g_permissionHintShown) {
        return;
    }
    g_permissionHintShown = true;
    const std::string text = PermissionHintText(g_lastRefusedOpen);
    std::cerr << "vextor-trainer: " << text << "\n";
    fw::ShowMessageBox(text, kPermissionHintCaption, fw::MsgIcon::Exclamation);
}
}  // namespace

CGameProcess g_game;

std::size_t ProblemsReported() {
    return g_problemsReported;
}

void ResetPermissionHintForTests() {
    g_permissionHintShown = false;
    g_lastRefusedOpen = 0;
}

std::uint32_t ToGameAddress(std::uint32_t address) {
    if (address < PARK_RELATIVE_LIMIT) {
        return address + g_addressTable[ENTRY_PARK_BASE].address;
    }
    return address;
}

CGameProcess::~CGameProcess() {
    if (m_bOpen) {
        m_host->Close(m_hProcess);
    }
}

ProcessHandle CGameProcess::OpenProcessByTitle(const char* /*className*/, const char* title) {
    return OpenByTitle(title, nullptr);
}

ProcessHandle CGameProcess::OpenByTitle(const char* title, std::uint32_t* openedPid) {
    ProcessHost& host = CurrentProcessHost();
    g_lastRefusedOpen = 0;
    auto pid = host.FindWindowProcess(title);
    if (!pid) {
        return kNoProcess;
    }
    if (openedPid) {
        *openedPid = *pid;
    }
    ProcessHandle process = host.OpenProcess(*pid);
    if (process == kNoProcess) {
        const int error = host.LastOpenError();
        if (error == EACCES || error == EPERM) {
            g_lastRefusedOpen = error;
        }
    } else if (host.HasEnded(process)) {
        // The game has just ended and its window is not gone yet: it is not running.
        host.Close(process);
        process = kNoProcess;
    }
    return process;
}

bool CGameProcess::Attach(const char* title) {
    if (m_hProcess != kNoProcess) {
        return false;
    }
    std::uint32_t pid = 0;
    m_hProcess = OpenByTitle(title, &pid);
    if (m_hProcess == kNoProcess) {
        return false;
    }
    m_host = &CurrentProcessHost();
    m_pid = pid;
    m_bOpen = 1;
    NoteGameFound();
    // Another game than the one g_game holds: what was discovered belongs to the old one and
    // must not be used on this one.
    if (this != &g_game && g_game.IsOpen() && g_game.m_pid != pid) {
        g_game.Drop();
    }
    return true;
}

bool CGameProcess::DropIfGone(bool lookAtWindow) {
    if (!m_bOpen) {
        return false;
    }
    bool gone = m_host->HasEnded(m_hProcess);
    if (!gone && lookAtWindow) {
        const auto owner = m_host->FindWindowProcess(kGameWindowTitle);
        gone = owner && *owner != m_pid;
    }
    if (gone) {
        Drop();
    }
    return gone;
}

void CGameProcess::Drop() {
    m_host->Close(m_hProcess);
    m_hProcess = kNoProcess;
    m_bOpen = 0;
    m_pid = 0;
    if (this == &g_game) {
        m_bInitialised = 0;
        ForgetDiscoveredAddresses();
    }
}

ProcessHandle CGameProcess::OpenGameProcess() {
    return OpenProcessByTitle(nullptr, kGameWindowTitle);
}

void CGameProcess::CloseGameProcess(ProcessHandle process) {
    if (process != kNoProcess) {
        CurrentProcessHost().Close(process);
    }
}

bool CGameProcess::Connect(bool warn) {
    if (m_bOpen && !DropIfGone()) {
        return true;
    }
    const bool attached = Attach(kGameWindowTitle);
    if (!attached && warn) {
        ++g_problemsReported;  // counted also when a timed task holds the box back
    }
    if (!attached && warn && MayShowNotRunningWarning()) {
        fw::ShowMessageBox(kNotRunningText, kNotRunningCaption, fw::MsgIcon::Exclamation);
        if (g_lastRefusedOpen != 0) {
            ShowPermissionHintOnce();
        }
    }
    return attached;
}

bool CGameProcess::WriteValue(std::uint32_t address, std::uint32_t value, std::size_t width) {
    std::uint8_t bytes[4];
    for (std::size_t i = 0; i < width; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return WriteBytes(address, bytes, width);
}

std::uint32_t CGameProcess::ReadValue(std::uint32_t address, std::size_t width) {
    std::uint8_t bytes[4] = {};
    if (!ReadBytes(address, bytes, width)) {
        return 0;
    }
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= std::uint32_t{bytes[i]} << (8 * i);
    }
    return value;
}

bool CGameProcess::Write8(std::uint32_t address, std::uint32_t value) {
    return WriteValue(address, value, 1);
}
bool CGameProcess::Write16(std::uint32_t address, std::uint32_t value) {
    return WriteValue(address, value, 2);
}
bool CGameProcess::Write32(std::uint32_t address, std::uint32_t value) {
    return WriteValue(address, value, 4);
}

bool CGameProcess::WriteBytes(std::uint32_t address, const void* buffer, std::size_t size) {
    if (!m_bOpen || !ParkBaseKnownFor(address)) {
        return false;
    }
    return m_host->Write(m_hProcess, ToGameAddress(address), buffer, size);
}

std::size_t CGameProcess::WriteInOrder(const WriteRequest* writes, std::size_t count) {
    if (!m_bOpen) {
        return 0;
    }
    std::vector<WriteRequest> mapped;
    mapped.reserve(count);
    for (std::size_t i = 0; i < count && ParkBaseKnownFor(writes[i].address); ++i) {
        mapped.push_back({ToGameAddress(writes[i].address), writes[i].buffer, writes[i].size});
    }
    return m_host->WriteInOrder(m_hProcess, mapped.data(), mapped.size());
}

std::uint8_t CGameProcess::Read8(std::uint32_t address) {
    return static_cast<std::uint8_t>(ReadValue(address, 1));
}
std::uint16_t CGameProcess::Read16(std::uint32_t address) {
    return static_cast<std::uint16_t>(ReadValue(address, 2));
}
std::uint32_t CGameProcess::Read32(std::uint32_t address) {
    return ReadValue(address, 4);
}

bool CGameProcess::ReadBytes(std::uint32_t address, void* buffer, std::size_t size) {
    bool ok = m_bOpen && ParkBaseKnownFor(address) &&
              m_host->Read(m_hProcess, ToGameAddress(address), buffer, size);
    if (!ok) {
        std::memset(buffer, 0, size);
    }
    return ok;
}

void CGameProcess::ReportFailure() {
    ++g_problemsReported;
    if (!MayShowFailureBox()) {
        return;
    }
    fw::ShowMessageBox(kFailureText, kFailureCaption, fw::MsgIcon::Stop);
}

bool CGameProcess::IsElementListEnd(std::uint32_t offset) {
    // The map element list starts 0x10 into the park block; the element's two 4-byte halves.
    constexpr std::uint32_t kElementList = 0x10;
    constexpr std::uint32_t kSecondHalf = 4;
    if (g_game.Read32(offset + kElementList) != 0) {
        return false;
    }
    return g_game.Read32(offset + kElementList + kSecondHalf) == 0;
}

}  // namespace vextor
