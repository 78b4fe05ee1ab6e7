/*
 * loadUserSample checks the file with stat, reads it whole into memory and decodes it through
 * libsndfile's virtual I/O into interleaved float frames; soundFromFrames then finds the onset,
 * keeps up to kUserSampleSeconds, folds the sound to stereo and resamples it with libsamplerate
 * when the rates differ. Each failure returns a null buffer with a translated reason.
 * libsamplerate is resolved on first use and needed only for a rate change.
 */
#include "logic/audio/usersample.h"

#include "logic/audio/dynlib.h"
#include "logic/audio/mixer.h"
#include "logic/audio/sndfilelib.h"
#include "logic/base/catalogue.h"

#include <samplerate.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace core {

namespace {

struct SamplerateLib
{
    decltype(&src_simple) simple;
    decltype(&src_strerror) strerror;
};

// The static initializer runs once under the language's rules for local statics; a failed load is
// remembered and never retried.
const SamplerateLib *samplerateLib()
{
    static SamplerateLib api {};
    static const bool loaded = dynlib::open("libsamplerate.so.0", [](void *lib) {
        return dynlib::load(lib, api.simple, "src_simple") && dynlib::load(lib, api.strerror, "src_strerror");
    });
    return loaded ? &api : nullptr;
}

UserSample failed(const QString &why) { return {nullptr, why}; }

} // namespace

UserSample loadUserSample(const QByteArray &path, int rate)
{
    // The size first: a huge file is refused before it is read.
    struct stat st
    { };
    if (::stat(path.constData(), &st) != 0)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // Refuses directories, devices and other non-regular files before any read.
    if (!S_ISREG(st.st_mode))
        return failed(Glob::L_US_NotAFile());
    if (st.st_size > kMaxUserSampleBytes)
        return failed(Glob::L_US_TooLarge().arg(kMaxUserSampleBytes / (qint64(1024) * 1024)));
    if (st.st_size == 0)
        return failed(Glob::L_US_Empty());
    std::FILE *f = std::fopen(path.constData(), "rb");
    if (!f)
        return failed(QString::fromLocal8Bit(std::strerror(errno)));
    // Sized from stat; a file that shrinks before the read gives a short read and is refused as
    // unreadable.
    QByteArray bytes(qsizetype(st.st_size), Qt::Uninitialized);
    const size_t got = std::fread(bytes.data(), 1, size_t(bytes.size()), f);
    std::fclose(f);
    if (got != size_t(bytes.size()))
        return failed(Glob::L_US_Unreadable());

    const SndfileLib *sf = sndfileLib();
    if (!sf)
        return failed(Glob::L_US_NoLibraries());
    SndMemory memory {bytes};
    SF_VIRTUAL_IO io = sndMemoryIo();
    SF_INFO info {};
    SNDFILE *snd = sf->open_virtual(&io, SFM_READ, &info, &memory);
    if (!snd)
        return failed(Glob::L_US_NotAudio());
    if (info.channels < 1 || info.samplerate < 1 || info.frames < 1) {
        sf->close(snd);
        return failed(Glob::L_US_Empty());
    }
    // Whole frames, all channels, as float (libsndfile scales every depth to -1..1).
    const sf_count_t limit = std::min<sf_count_t>(info.frames, sf_count_t(kMaxUserSampleBytes));
    std::vector<float> all(size_t(limit) * size_t(info.channels));
    // Only the frames actually returned are passed on, which may be fewer than asked.
    const sf_count_t frames = sf->readf_float(snd, all.data(), limit);
    sf->close(snd);
    if (frames <= 0)
        return failed(Glob::L_US_Empty());

    return soundFromFrames(all.data(), int64_t(frames), info.channels, info.samplerate, rate);
}

UserSample soundFromFrames(const float *all, int64_t frames, int channels, int fromRate, int rate)
{
    const SamplerateLib *src = samplerateLib();
    // Without libsamplerate, a sound already at the mixer's rate still works.
    if (!src && fromRate != rate)
        return failed(Glob::L_US_NoLibraries());
    using sf_count = int64_t;
    // The onset: the first frame with a sample above -60 dBFS on either side.
    sf_count onset = 0;
    while (onset < frames) {
        const float *frame = all + size_t(onset) * size_t(channels);
        // Only the first two channels are tested, the same two that are kept.
        if (std::any_of(frame, frame + std::min<size_t>(size_t(channels), 2),
                        [](float x) { return std::fabs(x) > kOnsetLevel; }))
            break;
        ++onset;
    }
    if (onset == frames)
        return failed(Glob::L_US_Silent());
    // Example: at 44100 Hz at most 88200 frames after the onset are kept.
    const sf_count kept = std::min<sf_count>(frames - onset, sf_count(std::llround(kUserSampleSeconds * fromRate)));
    // Stereo at the file's rate (mono on both sides; the first two of more channels).
    std::vector<float> stereo(2 * size_t(kept));
    for (sf_count i = 0; i < kept; ++i) {
        const float *frame = all + size_t(onset + i) * size_t(channels);
        stereo[2 * size_t(i)] = frame[0];
        // A mono sound is copied to both sides.
        stereo[2 * size_t(i) + 1] = channels > 1 ? frame[1] : frame[0];
    }
    auto out = std::make_shared<SampleBuffer>();
    if (fromRate == rate) {
        out->samples = std::move(stereo);
        return {out, QString()};
    }
    const double ratio = double(rate) / fromRate;
    // Eight frames of slack over the expected length; example: 88200 frames from 44100 to 48000 Hz
    // expect about 96000 frames.
    out->samples.resize(2 * size_t(std::ceil(double(kept) * ratio) + 8));
    SRC_DATA data {};
    data.data_in = stereo.data();
    data.input_frames = long(kept);
    data.data_out = out->samples.data();
    data.output_frames = long(out->samples.size() / 2);
    data.src_ratio = ratio;
    // The error number is turned into libsamplerate's own message.
    if (const int error = src->simple(&data, SRC_SINC_BEST_QUALITY, 2); error != 0)
        return failed(QString::fromLatin1(src->strerror(error)));
    // Trims the buffer to the frames the converter produced.
    out->samples.resize(2 * size_t(data.output_frames_gen));
    // The onset again at the new rate: the resampler's first frames rise towards it.
    size_t first = 0;
    // Steps whole stereo frames and stops at the first frame with either side above the level, so
    // erasing keeps left and right aligned.
    while (first + 1 < out->samples.size() && std::fabs(out->samples[first]) <= kOnsetLevel
           && std::fabs(out->samples[first + 1]) <= kOnsetLevel)
        first += 2;
    out->samples.erase(out->samples.begin(), out->samples.begin() + std::ptrdiff_t(first));
    return {out, QString()};
}

} // namespace core
