#pragma once

// A running parksim (or parksim.exe under Wine) seen from the test, through the trainer's own
// Linux process host: park-relative reads and the messages the game shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/LinuxProcessHost.h"

namespace vextor::e2e {

class GameView {
public:
    GameView() = default;
    ~GameView();
    GameView(const GameView&) = delete;
    GameView& operator=(const GameView&) = delete;

    // Opens process `pid` whose park data block starts at `parkBase`; false when it cannot.
    bool Open(std::uint32_t pid, std::uint32_t parkBase);
    int LastOpenError() const { return m_host.LastOpenError(); }

    // Park-relative reads (a failed read is a test failure and gives zeros).
    std::vector<std::uint8_t> Read(std::uint32_t offset, std::size_t size);
    std::uint32_t Value(std::uint32_t offset, std::size_t width);
    // A park-relative write; false when it failed.
    bool Write(std::uint32_t offset, const void* buffer, std::size_t size);
    // An absolute read; false when it failed.
    bool ReadAbsolute(std::uint32_t address, void* buffer, std::size_t size);
    // The text stands in the message slot or in a record of the news list behind it.
    bool Shows(const std::string& text);

private:
    LinuxProcessHost m_host;
    ProcessHandle m_game = kNoProcess;
    std::uint32_t m_parkBase = 0;
};

}  // namespace vextor::e2e
