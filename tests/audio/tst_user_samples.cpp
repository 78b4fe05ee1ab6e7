// Click sounds of the user's own: files of every common format, rate and depth come out at the
// mixer's rate with their onset on the first frame and at most 2 s long; files that cannot serve
// are refused with a reason; and no export clips, however loud the sounds and dense the clicks.
#include "logic/audio/mixer.h"
#include "logic/audio/spokencount.h"
#include "logic/audio/usersample.h"
#include "logic/base/catalogue.h"
#include "logic/practice/clickexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cmath>

using core::loadUserSample;

namespace {

// A decaying 1 kHz tone (from a zero crossing) after `silence` seconds, `seconds` long, right channel at half the left.
QByteArray writeSound(const QString &path, int format, int rate, int channels, double silence, double seconds,
                      float peak = 0.5f)
{
    // Returns an empty array on success, or libsndfile's error text on failure. Callers compare it
    // with QByteArray() and so see the reason when it fails.
    SF_INFO info {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE *f = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!f)
        return QByteArray(sf_strerror(nullptr));
    // For 0.3 s of silence and 0.5 s of tone at 44100 Hz, `lead` is 13230 frames and `n` is 35280.
    // The tone starts at sin(0), so frame `lead` itself is still zero.
    const auto lead = sf_count_t(std::llround(silence * rate));
    const auto n = lead + sf_count_t(std::llround(seconds * rate));
    std::vector<float> data(size_t(n) * size_t(channels), 0.0f);
    for (sf_count_t i = lead; i < n; ++i) {
        const double t = double(i - lead) / rate;
        const auto x = float(peak * std::sin(2 * M_PI * 1000 * t) * std::exp(-t * 2.0));
        // Channels beyond the second stay silent. The right channel at half level lets the test
        // tell stereo kept as stereo from mono copied to both sides.
        data[size_t(i) * size_t(channels)] = x;
        if (channels > 1)
            data[size_t(i) * size_t(channels) + 1] = x / 2;
    }
    sf_writef_float(f, data.data(), n);
    sf_close(f);
    return QByteArray();
}

} // namespace

