#include "platform/Win32ProcessHost.h"

#include <windows.h>

#include <string>

namespace vextor {

namespace {

// The platform's full process access.
constexpr DWORD kFullProcessAccess = 0x1F0FFF;

HANDLE ToHandle(ProcessHandle process) {
    return reinterpret_cast<HANDLE>(process);
}

LPVOID At(std::uint32_t address) {
    return reinterpret_cast<LPVOID>(static_cast<std::uintptr_t>(address));
}

}  // namespace

std::optional<std::uint32_t> Win32ProcessHost::FindWindowProcess(std::string_view title) {
    const std::string wanted(title);
    HWND window = FindWindowA(nullptr, wanted.c_str());
    if (!window) {
        return std::nullopt;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    if (pid == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(pid);
}

ProcessHandle Win32ProcessHost::OpenProcess(std::uint32_t pid) {
    HANDLE process = ::OpenProcess(kFullProcessAccess, FALSE, pid);
    return process ? reinterpret_cast<ProcessHandle>(process) : kNoProcess;
}

bool Win32ProcessHost::Read(ProcessHandle process, std::uint32_t address, void* buffer,
                            std::size_t size) {
    // A process that has ended keeps its handle, but has no memory left: the call fails.
    if (process == kNoProcess) {
        return false;
    }
    SIZE_T moved = 0;
    return ReadProcessMemory(ToHandle(process), At(address), buffer, size, &moved) && moved == size;
}

bool Win32ProcessHost::Write(ProcessHandle process, std::uint32_t address, const void* buffer,
                             std::size_t size) {
    // A process that has ended keeps its handle, but has no memory left: the call fails.
    if (process == kNoProcess) {
        return false;
    }
    SIZE_T moved = 0;
    return WriteProcessMemory(ToHandle(process), At(address), buffer, size, &moved) &&
           moved == size;
}

bool Win32ProcessHost::HasEnded(ProcessHandle process) {
    return process == kNoProcess || WaitForSingleObject(ToHandle(process), 0) == WAIT_OBJECT_0;
}

void Win32ProcessHost::Close(ProcessHandle process) {
    if (process != kNoProcess) {
        CloseHandle(ToHandle(process));
    }
}

}  // namespace vextor
