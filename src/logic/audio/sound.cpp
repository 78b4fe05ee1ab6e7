#include "logic/audio/sound.h"

#include "logic/audio/mixer.h"
#include "logic/audio/sdlaudio.h"
#include "logic/audio/sndfilelib.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// Converts interleaved frames (`format`: AUDIO_F32SYS or AUDIO_S32SYS) at `fromRate` with
// `channels` channels to stereo float at `rate` through SDL's audio stream (its resampler,
// channel mixing and 32-bit scaling), loaded on demand.
std::shared_ptr<SampleBuffer> convertWithSdl(const void *in, size_t bytes, SDL_AudioFormat format, int channels,
                                             int fromRate, int rate)
{
    const SdlAudio *sdl = sdlAudio();
    if (!sdl)
        return nullptr;
    std::shared_ptr<SampleBuffer> out;
    SDL_AudioStream *stream =
        sdl->NewAudioStream(format, static_cast<Uint8>(channels), fromRate, AUDIO_F32SYS, 2, rate);
    if (!stream)
        return nullptr;
    if (sdl->AudioStreamPut(stream, in, static_cast<int>(bytes)) == 0 && sdl->AudioStreamFlush(stream) == 0) {
        out = std::make_shared<SampleBuffer>();
        const int avail = sdl->AudioStreamAvailable(stream);
        out->samples.resize(static_cast<size_t>(avail) / sizeof(float));
        const int got = sdl->AudioStreamGet(stream, out->samples.data(), avail);
        out->samples.resize(static_cast<size_t>(std::max(got, 0)) / sizeof(float) / 2 * 2);
    }
    sdl->FreeAudioStream(stream);
    return out;
}

// Mono at the mixer's rate is copied to both sides, stereo taken as is (what SDL's stream did
// with no resampling).
std::shared_ptr<SampleBuffer> toStereo(std::vector<float> in, int channels)
{
    auto out = std::make_shared<SampleBuffer>();
    if (channels == 2) {
        out->samples = std::move(in);
    } else {
        out->samples.resize(in.size() * 2);
        for (size_t i = 0; i < in.size(); ++i)
            out->samples[2 * i] = out->samples[2 * i + 1] = in[i];
    }
    return out;
}

// Reads the plain WAVE files the program ships (and most others): 8-bit or 16-bit integer or
// 32-bit float samples, mono or stereo, at the mixer's rate, without libsndfile. That keeps the
// library (and its codecs) from being loaded on the user-interface thread when the first click
// sounds are read at start. Fills `out` with the interleaved samples scaled as libsndfile scales
// them (8-bit: (x - 128) / 128, 16-bit: x / 32768, float as is) and `channels`, and returns
// true; returns false, touching nothing, for anything else (other layouts, a chunk running past
// the end of the file, a partial frame, no samples), which libsndfile then reads or refuses.
bool readPlainWave(const QByteArray &bytes, int rate, std::vector<float> &out, int &channels)
{
    const auto *p = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype size = bytes.size();
    if (size < 12 || std::memcmp(p, "RIFF", 4) != 0 || std::memcmp(p + 8, "WAVE", 4) != 0)
        return false;
    int tag = 0, chans = 0, bits = 0, align = 0;
    quint32 freq = 0;
    bool haveFormat = false;
    qsizetype pos = 12;
    while (size - pos >= 8) {
        const uchar *id = p + pos;
        const qsizetype length = qFromLittleEndian<quint32>(p + pos + 4);
        const qsizetype body = pos + 8;
        if (length > size - body)
            return false;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (length < 16)
                return false;
            tag = qFromLittleEndian<quint16>(p + body);
            chans = qFromLittleEndian<quint16>(p + body + 2);
            freq = qFromLittleEndian<quint32>(p + body + 4);
            align = qFromLittleEndian<quint16>(p + body + 12);
            bits = qFromLittleEndian<quint16>(p + body + 14);
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            const bool plain = (tag == 1 && (bits == 8 || bits == 16)) || (tag == 3 && bits == 32);
            if (!haveFormat || !plain || (chans != 1 && chans != 2) || freq != static_cast<quint32>(rate)
                || align != chans * bits / 8 || length == 0 || length % align != 0)
                return false;
            const uchar *data = p + body;
            const auto count = static_cast<size_t>(length / (bits / 8));
            out.resize(count);
            for (size_t i = 0; i < count; ++i) {
                if (bits == 8)
                    out[i] = static_cast<float>(static_cast<int>(data[i]) - 128) * (1.0f / 128);
                else if (bits == 16)
                    out[i] = static_cast<float>(qFromLittleEndian<qint16>(data + 2 * i)) * (1.0f / 32768);
                else
                    out[i] = qFromLittleEndian<float>(data + 4 * i);
            }
            channels = chans;
            return true;
        }
        // Chunks are padded to an even length.
        pos = body + length + (length & 1);
    }
    return false;
}

