#pragma once
// A custom-painted control: an optional backdrop picture stretched over the control under whatever
// the owner paints, and hooks for paint, mouse-down and double-click that the owning panel
// fills with its handlers.
#include <QWidget>
#include <functional>

namespace core {
class Picture;
}

namespace musiccalc {

class Canvas : public QWidget
{
    Q_OBJECT
public:
    explicit Canvas(QWidget *parent = nullptr);

    // The backdrop; a change repaints the control.
    void setBackdrop(core::Picture *picture);
    core::Picture *backdrop() const { return backdrop_; }

    std::function<void(QPainter &)> onPaint;
    // Returns true when the press is consumed.
    std::function<bool(QPoint)> onMouseDown;
    std::function<void(QPoint)> onDoubleClick;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    // A canvas that takes the keyboard focus is pressed with Return or Enter (the space bar
    // belongs to the metronome), and shows a ring while it has the focus.
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    core::Picture *backdrop_ = nullptr;
};

} // namespace musiccalc
