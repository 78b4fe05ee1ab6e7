// The direct-to-disk panel inside the whole application: real widgets driven by mouse and keys.
#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/diskpage/dtdwidgets.h"
#include "widgets/help/help.h"
#include "app/mainwindow.h"
#include "widgets/common/messagebox.h"
#include "app/metrivoapp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {
// The status puts this non-breaking space between the rate and "Mbits", and whole texts are
// compared.
const QString kNbsp = QString(QChar(0x00A0));
const QString kRate106 = QStringLiteral("Your storage disk will need to be capable of transferring at least 1.06")
                         + kNbsp + QStringLiteral("Mbits of data per second.");
} // namespace

// Runs against the live main window; p is its disk page and is shared by every test, so init has
// to put the page back into a known state first.
class TestDtdPanel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void atOpen();
    void layout_data();
    void layout();
    void choosingBitDepth();
    void arrowsFixAndReset();
    void referenceMessagesWithTimeFixed();
    void referenceMessagesWithSpaceFixed();
    void typingLimits();
    void zeroTracksWithSpaceFixed();
    void leavingAndReenteringPage();
    void helpButton();
    void activationKeepsPageHeight();
    void typedDecimals_data();
    void typedDecimals();
    void keyboardOnly();
    void frenchWording();

private:
    DTDCalc *p = nullptr;
    // Every text reported to the message observer is appended here, so tests can count and compare
    // the messages shown.
    QStringList messages;
};

void TestDtdPanel::initTestCase()
{
    // Registered once for the whole run; init clears the list before each test.
    ui::setMessageObserver([this](const QString &text) { messages << text; });
    // The page the window hands out must be the child named DTDCalc1, the same widget the layout
    // test looks up children in.
    p = Main::instance()->diskPage();
    QCOMPARE(p, Main::instance()->findChild<DTDCalc *>(QStringLiteral("DTDCalc1")));
    QVERIFY(p);
}

void TestDtdPanel::init()
{
    // Index 1 is the disk page: ShowMusiCalc leaves it for index 0 and DtoDCalc_Action returns to
    // it.
    Main::instance()->PagePanel1->setCurrentIndex(1);
    // Pressing the recording-time arrow puts every input back to the defaults; atOpen is spared
    // when time is already fixed, so it sees the page as the application built it.
    if (p->model().spaceFixed() || QTest::currentTestFunction() != QByteArray("atOpen"))
        p->ArrowRecFixed_MouseDown();
    // Cleared after the arrow press, so every test counts only the messages it causes itself.
    messages.clear();
}

void TestDtdPanel::atOpen()
{
    // The button leads to the music calculator and says so (in French, "Autre calculatrice").
    QCOMPARE(p->ShowMusiCalc->text(), Glob::L_DTD_ShowMC());
    QCOMPARE(Glob::L_DTD_ShowMC(QStringLiteral("en")), QStringLiteral("Show Music Calc"));
    QCOMPARE(Glob::L_DTD_ShowMC(QStringLiteral("fr")), QStringLiteral("Autre calculatrice"));
    QCOMPARE(p->Bits->currentText(), QStringLiteral("24"));
    QCOMPARE(p->Label_BytesTxt->text(), QStringLiteral("(occupies 3 bytes)"));
    QCOMPARE(p->Rates->currentText(), QStringLiteral("44100"));
    QCOMPARE(p->NumberOfTracks->text(), QStringLiteral("1"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("1"));
    QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("min(s)"));
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("7.938"));
    QCOMPARE(p->SpaceUnits->currentText(), QStringLiteral("MB"));
    QCOMPARE(p->TransRateTxt->text(), QStringLiteral("Transfer rate 1.06 Mbit/s"));
    QCOMPARE(p->Status->text(),
             QStringLiteral("When the recording time is fixed at 1 minute and you are recording 1  track at a "
                            "quality of 24bits/44100Hz, you will need 7.938 MB of space on your storage drive.\n")
                 + kRate106);
    QVERIFY(p->ArrowRecFixed->isOn() && !p->ArrowTimeFixed->isOn());
    // At start no widget of the panel holds the focus, whatever else may have it.
    QVERIFY(!QApplication::focusWidget() || !p->isAncestorOf(QApplication::focusWidget()));
}

