#pragma once

#include <string>

namespace vextor {

// False where the platform has no local socket of this kind (Windows): a trainer there takes no
// requests from other processes, and a request always runs in the process that got it.
bool LocalSocketsAvailable();

// Where a program's local socket lives: in $XDG_RUNTIME_DIR, which must be a directory of the
// user's own that nobody else may enter (mode 0700, as the session manager makes it). Without
// one, a directory of that kind under /tmp is made for the user. Empty with `error` set when
// neither is safe to use.
std::string LocalSocketPath(const std::string& name, std::string* error);

// A listening socket at a path, reachable by the same user only: the socket file is made with
// mode 0600 and every connection is checked to come from the same user. A socket file that no
// program listens on any more (a crash left it behind) is replaced; one that answers is left
// alone. The file is removed when the server goes.
class LocalServer {
public:
    enum class Result { Listening, InUse, Failed };

    LocalServer() = default;
    ~LocalServer();
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    Result Listen(const std::string& path, std::string* error);
    // The listening descriptor (non-blocking), -1 before Listen succeeded.
    int Fd() const { return m_fd; }
    // The next waiting connection from the same user (non-blocking descriptor, owned by the
    // caller), or -1 when none waits. Connections from other users are closed at once.
    int Accept();
    void Close();

private:
    int m_fd = -1;
    std::string m_path;
};

// Connects to the socket at `path`; -1 when nothing listens there.
int ConnectLocal(const std::string& path);

// Writes all of `data`, waiting while the other side is slow; false when the connection broke
// or the other side took nothing for about five seconds.
bool WriteAll(int fd, const std::string& data);
// Reads what is there now without waiting: appends to `buffer`; false once the other side has
// closed or the connection broke.
bool ReadAvailable(int fd, std::string& buffer);
// Reads until the other side closes, waiting at most `timeoutMs` for each piece; false on
// timeout or a broken connection.
bool ReadToEnd(int fd, std::string& buffer, int timeoutMs);
void CloseFd(int fd);

}  // namespace vextor
