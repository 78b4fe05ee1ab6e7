// Every control of both pages and of the Help, About and Preferences windows as a screen reader
// sees it (through QAccessible): a name, the right role, the state of the picture buttons; and
// the pages used with the keyboard alone.
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "logic/base/catalogue.h"
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/diskpage/dtdwidgets.h"
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/help/aboutwin.h"
#include "widgets/help/help.h"
#include "widgets/help/logocanvas.h"
#include "widgets/preferences/preferenceswindow.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

namespace {

const QStringList kNoteButtons {"hte", "sf", "th", "sn", "ei", "qt", "hf", "wh", "dw"};
const QStringList kUnitButtons {"hft", "qtt", "eit"};

// The role a control must present, or -1 for what is no control (frames, boxes, parts of a
// list or a scroll area, empty labels, the off-screen focus sink that passes the focus on).
int expectedRole(QWidget *w)
{
    // Walks up from the parent, so the internal parts of a list, a scroll area or a spin box are
    // skipped while the container itself is still checked under its own role.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<QComboBox *>(p) || qobject_cast<QAbstractScrollArea *>(p) || qobject_cast<QSpinBox *>(p))
            return -1;
    const QString name = w->objectName();
    // The class name must be exactly QFrame, so subclasses such as QLabel still pass. isVisibleTo
    // is measured against the widget's own window, so a control on the page hidden in a stacked
    // widget is skipped even while the window is shown.
    if (name == QLatin1String("bogus") || qstrcmp(w->metaObject()->className(), "QFrame") == 0
        || qobject_cast<RoundRect *>(w) || !w->isVisibleTo(w->window()))
        return -1;
    // A label is only checked when it has text, and a label with text is expected to read as
    // static text.
    if (auto *label = qobject_cast<QLabel *>(w))
        return label->text().isEmpty() ? -1 : QAccessible::StaticText;
    if (qobject_cast<QPushButton *>(w))
        return QAccessible::Button;
    if (qobject_cast<QComboBox *>(w))
        return QAccessible::ComboBox;
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w))
        return QAccessible::EditableText;
    if (qobject_cast<QSlider *>(w))
        return QAccessible::Slider;
    if (qobject_cast<QScrollBar *>(w))
        return QAccessible::ScrollBar;
    if (qobject_cast<QSpinBox *>(w))
        return QAccessible::SpinBox;
    // ArrowCanvas is checked before the generic canvas branch and is presented as a button.
    if (qobject_cast<ArrowCanvas *>(w))
        return QAccessible::Button;
    if (qobject_cast<LogoCanvas *>(w))
        return QAccessible::Graphic;
    // Canvases share one class, so their role is chosen by object name. For example, "ei" is found
    // in kNoteButtons and expects RadioButton, and "dt" expects CheckBox.
    if (qobject_cast<musiccalc::Canvas *>(w)) {
        if (kNoteButtons.contains(name) || kUnitButtons.contains(name))
            return QAccessible::RadioButton;
        if (name == QLatin1String("dt"))
            return QAccessible::CheckBox;
        if (name == QLatin1String("Met_Image"))
            return QAccessible::Button;
        return QAccessible::StaticText; // the Vol and Pan legends
    }
    // Matched by name alone, and only reached when none of the type checks above applied.
    if (name == QLatin1String("helpCanvas"))
        return QAccessible::StaticText;
    return QAccessible::Client; // anything else fails below: it was not expected
}

// May return null, which walk() reports as a failure. name() and description() call through it
// without a check, so they need widgets known to have an interface.
QAccessibleInterface *accessible(QWidget *w)
{
    QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
    return i;
}

// The spoken name and description the tests compare with the interface language's strings.
QString name(QWidget *w) { return accessible(w)->text(QAccessible::Name); }
QString description(QWidget *w) { return accessible(w)->text(QAccessible::Description); }

// Walks every control under root; returns how many it checked.
int walk(QWidget *root)
{
    // Counts only the controls that passed all three checks; skipped widgets are not counted.
    int checked = 0;
    // findChildren searches recursively, so the whole tree under root is visited, but root itself
    // is not.
    for (QWidget *w : root->findChildren<QWidget *>()) {
        const int role = expectedRole(w);
        if (role < 0)
            continue;
        // Identifies a failing control by root name, object name and class, because many controls
        // share a class.
        const QString id = QStringLiteral("%1/%2 (%3)")
                               .arg(root->objectName(), w->objectName(), QLatin1String(w->metaObject()->className()));
        QAccessibleInterface *i = accessible(w);
        // The first failure stops the walk and returns -1, so the caller's minimum count can never
        // be met.
        if (!i) {
            QTest::qFail(qPrintable(id + QStringLiteral(": no accessible interface")), __FILE__, __LINE__);
            return -1;
        }
        // A name made only of spaces counts as missing.
        if (i->text(QAccessible::Name).trimmed().isEmpty()) {
            QTest::qFail(qPrintable(id + QStringLiteral(": no name")), __FILE__, __LINE__);
            return -1;
        }
        // Both roles are compared as ints, and the message prints both numbers.
        if (int(i->role()) != role) {
            QTest::qFail(qPrintable(id + QStringLiteral(": role %1, expected %2").arg(int(i->role())).arg(role)),
                         __FILE__, __LINE__);
            return -1;
        }
        ++checked;
    }
    return checked;
}

