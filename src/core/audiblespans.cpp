/*
 * Keeps an ordered list of audible frame spans. record() first drops what lies at or after its
 * first frame, then hands each run of stereo frames with a sample above kFloor to add(). add()
 * merges a run into the last span when the gap is under kJoinFrames.
 */
#include "audiblespans.h"

#include <algorithm>
#include <cmath>

namespace core {

void AudibleSpans::truncateFrom(int64_t frame)
{
    // Whole spans starting at or after frame go, then one straddling it is clipped; e.g. spans
    // [100,300) and [500,600) with frame 200 leave [100,200).
    while (!spans_.empty() && spans_.back().begin >= frame)
        spans_.pop_back();
    if (!spans_.empty() && spans_.back().end > frame)
        spans_.back().end = frame;
}

void AudibleSpans::add(int64_t begin, int64_t end)
{
    // The gap counts from the last span's end; e.g. end 1000 and begin 1200 give 200, under 240,
    // so they merge.
    if (!spans_.empty() && begin - spans_.back().end < kJoinFrames)
        spans_.back().end = std::max(spans_.back().end, end);
    else
        spans_.push_back({begin, end});
}

void AudibleSpans::record(int64_t first, const float *samples, int64_t frames)
{
    truncateFrom(first);
    int64_t runBegin = -1, runEnd = -1;
    for (int64_t i = 0; i < frames; ++i) {
        const bool loud = std::fabs(samples[2 * i]) > kFloor || std::fabs(samples[2 * i + 1]) > kFloor;
        if (!loud)
            continue;
        if (runBegin >= 0 && i - runEnd >= kJoinFrames) {
            add(first + runBegin, first + runEnd);
            runBegin = -1;
        }
        if (runBegin < 0)
            runBegin = i;
        runEnd = i + 1;
    }
    if (runBegin >= 0)
        add(first + runBegin, first + runEnd);
}

bool AudibleSpans::anyIn(int64_t from, int64_t to) const
{
    return std::any_of(spans_.begin(), spans_.end(), [&](const Span &s) { return s.end > from && s.begin < to; });
}

void AudibleSpans::forgetBefore(int64_t frame)
{
    const auto keep = std::find_if(spans_.begin(), spans_.end(), [&](const Span &s) { return s.end > frame; });
    spans_.erase(spans_.begin(), keep);
}

} // namespace core
