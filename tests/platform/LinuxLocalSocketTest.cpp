/*
 * Exercises the local socket helpers over real sockets in a private temporary directory. The
 * fixture points XXXXXXXXXXXXXXX at that directory, so LocalSocketPath resolves inside it, and
 * puts the environment back afterwards. The tests then follow a server from Listen through Accept
 * and an exchange of lines to Close, and check what Listen does when the path is already taken by
 * a live server, a dead socket or an ordinary file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <string>

#include "platform/LocalSocket.h"

namespace vextor {
namespace {

class LocalSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vextor-socket-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
        ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // The value is copied because setenv below may invalidate the pointer getenv returned. An
        // unset variable is kept apart from an empty one, so that TearDown can restore either.
        previous = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        path = dir + "/test.sock";
    }
    void TearDown() override {
        if (previous) {
            setenv("XDG_RUNTIME_DIR", previous->c_str(), 1);
        } else {
            unsetenv("XDG_RUNTIME_DIR");
        }
        // rmdir only removes an empty directory, so the socket file has to go first.
        unlink(path.c_str());
        rmdir(dir.c_str());
    }
    mode_t Mode(const std::string& p) {
        // lstat looks at the path itself and does not follow a symbolic link; the mask keeps just
        // the permission bits.
        struct stat st {};
        EXPECT_EQ(lstat(p.c_str(), &st), 0) << p;
        return st.st_mode & 0777;
    }

    std::string dir;
    std::string path;
    std::optional<std::string> previous;
};

TEST_F(LocalSocketTest, ThePathIsOnlyGivenInADirectoryNobodyElseCanEnter) {
    std::string error;
    EXPECT_EQ(LocalSocketPath("test.sock", &error), path);
    ASSERT_EQ(chmod(dir.c_str(), 0755), 0);
    EXPECT_EQ(LocalSocketPath("test.sock", &error), "");
    EXPECT_NE(error.find("only this user can enter"), std::string::npos) << error;
    ASSERT_EQ(chmod(dir.c_str(), 0700), 0);
}

TEST_F(LocalSocketTest, AServerTakesLinesAndIsPrivateAndALiveOneIsNotReplaced) {
    std::string error;
    LocalServer server;
    ASSERT_EQ(server.Listen(path, &error), LocalServer::Result::Listening) << error;
    EXPECT_EQ(Mode(path), 0600u);

    LocalServer second;
    EXPECT_EQ(second.Listen(path, &error), LocalServer::Result::InUse);
    // The second server's look at the first is a connection that ends without a word.
    const int probe = server.Accept();
    ASSERT_GE(probe, 0);
    std::string nothing;
    // False with nothing read is how a closed peer shows, as opposed to a live one that has not
    // sent anything yet.
    EXPECT_FALSE(ReadAvailable(probe, nothing));
    EXPECT_EQ(nothing, "");
    CloseFd(probe);

    const int client = ConnectLocal(path);
    ASSERT_GE(client, 0);
    ASSERT_TRUE(WriteAll(client, "hello\n"));
    int accepted = -1;
    // Accept may find no connection yet, so it is retried up to 100 times with a 1 ms pause.
    for (int i = 0; i < 100 && accepted < 0; ++i) {
        accepted = server.Accept();
        usleep(1000);
    }
    ASSERT_GE(accepted, 0);
    std::string got;
    for (int i = 0; i < 100 && got.find('\n') == std::string::npos; ++i) {
        EXPECT_TRUE(ReadAvailable(accepted, got));
        usleep(1000);
    }
    EXPECT_EQ(got, "hello\n");
    ASSERT_TRUE(WriteAll(accepted, "world\n"));
    // Closing this end is what lets ReadToEnd below reach the end of the stream; the reply already
    // sent is still delivered.
    CloseFd(accepted);
    std::string reply;
    EXPECT_TRUE(ReadToEnd(client, reply, 2000));
    EXPECT_EQ(reply, "world\n");
    CloseFd(client);

    server.Close();
    EXPECT_NE(access(path.c_str(), F_OK), 0) << "the socket file stays after Close";
    EXPECT_EQ(ConnectLocal(path), -1);
}

TEST_F(LocalSocketTest, ASocketLeftBehindIsReplacedAndOtherFilesAreNot) {
    // A socket file nobody listens on, as a crash leaves it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Closing the descriptor does not remove the bound name, so the socket file stays behind.
    close(stale);
    std::string error;
    LocalServer server;
    EXPECT_EQ(server.Listen(path, &error), LocalServer::Result::Listening) << error;
    EXPECT_GE(ConnectLocal(path), 0);
    server.Close();

    // The temporary stream is closed at the end of this statement, so the text is in the file
    // before Listen looks at it.
    std::ofstream(path) << "not a socket";
    EXPECT_EQ(server.Listen(path, &error), LocalServer::Result::Failed);
    EXPECT_NE(error.find("not a socket"), std::string::npos) << error;
    std::ifstream kept(path);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a socket");
}

}  // namespace
}  // namespace vextor
