#include "style.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QLabel>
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

// Falls back to Arial when Arial Black is missing, but keeps the Black weight, so the heading
// still looks heavy.
QFont arialBlack(int pixels)
{
    // Checked once per process; the font database is not queried again.
    static const bool installed = QFontDatabase::hasFamily(QStringLiteral("Arial Black"));
    QFont f(installed ? QStringLiteral("Arial Black") : QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    f.setWeight(QFont::Black);
    return f;
}

// Both roles are set so that labels (WindowText) and editable fields (Text) take the colour.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

void setDarkBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    // Without auto-fill the Window colour is never painted behind the widget.
    widget->setAutoFillBackground(true);
}

QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text, const QFont &font,
              Qt::Alignment align, const QColor &color)
{
    auto *l = place(new QLabel(text, parent), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    l->setFont(font);
    l->setAlignment(align);
    setTextColor(l, color);
    return l;
}

QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry, const QStringList &rows, int selected,
                 const QFont &font)
{
    auto *c = place(new QComboBox(parent), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    c->setFont(font);
    c->addItems(rows);
    c->setCurrentIndex(selected);
    return c;
}

// Fixes the main window's height at 570 plus the menu widget's preferred height, e.g. 594 with a
// 24-pixel bar.
void keepPageHeight(QWidget *page)
{
    auto *holder = qobject_cast<QMainWindow *>(page->window());
    // Nothing happens when the page is not inside a QMainWindow or is that window itself.
    if (!holder || holder == page)
        return;
    const int height = 570 + (holder->menuWidget() ? holder->menuWidget()->sizeHint().height() : 0);
    // Compared first so that an unchanged height causes no new fixed size and no relayout.
    if (holder->height() != height)
        holder->setFixedHeight(height);
}

} // namespace ui
