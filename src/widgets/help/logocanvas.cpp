/*
 * Paints the logo picture from the resources at the scale given at construction, anchored at the
 * top-left corner; the widget is disabled and described to accessibility as a graphic.
 */
#include "widgets/help/logocanvas.h"

#include "widgets/common/accessibility.h"
#include "logic/base/catalogue.h"
#include "logic/base/picture.h"
#include "logic/base/resources.h"

#include <QPainter>

LogoCanvas::LogoCanvas(double scale, QWidget *parent) : QWidget(parent), scale_(scale)
{
    setEnabled(false);
    setToolTip(Glob::L_Gen_Logo());
    setAccessibleName(Glob::L_Gen_Logo());
    setAccessibleDescription(Glob::L_Gen_LogoDesc());
    ui::setAccessibleRole(this, QAccessible::Graphic);
}

void LogoCanvas::drawLogo(QPainter &g, double scale)
{
    // A null picture draws nothing.
    if (core::Picture *logo = Res::Corvanta())
        logo->draw(g, 0, 0, scale);
}

void LogoCanvas::paintEvent(QPaintEvent *)
{
    QPainter g(this);
    drawLogo(g, scale_);
}
