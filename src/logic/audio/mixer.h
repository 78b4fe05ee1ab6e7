#pragma once
// The program's audio mixer: it renders the metronome's click track into the output's buffers.
//
// Format: interleaved stereo float at sampleRate() (48 kHz for the device mixer).
//
// Time. The stream clock counts frames from the output's start: the first frame the output
// ever played is frame 0. Frames rendered are in the output's hands; an output with a queue
// may ask for the last ones again (rerender()) after a change.
//
// The click track (clicktrack.h) is placed by the render path itself: each click starts on its
// exact frame whatever the user-interface thread is doing. A change is made between
// beginChange() and endChange(): beginChange() holds the output still and gives the first frame
// the change can reach; endChange() makes it audible from there (an output with a queue
// re-renders it) and lets the output go on. The track renders any span from its description
// alone, so nothing of what was rendered needs to be kept.
//
// Threads. Every method except render(), rerender(), skipTo(), midiEvents() and bbtAt() belongs
// to the user-interface thread; those five belong to the output's callback, which never allocates,
// never waits and never touches files.
//
// Silence. Without an audio device (or when it cannot be opened) the device mixer falls back
// to SDL's "dummy" driver, which calls render() in real time and discards the output; if even
// that fails, framesRendered() follows the wall clock, so schedulers still see time passing.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "logic/audio/clicktrack.h"
#include "logic/audio/midiout.h"
#include "logic/audio/transport.h"

namespace core {

// Sample data of one sound in the mixer's format (interleaved stereo float).
struct SampleBuffer
{
    std::vector<float> samples; // 2 * frames() values, L R L R ...
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
};

class AudioDevice;
class AudioOutput;

class Mixer
{
public:
    static constexpr int kChannels = 2;

    // A standalone mixer with no device: the caller drives render() (tests, measurements).
    explicit Mixer(int sampleRate = 48000);
    ~Mixer();
    Mixer(const Mixer &) = delete;
    Mixer &operator=(const Mixer &) = delete;

    // The mixer of the audio device, created on first use; its output opens on a thread of its
    // own meanwhile (until then nothing renders and the clock stands at 0).
    static Mixer &instance();
    // Holds the opening of the device mixer's output until releaseOutputOpening(), so that a
    // program can put its first window on screen before the audio libraries load and the sound
    // server is asked (they would compete with it for the processor): a mixer made meanwhile
    // starts its opener thread at the release. Call before instance().
    static void holdOutputOpening();
    static void releaseOutputOpening();
    // Runs `tried` once the output was tried (opened, or found missing): on the opener thread
    // when that is still to come, else at once. One callback; a later one replaces it.
    void whenOutputTried(std::function<void()> tried);
    // Nothing the user can hear plays the clicks: no output, or SDL's silent driver.
    bool silentOutput() const;

    // The click track. setClickTrack() replaces the track the render path plays; call it
    // between beginChange() and endChange(). The sample buffers a track names must stay alive
    // while it may play: keepAlive() holds them for the mixer's lifetime.
    int64_t beginChange();
    void setClickTrack(const ClickTrack &track);
    void endChange();
    void keepAlive(const std::shared_ptr<const SampleBuffer> &data);
    // Keeps a click pattern alive as long as a track that names it may still play: from here
    // until the render path has taken a track that no longer names it.
    void keepPattern(std::shared_ptr<const ClickPattern> pattern);
    // Patterns held now (for tests).
    int patternsKept() const { return static_cast<int>(patterns_.size()); }
    // The frame reaching the listener now: the output's own position where it has one.
    int64_t heardFrame() const;
    // The last frame rendered while something played or was due to (outputs go quiet after it).
    int64_t lastActiveFrame() const { return lastActive_.load(std::memory_order_relaxed); }
    // The output in use (null for a standalone mixer) and its name ("none" without one).
    AudioOutput *output() const { return output_.load(std::memory_order_acquire); }
    const char *outputName() const;
    // Sends the mixer's output to `output` (not owned; tests use a fake stream).
    void attachOutput(AudioOutput *output);