void TestDtdPanel::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // The expected geometry of each child, in the page's own coordinates.
    const QList<std::pair<const char *, QRect>> rows {
        {"LabeL_DTD_Title", {0, 0, 680, 80}},     {"Label_Quality", {30, 91, 300, 20}},
        {"Label_Tracks", {360, 91, 300, 20}},     {"RectRT1", {20, 117, 320, 100}},
        {"Label_BitDpth", {27, 136, 100, 20}},    {"Bits", {131, 137, 54, 20}},
        {"Label_BytesTxt", {188, 136, 141, 20}},  {"Label_SR", {29, 174, 155, 20}},
        {"Rates", {192, 175, 110, 20}},           {"RectRT2", {360, 117, 300, 100}},
        {"Label_NoTrks", {406, 136, 123, 20}},    {"NumberOfTracks", {538, 138, 80, 22}},
        {"TransRateTxt", {365, 174, 290, 20}},    {"Label_HowLong", {30, 244, 300, 20}},
        {"Label_DskSpcOpt", {360, 244, 300, 20}}, {"RectRT", {20, 270, 320, 100}},
        {"Label_RecTm", {40, 285, 283, 20}},      {"RecordingTime", {35, 324, 75, 26}},
        {"TimeUnits", {118, 323, 118, 20}},       {"ArrowRecFixed", {244, 318, 36, 27}},
        {"RectDS", {360, 270, 300, 100}},         {"Label_DiskSp", {371, 287, 280, 20}},
        {"DiskSpace", {391, 324, 93, 26}},        {"SpaceUnits", {491, 323, 60, 20}},
        {"ArrowTimeFixed", {559, 318, 36, 27}},   {"Status", {54, 400, 572, 108}},
        {"ShowMusiCalc", {510, 520, 160, 40}},    {"OpenHelp", {10, 530, 40, 30}},
    };
    // The object name serves as the row tag and as the name looked up with findChild.
    for (const auto &[name, rect] : rows)
        QTest::newRow(name) << QString::fromLatin1(name) << rect;
}

void TestDtdPanel::layout()
{
    QFETCH(QString, name);
    QWidget *w = p->findChild<QWidget *>(name);
    QVERIFY(w);
    QTEST(w->geometry(), "geometry");
    // Each control sits directly on the page, not inside one of the drawn boxes.
    QCOMPARE(w->parentWidget(), p);
}

void TestDtdPanel::choosingBitDepth()
{
    p->Bits->setCurrentIndex(p->Bits->findText(QStringLiteral("16")));
    QCOMPARE(p->Label_BytesTxt->text(), QStringLiteral("(occupies 2 bytes)"));
    QCOMPARE(p->TransRateTxt->text(), QStringLiteral("Transfer rate 0.71 Mbit/s"));
    // 2 bytes × 44100 × 60 s = 5,292,000 bytes, 5.292 MB, and 2 × 8 × 44100 = 705,600 bit/s, 0.71.
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("5.292"));
    QCOMPARE(p->SpaceUnits->currentText(), QStringLiteral("MB"));
    QVERIFY(p->Status->text().contains(QStringLiteral("quality of 16bits/44100Hz, you will need 5.292 MB")));
    p->Bits->setCurrentIndex(p->Bits->findText(QStringLiteral("8")));
    QCOMPARE(p->Label_BytesTxt->text(), QStringLiteral("(occupies 1 byte)"));
}

