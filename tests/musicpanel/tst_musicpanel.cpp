// The music calculator panel driven as a user drives it: clicks on the picture buttons, keys
// typed into the fields, choices in the lists. The whole application starts first.
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/help/help.h"
#include "app/mainmenubar.h"
#include "app/mainwindow.h"
#include "support/menulookup.h"
#include "app/metrivoapp.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QValidator>
#include <memory>

using musiccalc::Canvas;

namespace {

// Expected results text for the panel's default state: 60 BPM Lento, a quarter note, one measure
// of 4/4. At 60 quarter notes a minute a quarter lasts 60000 / 60 = 1000 ms, and four of them make
// 4 seconds. startUp compares the main window's panel with it, and zeroTempoAndDenominator
// compares a restored panel with it.
const QString kStartText = QStringLiteral(
    "At a tempo of 60 BPM (Lento) quarter notes to the minute,  the quarter note, lasts 1000 milliseconds "
    "(or 1 second)\n"
    "\n"
    "1 measure in 4/4 time lasts 4 seconds\n"
    "i.e. 0 hour(s), 0 minute(s), 4 second(s) and 0 millisecond(s)");

// The French form of kStartText. It is expected instead whenever the panel's language_int is 2.
const QString kStartTextFr = QStringLiteral(
    "Au tempo de 60 BPM (Lento) noires \u00e0 la minute,  la noire, dure 1000 millisecondes (ou 1 seconde)\n"
    "\n"
    "1 mesure en 4/4 dure 4 secondes\n"
    "soit 0 heure(s), 0 minute(s), 4 seconde(s) et 0 milliseconde(s)");

// Select the field's whole text and type, as a user does.
void retype(QLineEdit *field, const QString &keys)
{
    // Focus comes first so that Ctrl+A and the typed keys reach this field and not whichever
    // widget held focus before.
    field->setFocus();
    // Ctrl+A selects the whole text, so the keys replace the old value instead of being inserted
    // into it.
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    // With no keys, Backspace deletes the selection and leaves the field empty.
    // zeroTempoAndDenominator and frenchWording use this to test an empty tempo.
    if (keys.isEmpty())
        QTest::keyClick(field, Qt::Key_Backspace);
    else
        QTest::keyClicks(field, keys);
}

QStringList lines(const MusicCalc &p) { return p.Results->text().split(QLatin1Char('\n')); }

// Returns the object names of the given canvases whose backdrop equals Res::BGOn(), in the order
// passed. Callers use it to check that exactly one button per group is lit. Every caller first
// makes sure BGOn and BGOff differ, because otherwise an unlit button would also match.
QStringList selectedAmong(std::initializer_list<Canvas *> buttons)
{
    QStringList names;
    for (Canvas *c : buttons)
        if (c->backdrop() == Res::BGOn())
            names << c->objectName();
    return names;
}

// Counts visible top-level Help windows. Each match adds the bool 1 to n, so two open windows give
// 2 and none give 0.
int visibleHelpWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<Help *>(w) && w->isVisible();
    return n;
}

} // namespace

// QTest runs the private slots in declaration order. startUp and helpAndPageSwitch inspect
// MusicCalc1 in the application's main window. The rest inspect the separate MusicCalc that init
// builds.
class TestMusicPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void startUp();
    void helpAndPageSwitch();

    // The tests below drive a fresh panel each.
    void init();
    void cleanup();
    void typingTempo();
    void choosingMarking();
    void echoGuardsNeverSwallowAChange();
    void dotCarriesOver();
    void tempoUnits();
    void oneSelectionPerGroup();
    void tupletSwitch();
    void zeroTempoAndDenominator();
    void fieldsTakeDigitsOnly_data();
    void fieldsTakeDigitsOnly();
    void numeratorRestartsBar();
    void pageLook();
    void frenchWording();

