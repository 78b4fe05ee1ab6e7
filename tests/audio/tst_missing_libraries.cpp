// libpulse and libsndfile are opened on first use; when either cannot be loaded the program
// goes on as when no sound server answers or a file cannot be read: no output (the metronome
// runs silently), no device list, the export reports why it failed, and the click files it
// ships are still read (they are plain WAVE files read without libsndfile).
//
// This executable defines dlopen() itself, so every dlopen of the process comes here first: the
// two libraries are refused, everything else is passed on.
#include "logic/audio/mixer.h"
#include "logic/audio/outputchoice.h"
#include "logic/audio/outputdevices.h"
#include "logic/audio/audiooutput.h"
#include "logic/audio/sound.h"
#include "logic/practice/clickexport.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>

#include <cstring>
#include <mutex>

namespace {

std::mutex asksLock;
QStringList asks; // the refused names that were asked for

} // namespace

extern "C" void *dlopen(const char *file, int mode) noexcept
{
    if (file && (std::strcmp(file, "libpulse.so.0") == 0 || std::strcmp(file, "libsndfile.so.1") == 0)) {
        const std::lock_guard<std::mutex> lock(asksLock);
        asks << QString::fromLatin1(file);
        return nullptr;
    }
    using Open = void *(*)(const char *, int);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "dlopen"));
    return next(file, mode);
}

namespace {

bool asked(const char *name)
{
    const std::lock_guard<std::mutex> lock(asksLock);
    return asks.contains(QLatin1String(name));
}

// A one-second 24-bit mono WAVE file at 48 kHz: a file only libsndfile reads.
QString write24BitWave(const QString &path)
{
    const quint32 frames = 48000, bytes = frames * 3;
    QByteArray d;
    auto u32 = [&d](quint32 v) { d.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&d](quint16 v) { d.append(reinterpret_cast<const char *>(&v), 2); };
    d.append("RIFF");
    u32(36 + bytes);
    d.append("WAVEfmt ");
    u32(16);
    u16(1);          // PCM
    u16(1);          // mono
    u32(48000);      // rate
    u32(48000 * 3);  // bytes per second
    u16(3);          // block
    u16(24);         // bits
    d.append("data");
    u32(bytes);
    d.append(QByteArray(static_cast<qsizetype>(bytes), '\x10'));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(d) != d.size())
        return {};
    return path;
}

} // namespace

class TestMissingLibraries : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void noSoundServerLibrary();
    void clicksReadWithoutSoundFileLibrary();
    void otherFilesAndExportFailWithoutIt();

private:
    QTemporaryDir dir_;
};

void TestMissingLibraries::noSoundServerLibrary()
{
    qputenv("METRIVO_AUDIO", "pulse");
    core::Mixer mixer(48000);
    QVERIFY(!core::openAudioOutput(mixer));
    QVERIFY(asked("libpulse.so.0"));
    QVERIFY(core::listOutputDevices(200).isEmpty());
    qunsetenv("METRIVO_AUDIO");
}

void TestMissingLibraries::clicksReadWithoutSoundFileLibrary()
{
    // Every click at the device mixer's rate: what the program reads at start.
    const std::optional<metronome::ClickSamples> samples =
        metronome::loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), 48000);
    QVERIFY(samples);
    QVERIFY(!samples->plain->samples.empty());
    QVERIFY(!samples->countInAccent->samples.empty());
    QVERIFY2(!asked("libsndfile.so.1"), "reading the shipped click files loaded libsndfile");
}

void TestMissingLibraries::otherFilesAndExportFailWithoutIt()
{
    QVERIFY(dir_.isValid());
    core::Mixer mixer(48000);
    const QString wide = write24BitWave(dir_.filePath(QStringLiteral("wide.wav")));
    QVERIFY(!wide.isEmpty());
    QVERIFY(!core::Sound::fromFile(wide, &mixer));
    QVERIFY(asked("libsndfile.so.1"));

    const std::optional<metronome::ClickSamples> samples =
        metronome::loadClickSamples(QStringLiteral("Woodblk1"), QStringLiteral("Sticks"), 48000);
    QVERIFY(samples);
    const QString out = dir_.filePath(QStringLiteral("click.wav"));
    const QString error =
        metronome::exportClickTrack(QFile::encodeName(out), metronome::PracticeSettings {}, 2, metronome::ExportFormat {}, *samples);
    QVERIFY2(!error.isEmpty(), "the export said it was done");
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TestMissingLibraries)
#include "tst_missing_libraries.moc"
