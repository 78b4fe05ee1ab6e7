#include "sound.h"

#include "mixer.h"
#include "sdlaudio.h"
#include "sndfilelib.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace core {

namespace {

// libsndfile reads the file's bytes from memory through these.
struct Memory
{
    const QByteArray &bytes;
    sf_count_t pos = 0;
};

sf_count_t memLength(void *user) { return static_cast<Memory *>(user)->bytes.size(); }

sf_count_t memSeek(sf_count_t offset, int whence, void *user)
{
    auto *m = static_cast<Memory *>(user);
    const sf_count_t base = whence == SEEK_CUR ? m->pos : whence == SEEK_END ? m->bytes.size() : 0;
    const sf_count_t to = base + offset;
    if (to < 0 || to > m->bytes.size())
        return -1;
    m->pos = to;
    return m->pos;
}

sf_count_t memRead(void *ptr, sf_count_t count, void *user)
{
    auto *m = static_cast<Memory *>(user);
    const sf_count_t n = std::clamp<sf_count_t>(m->bytes.size() - m->pos, 0, count);
    std::memcpy(ptr, m->bytes.constData() + m->pos, static_cast<size_t>(n));
    m->pos += n;
    return n;
}

sf_count_t memWrite(const void *, sf_count_t, void *) { return 0; }

sf_count_t memTell(void *user) { return static_cast<Memory *>(user)->pos; }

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

// Decodes a WAVE file and converts it to interleaved stereo float at `rate`, with the same
// samples as SDL's WAVE reader and converter give: 8-bit, 16-bit and float data are scaled
// exactly (16-bit: 1/32768) and converted here when the file is mono or stereo at the mixer's
// rate (every click file the program ships); 24- and 32-bit data, other rates and more channels
// go through SDL's converter. 64-bit float is refused, as SDL refuses it.
std::shared_ptr<SampleBuffer> loadWave(const QString &path, int rate)
{
    // Without libsndfile no file can be read: the sound is missing, as for an unreadable file.
    const SndfileLib *sf = sndfileLib();
    if (!sf)
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return nullptr;
    Memory memory {bytes};
    SF_VIRTUAL_IO io {memLength, memSeek, memRead, memWrite, memTell};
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
    auto out = std::make_shared<SampleBuffer>();
    if (info.channels == 2) {
        out->samples = std::move(in);
    } else {
        out->samples.resize(in.size() * 2);
        for (size_t i = 0; i < in.size(); ++i)
            out->samples[2 * i] = out->samples[2 * i + 1] = in[i];
    }
    return out;
}

} // namespace

std::unique_ptr<Sound> Sound::fromFile(const QString &path, Mixer *mixer)
{
    if (path.isEmpty())
        return nullptr;
    Mixer *m = mixer ? mixer : &Mixer::instance();
    std::shared_ptr<SampleBuffer> data = loadWave(path, m->sampleRate());
    if (!data)
        return nullptr;
    return std::unique_ptr<Sound>(new Sound(m, std::move(data)));
}

Sound::Sound(Mixer *mixer, std::shared_ptr<const SampleBuffer> data) : mixer_(mixer), data_(std::move(data))
{
    voice_ = mixer_->addVoice(data_);
}

Sound::~Sound() { mixer_->removeVoice(voice_); }

void Sound::setVolume(int volume)
{
    volume_ = std::clamp(volume, 0, 100);
    mixer_->setVolume(voice_, volume_);
}

void Sound::setPan(int pan)
{
    pan_ = std::clamp(pan, -100, 100);
    mixer_->setPan(voice_, pan_);
}

void Sound::play() { mixer_->play(voice_); }

void Sound::stop() { mixer_->stop(voice_); }

bool Sound::playAt(int64_t frame) { return voice_ >= 0 && mixer_->scheduleAt(voice_, frame); }

bool Sound::setVolumeAt(int64_t frame, int volume)
{
    return voice_ >= 0 && mixer_->scheduleVolumeAt(voice_, frame, volume);
}

int64_t Sound::frames() const { return data_->frames(); }

double Sound::durationMs() const { return 1000.0 * static_cast<double>(frames()) / mixer_->sampleRate(); }

} // namespace core
