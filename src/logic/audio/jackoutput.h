#pragma once
// The mixer's output on a JACK server (jackd, or PipeWire's JACK server): a client "metrivo"
// with two audio ports, click_1 (left) and click_2 (right), at the server's rate.
//
// The mixer renders in JACK's process callback, so each click lands on its exact frame of the
// session. The mixer's frames are tied to JACK's frame clock: when cycles are lost (an xrun),
// the next cycle starts where JACK's clock is, and no later click moves (Mixer::skipTo).
// With METRIVO_JACK_CONNECT=1 (Preferences, or the player's --connect) the ports are connected
// to the first two physical playback ports. With METRIVO_MIDI_OUT set (midiout.h) a MIDI port
// midi_out carries the clock, Start/Stop and click notes of the same track, on the same frames.
// A MIDI port midi_in takes notes and controllers (midiin.h) for the user-interface thread.
//
// The transport (METRIVO_JACK_TRANSPORT). "lead": the output is the timebase master and
// publishes, for each cycle, the bar, beat and tick of the click track at that cycle's frame
// (transport.h): what the transport says is what click_1 plays. "follow": the metronome's clicks
// sound only while the transport rolls, on the transport's beat grid: the timebase master's
// tempo, meter and position (or, with none, the metronome's tempo counted from the transport's
// frame 0). The grid is anchored again only when the transport is located, or its tempo or meter
// changes; between, beat k lands on the anchor's frame plus k exact beat lengths, rounded once. When the server goes
// away, the output falls silent and the metronome goes on by the wall clock; when a server of the same rate is back,
// the output joins it again on the same beat grid (asked every quarter of a second).
#include "logic/audio/audiooutput.h"
#include "logic/audio/clicktrack.h"
#include "logic/audio/midiin.h"
#include "logic/audio/midiout.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;
typedef struct _jack_position jack_position_t;

namespace core {

class Mixer;

class JackOutput : public AudioOutput
{
public:
    // Connects to the server (never starts one), or returns null with the reason in *why.
    static std::unique_ptr<JackOutput> create(Mixer &mixer, std::string *why = nullptr);
    // The running server's sample rate, or 0 when none answers (a short-lived client asks).
    static int serverRate();
    ~JackOutput() override;
    JackOutput(const JackOutput &) = delete;
    JackOutput &operator=(const JackOutput &) = delete;

    const char *name() const override { return "jack"; }
    bool silent() const override { return gone_.load(); }
    void holdStill() override;
    void letGo() override;
    int64_t changeableFrame() override;
    void commit() override { }
    int64_t heardFrame() const override;
    // The next message that came in on midi_in (user-interface thread); false when none is waiting.
    bool takeMidiIn(MidiMessage &message) { return midiIn_.pop(message); }

    enum class Transport : std::uint8_t { Off, Lead, Follow };
    Transport transport() const { return transport_; }

private:
    friend struct JackOutputCallbacks;
    JackOutput(Mixer &mixer, jack_client_t *client);
    // Lead: the click track's position into pos (timebase callback, after a cycle of `frames`).
    void publish(jack_position_t *pos, uint32_t frames) const;
    // Follow: the grid of this cycle from the transport; false when nothing is to sound.
    bool follow(bool rolling, const jack_position_t &pos, int64_t cycleFirst, uint32_t frames);
    static int process(uint32_t frames, void *self);
    static void shutdown(void *self);
    // Registers the ports and callbacks of client_ and activates it; false when it cannot.
    bool join(std::string *why);
    void connectToPlayback();
    void watch(); // the reconnecting thread

    Mixer &mixer_;
    std::atomic<jack_client_t *> client_;
    jack_port_t *ports_[2] {nullptr, nullptr};
    MidiChoice midi_; // what midi_out carries (none: no such port)
    jack_port_t *midiPort_ = nullptr;
    jack_port_t *midiInPort_ = nullptr; // midi_in: notes and controllers that steer the metronome
    MidiInQueue midiIn_;
    std::array<MidiEvent, kMaxMidiEvents> events_ {}; // audio thread: one cycle's MIDI
    std::thread watcher_;
    std::atomic<bool> closing_ {false};
    std::atomic<int64_t> resumeFrame_ {0}; // the mixer's frame of the next first cycle
    std::vector<float> buffer_; // interleaved, rendered by the mixer, then split into the ports
    std::mutex lock_; // a change (holdStill .. letGo) against a cycle
    std::atomic<bool> gone_ {false};
    std::atomic<bool> started_ {false}; // the first cycle of this client was seen
    uint32_t lastCycle_ = 0; // audio thread: JACK's frame time of the last cycle
    int64_t due_ = 0; // audio thread: the mixer's frame that JACK's clock says is due
    Transport transport_ = Transport::Off;
    int64_t cycleFirst_ = 0; // audio thread: the mixer's frame of this cycle's first
    ClickTrack following_; // audio thread: the transport's grid (follow)
    bool anchored_ = false;
    int64_t followFrom_ = 0; // the last anchor's first frame: no click from before it sounds
    bool announce_ = false; // MIDI: a Song Position Pointer and Continue are due (taken up mid-way)
    bool rolled_ = false; // the transport rolled in the last cycle (MIDI Stop when it stands)
    int64_t expectedTransport_ = -1; // the transport frame of the next cycle if nothing is located
    double anchorBpm_ = 0.0;
    int anchorBeats_ = 0;
    int anchorType_ = 0;
};

} // namespace core