class TestUserSamples : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<double>("silence");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("tolerance"); // of the peak (lossy formats lose a little)
        // Only the lossy Ogg row has a tolerance above 0.05, and that also widens the allowed
        // length below.
        QTest::newRow("WAV 16-bit, 44.1 kHz, mono, 0.3 s of silence first")
            << int(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 1 << 0.3 << 0.5 << 0.02;
        QTest::newRow("WAV 24-bit, 48 kHz, stereo")
            << int(SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 48000 << 2 << 0.0 << 0.5 << 0.02;
        QTest::newRow("WAV 32-bit float, 96 kHz, stereo, 0.1 s of silence")
            << int(SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 96000 << 2 << 0.1 << 0.5 << 0.02;
        QTest::newRow("AIFF 16-bit, 48 kHz")
            << int(SF_FORMAT_AIFF | SF_FORMAT_PCM_16) << 48000 << 1 << 0.05 << 0.5 << 0.02;
        QTest::newRow("FLAC 24-bit, 96 kHz, stereo")
            << int(SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 96000 << 2 << 0.2 << 0.5 << 0.02;
        QTest::newRow("Ogg Vorbis, 44.1 kHz")
            << int(SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << 1 << 0.2 << 0.5 << 0.1;
        QTest::newRow("3 s long: 2 s kept")
            << int(SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 48000 << 1 << 0.0 << 3.0 << 0.02;
    }
    void formats()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(double, silence);
        QFETCH(double, seconds);
        QFETCH(double, tolerance);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("own sound"));
        QCOMPARE(writeSound(path, format, rate, channels, silence, seconds), QByteArray());
        // Each file is loaded at three mixer rates, so every row is resampled up, down or not at
        // all.
        for (int mixerRate : {44100, 48000, 96000}) {
            const core::UserSample s = loadUserSample(QFile::encodeName(path), mixerRate);
            QVERIFY2(s.buffer, qPrintable(s.error));
            const std::vector<float> &x = s.buffer->samples;
            // The onset is the first frame: the silence before it is gone.
            int64_t onset = 0;
            // The buffer is interleaved stereo with left at even indexes. The onset is the first
            // left sample above the onset level, and allowing up to 2 frames covers the tone
            // starting on a zero sample.
            while (onset < s.buffer->frames() && std::fabs(x[2 * size_t(onset)]) <= core::kOnsetLevel)
                ++onset;
            QVERIFY2(onset <= 2, qPrintable(QString::number(onset)));
            // As long as the sound, at most 2 s, at the mixer's rate.
            const double expected = std::min(seconds, core::kUserSampleSeconds) * mixerRate;
            // For a 0.5 s row at 96000 Hz this means 48000 frames within 16. The Ogg row may also
            // be off by a tenth of the mixer rate, for example 4410 frames at 44100 Hz.
            QVERIFY2(std::abs(double(s.buffer->frames()) - expected) <= 16 + (tolerance > 0.05 ? mixerRate / 10 : 0),
                     qPrintable(QString::number(s.buffer->frames())));
            float peak = 0.0f, peakRight = 0.0f;
            for (int64_t i = 0; i < s.buffer->frames(); ++i) {
                peak = std::max(peak, std::fabs(x[2 * size_t(i)]));
                peakRight = std::max(peakRight, std::fabs(x[2 * size_t(i) + 1]));
            }
            // The left peak must stay near the written 0.5, within the row's tolerance, so loading
            // must neither boost nor reduce the level.
            QVERIFY2(std::abs(peak - 0.5) <= tolerance, qPrintable(QString::number(peak)));
            // Mono on both sides; stereo as the file has it.
            QVERIFY2(std::abs(peakRight - (channels == 1 ? peak : peak / 2)) <= tolerance,
                     qPrintable(QString::number(peakRight)));
        }
    }

    void refusals()
    {
        QTemporaryDir dir;
        // Writes `content` and returns the file's name in the file system's encoding, which is the
        // form loadUserSample takes.
        const auto file = [&dir](const char *name, const QByteArray &content) {
            QFile f(dir.filePath(QLatin1String(name)));
            f.open(QIODevice::WriteOnly);
            f.write(content);
            return QFile::encodeName(f.fileName());
        };
        const QByteArray text = file("notes.wav", "these are no sound samples at all, only words\n");
        const QByteArray empty = file("empty.wav", QByteArray());
        const QString silentPath = dir.filePath(QStringLiteral("silent.wav"));
        // One second of silence and no tone: 48000 zero frames. It is a readable file with nothing
        // above the onset level.
        writeSound(silentPath, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 48000, 1, 1.0, 0.0);
        QFile big(dir.filePath(QStringLiteral("big.wav")));
        // One byte over the size limit, filled with zeros. Its expected reason is the size, not
        // the content, so size must be judged before the samples are read.
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(core::kMaxUserSampleBytes + 1));
        big.close();
        const struct
        {
            QByteArray path;
            QString why;
        } cases[] = {
            {text, Glob::L_US_NotAudio()},
            {empty, Glob::L_US_Empty()},
            {QFile::encodeName(silentPath), Glob::L_US_Silent()},
            {QFile::encodeName(big.fileName()), Glob::L_US_TooLarge().arg(50)},
            {QFile::encodeName(dir.path()), Glob::L_US_NotAFile()},
            {QFile::encodeName(dir.filePath(QStringLiteral("missing.wav"))),
             QStringLiteral("No such file or directory")},
        };
        // Each case must give no buffer and exactly the listed reason. The missing file expects
        // the system's text for a missing file, and the directory is refused as not a file.
        for (const auto &c : cases) {
            const core::UserSample s = loadUserSample(c.path, 48000);
            QVERIFY2(!s.buffer, c.path.constData());
            QCOMPARE(s.error, c.why);
        }
    }

    // The spoken count's words: each one there, starting on its first frame, short enough for a beat.
    void spokenWords()
    {
        for (const QString &language : {QStringLiteral("en"), QStringLiteral("fr")}) {
            // A system that cannot speak a language reports an error through `said.error`, and the
            // test is skipped rather than failed.
            const QStringList words = core::countWords(4, 4, language);
            const core::SpokenWords said = core::speakWords(words, language, 48000);
            if (!said.error.isEmpty())
                QSKIP(qPrintable(said.error));
            QCOMPARE(int(said.words.size()), words.size());
            for (const auto &w : said.words) {
                // Each word lasts between 1000 frames and one second at 48000 Hz. Its onset must
                // be on frame 0 in either channel, since samples[0] and samples[1] are that
                // frame's left and right.
                QVERIFY(w && w->frames() > 1000 && w->frames() < 48000);
                QVERIFY(std::fabs(w->samples[0]) > core::kOnsetLevel || std::fabs(w->samples[1]) > core::kOnsetLevel);
            }
        }
    }

    // 999 BPM, six clicks a beat, each level a full-scale sound of the user's: the export's
    // samples never reach full scale.
    void nothingClips()
    {
        QTemporaryDir dir;
        const QString loud = dir.filePath(QStringLiteral("loud.wav"));
        QCOMPARE(writeSound(loud, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 48000, 2, 0.0, 0.3, 1.0f), QByteArray());
        const core::UserSample own = loadUserSample(QFile::encodeName(loud), 48000);
        QVERIFY(own.buffer);
        metronome::PracticeSettings s;
        // At 999 BPM with six clicks a beat, clicks fall about 480 frames apart at 48000 Hz. The
        // 0.3 s loud sound lasts 14400 frames, so about 30 of them overlap at any moment.
        s.tempo = 999;
        s.subdivision = 6;
        s.countInBars = 1;
        s.polyK = 7;
        // Every sound set is exported twice: first with its own clicks, then with the user's sound
        // in every own slot. `fill` changes `samples` in place, so the pass with `mine` false must
        // come first.
        for (const QString &stem : metronome::soundStems()) {
            std::optional<metronome::ClickSamples> samples =
                metronome::loadClickSamples(stem, s.countInSound, 48000, stem);
            QVERIFY(samples);
            for (bool mine : {false, true}) {
                if (mine)
                    samples->own.fill(own.buffer);
                const QString out = dir.filePath(QStringLiteral("click.wav"));
                // An empty returned string means the export succeeded. The file is then read back
                // as floats, so full scale is 1.0.
                QCOMPARE(metronome::exportClickTrack(QFile::encodeName(out), s, 8, {48000, 24}, *samples), QString());
                SF_INFO info {};
                SNDFILE *f = sf_open(QFile::encodeName(out).constData(), SFM_READ, &info);
                QVERIFY(f);
                std::vector<float> data(size_t(info.frames) * 2);
                sf_readf_float(f, data.data(), info.frames);
                sf_close(f);
                float peak = 0.0f;
                for (float x : data)
                    peak = std::max(peak, std::fabs(x));
                // The limit sits just below 1.0, so any sample at or near full scale fails the
                // row. The failure message names the stem, and "(own)" when the user's sound was
                // used.
                QVERIFY2(peak < 0.995f,
                         qPrintable(QStringLiteral("%1%2: %3").arg(stem, mine ? " (own)" : "").arg(peak)));
            }
        }
    }
};

QTEST_GUILESS_MAIN(TestUserSamples)
#include "tst_user_samples.moc"
