// The metronome's keys on the music page, pressed as a keyboard presses them (events through
// the page's window, auto-repeat while held): one press is one start or stop whatever its
// length, at the press; Return lets go of a text field at once; a press in another window or
// with Ctrl is not the metronome's.
#include "widgets/musicpage/metronomekeys.h"
#include "widgets/musicpage/musiccalc.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A key held for `ms` as X11 delivers it: the press, then after 660 ms an auto-repeated
// release and press every 40 ms, then the release.
void hold(QWindow *window, Qt::Key key, int ms, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : QStringLiteral("\r");
    QTest::simulateEvent(window, true, key, mods, text, false);
    QElapsedTimer held;
    held.start();
    int nextRepeat = 660;
    while (held.elapsed() < ms) {
        QTest::qWait(5);
        if (held.elapsed() >= nextRepeat && held.elapsed() < ms) {
            QTest::simulateEvent(window, false, key, mods, text, true);
            QTest::simulateEvent(window, true, key, mods, text, true);
            nextRepeat += 40;
        }
    }
    QTest::simulateEvent(window, false, key, mods, text, false);
}

} // namespace

class MetronomeKeysTest : public QObject
{
    Q_OBJECT

    MusicCalc *page = nullptr;

    QWindow *window() const { return page->windowHandle(); }
    bool running() const { return page->metEngine().metState_bln; }

private Q_SLOTS:
    void initTestCase()
    {
        page = new MusicCalc;
        page->Event_Open();
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        page->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(page));
    }
    void cleanupTestCase() { delete page; }
    void cleanup()
    {
        if (running())
            page->startStopMetronome();
    }

    void onePressIsOneToggle_data()
    {
        QTest::addColumn<int>("ms");
        QTest::addColumn<bool>("fromField");
        for (int ms : {30, 100, 300, 1000}) {
            QTest::addRow("%d ms", ms) << ms << false;
            QTest::addRow("%d ms in the tempo field", ms) << ms << true;
        }
    }
    void onePressIsOneToggle()
    {
        QFETCH(int, ms);
        QFETCH(bool, fromField);
        if (fromField)
            page->TempoTxt->setFocus();
        const QString tempo = page->TempoTxt->text();
        QSignalSpy started(&page->metEngine(), &metronome::Metronome::started);
        QSignalSpy stopped(&page->metEngine(), &metronome::Metronome::stopped);
        // The start comes with the press, not after it.
        QTest::simulateEvent(window(), true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
        QVERIFY(running());
        QTest::simulateEvent(window(), false, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
        QCOMPARE(started.size(), 1);
        // A press of every length stops it once and leaves it stopped.
        hold(window(), Qt::Key_Space, ms);
        QCOMPARE(stopped.size(), 1);
        QVERIFY(!running());
        hold(window(), Qt::Key_Space, ms);
        QCOMPARE(started.size(), 2);
        QVERIFY(running());
        QCOMPARE(page->TempoTxt->text(), tempo); // nothing typed into the field
        QVERIFY(!page->metKeys->isDown());
        page->setFocus();
    }

    void returnLeavesTheFieldAtOnce()
    {
        page->TSigNum->setFocus();
        QVERIFY(page->TSigNum->hasFocus());
        QTest::simulateEvent(window(), true, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        QVERIFY(!qobject_cast<QLineEdit *>(QApplication::focusWidget()));
        QTest::simulateEvent(window(), false, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), false);
        QVERIFY(!running());
    }

    void notTheMetronomesKeys()
    {
        // With Ctrl, the key is a shortcut's.
        hold(window(), Qt::Key_Space, 30, Qt::ControlModifier);
        QVERIFY(!running());
        // Another window of the program has the keyboard.
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        hold(other.windowHandle(), Qt::Key_Space, 30);
        QVERIFY(!running());
        // A press whose release goes to another application leaves no key down.
        QTest::simulateEvent(window(), true, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), false);
        QVERIFY(running());
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QApplication::sendEvent(qApp, &inactive);
        QVERIFY(!page->metKeys->isDown());
    }
};

QTEST_MAIN(MetronomeKeysTest)
#include "tst_metronome_keys.moc"
