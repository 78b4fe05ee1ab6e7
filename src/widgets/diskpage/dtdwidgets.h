#pragma once
// Two small painted controls of the direct-to-disk panel: a rounded box and a picture arrow.
#include <QColor>
#include <QWidget>

namespace core {
class Picture;
}

// A filled rectangle with 16 x 16 rounded corners and a thin light border.
class RoundRect : public QWidget
{
    Q_OBJECT
public:
    explicit RoundRect(QWidget *parent = nullptr);
    void setFillColor(const QColor &color);
    QColor fillColor() const { return fill_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
};

// A transparent canvas showing the arrow picture: lit (leftOn) beside the quantity that is
// fixed, dim (leftOff) beside the computed one. Reports mouse presses, and Return or Enter
// while it has the keyboard focus (Tab reaches it; a ring shows the focus).
class ArrowCanvas : public QWidget
{
    Q_OBJECT
public:
    ArrowCanvas(const QString &tip, QWidget *parent = nullptr);
    void setOn(bool on);
    bool isOn() const { return on_; }

Q_SIGNALS:
    void pressed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool on_ = false;
};
