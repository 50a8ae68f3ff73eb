/*
 * Reads a whole file into memory and, on failure, gives a reason in words. The file is opened
 * first and then examined through its descriptor, so the kind and size tested belong to the very
 * file that is read, even if the path changes meanwhile. The size is checked before reading and
 * again after each piece.
 */
#include "sim/ParkFileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace vextor::sim {

namespace {

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    // A copy would close the same descriptor twice, the second time perhaps one that has since
    // been given to another file.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

#ifdef _WIN32
// Binary, or the C library would translate line ends in the park's bytes; opening does not
// wait there.
constexpr int kOpenFlags = O_RDONLY | O_BINARY;
#else
// Non-blocking, so that opening a FIFO returns at once instead of waiting for a writer.
constexpr int kOpenFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
#endif

// An empty result means a regular file, the only kind accepted.
std::string KindRefused(mode_t mode) {
    if (S_ISDIR(mode)) {
        return std::strerror(EISDIR);
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO, not a park file";
    }
    if (S_ISCHR(mode)) {
        return "a device, not a park file";
    }
#ifdef S_ISBLK
    if (S_ISBLK(mode)) {
        return "a device, not a park file";
    }
#endif
#ifdef S_ISSOCK
    if (S_ISSOCK(mode)) {
        return "a socket, not a park file";
    }
#endif
    if (!S_ISREG(mode)) {
        return "not a regular file";
    }
    return {};
}

}  // namespace

bool ReadParkFileBytes(const std::string& path, std::size_t limit, std::vector<std::uint8_t>& bytes,
                       std::string& reason) {
    FileDescriptor fd(::open(path.c_str(), kOpenFlags));
    if (fd.get() < 0) {
        reason = "cannot open " + path + ": " + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        reason = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    if (const std::string refused = KindRefused(info.st_mode); !refused.empty()) {
        reason = "cannot read " + path + ": " + refused;
        return false;
    }
    // A file of exactly the limit is still accepted.
    if (static_cast<std::uint64_t>(info.st_size) > limit) {
        reason = path + ": too large to be a saved park or scenario (" +
                 std::to_string(info.st_size) + " bytes)";
        return false;
    }
    // Failures before this point leave the caller's bytes untouched; later ones may leave a
    // partial file in them.
    bytes.clear();
    std::uint8_t buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
        // A signal interrupted the call before any data came, so it is simply repeated.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            reason = "cannot read " + path + ": " + std::strerror(errno);
            return false;
        }
        if (got == 0) {
            return true;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
        // Tested after each piece, so bytes exceeds the limit by at most one buffer, 65536 bytes.
        if (bytes.size() > limit) {
            // The file grew while it was read.
            reason = path + ": too large to be a saved park or scenario";
            return false;
        }
    }
}

}  // namespace vextor::sim
