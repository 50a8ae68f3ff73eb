#pragma once

#include <cstdint>

#include "fw/HeadlessUiHost.h"
#include "fw/UiHost.h"
#include "gamelink/AddressTable.h"
#include "gamelink/GameProcess.h"
#include "gamelink/TimedOperationBoxes.h"
#include "platform/MemoryProcessHost.h"
#include "platform/ProcessHost.h"

namespace vextor::testing {

// A fresh in-memory game, a recording UI and a pristine address table for one test. The park
// data block sits at `parkBase`; g_game is reset to a never-connected accessor.
class GameFixture {
public:
    explicit GameFixture(std::uint32_t parkBase = 0x906FF0, std::size_t parkSize = 0x1F8510)
        : m_parkBase(parkBase) {
        ResetAddressTable();
        ResetPermissionHintForTests();
        NoteGameFound();
        NoteGameDiscovered();
        g_game.~CGameProcess();
        new (&g_game) CGameProcess();
        if (parkSize != 0) {
            host.AddRegion(parkBase, parkSize);
        }
        m_previousHost = SetCurrentProcessHost(&host);
        m_previousUi = fw::SetUi(&ui);
    }
    ~GameFixture() {
        g_game.~CGameProcess();
        new (&g_game) CGameProcess();
        SetCurrentProcessHost(m_previousHost);
        fw::SetUi(m_previousUi);
        ResetAddressTable();
    }
    GameFixture(const GameFixture&) = delete;
    GameFixture& operator=(const GameFixture&) = delete;

    // Pretend discovery found the park base.
    void SetParkBase() { g_addressTable[ENTRY_PARK_BASE].address = m_parkBase; }
    std::uint32_t ParkBase() const { return m_parkBase; }
    std::uint8_t* Park(std::uint32_t offset, std::size_t size = 1) {
        return host.Bytes(m_parkBase + offset, size);
    }

    MemoryProcessHost host;
    fw::HeadlessUiHost ui{true};

private:
    std::uint32_t m_parkBase;
    ProcessHost* m_previousHost = nullptr;
    fw::UiHost* m_previousUi = nullptr;
};

}  // namespace vextor::testing
