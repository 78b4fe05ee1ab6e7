/*
 * Two painted widgets. RoundRect draws a rounded box in a settable fill colour and lets mouse
 * input pass through to whatever lies beneath it. ArrowCanvas draws a lit or dim arrow picture and
 * emits pressed on a mouse press or on Return or Enter. Its on state also sets its accessible
 * description, and each focus change repaints it so the dotted ring follows the focus.
 */
#include "widgets/diskpage/dtdwidgets.h"

#include "logic/base/catalogue.h"
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "widgets/common/accessibility.h"
#include "widgets/common/picturedraw.h"
#include "widgets/common/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

RoundRect::RoundRect(QWidget *parent) : QWidget(parent), fill_(ui::kPageBackground)
{
    // Mouse input goes to the widgets beneath the box, so it never takes clicks itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void RoundRect::setFillColor(const QColor &color)
{
    if (fill_ == color)
        return;
    fill_ = color;
    update();
}

void RoundRect::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0xFC, 0xFF, 0xFF), 1));
    p.setBrush(fill_);
    // The half-pixel inset puts the 1-pixel border on pixel centres, so it is drawn whole inside
    // the widget rather than half clipped at the edges; the corners have radius 8.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
}

ArrowCanvas::ArrowCanvas(const QString &tip, QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::TabFocus);
    ui::setAccessibleRole(this, QAccessible::Button);
    setToolTip(tip);
    setAccessibleName(tip);
    // Gives the accessible description its first value.
    setOn(false);
}

void ArrowCanvas::setOn(bool on)
{
    on_ = on;
    setAccessibleDescription(on ? Glob::L_DTD_Fixed() : Glob::L_DTD_Calculated());
    update();
}

void ArrowCanvas::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Asked for at every paint: a picture that failed to load is tried again.
    ui::drawPicture(p, on_ ? Res::leftOn() : Res::leftOff(), QRectF(rect()));
    if (hasFocus()) {
        p.setPen(QPen(QColor(0xFF, 0xDD, 0x00), 2, Qt::DotLine));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
}

void ArrowCanvas::keyPressEvent(QKeyEvent *event)
{
    // Auto-repeat is dropped, so holding the key down emits pressed only once; every other key
    // goes on to the base handler.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
        Q_EMIT pressed();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ArrowCanvas::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void ArrowCanvas::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void ArrowCanvas::mousePressEvent(QMouseEvent *event)
{
    // Any mouse button emits pressed.
    Q_EMIT pressed();
    QWidget::mousePressEvent(event);
}
