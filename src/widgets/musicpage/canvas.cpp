/*
 * Paints in layers: first the stretched backdrop, then the owner's onPaint drawing, then a dotted
 * ring while the control is focused. It turns mouse presses, double clicks and Return or Enter
 * into calls of the owner's hooks.
 */
#include "widgets/musicpage/canvas.h"

#include "widgets/common/picturedraw.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace musiccalc {

// The control takes no focus by default; an owner that wants key presses must change the policy.
Canvas::Canvas(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

void Canvas::setBackdrop(core::Picture *picture)
{
    if (picture == backdrop_)
        return;
    backdrop_ = picture;
    update();
}

void Canvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // The backdrop fills the control, whatever the picture's own size.
    if (backdrop_)
        ui::drawPicture(p, backdrop_, QRectF(rect()));
    if (onPaint)
        onPaint(p);
    if (hasFocus()) {
        p.setPen(QPen(QColor(0xFF, 0xDD, 0x00), 2, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void Canvas::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    // The key acts as a press at the control's centre, once per keystroke; without an onMouseDown
    // hook the key goes to the base handler.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && onMouseDown && !event->isAutoRepeat()) {
        onMouseDown(rect().center());
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void Canvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void Canvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    // When the hook is absent or returns false, the press is ignored and passes on to the parent
    // widget.
    if (onMouseDown && onMouseDown(event->position().toPoint()))
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (onDoubleClick) {
        onDoubleClick(event->position().toPoint());
        event->accept();
    } else {
        QWidget::mouseDoubleClickEvent(event);
    }
}

} // namespace musiccalc