private:
    // Set in initTestCase from Main::existing(). startUp and helpAndPageSwitch read and drive its
    // MusicCalc1 and PagePanel1.
    Main *main_ = nullptr;
    // The panel under test. init creates it, calls Event_Open and shows it, and cleanup destroys
    // it, so no test sees another's typing or clicks.
    std::unique_ptr<MusicCalc> p;
};

void TestMusicPanel::initTestCase()
{
    // main constructs Metrivo before qExec, so a main window is expected to exist already. If it
    // does not, QVERIFY fails here and ends the test case.
    main_ = Main::existing();
    QVERIFY(main_);
    // The window is activated and the test waits for it, so that startUp's keyboard-focus check
    // runs against an active window.
    main_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main_));
}

void TestMusicPanel::startUp()
{
    MusicCalc *m = main_->MusicCalc1;
    // language_int 2 selects the French wording for both the results text and the switch caption.
    QCOMPARE(m->Results->text(), m->language_int == 2 ? kStartTextFr : kStartText);
    QCOMPARE(m->Metronome->currentText(), QStringLiteral("Lento (52 - 68)"));
    QCOMPARE(m->Tuplets->currentIndex(), 1);
    QCOMPARE(m->TupletOSwitch->text(), m->language_int == 2 ? QStringLiteral("Non") : QStringLiteral("Off"));
    // The accent switch starts blue with a white caption, which matches AccFlag_bln being true in
    // the metronome engine.
    QCOMPARE(m->AccentSwitch->backgroundColor(), QColor(0x00, 0x00, 0xFF));
    QCOMPARE(m->AccentSwitch->captionColor(), QColor(0xFF, 0xFF, 0xFF));
    QVERIFY(m->metEngine().AccFlag_bln);
    QVERIFY(!m->firstPassage_bln);
    // The default sound stem is Woodblk1. The plain beat uses Res::Woodblk1 and the accented beat
    // uses Res::Woodblk1H.
    QCOMPARE(m->metEngine().soundStem(), QStringLiteral("Woodblk1"));
    QCOMPARE(m->metEngine().metSound_snd(), Res::Woodblk1());
    QCOMPARE(m->metEngine().metSoundAcc_snd(), Res::Woodblk1H());
    // The first entry under the menu bar's Options action is expected to start checked.
    QAction *options = menus::child(MainMenuBar::instance(), QStringLiteral("Options"));
    QVERIFY(menus::childAt(options, 0)->isChecked());
    // No text field keeps the keyboard focus once the window is active.
    QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
    // If the two backdrop resources are the same, lit and unlit buttons cannot be told apart, so
    // the selection checks are skipped.
    if (Res::BGOn() != Res::BGOff()) {
        QCOMPARE(selectedAmong({m->dw, m->wh, m->hf, m->qt, m->ei, m->sn, m->th, m->sf, m->hte}),
                 QStringList {QStringLiteral("qt")});
        QCOMPARE(selectedAmong({m->hft, m->qtt, m->eit}), QStringList {QStringLiteral("qtt")});
    }
}

void TestMusicPanel::helpAndPageSwitch()
{
    MusicCalc *m = main_->MusicCalc1;
    // The measures field is set to 7 before the page switch, so the test can check afterwards that
    // the entry and its result line survived.
    retype(m->Measures1, QStringLiteral("7"));
    QTest::mouseClick(m->OpenHelp, Qt::LeftButton);
    // A second click opens a second Help window instead of reusing the first, which is why the
    // count below is 2.
    QTest::mouseClick(m->OpenHelp, Qt::LeftButton);
    QCOMPARE(visibleHelpWindows(), 2);
    // ShowDTD closes every visible Help window and switches the page stack to index 1.
    QTest::mouseClick(m->ShowDTD, Qt::LeftButton);
    QCOMPARE(visibleHelpWindows(), 0);
    QCOMPARE(main_->PagePanel1->currentIndex(), 1);
    // Returning to page 0 must keep the typed 7 in the field and in the measure sentence, which
    // becomes plural: "7 measures in 4/4".
    main_->PagePanel1->setCurrentIndex(0);
    QCOMPARE(m->Measures1->text(), QStringLiteral("7"));
    QVERIFY(lines(*m)[2].startsWith(QStringLiteral("7 measures in 4/4")));
}

