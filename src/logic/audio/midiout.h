#pragma once
// MIDI from the click track: the clock (24 a quarter note), Start and Stop with a Song Position
// Pointer, and a note for each click (channel 10), for a span of stream frames.
//
// Like the samples (clicktrack.h), the events of a span are a pure function of the track and the
// span: nothing is carried from one cycle to the next, so a lost cycle moves nothing after it.
//
// The clock. Beat n of the track starts at its exact, unrounded frame S(n) and lasts until
// S(n + 1); it holds 24 × (its length in quarter notes) clocks, clock j of it at
//     llround(S(n) + j × (S(n + 1) − S(n)) / (24 × quarters))
// so that at a steady tempo clock k of a run lands on the frame rounded from its exact time,
// never on a sum of rounded periods; a tempo ramp is followed beat by beat. Start: on the first
// beat after the count-in (the run's first beat without one), preceded by Song Position Pointer
// 0; Stop: on the frame where the track stops or its song ends. The clock runs through the
// count-in, so that a receiver has the tempo when Start comes.
//
// Notes: a note-on on the frame of every click that sounds (accent, beat, or subdivision note
// and velocity), and its note-off kNoteMs later.
#include <array>
#include <cstdint>

namespace core {

class ClickTrack;

struct MidiNote
{
    int note = 76;
    int velocity = 100;
};

struct MidiOptions
{
    bool clock = true;
    bool notes = false;
    int channel = 9; // 0-based: MIDI channel 10, the drums'
    MidiNote accent {76, 127}; // General MIDI: high wood block
    MidiNote beat {77, 100}; // low wood block
    MidiNote sub {42, 70}; // closed hi-hat
    // From this frame on (-1: never), Song Position Pointer and Continue before the first clock on
    // a sixteenth note: where the track was taken up mid-way (a located transport). The position
    // counts sixteenths from click 1 at the run's first click's note value (plain runs).
    int64_t announceFrom = -1;
};

struct MidiEvent
{
    int64_t frame = 0;
    std::array<uint8_t, 3> bytes {};
    int size = 1;
    int order = 0; // among events of one frame
};

inline constexpr int kNoteMs = 20;
inline constexpr int kMaxMidiEvents = 1024; // a span's events (more are dropped)

// The events of frames [first, first + frames) in frame order (at one frame: Song Position
// Pointer, Start or Continue, clock, note-offs, note-ons, Stop), into out; returns how many. Audio thread: no
// allocation, no lock.
int midiEvents(const ClickTrack &track, int sampleRate, int64_t first, int frames, const MidiOptions &options,
               std::array<MidiEvent, kMaxMidiEvents> &out);

// What midi_out carries by the environment (METRIVO_MIDI_OUT: "clock", "notes" or both, as
// "clock+notes"; METRIVO_MIDI_NOTES: "accent note velocity beat note velocity sub note velocity");
// neither clock nor notes when it is unset: no midi_out port.
struct MidiChoice
{
    MidiOptions options {false, false};
    bool enabled() const { return options.clock || options.notes; }
};
MidiChoice midiChoiceFromEnvironment();

} // namespace core
