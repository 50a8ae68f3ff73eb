/*
 * Turns a bare file name into the path of an existing regular file by trying folders in a fixed
 * order and returning the first hit. A probe that fails gives an empty string, which moves the
 * search on to the next place, and an unknown executable folder skips the two places derived from
 * it.
 */
#include "fw/ResourceFiles.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vextor::fw {

namespace {

namespace fs = std::filesystem;

// Refuses names such as "../x", which would lead out of the folder being searched.
bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::string InFolder(const fs::path& folder, std::string_view fileName) {
    if (folder.empty()) {
        return {};
    }
    // With an error_code, a failed lookup counts as not found instead of throwing.
    std::error_code ec;
    fs::path candidate = folder / fs::path(fileName);
    if (fs::is_regular_file(candidate, ec)) {
        return candidate.string();
    }
    return {};
}

fs::path ExecutableFolder() {
#ifdef _WIN32
    wchar_t exe[MAX_PATH];
    DWORD length = GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // A length that reaches MAX_PATH means the path was cut to fit the buffer.
    if (length == 0 || length >= MAX_PATH) {
        return {};
    }
    return fs::path(exe).parent_path();
#else
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
#endif
}

}  // namespace

std::string FindResourceFile(std::string_view fileName) {
    if (!IsPlainName(fileName)) {
        return {};
    }
    // A variable set to an empty string counts as unset.
    if (const char* dir = std::getenv(kResourceDirVariable); dir && *dir) {
        if (std::string found = InFolder(dir, fileName); !found.empty()) {
            return found;
        }
    }
    if (fs::path exeDir = ExecutableFolder(); !exeDir.empty()) {
        if (std::string found = InFolder(exeDir / "resources", fileName); !found.empty()) {
            return found;
        }
        // An installed program: <prefix>/bin beside <prefix>/share.
        if (std::string found = InFolder(exeDir.parent_path() / kInstalledResourceDir, fileName);
            !found.empty()) {
            return found;
        }
    }
#ifdef VEXTOR_SOURCE_RESOURCE_DIR
    return InFolder(VEXTOR_SOURCE_RESOURCE_DIR, fileName);
#else
    return {};
#endif
}

}  // namespace vextor::fw
