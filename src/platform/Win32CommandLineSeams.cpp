// The local socket, the X display and the X hotkeys on Windows: not there, so a trainer there
// takes no requests from other processes and grabs no keys, and says why when asked.
#include "platform/LocalSocket.h"
#include "platform/X11HotKeys.h"
#include "platform/X11WindowSearch.h"

namespace vextor {

namespace {
constexpr char kNotHere[] = "not available on Windows";
}  // namespace

bool LocalSocketsAvailable() {
    return false;
}

std::string LocalSocketPath(const std::string&, std::string* error) {
    if (error) {
        *error = std::string("the local socket is ") + kNotHere;
    }
    return {};
}

LocalServer::~LocalServer() = default;

LocalServer::Result LocalServer::Listen(const std::string&, std::string* error) {
    *error = std::string("the local socket is ") + kNotHere;
    return Result::Failed;
}

int LocalServer::Accept() {
    return -1;
}

void LocalServer::Close() {}

int ConnectLocal(const std::string&) {
    return -1;
}

bool WriteAll(int, const std::string&) {
    return false;
}

bool ReadAvailable(int, std::string&) {
    return false;
}

bool ReadToEnd(int, std::string&, int) {
    return false;
}

void CloseFd(int) {}

X11Connection::~X11Connection() = default;

_XDisplay* X11Connection::Get() {
    return nullptr;
}

bool GlobalHotKeysAvailable() {
    return false;
}

std::optional<HotKey> ParseHotKey(std::string_view, std::string* error) {
    *error = std::string("hotkeys are ") + kNotHere;
    return std::nullopt;
}

X11HotKeys::~X11HotKeys() = default;

bool X11HotKeys::Open() {
    return false;
}

bool X11HotKeys::Grab(const HotKey&, std::string* error) {
    *error = std::string("hotkeys are ") + kNotHere;
    return false;
}

int X11HotKeys::Fd() const {
    return -1;
}

std::vector<int> X11HotKeys::Pressed() {
    return {};
}

}  // namespace vextor
