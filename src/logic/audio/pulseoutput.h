#pragma once
// The mixer's output through the sound server's own protocol (libpulse, asynchronous API on a
// pa_threaded_mainloop): PulseAudio, and PipeWire through its PulseAudio server.
//
// Stream: float32 stereo at the mixer's rate, a kQueueMs queue with no early requests, minreq
// chosen so that the sink holds kSinkMs, prebuf 0; started corked and uncorked once its first
// request is filled. The same on PulseAudio and on PipeWire's PulseAudio server (with early
// requests PipeWire's server lost a graph quantum now and then: clicks 5.3 ms late from there
// on); on PipeWire the stream also asks for a timing report every kPipeWireTimingMs while it
// plays, its interpolated time drifting otherwise.
//
// Stalls: with prebuf 0 the server plays on when the program stalls longer than the queue; it
// plays silence, and what the program writes for frames already played is lost. The next
// request then finds the server's play position past what was written: the stream skips there
// (kStallMarginMs further, the time a write takes to arrive), and the mixer with it, so every
// later click keeps its frame, a click due meanwhile is lost, and none is heard late, not even
// the tail of one. --verbose reports each underflow and each skip.
//
// Changes: while held still, changeableFrame() is a lead after the frame being heard (the
// server's share, which a rewrite cannot reach: changeLeadUs()). commit() re-renders the queued
// frames from the heard frame and writes them over the old ones (a negative relative seek), so a
// stop or a change "from the next beat" is heard within a few ms.
//
// Heard position: pa_stream_get_time (interpolated; no round trip to the server).
//
// Faults: the connection is made in the background. While there is no stream (connecting, the
// server gone, a stream refused) the frame clock follows the wall clock, the metronome goes on
// silently, and a new connection is tried every kRetryMs; one that is not ready in
// kConnectTimeoutMs is dropped and tried again. When a stream comes back, the mixer skips to the
// frame of the wall clock and goes on. Nothing here ever waits for the server.
//
// Device: the one chosen in the preferences (core::preferredOutputDevice()), read at every
// connection; the server's default when none is chosen or the chosen one refuses the stream.
//
// Quiet when idle: after kIdleMs with nothing to play the stream is corked (the server stops
// asking for audio); the next change uncorks it.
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
    static constexpr int kStallMarginMs = 20;
    // On PipeWire's PulseAudio server (see above).
    static constexpr int kPipeWireTimingMs = 50;
    static constexpr int kPipeWireLeadUs = 6000;
    static constexpr int kIdleMs = 3000;
    static constexpr int kRetryMs = 1000;
    static constexpr int kConnectTimeoutMs = 3000;
    // The most a rewrite renders again: far beyond either queue.
    static constexpr int kMaxRewriteFrames = 48000;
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
    // again for a wrapped, "negative" time (libpulse can return one just after the stream is
    // uncorked). Any run length is fine: the time is not bounded.
    static int64_t heardFromTime(uint64_t usec, int64_t base, int64_t written, int64_t last, int rate);

    bool streaming() const { return ready_.load(); }
    bool corked() const { return corked_.load(); }

    // libpulse callbacks (mainloop thread, lock held).
    void onContextState();
    void onStreamState();
    void onWrite(size_t bytes);
    void onUnderflow();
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
    // After a stall: skips what the server has already played (see above). The frames left to
    // write of the request.
    int64_t catchUp(int64_t frames);
    int64_t skipBytes_ = 0; // the next write lands this far after the write index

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
