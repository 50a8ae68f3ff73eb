/*
 * Supplies a millisecond tick through a replaceable global clock, which falls back to the steady
 * one.
 */
#include "platform/TickClock.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <chrono>
#endif

namespace vextor {

std::uint32_t SteadyTickClock::Now() {
#ifdef _WIN32
    return GetTickCount();
#else
    using namespace std::chrono;
    auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeps the low 32 bits, so the count wraps to 0 after 4294967295 ms, about 49.7 days.
    return static_cast<std::uint32_t>(ms);
#endif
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