void TestDtdPanel::arrowsFixAndReset()
{
    const QString spaceReset =
        QStringLiteral("When the storage space is fixed at 1 GB, at a quality of 24bits/44100Hz, you will be "
                       "able to record 1  track for 0 weeks, 0 days, 2 hours, 5 minutes, 58 seconds.\n")
        + kRate106;
    const QColor dark(0x11, 0x11, 0x11), light(0x33, 0x33, 0x33), lit(0x05, 0x9F, 0xFF);
    // The first press switches to a fixed disk space; the second, on the arrow already lit, must
    // still put back the changed rate and track count.
    for (int press = 0; press < 2; ++press) {
        // Inputs the press puts back; the second press is on the arrow already lit.
        p->Rates->setCurrentIndex(5); // 48000
        if (press == 1)
            p->NumberOfTracks->setText(QStringLiteral("4"));
        // Clicking the arrow fixes the disk space at 1 GB and recomputes 2.099 hours from it.
        QTest::mouseClick(p->ArrowTimeFixed, Qt::LeftButton);
        QCOMPARE(p->Rates->currentText(), QStringLiteral("44100"));
        QCOMPARE(p->DiskSpace->text(), QStringLiteral("1"));
        QCOMPARE(p->SpaceUnits->currentText(), QStringLiteral("GB"));
        QCOMPARE(p->RecordingTime->text(), QStringLiteral("2.099"));
        QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("hr(s)"));
        QCOMPARE(p->NumberOfTracks->text(), QStringLiteral("1"));
        QCOMPARE(p->Status->text(), spaceReset);
    }
    QVERIFY(p->ArrowTimeFixed->isOn() && !p->ArrowRecFixed->isOn());
    // The fixed side is drawn dark with a lit heading and the computed side light with a black
    // one; the colors swap with the mode.
    QCOMPARE(p->RectRT->fillColor(), light);
    QCOMPARE(p->RectDS->fillColor(), dark);
    QCOMPARE(p->RecordingTime->palette().color(QPalette::Base), light);
    QCOMPARE(p->DiskSpace->palette().color(QPalette::Base), dark);
    QCOMPARE(p->Label_HowLong->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(p->Label_DskSpcOpt->palette().color(QPalette::WindowText), lit);
    // No key can open the computed quantity's unit list.
    QCOMPARE(p->TimeUnits->focusPolicy(), Qt::NoFocus);
    QVERIFY(p->SpaceUnits->focusPolicy() & Qt::TabFocus);

    // Ctrl+A selects the whole field, so the typed digits replace it: 500 GB lasts 6.248 weeks.
    QTest::keyClick(p->DiskSpace, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->DiskSpace, QStringLiteral("500"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("6.248"));
    QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("week(s)"));
    QVERIFY(p->Status->text().contains(
        QStringLiteral("fixed at 500 GB, at a quality of 24bits/44100Hz, you will be able to record 1  track "
                       "for 6 weeks, 1 day, 17 hours, 48 minutes, 9 seconds.\n")));

    // Going back to a fixed recording time resets to 1 minute and 7.938 MB, and no message was
    // raised on the way.
    QTest::mouseClick(p->ArrowRecFixed, Qt::LeftButton);
    QVERIFY(p->ArrowRecFixed->isOn() && !p->ArrowTimeFixed->isOn());
    QCOMPARE(p->RectRT->fillColor(), dark);
    QCOMPARE(p->RectDS->fillColor(), light);
    QCOMPARE(p->RecordingTime->palette().color(QPalette::Base), dark);
    QCOMPARE(p->DiskSpace->palette().color(QPalette::Base), light);
    QCOMPARE(p->Label_HowLong->palette().color(QPalette::WindowText), lit);
    QCOMPARE(p->Label_DskSpcOpt->palette().color(QPalette::WindowText), QColor(Qt::black));
    QCOMPARE(p->SpaceUnits->focusPolicy(), Qt::NoFocus);
    QVERIFY(p->TimeUnits->focusPolicy() & Qt::TabFocus);
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("7.938"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("1"));
    QVERIFY(p->Status->text().startsWith(QStringLiteral("When the recording time is fixed at 1 minute")));
    QVERIFY(messages.isEmpty());
}

