#include "picturedraw.h"

#include <QPainter>

namespace musiccalc {

// The picture class is not part of the build yet: every picture reads as missing until it is.
QSizeF pictureSize(const core::Picture *picture)
{
    Q_UNUSED(picture);
    return {};
}

void drawPicture(QPainter &painter, const core::Picture *picture, const QRectF &dest)
{
    Q_UNUSED(painter);
    Q_UNUSED(picture);
    Q_UNUSED(dest);
}

} // namespace musiccalc
