/*
 * Wraps an SVG renderer loaded from a file; fromFile returns null for an empty path, an unopenable
 * file, an invalid SVG or one with an empty default size, so a constructed Picture always has a
 * renderer with a size. drawCached renders once into a premultiplied image at the device pixel
 * ratio and reuses it while the target size and ratio stay the same.
 */
#include "logic/base/picture.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace core {

std::unique_ptr<Picture> Picture::fromFile(const QString &path)
{
    if (path.isEmpty())
        return nullptr;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    auto renderer = std::make_unique<QSvgRenderer>();
    if (!renderer->load(file.readAll()) || !renderer->isValid() || renderer->defaultSize().isEmpty())
        return nullptr;
    return std::unique_ptr<Picture>(new Picture(std::move(renderer)));
}

Picture::Picture(std::unique_ptr<QSvgRenderer> renderer) : renderer_(std::move(renderer)) { }

Picture::~Picture() = default;

int Picture::width() const { return renderer_->defaultSize().width(); }

int Picture::height() const { return renderer_->defaultSize().height(); }

void Picture::draw(QPainter &painter, const QRectF &target) const { renderer_->render(&painter, target); }

void Picture::draw(QPainter &painter, qreal x, qreal y, qreal scale) const
{
    renderer_->render(&painter, QRectF(x, y, width() * scale, height() * scale));
}

void Picture::drawCached(QPainter &painter, const QRectF &target) const
{
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatio() : 1.0;
    // The bitmap is reused only under a plain translation; scaled or rotated painters and empty
    // targets draw the vectors directly.
    if (painter.transform().type() > QTransform::TxTranslate || target.isEmpty()) {
        draw(painter, target);
        return;
    }
    if (cache_.isNull() || cacheSize_ != target.size() || cache_.devicePixelRatio() != dpr) {
        // At least one pixel; example: a 20×10 target at ratio 2 gives a 40×20 image.
        const QSize pixels = (target.size() * dpr).toSize().expandedTo(QSize(1, 1));
        cache_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        cache_.setDevicePixelRatio(dpr);
        QPainter p(&cache_);
        // Drawn in logical units, since the image already carries the pixel ratio.
        renderer_->render(&p, QRectF(QPointF(0, 0), target.size()));
        cacheSize_ = target.size();
    }
    // Drawn at its top-left point; the image's pixel ratio gives it the target's logical size.
    painter.drawImage(target.topLeft(), cache_);
}

} // namespace core