void TestMusicPanel::init()
{
    if (!main_)
        return; // initTestCase and the start-up tests
    // Event_Open runs before show, and the test then waits for the window to be exposed so that
    // later clicks and key presses land on a painted panel.
    p = std::make_unique<MusicCalc>();
    p->Event_Open();
    p->show();
    QVERIFY(QTest::qWaitForWindowExposed(p.get()));
}

void TestMusicPanel::cleanup() { p.reset(); }

void TestMusicPanel::typingTempo()
{
    // The spy counts recomputed signals. Each keystroke must trigger exactly one recomputation, so
    // after the i-th key the count is i + 1.
    QSignalSpy recomputed(p.get(), &MusicCalc::recomputed);
    p->TempoTxt->setFocus();
    // Selecting all makes the first digit replace the starting "60" instead of being added to it.
    QTest::keyClick(p->TempoTxt, Qt::Key_A, Qt::ControlModifier);
    // Tempos expected after each key of "120": "1" gives 1, "12" gives 12, "120" gives 120. Each
    // typed tempo switches the list to Manual BPM at index 0.
    const qint64 tempos[] = {1, 12, 120};
    const QString keys = QStringLiteral("120");
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(p->TempoTxt, keys[i].toLatin1());
        QCOMPARE(recomputed.count(), i + 1);
        QCOMPARE(p->tempo_int, tempos[i]);
        QCOMPARE(p->theTempo_str, QStringLiteral("Manual BPM"));
        QCOMPARE(p->Metronome->currentIndex(), 0);
        QVERIFY(
            lines(*p)[0].startsWith(QStringLiteral("At a tempo of %1 BPM (Manual BPM) quarter notes").arg(tempos[i])));
    }
    // At 120 BPM a quarter note lasts 60000 / 120 = 500 ms, which is 0.5 seconds.
    QVERIFY(lines(*p)[0].contains(QStringLiteral("lasts 500 milliseconds (or 0.5 seconds)")));
}

void TestMusicPanel::choosingMarking()
{
    // Choosing a marking writes its tempo into the field: Allegro gives 130, inside its 112 - 160
    // range.
    p->Metronome->setCurrentIndex(9); // "Allegro (112 - 160)"
    QCOMPARE(p->TempoTxt->text(), QStringLiteral("130"));
    QCOMPARE(p->tempo_int, 130);
    QCOMPARE(p->Metronome->currentIndex(), 9);
    QVERIFY(lines(*p)[0].startsWith(QStringLiteral("At a tempo of 130 BPM (Allegro) ")));

    // "Manual BPM" keeps the tempo in the field.
    p->Metronome->setCurrentIndex(0);
    QCOMPARE(p->tempo_int, 130);
    QCOMPARE(p->TempoTxt->text(), QStringLiteral("130"));
    QVERIFY(lines(*p)[0].startsWith(QStringLiteral("At a tempo of 130 BPM (Manual BPM) ")));
}

void TestMusicPanel::echoGuardsNeverSwallowAChange()
{
    // Typing while the list already shows "Manual BPM" selects nothing new.
    retype(p->TempoTxt, QStringLiteral("72"));
    QCOMPARE(p->Metronome->currentIndex(), 0);
    retype(p->TempoTxt, QStringLiteral("73"));
    QCOMPARE(p->tempo_int, 73);
    // After manual typing, choosing Allegro must still overwrite the typed 73 with 130 and name
    // Allegro in the results.
    p->Metronome->setCurrentIndex(9);
    QCOMPARE(p->tempo_int, 130);
    QCOMPARE(p->TempoTxt->text(), QStringLiteral("130"));
    QVERIFY(lines(*p)[0].startsWith(QStringLiteral("At a tempo of 130 BPM (Allegro) ")));

    // A marking whose tempo is already the field's text writes nothing new.
    retype(p->TempoTxt, QStringLiteral("60"));
    // The field already reads 60, Lento's tempo, yet the results must still switch their label
    // from Manual BPM to Lento.
    p->Metronome->setCurrentIndex(4); // "Lento (52 - 68)": 60
    QCOMPARE(p->TempoTxt->text(), QStringLiteral("60"));
    QVERIFY(lines(*p)[0].startsWith(QStringLiteral("At a tempo of 60 BPM (Lento) ")));
    // Typing after a marking was chosen moves the list back to Manual BPM, even though the typed
    // value differs from the marking's.
    retype(p->TempoTxt, QStringLiteral("90"));
    QCOMPARE(p->tempo_int, 90);
    QCOMPARE(p->Metronome->currentIndex(), 0);
    QVERIFY(lines(*p)[0].startsWith(QStringLiteral("At a tempo of 90 BPM (Manual BPM) ")));
}

