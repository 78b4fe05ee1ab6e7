/*
 * Plays the mixer's output through a PulseAudio stream driven by libpulse's threaded mainloop, and
 * reconnects by itself after any loss. All connection state is touched on the mainloop thread or
 * under its lock. connect() makes a context, onContextState() asks for the server's name,
 * openStream() opens a corked stream, and onWrite() renders what the server asks for and uncorks
 * after the first write. drop() releases everything and arms a retry timer, while wallFrame()
 * keeps the clock running through the gap. The user-interface thread locks the loop with
 * holdStill(), takes changeableFrame(), rewrites the queued audio in commit() and unlocks in
 * letGo().
 */
#include "logic/audio/pulseoutput.h"

#include "logic/base/log.h"
#include "logic/audio/mixer.h"
#include "logic/audio/outputdevices.h"
#include "logic/audio/pulselib.h"
#include "logic/audio/steadyclock.h"

#include <pulse/pulseaudio.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace core {

namespace {

// One stereo frame of 32-bit floats: byte counts and indexes from the server divide by it to give
// frames.
constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(float));

void say(const char *what) { verboseLine(QStringLiteral("audio output pulse: %1").arg(QLatin1String(what))); }

// C callbacks registered with this object as userdata; each one forwards to the matching member on
// the mainloop thread.
void contextStateCb(pa_context *, void *self) { static_cast<PulseOutput *>(self)->onContextState(); }
void streamStateCb(pa_stream *, void *self) { static_cast<PulseOutput *>(self)->onStreamState(); }
void writeCb(pa_stream *, size_t bytes, void *self) { static_cast<PulseOutput *>(self)->onWrite(bytes); }
void underflowCb(pa_stream *, void *self) { static_cast<PulseOutput *>(self)->onUnderflow(); }
void serverInfoCb(pa_context *c, const pa_server_info *info, void *self)
{
    static_cast<PulseOutput *>(self)->onServerInfo(c, info ? info->server_name : nullptr);
}
void timerCb(pa_mainloop_api *, pa_time_event *e, const struct timeval *, void *self)
{
    static_cast<PulseOutput *>(self)->onTimer(e);
}

// Holds the threaded mainloop's lock for a scope, so code off the loop thread can touch the loop's
// objects.
class Locker
{
public:
    explicit Locker(pa_threaded_mainloop *loop) : loop_(loop) { pulse().threaded_mainloop_lock(loop_); }
    ~Locker() { pulse().threaded_mainloop_unlock(loop_); }
    Locker(const Locker &) = delete;
    Locker &operator=(const Locker &) = delete;

private:
    pa_threaded_mainloop *loop_;
};

// Asks for a queue of kQueueMs with requests of half of what remains after kSinkMs, so that the
// sink keeps kSinkMs. For instance, a 100 ms queue and a 20 ms sink give 40 ms requests and a sink
// latency of 100 - 2 * 40 = 20 ms.
pa_buffer_attr bufferAttr(const pa_sample_spec &spec)
{
    // Without early requests the server sets the sink's latency to tlength - 2 * minreq.
    const pa_usec_t queueUs = pa_usec_t {PulseOutput::kQueueMs} * 1000;
    const pa_usec_t requestUs = (queueUs - pa_usec_t {PulseOutput::kSinkMs} * 1000) / 2;
    pa_buffer_attr attr {};
    // With prebuf at 0 the server does not wait for a full buffer; the stream is started corked
    // and onWrite() uncorks it instead.
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = static_cast<uint32_t>(pulse().usec_to_bytes(queueUs, &spec));
    attr.prebuf = 0;
    attr.minreq = static_cast<uint32_t>(pulse().usec_to_bytes(requestUs, &spec));
    attr.fragsize = static_cast<uint32_t>(-1);
    return attr;
}

} // namespace

