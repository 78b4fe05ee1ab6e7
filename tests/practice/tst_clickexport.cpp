// The click-track export: the WAV file holds exactly the rendered frames, its size is the one
// announced, and a failed export leaves nothing (and an existing file untouched).
#include "logic/audio/mixer.h"
#include "logic/base/catalogue.h"
#include "logic/practice/clickexport.h"
#include "logic/metronome/soundmenu.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sndfile.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace metronome;

namespace {

PracticeSettings sevenEight()
{
    PracticeSettings s;
    s.tempo = 132.0;
    s.numerator = 7;
    s.denominator = 8;
    s.groups = {2, 2, 3};
    s.subdivision = 2;
    s.countInBars = 1;
    s.trainer = true;
    s.trainerTarget = 140.0;
    s.trainerStep = 4;
    s.trainerEvery = 1;
    s.stopMode = StopMode::AfterBars; // the bars of the export win over the timer
    s.stopBars = 1;
    return s;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestClickExport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void fileHoldsTheRender_data();
    void fileHoldsTheRender();
    void failuresLeaveNoFile();
    void namesAreBytes();
    void nothingReachesFullScale();
    void soundNames();
};

void TestClickExport::fileHoldsTheRender_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("bits");
    QTest::newRow("44.1 kHz, 16 bit") << 44100 << 16;
    QTest::newRow("48 kHz, 24 bit") << 48000 << 24;
    QTest::newRow("96 kHz, 16 bit") << 96000 << 16;
}

void TestClickExport::fileHoldsTheRender()
{
    QFETCH(int, rate);
    QFETCH(int, bits);
    const PracticeSettings s = sevenEight();
    const ExportFormat format {rate, bits};
    const int64_t bars = 4;
    const std::optional<ClickSamples> samples =
        loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), rate);
    QVERIFY(samples);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("click track.wav"));
    QFile old(path); // an existing file is replaced
    QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
    old.close();

    QCOMPARE(exportClickTrack(QFile::encodeName(path), s, bars, format, *samples, 80), QString());
    const ExportPlan plan = planExport(s, bars, format);
    QCOMPARE(QFileInfo(path).size(), qint64(plan.bytes));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("click track.wav")});

    // The reference: the same run rendered in one go.
    PracticeSettings untimed = s;
    untimed.stopMode = StopMode::Never;
    PracticeRun run(untimed, rate, 0);
    run.setSounds(samples->sounds());
    run.setVolume(80);
    QCOMPARE(plan.frames, run.barFrame(bars));
    QCOMPARE(plan.seconds, double(plan.frames) / rate);
    std::vector<float> want(2 * size_t(plan.frames), 0.0f);
    run.renderAdd(want.data(), 0, int(plan.frames));

    SF_INFO info {};
    SNDFILE *snd = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    QVERIFY(snd);
    QCOMPARE(int64_t(info.frames), plan.frames);
    QCOMPARE(info.samplerate, rate);
    QCOMPARE(info.channels, 2);
    QCOMPARE(info.format, bits == 24 ? SF_FORMAT_WAVEX | SF_FORMAT_PCM_24 : SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    std::vector<float> got(want.size() + 2, 0.0f);
    QCOMPARE(int64_t(sf_readf_float(snd, got.data(), plan.frames + 1)), plan.frames);
    sf_close(snd);
    const float lsb = 1.0f / float(1 << (bits - 1));
    int64_t onsets = 0;
    for (size_t i = 0; i < want.size(); ++i) {
        QVERIFY2(std::abs(got[i] - std::clamp(want[i], -1.0f, 1.0f)) <= lsb,
                 qPrintable(QStringLiteral("sample %1: %2 in the file, %3 rendered").arg(i).arg(got[i]).arg(want[i])));
    }
    // Every onset sounds in the file (within the first frames of its sound).
    for (int64_t i = 0; run.onsetFrame(i) < plan.frames; ++i) {
        const int64_t f = run.onsetFrame(i);
        if (run.onset(i).voice == ClickVoice::Silent)
            continue;
        ++onsets;
        bool heard = false;
        for (int64_t k = f; k < std::min(plan.frames, f + 64) && !heard; ++k)
            heard = got[2 * size_t(k)] != 0.0f;
        QVERIFY2(heard, qPrintable(QString::number(f)));
    }
    QCOMPARE(onsets, int64_t(7 * 1 + 4 * 7 * 2)); // count-in beats, then beats and eighths
}