void TestMusicPanel::dotCarriesOver()
{
    // The dot is set before the note is chosen and carries over to it. A dotted eighth at 60 BPM
    // lasts 500 x 1.5 = 750 ms.
    QTest::mouseClick(p->dt, Qt::LeftButton);
    QTest::mouseClick(p->ei, Qt::LeftButton);
    QCOMPARE(p->noteDur_str, QStringLiteral("750"));
    QVERIFY(lines(*p)[0].contains(QStringLiteral("the dotted eighth note, lasts 750 milliseconds (or 0.75 seconds)")));

    // A second click on the dot turns it off. The multiplier goes back to 1.0, the dot text
    // empties, the backdrop goes off and the eighth returns to 500 ms.
    QTest::mouseClick(p->dt, Qt::LeftButton);
    QCOMPARE(p->dot_dbl, 1.0);
    QVERIFY(p->dotText_txt.isEmpty());
    QVERIFY(!p->dotFlag_bln);
    QCOMPARE(p->dt->backdrop(), Res::BGOff());
    QVERIFY(lines(*p)[0].contains(QStringLiteral("the eighth note, lasts 500 milliseconds")));
}

void TestMusicPanel::tempoUnits()
{
    // Denominator 3 is typed first so the test can see the eighth-note tempo unit overwrite it
    // with 8.
    retype(p->TSigDen, QStringLiteral("3"));
    retype(p->TempoTxt, QStringLiteral("120"));
    QTest::mouseClick(p->eit, Qt::LeftButton);
    QCOMPARE(p->TSigDen->text(), QStringLiteral("8"));
    QCOMPARE(p->measDen_int, 8);
    QCOMPARE(p->tempo_int, 120);
    QCOMPARE(p->TempoTxt->text(), QStringLiteral("120"));
    QStringList l = lines(*p);
    // At 120 eighths a minute an eighth lasts 500 ms, so a quarter lasts 1000 ms and a 4/8 measure
    // lasts 4 x 500 = 2 seconds.
    QVERIFY2(l[0].contains(QStringLiteral("eighth notes to the minute,  the quarter note, lasts 1000 milliseconds")),
             qPrintable(l[0]));
    QCOMPARE(l[2], QStringLiteral("1 measure in 4/8 time lasts 2 seconds"));

    retype(p->TempoTxt, QStringLiteral("60"));
    // With the half-note unit at 60, a half lasts 1000 ms and a quarter 500 ms, and the
    // denominator becomes 2.
    QTest::mouseClick(p->hft, Qt::LeftButton);
    QCOMPARE(p->TSigDen->text(), QStringLiteral("2"));
    l = lines(*p);
    QVERIFY2(l[0].contains(QStringLiteral("half notes to the minute,  the quarter note, lasts 500 milliseconds")),
             qPrintable(l[0]));
}

