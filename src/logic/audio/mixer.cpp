/*
 * Holds the click track and renders it for the audio output, and gives the rest of the program the
 * stream's frame clock. setClickTrack posts a track under trackLock_, and the audio thread takes
 * it in applyTracks only when it gets the lock without waiting. render and skipTo advance
 * frameNow_ and publish the last cycle's first frame and start time through a sequence counter
 * that lastRender reads without a lock. One process-wide instance opens its output on its own
 * thread, which the opening gate can hold back. Without a device, frames are counted by the wall
 * clock from construction.
 */
#include "logic/audio/mixer.h"

#include "logic/audio/audiooutput.h"
#include "logic/base/log.h"
#include "logic/audio/outputchoice.h"
#include "logic/audio/steadyclock.h"

#include <algorithm>
#include <mutex>
#include <thread>
#include <utility>

namespace core {

namespace {

// The gate in front of the device mixer's output (holdOutputOpening()).
struct OpeningGate
{
    std::mutex lock;
    bool held = false;
    bool pending = false; // the mixer exists and waits for the release to open its output
};

OpeningGate &openingGate()
{
    static OpeningGate gate;
    return gate;
}

} // namespace

// A rate of 0 or below falls back to 48000. stampNs_ starts at construction time, so
// framePlayingNow counts from then until the first render.
Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 48000), created_(std::chrono::steady_clock::now())
{
    kept_.reserve(64);
    stampNs_.store(steadyNs());
}

Mixer::~Mixer()
{
    // The opener thread writes device_, so it is joined before device_ is reset.
    if (opener_.joinable())
        opener_.join();
    device_.reset(); // stops the callback before the track's sounds go away
}

Mixer &Mixer::instance()
{
    // 48 kHz, or the JACK server's rate when JACK is the output (the sounds are made at it).
    static Mixer mixer(deviceSampleRate());
    static std::once_flag once;
    // The gate is checked once, on the first call; if it is held, the opening waits for
    // releaseOutputOpening.
    std::call_once(once, [] {
        OpeningGate &gate = openingGate();
        const std::lock_guard<std::mutex> lock(gate.lock);
        if (gate.held)
            gate.pending = true;
        else
            mixer.startOpening();
    });
    return mixer;
}

void Mixer::startOpening()
{
    opener_ = std::thread([this] {
        device_ = openAudioOutput(*this);
        if (device_)
            attachOutput(device_.get());
        else
            markNoDevice();
        verboseLine(QStringLiteral("audio output: %1").arg(QLatin1String(outputName())));
        std::function<void()> tried;
        {
            // Setting tried_ and taking the callback under one lock makes a racing whenOutputTried
            // either leave its callback here or run it itself, never both.
            const std::lock_guard<std::mutex> lock(triedLock_);
            tried_ = true;
            tried = std::move(whenTried_);
        }
        if (tried)
            tried();
    });
}

void Mixer::whenOutputTried(std::function<void()> tried)
{
    {
        const std::lock_guard<std::mutex> lock(triedLock_);
        // Before the try, the callback is stored; a second call before then replaces the first.
        if (!tried_) {
            whenTried_ = std::move(tried);
            return;
        }
    }
    tried();
}

bool Mixer::silentOutput() const
{
    const AudioOutput *out = output();
    return !out || out->silent();
}

void Mixer::holdOutputOpening()
{
    OpeningGate &gate = openingGate();
    const std::lock_guard<std::mutex> lock(gate.lock);
    gate.held = true;
}

void Mixer::releaseOutputOpening()
{
    bool start = false;
    {
        OpeningGate &gate = openingGate();
        const std::lock_guard<std::mutex> lock(gate.lock);
        gate.held = false;
        // exchange clears pending, so a second release starts nothing.
        start = std::exchange(gate.pending, false);
    }
    if (start)
        instance().startOpening();
}

void Mixer::attachDevice(int latencyFrames)
{
    latencyFrames_.store(latencyFrames);
    deviceRunning_ = true;
}

const char *Mixer::outputName() const
{
    AudioOutput *out = output();
    return out ? out->name() : "none";
}

void Mixer::attachOutput(AudioOutput *output)
{
    output_.store(output, std::memory_order_release);
    deviceRunning_ = output != nullptr;
}

void Mixer::markNoDevice() { deviceFailed_ = true; }

// ---- click track -----------------------------------------------------------------------------

int64_t Mixer::beginChange()
{
    // held_ keeps the output that was held, so endChange lets go of that same one even if
    // attachOutput changes output_ meanwhile.
    held_ = output();
    if (!held_)
        return framesRendered();
    held_->holdStill();
    return held_->changeableFrame();
}

void Mixer::endChange()
{
    AudioOutput *out = held_;
    held_ = nullptr;
    if (!out)
        return;
    out->commit();
    out->letGo();
    out->wake();
}

void Mixer::setClickTrack(const ClickTrack &track)
{
    std::lock_guard<std::mutex> lock(trackLock_);
    posted_ = track;
    ++postedSeq_;
    // A pattern no track names any more goes once the render path has let go of the last track
    // that did (it takes tracks only under this lock, so appliedSeq_ is current here). Without
    // a device nothing renders, and nothing holds a pattern.
    for (KeptPattern &k : patterns_) {
        // unusedFrom is 0 while a track names the pattern; otherwise it is the sequence number of
        // the first posted track that did not.
        if (track.names(k.pattern.get()))
            k.unusedFrom = 0;
        else if (k.unusedFrom == 0)
            k.unusedFrom = postedSeq_;
    }
    const bool nobodyRenders = deviceFailed_.load();
    const uint64_t applied = appliedSeq_;
    patterns_.erase(std::remove_if(patterns_.begin(), patterns_.end(),
                                   [&](const KeptPattern &k) {
                                       // Example: a pattern unnamed from post 7 is kept while
                                       // appliedSeq_ is 6, and erased once it reaches 7.
                                       return k.unusedFrom != 0 && (nobodyRenders || k.unusedFrom <= applied);
                                   }),
                    patterns_.end());
}

