#pragma once
// Drawing a resource picture. Pictures that are not available draw nothing.
#include <QRectF>
#include <QSizeF>

class QPainter;
namespace core {
class Picture;
}

namespace ui {

// The picture's own size in pixels; empty for a missing picture.
QSizeF pictureSize(const core::Picture *picture);
// Draws the whole picture scaled into dest.
void drawPicture(QPainter &painter, const core::Picture *picture, const QRectF &dest);

} // namespace ui