PulseOutput::PulseOutput(Mixer &mixer)
    : mixer_(mixer),
      rate_(mixer.sampleRate()),
      lostAt_(std::chrono::steady_clock::now())
{
    // Sized once for the largest rewrite, so commit() never allocates while the loop is held.
    rewrite_.assign(2 * static_cast<size_t>(kMaxRewriteFrames), 0.0f);
}

std::unique_ptr<PulseOutput> PulseOutput::create(Mixer &mixer)
{
    if (!pulseLib())
        return nullptr;
    std::unique_ptr<PulseOutput> out(new PulseOutput(mixer));
    out->loop_ = pulse().threaded_mainloop_new();
    if (!out->loop_)
        return nullptr;
    pulse().threaded_mainloop_set_name(out->loop_, "metrivo-audio");
    if (pulse().threaded_mainloop_start(out->loop_) < 0) {
        pulse().threaded_mainloop_free(out->loop_);
        out->loop_ = nullptr;
        return nullptr;
    }
    {
        // The loop thread is already running, so connect() must run under its lock.
        Locker lock(out->loop_);
        out->connect();
    }
    return out;
}

PulseOutput::~PulseOutput()
{
    if (!loop_)
        return;
    {
        Locker lock(loop_);
        // Set first, so that drop() schedules no retry and a timer that is already due does
        // nothing.
        closing_ = true;
        drop(nullptr);
        pa_mainloop_api *api = pulse().threaded_mainloop_get_api(loop_);
        for (pa_time_event **t : {&retryTimer_, &watchdog_}) {
            if (*t)
                api->time_free(*t);
            *t = nullptr;
        }
    }
    // The loop thread is stopped only after the lock is released, as libpulse requires, and only
    // then is the loop freed.
    pulse().threaded_mainloop_stop(loop_);
    pulse().threaded_mainloop_free(loop_);
}

// ---- connection (mainloop thread or under the lock) ------------------------------------------

void PulseOutput::connect()
{
    pa_mainloop_api *api = pulse().threaded_mainloop_get_api(loop_);
    pa_proplist *props = pulse().proplist_new();
    pulse().proplist_sets(props, PA_PROP_APPLICATION_NAME, "Metrivo");
    pulse().proplist_sets(props, PA_PROP_APPLICATION_ID, "com.corvanta.Metrivo");
    pulse().proplist_sets(props, PA_PROP_MEDIA_ROLE, "music");
    context_ = pulse().context_new_with_proplist(api, "Metrivo", props);
    pulse().proplist_free(props);
    if (!context_) {
        scheduleTimer(retryTimer_, kRetryMs);
        return;
    }
    pulse().context_set_state_callback(context_, contextStateCb, this);
    if (pulse().context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        drop("no sound server");
        return;
    }
    // The watchdog drops a context that has not reached a ready stream within kConnectTimeoutMs.
    scheduleTimer(watchdog_, kConnectTimeoutMs);
}

// Reuses the slot's event when one exists, so each slot holds at most one time event.
void PulseOutput::scheduleTimer(pa_time_event *&slot, int ms)
{
    pa_mainloop_api *api = pulse().threaded_mainloop_get_api(loop_);
    struct timeval tv
    { };
    pulse().gettimeofday(&tv);
    pulse().timeval_add(&tv, static_cast<pa_usec_t>(ms) * 1000);
    if (slot)
        api->time_restart(slot, &tv);
    else
        slot = api->time_new(api, &tv, timerCb, this);
}

void PulseOutput::onTimer(pa_time_event *e)
{
    if (closing_)
        return;
    // Each timer acts only in its own case: the retry when there is no context, the watchdog when
    // a context exists but no stream is ready yet.
    if (e == retryTimer_ && !context_)
        connect();
    else if (e == watchdog_ && context_ && !ready_)
        drop("the sound server does not answer");
}

