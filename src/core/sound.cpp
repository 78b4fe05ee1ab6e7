#include "sound.h"

#include "mixer.h"

#include <SDL.h>

#include <QFile>

#include <algorithm>

namespace core {

namespace {

// Decodes a WAVE file and converts it to interleaved stereo float at `rate`.
std::shared_ptr<SampleBuffer> loadWave(const QString &path, int rate)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    if (bytes.isEmpty())
        return nullptr;
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.constData(), static_cast<int>(bytes.size()));
    if (!rw)
        return nullptr;
    SDL_AudioSpec spec {};
    Uint8 *buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len))
        return nullptr;
    std::shared_ptr<SampleBuffer> out;
    SDL_AudioStream *stream = SDL_NewAudioStream(spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate);
    if (stream) {
        if (SDL_AudioStreamPut(stream, buf, static_cast<int>(len)) == 0 && SDL_AudioStreamFlush(stream) == 0) {
            out = std::make_shared<SampleBuffer>();
            const int avail = SDL_AudioStreamAvailable(stream);
            out->samples.resize(static_cast<size_t>(avail) / sizeof(float));
            const int got = SDL_AudioStreamGet(stream, out->samples.data(), avail);
            out->samples.resize(static_cast<size_t>(std::max(got, 0)) / sizeof(float) / 2 * 2);
        }
        SDL_FreeAudioStream(stream);
    }
    SDL_FreeWAV(buf);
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
