// The metronome on the music panel of the running application: what starts, stops, halts or
// leaves it alone, the slider legends, the icon's double-click, the sound menu and the keys.
#include "app/mainmenubar.h"
#include "app/mainwindow.h"
#include "support/menulookup.h"
#include "app/metrivoapp.h"
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"
#include "widgets/musicpage/metronomekeys.h"
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"

#include <QAction>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

namespace {

// Drives the metronome on the music panel of the running application through its widgets, menus
// and keys, and after each step checks the engine's flags and timers. initTestCase takes the
// window from Main::existing() and its MusicCalc page and checks the state everything starts from:
// precise timer, stopped, beat counter at 1 at a fixed position. init turns the metronome off and
// shows page 0 before every test, so no case inherits a running metronome or another page.
// running() and stopped() each need the engine flag and the MetTimer_Time timer to agree. A halt
// (timer off, flag still set) is therefore neither of the two. The helpers retype fields and read
// the sound menu's marks for the tests.
void retype(QLineEdit *field, const QString &keys)
{
    field->setFocus();
    // Ctrl+A selects the whole text so the typed keys replace it instead of appending; with empty
    // keys the text is only left selected, which tempoZeroDoesNotStart then clears with Backspace.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, keys);
}

QStringList checkedSoundItems()
{
    QStringList names;
    // Each checked action in the sound submenu is listed by object name, a name shared by several
    // checked actions only once, so a single mark compares equal to a one-element list.
    for (QAction *a : MainMenuBar::instance()->item(QStringLiteral("OptionsMetronomesound…"))->menu()->findChildren<QAction *>())
        if (a->isChecked() && !names.contains(a->objectName()))
            names << a->objectName();
    return names;
}

} // namespace

class TestMetronomePanel : public QObject
{
    Q_OBJECT
    Main *main_ = nullptr;
    MusicCalc *p = nullptr;