void PulseOutput::drop(const char *why)
{
    // Only a stream that was playing records where it stopped, so wallFrame() goes on from the
    // last frame heard, not from an older loss.
    if (ready_) {
        lostFrame_ = std::max(heardLocked(), lastHeard_);
        lostAt_ = std::chrono::steady_clock::now();
    }
    ready_ = false;
    started_ = false;
    corked_ = true;
    rewriteFrom_ = -1;
    if (stream_) {
        // Callbacks are cleared before disconnecting, so none reaches this object for a stream or
        // context that is being released.
        pulse().stream_set_write_callback(stream_, nullptr, nullptr);
        pulse().stream_set_underflow_callback(stream_, nullptr, nullptr);
        pulse().stream_set_state_callback(stream_, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pulse().stream_get_state(stream_)))
            pulse().stream_disconnect(stream_);
        pulse().stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pulse().context_set_state_callback(context_, nullptr, nullptr);
        if (PA_CONTEXT_IS_GOOD(pulse().context_get_state(context_)))
            pulse().context_disconnect(context_);
        pulse().context_unref(context_);
        context_ = nullptr;
    }
    if (watchdog_)
        pulse().threaded_mainloop_get_api(loop_)->time_restart(watchdog_, nullptr);
    if (why)
        say(why);
    if (!closing_)
        scheduleTimer(retryTimer_, kRetryMs);
}

void PulseOutput::onContextState()
{
    switch (pulse().context_get_state(context_)) {
    case PA_CONTEXT_READY:
        // The stream is asked for differently on PipeWire's PulseAudio server (see the header):
        // which server this is comes first.
        if (pa_operation *op = pulse().context_get_server_info(context_, serverInfoCb, this))
            pulse().operation_unref(op);
        else
            openStream();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        drop("lost the sound server");
        break;
    default:
        break;
    }
}

void PulseOutput::onServerInfo(pa_context *c, const char *serverName)
{
    if (c != context_ || stream_)
        return;
    // Any server name containing PipeWire marks PipeWire's PulseAudio server; a missing name
    // counts as not PipeWire.
    pipeWire_ = serverName && std::strstr(serverName, "PipeWire");
    if (verbose() && serverName)
        verboseLine(QStringLiteral("audio output pulse: server \"%1\"").arg(QString::fromUtf8(serverName)));
    openStream();
}

void PulseOutput::openStream()
{
    pa_sample_spec spec {};
    spec.format = PA_SAMPLE_FLOAT32NE;
    spec.rate = static_cast<uint32_t>(rate_);
    spec.channels = 2;
    stream_ = pulse().stream_new(context_, "Metronome", &spec, nullptr);
    if (!stream_) {
        drop("no stream");
        return;
    }
    pulse().stream_set_state_callback(stream_, streamStateCb, this);
    pulse().stream_set_write_callback(stream_, writeCb, this);
    pulse().stream_set_underflow_callback(stream_, underflowCb, this);
    const pa_buffer_attr attr = bufferAttr(spec);
    // NOT_MONOTONIC: libpulse would otherwise never let the time go below the largest it ever
    // returned, and a wrapped "negative" time read once just after an uncork then froze the
    // heard position for good; heardFromTime() keeps the position monotonic instead.
    const auto flags =
        PA_STREAM_START_CORKED | PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_NOT_MONOTONIC;
    written_ = 0;
    skipBytes_ = 0;
    started_ = false;
    corked_ = true;
    // After a stream failed on the preferred device before it ever played, the server's default is
    // used; an empty name also means the default.
    const QByteArray device = useDefaultDevice_ ? QByteArray() : preferredOutputDevice().toUtf8();
    if (pulse().stream_connect_playback(stream_, device.isEmpty() ? nullptr : device.constData(), &attr,
                                        static_cast<pa_stream_flags_t>(flags), nullptr, nullptr)
        < 0)
        drop("the stream was refused");
}

