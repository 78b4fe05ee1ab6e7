// Installs the build into a temporary prefix and checks the layout, then runs a copy of this
// test inside <prefix>/bin so the resource lookup runs exactly as for the installed program.
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"

#include <QGuiApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Probe mode: report where the resources were found and what loads from there.
int probe()
{
    // The folder that the resource lookup settles on for this executable's location.
    const QString folder = core::resourcesFolder();
    int pictures = 0, sounds = 0;
// The list macro expands once per picture, counting each one whose loader returns non-null.
#define COUNT_PICTURE(name) pictures += Res::name() != nullptr;
    METRIVO_PICTURES(COUNT_PICTURE)
#undef COUNT_PICTURE
    for (const Res::NamedSound &s : Res::allSounds())
        sounds += s.get() != nullptr;
    // One key=value per line. The parent matches each line with its newline, so pictures=19 cannot
    // match pictures=190.
    QTextStream(stdout) << "folder=" << folder << "\npictures=" << pictures << "\nsounds=" << sounds
                        << "\nfrench=" << Glob::L_Gen_Lang(QStringLiteral("fr")) << "\n";
    return 0;
}

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void installedProgramFindsItsResources();
};

void TestInstall::installedProgramFindsItsResources()
{
    // The prefix is removed with its contents at the end of the test, including the copied probe.
    QTemporaryDir prefix;
    QVERIFY(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Runs cmake --install of the build tree into the fresh prefix. The channels are merged, so a
    // failure shows the whole output; the install has 120 s.
    install.start(
        QStringLiteral(METRIVO_CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(METRIVO_BINARY_DIR), QStringLiteral("--prefix"), prefix.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());

    const QDir root(prefix.path());
    for (const char *file :
         {"bin/metrivo", "share/applications/com.corvanta.Metrivo.desktop",
          "share/metainfo/com.corvanta.Metrivo.metainfo.xml",
          "share/icons/hicolor/scalable/apps/com.corvanta.Metrivo.svg", "share/metrivo/translations/metrivo_fr.qm"})
        QVERIFY2(root.exists(QString::fromLatin1(file)), file);
    // 19 SVG pictures and 30 WAV sounds must be installed; the probe must then load the same
    // counts.
    QCOMPARE(QDir(root.filePath(QStringLiteral("share/metrivo/pictures"))).entryList({QStringLiteral("*.svg")}).size(),
             19);
    QCOMPARE(QDir(root.filePath(QStringLiteral("share/metrivo/sounds"))).entryList({QStringLiteral("*.wav")}).size(),
             30);

    // A copy of this executable in <prefix>/bin resolves the resources as the installed program does.
    const QString probeExe = root.filePath(QStringLiteral("bin/metrivo-probe"));
    // The copy must sit in <prefix>/bin so that resourcesFolder() resolves as for the installed
    // program. QFile::copy fails if the target exists, but the prefix is fresh.
    QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), probeExe));
    QProcess run;
    run.start(probeExe, {QStringLiteral("--probe")});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitCode(), 0);
    const QString out = QString::fromUtf8(run.readAllStandardOutput());
    // cleanPath normalises the expected folder, and the trailing newline forbids a longer path
    // matching.
    QVERIFY2(out.contains(QStringLiteral("folder=") + QDir::cleanPath(root.filePath(QStringLiteral("share/metrivo")))
                          + QLatin1Char('\n')),
             qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("pictures=19\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("sounds=30\n")), qPrintable(out));
    QVERIFY2(out.contains(QStringLiteral("french=French\n")), qPrintable(out));
}

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    // The same binary acts as the probe when given --probe and skips the test runner; the
    // QGuiApplication is created first either way.
    if (argc > 1 && qstrcmp(argv[1], "--probe") == 0)
        return probe();
    TestInstall test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_install.moc"
