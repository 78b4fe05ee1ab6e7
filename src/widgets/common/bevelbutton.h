#pragma once
// A push button whose background and caption colours are set by the program (the tuplet and
// accent switches): a flat box in the background colour with a grey rounded border, the caption
// centred. With no background colour it keeps the platform's look.
#include <QColor>
#include <QPushButton>

namespace musiccalc {

class BevelButton : public QPushButton
{
    Q_OBJECT
public:
    explicit BevelButton(const QString &caption, QWidget *parent = nullptr);

    void setBackgroundColor(const QColor &color);
    void setCaptionColor(const QColor &color);
    QColor backgroundColor() const { return background_; }
    QColor captionColor() const { return caption_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor background_; // invalid: none
    QColor caption_; // invalid: the platform's
};

} // namespace musiccalc
