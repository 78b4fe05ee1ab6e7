#pragma once
// The mixer's output through the sound server's own protocol (libpulse, asynchronous API on a
// pa_threaded_mainloop): PulseAudio, and PipeWire through its PulseAudio server.
//
// Stream: float32 stereo 48 kHz; a 500 ms queue (tlength) with prebuf 0 and no early requests.
// The server then keeps tlength - 2 * minreq in the sink and the rest of the queue with the
// stream, where it can be written again; minreq is chosen so that the sink holds kSinkMs, no more
// than a change's lead (below), and the server asks for about a quarter of a second of audio at a
// time: the audio thread wakes about four times a second, clicking or not. With prebuf 0 a stall
// of the program longer than the queue (at least 250 ms of it is always left when the server asks)
// loses audio but never moves later clicks. The stream starts corked and is uncorked once its
// first request is filled. (Early requests of 5 ms leave about as little in the sink, but wake
// the audio thread, and the server, 200 times a second; with a 5 ms sink share a stop inside a
// click was cut at full level, a pop, in about half of the tries, with 3 ms it fades.)
//
// Changes: while held still, changeableFrame() is a lead after the frame being heard (the write
// position less the queued latency): past what the server has already taken and the time the
// rewrite takes to reach it, so that a stop's fade is heard whole instead of cutting into a
// sounding click. commit() re-renders the queued frames from the heard frame and writes them over
// the old ones (a negative relative seek), so a stop or a change "from the next beat" is heard
// within a few ms. The lead is kChangeLeadUs (the sink's 3 ms) on PulseAudio.
//
// PipeWire's PulseAudio server needs three things otherwise. A stream's latency sets the whole
// graph's quantum, and a change of it lost one quantum of audio (asking for 5 ms requests near
// the clicks and 20 ms between them made 208 BPM play at 212): the stream keeps the same early
// requests of kPipeWireRequestMs from start to end (the graph then runs at its smallest quantum,
// 256 frames, while the stream plays). Its graph cannot take back what it has read, so its share
// must stay small: early requests, as on PulseAudio before. And its timing reports drift: with
// libpulse's own updates (every 1.5 s at most) the heard position was up to 35 ms behind what the
// server had already played, so stops came that late and cut clicks at full level; the stream
// asks for a fresh report every kPipeWireTimingMs while it plays. This costs more wake-ups of the
// audio thread than on PulseAudio. Even so its graph holds a quantum (5.3 ms) and more: measured
// from the heard position, a rewrite could not reach the next 4 to 5.4 ms, so with PulseAudio's
// 3 ms lead most stops inside a click were cut at full level, a pop; a change's lead there is
// kPipeWireLeadUs, and a stop fades out and is silent about 7 ms after it. (A stream without
// early requests there, as on PulseAudio, woke the audio thread a tenth as often, but the graph
// then held 6.5 to 9 ms: stops needed a lead of 9.5 ms, and a click due that soon after a stop
// could no longer be kept silent.)
//
// Heard position: pa_stream_get_time (interpolated; no round trip to the server). On PulseAudio,
// with so few writes, the server's timing reports come rarely (libpulse spaces them out to 1.5 s);
// the interpolated time stayed within 0.2 ms of the position computed from the last report.
//
// Faults: the connection is made in the background. While there is no stream (connecting, the
// server gone, a stream refused) the frame clock follows the wall clock, the metronome goes on
// silently, and a new connection is tried every second; a connection that does not become
// ready in 3 s is dropped and tried again. When a stream comes back, the mixer skips to the
// frame of the wall clock and goes on. Nothing here ever waits for the server.
//
// Device: the one chosen in the preferences (core::preferredOutputDevice()), read at every
// connection; the server's default when none is chosen or the chosen one refuses the stream.
//
// Quiet when idle: after kIdleMs with nothing to play the stream is corked (the server stops
// asking for audio); the next change or play uncorks it.
#include "logic/audio/audiooutput.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

struct pa_threaded_mainloop;
struct pa_context;
struct pa_stream;
struct pa_time_event;