void Mixer::keepPattern(std::shared_ptr<const ClickPattern> pattern)
{
    if (!pattern)
        return;
    for (const KeptPattern &k : patterns_) {
        if (k.pattern == pattern)
            return;
    }
    patterns_.push_back({std::move(pattern), 0});
}

void Mixer::keepAlive(const std::shared_ptr<const SampleBuffer> &data)
{
    if (data && std::find(kept_.begin(), kept_.end(), data) == kept_.end())
        kept_.push_back(data);
}

int64_t Mixer::heardFrame() const
{
    if (AudioOutput *out = output())
        return out->heardFrame();
    return framePlayingNow();
}

// ---- clock -----------------------------------------------------------------------------------

int64_t Mixer::wallClockFrames() const
{
    const auto elapsed = std::chrono::steady_clock::now() - created_;
    return framesInNs(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count(), rate_);
}

int64_t Mixer::framesRendered() const
{
    // Without a device, the frame count comes from the wall clock.
    if (deviceFailed_)
        return wallClockFrames();
    return framesRendered_.load(std::memory_order_acquire);
}

Mixer::RenderStamp Mixer::lastRender() const
{
    if (deviceFailed_)
        return {wallClockFrames(), std::chrono::steady_clock::now()};
    int64_t frame = 0, ns = 0;
    // Seqlock read: an odd sequence means a stamp is being written, and a changed sequence after
    // the reads means a torn pair, so either case reads again.
    for (;;) {
        const uint32_t s1 = stampSeq_.load(std::memory_order_acquire);
        if (s1 & 1u)
            continue;
        frame = stampFrame_.load(std::memory_order_relaxed);
        ns = stampNs_.load(std::memory_order_relaxed);
        std::atomic_thread_fence(std::memory_order_acquire);
        if (stampSeq_.load(std::memory_order_relaxed) == s1)
            break;
    }
    return {frame, std::chrono::steady_clock::time_point(std::chrono::nanoseconds(ns))};
}

int64_t Mixer::framePlayingNow() const
{
    const RenderStamp s = lastRender();
    const int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - s.time).count();
    // At 48000 Hz, with the last cycle starting at frame 96000 five milliseconds ago and a latency
    // of 480 frames: 96000 − 480 + 240 = 95760.
    return s.firstFrame - outputLatencyFrames() + framesInNs(ns, rate_);
}

// ---- audio thread ----------------------------------------------------------------------------

void Mixer::applyTracks()
{
    // The audio thread never waits on this lock; if the lock is busy, the current track plays on
    // and the posted one is taken up in a later cycle.
    std::unique_lock<std::mutex> lock(trackLock_, std::try_to_lock);
    if (!lock.owns_lock() || postedSeq_ == appliedSeq_)
        return;
    track_ = posted_;
    appliedSeq_ = postedSeq_;
}

void Mixer::stamp(int64_t firstFrame, int64_t ns)
{
    // The sequence is odd while the two values are written.
    stampSeq_.fetch_add(1, std::memory_order_acq_rel);
    stampFrame_.store(firstFrame, std::memory_order_relaxed);
    stampNs_.store(ns, std::memory_order_relaxed);
    stampSeq_.fetch_add(1, std::memory_order_release);
}

void Mixer::render(float *out, int frames)
{
    if (frames <= 0)
        return;
    // The time is taken before rendering, so the stamp pairs the cycle's first frame with the
    // moment rendering began.
    const int64_t startNs = steadyNs();
    applyTracks();
    const int64_t first = frameNow_;
    rerender(out, first, frames);
    frameNow_ += frames;
    // lastActive_ moves on while the track's stop frame is no more than a fade and one frame
    // before this cycle's first frame.
    if (!track_.empty() && track_.stopFrame() > first - ClickTrack::kFadeFrames - 1)
        lastActive_.store(frameNow_, std::memory_order_relaxed);
    stamp(first, startNs);
    framesRendered_.store(frameNow_, std::memory_order_release);
}

void Mixer::rerender(float *out, int64_t first, int frames)
{
    if (frames <= 0)
        return;
    applyTracks();
    // out is interleaved stereo: it is cleared, then the clicks are added and the peaks limited.
    std::fill(out, out + 2 * static_cast<ptrdiff_t>(frames), 0.0f);
    track_.renderAdd(out, first, frames, onsetsFrom_);
    limitPeaks(out, 2 * static_cast<std::size_t>(frames));
}

void Mixer::skipTo(int64_t frame)
{
    applyTracks();
    // The frame only moves forward; skipped frames are never rendered, and the stamp and counter
    // jump to the new frame.
    if (frame <= frameNow_)
        return;
    frameNow_ = frame;
    onsetsFrom_ = frame;
    stamp(frame, steadyNs());
    framesRendered_.store(frame, std::memory_order_release);
}

int Mixer::midiEvents(int64_t first, int frames, const MidiOptions &options,
                      std::array<MidiEvent, kMaxMidiEvents> &out) const
{
    // Reads track_, the track last applied on the audio thread.
    return core::midiEvents(track_, rate_, first, frames, options, out);
}

std::optional<Bbt> Mixer::bbtAt(int64_t frame) const { return core::bbtAt(track_, rate_, frame); }

} // namespace core