void TestClickExport::failuresLeaveNoFile()
{
    const PracticeSettings s = sevenEight();
    const std::optional<ClickSamples> samples =
        loadClickSamples(QStringLiteral("Clap"), QStringLiteral("Sticks"), 48000);
    QVERIFY(samples);
    QTemporaryDir dir;
    // A folder that does not exist.
    QVERIFY(!exportClickTrack(QFile::encodeName(dir.filePath(QStringLiteral("missing/x.wav"))), s, 2, {}, *samples)
                 .isEmpty());
    QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("missing"))));
    // A format the export does not write: an existing file stays as it was.
    const QString path = dir.filePath(QStringLiteral("keep.wav"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly) && f.write("keep") == 4);
    f.close();
    QVERIFY(!exportClickTrack(QFile::encodeName(path), s, 2, {22050, 16}, *samples).isEmpty());
    QVERIFY(!exportClickTrack(QFile::encodeName(path), s, 2, {48000, 8}, *samples).isEmpty());
    // Too long for a WAV file.
    QVERIFY(!exportClickTrack(QFile::encodeName(path), s, kMaxExportBars, {96000, 24}, *samples).isEmpty());
    QCOMPARE(readAll(path), QByteArray("keep"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("keep.wav")});
    // A folder in the way of the file name.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("taken.wav")));
    QVERIFY(
        !exportClickTrack(QFile::encodeName(dir.filePath(QStringLiteral("taken.wav"))), s, 2, {}, *samples).isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("keep.wav")});
    // A pipe is refused, and stays a pipe.
    const QByteArray fifo = QFile::encodeName(dir.filePath(QStringLiteral("pipe.wav")));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    QCOMPARE(exportClickTrack(fifo, s, 2, {}, *samples), Glob::L_EX_NotAFile());
    struct stat st
    { };
    QVERIFY(::lstat(fifo.constData(), &st) == 0 && S_ISFIFO(st.st_mode));
    // A write that fails says why, in the system's words (here: past the largest file allowed).
    const QString tooLarge = QString::fromLocal8Bit(std::strerror(EFBIG));
    {
        struct rlimit old
        { };
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &old), 0);
        struct rlimit small = old;
        small.rlim_cur = 64 * 1024;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString error = exportClickTrack(QFile::encodeName(path), s, 200, {}, *samples);
        ::setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);
        QCOMPARE(error, tooLarge);
    }
    QCOMPARE(readAll(path), QByteArray("keep"));
    // Cancelled: nothing written, the file as it was.
    int calls = 0;
    QCOMPARE(exportClickTrack(QFile::encodeName(path), s, 200, {}, *samples, 100,
                              [&calls](int64_t, int64_t) { return ++calls < 3; }),
             Glob::L_EX_Cancelled());
    QCOMPARE(readAll(path), QByteArray("keep"));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
             (QStringList {QStringLiteral("keep.wav"), QStringLiteral("pipe.wav")}));
}