void PulseOutput::onStreamState()
{
    switch (pulse().stream_get_state(stream_)) {
    case PA_STREAM_READY:
        // Frames go on from the wall clock's position: the run's grid is kept across an outage.
        base_ = std::max(mixer_.framesRendered(), wallFrame());
        // The mixer renders from base_ on and drops clicks that were due before it, so stream
        // frame 0 is mixer frame base_.
        mixer_.skipTo(base_);
        written_ = 0;
        lastHeard_ = base_;
        ready_ = true;
        if (watchdog_)
            pulse().threaded_mainloop_get_api(loop_)->time_restart(watchdog_, nullptr);
        say("streaming");
        if (verbose()) {
            // What the server made of the buffer attributes: the sink's share is what they leave.
            const pa_buffer_attr *a = pulse().stream_get_buffer_attr(stream_);
            const pa_sample_spec *spec = pulse().stream_get_sample_spec(stream_);
            if (a && spec)
                verboseLine(QStringLiteral("audio output pulse: queue %1 ms, requests of %2 ms")
                                .arg(pulse().bytes_to_usec(a->tlength, spec) / 1000)
                                .arg(pulse().bytes_to_usec(a->minreq, spec) / 1000));
        }
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED:
        // A stream lost before it ever played, while a device is chosen, marks that device as
        // unusable until deviceChanged(); later losses keep it.
        if (!ready_ && !preferredOutputDevice().isEmpty())
            useDefaultDevice_ = true;
        drop("the stream ended");
        break;
    default:
        break;
    }
}

void PulseOutput::onUnderflow()
{
    if (!verbose() || !stream_)
        return;
    const int64_t at = pulse().stream_get_underflow_index(stream_);
    verboseLine(QStringLiteral("audio output pulse: underflow at stream frame %1 (frame %2); written up to %3")
                    .arg(at < 0 ? -1 : at / kFrameBytes)
                    .arg(at < 0 ? -1 : base_ + at / kFrameBytes)
                    .arg(base_ + written_));
}

// Returns how many of the requested frames to render. It skips only when the server's played time
// has passed everything written. For example, end 10000, playing 10500 and a margin of 2400 frames
// give resume 12900 and skip 2900; a request of 4800 frames then renders 1900, written after a
// seek of 2900 frames.
int64_t PulseOutput::catchUp(int64_t frames)
{
    pa_usec_t usec = 0;
    // Nothing is skipped before the first write, while corked, or when no time can be read.
    if (!started_ || corked_ || pulse().stream_get_time(stream_, &usec) < 0 || usec > static_cast<uint64_t>(INT64_MAX))
        return frames;
    const int64_t end = base_ + written_;
    const int64_t playing = base_ + framesInUs(static_cast<int64_t>(usec), rate_);
    if (playing < end)
        return frames;
    // The server has played everything written, and silence after it: resume a margin after
    // the frame it plays now.
    // The mixer renders for this stream alone: its next frame is `end`.
    const int64_t resume = playing + int64_t {kStallMarginMs} * rate_ / 1000;
    const int64_t skip = resume - end;
    mixer_.skipTo(resume);
    skipBytes_ = skip * kFrameBytes;
    written_ += skip;
    lastHeard_ = std::max(lastHeard_, playing);
    say(qPrintable(QStringLiteral("stalled: skipped %1 frames (%2 to %3), lost").arg(skip).arg(end).arg(resume)));
    return std::max<int64_t>(frames - skip, 0);
}