// Decodes a WAVE file and converts it to interleaved stereo float at `rate`, with the same
// samples as SDL's WAVE reader and converter give: 8-bit, 16-bit and float data are scaled
// exactly (16-bit: 1/32768) and converted here when the file is mono or stereo at the mixer's
// rate (every click file the program ships); 24- and 32-bit data, other rates and more channels
// go through SDL's converter. 64-bit float is refused, as SDL refuses it.
std::shared_ptr<SampleBuffer> loadWave(const QString &path, int rate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return nullptr;
    std::vector<float> plain;
    int plainChannels = 0;
    if (readPlainWave(bytes, rate, plain, plainChannels))
        return toStereo(std::move(plain), plainChannels);
    // Without libsndfile no other file can be read: the sound is missing, as for an unreadable file.
    const SndfileLib *sf = sndfileLib();
    if (!sf)
        return nullptr;
    SndMemory memory {bytes};
    SF_VIRTUAL_IO io = sndMemoryIo();
    SF_INFO info {};
    SNDFILE *snd = sf->open_virtual(&io, SFM_READ, &info, &memory);
    if (!snd)
        return nullptr;
    const int type = info.format & SF_FORMAT_TYPEMASK;
    const int sub = info.format & SF_FORMAT_SUBMASK;
    const bool usable = (type == SF_FORMAT_WAV || type == SF_FORMAT_WAVEX) && sub != SF_FORMAT_DOUBLE
                        && info.channels > 0 && info.samplerate > 0 && info.frames > 0;
    const bool wide = sub == SF_FORMAT_PCM_24 || sub == SF_FORMAT_PCM_32;
    const auto values = static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels);
    std::vector<float> in;
    std::vector<int> ints; // 24/32-bit data, left-aligned in 32 bits
    sf_count_t got = 0;
    if (usable && wide) {
        ints.resize(values);
        got = sf->readf_int(snd, ints.data(), info.frames);
    } else if (usable) {
        in.resize(values);
        got = sf->readf_float(snd, in.data(), info.frames);
    }
    sf->close(snd);
    const size_t read = static_cast<size_t>(std::max<sf_count_t>(got, 0)) * static_cast<size_t>(info.channels);
    if (read == 0)
        return nullptr;
    if (wide)
        return convertWithSdl(ints.data(), read * sizeof(int), AUDIO_S32SYS, info.channels, info.samplerate, rate);
    in.resize(read);
    if (info.samplerate != rate || info.channels > 2)
        return convertWithSdl(in.data(), read * sizeof(float), AUDIO_F32SYS, info.channels, info.samplerate, rate);
    return toStereo(std::move(in), info.channels);
}

} // namespace

std::unique_ptr<Sound> Sound::fromFile(const QString &path, Mixer *mixer)
{
    if (path.isEmpty())
        return nullptr;
    const int rate = (mixer ? *mixer : Mixer::instance()).sampleRate();
    std::shared_ptr<SampleBuffer> data = loadWave(path, rate);
    if (!data)
        return nullptr;
    return std::unique_ptr<Sound>(new Sound(rate, std::move(data)));
}

Sound::Sound(int sampleRate, std::shared_ptr<const SampleBuffer> data) : rate_(sampleRate), data_(std::move(data)) { }

int64_t Sound::frames() const { return data_->frames(); }

double Sound::durationMs() const { return 1000.0 * static_cast<double>(frames()) / rate_; }

} // namespace core
