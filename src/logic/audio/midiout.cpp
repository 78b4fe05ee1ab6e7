/*
 * Builds the MIDI events of one span of stream frames from the click track, into a fixed array and
 * without allocation. midiEvents walks the beats from just before the span, taking each beat's
 * exact frame and the next beat's, and adds clocks, Start with its Song Position Pointer, a
 * mid-way Continue announcement, notes and Stop. Events drops anything outside [first, last) or
 * beyond the array's capacity, then sorts by frame and by Order. midiChoiceFromEnvironment reads
 * what midi_out carries.
 */
#include "logic/audio/midiout.h"

#include "logic/audio/clicktrack.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

namespace core {

namespace {

// The order of events on one frame: a note-off sorts before a note-on, so a click right after an
// earlier note of the same pitch strikes it again.
enum Order : std::uint8_t { kSongPosition, kStart, kClock, kNoteOff, kNoteOn, kStop };

class Events
{
public:
    Events(std::array<MidiEvent, kMaxMidiEvents> &out, int64_t first, int64_t last)
        : out_(out),
          first_(first),
          last_(last)
    { }
    void add(int64_t frame, int order, std::initializer_list<uint8_t> bytes)
    {
        // Events outside the span are dropped here; a note-off that falls past last is produced by
        // the next span instead, because its walk starts noteFrames earlier.
        if (frame < first_ || frame >= last_ || count_ == kMaxMidiEvents)
            return;
        MidiEvent &e = out_[size_t(count_++)];
        e.frame = frame;
        e.order = order;
        e.size = int(bytes.size());
        std::copy(bytes.begin(), bytes.end(), e.bytes.begin());
    }
    int finish()
    {
        // (std::sort works in place: stable_sort may take memory, and this runs in the audio callback.)
        std::sort(out_.begin(), out_.begin() + count_, [](const MidiEvent &a, const MidiEvent &b) {
            return a.frame != b.frame ? a.frame < b.frame : a.order < b.order;
        });
        return count_;
    }

private:
    std::array<MidiEvent, kMaxMidiEvents> &out_;
    int64_t first_, last_;
    int count_ = 0;
};

// Clamps a data byte: 130 becomes 127, and -5 becomes 0.
uint8_t data(int v) { return uint8_t(std::clamp(v, 0, 127)); }

} // namespace

int midiEvents(const ClickTrack &track, int sampleRate, int64_t first, int frames, const MidiOptions &o,
               std::array<MidiEvent, kMaxMidiEvents> &out)
{
    if (track.empty() || frames <= 0)
        return 0;
    const int64_t last = first + frames;
    Events events(out, first, last);
    const int64_t stop = track.endFrame();
    // At 48000 Hz this is 48000 × 20 / 1000 = 960 frames; it is at least 1 at any rate.
    const int64_t noteFrames = std::max<int64_t>(1, int64_t(sampleRate) * kNoteMs / 1000);
    const uint8_t channel = uint8_t(std::clamp(o.channel, 0, 15));
    const auto note = [&](int64_t at, const MidiNote &n, int64_t muteEnd) {
        if (!o.notes || at >= stop || at < muteEnd)
            return;
        // The velocity is at least 1, since a note-on with velocity 0 would act as a note-off.
        events.add(at, kNoteOn, {uint8_t(0x90 | channel), data(n.note), data(std::max(n.velocity, 1))});
        events.add(at + noteFrames, kNoteOff, {uint8_t(0x80 | channel), data(n.note), 0});
    };
    if (stop != ClickTrack::kNever)
        events.add(stop, kStop, {0xFC});

    // From the beat whose clocks or note-off may reach into the span.
    int64_t n = std::max<int64_t>(1, track.firstClickAtOrAfter(first - noteFrames) - 1);
    BeatTime beat = track.beatTime(n);
    bool announced = false;
    bool countInBefore = n > 1 && track.beatTime(n - 1).countIn;
    // guard bounds the walk to kMaxMidiEvents beats.
    for (int guard = 0; guard < kMaxMidiEvents; ++guard, ++n) {
        const int64_t onset = std::llround(beat.exactFrame);
        if (onset >= last || onset >= stop)
            break;
        const BeatTime next = track.beatTime(n + 1);
        if (o.clock) {
            // Clock j of the beat at its exact place between this beat and the next.
            const double perBeat = 24.0 * beat.quarters;
            const double span = next.exactFrame - beat.exactFrame;
            // The small margin keeps 24.0000000001 from becoming 25 clocks; a fractional count
            // like 8.5 rounds up to 9.
            const int clocks = int(std::ceil(perBeat - 1e-9));
            for (int j = 0; j < clocks; ++j) {
                const int64_t at = std::llround(beat.exactFrame + double(j) * span / perBeat);
                if (at >= stop)
                    continue;
                // At most once per call, on a clock in the span that begins a sixteenth (every
                // sixth clock), from announceFrom on.
                if (o.announceFrom >= 0 && !announced && at >= o.announceFrom && at >= first && at < last
                    && j % 6 == 0) {
                    // Taken up mid-way: where the next clock is, in sixteenths (14 bits).
                    const int64_t sixteenths = std::llround(double(n - 1) * beat.quarters * 4.0) + j / 6;
                    const int p = int(std::clamp<int64_t>(sixteenths, 0, 16383));
                    events.add(at, kSongPosition, {0xF2, uint8_t(p & 0x7F), uint8_t(p >> 7)});
                    events.add(at, kStart, {0xFB});
                    announced = true;
                }
                events.add(at, kClock, {0xF8});
            }
            // Start comes on beat 1 when it is no count-in, or on the first beat after a count-in.
            if (!beat.countIn && (n == 1 || countInBefore)) {
                events.add(onset, kSongPosition, {0xF2, 0, 0});
                events.add(onset, kStart, {0xFA});
            }
        }
        if (o.notes) {
            const int64_t muteEnd = track.runFor(n).muteEnd;
            if (!beat.silent)
                note(track.click(n).frame, beat.accent ? o.accent : o.beat, muteEnd);
            for (int k = 1; k < beat.subdivisions; ++k) {
                const int64_t at = track.subFrame(n, k);
                // A subdivision with a negative frame gives no note.
                if (at >= 0)
                    note(at, o.sub, muteEnd);
            }
        }
        countInBefore = beat.countIn;
        // next is reused, so each beat's time is asked for once.
        beat = next;
    }
    return events.finish();
}

MidiChoice midiChoiceFromEnvironment()
{
    MidiChoice c;
    const char *out = std::getenv("METRIVO_MIDI_OUT");
    // Unset or empty: both clock and notes stay off, so there is no midi_out port.
    if (!out || !*out)
        return c;
    const std::string what(out);
    // A plain substring search, so "clock+notes" and "notes,clock" both turn on both.
    c.options.clock = what.find("clock") != std::string::npos;
    c.options.notes = what.find("notes") != std::string::npos;
    if (const char *notes = std::getenv("METRIVO_MIDI_NOTES")) {
        std::istringstream in(notes);
        int v[6];
        // Only when all six numbers read are they used; otherwise the MidiOptions defaults stay.
        // Out-of-range values are clamped later by data().
        if (in >> v[0] >> v[1] >> v[2] >> v[3] >> v[4] >> v[5]) {
            c.options.accent = {v[0], v[1]};
            c.options.beat = {v[2], v[3]};
            c.options.sub = {v[4], v[5]};
        }
    }
    return c;
}

} // namespace core
