/*
 * Installs one event filter, owned by owner and deleted with it, on each given control. The filter
 * swallows Space and turns Return or Enter on a button into a click. It passes on keys held with
 * any modifier other than the keypad one, and any other event.
 */
#include "widgets/common/pagekeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace ui {

void PageKeys::install(QObject *owner, std::initializer_list<QWidget *> controls)
{
    auto *filter = new PageKeys(owner);
    filter->setObjectName(QStringLiteral("PageKeys"));
    for (QWidget *w : controls)
        w->installEventFilter(filter);
}

bool PageKeys::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Only the keypad modifier is ignored, so keypad Enter is handled but Shift+Return is not.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QObject::eventFilter(watched, event);
    if (key->key() == Qt::Key_Space)
        return true; // the metronome's: its window saw the press first
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (auto *button = qobject_cast<QAbstractButton *>(watched)) {
            // Clicks only on the first press, not on auto-repeat or release, and only when the
            // button is enabled.
            if (type == QEvent::KeyPress && !key->isAutoRepeat() && button->isEnabled())
                button->click();
            // Consumed even when disabled or on release, so the key never reaches the button's own
            // handling.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
