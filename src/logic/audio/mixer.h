#pragma once
// The program's audio mixer: one voice per sound, mixed in the audio callback.
//
// Format: interleaved stereo float at sampleRate() (48 kHz for the device mixer). Sounds are
// converted to this format when they load, so the callback only adds and scales samples.
//
// Threads. Every method except render() belongs to the user-interface thread (one producer).
// It posts a fixed-size command into a lock-free single-producer/single-consumer ring; render()
// (the audio callback, the consumer) drains the ring before mixing each buffer. The callback
// never allocates, never locks and never touches files; the UI thread never waits for audio.
// Commands are applied in the order they were posted, at the start of the next buffer, so
// "cancel, then schedule" and "schedule, then cancel" both mean what they say.
//
// Time. The stream clock counts frames from the device's start: the first frame the device
// ever played is frame 0. A play scheduled at frame F starts exactly at F (a fractional
// position is rounded by the caller with std::llround); a play whose frame has already been
// rendered starts at the beginning of the next buffer. Frames rendered are in the device's
// hands: they cannot be recalled, so a cancel affects only frames not yet rendered.
//
// The click track. Beside its voices the mixer plays one ClickTrack (clicktrack.h), placed by
// the render path itself: each click starts on its exact frame whatever the user-interface
// thread is doing. A change is made between beginChange() and endChange(): beginChange() holds
// the output still and gives the first frame the change can reach; endChange() makes it audible
// from there (an output with a queue re-renders it) and lets the output go on. The mixer keeps
// the last kHistoryFrames of its voices' mix, and the click track renders any span from its
// description alone, so the output can ask for frames it already had again (rerender()).
//
// Silence. Without an audio device (or when it cannot be opened) the device mixer falls back
// to SDL's "dummy" driver, which calls render() in real time and discards the output; every
// method then behaves the same and the clock advances with the wall clock. If even that fails,
// commands are dropped and framesRendered() follows the wall clock, so schedulers still see
// time passing.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "logic/audio/clicktrack.h"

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
    static constexpr int kMaxVoices = 128;
    static constexpr int kMaxScheduled = 512;
    static constexpr int kHistoryFrames = 48000; // what rerender() can reach back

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

    // Voices. addVoice() keeps the data alive until removeVoice() has taken effect in the
    // callback. Returns -1 when all voices are taken. New voices are idle, volume 100, pan 0.
    int addVoice(std::shared_ptr<const SampleBuffer> data);
    void removeVoice(int voice);

    // Immediate operations, effective from the next buffer.
    void play(int voice); // from the start; restarts a sounding voice
    void stop(int voice); // silences the voice
    void setVolume(int voice, int volume); // 0..100, linear gain volume / 100
    void setPan(int voice, int pan); // -100 (left only) .. 0 (both full) .. 100 (right only)

    // Scheduled operations at an absolute stream frame. They return false when the schedule
    // is full (kMaxScheduled pending entries) or the command ring is full.
    bool scheduleAt(int voice, int64_t frame); // play from the start at frame
    bool scheduleVolumeAt(int voice, int64_t frame, int volume); // volume change at frame
    // Drops every scheduled play that has not started (volume changes are kept). Posted after
    // a scheduleAt(), it guarantees that play never sounds unless its frame was already
    // rendered; a play already sounding goes on (stop() ends it).
    void cancelScheduled();
    // Drops every scheduled volume change that has not taken effect.
    void cancelScheduledVolumes();

    // The click track. setClickTrack() replaces the track the render path plays (never
    // fails); call it between beginChange() and endChange(). The sample buffers a track names must stay alive
    // while it may play: keepAlive() holds them for the mixer's lifetime.
    int64_t beginChange();
    bool setClickTrack(const ClickTrack &track);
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
    // When frame F reaches the speaker, by the estimate above.
    std::chrono::steady_clock::time_point heardAt(int64_t frame) const;
    // The stream frame reaching the speaker now, by the same estimate (negative at start).
    int64_t framePlayingNow() const;
    // True when a real or dummy device calls render(); false for standalone or failed mixers.
    bool hasDevice() const { return deviceRunning_.load(); }

    // The audio callback: mixes `frames` stereo frames into out (overwritten) and advances the
    // clock. Also callable directly on a standalone mixer.
    void render(float *out, int frames);
    void render(int16_t *out, int frames);
    // For an output with a queue: renders again the frames [first, first + frames), which must
    // end at framesRendered() and reach back at most kHistoryFrames, with every change posted
    // so far. The voices' part is the one rendered before; the click track's is new.
    void rerender(float *out, int64_t first, int frames);
    // For an output that lost its device for a while: the next render starts at `frame`
    // (later than framesRendered()); voices sounding are silenced.
    void skipTo(int64_t frame);

private:
    enum class Op : uint8_t {
        AddVoice,
        RemoveVoice,
        Play,
        Stop,
        Volume,
        Pan,
        ScheduleAt,
        ScheduleVolumeAt,
        CancelPlays,
        CancelVolumes
    };
    struct Command
    {
        Op op;
        int voice;
        int value;
        int64_t frame;
        const SampleBuffer *data;
    };
    struct Voice
    {
        const SampleBuffer *data = nullptr;
        int64_t pos = -1; // next frame of data to play; -1 idle
        float volume = 1.0f;
        float gainL = 1.0f, gainR = 1.0f;
        int pan = 0;
    };
    struct Scheduled
    {
        int64_t frame;
        int voice;
        int volume; // -1 for a play
    };
    static constexpr int kRingSize = 4096; // power of two

    bool post(const Command &c);
    bool postPatiently(const Command &c);
    void applyCommands();
    void apply(const Command &c);
    void applyScheduled(const Scheduled &s);
    void updatePan(Voice &v);
    void mixSegment(float *out, int frames);
    int64_t wallClockFrames() const;
    void collectGarbage();
    friend class AudioDevice;
    void attachDevice(int latencyFrames);
    void applyTracks();
    void markNoDevice();

    const int rate_;
    // Ring (UI writes head, callback writes tail).
    std::array<Command, kRingSize> ring_ {};
    std::atomic<uint32_t> head_ {0}, tail_ {0};
    // Audio-thread state.
    std::array<Voice, kMaxVoices> voices_ {};
    std::array<Scheduled, kMaxScheduled> scheduled_ {};
    int scheduledCount_ = 0;
    int64_t frameNow_ = 0;
    // UI-thread bookkeeping of voice data lifetimes.
    std::array<std::shared_ptr<const SampleBuffer>, kMaxVoices> owned_ {};
    struct Retired
    {
        int voice;
        uint32_t afterTail;
    };
    std::vector<Retired> retired_;
    std::array<bool, kMaxVoices> slotFree_ {};
    // Clock.
    std::atomic<int64_t> framesRendered_ {0};
    std::atomic<uint32_t> stampSeq_ {0}; // odd while the stamp below is being written
    std::atomic<int64_t> stampFrame_ {0};
    std::atomic<int64_t> stampNs_ {0};
    std::array<float, size_t {2} * 1024> scratch_ {}; // int16 rendering goes through float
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
    // The voices' mix, frame F at F % kHistoryFrames (2 * kHistoryFrames values). Allocated
    // zeroed by the system: its pages are touched first by the audio thread that writes them,
    // not by whichever thread creates the mixer (the first window's).
    struct FreeFloats
    {
        void operator()(float *p) const { std::free(p); }
    };
    std::unique_ptr<float[], FreeFloats> history_;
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
    std::thread opener_; // opens the device mixer's output, off the first window's path
    std::chrono::steady_clock::time_point created_;
    std::unique_ptr<AudioOutput> device_;
};

} // namespace core
