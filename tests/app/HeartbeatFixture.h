#pragma once

#include <cstdint>

#include "gamelink/GameFixture.h"
#include "platform/TickClock.h"

namespace vextor::testing {

// A tick count the test moves by hand.
class FakeTickClock : public TickClock {
public:
    FakeTickClock() { m_previous = SetCurrentTickClock(this); }
    ~FakeTickClock() override { SetCurrentTickClock(m_previous); }
    FakeTickClock(const FakeTickClock&) = delete;
    FakeTickClock& operator=(const FakeTickClock&) = delete;

    std::uint32_t Now() override {
        ++reads;
        return now;
    }

    std::uint32_t now = 0;
    int reads = 0;

private:
    TickClock* m_previous = nullptr;
};

// An in-memory game that the heartbeat has already met (discovery done), and a fake clock.
struct HeartbeatFixture {
    HeartbeatFixture() {
        EXPECT_TRUE(g_game.Connect(false));
        g_game.SetInitialised(1);
        game.SetParkBase();
    }
    GameFixture game;
    FakeTickClock clock;
};

}  // namespace vextor::testing