void TestDtdPanel::referenceMessagesWithTimeFixed()
{
    const QString message = DTDCalc::recordingTimeReferenceMessage();
    QCOMPARE(message, QStringLiteral("You are using recording time as a reference.\n\n"
                                     "This value will be calculated automatically."));
    // The computed quantity's unit list answers a click with the message and stays closed.
    QTest::mouseClick(p->SpaceUnits, Qt::LeftButton);
    QCOMPARE(messages, QStringList {message});
    QVERIFY(!p->SpaceUnits->view()->isVisible());

    QTest::mouseClick(p->DiskSpace, Qt::LeftButton);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages.last(), message);
    // Typing is allowed, and each keystroke is replaced by the computed value.
    QTest::keyClick(p->DiskSpace, Qt::Key_End);
    QTest::keyClick(p->DiskSpace, Qt::Key_5);
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("7.938"));
    QCOMPARE(p->SpaceUnits->currentText(), QStringLiteral("MB"));

    // The fixed quantity's controls say nothing and the unit list opens.
    QTest::mouseClick(p->RecordingTime, Qt::LeftButton);
    QTest::mouseClick(p->TimeUnits, Qt::LeftButton);
    QCOMPARE(messages.size(), 2);
    // The popup may open after the click returns, so QTRY_VERIFY polls until it shows or times
    // out.
    QTRY_VERIFY(p->TimeUnits->view()->isVisible());
    // Closed again, so no open list is left for the tests after this one.
    p->TimeUnits->hidePopup();
}

void TestDtdPanel::referenceMessagesWithSpaceFixed()
{
    // Mirrors the test above with the roles swapped: the recording time is now the computed
    // quantity.
    p->ArrowTimeFixed_MouseDown();
    const QString message = DTDCalc::diskSpaceReferenceMessage();
    QCOMPARE(message, QStringLiteral("You are using available disk space as a reference.\n\n"
                                     "This value will be calculated automatically."));
    QTest::mouseClick(p->TimeUnits, Qt::LeftButton);
    QCOMPARE(messages, QStringList {message});
    QVERIFY(!p->TimeUnits->view()->isVisible());
    QTest::mouseClick(p->RecordingTime, Qt::LeftButton);
    QCOMPARE(messages.size(), 2);
    QTest::keyClick(p->RecordingTime, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(p->RecordingTime, Qt::Key_5);
    // The typed 5 is replaced by the computed 2.099 hours and the unit stays hours.
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("2.099"));
    QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("hr(s)"));

    QTest::mouseClick(p->DiskSpace, Qt::LeftButton);
    QTest::mouseClick(p->SpaceUnits, Qt::LeftButton);
    QCOMPARE(messages.size(), 2);
    QTRY_VERIFY(p->SpaceUnits->view()->isVisible());
    p->SpaceUnits->hidePopup();
}

void TestDtdPanel::typingLimits()
{
    // Recording time: two digits.
    QTest::keyClick(p->RecordingTime, Qt::Key_A, Qt::ControlModifier);
    // The recording time keeps digits only and at most two of them: "1x2.34" becomes "12".
    QTest::keyClicks(p->RecordingTime, QStringLiteral("1x2.34"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("12"));
    // Tracks: no limit.
    QTest::keyClick(p->NumberOfTracks, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->NumberOfTracks, QStringLiteral("16"));
    QTest::keyClick(p->RecordingTime, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->RecordingTime, QStringLiteral("2"));
    // With 16 tracks, 2 hours and rate row 7, the space is 3 × 96000 × 16 × 7200 = 33,177,600,000
    // bytes.
    p->TimeUnits->setCurrentIndex(2);
    p->Rates->setCurrentIndex(7);
    // Text the calculator writes is not cut to the six characters a user may type.
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("33.1776"));
    QVERIFY(p->Status->text().contains(QStringLiteral("33.178 GB")));

    // Disk space: six characters of anything.
    p->ArrowTimeFixed_MouseDown();
    QTest::keyClick(p->DiskSpace, Qt::Key_A, Qt::ControlModifier);
    // The disk space takes any character but only six of them, leaving "12.5x6", read as 12.5 GB.
    QTest::keyClicks(p->DiskSpace, QStringLiteral("12.5x678"));
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("12.5x6"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("1.093")); // 12.5 GB: 94,482 s
    QTest::keyClick(p->NumberOfTracks, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->NumberOfTracks, QStringLiteral("123456789012"));
    // Twelve digits are all kept, since the track count has no length limit.
    QCOMPARE(p->NumberOfTracks->text(), QStringLiteral("123456789012"));
}

