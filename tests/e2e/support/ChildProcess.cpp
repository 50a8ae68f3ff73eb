/*
 * Runs a program as a child process, collects its standard output through a pipe and reports how
 * it ended. The constructor does not return until exec has succeeded or failed; on success it
 * leaves a reader thread filling m_output until the pipe ends or the destructor stops it. That
 * thread and the callers share m_output and m_outputClosed under m_mutex, while m_pid and m_status
 * are used without it, since the reader touches neither. Status queries go through Reap, which
 * stores the exit code the first time the child is found ended.
 */
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "e2e/support/E2ESupport.h"

extern char** environ;

namespace vextor::e2e {

namespace {

// execve does no PATH search, so it is done here, before the fork, where allocating is still
// allowed. With "/usr/bin:/bin", the colon at 8 gives "/usr/bin/" plus the name, then start 9
// gives "/bin/" plus the name, and start 14 passes the length 13 and ends the loop. A name found
// nowhere comes back unchanged, so that exec reports the error.
std::string ResolveProgram(const std::string& program) {
    if (program.find('/') != std::string::npos) {
        return program;
    }
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    while (start <= dirs.size()) {
        std::size_t end = dirs.find(':', start);
        if (end == std::string::npos) {
            end = dirs.size();
        }
        std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
        start = end + 1;
    }
    return program;
}

std::string NameOf(const std::string& entry) {
    return entry.substr(0, entry.find('='));
}

// An inherited entry is dropped if its name is in unset or is set again by extra, so A=1 with
// extra A=2 leaves just A=2. Extra goes in last and unfiltered, so it wins over unset too.
std::vector<std::string> BuildEnvironment(const std::vector<std::string>& extra,
                                          const std::vector<std::string>& unset) {
    std::vector<std::string> out;
    for (char** e = environ; *e != nullptr; ++e) {
        std::string entry = *e;
        const std::string name = NameOf(entry);
        bool drop = false;
        for (const auto& u : unset) {
            drop = drop || u == name;
        }
        for (const auto& x : extra) {
            drop = drop || NameOf(x) == name;
        }
        if (!drop) {
            out.push_back(std::move(entry));
        }
    }
    out.insert(out.end(), extra.begin(), extra.end());
    return out;
}

// The pointers lead into the given strings, which must outlive the result and stay unmodified;
// exec needs the closing null.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) {
        out.push_back(s.data());
    }
    out.push_back(nullptr);
    return out;
}

// Follows the shell's convention: exit code 3 gives 3, death by SIGKILL (9) gives 137.
int StatusToCode(int status) {
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status);
    }
    if (WIFSIGNALED(status)) {
        return 128 + WTERMSIG(status);
    }
    return -1;
}

}  // namespace

