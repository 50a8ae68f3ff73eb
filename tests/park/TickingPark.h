/*
 * Steps a simulated park and the trainer together under test control. Each tick moves a fake clock
 * forward, advances the model and then gives the application one idle call, so the trainer sees
 * what that tick left behind. Construction loads the game into the fixture's host, builds the
 * model over it and installs the fake clock; destruction puts the earlier clock back.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "app/VextorTrainerApp.h"
#include "gamelink/GameFixture.h"
#include "platform/TickClock.h"
#include "sim/HostMemory.h"
#include "sim/ParkModel.h"

namespace vextor::testing {

inline constexpr std::uint32_t kDate = 0x0;
inline constexpr std::uint32_t kWeatherA = 0x1F432E;  // the weather kind: current, then target
inline constexpr int kTickMs = 1000 / sim::ParkModel::kTicksPerSecond;

class FakeClock : public TickClock {
public:
    std::uint32_t Now() override { return now; }
    std::uint32_t now = 100000;
};

// The in-memory game running the park model, its clock driven by the test, and the trainer's
// idle loop called between ticks.
class TickingPark {
public:
    TickingPark() : fixture(sim::ParkBaseOf(sim::Edition::UK), 0) {
        base = sim::LoadGame(fixture.host);
        model = std::make_unique<sim::ParkModel>(memory, sim::Edition::UK, 1);
        previousClock = SetCurrentTickClock(&clock);
    }
    ~TickingPark() { SetCurrentTickClock(previousClock); }

    void Run(CVextorTrainerApp& app, int seconds) {
        for (int t = 0; t < seconds * sim::ParkModel::kTicksPerSecond; ++t) {
            clock.now += kTickMs;
            model->Tick();
            app.OnIdle(0);
        }
    }
    std::uint8_t Byte(std::uint32_t offset) { return *fixture.host.Bytes(base + offset, 1); }
    std::uint16_t Date() {
        const std::uint8_t* p = fixture.host.Bytes(base + kDate, 2);
        return static_cast<std::uint16_t>(p[0] | p[1] << 8);
    }

    // Order matters here: memory is initialised from fixture.host and the model is built on
    // memory, so fixture must come first and is destroyed last.
    GameFixture fixture;
    sim::HostMemory memory{fixture.host};
    std::uint32_t base = 0;
    std::unique_ptr<sim::ParkModel> model;
    FakeClock clock;
    TickClock* previousClock = nullptr;
};

}  // namespace vextor::testing
