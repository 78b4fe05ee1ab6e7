#include "logic/practice/clickexport.h"

#include "logic/base/catalogue.h"
#include "logic/audio/mixer.h"
#include "logic/base/resources.h"
#include "logic/audio/sndfilelib.h"
#include "logic/audio/sound.h"
#include "logic/disk/dtdmodel.h"
#include "logic/metronome/soundmenu.h"
#include "logic/storage/storagelimits.h"

#include <QSaveFile>

#include <algorithm>
#include <vector>

namespace metronome {

bool validExportRate(int rate)
{
    return std::find(kExportRates.begin(), kExportRates.end(), rate) != kExportRates.end();
}

bool validExportBits(int bits) { return std::find(kExportBits.begin(), kExportBits.end(), bits) != kExportBits.end(); }

double maxWavBytes() { return static_cast<double>(storage::formatLimit(storage::Format::Wav).value_or(INT64_MAX)); }

ExportPlan planExport(const PracticeSettings &settings, int64_t bars, const ExportFormat &format)
{
    PracticeSettings s = settings;
    s.stopMode = StopMode::Never;
    const PracticeRun run(s, format.rate, 0);
    ExportPlan plan;
    plan.frames = run.barFrame(std::clamp<int64_t>(bars, 0, kMaxExportBars));
    plan.seconds = static_cast<double>(plan.frames) / format.rate;
    // libsndfile also writes a "fact" chunk (8 + 4 bytes) into an extensible file.
    const qint64 fact = format.bits > 16 ? 12 : 0;
    plan.bytes = static_cast<double>(storage::headerBytes(storage::Format::Wav, kExportChannels, format.bits) + fact)
                 + dtd::product(plan.frames, kExportChannels, dtd::bytesPerSample(format.bits));
    return plan;
}

// ---- Sounds ----------------------------------------------------------------------------------

namespace {

std::shared_ptr<const core::SampleBuffer> load(const QString &file, core::Mixer &mixer)
{
    const QString path = core::resourcePath(QStringLiteral("sounds/%1.wav").arg(file));
    std::unique_ptr<core::Sound> sound = core::Sound::fromFile(path, &mixer);
    if (!sound)
        return nullptr;
    return std::make_shared<const core::SampleBuffer>(sound->samples());
}

} // namespace

QStringList soundStems()
{
    QStringList stems;
    for (const metronome::SoundChoice &c : metronome::soundChoices())
        stems << QLatin1String(c.stem);
    return stems;
}

std::optional<ClickSamples> loadClickSamples(const QString &stem, const QString &countInStem, int rate)
{
    core::Mixer mixer(rate); // a standalone mixer converts the files to the rate
    ClickSamples s;
    s.plain = load(stem, mixer);
    s.accented = load(stem + QLatin1Char('H'), mixer);
    s.countIn = load(countInStem, mixer);
    s.countInAccent = load(countInStem + QLatin1Char('H'), mixer);
    if (!s.plain || !s.accented || !s.countIn || !s.countInAccent)
        return std::nullopt;
    return s;
}

// ---- Writing ---------------------------------------------------------------------------------

namespace {

// libsndfile writes through these into the temporary file of a QSaveFile.
sf_count_t ioLength(void *user) { return static_cast<QSaveFile *>(user)->size(); }

sf_count_t ioSeek(sf_count_t offset, int whence, void *user)
{
    auto *f = static_cast<QSaveFile *>(user);
    qint64 to = offset;
    if (whence == SEEK_CUR)
        to += f->pos();
    else if (whence == SEEK_END)
        to += f->size();
    if (to < 0 || !f->seek(to))
        return -1;
    return to;
}

sf_count_t ioRead(void *, sf_count_t, void *)
{
    return 0; // the file is written only
}

sf_count_t ioWrite(const void *data, sf_count_t bytes, void *user)
{
    const qint64 n = static_cast<QSaveFile *>(user)->write(static_cast<const char *>(data), bytes);
    return n < 0 ? 0 : n;
}

sf_count_t ioTell(void *user) { return static_cast<QSaveFile *>(user)->pos(); }

} // namespace

QString exportClickTrack(const QString &path, const PracticeSettings &settings, int64_t bars,
                         const ExportFormat &format, const ClickSamples &samples, int volume)
{
    if (!validExportRate(format.rate) || !validExportBits(format.bits))
        return QStringLiteral("unsupported format");
    const ExportPlan plan = planExport(settings, bars, format);
    if (plan.bytes > maxWavBytes())
        return QStringLiteral("the file would pass the 4 GB a WAV file can hold");
    PracticeSettings s = settings;
    s.stopMode = StopMode::Never;
    PracticeRun run(s, format.rate, 0);
    run.setSounds(samples.sounds());
    run.setVolume(volume);

    const core::SndfileLib *sf = core::sndfileLib();
    if (!sf)
        return QStringLiteral("the sound file library (libsndfile) is not installed");
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    SF_VIRTUAL_IO io {ioLength, ioSeek, ioRead, ioWrite, ioTell};
    SF_INFO info {};
    info.samplerate = format.rate;
    info.channels = kExportChannels;
    // Past 16 bits a WAV file names its layout (WAVE_FORMAT_EXTENSIBLE), as readers expect.
    info.format = format.bits == 24 ? SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE *snd = sf->open_virtual(&io, SFM_WRITE, &info, &file);
    if (!snd) {
        QString why = QString::fromUtf8(sf->strerror(nullptr));
        file.cancelWriting();
        return why;
    }
    sf->command(snd, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    constexpr int kBlock = 8192;
    std::vector<float> buffer(size_t(kBlock) * kExportChannels);
    QString error;
    for (int64_t done = 0; done < plan.frames && error.isEmpty(); done += kBlock) {
        const int n = static_cast<int>(std::min<int64_t>(kBlock, plan.frames - done));
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        run.renderAdd(buffer.data(), done, n);
        if (sf->writef_float(snd, buffer.data(), n) != n)
            error = QString::fromUtf8(sf->strerror(snd));
    }
    if (sf->close(snd) != 0 && error.isEmpty())
        error = QStringLiteral("could not finish the file");
    if (error.isEmpty() && file.error() != QFileDevice::NoError)
        error = file.errorString();
    if (!error.isEmpty()) {
        file.cancelWriting();
        return error;
    }
    if (!file.commit())
        return file.errorString();
    return {};
}

} // namespace metronome