void TestMusicPanel::oneSelectionPerGroup()
{
    if (Res::BGOn() == Res::BGOff())
        QSKIP("the backdrop pictures are not available");
    const auto notes = {p->dw, p->wh, p->hf, p->qt, p->ei, p->sn, p->th, p->sf, p->hte};
    const auto units = {p->hft, p->qtt, p->eit};
    // The sequence clicks wh twice and also clicks the dot, which belongs to neither group.
    // Neither may leave a group with zero or two lit buttons. The last note clicked is sn and the
    // last unit is qtt, and the dot, clicked once, stays lit.
    for (Canvas *c : {p->hte, p->hft, p->dt, p->wh, p->wh, p->eit, p->dw, p->qtt, p->sn}) {
        QTest::mouseClick(c, Qt::LeftButton);
        QCOMPARE(selectedAmong(notes).size(), 1);
        QCOMPARE(selectedAmong(units).size(), 1);
    }
    QCOMPARE(selectedAmong(notes), QStringList {QStringLiteral("sn")});
    QCOMPARE(selectedAmong(units), QStringList {QStringLiteral("qtt")});
    QCOMPARE(p->dt->backdrop(), Res::BGOn());
}

void TestMusicPanel::tupletSwitch()
{
    const QString before = p->Results->text();
    // Changing the tuplet kind while the switch is off must leave the results text exactly as it
    // was.
    p->Tuplets->setCurrentIndex(0); // duplet, while the switch reads "Off"
    QCOMPARE(p->Results->text(), before);

    QTest::mouseClick(p->TupletOSwitch, Qt::LeftButton);
    QVERIFY(p->tupOn_bln);
    QCOMPARE(p->TupletOSwitch->text(), QStringLiteral("On"));
    QCOMPARE(p->TupletOSwitch->backgroundColor(), QColor(0x00, 0x00, 0xFF));
    QCOMPARE(p->TupletOSwitch->captionColor(), QColor(0xFF, 0xFF, 0xFF));
    // Duplet, two notes in the time of three: a quarter at 60 lasts 1000 x 3 / 2.
    QVERIFY2(lines(*p)[0].endsWith(QStringLiteral(
                 "lasts 1500 milliseconds (or 1.5 seconds) \u2026 when in a 2 in the time of 3 duplet : 2:3 ")),
             qPrintable(lines(*p)[0]));

    // Switching off restores the text from before the switch was turned on, character for
    // character, along with the white box and black caption.
    QTest::mouseClick(p->TupletOSwitch, Qt::LeftButton);
    QVERIFY(!p->tupOn_bln);
    QCOMPARE(p->TupletOSwitch->text(), QStringLiteral("Off"));
    QCOMPARE(p->TupletOSwitch->backgroundColor(), QColor(0xFF, 0xFF, 0xFF));
    QCOMPARE(p->TupletOSwitch->captionColor(), QColor(0x00, 0x00, 0x00));
    QCOMPARE(p->Results->text(), before);
}

void TestMusicPanel::zeroTempoAndDenominator()
{
    // An empty tempo counts as 0. The note and measure sentences then say no duration is defined,
    // and a fourth line explains why.
    retype(p->TempoTxt, QString());
    QCOMPARE(p->TempoTxt->text(), QString());
    QCOMPARE(p->tempo_int, 0);
    QCOMPARE(p->Results->text(),
             QStringLiteral("At a tempo of 0 BPM (Manual BPM) quarter notes to the minute,  the quarter note, has no "
                            "defined duration at this tempo\n\n1 measure in 4/4 time has no defined duration\n"
                            "No duration can be given: the tempo must be at least 1 BPM."));
    // Typing an explicit "0" must give the same message as an empty field.
    retype(p->TempoTxt, QStringLiteral("0"));
    QCOMPARE(lines(*p)[3], QStringLiteral("No duration can be given: the tempo must be at least 1 BPM."));

    retype(p->TempoTxt, QStringLiteral("60"));
    // A zero denominator affects only the measure sentence and the message. The note line is still
    // worked out from tempo 60 and reads 1000 ms.
    retype(p->TSigDen, QStringLiteral("0"));
    QCOMPARE(lines(*p)[2], QStringLiteral("1 measure in 4/0 time has no defined duration"));
    QCOMPARE(lines(*p)[3],
             QStringLiteral("No duration can be given: the time-signature denominator must be at least 1."));
    QVERIFY(lines(*p)[0].endsWith(QStringLiteral("lasts 1000 milliseconds (or 1 second)")));

    retype(p->TSigDen, QStringLiteral("4"));
    // With denominator 4 and tempo 60 restored, choosing Lento brings back the whole starting text
    // exactly.
    p->Metronome->setCurrentIndex(4);
    QCOMPARE(p->Results->text(), kStartText);
}

