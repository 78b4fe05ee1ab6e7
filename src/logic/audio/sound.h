#pragma once
// A click sound: sample data in the mixer's format, one mixer voice, its own volume and pan.
//
// Volume 0..100 and pan -100 (left) .. 100 (right) take effect at once, also on a sound that is
// sounding, and apply to every later play. play() starts from the beginning and restarts a
// sound still sounding; stop() silences it. A new sound has volume 100 and pan 0.
#include <QString>

#include <cstdint>
#include <memory>

namespace core {

class Mixer;
struct SampleBuffer;

class Sound
{
public:
    // Reads a WAVE file and converts it for the mixer (default: the device's mixer), or
    // returns null when the file is missing or not a WAVE file it can read.
    static std::unique_ptr<Sound> fromFile(const QString &path, Mixer *mixer = nullptr);
    ~Sound();
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    int volume() const { return volume_; }
    void setVolume(int volume); // clamped to 0..100
    int pan() const { return pan_; }
    void setPan(int pan); // clamped to -100..100

    void play();
    void stop();

    // Sample-exact control for the metronome (stream frames of Mixer::framesRendered()).
    bool playAt(int64_t frame);
    bool setVolumeAt(int64_t frame, int volume); // volume() reports the last immediate value

    Mixer &mixer() const { return *mixer_; }
    int voice() const { return voice_; }
    const SampleBuffer &samples() const { return *data_; } // the converted data
    const std::shared_ptr<const SampleBuffer> &sharedSamples() const { return data_; }
    int64_t frames() const; // length in mixer frames
    double durationMs() const;

private:
    Sound(Mixer *mixer, std::shared_ptr<const SampleBuffer> data);
    Mixer *mixer_;
    std::shared_ptr<const SampleBuffer> data_;
    int voice_ = -1;
    int volume_ = 100;
    int pan_ = 0;
};

} // namespace core