ChildProcess::ChildProcess(std::string program, std::vector<std::string> args,
                           std::vector<std::string> env, std::vector<std::string> unsetEnv) {
    const std::string path = ResolveProgram(program);
    std::vector<std::string> argv{program};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<std::string> envp = BuildEnvironment(env, unsetEnv);
    std::vector<char*> argvPtr = Pointers(argv);
    std::vector<char*> envPtr = Pointers(envp);

    int out[2];
    int report[2];  // carries the child's errno when exec fails; closed by a successful exec
    if (pipe2(out, O_CLOEXEC) != 0) {
        m_startError = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    if (pipe2(report, O_CLOEXEC) != 0) {
        m_startError = std::string("pipe: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        return;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        m_startError = std::string("fork: ") + std::strerror(errno);
        close(out[0]);
        close(out[1]);
        close(report[0]);
        close(report[1]);
        return;
    }
    if (pid == 0) {
        // Only async-signal-safe calls from here to exec.
        setpgid(0, 0);
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        // The death signal covers only a parent that dies after prctl; one that died earlier shows
        // as a changed parent pid.
        if (getppid() != parent) {
            _exit(127);
        }
        // The duplicate loses close-on-exec, so standard output survives exec while both pipes'
        // original ends close. Standard error stays inherited.
        dup2(out[1], STDOUT_FILENO);
        execve(path.c_str(), argvPtr.data(), envPtr.data());
        const int error = errno;
        [[maybe_unused]] ssize_t n = write(report[1], &error, sizeof error);
        _exit(127);
    }
    // The parent must drop its write ends, or neither pipe would ever reach end of file and the
    // read below would hang after a successful exec.
    close(out[1]);
    close(report[1]);
    int error = 0;
    ssize_t n;
    do {
        n = read(report[0], &error, sizeof error);
    } while (n < 0 && errno == EINTR);
    close(report[0]);
    // A whole int means exec failed; end of file with nothing read means it went through. The
    // failed child is reaped here, and m_pid is not assigned.
    if (n == static_cast<ssize_t>(sizeof error)) {
        m_startError = "cannot run " + path + ": " + std::strerror(error);
        waitpid(pid, nullptr, 0);
        close(out[0]);
        return;
    }
    m_pid = pid;
    // From here the reader owns the read end and closes it.
    m_reader = std::thread([this, fd = out[0]] { ReadOutput(fd); });
}

ChildProcess::~ChildProcess() {
    if (m_pid > 0) {
        // The whole group: programs the child started go too, even when the child has ended.
        kill(-m_pid, SIGKILL);
        if (!m_status) {
            kill(m_pid, SIGKILL);
            Reap(true);
        }
    }
    // A descendant outside the group may still hold the pipe open, so the join cannot rely on end
    // of file; the flag is seen within about one 50 ms poll.
    m_stopReader = true;
    if (m_reader.joinable()) {
        m_reader.join();
    }
}

void ChildProcess::ReadOutput(int fd) {
    char buffer[4096];
    while (!m_stopReader) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        if (ready <= 0) {
            continue;
        }
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // End of file comes once every holder of the write end has closed it, which may be well
        // after the child itself has exited.
        if (n <= 0) {
            break;
        }
        std::lock_guard<std::mutex> lock(m_mutex);
        m_output.append(buffer, static_cast<std::size_t>(n));
    }
    close(fd);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_outputClosed = true;
}

bool ChildProcess::Reap(bool block) {
    // A child can be waited for only once, so later calls answer from the stored code.
    if (m_status) {
        return true;
    }
    if (m_pid <= 0) {
        return false;
    }
    int status = 0;
    pid_t r;
    do {
        r = waitpid(m_pid, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == m_pid) {
        m_status = StatusToCode(status);
        return true;
    }
    return false;
}

bool ChildProcess::Running() {
    return m_pid > 0 && !Reap(false);
}

// Empty if the timeout passes first; the child then keeps running.
std::optional<int> ChildProcess::Wait(Millis timeout) {
    if (m_pid <= 0) {
        return std::nullopt;
    }
    WaitFor([this] { return Reap(false); }, timeout, 10ms);
    return m_status;
}

void ChildProcess::Terminate() {
    // Running has just found the child unreaped, so its pid cannot have passed to another process.
    // Unlike Kill, this signals the child alone, not its group.
    if (Running()) {
        kill(m_pid, SIGTERM);
    }
}

void ChildProcess::Kill() {
    if (Running()) {
        kill(-m_pid, SIGKILL);
        kill(m_pid, SIGKILL);
    }
}

std::string ChildProcess::FinalOutput(Millis timeout) {
    WaitFor(
        [this] {
            std::lock_guard<std::mutex> lock(m_mutex);
            return m_outputClosed;
        },
        timeout, 10ms);
    return Output();
}

std::string ChildProcess::Output() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_output;
}

// Scans all output since the start, so a line printed before the call counts. Only lines ended by
// a newline match, and "ready\r\n" matches "ready".
bool ChildProcess::WaitForLine(std::string_view line, Millis timeout) {
    auto found = [this, line] {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::size_t start = 0;
        while (start < m_output.size()) {
            const std::size_t end = m_output.find('\n', start);
            if (end == std::string::npos) {
                break;
            }
            std::string_view got(m_output.data() + start, end - start);
            if (!got.empty() && got.back() == '\r') {
                got.remove_suffix(1);
            }
            if (got == line) {
                return true;
            }
            start = end + 1;
        }
        return false;
    };
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        if (found()) {
            return true;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_outputClosed) {
                break;
            }
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(10ms);
    }
    // The reader may have added the line between the last scan and the closed or deadline check,
    // so look once more.
    return found();
}

}  // namespace vextor::e2e