// True when the interface language code is 2; the name tests choose their expected strings by it.
bool french() { return Glob::languageCodeFor(Glob::L_Gen_Lang()) == 2; }

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // All tests share one application and one main window. The window must be active for the key
    // events sent through its window handle in the keyboard tests.
    void initTestCase()
    {
        main_ = Main::instance();
        music_ = main_->findChild<MusicCalc *>();
        dtd_ = main_->diskPage();
        // Fails early when the main window, the music page or the disk page cannot be found, since
        // every test uses them.
        QVERIFY(main_ && music_ && dtd_);
        main_->show();
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_));
    }

    // Each row gives a minimum number of checked controls. This guards against a walk that passes
    // only because visibility or the skip rules left almost nothing to check.
    void everyControlOfTheWindows_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("atLeast");
        QTest::newRow("music page") << "music" << 30;
        QTest::newRow("direct-to-disk page") << "dtd" << 20;
        QTest::newRow("help") << "help" << 5;
        QTest::newRow("about") << "about" << 4;
        QTest::newRow("preferences") << "preferences" << 8;
    }
    void everyControlOfTheWindows()
    {
        QFETCH(QString, window);
        QFETCH(int, atLeast);
        QWidget *root = nullptr;
        if (window == QLatin1String("music")) {
            // The page must be the current one in the stack, or isVisibleTo would skip all its
            // controls.
            main_->PagePanel1->setCurrentIndex(0);
            root = music_;
        } else if (window == QLatin1String("dtd")) {
            main_->PagePanel1->setCurrentIndex(1);
            root = dtd_;
        } else if (window == QLatin1String("help")) {
            // The action opens the window; topLevel() then finds the visible instance.
            main_->mcHelp_Action();
            root = topLevel<Help>();
        } else if (window == QLatin1String("about")) {
            main_->About_Action();
            root = topLevel<AboutWin>();
        } else {
            // Preferences is opened by command name, and its window is taken from the main window.
            QVERIFY(main_->runCommand(QStringLiteral("Preferences")));
            root = main_->preferences();
        }
        QVERIFY(root);
        const int checked = walk(root);
        QVERIFY2(checked >= atLeast, qPrintable(QString::number(checked)));
        // Opened windows are closed so that a later topLevel() search does not find a stale one.
        // The main window stays open.
        if (root->isWindow() && root != main_)
            root->close();
    }

    // Names in the interface language, as a user of each language hears them.
    void namesInTheInterfaceLanguage()
    {
        // Each expected string has a French and a non-French form, chosen by french().
        QCOMPARE(name(music_->ei), french() ? QStringLiteral("Croche") : QStringLiteral("8th Note"));
        QCOMPARE(name(music_->eit), french() ? QStringLiteral("Unit\u00e9 de tempo\u00a0: Croche")
                                             : QStringLiteral("Tempo unit: 8th Note"));
        // This name is the same in both languages.
        QCOMPARE(name(music_->TempoTxt), QStringLiteral("Tempo (BPM)"));
        QCOMPARE(name(music_->MetVol),
                 french() ? QStringLiteral("Volume du m\u00e9tronome") : QStringLiteral("Metronome volume"));
        QCOMPARE(name(music_->OpenHelp), french() ? QStringLiteral("Aide") : QStringLiteral("Help"));
        // A list's name is its current row on Linux; what it is for is its label or its own name.
        QCOMPARE(name(dtd_->SpaceUnits), dtd_->SpaceUnits->currentText());
        // The list's own accessible name carries its purpose, while its interface name follows the
        // current row.
        QCOMPARE(dtd_->SpaceUnits->accessibleName(), Glob::L_DTD_SpaceUnit());
        // The bit-depth label names its field through its buddy.
        QCOMPARE(dtd_->Label_BitDpth->buddy(), dtd_->Bits);
        QCOMPARE(name(dtd_->ArrowTimeFixed),
                 french() ? QStringLiteral("Fixer l\u2019espace disque") : QStringLiteral("Select fixed disk space"));
        // Result labels are read: their name is their text.
        QCOMPARE(name(music_->Results), music_->Results->text());
        // Status and result labels are read as text, so their name must follow what they show.
        QCOMPARE(name(dtd_->Status), dtd_->Status->text());
        QCOMPARE(description(music_->Results), Glob::L_MC_Results());
    }

    // The note buttons say their value and whether they are selected, and follow the choice.
    void noteButtonsSayTheirState()
    {
        main_->PagePanel1->setCurrentIndex(0);
        // A real click, so the selection goes through the button's normal handling before its
        // state is read.
        QTest::mouseClick(music_->ei, Qt::LeftButton);
        QVERIFY(accessible(music_->ei)->state().checked);
        QVERIFY(accessible(music_->ei)->state().checkable);
        QVERIFY(!accessible(music_->qt)->state().checked);
        QCOMPARE(description(music_->ei), Glob::L_MC_Selected());
        QCOMPARE(description(music_->qt), Glob::L_MC_NotSelected());
        // A screen reader's press selects as a click does.
        accessible(music_->qt)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(accessible(music_->qt)->state().checked);
        QVERIFY(!accessible(music_->ei)->state().checked);
        // The dot and the switches.
        const bool dotted = music_->dotFlag_bln;
        QTest::mouseClick(music_->dt, Qt::LeftButton);
        QCOMPARE(accessible(music_->dt)->state().checked, !dotted);
        QTest::mouseClick(music_->dt, Qt::LeftButton);
        const bool tupletOn = music_->tupOn_bln;
        QTest::mouseClick(music_->TupletOSwitch, Qt::LeftButton);
        // The description after one click is the opposite of the switch's state before it.
        QCOMPARE(description(music_->TupletOSwitch), tupletOn ? Glob::L_MC_Off() : Glob::L_MC_On());
        QTest::mouseClick(music_->TupletOSwitch, Qt::LeftButton);
        // Only a change is checked, not a given text, and a second click must restore the first
        // description exactly.
        const QString accent = description(music_->AccentSwitch);
        QTest::mouseClick(music_->AccentSwitch, Qt::LeftButton);
        QVERIFY(description(music_->AccentSwitch) != accent);
        QTest::mouseClick(music_->AccentSwitch, Qt::LeftButton);
        QCOMPARE(description(music_->AccentSwitch), accent);
    }

    // The metronome icon says whether it runs.
    void metronomeIconSaysRunningOrStopped()
    {
        main_->PagePanel1->setCurrentIndex(0);
        // startsWith allows more text after the running or stopped phrase.
        QVERIFY(description(music_->Met_Image).startsWith(Glob::L_MC_MetStopped()));
        // Each call toggles the metronome, so two calls leave it stopped as at the start.
        music_->startStopMetronome();
        QVERIFY(description(music_->Met_Image).startsWith(Glob::L_MC_MetRunning()));
        music_->startStopMetronome();
        QVERIFY(description(music_->Met_Image).startsWith(Glob::L_MC_MetStopped()));
    }

    // Tab from a window where nothing has the focus walks the music page in its reading order
    // (the focus sink passes it on), Shift+Tab walks back; Return chooses a picture button.
    void musicPageByKeyboard()
    {
        main_->PagePanel1->setCurrentIndex(0);
        // Clears the focus so the first Tab starts from a window where nothing has it.
        if (QWidget *f = QApplication::focusWidget())
            f->clearFocus();
        QTest::keyClick(main_, Qt::Key_Tab);
        QStringList order;
        // Up to 27 presses: one for each of the 26 listed controls, plus one that must wrap back
        // to "hte". The loop also stops if the focus is lost.
        for (int i = 0; i < 27 && QApplication::focusWidget(); ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, QStringList({"hte",
                                     "sf",
                                     "th",
                                     "sn",
                                     "ei",
                                     "qt",
                                     "hf",
                                     "wh",
                                     "dw",
                                     "dt",
                                     "Metronome",
                                     "TempoTxt",
                                     "AccentSwitch",
                                     "MetVol",
                                     "MetPan",
                                     "hft",
                                     "qtt",
                                     "eit",
                                     "Measures1",
                                     "TSigNum",
                                     "TSigDen",
                                     "Tuplets",
                                     "TupletOSwitch",
                                     "Results",
                                     "OpenHelp",
                                     "ShowDTD",
                                     "hte"}));
        // Shift+Tab from the first control must wrap to the last one.
        music_->hte->setFocus(Qt::TabFocusReason);
        QTest::keyClick(music_->hte, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), music_->ShowDTD);

        // Reactivates the window before the Return tests, because presses sent through the window
        // handle need an active window.
        main_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main_));
        music_->sn->setFocus(Qt::TabFocusReason);
        // Return through the window: the picture button is pressed and keeps the focus, a text
        // field lets go of it.
        QTest::keyPress(main_->windowHandle(), Qt::Key_Return);
        // Pressing Return on "sn" must select it, which the test sees as units_dbl becoming 16.
        QCOMPARE(music_->units_dbl, 16.0);
        QVERIFY(accessible(music_->sn)->state().checked);
        QVERIFY(music_->sn->hasFocus());
        // Press and release are sent separately, so the checks above run while the key is still
        // down.
        QTest::keyRelease(main_->windowHandle(), Qt::Key_Return);
        music_->TSigNum->setFocus(Qt::TabFocusReason);
        QTest::keyPress(main_->windowHandle(), Qt::Key_Return);
        // Unlike a picture button, the text field gives up the focus on Return.
        QVERIFY(!music_->TSigNum->hasFocus());
        QTest::keyRelease(main_->windowHandle(), Qt::Key_Return);
        music_->qt->setFocus(Qt::TabFocusReason);
        // Enter selects like Return, here giving 4 units for "qt".
        QTest::keyClick(music_->qt, Qt::Key_Enter);
        QCOMPARE(music_->units_dbl, 4.0);
        music_->hft->setFocus(Qt::TabFocusReason);
        QTest::keyClick(music_->hft, Qt::Key_Return);
        // The tempo-unit buttons also set the time signature's denominator: 2 for "hft" and 4 for
        // "qtt".
        QCOMPARE(music_->TSigDen->text(), QStringLiteral("2"));
        music_->qtt->setFocus(Qt::TabFocusReason);
        QTest::keyClick(music_->qtt, Qt::Key_Return);
        QCOMPARE(music_->TSigDen->text(), QStringLiteral("4"));
    }

    // The space bar on a focused button or list is the metronome's only: the switch does not
    // change, the list does not open, and the metronome starts or stops.
    void spaceBarStaysWithTheMetronome_data()
    {
        // One row for each kind of focusable control on the music page.
        QTest::addColumn<QString>("control");
        QTest::newRow("tuplet switch") << "TupletOSwitch";
        QTest::newRow("accent switch") << "AccentSwitch";
        QTest::newRow("page button") << "ShowDTD";
        QTest::newRow("tempo list") << "Metronome";
        QTest::newRow("note button") << "ei";
    }
    void spaceBarStaysWithTheMetronome()
    {
        QFETCH(QString, control);
        main_->PagePanel1->setCurrentIndex(0);
        QWidget *w = music_->findChild<QWidget *>(control);
        QVERIFY(w);
        // Reads the "text" property generically. A widget without one gives an empty string both
        // before and after, so the later comparison still holds.
        const QString caption = w->property("text").toString();
        const QString accent = description(music_->AccentSwitch);
        const double units = music_->units_dbl;
        // The running state is saved so the check expects the opposite, whatever the state was
        // before.
        const bool running = music_->metEngine().metState_bln;
        w->setFocus(Qt::TabFocusReason);
        QTest::keyPress(main_->windowHandle(), Qt::Key_Space);
        QTest::keyRelease(main_->windowHandle(), Qt::Key_Space);
        // Space must toggle the metronome while leaving the focused control's caption, the accent
        // description, the units and the page unchanged.
        QCOMPARE(music_->metEngine().metState_bln, !running);
        QCOMPARE(w->property("text").toString(), caption);
        QCOMPARE(description(music_->AccentSwitch), accent);
        QCOMPARE(music_->units_dbl, units);
        QCOMPARE(main_->PagePanel1->currentIndex(), 0);
        // Only a list also has a popup that must stay closed.
        if (auto *list = qobject_cast<QComboBox *>(w))
            QVERIFY(!list->view()->isVisible());
        // Leaves the metronome stopped for the next row.
        if (music_->metEngine().metState_bln)
            music_->startStopMetronome();
        // Return presses the buttons instead.
        if (auto *button = qobject_cast<QPushButton *>(w); button && control != QLatin1String("ShowDTD")) {
            QTest::keyClick(button, Qt::Key_Return);
            // A switch shows a press through its caption or through the accent description, so
            // either one changing is accepted.
            QVERIFY(button->property("text").toString() != caption || description(button) != accent);
            // A second press restores the first state.
            QTest::keyClick(button, Qt::Key_Return);
        }
    }

private:
    // Returns the first visible top-level window of type W, or nullptr when none is visible.
    template <typename W> static W *topLevel()
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *win = qobject_cast<W *>(w); win && win->isVisible())
                return win;
        return nullptr;
    }

    Main *main_ = nullptr;
    MusicCalc *music_ = nullptr;
    DTDCalc *dtd_ = nullptr;
};

int main(int argc, char **argv)
{
    // The application object must exist before the test runs, since initTestCase takes the main
    // window from Main::instance().
    Metrivo app(argc, argv);
    TestAccessibility test;
    // The test object is run with the command-line arguments, so the usual QTest options select
    // tests and rows.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_accessibility.moc"