void TestDtdPanel::zeroTracksWithSpaceFixed()
{
    p->ArrowTimeFixed_MouseDown();
    QTest::keyClick(p->NumberOfTracks, Qt::Key_A, Qt::ControlModifier);
    // An empty track count gives an unlimited time, shown as "∞" in weeks, with nothing between
    // the spaces of the status.
    QTest::keyClick(p->NumberOfTracks, Qt::Key_Backspace);
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("\u221E"));
    QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("week(s)"));
    QVERIFY(p->Status->text().contains(QStringLiteral("record   tracks for an unlimited time.")));
    QTest::keyClicks(p->NumberOfTracks, QStringLiteral("0"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("\u221E"));
    QTest::keyClick(p->NumberOfTracks, Qt::Key_Backspace);
    QTest::keyClicks(p->NumberOfTracks, QStringLiteral("2"));
    // 7,558.58 s / 2 tracks = 3,779.29 s = 1.0498 hours, cut to "1.049".
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("1.049"));
}

void TestDtdPanel::leavingAndReenteringPage()
{
    Main *main = Main::instance();
    QTest::keyClick(p->RecordingTime, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->RecordingTime, QStringLiteral("5"));
    p->TimeUnits->setCurrentIndex(2);
    // 3 × 44100 × 5 × 3600 = 2,381,400,000 bytes, "2.3814" GB.
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("2.3814"));
    QTest::mouseClick(p->ShowMusiCalc, Qt::LeftButton);
    QCOMPARE(main->PagePanel1->currentIndex(), 0);
    // Leaving for page 0 does not touch the recording time.
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("5"));
    // Coming back through the action resets the time to 1 hour, not to the 1 minute of a fresh
    // start: 476,280,000 bytes, 476.28 MB.
    main->DtoDCalc_Action();
    QCOMPARE(main->PagePanel1->currentIndex(), 1);
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("1"));
    QCOMPARE(p->TimeUnits->currentText(), QStringLiteral("hr(s)"));
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("476.28"));
    QVERIFY(p->Status->text().startsWith(QStringLiteral("When the recording time is fixed at 1 hour and")));

    // With the disk space fixed the computed time comes straight back.
    p->ArrowTimeFixed_MouseDown();
    QTest::keyClick(p->DiskSpace, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->DiskSpace, QStringLiteral("500"));
    const QString status = p->Status->text();
    QTest::mouseClick(p->ShowMusiCalc, Qt::LeftButton);
    main->DtoDCalc_Action();
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("6.248"));
    QCOMPARE(p->Status->text(), status);
}

void TestDtdPanel::helpButton()
{
    // Counts only visible help windows, so one opened earlier and hidden again is not counted.
    auto helpCount = [] {
        int n = 0;
        for (QWidget *w : QApplication::topLevelWidgets())
            n += qobject_cast<Help *>(w) && w->isVisible();
        return n;
    };
    const int before = helpCount();
    QTest::mouseClick(p->OpenHelp, Qt::LeftButton);
    QCOMPARE(helpCount(), before + 1);
    QCOMPARE(Main::instance()->PagePanel1->currentIndex(), 1);
    // Closed again so no help window lingers over the tests that follow.
    Main::instance()->closeWindows();
}

void TestDtdPanel::activationKeepsPageHeight()
{
    Main *main = Main::instance();
    const int height = main->height();
    QEvent activate(QEvent::WindowActivate);
    // A window activation must resize neither the main window nor the 570-pixel page.
    QApplication::sendEvent(main, &activate);
    QCOMPARE(main->height(), height);
    QCOMPARE(main->PagePanel1->height(), 570);
    QCOMPARE(p->height(), 570);
}

