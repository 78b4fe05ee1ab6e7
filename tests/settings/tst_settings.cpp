// The settings file: every value survives a round trip, and a damaged file gives the defaults
// for what is bad, says so in one line, and never stops the program.
#include "logic/base/settings.h"

#include <QFile>
#include <unistd.h>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The sound names handed to every read; the round trip's sound, MetClap, is one of them.
const QStringList kSounds {QStringLiteral("Woodblock1"), QStringLiteral("MetClap")};

// Sets each field it touches to a value that differs from its default, so a field dropped by write
// or read makes the == comparison fail.
core::Settings changedEverywhere()
{
    core::Settings s;
    s.tempo = 123;
    s.marking = 0;
    s.note = QStringLiteral("sn");
    s.dotted = true;
    s.tuplet = 4;
    s.tupletOn = true;
    s.tempoUnit = QStringLiteral("eit");
    s.measures = 32;
    s.sigNum = 7;
    s.sigDen = 8;
    s.sound = QStringLiteral("MetClap");
    s.volume = 35;
    s.pan = -40;
    s.accent = false;
    s.bitsRow = 6;
    s.ratesRow = 7;
    s.tracks = QStringLiteral("24");
    s.spaceFixed = true;
    s.recordingTime = QStringLiteral("2.5");
    s.timeUnitRow = 2;
    s.diskSpace = QStringLiteral("500");
    s.spaceUnitRow = 2;
    s.page = 1;
    // The negative x of TempoSheet checks that a window partly off the screen keeps its place
    // through a save.
    s.windows[QStringLiteral("Main")] = QRect(100, 120, 680, 600);
    s.windows[QStringLiteral("TempoSheet")] = QRect(-5, 30, 700, 500);
    s.audioOutput = QStringLiteral("alsa_output.pci-0000_00_1f.3.analog-stereo");
    s.visualOffsetMs = -35;
    s.language = QStringLiteral("fr");
    s.jackTransport = QStringLiteral("follow");
    s.midiOut = QStringLiteral("clock+notes");
    s.midiNotes = QStringLiteral("37 120 38 90 42 64");
    s.midiIn = QStringLiteral("startstop=n:9:36 tempoup=c:0:20");
    s.windowValues[QStringLiteral("TempoSheet/RateList")] = QStringLiteral("3");
    // A value with a space and slashes, under a key holding a slash, must come back unchanged.
    s.windowValues[QStringLiteral("StorageDetails/StorageFolder")] = QStringLiteral("/media/recorder card");
    s.windowValues[QStringLiteral("StorageDetails/open")] = QStringLiteral("true");
    return s;
}

