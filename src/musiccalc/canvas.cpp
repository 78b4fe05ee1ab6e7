/*
 * A plain widget that paints an optional backdrop picture stretched over its area, then hands
 * painting, presses and double-clicks to callbacks its owner sets.
 */
#include "canvas.h"

#include "ui/picturedraw.h"

#include <QMouseEvent>
#include <QPainter>

namespace musiccalc {

Canvas::Canvas(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void Canvas::setBackdrop(core::Picture *picture)
{
    // Setting the same picture again schedules no repaint.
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
}

void Canvas::mousePressEvent(QMouseEvent *event)
{
    // A press is accepted only when the callback exists and returns true; otherwise Qt passes it
    // on to the parent widget.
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