void TestMusicPanel::fieldsTakeDigitsOnly_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("kept");
    // Each row pairs a field's object name with the text left after typing "1a2 -3.4567". Letters,
    // the space, the minus and the dot are dropped. The rows differ only in how many of the digits
    // 1 to 7 each field keeps.
    QTest::newRow("Measures1") << "Measures1"
                               << "1234";
    QTest::newRow("TSigNum") << "TSigNum"
                             << "12";
    QTest::newRow("TSigDen") << "TSigDen"
                             << "12";
    QTest::newRow("TempoTxt") << "TempoTxt"
                              << "123";
}

void TestMusicPanel::fieldsTakeDigitsOnly()
{
    QFETCH(QString, field);
    // The field is looked up by object name, so each data row's name must match the widget's
    // objectName.
    auto *f = p->findChild<QLineEdit *>(field);
    QVERIFY(f);
    retype(f, QStringLiteral("1a2 -3.4567"));
    QTEST(f->text(), "kept");
    // Backspace edits; the field may be emptied.
    f->end(false);
    QTest::keyClick(f, Qt::Key_Backspace);
    QFETCH(QString, kept);
    QCOMPARE(f->text(), kept.chopped(1));
    while (!f->text().isEmpty())
        QTest::keyClick(f, Qt::Key_Backspace);
    // Even with the field emptied, the results still have four lines, so an empty field never
    // leaves the panel without text.
    QCOMPARE(p->Results->text().split(QLatin1Char('\n')).size(), 4);
    QTest::keyClicks(f, QStringLiteral("9"));
    QCOMPARE(f->text(), QStringLiteral("9"));
    // U+0663 is a digit, but not one the fields take.
    QString other = QStringLiteral("\u0663");
    // The validator is called directly, because a key click cannot easily produce this character.
    int pos = 1;
    QCOMPARE(f->validator()->validate(other, pos), QValidator::Invalid);
}

// The page's own painting: backdrop with its black border, transparent fields, the fraction bar,
// the switches' coloured boxes, and lists that open in their own font.
void TestMusicPanel::pageLook()
{
    // page is the backdrop grey and text is the near-white used for the fraction bar. The
    // coordinates below are in the panel's own pixels.
    const QColor page(0x11, 0x11, 0x11), text(0xFE, 0xFF, 0xFF), blue(0x00, 0x00, 0xFF);
    QImage shot = p->grab().toImage();
    // Opposite corners must be black, the border drawn round the backdrop.
    QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(679, 569), QColor(Qt::black));
    QCOMPARE(shot.pixelColor(5, 5), page);
    // The measures field (180, 311, 50 x 22) shows the backdrop right of its "1".
    QCOMPARE(shot.pixelColor(224, 322), page);
    // The fraction bar at x = 390 is two pixels high: rows 319 and 320 are text-coloured, and row
    // 321 is already backdrop.
    QCOMPARE(shot.pixelColor(390, 319), text);
    QCOMPARE(shot.pixelColor(390, 320), text);
    QCOMPARE(shot.pixelColor(390, 321), page);
    // The accent switch (646, 111, 20 x 20): a box of its colour in a grey border.
    QVERIFY(p->AccentSwitch->backgroundColor().isValid());
    // Three pixels in from the switch's corner lies the coloured box. The top edge at y = 111 is
    // the grey border.
    QCOMPARE(shot.pixelColor(649, 114), p->AccentSwitch->backgroundColor());
    QCOMPARE(shot.pixelColor(656, 111), QColor(0x7F, 0x7F, 0x7F));
    // The tuplet switch (610, 301, 30 x 22) has the platform's look until it is first switched.
    QVERIFY(shot.pixelColor(613, 304) != blue);
    // The first click turns the switch on and paints it blue. The second turns it off, which
    // paints it white, not back to the platform look.
    QTest::mouseClick(p->TupletOSwitch, Qt::LeftButton);
    QCOMPARE(p->grab().toImage().pixelColor(613, 304), blue);
    QTest::mouseClick(p->TupletOSwitch, Qt::LeftButton);
    QCOMPARE(p->grab().toImage().pixelColor(613, 304), QColor(Qt::white));

    for (QComboBox *list : {p->Metronome, p->Tuplets}) {
        // A list builds its window only when it is first shown.
        QVERIFY(!list->findChild<QAbstractItemView *>());
        list->showPopup();
        // QTRY_VERIFY polls until the popup view is visible or the timeout passes, because showing
        // it need not be immediate.
        QTRY_VERIFY(list->view()->isVisible());
        // The opened list must use the combo box's own font.
        QCOMPARE(list->view()->font(), list->font());
        list->hidePopup();
    }
}