// The file is closed when f leaves this scope, so its bytes are on disk before a store opens the
// path. A failed QVERIFY here returns only from this helper.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTripKeepsEveryValue()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        const core::Settings saved = changedEverywhere();
        {
            // Scoped so this store is gone before the reading store is made on the same path, so
            // the read comes from the saved file.
            core::SettingsStore store(path);
            saved.write(store);
            QVERIFY(store.save());
        }
        core::SettingsStore store(path);
        const core::Settings read = core::Settings::read(store, kSounds);
        QVERIFY(read == saved);
        QVERIFY(store.problems().isEmpty());
        QVERIFY(store.problemLine().isEmpty());
        // Nothing stored at all reads as the start-up state, silently.
        core::SettingsStore empty(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(core::Settings::read(empty, kSounds) == core::Settings());
        QVERIFY(empty.problemLine().isEmpty());
    }

    // Each row gives a file's bytes and the keys that must be reported as problems, in any order.
    void damagedFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("badKeys");
        QTest::newRow("empty") << QByteArray() << QStringList();
        // The explicit length of 17 keeps the bytes after the leading zero byte, which would
        // otherwise end the array at once.
        QTest::newRow("garbage bytes") << QByteArray("\x00\xff\xfe[[[\x01=\x02\n\x7f\x80=\xc3\x28\n", 17)
                                       << QStringList();
        QTest::newRow("truncated") << QByteArray("[music]\ntempo=1") << QStringList();
        // Each of the four values has the wrong type: text for a number, a word that is not a
        // boolean, a stored variant for the note, and text for a rectangle.
        QTest::newRow("wrong types") << QByteArray("[music]\ntempo=abc\ndotted=perhaps\nnote=@Variant(\\0\\0\\0\\x7f)\n"
                                                   "[windows]\nMain=here\n")
                                     << QStringList {QStringLiteral("music/tempo"), QStringLiteral("music/dotted"),
                                                     QStringLiteral("music/note"), QStringLiteral("windows/Main")};
        // Every value in this file is bad, so all twelve keys are expected back, language=de among
        // them.
        QTest::newRow("out of range") << QByteArray(
            "[music]\ntempo=1000\nmeasures=-1\ntuplet=8\n[metronome]\nvolume=101\n"
            "pan=-101\nsound=../../etc/passwd\n[disk]\nbitsRow=12\n"
            "tracks=12345\nrecordingTime=1e400\n[preferences]\n"
            "visualOffsetMs=1000\nlanguage=de\n[windows]\nMain=0 0 0 0\n")
                                      << QStringList {QStringLiteral("music/tempo"),
                                                      QStringLiteral("music/tuplet"),
                                                      QStringLiteral("music/measures"),
                                                      QStringLiteral("metronome/sound"),
                                                      QStringLiteral("metronome/volume"),
                                                      QStringLiteral("metronome/pan"),
                                                      QStringLiteral("disk/bitsRow"),
                                                      QStringLiteral("disk/tracks"),
                                                      QStringLiteral("disk/recordingTime"),
                                                      QStringLiteral("windows/Main"),
                                                      QStringLiteral("preferences/visualOffsetMs"),
                                                      QStringLiteral("preferences/language")};
    }

    void damagedFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, badKeys);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        writeFile(path, content);
        core::SettingsStore store(path);
        const core::Settings read = core::Settings::read(store, kSounds);
        // What was bad reads as the default; everything else as the default too here, since
        // no good value was stored (the truncated "tempo=1" is a good value).
        core::Settings expected;
        // The file ends right after "tempo=1", which still reads as a complete, valid tempo of 1.
        if (QByteArray(QTest::currentDataTag()) == "truncated")
            expected.tempo = 1;
        QVERIFY(read == expected);
        QStringList problems = store.problems();
        problems.sort();
        badKeys.sort();
        // For a file the store cannot read, the list of keys is not compared; only the non-empty
        // problem line below is required.
        if (!store.unreadable())
            QCOMPARE(problems, badKeys);
        // The line is empty only when no key was bad and the file was readable: the "empty" row
        // gives an empty line, and "wrong types" gives a non-empty one.
        QCOMPARE(store.problemLine().isEmpty(), badKeys.isEmpty() && !store.unreadable());
        // The report must fit on one line.
        QVERIFY(!store.problemLine().contains(QLatin1Char('\n')));
    }

    // Bad values fall back one key at a time: tempo=abc and volume=200 read as the default 60,
    // while measures=12 and pan=25 are kept.
    void goodValuesSurviveBadNeighbours()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        writeFile(path, "[music]\ntempo=abc\nmeasures=12\n[metronome]\nvolume=200\npan=25\n");
        core::SettingsStore store(path);
        const core::Settings read = core::Settings::read(store, kSounds);
        QCOMPARE(read.tempo, 60);
        QCOMPARE(read.measures, 12);
        QCOMPARE(read.volume, 60);
        QCOMPARE(read.pan, 25);
    }

    void unwritableFolderIsReportedNotFatal()
    {
        // Root ignores the folder's permission bits, so the save would succeed.
        if (geteuid() == 0)
            QSKIP("root writes into any folder");
        QTemporaryDir dir;
        // Without write permission the "sub" folder cannot be created, so save has nowhere to
        // write.
        QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner));
        core::SettingsStore store(dir.filePath(QStringLiteral("sub/metrivo.ini")));
        changedEverywhere().write(store);
        QVERIFY(!store.save());
        QVERIFY(store.problemLine().contains(QStringLiteral("could not be saved")));
        // Write permission is given back so that QTemporaryDir can remove the folder when it is
        // destroyed.
        QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void unwritablePathIsReportedNotFatal()
    {
        // A file standing where the folder should be cannot be written into, even by root.
        QTemporaryDir dir;
        writeFile(dir.filePath(QStringLiteral("blocker")), "x");
        // "blocker" is a plain file, so a path that treats it as a folder can never be created.
        core::SettingsStore store(dir.filePath(QStringLiteral("blocker/metrivo.ini")));
        changedEverywhere().write(store);
        QVERIFY(!store.save());
        QVERIFY(store.problemLine().contains(QStringLiteral("could not be saved")));
    }
};

// No window is shown, so the test runs without a display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
