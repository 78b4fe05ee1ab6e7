/*
 * Converts between a mixer's stream frames and milliseconds. AudioClock uses the nominal rate.
 * MeasuredClock takes its pace from the mixer's render stamps. It restarts when two stamps imply a
 * pace outside 0.8 to 1.25 times nominal, and it moves its start forward as windows pass.
 */
#include "logic/audio/audioclock.h"

#include <chrono>

namespace metronome {

int AudioClock::sampleRate() const { return mixer_.sampleRate(); }

int64_t AudioClock::heardFrame() const { return mixer_.heardFrame(); }

double AudioClock::framesPerMs() const { return sampleRate() / 1000.0; }

double AudioClock::msUntilHeard(int64_t frame) const
{
    // In doubles: a clock gone wild must not overflow into a "now" that never comes.
    return (static_cast<double>(frame) - static_cast<double>(heardFrame())) / framesPerMs();
}


namespace {
double msBetween(const core::Mixer::RenderStamp &a, const core::Mixer::RenderStamp &b)
{
    return std::chrono::duration<double, std::milli>(b.time - a.time).count();
}
} // namespace

double MeasuredClock::paceAt(const core::Mixer::RenderStamp &now) const
{
    const double nominal = AudioClock::framesPerMs();
    auto near = [nominal](double pace) { return pace > 0.8 * nominal && pace < 1.25 * nominal; };
    // Only a new stamp is checked; e.g. at 48 kHz the nominal pace is 48 frames/ms, so 4800 frames
    // in 50 ms (96/ms) restarts the measurement at now.
    if (now.firstFrame != last_.firstFrame || now.time != last_.time) {
        const double ms = msBetween(last_, now);
        if (ms <= 0.0 || !near(static_cast<double>(now.firstFrame - last_.firstFrame) / ms))
            first_ = now, middle_.firstFrame = -1;
        last_ = now;
    }
    const double ms = msBetween(first_, now);
    // After kWindowMs a middle stamp is kept. After two windows, first moves to it, so the
    // measurement reaches back between one and two windows.
    if (ms >= kWindowMs && middle_.firstFrame < 0) {
        middle_ = now;
    } else if (ms >= 2 * kWindowMs) {
        first_ = middle_;
        middle_ = now;
    }
    const double span = msBetween(first_, now);
    if (span < kMinMs)
        return nominal;
    const double measured = static_cast<double>(now.firstFrame - first_.firstFrame) / span;
    return near(measured) ? measured : nominal;
}

AudioClock &AudioClock::device()
{
    static MeasuredClock clock(core::Mixer::instance());
    return clock;
}

} // namespace metronome