// A disk space typed with a point or a comma is the same number, in either language; the
// recording time computed from it shows the interface language's separator.
void TestDtdPanel::typedDecimals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("point") << "2.5";
    QTest::newRow("comma") << "2,5";
}

void TestDtdPanel::typedDecimals()
{
    QFETCH(QString, typed);
    p->ArrowTimeFixed_MouseDown();
    QTest::keyClick(p->DiskSpace, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(p->DiskSpace, typed);
    // 2.5e9 / 132300 = 18,896.4 s, whether a point or a comma was typed.
    QCOMPARE(p->model().recTimTotal_dbl, 2.5e9 / 132300); // 1 track, 24 bits, 44100 Hz, in GB
    // 18,896.4 / 3600 = 5.249 hours; shownDecimal gives the separator of the current language, so
    // the row holds in both runs.
    QCOMPARE(p->RecordingTime->text(), core::shownDecimal(QStringLiteral("5.249")));
    QVERIFY(p->Status->text().startsWith(Glob::L_DTD_SSFixed_txt() + core::shownDecimal(QStringLiteral("2.5 "))
                                         + Glob::L_DTD_GB() + QLatin1Char(',')));
    // A unit change keeps the typed number, whatever separator shows.
    p->SpaceUnits->setCurrentIndex(1);
    QCOMPARE(p->model().recTimTotal_dbl, 2.5e6 / 132300);
}

// Tab reaches every control in the page's reading order; Return on an arrow fixes its
// quantity, and the space bar on a button or list leaves it alone (it is the metronome's).
void TestDtdPanel::keyboardOnly()
{
    // Keys go to the focus widget, and the focus only settles once the window is active.
    Main::instance()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Main::instance()));
    p->Bits->setFocus(Qt::TabFocusReason);
    QStringList order {p->Bits->objectName()};
    // Twelve Tab presses from Bits give thirteen names; the last two show the order wrapping back
    // to Bits.
    for (int i = 0; i < 12; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << QApplication::focusWidget()->objectName();
    }
    QCOMPARE(order, QStringList({"Bits", "Rates", "NumberOfTracks", "RecordingTime", "TimeUnits", "ArrowRecFixed",
                                 "DiskSpace", "ArrowTimeFixed", "Status", "OpenHelp", "ShowMusiCalc", "Bits",
                                 "Rates"})); // SpaceUnits is computed: no focus

    p->ArrowTimeFixed->setFocus(Qt::TabFocusReason);
    // Return on an arrow fixes its quantity and leaves the focus on that arrow.
    QTest::keyClick(p->ArrowTimeFixed, Qt::Key_Return);
    QVERIFY(p->model().spaceFixed());
    QVERIFY(p->ArrowTimeFixed->hasFocus());
    QCOMPARE(p->ArrowTimeFixed->accessibleDescription(), Glob::L_DTD_Fixed());
    QCOMPARE(p->ArrowRecFixed->accessibleDescription(), Glob::L_DTD_Calculated());

    const int page = Main::instance()->PagePanel1->currentIndex();
    p->ShowMusiCalc->setFocus(Qt::TabFocusReason);
    // The space bar on the button must not change the page.
    QTest::keyClick(p->ShowMusiCalc, Qt::Key_Space);
    QCOMPARE(Main::instance()->PagePanel1->currentIndex(), page);
    p->Bits->setFocus(Qt::TabFocusReason);
    QTest::keyClick(p->Bits, Qt::Key_Space);
    QVERIFY(!p->Bits->view()->isVisible());
    p->ShowMusiCalc->setFocus(Qt::TabFocusReason);
    // Return on the same button does go to page 0, and the page is then set back for the tests
    // that follow.
    QTest::keyClick(p->ShowMusiCalc, Qt::Key_Return);
    QCOMPARE(Main::instance()->PagePanel1->currentIndex(), 0);
    Main::instance()->PagePanel1->setCurrentIndex(1);
}

