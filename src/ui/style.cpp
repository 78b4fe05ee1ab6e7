#include "style.h"

#include <QFontDatabase>
#include <QMainWindow>
#include <QPalette>
#include <QWidget>

namespace ui {

QFont arial(int pixels, bool bold, bool italic)
{
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont arialBlack(int pixels)
{
    static const bool installed = QFontDatabase::hasFamily(QStringLiteral("Arial Black"));
    QFont f(installed ? QStringLiteral("Arial Black") : QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setWeight(QFont::Black);
    return f;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

void keepPageHeight(QWidget *page)
{
    auto *holder = qobject_cast<QMainWindow *>(page->window());
    if (!holder || holder == page)
        return;
    const int height = 570 + (holder->menuWidget() ? holder->menuWidget()->sizeHint().height() : 0);
    if (holder->height() != height)
        holder->setFixedHeight(height);
}

} // namespace ui
