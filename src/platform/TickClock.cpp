#include "platform/TickClock.h"

#include <chrono>

namespace vextor {

std::uint32_t SteadyTickClock::Now() {
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>(ms);
}

namespace {
SteadyTickClock g_steadyClock;
TickClock* g_tickClock = &g_steadyClock;
}  // namespace

TickClock& CurrentTickClock() {
    return *g_tickClock;
}

TickClock* SetCurrentTickClock(TickClock* clock) {
    TickClock* previous = g_tickClock;
    g_tickClock = clock ? clock : &g_steadyClock;
    return previous;
}

}  // namespace vextor
