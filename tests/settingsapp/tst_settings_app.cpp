// Remembered settings in the running program: what the pages show is captured, and putting it
// back through the handlers gives the same controls, texts and results.
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "app/settingsio.h"
#include "dtdcalc/dtdcalc.h"
#include "musiccalc/musiccalc.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

class TestSettingsApp : public QObject
{
    Q_OBJECT

    static void retype(QLineEdit *e, const QString &text)
    {
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }

private Q_SLOTS:
    void restoresWhatAUserChanged()
    {
        Main *main = Main::instance();
        MusicCalc *m = main->MusicCalc1;
        DTDCalc *d = main->DTDCalc1;

        // A user's session: tempo, note, tuplet, sound, pan, accent, then the disk page.
        retype(m->TempoTxt, QStringLiteral("123"));
        m->sn_MouseDown();
        m->Tuplets->setCurrentIndex(0);
        m->TupletOSwitch_Action();
        retype(m->Measures1, QStringLiteral("12"));
        QVERIFY(main->runCommand(QStringLiteral("MetClap")));
        m->MetPan->setValue(-40);
        m->AccentSwitch_Action();
        main->PagePanel1->setCurrentIndex(1);
        d->Bits->setCurrentIndex(6);
        retype(d->NumberOfTracks, QStringLiteral("24"));
        retype(d->RecordingTime, QStringLiteral("3"));
        d->TimeUnits->setCurrentIndex(2);

        const QString results = m->Results->text();
        const QString status = d->Status->text();
        const QString rate = d->TransRateTxt->text();
        const core::Settings saved = app::capture(*main, core::Settings());
        QCOMPARE(saved.tempo, 123);
        QCOMPARE(saved.marking, 0);
        QCOMPARE(saved.note, QStringLiteral("sn"));
        QCOMPARE(saved.sound, QStringLiteral("MetClap"));
        QCOMPARE(saved.pan, -40);
        QCOMPARE(saved.page, 1);
        QCOMPARE(saved.tracks, QStringLiteral("24"));

        // Through a file, as between two runs.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        {
            core::SettingsStore store(path);
            saved.write(store);
            QVERIFY(store.save());
        }
        core::SettingsStore store(path);
        const core::Settings read = core::Settings::read(store, app::soundItemNames());
        QVERIFY(read == saved);

        // Something else on screen, then the saved state back.
        main->PagePanel1->setCurrentIndex(0);
        m->Metronome->setCurrentIndex(9);
        m->qt_MouseDown();
        m->TupletOSwitch_Action();
        QVERIFY(main->runCommand(QStringLiteral("Woodblock2")));
        m->MetPan->setValue(10);
        m->AccentSwitch_Action();
        main->PagePanel1->setCurrentIndex(1);
        retype(d->NumberOfTracks, QStringLiteral("2"));
        QVERIFY(m->Results->text() != results);

        app::apply(*main, read);
        QCOMPARE(m->Results->text(), results);
        QCOMPARE(m->TempoTxt->text(), QStringLiteral("123"));
        QCOMPARE(m->MetPan->value(), -40);
        QCOMPARE(main->metSndMenuCurr_men->objectName(), QStringLiteral("MetClap"));
        QVERIFY(main->metSndMenuCurr_men->isChecked());
        QCOMPARE(main->PagePanel1->currentIndex(), 1);
        QCOMPARE(d->Status->text(), status);
        QCOMPARE(d->TransRateTxt->text(), rate);
        QVERIFY(app::capture(*main, core::Settings()) == saved);
    }
};

int main(int argc, char **argv)
{
    Metrivo app(argc, argv);
    TestSettingsApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_app.moc"
