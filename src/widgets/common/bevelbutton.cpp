/*
 * Paints a push button as a rounded, grey-bordered box in a chosen background colour, with its
 * caption centred and optionally recoloured. Without a background colour, painting is left to the
 * platform's button. Each setter stores its colour and asks for a repaint, so a change shows at
 * once.
 */
#include "widgets/common/bevelbutton.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

namespace musiccalc {

BevelButton::BevelButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) { }

void BevelButton::setBackgroundColor(const QColor &color)
{
    background_ = color;
    update();
}

void BevelButton::setCaptionColor(const QColor &color)
{
    caption_ = color;
    update();
}

void BevelButton::paintEvent(QPaintEvent *event)
{
    // An invalid background colour means the platform look; the caption colour alone does not
    // switch to custom painting.
    if (!background_.isValid()) {
        QPushButton::paintEvent(event);
        return;
    }
    QStyleOptionButton option;
    initStyleOption(&option);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(0x7F, 0x7F, 0x7F));
    p.setBrush(background_);
    // The half-pixel inset keeps the one-pixel border on whole pixels, so it stays sharp and
    // inside the widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    // Antialiasing is turned off again before the text and the focus frame are drawn.
    p.setRenderHint(QPainter::Antialiasing, false);
    if (caption_.isValid())
        option.palette.setColor(QPalette::ButtonText, caption_);
    // The caption in the box inside the border; one to three letters, no padding.
    style()->drawItemText(&p, rect().adjusted(1, 1, -1, -1), Qt::AlignCenter | Qt::TextShowMnemonic, option.palette,
                          isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        // Copies state, palette and direction from the button option so the focus frame matches
        // the button.
        focus.QStyleOption::operator=(option);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        // Tells the style what the frame sits on, so it can pick a contrasting frame colour.
        focus.backgroundColor = background_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace musiccalc
