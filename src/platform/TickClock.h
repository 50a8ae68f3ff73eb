#pragma once

#include <cstdint>

namespace vextor {

// Milliseconds since some fixed start, wrapping at 2^32 like the game platform's tick count.
class TickClock {
public:
    virtual ~TickClock() = default;
    virtual std::uint32_t Now() = 0;
};

// The monotonic system clock.
class SteadyTickClock : public TickClock {
public:
    std::uint32_t Now() override;
};

TickClock& CurrentTickClock();
// Installs `clock` (not owned) and returns the previous one; nullptr restores the default.
TickClock* SetCurrentTickClock(TickClock* clock);

}  // namespace vextor