// A file name is used byte for byte, even one that is not valid UTF-8.
void TestClickExport::namesAreBytes()
{
    const std::optional<ClickSamples> samples =
        loadClickSamples(QStringLiteral("Clap"), QStringLiteral("Sticks"), 48000);
    QVERIFY(samples);
    QTemporaryDir dir;
    const QByteArray name("caf\xe9 \xff.wav"); // Latin-1, as an old archive may name it
    QCOMPARE(exportClickTrack(QFile::encodeName(dir.path()) + '/' + name, sevenEight(), 2, {}, *samples), QString());
    QByteArrayList names;
    DIR *d = ::opendir(QFile::encodeName(dir.path()).constData());
    QVERIFY(d);
    while (const dirent *e = ::readdir(d)) {
        if (e->d_name[0] != '.')
            names << QByteArray(e->d_name);
    }
    ::closedir(d);
    QCOMPARE(names, QByteArrayList {name});
}

// Long sounds at the fastest tempo and subdivision overlap many times over: no sample of the
// file or of the live output reaches full scale, and a single click still plays unchanged.
void TestClickExport::nothingReachesFullScale()
{
    PracticeSettings s;
    s.tempo = 999.0;
    s.subdivision = 6;
    s.levels = std::vector<BeatLevel>(4, BeatLevel::Accent);
    QTemporaryDir dir;
    for (const QString &stem : soundStems()) {
        const std::optional<ClickSamples> samples = loadClickSamples(stem, stem, 48000);
        QVERIFY(samples);
        const QString path = dir.filePath(stem + QStringLiteral(".wav"));
        QCOMPARE(exportClickTrack(QFile::encodeName(path), s, 4, {48000, 16}, *samples), QString());
        SF_INFO info {};
        SNDFILE *snd = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        QVERIFY(snd);
        std::vector<short> pcm(size_t(info.frames) * 2);
        QCOMPARE(int64_t(sf_readf_short(snd, pcm.data(), info.frames)), int64_t(info.frames));
        sf_close(snd);
        const auto loudest = *std::max_element(pcm.begin(), pcm.end(),
                                               [](short a, short b) { return std::abs(int(a)) < std::abs(int(b)); });
        QVERIFY2(std::abs(int(loudest)) < 32767, qPrintable(stem));

        // Live: the mixer's render of the same pattern.
        core::Mixer mixer(48000);
        PracticeRun run(s, 48000, 0);
        run.setSounds(samples->sounds());
        core::ClickRun plain;
        plain.pattern = &run;
        mixer.beginChange();
        mixer.setClickTrack(core::ClickTrack(plain));
        mixer.endChange();
        std::vector<float> out(2 * 4800);
        float peak = 0.0f;
        for (int block = 0; block < 20; ++block) {
            mixer.render(out.data(), 4800);
            for (float x : out)
                peak = std::max(peak, std::abs(x));
        }
        QVERIFY2(peak < 1.0f && peak > 0.9f, qPrintable(QStringLiteral("%1: %2").arg(stem).arg(peak)));
    }
    // One click alone passes untouched.
    std::vector<float> single {0.94f, -0.94f, 0.5f, 0.0f};
    core::limitPeaks(single.data(), single.size());
    QCOMPARE(single, (std::vector<float> {0.94f, -0.94f, 0.5f, 0.0f}));
}

void TestClickExport::soundNames()
{
    QCOMPARE(soundStemFor(QStringLiteral("Woodblock 1")), std::optional<QString>(QStringLiteral("Woodblk1")));
    QCOMPARE(soundStemFor(QStringLiteral("woodblk2")), std::optional<QString>(QStringLiteral("Woodblk2")));
    QCOMPARE(soundStemFor(QStringLiteral("MetSticks")), std::optional<QString>(QStringLiteral("Sticks")));
    QCOMPARE(soundStemFor(QStringLiteral("../../etc/passwd")), std::nullopt);
    QCOMPARE(soundStemFor(QString()), std::nullopt);
    QCOMPARE(soundStems().size(), 15);
    for (const QString &stem : soundStems())
        QVERIFY2(loadClickSamples(stem, stem, 44100), qPrintable(stem));
}

QTEST_GUILESS_MAIN(TestClickExport)
#include "tst_clickexport.moc"
