/*
 * Tracks the space bar, Return and keypad Enter across the whole application and polls them on a
 * timer to raise key signals. KeyState is one event filter on the application object. It marks a
 * key down from a non-repeated press until its release, and marks all three keys up once the
 * application stops being active. keyTimer reads that state on each 200 ms tick and turns changes
 * of its Pressed flag into SpaceKey, EnterKey and KeyUp.
 */
#include "logic/metronome/keytimer.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace metronome {

KeyState::KeyState(QObject *parent) : QObject(parent) { }

KeyState &KeyState::instance()
{
    // The lambda runs once, on the first call, so only one filter is ever installed. It needs a
    // QCoreApplication to exist by then, and the application, as parent, deletes the filter.
    static KeyState *state = [] {
        auto *s = new KeyState(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(s);
        return s;
    }();
    return *state;
}

bool KeyState::isDown(int qtKey) const
{
    switch (qtKey) {
    case Qt::Key_Space:
        return space_;
    case Qt::Key_Return:
        return ret_;
    case Qt::Key_Enter:
        return enter_;
    default:
        return false;
    }
}

void KeyState::releaseAll() { space_ = ret_ = enter_ = false; }

bool KeyState::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Auto-repeat events are skipped, so a held key stays down from its first press rather
        // than flipping with each repeated press and release.
        if (!key->isAutoRepeat()) {
            const bool down = type == QEvent::KeyPress;
            switch (key->key()) {
            case Qt::Key_Space:
                space_ = down;
                break;
            case Qt::Key_Return:
                ret_ = down;
                break;
            case Qt::Key_Enter:
                enter_ = down;
                break;
            default:
                break;
            }
        }
    } else if (type == QEvent::ApplicationStateChange) {
        // A key released while another application has focus sends its release there, so the state
        // would otherwise stay down.
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            releaseAll();
    }
    // The filter only watches: returning the base result lets every event go on to its target.
    return QObject::eventFilter(watched, event);
}

} // namespace metronome

namespace Glob {

keyTimer::keyTimer(QObject *parent) : QTimer(parent)
{
    setTimerType(Qt::PreciseTimer);
    setSingleShot(false);
    setInterval(200);
    // Installs the filter now, before the first tick, so presses made before then are recorded.
    metronome::KeyState::instance();
    connect(this, &QTimer::timeout, this, &keyTimer::tick);
}

void keyTimer::tick()
{
    const metronome::KeyState &keys = metronome::KeyState::instance();
    // Space group.
    const bool space = keys.isDown(Qt::Key_Space);
    if (space && !Pressed) {
        Pressed = true;
        Q_EMIT SpaceKey();
    } else if (!space && Pressed) {
        Pressed = false;
        Q_EMIT KeyUp();
    }
    // Enter group: pressed by Return or keypad Enter; released when either is up.
    const bool ret = keys.isDown(Qt::Key_Return);
    const bool enter = keys.isDown(Qt::Key_Enter);
    if ((ret || enter) && !Pressed) {
        Pressed = true;
        Q_EMIT EnterKey();
    } else if ((!ret || !enter) && Pressed) {
        Pressed = false;
        Q_EMIT KeyUp();
    }
}

} // namespace Glob
