#include "e2e/support/GameView.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamelink/MessageSlot.h"

namespace vextor::e2e {

namespace {
// parksim's news log follows the message slot: records of the slot's layout, newest first.
constexpr std::uint32_t kNewsLog = 0x1F444C;
constexpr std::uint32_t kNewsStride = 0x114;
constexpr int kNewsRecords = 40;
}  // namespace

GameView::~GameView() {
    if (m_game != kNoProcess) {
        m_host.Close(m_game);
    }
}

bool GameView::Open(std::uint32_t pid, std::uint32_t parkBase) {
    m_game = m_host.OpenProcess(pid);
    m_parkBase = parkBase;
    return m_game != kNoProcess;
}

std::vector<std::uint8_t> GameView::Read(std::uint32_t offset, std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    EXPECT_TRUE(m_host.Read(m_game, m_parkBase + offset, bytes.data(), size));
    return bytes;
}

std::uint32_t GameView::Value(std::uint32_t offset, std::size_t width) {
    const auto bytes = Read(offset, width);
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < width; ++i) {
        v |= std::uint32_t{bytes[i]} << (8 * i);
    }
    return v;
}

bool GameView::ReadAbsolute(std::uint32_t address, void* buffer, std::size_t size) {
    return m_host.Read(m_game, address, buffer, size);
}

bool GameView::Shows(const std::string& text) {
    std::vector<std::uint32_t> records{message_slot::kStart};
    for (int i = 0; i < kNewsRecords; ++i) {
        records.push_back(kNewsLog + kNewsStride * i);
    }
    for (std::uint32_t record : records) {
        const auto bytes = Read(record + (message_slot::kText - message_slot::kStart),
                                message_slot::kTextAreaSize);
        const char* p = reinterpret_cast<const char*>(bytes.data());
        if (std::string(p, strnlen(p, bytes.size())) == text) {
            return true;
        }
    }
    return false;
}

}  // namespace vextor::e2e