namespace core {

class Mixer;

class PulseOutput : public AudioOutput
{
public:
    static constexpr int kQueueMs = 500;
    static constexpr int kSinkMs = 3;
    // On PipeWire's PulseAudio server (see above).
    static constexpr int kPipeWireQueueMs = 250;
    static constexpr int kPipeWireRequestMs = 5;
    static constexpr int kPipeWireTimingMs = 50;
    static constexpr int kPipeWireLeadUs = 6000;
    static constexpr int kIdleMs = 3000;
    static constexpr int kRetryMs = 1000;
    static constexpr int kConnectTimeoutMs = 3000;
    // How far after the heard frame a change starts: what the server has already taken, which a
    // rewrite cannot reach.
    static constexpr int kChangeLeadUs = kSinkMs * 1000;
    static constexpr int changeLeadUs(bool pipeWire) { return pipeWire ? kPipeWireLeadUs : kChangeLeadUs; }
    // A change while `queued` frames of the `written` ones wait before `end`: the rewrite starts at
    // the heard frame (rewriteFrom), the change `leadUs` later (change), never past `end`.
    struct ChangeSpan
    {
        int64_t rewriteFrom, change;
    };
    static ChangeSpan changeSpan(int64_t end, int64_t queued, int64_t written, int leadUs, int rate);

    // Starts the mainloop and the first connection; null when libpulse is missing or cannot even start.
    static std::unique_ptr<PulseOutput> create(Mixer &mixer);
    ~PulseOutput() override;
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    const char *name() const override { return "pulse"; }
    void holdStill() override;
    void letGo() override;
    int64_t changeableFrame() override;
    void commit() override;
    int64_t heardFrame() const override;
    void wake() override;
    void deviceChanged() override;

    // The frame heard, from the stream's time (microseconds of it played since frame `base`):
    // never before `last` (what was heard stays heard), never past what was written, and `last`
    // again when the time cannot be right (libpulse can return a wrapped, "negative" time just
    // after the stream is uncorked).
    static int64_t heardFromTime(uint64_t usec, int64_t base, int64_t written, int64_t last, int rate);

    bool streaming() const { return ready_.load(); }
    bool corked() const { return corked_.load(); }

    // libpulse callbacks (mainloop thread, lock held).
    void onContextState();
    void onStreamState();
    void onWrite(size_t bytes);
    void onTimer(pa_time_event *e);
    void onServerInfo(pa_context *c, const char *serverName);

private:
    explicit PulseOutput(Mixer &mixer);
    void connect();
    void openStream();
    void drop(const char *why);
    void scheduleTimer(pa_time_event *&slot, int ms);
    int64_t wallFrame() const;
    int64_t heardLocked() const;

    Mixer &mixer_;
    const int rate_;
    pa_threaded_mainloop *loop_ = nullptr;
    pa_context *context_ = nullptr;
    pa_stream *stream_ = nullptr;
    pa_time_event *retryTimer_ = nullptr;
    pa_time_event *watchdog_ = nullptr;
    std::atomic<bool> ready_ {false};
    std::atomic<bool> corked_ {true};
    bool started_ = false; // first request filled, stream uncorked
    int64_t base_ = 0; // mixer frame of the stream's frame 0
    int64_t written_ = 0; // frames written to this stream
    int64_t rewriteFrom_ = -1; // set by changeableFrame() for commit()
    // The wall-clock frame: lostFrame_ at lostAt_, advancing at the nominal rate.
    int64_t lostFrame_ = 0;
    std::chrono::steady_clock::time_point lostAt_;
    mutable int64_t lastHeard_ = 0;
    std::vector<float> rewrite_;
    // The last rewrite's timings, for the verbose line letGo() prints (steady clock, ns).
    struct RewriteStats
    {
        int64_t from = -1, frames = 0;
        int64_t askedNs = 0, lockedNs = 0, renderedNs = 0, writtenNs = 0;
    } stats_;
    bool closing_ = false;
    bool pipeWire_ = false; // the server is PipeWire's PulseAudio server
    int64_t lastTimingNs_ = 0; // the last timing report asked for on PipeWire (steady clock, ns)
    bool useDefaultDevice_ = false; // the chosen device refused the stream: the default then
};

} // namespace core