void TestMusicPanel::numeratorRestartsBar()
{
    // The beat counter is put mid-bar. Changing the numerator must reset it to 1.
    p->metEngine().beatsCount_int = 3;
    retype(p->TSigNum, QStringLiteral("3"));
    QCOMPARE(p->measNum_int, 3);
    QCOMPARE(p->metEngine().beatsRes_int, 4);
    QCOMPARE(p->metEngine().beatsCount_int, 1);
    // Three quarter-note beats at 60 BPM last 3 x 1000 ms = 3 seconds.
    QCOMPARE(lines(*p)[2], QStringLiteral("1 measure in 3/4 time lasts 3 seconds"));
}

void TestMusicPanel::frenchWording()
{
    // language_int 2 is the French interface. In any other language the wording checks cannot
    // match.
    if (p->language_int != 2)
        QSKIP("needs a French interface (the musicpanel_fr run)");
    QTest::mouseClick(p->dt, Qt::LeftButton);
    QTest::mouseClick(p->ei, Qt::LeftButton);
    // Turning the switch on applies the list's default triplet (index 1). A dotted eighth at 60
    // lasts 750 ms, and the triplet scales it by 2 / 3 to give 500 ms.
    QTest::mouseClick(p->TupletOSwitch, Qt::LeftButton);
    QCOMPARE(lines(*p)[0],
             QStringLiteral(
                 "Au tempo de 60 BPM (Lento) noires \u00e0 la minute,  la croche point\u00e9e, dure 500 "
                 "millisecondes (ou 0,5 seconde)\u2026 dans un triolet\u00a0: 3:2 de 3 notes dans le temps de 2 "));
    QCOMPARE(p->TupletOSwitch->text(), QStringLiteral("Oui"));
    // Two measures and an empty tempo bring the plural French wording and the Manual BPM entry's
    // French name.
    retype(p->Measures1, QStringLiteral("2"));
    retype(p->TempoTxt, QString());
    QCOMPARE(lines(*p)[0],
             QStringLiteral("Au tempo de 0 BPM (BPM manuel) noires \u00e0 la minute,  la croche "
                            "point\u00e9e, n\u2019a pas de dur\u00e9e d\u00e9finie \u00e0 ce tempo\u2026 dans un "
                            "triolet\u00a0: 3:2 de 3 notes dans le temps de 2 "));
    QCOMPARE(p->Metronome->currentText(), QStringLiteral("BPM manuel"));
    QCOMPARE(lines(*p)[2], QStringLiteral("2 mesures en 4/4 n\u2019ont pas de dur\u00e9e d\u00e9finie"));
}

int main(int argc, char **argv)
{
    // The application object is built first and lives for the whole run, so initTestCase can find
    // an existing main window and every widget has a QApplication.
    Metrivo app(argc, argv);
    TestMusicPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_musicpanel.moc"