void TestDtdPanel::frenchWording()
{
    // Skipped unless the language code is 2, which the skip message ties to the French run.
    if (Glob::languageCodeFor(Glob::L_Gen_Lang()) != 2)
        QSKIP("needs a French interface (the dtdpanel_fr run)");
    const QString nb = QString(QChar(0x00A0));
    // The French run shows the decimal comma and the French unit names in the fields, lists and
    // status.
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("7,938"));
    QCOMPARE(p->SpaceUnits->currentText(), QStringLiteral("Mo"));
    QStringList units;
    for (int i = 0; i < p->SpaceUnits->count(); ++i)
        units << p->SpaceUnits->itemText(i);
    QCOMPARE(units, QStringList({"Ko", "Mo", "Go", "To", "Po"}));
    QCOMPARE(p->TransRateTxt->text(), QStringLiteral("D\u00e9bit 1,06 Mbit/s"));
    QVERIFY2(p->Status->text().contains(QStringLiteral(" 7,938 Mo ")), qPrintable(p->Status->text()));
    QVERIFY(p->Status->text().contains(QStringLiteral(" 1,06") + nb));
    QCOMPARE(p->ArrowRecFixed->toolTip(), QStringLiteral("Fixer la dur\u00e9e d\u2019enregistrement"));
    QCOMPARE(p->ArrowTimeFixed->toolTip(), QStringLiteral("Fixer l\u2019espace disque"));

    // A computed value with decimals, and a bit depth that changes the rate.
    p->Bits->setCurrentIndex(p->Bits->findText(QStringLiteral("16")));
    QCOMPARE(p->DiskSpace->text(), QStringLiteral("5,292"));
    QCOMPARE(p->TransRateTxt->text(), QStringLiteral("D\u00e9bit 0,71 Mbit/s"));

    // The messages, in French.
    QTest::mouseClick(p->SpaceUnits, Qt::LeftButton);
    QCOMPARE(messages, QStringList {QStringLiteral(
                           "Vous utilisez la dur\u00e9e d\u2019enregistrement comme r\u00e9f\u00e9rence.\n\n"
                           "Cette valeur sera calcul\u00e9e automatiquement.")});
    p->ArrowTimeFixed_MouseDown();
    QTest::mouseClick(p->TimeUnits, Qt::LeftButton);
    QCOMPARE(messages.last(),
             QStringLiteral("Vous utilisez l\u2019espace disque disponible comme r\u00e9f\u00e9rence.\n\n"
                            "Cette valeur sera calcul\u00e9e automatiquement."));
    // The same 7,558.58 s as in English, with a comma: "2,099" hours.
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("2,099"));
    QVERIFY2(p->Status->text().contains(QStringLiteral("0 semaine, 0 jour, 2 heures, 5 minutes, 58 secondes.")),
             qPrintable(p->Status->text()));
    // Typed with a comma, read as two and a half gigabytes.
    QTest::keyClick(p->DiskSpace, Qt::Key_A, Qt::ControlModifier);
    // Read as 2.5 GB: 18,896.4 s, 5.249 hours, which is 5 hours, 14 minutes and 56 seconds.
    QTest::keyClicks(p->DiskSpace, QStringLiteral("2,5"));
    QCOMPARE(p->RecordingTime->text(), QStringLiteral("5,249"));
    QVERIFY2(p->Status->text().contains(QStringLiteral("2,5 Go,")), qPrintable(p->Status->text()));
    QVERIFY2(p->Status->text().contains(QStringLiteral("0 semaine, 0 jour, 5 heures, 14 minutes, 56 secondes.")),
             qPrintable(p->Status->text()));
}

int main(int argc, char **argv)
{
    // The application object is created before the test object, so the main window that
    // initTestCase reads through Main::instance() can exist when qExec starts.
    Metrivo app(argc, argv);
    TestDtdPanel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_dtdpanel.moc"
