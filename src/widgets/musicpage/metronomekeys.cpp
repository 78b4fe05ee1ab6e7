/*
 * Turns key events into the metronome's signals from one filter on the whole application. Space,
 * Return and Enter presses sent to the owner's top-level window become SpaceKey or EnterKey. down_
 * keeps the one key held, so only that key's release raises KeyUp, and leaving the application
 * clears it. No event is ever consumed.
 */
#include "widgets/musicpage/metronomekeys.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace musiccalc {

MetronomeKeys::MetronomeKeys(QWidget *owner) : QObject(owner), owner_(owner)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool MetronomeKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::ApplicationStateChange) {
        if (static_cast<QApplicationStateChangeEvent *>(event)->applicationState() != Qt::ApplicationActive)
            down_ = 0;
        return false;
    }
    if ((type != QEvent::KeyPress && type != QEvent::KeyRelease) || !watched->isWindowType() || !owner_
        || watched != owner_->window()->windowHandle())
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    const int k = key->key();
    if (k != Qt::Key_Space && k != Qt::Key_Return && k != Qt::Key_Enter)
        return false;
    if (key->isAutoRepeat())
        return false;
    if (type == QEvent::KeyRelease) {
        // A release of a different key, such as Return let go while Space was pressed first,
        // leaves down_ as it is and emits nothing.
        if (k == down_) {
            down_ = 0;
            Q_EMIT KeyUp();
        }
        return false;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    // A new press replaces any key still recorded, so the last key pressed is the one whose
    // release counts.
    down_ = k;
    if (k == Qt::Key_Space)
        Q_EMIT SpaceKey();
    else
        Q_EMIT EnterKey();
    return false; // the focused control still gets the key (the page's controls ignore the space bar)
}

} // namespace musiccalc
