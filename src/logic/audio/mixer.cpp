#include "logic/audio/mixer.h"

#include "logic/audio/audiooutput.h"
#include "logic/base/log.h"
#include "logic/audio/outputchoice.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <new>
#include <thread>
#include <utility>

namespace core {

namespace {
constexpr uint32_t kRingMask = 4096 - 1;

// The gate in front of the device mixer's output (holdOutputOpening()).
std::mutex openingGate;
bool openingHeld = false;
bool openingPending = false; // the mixer exists and waits for the release to open its output

int64_t nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
} // namespace

Mixer::Mixer(int sampleRate) : rate_(sampleRate > 0 ? sampleRate : 48000), created_(std::chrono::steady_clock::now())
{
    static_assert((kRingSize & (kRingSize - 1)) == 0, "ring size must be a power of two");
    slotFree_.fill(true);
    retired_.reserve(kMaxVoices);
    history_.reset(static_cast<float *>(std::calloc(2 * static_cast<size_t>(kHistoryFrames), sizeof(float))));
    if (!history_)
        throw std::bad_alloc();
    kept_.reserve(64);
    stampNs_.store(nowNs());
}

Mixer::~Mixer()
{
    if (opener_.joinable())
        opener_.join();
    device_.reset(); // stops the callback before the voices' data goes away
}

Mixer &Mixer::instance()
{
    static Mixer mixer(48000);
    static std::once_flag once;
    std::call_once(once, [] {
        const std::lock_guard<std::mutex> lock(openingGate);
        if (openingHeld)
            openingPending = true;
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
    });
}

void Mixer::holdOutputOpening()
{
    const std::lock_guard<std::mutex> lock(openingGate);
    openingHeld = true;
}

void Mixer::releaseOutputOpening()
{
    bool start = false;
    {
        const std::lock_guard<std::mutex> lock(openingGate);
        openingHeld = false;
        start = std::exchange(openingPending, false);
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

// ---- UI thread -------------------------------------------------------------------------------

bool Mixer::post(const Command &c)
{
    if (deviceFailed_)
        return true; // nothing listens: the command has no audible effect to lose
    const uint32_t h = head_.load(std::memory_order_relaxed);
    const uint32_t t = tail_.load(std::memory_order_acquire);
    if (h - t >= static_cast<uint32_t>(kRingSize))
        return false;
    ring_[h & kRingMask] = c;
    head_.store(h + 1, std::memory_order_release);
    return true;
}

bool Mixer::postPatiently(const Command &c)
{
    // The ring only fills when the callback has stalled; give it a moment, then give up
    // rather than hang the user interface.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (!post(c)) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
    return true;
}

void Mixer::collectGarbage()
{
    const uint32_t t = tail_.load(std::memory_order_acquire);
    auto done = [&](const Retired &r) {
        if (!deviceFailed_ && static_cast<int32_t>(t - r.afterTail) < 0)
            return false;
        owned_[r.voice].reset();
        slotFree_[r.voice] = true;
        return true;
    };
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), done), retired_.end());
}

int Mixer::addVoice(std::shared_ptr<const SampleBuffer> data)
{
    if (!data)
        return -1;
    collectGarbage();
    const auto it = std::find(slotFree_.begin(), slotFree_.end(), true);
    if (it == slotFree_.end())
        return -1;
    const int voice = static_cast<int>(it - slotFree_.begin());
    if (!post({Op::AddVoice, voice, 0, 0, data.get()}))
        return -1;
    slotFree_[voice] = false;
    owned_[voice] = std::move(data);
    return voice;
}

void Mixer::removeVoice(int voice)
{
    if (voice < 0 || voice >= kMaxVoices || slotFree_[voice])
        return;
    // The callback may still read the data until it has taken this command; if it cannot be
    // posted, the voice and its data simply stay.
    if (!postPatiently({Op::RemoveVoice, voice, 0, 0, nullptr}))
        return;
    retired_.push_back({voice, head_.load(std::memory_order_relaxed)});
    collectGarbage();
}

void Mixer::play(int voice)
{
    post({Op::Play, voice, 0, 0, nullptr});
    if (AudioOutput *out = output())
        out->wake();
}

void Mixer::stop(int voice) { post({Op::Stop, voice, 0, 0, nullptr}); }

void Mixer::setVolume(int voice, int volume) { post({Op::Volume, voice, std::clamp(volume, 0, 100), 0, nullptr}); }

void Mixer::setPan(int voice, int pan) { post({Op::Pan, voice, std::clamp(pan, -100, 100), 0, nullptr}); }

bool Mixer::scheduleAt(int voice, int64_t frame)
{
    const bool ok = post({Op::ScheduleAt, voice, -1, frame, nullptr});
    if (AudioOutput *out = output())
        out->wake();
    return ok;
}

// ---- click track -----------------------------------------------------------------------------

