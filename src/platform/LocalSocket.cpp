/*
 * Gives processes of one user a Unix stream socket to talk over: one side picks a path, listens
 * and accepts, the other connects, and both then move bytes with the free read and write
 * functions. Trust rests on two checks that back each other up, the ownership and mode of the
 * directory and file, and the peer's user id as the kernel reports it. A server owns its socket
 * file from a successful bind until it closes, while accepted and connected descriptors belong to
 * the caller.
 */
#include "platform/LocalSocket.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vextor {

namespace {

constexpr mode_t kPrivateDir = 0700;
constexpr mode_t kPrivateSocket = 0600;
constexpr int kBacklog = 16;
constexpr std::size_t kReadChunk = 4096;
// Together with kMaxStalls this bounds a stuck write: 5 waits of 1000 ms, about five seconds
// without progress.
constexpr int kStallMs = 1000;
constexpr int kMaxStalls = 5;

// Reads errno when called, so a caller must restore it first if another call may have changed it
// since the failure.
std::string Errno(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

// A directory of the user's own that nobody else can enter.
bool PrivateDirectory(const std::string& dir, std::string* error) {
    struct stat st {};
    // lstat does not follow a symbolic link, so a link to a directory fails the S_ISDIR test
    // below.
    if (lstat(dir.c_str(), &st) != 0) {
        *error = Errno(dir);
        return false;
    }
    // Any group or other bit is refused: 0700 & 0077 is 0, but 0750 & 0077 leaves 0050.
    if (!S_ISDIR(st.st_mode) || st.st_uid != getuid() || (st.st_mode & 0077) != 0) {
        *error = dir + " is not a directory that only this user can enter (mode 0700)";
        return false;
    }
    return true;
}

bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    // An equal length is refused too, because the copy below includes the terminating zero.
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

void SetNonBlocking(int fd) {
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
}

bool SameUser(int fd) {
    ucred cred{};
    socklen_t size = sizeof cred;
    return getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &cred, &size) == 0 && cred.uid == getuid();
}

}  // namespace

bool LocalSocketsAvailable() {
    return true;
}

std::string LocalSocketPath(const std::string& name, std::string* error) {
    std::string reason;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && *runtime != '\0') {
        // A runtime directory that is set but fails the check is an error; /tmp is used only when
        // the variable is unset or empty.
        if (PrivateDirectory(runtime, &reason)) {
            return std::string(runtime) + "/" + name;
        }
        if (error) {
            *error = reason;
        }
        return {};
    }
    const std::string dir = "/tmp/vextor-trainer-" + std::to_string(getuid());
    // EEXIST is accepted since an earlier run may have made the directory; the check below then
    // decides whether it is fit to use.
    if (mkdir(dir.c_str(), kPrivateDir) != 0 && errno != EEXIST) {
        if (error) {
            *error = Errno(dir);
        }
        return {};
    }
    if (!PrivateDirectory(dir, &reason)) {
        if (error) {
            *error = reason;
        }
        return {};
    }
    return dir + "/" + name;
}

LocalServer::~LocalServer() {
    Close();
}

LocalServer::Result LocalServer::Listen(const std::string& path, std::string* error) {
    Close();
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        *error = path + ": the path is too long for a socket";
        return Result::Failed;
    }
    // The second round is reached only after a leftover socket file was unlinked; if the address
    // is still taken then, Listen fails.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) {
            *error = Errno("socket");
            return Result::Failed;
        }
        // Made without any access for others, so no one can connect before the mode is set.
        const mode_t previous = umask(0177);
        const int bound = bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        // Saved at once, because umask and close may change errno before it is examined.
        const int bindErrno = errno;
        // The mask belongs to the whole process, so it is put back right after bind, whether or
        // not that worked.
        umask(previous);
        if (bound == 0) {
            if (chmod(path.c_str(), kPrivateSocket) != 0 || listen(fd, kBacklog) != 0) {
                *error = Errno(path);
                close(fd);
                unlink(path.c_str());
                return Result::Failed;
            }
            SetNonBlocking(fd);
            m_fd = fd;
            m_path = path;
            return Result::Listening;
        }
        close(fd);
        if (bindErrno != EADDRINUSE || attempt > 0) {
            errno = bindErrno;
            *error = Errno(path);
            return Result::Failed;
        }
        // Something is there: a live server keeps it; a file left behind is replaced.
        const int probe = ConnectLocal(path);
        if (probe >= 0) {
            close(probe);
            *error = path + " is in use by another program";
            return Result::InUse;
        }
        struct stat st {};
        // Only a socket owned by this user is unlinked; a regular file, a link or another user's
        // socket at the path stays and Listen fails.
        if (lstat(path.c_str(), &st) != 0 || !S_ISSOCK(st.st_mode) || st.st_uid != getuid() ||
            unlink(path.c_str()) != 0) {
            *error = path + " exists and is not a socket of this user's that can be replaced";
            return Result::Failed;
        }
    }
    return Result::Failed;
}

int LocalServer::Accept() {
    if (m_fd < 0) {
        return -1;
    }
    for (;;) {
        const int client = accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (client < 0) {
            return -1;
        }
        // A refused peer does not end the call: the loop goes on to the next waiting connection.
        if (SameUser(client)) {
            return client;
        }
        close(client);
    }
}

void LocalServer::Close() {
    // The path is unlinked only while this object holds a listening descriptor, so a Listen that
    // ended in InUse never removes the other server's file. Repeated calls do nothing.
    if (m_fd >= 0) {
        close(m_fd);
        m_fd = -1;
        unlink(m_path.c_str());
        m_path.clear();
    }
}

int ConnectLocal(const std::string& path) {
    sockaddr_un address{};
    if (!FillAddress(path, address)) {
        return -1;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    // The client checks the server's user as well, so a socket served by another user counts as no
    // connection.
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        !SameUser(fd)) {
        close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const std::string& data) {
    std::size_t done = 0;
    int stalls = 0;
    while (done < data.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE
        // that could end the process.
        const ssize_t n = send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
            // Progress resets the count, so a slow reader that keeps taking bytes is never given
            // up.
            stalls = 0;
            continue;
        }
        // A reader that takes nothing for a while is given up, so it cannot hold the writer.
        if (n < 0 && (errno == EAGAIN || errno == EINTR) && stalls++ < kMaxStalls) {
            pollfd p{fd, POLLOUT, 0};
            poll(&p, 1, kStallMs);
            continue;
        }
        return false;
    }
    return true;
}

bool ReadAvailable(int fd, std::string& buffer) {
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = recv(fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n > 0) {
            buffer.append(chunk, static_cast<std::size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) {
            return true;
        }
        // Reached on an orderly close (0) or a real error; bytes received before it are already in
        // the buffer, so use them even when the result is false.
        return false;
    }
}

bool ReadToEnd(int fd, std::string& buffer, int timeoutMs) {
    char chunk[kReadChunk];
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        // The timeout starts afresh for each piece, so the whole read can last longer than
        // timeoutMs.
        const int ready = poll(&p, 1, timeoutMs);
        if (ready < 0 && errno == EINTR) {
            continue;
        }
        if (ready <= 0) {
            return false;
        }
        const ssize_t n = recv(fd, chunk, sizeof chunk, 0);
        if (n > 0) {
            buffer.append(chunk, static_cast<std::size_t>(n));
        } else if (n == 0) {
            return true;
        } else if (errno != EINTR && errno != EAGAIN) {
            return false;
        }
    }
}

void CloseFd(int fd) {
    if (fd >= 0) {
        close(fd);
    }
}

}  // namespace vextor
