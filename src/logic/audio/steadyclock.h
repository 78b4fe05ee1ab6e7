#pragma once
// The steady clock in nanoseconds, and conversions between its durations and stream frames
// that stay exact and free of overflow for any run (a plain ns * rate overflows 64 bits after
// 53 hours at 48 kHz).
#include <chrono>
#include <cstdint>

namespace core {

inline int64_t steadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// floor(ns * rate / 1e9) for ns >= 0 (truncated towards zero below it).
constexpr int64_t framesInNs(int64_t ns, int64_t rate)
{
    constexpr int64_t kNsPerSecond = 1000000000;
    return ns / kNsPerSecond * rate + ns % kNsPerSecond * rate / kNsPerSecond;
}

// The same for a duration in microseconds.
constexpr int64_t framesInUs(int64_t us, int64_t rate)
{
    constexpr int64_t kUsPerSecond = 1000000;
    return us / kUsPerSecond * rate + us % kUsPerSecond * rate / kUsPerSecond;
}

} // namespace core