void PulseOutput::onWrite(size_t bytes)
{
    if (!stream_ || !ready_)
        return;
    size_t frames = static_cast<size_t>(catchUp(static_cast<int64_t>(bytes / kFrameBytes)));
    while (frames > 0) {
        void *data = nullptr;
        size_t size = frames * kFrameBytes;
        // The server may grant less than was asked, so the loop writes in as many pieces as it
        // grants and stops on any error.
        if (pulse().stream_begin_write(stream_, &data, &size) < 0 || !data || size < kFrameBytes)
            break;
        const size_t n = std::min(frames, size / kFrameBytes);
        mixer_.render(static_cast<float *>(data), static_cast<int>(n));
        // Only the first piece carries a pending catchUp() skip, as a forward relative seek.
        const int64_t offset = std::exchange(skipBytes_, 0);
        if (pulse().stream_write(stream_, data, n * kFrameBytes, nullptr, offset, PA_SEEK_RELATIVE) < 0)
            break;
        written_ += static_cast<int64_t>(n);
        frames -= n;
    }
    // The stream opened corked; the first request uncorks it once data is queued.
    if (!started_) {
        started_ = true;
        corked_ = false;
        if (pa_operation *op = pulse().stream_cork(stream_, 0, nullptr, nullptr))
            pulse().operation_unref(op);
    }
    // On PipeWire's server the timing is refreshed by hand, at most once per kPipeWireTimingMs
    // while playing.
    if (pipeWire_ && !corked_) {
        const int64_t now = steadyNs();
        if (now - lastTimingNs_ > int64_t {kPipeWireTimingMs} * 1000000) {
            lastTimingNs_ = now;
            if (pa_operation *op = pulse().stream_update_timing_info(stream_, nullptr, nullptr))
                pulse().operation_unref(op);
        }
    }
    // Counts the frames rendered since the last active one; after kIdleMs of them the stream is
    // corked, and wake() uncorks it.
    const int64_t idle = mixer_.framesRendered() - mixer_.lastActiveFrame();
    if (!corked_ && idle > static_cast<int64_t>(kIdleMs) * rate_ / 1000) {
        corked_ = true;
        if (pa_operation *op = pulse().stream_cork(stream_, 1, nullptr, nullptr))
            pulse().operation_unref(op);
        say("corked while idle");
    }
}

// ---- user-interface thread -------------------------------------------------------------------

void PulseOutput::holdStill()
{
    const int64_t asked = steadyNs();
    // The lock stays held after return, so the loop thread and its callbacks wait until letGo();
    // what commit() records in stats_ meanwhile is logged there, after the unlock.
    pulse().threaded_mainloop_lock(loop_);
    stats_ = RewriteStats {};
    stats_.askedNs = asked;
    stats_.lockedNs = steadyNs();
}

void PulseOutput::letGo()
{
    const RewriteStats s = stats_;
    pulse().threaded_mainloop_unlock(loop_);
    if (s.frames > 0 && verbose()) {
        const int64_t done = steadyNs();
        verboseLine(QStringLiteral("audio output pulse: rewrite from=%1 frames=%2 asked_ns=%3 lock_us=%4 render_us=%5 "
                                   "write_us=%6 unlock_us=%7")
                        .arg(s.from)
                        .arg(s.frames)
                        .arg(s.askedNs)
                        .arg((s.lockedNs - s.askedNs) / 1000)
                        .arg((s.renderedNs - s.lockedNs) / 1000)
                        .arg((s.writtenNs - s.renderedNs) / 1000)
                        .arg((done - s.writtenNs) / 1000));
    }
}

// Runs the stream clock through an outage at the nominal rate: the frame heard at the loss plus
// the time since then. Before any loss, lostAt_ is the construction time.
int64_t PulseOutput::wallFrame() const
{
    const auto ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - lostAt_).count();
    return lostFrame_ + framesInNs(ns, rate_);
}

int64_t PulseOutput::changeableFrame()
{
    // Cleared first, so that every early return leaves commit() with nothing to rewrite.
    rewriteFrom_ = -1;
    if (!ready_ || !stream_)
        return std::max(wallFrame(), mixer_.framesRendered());
    const int64_t end = base_ + written_;
    pa_usec_t usec = 0;
    int negative = 0;
    if (pulse().stream_get_latency(stream_, &usec, &negative) < 0)
        return end;
    // A negative latency counts as nothing queued, which makes the rewrite empty and puts the
    // change at end.
    const int64_t queued = negative ? 0 : framesInUs(static_cast<int64_t>(usec), rate_);
    const ChangeSpan span = changeSpan(end, queued, written_, changeLeadUs(pipeWire_), rate_);
    rewriteFrom_ = span.rewriteFrom;
    return span.change;
}

