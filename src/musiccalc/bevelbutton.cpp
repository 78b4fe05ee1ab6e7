/*
 * A push button that turns its background and caption colours into one style sheet. Each setter
 * stores its colour and rebuilds the whole sheet, so both colours apply together.
 */
#include "bevelbutton.h"

namespace musiccalc {

BevelButton::BevelButton(const QString &caption, QWidget *parent) : QPushButton(caption, parent) { }

void BevelButton::setBackgroundColor(const QColor &color)
{
    background_ = color;
    restyle();
}

void BevelButton::setCaptionColor(const QColor &color)
{
    caption_ = color;
    restyle();
}

void BevelButton::restyle()
{
    // With neither colour valid, the style sheet is cleared and the button takes the platform's
    // default look.
    if (!background_.isValid() && !caption_.isValid()) {
        setStyleSheet(QString());
        return;
    }
    QString css;
    // The border and rounded corners come only with a background colour.
    if (background_.isValid())
        css += QStringLiteral("background-color: %1; border: 1px solid #7F7F7F; border-radius: 3px;")
                   .arg(background_.name());
    if (caption_.isValid())
        css += QStringLiteral("color: %1;").arg(caption_.name());
    // Padding 0: the captions are one or three letters on buttons 20 to 30 pixels wide.
    css += QStringLiteral("padding: 0px;");
    setStyleSheet(QStringLiteral("QPushButton { %1 }").arg(css));
}

} // namespace musiccalc
