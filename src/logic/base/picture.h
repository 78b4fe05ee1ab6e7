#pragma once
// A picture resource: an SVG document with an intrinsic size in pixels (its width and height
// attributes), drawn crisply at any scale.
#include <QImage>
#include <QRectF>
#include <QString>

#include <memory>

class QPainter;
class QSvgRenderer;

namespace core {

class Picture
{
public:
    // Parses the file, or returns null when it is missing or not a valid SVG document.
    static std::unique_ptr<Picture> fromFile(const QString &path);
    ~Picture();
    Picture(const Picture &) = delete;
    Picture &operator=(const Picture &) = delete;

    int width() const; // pixels
    int height() const; // pixels

    // Draws the whole picture stretched into target (painter coordinates).
    void draw(QPainter &painter, const QRectF &target) const;
    // Draws it with its top-left corner at (x, y), scaled by `scale` in both directions.
    void draw(QPainter &painter, qreal x, qreal y, qreal scale) const;
    // Like draw(painter, target), from an image of the picture rendered once for that size: for
    // a picture drawn again and again at one size (a picture animated on every beat). Drawn
    // directly when the painter turns or scales.
    void drawCached(QPainter &painter, const QRectF &target) const;

private:
    explicit Picture(std::unique_ptr<QSvgRenderer> renderer);
    std::unique_ptr<QSvgRenderer> renderer_;
    mutable QImage cache_;
    mutable QSizeF cacheSize_;
};

} // namespace core
