/*
 * Paints the logo picture at the scale given at construction, on a disabled widget that screen
 * readers present as a graphic with a name and description.
 */
#include "logocanvas.h"

#include "accessibility.h"
#include "core/catalogue.h"
#include "core/picture.h"
#include "core/resources.h"

#include <QPainter>

LogoCanvas::LogoCanvas(double scale, QWidget *parent) : QWidget(parent), scale_(scale)
{
    setEnabled(false);
    setToolTip(Glob::L_Gen_Logo());
    setAccessibleName(Glob::L_Gen_Logo());
    setAccessibleDescription(Glob::L_Gen_LogoDesc());
    ui::setAccessibleRole(this, QAccessible::Graphic);
}

// Static, so any painter can draw the same logo at its own scale; when the resource yields no
// picture, nothing is drawn.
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
