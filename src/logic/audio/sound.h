#pragma once
// A click sound: its sample data converted to a mixer's format (rate, stereo float), shared by
// every click track that names it.
#include <QString>

#include <cstdint>
#include <memory>

namespace core {

class Mixer;
struct SampleBuffer;

class Sound
{
public:
    // Reads a sound file and converts it to the mixer's rate (default: the device's mixer), or
    // returns null when the file is missing or not one it can read.
    static std::unique_ptr<Sound> fromFile(const QString &path, Mixer *mixer = nullptr);
    Sound(const Sound &) = delete;
    Sound &operator=(const Sound &) = delete;

    const SampleBuffer &samples() const { return *data_; } // the converted data
    const std::shared_ptr<const SampleBuffer> &sharedSamples() const { return data_; }
    int64_t frames() const; // length in mixer frames
    double durationMs() const;

private:
    Sound(int sampleRate, std::shared_ptr<const SampleBuffer> data);
    int rate_;
    std::shared_ptr<const SampleBuffer> data_;
};

} // namespace core
