#pragma once
// The maker's logo drawn at a fixed scale of its own size, at the canvas's top-left corner.
// The canvas is disabled, so a click on it goes to the window that holds it.
#include <QWidget>

class QPainter;

class LogoCanvas : public QWidget
{
    Q_OBJECT
public:
    LogoCanvas(double scale, QWidget *parent);

    double scale() const { return scale_; }

    // Draws the logo picture at (0, 0), scaled to scale of its width and height; draws nothing
    // while the picture is not available.
    static void drawLogo(QPainter &g, double scale);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double scale_;
};
