#pragma once
// Where the audio written to an output's queue can be heard: the spans of stream frames whose
// samples rise above kFloor, kept for the queue the output can still rewrite. An output asks it
// whether anything audible is about to reach the listener (PulseOutput keeps its short requests
// only then).
//
// Frames are recorded in the order they are written; writing again from a frame already
// recorded (a rewrite) first forgets what was recorded from there on. Spans closer than
// kJoinFrames are kept as one.
#include <cstdint>
#include <vector>

namespace core {

class AudibleSpans
{
public:
    // Below 1/4 of the last bit of 16-bit audio: nothing a listener or a 16-bit capture can tell
    // from silence.
    static constexpr float kFloor = 0.25f / 32768.0f;
    static constexpr int64_t kJoinFrames = 240;

    // Records the interleaved stereo frames [first, first + frames).
    void record(int64_t first, const float *samples, int64_t frames);
    // True when some recorded frame in [from, to) is audible.
    bool anyIn(int64_t from, int64_t to) const;
    // Forgets the spans that end at or before `frame`.
    void forgetBefore(int64_t frame);
    void clear() { spans_.clear(); }

    struct Span
    {
        int64_t begin, end; // [begin, end)
    };
    const std::vector<Span> &spans() const { return spans_; }

private:
    void truncateFrom(int64_t frame);
    void add(int64_t begin, int64_t end);

    std::vector<Span> spans_; // in order, disjoint
};

} // namespace core