int64_t Mixer::beginChange()
{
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

bool Mixer::setClickTrack(const ClickTrack &track)
{
    std::lock_guard<std::mutex> lock(trackLock_);
    posted_ = track;
    ++postedSeq_;
    // A pattern no track names any more goes once the render path has let go of the last track
    // that did (it takes tracks only under this lock, so appliedSeq_ is current here). Without
    // a device nothing renders, and nothing holds a pattern.
    for (KeptPattern &k : patterns_) {
        if (track.names(k.pattern.get()))
            k.unusedFrom = 0;
        else if (k.unusedFrom == 0)
            k.unusedFrom = postedSeq_;
    }
    const bool nobodyRenders = deviceFailed_.load();
    const uint64_t applied = appliedSeq_;
    patterns_.erase(std::remove_if(patterns_.begin(), patterns_.end(),
                                   [&](const KeptPattern &k) {
                                       return k.unusedFrom != 0 && (nobodyRenders || k.unusedFrom <= applied);
                                   }),
                    patterns_.end());
    return true;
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

bool Mixer::scheduleVolumeAt(int voice, int64_t frame, int volume)
{
    return post({Op::ScheduleVolumeAt, voice, std::clamp(volume, 0, 100), frame, nullptr});
}

void Mixer::cancelScheduled() { postPatiently({Op::CancelPlays, -1, 0, 0, nullptr}); }

void Mixer::cancelScheduledVolumes() { postPatiently({Op::CancelVolumes, -1, 0, 0, nullptr}); }

// ---- clock -----------------------------------------------------------------------------------

int64_t Mixer::wallClockFrames() const
{
    const auto elapsed = std::chrono::steady_clock::now() - created_;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count() * rate_ / 1000000000;
}

int64_t Mixer::framesRendered() const
{
    if (deviceFailed_)
        return wallClockFrames();
    return framesRendered_.load(std::memory_order_acquire);
}

Mixer::RenderStamp Mixer::lastRender() const
{
    if (deviceFailed_)
        return {wallClockFrames(), std::chrono::steady_clock::now()};
    int64_t frame = 0, ns = 0;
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

std::chrono::steady_clock::time_point Mixer::heardAt(int64_t frame) const
{
    const RenderStamp s = lastRender();
    const int64_t frames = frame - s.firstFrame + outputLatencyFrames();
    return s.time + std::chrono::nanoseconds(frames * 1000000000 / rate_);
}

int64_t Mixer::framePlayingNow() const
{
    const RenderStamp s = lastRender();
    const int64_t ns =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - s.time).count();
    return s.firstFrame - outputLatencyFrames() + ns * rate_ / 1000000000;
}

// ---- audio thread ----------------------------------------------------------------------------

void Mixer::updatePan(Voice &v)
{
    v.gainL = v.pan <= 0 ? 1.0f : static_cast<float>(100 - v.pan) / 100.0f;
    v.gainR = v.pan >= 0 ? 1.0f : static_cast<float>(100 + v.pan) / 100.0f;
}

void Mixer::apply(const Command &c)
{
    const bool valid = c.voice >= 0 && c.voice < kMaxVoices;
    switch (c.op) {
    case Op::AddVoice:
        if (valid) {
            voices_[c.voice] = Voice {};
            voices_[c.voice].data = c.data;
        }
        break;
    case Op::RemoveVoice:
        if (valid) {
            voices_[c.voice] = Voice {};
            int kept = 0;
            for (int i = 0; i < scheduledCount_; ++i) {
                if (scheduled_[i].voice != c.voice)
                    scheduled_[kept++] = scheduled_[i];
            }
            scheduledCount_ = kept;
        }
        break;
    case Op::Play:
        if (valid && voices_[c.voice].data)
            voices_[c.voice].pos = 0;
        break;
    case Op::Stop:
        if (valid)
            voices_[c.voice].pos = -1;
        break;
    case Op::Volume:
        if (valid)
            voices_[c.voice].volume = static_cast<float>(c.value) / 100.0f;
        break;
    case Op::Pan:
        if (valid) {
            voices_[c.voice].pan = c.value;
            updatePan(voices_[c.voice]);
        }
        break;
    case Op::ScheduleAt:
    case Op::ScheduleVolumeAt:
        if (valid && scheduledCount_ < kMaxScheduled)
            scheduled_[scheduledCount_++] = {c.frame, c.voice, c.value};
        break;
    case Op::CancelPlays:
    case Op::CancelVolumes: {
        const bool plays = c.op == Op::CancelPlays;
        int kept = 0;
        for (int i = 0; i < scheduledCount_; ++i) {
            if ((scheduled_[i].volume < 0) != plays)
                scheduled_[kept++] = scheduled_[i];
        }
        scheduledCount_ = kept;
        break;
    }
    }
}

void Mixer::applyCommands()
{
    uint32_t t = tail_.load(std::memory_order_relaxed);
    const uint32_t h = head_.load(std::memory_order_acquire);
    while (t != h) {
        apply(ring_[t & kRingMask]);
        ++t;
    }
    tail_.store(t, std::memory_order_release);
}

void Mixer::applyTracks()
{
    std::unique_lock<std::mutex> lock(trackLock_, std::try_to_lock);
    if (!lock.owns_lock() || postedSeq_ == appliedSeq_)
        return;
    track_ = posted_;
    appliedSeq_ = postedSeq_;
}

void Mixer::applyScheduled(const Scheduled &s)
{
    Voice &v = voices_[s.voice];
    if (s.volume < 0) {
        if (v.data)
            v.pos = 0;
    } else {
        v.volume = static_cast<float>(s.volume) / 100.0f;
    }
}

void Mixer::mixSegment(float *out, int frames)
{
    for (Voice &v : voices_) {
        if (v.pos < 0 || !v.data)
            continue;
        const int64_t left = v.data->frames() - v.pos;
        const int n = static_cast<int>(std::min<int64_t>(frames, left));
        const float *src = v.data->samples.data() + 2 * v.pos;
        const float gl = v.volume * v.gainL, gr = v.volume * v.gainR;
        if (gl != 0.0f || gr != 0.0f) {
            for (int i = 0; i < n; ++i) {
                out[2 * static_cast<ptrdiff_t>(i)] += src[2 * static_cast<ptrdiff_t>(i)] * gl;
                out[2 * i + 1] += src[2 * i + 1] * gr;
            }
        }
        v.pos += n;
        if (v.pos >= v.data->frames())
            v.pos = -1;
    }
}

void Mixer::render(float *out, int frames)
{
    if (frames <= 0)
        return;
    const int64_t startNs = nowNs();
    applyCommands();
    applyTracks();
    std::fill(out, out + 2 * static_cast<int64_t>(frames), 0.0f);
    const int64_t first = frameNow_;
    int done = 0;
    while (done < frames) {
        // Events due by now take effect, in the order they were scheduled.
        int64_t next = frameNow_ + (frames - done);
        int kept = 0;
        for (int i = 0; i < scheduledCount_; ++i) {
            const Scheduled s = scheduled_[i];
            if (s.frame <= frameNow_) {
                applyScheduled(s);
            } else {
                next = std::min(next, s.frame);
                scheduled_[kept++] = s;
            }
        }
        scheduledCount_ = kept;
        const int n = static_cast<int>(next - frameNow_);
        mixSegment(out + 2 * static_cast<ptrdiff_t>(done), n);
        done += n;
        frameNow_ += n;
    }
    for (int i = 0; i < frames; ++i) {
        float *h = history_.get() + 2 * ((first + i) % kHistoryFrames);
        h[0] = out[2 * static_cast<ptrdiff_t>(i)];
        h[1] = out[2 * i + 1];
    }
    track_.renderAdd(out, first, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
    bool active = scheduledCount_ > 0 || (!track_.empty() && track_.stopFrame() > first - ClickTrack::kFadeFrames - 1);
    for (const Voice &v : voices_)
        active = active || v.pos >= 0;
    if (active)
        lastActive_.store(frameNow_, std::memory_order_relaxed);

    stampSeq_.fetch_add(1, std::memory_order_acq_rel);
    stampFrame_.store(first, std::memory_order_relaxed);
    stampNs_.store(startNs, std::memory_order_relaxed);
    stampSeq_.fetch_add(1, std::memory_order_release);
    framesRendered_.store(frameNow_, std::memory_order_release);
}

void Mixer::rerender(float *out, int64_t first, int frames)
{
    if (frames <= 0)
        return;
    applyCommands();
    applyTracks();
    for (int i = 0; i < frames; ++i) {
        const float *h = history_.get() + 2 * ((first + i) % kHistoryFrames);
        out[2 * static_cast<ptrdiff_t>(i)] = h[0];
        out[2 * i + 1] = h[1];
    }
    track_.renderAdd(out, first, frames);
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::skipTo(int64_t frame)
{
    applyCommands();
    applyTracks();
    if (frame <= frameNow_)
        return;
    for (Voice &v : voices_)
        v.pos = -1;
    int kept = 0;
    for (int i = 0; i < scheduledCount_; ++i) {
        const Scheduled s = scheduled_[i];
        if (s.frame > frame)
            scheduled_[kept++] = s;
        else if (s.volume >= 0)
            applyScheduled(s);
    }
    scheduledCount_ = kept;
    std::fill_n(history_.get(), 2 * static_cast<size_t>(kHistoryFrames), 0.0f);
    frameNow_ = frame;
    stampSeq_.fetch_add(1, std::memory_order_acq_rel);
    stampFrame_.store(frame, std::memory_order_relaxed);
    stampNs_.store(nowNs(), std::memory_order_relaxed);
    stampSeq_.fetch_add(1, std::memory_order_release);
    framesRendered_.store(frame, std::memory_order_release);
}

void Mixer::render(int16_t *out, int frames)
{
    const int chunk = static_cast<int>(scratch_.size() / 2);
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        render(scratch_.data(), n);
        for (int i = 0; i < 2 * n; ++i)
            out[i] = static_cast<int16_t>(std::lrint(scratch_[i] * 32767.0f));
        out += 2 * static_cast<ptrdiff_t>(n);
        frames -= n;
    }
}

} // namespace core