// Example at 48000 Hz: end 10000, queued 2400 and written 5000, with kMaxRewriteFrames at least
// 2400, give heard 7600. A 5000 us lead adds 240 frames, so the change lands at 7840, never past
// end.
PulseOutput::ChangeSpan PulseOutput::changeSpan(int64_t end, int64_t queued, int64_t written, int leadUs, int rate)
{
    // The rewrite starts at the heard frame: the frames before the change are rendered as they
    // were, and whatever of them the server has not taken yet is simply written again. The
    // change itself is made for a frame `lead` later, beyond what the server has already taken
    // (its sink, or its graph's quantum): a change made for the frame heard now would land in
    // audio that plays regardless, and a stop's fade would be lost, the click cut at full level
    // with a pop.
    const int64_t heard = end - std::clamp<int64_t>(queued, 0, std::min<int64_t>(written, kMaxRewriteFrames));
    return {heard, std::min(end, heard + int64_t {leadUs} * rate / 1000000)};
}

void PulseOutput::commit()
{
    // Does nothing unless changeableFrame() found a rewrite start and the stream is still playing.
    if (rewriteFrom_ < 0 || !stream_ || !ready_)
        return;
    const int64_t end = base_ + written_;
    // Rewrites at most kMaxRewriteFrames, the size of rewrite_, and always ends at the end of what
    // was written.
    const int64_t n = std::min<int64_t>(end - rewriteFrom_, kMaxRewriteFrames);
    rewriteFrom_ = -1;
    if (n <= 0)
        return;
    mixer_.rerender(rewrite_.data(), end - n, static_cast<int>(n));
    stats_.renderedNs = steadyNs();
    const size_t bytes = static_cast<size_t>(n) * kFrameBytes;
    // A skip not yet written (catchUp) moves the server's write index with this write.
    const int64_t offset = std::exchange(skipBytes_, 0) - static_cast<int64_t>(bytes);
    pulse().stream_write(stream_, rewrite_.data(), bytes, nullptr, offset, PA_SEEK_RELATIVE);
    stats_.writtenNs = steadyNs();
    stats_.from = end - n;
    stats_.frames = n;
}

int64_t PulseOutput::heardLocked() const
{
    if (!ready_ || !stream_)
        return wallFrame();
    pa_usec_t usec = 0;
    if (pulse().stream_get_time(stream_, &usec) < 0)
        return lastHeard_;
    // Reading the position also raises lastHeard_, the floor that keeps it from going back.
    lastHeard_ = heardFromTime(usec, base_, written_, lastHeard_, rate_);
    if (verbose() && usec > static_cast<uint64_t>(INT64_MAX))
        say("the server's stream time is negative; the heard position holds");
    return lastHeard_;
}

// Clamps the mapped frame between min(last, base + written) and base + written. With base 1000,
// written 4800 and last 3000, a time worth 2400 frames gives 3400, while one worth 1500 frames
// gives 3000.
int64_t PulseOutput::heardFromTime(uint64_t usec, int64_t base, int64_t written, int64_t last, int rate)
{
    // A time beyond the signed range is a wrapped negative one.
    if (usec > static_cast<uint64_t>(INT64_MAX))
        return last;
    const int64_t heard = base + framesInUs(static_cast<int64_t>(usec), rate);
    return std::clamp(heard, std::min(last, base + written), base + written);
}

int64_t PulseOutput::heardFrame() const
{
    Locker lock(loop_);
    return heardLocked();
}

void PulseOutput::deviceChanged()
{
    Locker lock(loop_);
    // The newly chosen device gets its chance again, and an existing connection is dropped so that
    // the retry opens a stream on it.
    useDefaultDevice_ = false;
    if (context_)
        drop("another output device was chosen");
}

void PulseOutput::wake()
{
    // Checked first without the lock to skip locking in the usual case, then checked again under
    // the lock.
    if (!corked_)
        return;
    Locker lock(loop_);
    if (!ready_ || !stream_ || !started_ || !corked_)
        return;
    corked_ = false;
    if (pa_operation *op = pulse().stream_cork(stream_, 0, nullptr, nullptr))
        pulse().operation_unref(op);
    say("uncorked");
}

} // namespace core
