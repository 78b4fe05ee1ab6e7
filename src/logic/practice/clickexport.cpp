/*
 * Turns a practice run into a stereo WAV file. planExport predicts the frames, duration and size,
 * and loadClickSamples fetches the click sounds at the export rate. exportClickTrack builds a
 * PracticeRun that never stops on its own and hands its renderAdd to writeClickWav. writeClickWav
 * streams blocks through libsndfile's virtual I/O into a PendingFile, a temporary file beside the
 * destination. That file is renamed over the destination only after a clean close and fsync, and
 * is unlinked otherwise. The size is checked against the WAV limit before any file is created.
 */
#include "logic/practice/clickexport.h"

#include "logic/base/catalogue.h"
#include "logic/audio/mixer.h"
#include "logic/base/resources.h"
#include "logic/audio/sndfilelib.h"
#include "logic/audio/sound.h"
#include "logic/disk/dtdmodel.h"
#include "logic/metronome/soundmenu.h"
#include "logic/storage/storagelimits.h"

#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace metronome {

bool validExportRate(int rate)
{
    return std::find(kExportRates.begin(), kExportRates.end(), rate) != kExportRates.end();
}

bool validExportBits(int bits) { return std::find(kExportBits.begin(), kExportBits.end(), bits) != kExportBits.end(); }

// When the format has no known limit, the bound becomes INT64_MAX, so no size is refused.
double maxWavBytes() { return static_cast<double>(storage::formatLimit(storage::Format::Wav).value_or(INT64_MAX)); }

ExportPlan planExport(const PracticeSettings &settings, int64_t bars, const ExportFormat &format)
{
    PracticeSettings s = settings;
    // The export length comes from the bars asked for, so the run must not end at a stop time of
    // its own. barFrame of the clamped bar count gives the frame count.
    s.stopMode = StopMode::Never;
    const PracticeRun run(s, format.rate, 0);
    ExportPlan plan;
    plan.frames = run.barFrame(std::clamp<int64_t>(bars, 0, kMaxExportBars));
    plan.seconds = static_cast<double>(plan.frames) / format.rate;
    // libsndfile also writes a "fact" chunk (8 + 4 bytes) into an extensible file.
    const qint64 fact = format.bits > 16 ? 12 : 0;
    // Example: 16-bit at 48000 Hz for 10 s is 480000 frames × 2 channels × 2 bytes = 1920000 data
    // bytes plus the header. 24-bit also adds the 12-byte fact chunk.
    plan.bytes = static_cast<double>(storage::headerBytes(storage::Format::Wav, kExportChannels, format.bits) + fact)
                 + dtd::product(plan.frames, kExportChannels, dtd::bytesPerSample(format.bits));
    return plan;
}

// ---- Sounds ----------------------------------------------------------------------------------

