#pragma once
// A click sound of the user's own: any file libsndfile reads (WAV of any depth, AIFF, FLAC, Ogg,
// RF64...), at any rate, mono or stereo (more channels: the first two), as the mixer's
// interleaved stereo float at `rate`.
//
// The sound starts at its onset, the first sample above -60 dBFS, so that it lands on the beat
// whatever silence the file begins with; at most 2 s are kept from there. It is resampled with
// libsamplerate's best sinc converter (band-limited, no audible aliasing or droop up to 20 kHz,
// one call for a whole buffer; libsoxr would do as well, libsamplerate is the one Debian's audio
// programs share). Both libraries are loaded with dlopen() on first use.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>

namespace core {

struct SampleBuffer;

inline constexpr qint64 kMaxUserSampleBytes = 50 * 1024 * 1024;
inline constexpr double kUserSampleSeconds = 2.0;
inline constexpr float kOnsetLevel = 0.001f; // -60 dBFS

struct UserSample
{
    std::shared_ptr<SampleBuffer> buffer; // null when the file cannot serve
    QString error; // why not, in the interface language
};

// Reads the file at `path` (a name as bytes, used as given).
UserSample loadUserSample(const QByteArray &path, int rate);
// The same from interleaved frames already decoded (`channels` a frame, at fromRate): the onset,
// the 2 s, stereo, the resampling.
UserSample soundFromFrames(const float *frames, int64_t count, int channels, int fromRate, int rate);

} // namespace core
