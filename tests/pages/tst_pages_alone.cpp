// The two pages on their own, with no application object, main window or menu bar: each builds,
// computes, and asks for help and for the other calculator through its signals only.
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/musicpage/musiccalc.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestPagesAlone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void musicPageAlone()
    {
        MusicCalc page;
        page.Event_Open();
        QSignalSpy help(&page, &MusicCalc::helpRequested);
        QSignalSpy other(&page, &MusicCalc::otherCalculatorRequested);
        QTest::keyClick(page.TempoTxt, Qt::Key_Backspace);
        QTest::keyClick(page.TempoTxt, Qt::Key_Backspace);
        QTest::keyClicks(page.TempoTxt, QStringLiteral("120"));
        QVERIFY2(page.Results->text().contains(QStringLiteral("120 BPM")), qPrintable(page.Results->text()));
        QTest::mouseClick(page.OpenHelp, Qt::LeftButton);
        QTest::mouseClick(page.ShowDTD, Qt::LeftButton);
        QCOMPARE(help.count(), 1);
        QCOMPARE(other.count(), 1);
        QCOMPARE(page.height(), 570); // no main window: the height fix leaves the page alone
    }

    void diskPageAlone()
    {
        DTDCalc page;
        page.Event_Open();
        QSignalSpy help(&page, &DTDCalc::helpRequested);
        QSignalSpy other(&page, &DTDCalc::otherCalculatorRequested);
        const QString rate = page.TransRateTxt->text();
        QTest::keyClick(page.NumberOfTracks, Qt::Key_Backspace);
        QTest::keyClicks(page.NumberOfTracks, QStringLiteral("2"));
        QVERIFY(page.TransRateTxt->text() != rate); // the page recomputes on its own
        QTest::mouseClick(page.OpenHelp, Qt::LeftButton);
        QTest::mouseClick(page.ShowMusiCalc, Qt::LeftButton);
        QCOMPARE(help.count(), 1);
        QCOMPARE(other.count(), 1);
    }
};

QTEST_MAIN(TestPagesAlone)
#include "tst_pages_alone.moc"