namespace {

std::shared_ptr<const core::SampleBuffer> load(const QString &file, core::Mixer &mixer)
{
    // The mixer is passed so that the sound comes back at the mixer's rate. A missing or
    // unreadable file gives null here.
    const QString path = core::resourcePath(QStringLiteral("sounds/%1.wav").arg(file));
    std::unique_ptr<core::Sound> sound = core::Sound::fromFile(path, &mixer);
    if (!sound)
        return nullptr;
    // A new shared buffer is built from the sound's samples, so it outlives both the Sound and the
    // local mixer.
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

std::optional<ClickSamples> loadClickSamples(const QString &stem, const QString &countInStem, int rate,
                                             const QString &polyStem)
{
    core::Mixer mixer(rate); // a standalone mixer converts the files to the rate
    ClickSamples s;
    s.plain = load(stem, mixer);
    // The accented variant is the same stem with an 'H' appended. The count-in pair follows the
    // same rule.
    s.accented = load(stem + QLatin1Char('H'), mixer);
    s.countIn = load(countInStem, mixer);
    s.countInAccent = load(countInStem + QLatin1Char('H'), mixer);
    if (!polyStem.isEmpty())
        s.poly = load(polyStem, mixer);
    // All four sounds of the click and count-in pairs are required, and the polyrhythm sound only
    // when a stem was given. Any missing one makes the whole load fail.
    if (!s.plain || !s.accented || !s.countIn || !s.countInAccent || (!polyStem.isEmpty() && !s.poly))
        return std::nullopt;
    return s;
}

// ---- Writing ---------------------------------------------------------------------------------

namespace {

QString systemReason(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The file being written: a new file beside the destination, renamed over it once complete.
// Names are bytes, used as given (a name need not be valid UTF-8).
class PendingFile
{
public:
    ~PendingFile() { cancel(); }

    // Empty when the temporary file is open, else why not.
    QString open(const QByteArray &path)
    {
        // target_ starts as the given path. It is replaced only when the path itself is a symbolic
        // link that realpath resolves.
        target_ = path;
        struct stat st
        { };
        if (::lstat(path.constData(), &st) == 0 && S_ISLNK(st.st_mode)) {
            // A link: the file it names is the one written, as an editor would.
            char resolved[PATH_MAX];
            if (::realpath(path.constData(), resolved))
                target_ = QByteArray(resolved);
        }
        // An existing regular file lends its permission bits. Otherwise 0666 is passed and open()
        // applies the umask.
        mode_t mode = 0666; // less the umask, as for any new file
        if (::stat(target_.constData(), &st) == 0) {
            if (!S_ISREG(st.st_mode))
                return Glob::L_EX_NotAFile();
            mode = st.st_mode & 07777;
        } else if (errno != ENOENT) {
            return systemReason(errno);
        }
        const qsizetype slash = target_.lastIndexOf('/');
        // The directory keeps a lone leading slash, so a file at the root gets "/" rather than an
        // empty directory. A bare name uses the current directory.
        const QByteArray dir = slash < 0 ? QByteArray(".") : target_.left(std::max<qsizetype>(slash, 1));
        const QByteArray base = slash < 0 ? target_ : target_.mid(slash + 1);
        for (int attempt = 0; attempt < 100; ++attempt) {
            // The hidden name is ".", the base name cut to 200 bytes, ".part-" and a random number
            // in base 36.
            temp_ =
                dir + "/." + base.left(200) + ".part-" + QByteArray::number(QRandomGenerator::global()->generate(), 36);
            // O_EXCL makes creation fail rather than reuse an existing file. Only EEXIST leads to
            // another random name, for up to 100 tries; any other error ends the loop.
            fd_ = ::open(temp_.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST)
                break;
        }
        if (fd_ < 0) {
            temp_.clear();
            return systemReason(errno);
        }
        // fchmod sets the copied bits exactly, because open() masked them with the umask.
        if (mode != 0666)
            ::fchmod(fd_, mode); // an existing file keeps its permissions
        return {};
    }

    sf_count_t length() const
    {
        struct stat st
        { };
        // libsndfile asks for the length through ioLength; -1 tells it that fstat failed.
        return ::fstat(fd_, &st) == 0 ? st.st_size : -1;
    }
    sf_count_t seek(sf_count_t offset, int whence) { return ::lseek(fd_, offset, whence); }
    sf_count_t tell() const { return ::lseek(fd_, 0, SEEK_CUR); }
    sf_count_t write(const void *data, sf_count_t bytes)
    {
        const char *p = static_cast<const char *>(data);
        sf_count_t done = 0;
        // write() may write fewer bytes than asked, so the loop resumes at the offset reached. A
        // call interrupted by a signal is retried.
        while (done < bytes) {
            const ssize_t n = ::write(fd_, p + done, size_t(bytes - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                // A zero-byte write is treated as a full disk. The errno is kept in error_ for
                // writeError(), and the short count returned lets libsndfile see the failure.
                error_ = n < 0 ? errno : ENOSPC;
                break;
            }
            done += n;
        }
        return done;
    }
    // The system's reason for the first failed write, if one failed.
    QString writeError() const { return error_ ? systemReason(error_) : QString(); }

    // Complete: renames it over the destination. Empty when done, else why not.
    QString commit()
    {
        // fsync comes before rename so that the data is on disk before the destination name points
        // to it. On failure, fd_ is cleared first so that cancel() does not close the descriptor
        // again but still unlinks the temporary file.
        if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
            const int e = errno;
            fd_ = -1;
            cancel();
            return systemReason(e);
        }
        fd_ = -1;
        // rename replaces the destination in one step. temp_ is cleared on success so that the
        // destructor's cancel() does not unlink the file that now bears the destination's name.
        if (::rename(temp_.constData(), target_.constData()) != 0) {
            const int e = errno;
            cancel();
            return systemReason(e);
        }
        temp_.clear();
        return {};
    }
    void cancel()
    {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
        if (!temp_.isEmpty())
            ::unlink(temp_.constData());
        temp_.clear();
    }

private:
    QByteArray target_, temp_;
    int fd_ = -1;
    int error_ = 0;
};

// libsndfile writes through these.
sf_count_t ioLength(void *user) { return static_cast<PendingFile *>(user)->length(); }
sf_count_t ioSeek(sf_count_t offset, int whence, void *user)
{
    return static_cast<PendingFile *>(user)->seek(offset, whence);
}
sf_count_t ioRead(void *, sf_count_t, void *)
{
    return 0; // the file is written only
}
sf_count_t ioWrite(const void *data, sf_count_t bytes, void *user)
{
    return static_cast<PendingFile *>(user)->write(data, bytes);
}
sf_count_t ioTell(void *user) { return static_cast<PendingFile *>(user)->tell(); }

} // namespace

QString writeClickWav(const QByteArray &path, const ExportFormat &format, int64_t frames, const RenderBlock &render,
                      const ExportProgress &progress)
{
    // The format is checked here as well, because any click track can be written through this
    // function, not only through exportClickTrack.
    if (!validExportRate(format.rate) || !validExportBits(format.bits))
        return Glob::L_EX_Unsupported();
    const double bytes = static_cast<double>(storage::headerBytes(storage::Format::Wav, kExportChannels, format.bits)
                                             + (format.bits > 16 ? 12 : 0))
                         + dtd::product(frames, kExportChannels, dtd::bytesPerSample(format.bits));
    if (bytes > maxWavBytes())
        return Glob::L_EX_TooLarge();
    // With no library, the function returns before any file is opened.
    const core::SndfileLib *sf = core::sndfileLib();
    if (!sf)
        return Glob::L_EX_NoLibrary();
    PendingFile file;
    if (QString why = file.open(path); !why.isEmpty())
        return why;
    SF_VIRTUAL_IO io {ioLength, ioSeek, ioRead, ioWrite, ioTell};
    SF_INFO info {};
    info.samplerate = format.rate;
    info.channels = kExportChannels;
    // Past 16 bits a WAV file names its layout (WAVE_FORMAT_EXTENSIBLE), as readers expect.
    info.format = format.bits == 24 ? SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    // libsndfile writes through the five callbacks with &file as their user pointer, so every byte
    // goes to the temporary file.
    SNDFILE *snd = sf->open_virtual(&io, SFM_WRITE, &info, &file);
    if (!snd) {
        const QString why = file.writeError();
        // A write error caught by PendingFile is more specific than libsndfile's message, so it is
        // preferred.
        return why.isEmpty() ? QString::fromUtf8(sf->strerror(nullptr)) : why;
    }
    // With clipping on, float samples beyond ±1 are clamped rather than wrapped when they are
    // converted to integer PCM.
    sf->command(snd, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    constexpr int kBlock = 8192;
    std::vector<float> buffer(size_t(kBlock) * kExportChannels);
    QString error;
    // Frames go out in blocks of 8192, with a shorter last block; e.g. 20000 frames give blocks of
    // 8192, 8192 and 3616.
    for (int64_t done = 0; done < frames && error.isEmpty(); done += kBlock) {
        // On cancel, the handle is closed and the PendingFile destructor removes the temporary
        // file.
        if (progress && !progress(done, frames)) {
            sf->close(snd);
            return Glob::L_EX_Cancelled();
        }
        const int n = static_cast<int>(std::min<int64_t>(kBlock, frames - done));
        // render adds into the buffer, so the buffer is zeroed first for every block.
        std::fill(buffer.begin(), buffer.end(), 0.0f);
        render(buffer.data(), done, n);
        core::limitPeaks(buffer.data(), size_t(n) * kExportChannels);
        if (sf->writef_float(snd, buffer.data(), n) != n) {
            error = file.writeError();
            if (error.isEmpty())
                error = QString::fromUtf8(sf->strerror(snd));
        }
    }
    // The close must come before commit because it rewrites the header with the final sizes. A
    // write error that shows up only during the close is picked up just after it.
    const bool closed = sf->close(snd) == 0; // rewrites the header
    if (error.isEmpty())
        error = file.writeError();
    if (error.isEmpty() && !closed)
        error = Glob::L_EX_Unfinished();
    if (!error.isEmpty())
        return error;
    // The final full-progress report comes only after a complete write. Its answer is ignored,
    // since nothing is left to cancel.
    if (progress)
        progress(frames, frames);
    return file.commit();
}

QString exportClickTrack(const QByteArray &path, const PracticeSettings &settings, int64_t bars,
                         const ExportFormat &format, const ClickSamples &samples, int volume,
                         const ExportProgress &progress)
{
    if (!validExportRate(format.rate) || !validExportBits(format.bits))
        return Glob::L_EX_Unsupported();
    // planExport builds its own run from the same settings with the same stop rule, so the planned
    // frame count and the rendered frames agree.
    const ExportPlan plan = planExport(settings, bars, format);
    if (plan.bytes > maxWavBytes())
        return Glob::L_EX_TooLarge();
    PracticeSettings s = settings;
    s.stopMode = StopMode::Never;
    PracticeRun run(s, format.rate, 0);
    run.setSounds(samples.sounds());
    run.setVolume(volume);
    // The lambda captures run by reference; writeClickWav calls it only before it returns, while
    // run is alive.
    return writeClickWav(
        path, format, plan.frames, [&run](float *out, int64_t first, int frames) { run.renderAdd(out, first, frames); },
        progress);
}

} // namespace metronome
