#include "logocanvas.h"

#include "core/picture.h"
#include "core/resources.h"

#include <QPainter>

LogoCanvas::LogoCanvas(double scale, QWidget *parent)
    : QWidget(parent)
    , scale_(scale)
{
    setEnabled(false);
    setToolTip(QStringLiteral("Corvanta Logo"));
    setAccessibleName(QStringLiteral("Corvanta Logo"));
    setAccessibleDescription(QStringLiteral("The maker's logo"));
}

void LogoCanvas::drawLogo(QPainter &g, double scale)
{
    if (core::Picture *logo = Res::Corvanta())
        logo->draw(g, 0, 0, scale);
}

void LogoCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    drawLogo(g, scale_);
}