    // Clock, readable from any thread.
    int sampleRate() const { return rate_; }
    // Frames mixed so far: the end of the last buffer handed to the device.
    int64_t framesRendered() const;
    // Estimate, in frames, of the audio the device still holds when it asks for a buffer (its
    // buffer size; 0 for a standalone mixer).
    int outputLatencyFrames() const { return latencyFrames_.load(std::memory_order_relaxed); }
    // The last buffer: its first stream frame and the wall-clock time its rendering began.
    // Frame F is heard at about  time + (F - firstFrame + outputLatencyFrames()) / sampleRate().
    struct RenderStamp
    {
        int64_t firstFrame;
        std::chrono::steady_clock::time_point time;
    };
    RenderStamp lastRender() const;
    // The stream frame reaching the speaker now, by the same estimate (negative at start).
    int64_t framePlayingNow() const;
    // True when a real or dummy device calls render(); false for standalone or failed mixers.
    bool hasDevice() const { return deviceRunning_.load(); }

    // The audio callback: renders `frames` stereo frames into out (overwritten) and advances the
    // clock. Also callable directly on a standalone mixer.
    void render(float *out, int frames);
    // For an output with a queue: renders again the frames [first, first + frames), which end
    // at framesRendered(), with every change posted so far.
    void rerender(float *out, int64_t first, int frames);
    // For an output that lost its device or stalled for a while: the next render starts at
    // `frame` (later than framesRendered()), and no click whose onset comes before it plays any
    // more, not even its tail: what was not heard on time is lost, never heard late.
    void skipTo(int64_t frame);
    // For an output with a MIDI port, after render(): the MIDI events of the click track for
    // frames [first, first + frames) (midiout.h), into out; how many.
    int midiEvents(int64_t first, int frames, const MidiOptions &options,
                   std::array<MidiEvent, kMaxMidiEvents> &out) const;
    // Audio thread: the click track's bar, beat and tick at frame (transport.h).
    std::optional<Bbt> bbtAt(int64_t frame) const;

private:
    int64_t wallClockFrames() const;
    friend class AudioDevice;
    friend class JackOutput;
    void attachDevice(int latencyFrames);
    void applyTracks();
    void markNoDevice();
    void stamp(int64_t firstFrame, int64_t ns);

    const int rate_;
    int64_t frameNow_ = 0; // audio thread
    int64_t onsetsFrom_ = INT64_MIN; // audio thread: the last skipTo()'s frame
    // Clock.
    std::atomic<int64_t> framesRendered_ {0};
    std::atomic<uint32_t> stampSeq_ {0}; // odd while the stamp below is being written
    std::atomic<int64_t> stampFrame_ {0};
    std::atomic<int64_t> stampNs_ {0};
    // The click track: the latest track posted, taken by the render path when it changed. The
    // user-interface thread writes it between beginChange() and endChange(), when the output
    // renders nothing, so the render path's try_lock() never finds it taken in practice; should
    // it, the track is taken with the next buffer. Only the latest track matters, so nothing
    // posted can be lost, however long the output stays away.
    std::mutex trackLock_;
    ClickTrack posted_;
    uint64_t postedSeq_ = 0; // under trackLock_
    uint64_t appliedSeq_ = 0; // audio thread
    ClickTrack track_; // audio thread
    std::vector<std::shared_ptr<const SampleBuffer>> kept_;
    struct KeptPattern
    {
        std::shared_ptr<const ClickPattern> pattern;
        uint64_t unusedFrom = 0; // the first track sequence that does not name it; 0: in use
    };
    std::vector<KeptPattern> patterns_; // user-interface thread
    std::atomic<AudioOutput *> output_ {nullptr};
    AudioOutput *held_ = nullptr; // the output held still by beginChange()
    std::atomic<int64_t> lastActive_ {0};
    std::atomic<int> latencyFrames_ {0};
    std::atomic<bool> deviceRunning_ {false};
    std::atomic<bool> deviceFailed_ {false};
    void startOpening(); // starts opener_
    std::mutex triedLock_;
    bool tried_ = false; // the opener has finished
    std::function<void()> whenTried_;
    std::thread opener_; // opens the device mixer's output, off the first window's path
    std::chrono::steady_clock::time_point created_;
    std::unique_ptr<AudioOutput> device_;
};

} // namespace core