    // Both the engine flag and the tick timer must be on.
    bool running() const { return p->metEngine().metState_bln && p->MetTimer_Time->isActive(); }
    // Both must be off; a halt with the flag still set makes this and running() false together.
    bool stopped() const { return !p->metEngine().metState_bln && !p->MetTimer_Time->isActive(); }
    void clickIcon() { QTest::mouseClick(p->Met_Image, Qt::LeftButton); }

private Q_SLOTS:
    void initTestCase()
    {
        main_ = Main::existing();
        QVERIFY(main_);
        p = main_->MusicCalc1;
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_));
        QCOMPARE(p->MetTimer_Time->timerType(), Qt::PreciseTimer);
        QVERIFY(stopped());
        QCOMPARE(p->beatsCount->text(), QStringLiteral("1"));
        // The beat counter's position within the page is pinned to (606, 162).
        QCOMPARE(p->beatsCount->mapTo(p, QPoint(0, 0)), QPoint(606, 162));
    }
    void init()
    {
        // Stops whatever the previous case left running, whichever state it was in.
        p->metOff();
        main_->PagePanel1->setCurrentIndex(0);
    }

    void whatStopsTheMetronome_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("keepsRunning");
        QTest::newRow("tempo typed") << "tempo" << false;
        QTest::newRow("tempo marking chosen") << "marking" << false;
        QTest::newRow("volume slider") << "volume" << false;
        QTest::newRow("numerator typed") << "numerator" << true;
        QTest::newRow("pan slider") << "pan" << true;
        QTest::newRow("accent switch") << "accent" << true;
        QTest::newRow("note value") << "note" << true;
        QTest::newRow("tempo unit") << "unit" << true;
        QTest::newRow("direct-to-disk page") << "page" << true;
    }
    void whatStopsTheMetronome()
    {
        QFETCH(QString, action);
        QFETCH(bool, keepsRunning);
        // 120 bpm gives a period of 60000 / 120 = 500 ms, checked below.
        retype(p->TempoTxt, QStringLiteral("120"));
        clickIcon();
        QVERIFY(running());
        QCOMPARE(p->metEngine().metPeriod_int, 500);
        if (action == "tempo") {
            retype(p->TempoTxt, QStringLiteral("90"));
        } else if (action == "marking") {
            p->Metronome->setCurrentIndex(2);
        } else if (action == "volume") {
            p->MetVol->setValue(40);
            QCOMPARE(p->metEngine().metVol_int, 40);
            p->MetVol->setValue(60);
        } else if (action == "numerator") {
            // Presetting the beat counter to 3 makes its reset to 1 by the typed numerator
            // visible; the row then types 4 back.
            p->metEngine().beatsCount_int = 3;
            retype(p->TSigNum, QStringLiteral("3"));
            QCOMPARE(p->metEngine().beatsCount_int, 1);
            QCOMPARE(p->metEngine().beatsRes_int, 4);
            retype(p->TSigNum, QStringLiteral("4"));
        } else if (action == "pan") {
            p->MetPan->setValue(-50);
            QCOMPARE(p->metEngine().metPan_int, -50);
            p->MetPan->setValue(0);
        } else if (action == "accent") {
            // Two clicks turn the accent off and on again, checking the colours of each state, so
            // the row ends with the accent as it began.
            QTest::mouseClick(p->AccentSwitch, Qt::LeftButton);
            QVERIFY(!p->metEngine().AccFlag_bln);
            QCOMPARE(p->AccentSwitch->backgroundColor(), QColor(0xFF, 0xFF, 0xFF));
            QCOMPARE(p->AccentSwitch->captionColor(), QColor(0x00, 0x00, 0x00));
            QTest::mouseClick(p->AccentSwitch, Qt::LeftButton);
            QVERIFY(p->metEngine().AccFlag_bln);
            QCOMPARE(p->AccentSwitch->backgroundColor(), QColor(0x00, 0x00, 0xFF));
        } else if (action == "note") {
            // Each row clicks away from the quarter and back, so only the effect of the change on
            // the metronome is measured.
            QTest::mouseClick(p->hf, Qt::LeftButton);
            QTest::mouseClick(p->qt, Qt::LeftButton);
        } else if (action == "unit") {
            QTest::mouseClick(p->hft, Qt::LeftButton);
            QTest::mouseClick(p->qtt, Qt::LeftButton);
        } else if (action == "page") {
            QTest::mouseClick(p->ShowDTD, Qt::LeftButton);
            // init puts the page index back to 0 for the next case.
            QCOMPARE(main_->PagePanel1->currentIndex(), 1);
        }
        // Comparing both catches a halt, which would fail either row.
        QCOMPARE(running(), keepsRunning);
        QCOMPARE(stopped(), !keepsRunning);
    }

    void legendDoubleClicks_data()
    {
        QTest::addColumn<bool>("onVolume");
        QTest::addColumn<int>("volumeBefore");
        QTest::addColumn<bool>("halts"); // else the metronome stops properly
        // Pan at 70 is moved to 0 and halts; volume already at 60 halts too; volume at 30 is moved
        // to 60 and stops fully.
        QTest::newRow("Pan") << false << 60 << true;
        QTest::newRow("Vol at 60") << true << 60 << true;
        QTest::newRow("Vol elsewhere") << true << 30 << false;
    }
    void legendDoubleClicks()
    {
        QFETCH(bool, onVolume);
        QFETCH(int, volumeBefore);
        QFETCH(bool, halts);
        p->MetVol->setValue(volumeBefore);
        p->MetPan->setValue(70);
        clickIcon();
        QVERIFY(running());
        QTest::mouseDClick(onVolume ? p->MetVolCanv : p->MetPanCanv, Qt::LeftButton);
        if (onVolume) {
            QCOMPARE(p->MetVol->value(), 60);
            QCOMPARE(p->metEngine().metVol_int, 60);
        } else {
            QCOMPARE(p->MetPan->value(), 0);
            QCOMPARE(p->metEngine().metPan_int, 0);
        }
        // In every row the ticks end; only the engine flag tells a halt from a stop.
        QVERIFY(!p->MetTimer_Time->isActive());
        QCOMPARE(p->metEngine().metState_bln, halts);
        if (halts) {
            clickIcon(); // silent: takes the stop branch
            QVERIFY(stopped());
        }
        // A click from the stopped state starts again; pan goes back to 0 for later cases.
        clickIcon();
        QVERIFY(running());
        p->MetPan->setValue(0);
        // Stopped: only the value and the slider are reset.
        p->metOff();
        p->MetPan->setValue(-20);
        QTest::mouseDClick(p->MetPanCanv, Qt::LeftButton);
        QCOMPARE(p->MetPan->value(), 0);
        QVERIFY(stopped());
    }

    void legendsArePainted()
    {
        for (QWidget *legend : {static_cast<QWidget *>(p->MetVolCanv), static_cast<QWidget *>(p->MetPanCanv)}) {
            const QImage img = legend->grab().toImage();
            QCOMPARE(img.pixelColor(20, 18), QColor(0, 0, 0)); // the black square from (10, 10)
            int white = 0;
            // Counts white pixels in rows 0 to 10 across the full width of the grab.
            for (int y = 0; y < 11; ++y)
                for (int x = 0; x < img.width(); ++x)
                    white += img.pixelColor(x, y) == QColor(255, 255, 255);
            QVERIFY(white > 10); // the word, above its baseline at y 11
        }
    }

    // Each press of a double-click is a click: the metronome toggles twice; the animation switches.
    void iconDoubleClick_data()
    {
        QTest::addColumn<bool>("wasRunning");
        QTest::newRow("running") << true;
        QTest::newRow("stopped") << false;
    }
    void iconDoubleClick()
    {
        QFETCH(bool, wasRunning);
        if (wasRunning)
            clickIcon();
        // The animation flag before the clicks; a double-click flips it exactly once.
        const bool animation = p->metEngine().metFlashOn_bln;
        clickIcon(); // first press
        QTest::mouseDClick(p->Met_Image, Qt::LeftButton); // second press, as a double-click
        QCOMPARE(running(), wasRunning);
        QCOMPARE(p->metEngine().metFlashOn_bln, !animation);
        if (wasRunning)
            QVERIFY(p->MetTimer_Vol->isActive()); // a fresh start, with its mute
        // Flips the animation back so later cases see the setting they started with.
        if (p->metEngine().metFlashOn_bln != animation)
            p->metEngine().toggleAnimation();
    }

    void soundMenu()
    {
        // The starting sound is Woodblock1, marked alone and loaded in the engine.
        QAction *woodblock1 = main_->chosenSoundItem();
        QCOMPARE(woodblock1->objectName(), QStringLiteral("Woodblock1"));
        QCOMPARE(checkedSoundItems(), QStringList {QStringLiteral("Woodblock1")});
        QCOMPARE(p->metEngine().metSound_snd(), Res::Woodblk1());
        clickIcon();
        // The action may be a child of the main window or only of the menu bar, so both are
        // searched.
        QAction *bell2 = main_->findChild<QAction *>(QStringLiteral("MetBell2"));
        if (!bell2)
            bell2 = MainMenuBar::instance()->findChild<QAction *>(QStringLiteral("MetBell2"));
        QVERIFY(bell2);
        bell2->trigger();
        QVERIFY(running()); // no stop, no restart
        QCOMPARE(p->metEngine().metSound_snd(), Res::Bell2());
        QCOMPARE(p->metEngine().metSoundAcc_snd(), Res::Bell2H());
        QCOMPARE(p->metEngine().soundStem(), QStringLiteral("Bell2"));
        QCOMPARE(checkedSoundItems(), QStringList {QStringLiteral("MetBell2")});
        bell2->trigger(); // the current entry again: it keeps the mark
        QCOMPARE(checkedSoundItems(), QStringList {QStringLiteral("MetBell2")});
        QCOMPARE(p->metEngine().metSound_snd(), Res::Bell2());
        // Hidden entries are refused by runCommand and change neither the mark nor the sound.
        for (const char *hidden : {"Woodblock3", "MetBell3", "MetBell4", "MetBell5"})
            QVERIFY(!main_->runCommand(QLatin1String(hidden)));
        QCOMPARE(checkedSoundItems(), QStringList {QStringLiteral("MetBell2")});
        QCOMPARE(p->metEngine().metSound_snd(), Res::Bell2());
        // MetClap is accepted and brings its own accent sound.
        QVERIFY(main_->runCommand(QStringLiteral("MetClap")));
        QCOMPARE(p->metEngine().metSoundAcc_snd(), Res::ClapH());
        QVERIFY(main_->runCommand(QStringLiteral("Woodblock1")));
        QCOMPARE(checkedSoundItems(), QStringList {QStringLiteral("Woodblock1")});
        QCOMPARE(p->metEngine().metSound_snd(), Res::Woodblk1());
        QVERIFY(running());
    }

    // The space bar toggles the metronome from any field and page; Return lets go of the focus.
    // (Press lengths and auto-repeat: tst_metronome_keys.)
    void keyboard()
    {
        // Keys are sent to the window rather than the field, so they take the same path as a real
        // keyboard while the field has the focus.
        QWindow *window = main_->windowHandle();
        p->TempoTxt->setFocus();
        QVERIFY(p->TempoTxt->hasFocus());
        const QString tempo = p->TempoTxt->text();
        QTest::keyPress(window, Qt::Key_Space);
        QVERIFY(running());
        QCOMPARE(p->TempoTxt->text(), tempo); // no space typed into the field
        QTest::keyRelease(window, Qt::Key_Space);
        QVERIFY(running());
        QTest::keyClick(window, Qt::Key_Return);
        // After Return, either nothing has the focus or the focused widget is not a line edit.
        QVERIFY(!QApplication::focusWidget() || !qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        // On the direct-to-disk page the space bar still reaches the metronome and stops it.
        QTest::mouseClick(p->ShowDTD, Qt::LeftButton);
        QTest::keyClick(window, Qt::Key_Space);
        QVERIFY(stopped());
        QVERIFY(!p->metKeys->isDown());
    }

    void tempoZeroDoesNotStart()
    {
        // A tempo of 0 leaves a click on the icon without effect; an empty field does the same.
        retype(p->TempoTxt, QStringLiteral("0"));
        clickIcon();
        QVERIFY(stopped());
        retype(p->TempoTxt, QString());
        QTest::keyClick(p->TempoTxt, Qt::Key_Backspace);
        clickIcon();
        QVERIFY(stopped());
        // Leaves a valid tempo of 60 in the field.
        retype(p->TempoTxt, QStringLiteral("60"));
    }
};

int main(int argc, char **argv)
{
    // The application object is built here, before qExec, instead of by a test macro; initTestCase
    // requires Main::existing() to return its window.
    Metrivo app(argc, argv);
    TestMetronomePanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_metronome_panel.moc"
