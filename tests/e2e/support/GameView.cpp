/*
 * Reaches into another process's memory through the process host, with one handle and one base
 * address that Open stores. Open has to succeed before the other calls, since they pass on that
 * handle; the destructor closes it. Value and Shows are built on Read, so a failed read inside
 * them also fails the running test, while Write and ReadAbsolute leave the result to the caller.
 */
#include "e2e/support/GameView.h"

#include <gtest/gtest.h>

#include <cstring>

#include "gamelink/MessageSlot.h"
#include "sim/GameLayout.h"

namespace vextor::e2e {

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
    // Puts the bytes together lowest first: 0x34, 0x12 with width 2 give 0x1234. The width must
    // not exceed 4, as a shift by 32 or more is undefined for a 32-bit value.
    for (std::size_t i = 0; i < width; ++i) {
        v |= std::uint32_t{bytes[i]} << (8 * i);
    }
    return v;
}

bool GameView::Write(std::uint32_t offset, const void* buffer, std::size_t size) {
    return m_host.Write(m_game, m_parkBase + offset, buffer, size);
}

bool GameView::ReadAbsolute(std::uint32_t address, void* buffer, std::size_t size) {
    return m_host.Read(m_game, address, buffer, size);
}

bool GameView::Shows(const std::string& text) {
    namespace layout = sim::layout;
    // The message slot is the news list's first record.
    for (int i = 0; i < layout::kNewsRecords; ++i) {
        const std::uint32_t record = layout::kMessageSlot + layout::kNewsStride * i;
        const auto bytes = Read(record + (message_slot::kText - message_slot::kStart),
                                message_slot::kTextAreaSize);
        const char* p = reinterpret_cast<const char*>(bytes.data());
        // strnlen keeps the scan inside the bytes read when the text has no terminator. The whole
        // text must match, not a part of it.
        if (std::string(p, strnlen(p, bytes.size())) == text) {
            return true;
        }
    }
    return false;
}

}  // namespace vextor::e2e
