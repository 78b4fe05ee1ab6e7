// The keyboard poll timer: what a tick raises for the keys held at that moment, and the key
// state it reads (press to release, auto-repeat ignored, released when the application is left).
#include "logic/metronome/keytimer.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

class KeyTimerTest : public QObject
{
    Q_OBJECT

    QStringList events;
    void record(Glob::keyTimer &t)
    {
        connect(&t, &Glob::keyTimer::SpaceKey, this, [this] { events << QStringLiteral("Space"); });
        connect(&t, &Glob::keyTimer::EnterKey, this, [this] { events << QStringLiteral("Enter"); });
        connect(&t, &Glob::keyTimer::KeyUp, this, [this] { events << QStringLiteral("Up"); });
    }
    static void key(QWidget *w, QEvent::Type type, int k, bool autoRepeat = false)
    {
        QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
        QApplication::sendEvent(w, &e);
    }

private Q_SLOTS:
    void init() { events.clear(); }

    void ticks_data()
    {
        QTest::addColumn<int>("qtKey");
        QTest::addColumn<QString>("heldFor3Ticks");
        QTest::newRow("space: toggles on every tick") << int(Qt::Key_Space) << "Space Up Space Up Space Up";
        QTest::newRow("Return") << int(Qt::Key_Return) << "Enter Up Enter Up Enter";
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "Enter Up Enter Up Enter";
    }
    void ticks()
    {
        QFETCH(int, qtKey);
        QFETCH(QString, heldFor3Ticks);
        QLineEdit field; // a focused field does not keep the keys from the timer
        field.show();
        field.setFocus();
        Glob::keyTimer timer;
        QCOMPARE(timer.interval(), 200);
        QVERIFY(!timer.isSingleShot());
        QCOMPARE(timer.timerType(), Qt::PreciseTimer);
        record(timer);
        timer.tick();
        QVERIFY(events.isEmpty());
        key(&field, QEvent::KeyPress, qtKey);
        key(&field, QEvent::KeyRelease, qtKey, true); // auto-repeat: still held
        key(&field, QEvent::KeyPress, qtKey, true);
        for (int i = 0; i < 3; ++i)
            timer.tick();
        QCOMPARE(events.join(QLatin1Char(' ')), heldFor3Ticks);
        key(&field, QEvent::KeyRelease, qtKey);
        events.clear();
        timer.tick();
        timer.tick();
        QCOMPARE(events.join(QLatin1Char(' ')), qtKey == Qt::Key_Space ? QString() : QStringLiteral("Up"));
        QVERIFY(!timer.Pressed);
    }

    void tapBetweenTicksAndLeavingTheApplication()
    {
        QLineEdit field;
        Glob::keyTimer timer;
        record(timer);
        key(&field, QEvent::KeyPress, Qt::Key_Space);
        key(&field, QEvent::KeyRelease, Qt::Key_Space);
        timer.tick();
        QVERIFY(events.isEmpty()); // a tap between two ticks is not seen
        key(&field, QEvent::KeyPress, Qt::Key_Space);
        QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
        QApplication::sendEvent(qApp, &inactive); // its release goes elsewhere
        timer.tick();
        QVERIFY(events.isEmpty());
    }
};

QTEST_MAIN(KeyTimerTest)
#include "tst_keytimer.moc"
