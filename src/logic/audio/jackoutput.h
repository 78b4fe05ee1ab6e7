#pragma once
// The mixer's output on a JACK server (jackd, or PipeWire's JACK server): a client "metrivo"
// with two audio ports, click_1 (left) and click_2 (right), at the server's rate.
//
// The mixer renders in JACK's process callback, so each click lands on its exact frame of the
// session. The mixer's frames are tied to JACK's frame clock: when cycles are lost (an xrun),
// the next cycle starts where JACK's clock is, and no later click moves (Mixer::skipTo).
// With METRIVO_JACK_CONNECT=1 (Preferences, or the player's --connect) the ports are connected
// to the first two physical playback ports. When the server goes away, the output falls silent
// and the metronome goes on by the wall clock; when a server of the same rate is back, the
// output joins it again on the same beat grid (asked every quarter of a second).
#include "logic/audio/audiooutput.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

typedef struct _jack_client jack_client_t;
typedef struct _jack_port jack_port_t;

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

private:
    JackOutput(Mixer &mixer, jack_client_t *client);
    static int process(uint32_t frames, void *self);
    static void shutdown(void *self);
    // Registers the ports and callbacks of client_ and activates it; false when it cannot.
    bool join(std::string *why);
    void connectToPlayback();
    void watch(); // the reconnecting thread

    Mixer &mixer_;
    std::atomic<jack_client_t *> client_;
    jack_port_t *ports_[2] {nullptr, nullptr};
    std::thread watcher_;
    std::atomic<bool> closing_ {false};
    std::atomic<int64_t> resumeFrame_ {0}; // the mixer's frame of the next first cycle
    std::vector<float> buffer_; // interleaved, rendered by the mixer, then split into the ports
    std::mutex lock_; // a change (holdStill .. letGo) against a cycle
    std::atomic<bool> gone_ {false};
    std::atomic<bool> started_ {false}; // the first cycle of this client was seen
    uint32_t lastCycle_ = 0; // audio thread: JACK's frame time of the last cycle
    int64_t due_ = 0; // audio thread: the mixer's frame that JACK's clock says is due
};

} // namespace core
