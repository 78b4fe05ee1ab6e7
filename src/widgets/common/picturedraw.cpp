/*
 * Null-tolerant wrappers around core::Picture: a missing picture has an empty size and draws
 * nothing, and an empty destination is skipped.
 */
#include "widgets/common/picturedraw.h"

#include "logic/base/picture.h"

#include <QPainter>

namespace ui {

QSizeF pictureSize(const core::Picture *picture)
{
    return picture ? QSizeF(picture->width(), picture->height()) : QSizeF();
}

void drawPicture(QPainter &painter, const core::Picture *picture, const QRectF &dest)
{
    if (picture && !dest.isEmpty())
        picture->draw(painter, dest);
}

} // namespace ui
