// Start-up with remembered settings, each case in a fresh program of its own: the page in view
// is complete when the window is shown, and the direct-to-disk page has its remembered values
// whenever it is built (after the first frame, or at once when a command or a save needs it).
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "app/settingsio.h"
#include "logic/base/settings.h"
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/musicpage/musiccalc.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QProcess>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The same variable picks the case and marks a run as the program side: main() reads it to decide
// whether to run one case inside the real application or to act as the test runner that starts
// such runs.
const char *const kModeVariable = "METRIVO_TEST_START_MODE";

// What the settings file of every case holds beyond the defaults.
core::Settings remembered(int page)
{
    core::Settings s;
    // Page 1 is the direct-to-disk page and 0 the music page; the writer in rememberedDiskValues
    // and the checks in runCase pick the page with the same mode test, so the file written and the
    // values expected stay in step.
    s.page = page;
    s.tracks = QStringLiteral("24");
    s.bitsRow = 6;
    s.ratesRow = 2;
    s.recordingTime = QStringLiteral("3");
    s.timeUnitRow = 2;
    return s;
}

// The program side of a case: returns what went wrong, empty when nothing did.
QStringList runCase(const QString &mode)
{
    // Faults are collected rather than ending at the first, so one run reports every mismatch on
    // standard error.
    QStringList faults;
    auto check = [&faults](bool ok, const char *what) {
        if (!ok)
            faults << QLatin1String(what);
    };
    // Without the window nothing can be checked, so the case ends at once with a single fault.
    Main *main = Main::existing();
    if (!main)
        return {QStringLiteral("no main window")};
    const core::Settings want = remembered(mode == QLatin1String("disk-page-in-view") ? 1 : 0);
    // Recording time is optional because the command-at-once case overwrites it on entry to the
    // page; every other field is checked in each case that reads the page.
    auto holdsRemembered = [&](bool recordingTimeToo) {
        DTDCalc *d = main->diskPage();
        check(d->NumberOfTracks->text() == want.tracks, "tracks");
        check(d->Bits->currentIndex() == want.bitsRow, "bits");
        check(d->Rates->currentIndex() == want.ratesRow, "rate");
        check(d->TimeUnits->currentIndex() == want.timeUnitRow, "time unit");
        if (recordingTimeToo)
            check(d->RecordingTime->text() == want.recordingTime, "recording time");
    };

    // Every check but the last case's runs before the event loop has run once.
    if (mode == QLatin1String("disk-page-in-view")) {
        // Asked first, before any call to diskPage(), so the answer reflects only what start-up
        // did.
        check(main->hasDiskPage(), "page in view built before the window is shown");
        check(main->PagePanel1->currentIndex() == 1, "remembered page in view");
        check(main->diskPage()->isVisible(), "page visible");
        holdsRemembered(true);
    } else if (mode == QLatin1String("command-at-once")) {
        check(main->PagePanel1->currentIndex() == 0, "music page in view");
        // The command runs before the event loop has turned once, since runCase is called straight
        // after the application is constructed in main().
        main->runCommand(QStringLiteral("DtoDCalc"));
        check(main->PagePanel1->currentIndex() == 1, "command shows the page");
        check(main->diskPage()->isVisible(), "page visible");
        check(!main->MusicCalc1->isVisible(), "music page hidden");
        // Entering the page writes 1 into the recording time, as it always did.
        holdsRemembered(false);
        // The remembered recording time is 3, so finding 1 here shows that entry wrote over it.
        check(main->diskPage()->RecordingTime->text() == QLatin1String("1"), "recording time on entry");
    } else if (mode == QLatin1String("saved-at-once")) {
        // A default Settings is passed as the base, so every value compared below must come from
        // the window, from the remembered file, even though the disk page was never shown.
        const core::Settings saved = app::capture(*main, core::Settings());
        check(saved.page == 0, "saved page");
        check(saved.tracks == want.tracks, "saved tracks");
        check(saved.bitsRow == want.bitsRow, "saved bits");
        check(saved.ratesRow == want.ratesRow, "saved rate");
        check(saved.recordingTime == want.recordingTime, "saved recording time");
        check(saved.timeUnitRow == want.timeUnitRow, "saved time unit");
    } else if (mode == QLatin1String("built-after-first-frame")) {
        // Waits up to 5 seconds, letting each pass of the event loop run for at most 20 ms, and
        // stops as soon as the page exists.
        const QDeadlineTimer deadline(5000);
        while (!main->hasDiskPage() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        check(main->hasDiskPage(), "page built without a command");
        // Two pages and the disk page at index 1: it was added after the music page, not in its
        // place.
        check(main->PagePanel1->count() == 2 && main->PagePanel1->widget(1) == main->diskPage(), "second in the stack");
        check(main->PagePanel1->currentIndex() == 0, "music page still in view");
        check(main->MusicCalc1->isVisible() && !main->diskPage()->isVisible(), "only the music page visible");
        holdsRemembered(true);
    } else {
        // A mode with no branch counts as a fault, so a mistyped data row fails instead of passing
        // with no checks.
        faults << QStringLiteral("unknown case ") + mode;
    }
    return faults;
}

} // namespace

class TestStartPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row's string must match one branch of runCase.
    void rememberedDiskValues_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::newRow("disk page remembered in view") << QStringLiteral("disk-page-in-view");
        QTest::newRow("command before the first frame") << QStringLiteral("command-at-once");
        QTest::newRow("saved before the first frame") << QStringLiteral("saved-at-once");
        QTest::newRow("built after the first frame") << QStringLiteral("built-after-first-frame");
    }

    void rememberedDiskValues()
    {
        QFETCH(QString, mode);
        // The directory and its file are removed when this function returns, which is after the
        // child has finished.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        {
            core::SettingsStore store(path);
            remembered(mode == QLatin1String("disk-page-in-view") ? 1 : 0).write(store);
            QVERIFY(store.save());
        }
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("METRIVO_SETTINGS"), path);
        env.insert(QLatin1String(kModeVariable), mode);
        program.setProcessEnvironment(env);
        // The child is this same test executable with no arguments; the mode variable sends it
        // down the program side of main().
        program.start(QCoreApplication::applicationFilePath(), {});
        // A child that hangs past 60 seconds fails the row.
        QVERIFY(program.waitForFinished(60000));
        const QByteArray report = program.readAllStandardError();
        // The child's fault lines become the failure message, one per fault.
        QVERIFY2(program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0, report.constData());
    }
};

int main(int argc, char **argv)
{
    const QString mode = qEnvironmentVariable(kModeVariable);
    if (!mode.isEmpty()) {
        // runCase is called on the constructed application without exec(), so the first three
        // cases see the state before any event is handled.
        Metrivo app(argc, argv);
        const QStringList faults = runCase(mode);
        for (const QString &f : faults)
            std::fprintf(stderr, "start case %s: %s\n", qPrintable(mode), qPrintable(f));
        return faults.isEmpty() ? 0 : 1;
    }
    // The runner needs no windows of its own; only the child builds the GUI.
    QCoreApplication app(argc, argv);
    TestStartPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_start_page.moc"
