/*
 * Shared building blocks for the pages and windows: fonts sized in pixels, palette helpers, a
 * filled plate, a digits-only validator, factories for labels and pop-up lists, and window
 * placement. The factories go through place(), so each control gets its object name and fixed
 * pixel geometry before its font, text and colours. The pop-up lists are a PopupList, which holds
 * back a combo box's font change until its list is first opened. keepPageHeight() and
 * placeBeside() act on top-level windows, and placeBeside() hands the screen's available area to
 * besidePosition(), which holds the placement arithmetic.
 */
#include "widgets/common/style.h"

#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QWidget>

#include <algorithm>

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
    // The family check runs once, on the first call, and its answer holds for the rest of the run.
    static const bool installed = QFontDatabase::hasFamily(QStringLiteral("Arial Black"));
    QFont f(installed ? QStringLiteral("Arial Black") : QStringLiteral("Arial"));
    f.setPixelSize(pixels);
    // The Black weight is asked for in both cases, so the plain Arial fallback comes out at its
    // heaviest weight.
    f.setWeight(QFont::Black);
    return f;
}

void setTextColor(QWidget *widget, const QColor &color)
{
    // Both roles are set: labels paint with WindowText and editable fields with Text, so one call
    // serves either kind of widget.
    QPalette pal = widget->palette();
    pal.setColor(QPalette::WindowText, color);
    pal.setColor(QPalette::Text, color);
    widget->setPalette(pal);
}

QPalette darkWindowPalette(QPalette pal)
{
    const QColor field {0x1A, 0x1A, 0x1A};
    const QColor alternate {0x24, 0x24, 0x24};
    const QColor control {0x2A, 0x2A, 0x2A};
    const QColor highlight {0x3D, 0x5A, 0x80};
    const QColor disabledText {0x77, 0x77, 0x77};
    // Only the Active and Inactive groups get these colours; the Disabled group is filled in
    // separately below so that disabled controls look different.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        pal.setColor(group, QPalette::Window, kPageBackground);
        pal.setColor(group, QPalette::WindowText, kTextColor);
        pal.setColor(group, QPalette::Base, field);
        pal.setColor(group, QPalette::AlternateBase, alternate);
        pal.setColor(group, QPalette::Text, kTextColor);
        pal.setColor(group, QPalette::Button, control);
        pal.setColor(group, QPalette::ButtonText, kTextColor);
        pal.setColor(group, QPalette::Highlight, highlight);
        pal.setColor(group, QPalette::HighlightedText, kTextColor);
        pal.setColor(group, QPalette::ToolTipBase, control);
        pal.setColor(group, QPalette::ToolTipText, kTextColor);
        pal.setColor(group, QPalette::PlaceholderText, QColor(0x88, 0x88, 0x88));
    }
    // The shades Qt's styles draw frames, bevels and scroll bars with, for a dark window.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Light, QColor(0x58, 0x58, 0x58));
        pal.setColor(group, QPalette::Midlight, QColor(0x44, 0x44, 0x44));
        pal.setColor(group, QPalette::Mid, QColor(0x33, 0x33, 0x33));
        pal.setColor(group, QPalette::Dark, QColor(0x1E, 0x1E, 0x1E));
        pal.setColor(group, QPalette::Shadow, QColor(0x00, 0x00, 0x00));
    }
    // Disabled controls keep the window and field backgrounds but get grey text, a darker button
    // and a muted highlight.
    pal.setColor(QPalette::Disabled, QPalette::Button, QColor(0x1E, 0x1E, 0x1E));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::Disabled, QPalette::Window, kPageBackground);
    pal.setColor(QPalette::Disabled, QPalette::Base, field);
    pal.setColor(QPalette::Disabled, QPalette::WindowText, disabledText);
    pal.setColor(QPalette::Disabled, QPalette::Text, disabledText);
    pal.setColor(QPalette::Disabled, QPalette::ButtonText, disabledText);
    return pal;
}

// Trims, drops one trailing colon, then trims again: " Tempo (BPM) : " becomes "Tempo (BPM)". Only
// one colon goes, so "a::" becomes "a:".
QString withoutColon(QString text)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text.trimmed();
}

void setPlainField(QWidget *field, const QColor &textColor)
{
    QPalette pal = field->palette();
    // A transparent base lets the parent's background show through the field.
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, textColor);
    field->setPalette(pal);
}

Plate::Plate(QWidget *parent, const QColor &fill, const QColor &border) : QFrame(parent), fill_(fill), border_(border)
{
    // With this attribute Qt does not clear the background before painting, so paintEvent must
    // cover every exposed pixel, which the fillRect below does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void Plate::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.fillRect(event->rect(), fill_);
    if (border_.isValid()) {
        p.setPen(border_);
        // The rectangle is shrunk by one pixel because a one-pixel pen on rect() would fall
        // outside the right and bottom edges; a 100 by 20 plate gets its outline from (0,0) to
        // (99,19).
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

// There is no Intermediate state: text is either accepted or refused at once. Empty input has no
// characters and passes. With maxDigits 3, "1234" fails on length and "12a" fails on the letter;
// only the code units '0' to '9' count as digits.
QValidator::State DigitsValidator::validate(QString &input, int &) const
{
    if (input.size() > maxDigits_)
        return Invalid;
    for (const QChar c : input)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return Invalid;
    return Acceptable;
}

void setDarkBackground(QWidget *widget, const QColor &color)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, color);
    widget->setPalette(pal);
    // Without auto-fill the Window colour would not be painted behind the widget's children.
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

namespace {

// A pop-up list whose list window takes the font only when it is first shown. A combo box builds
// its list window (a view, a model of selections, a window frame) on its first font change, which
// for every list of a page would come before the page's first frame.
class PopupList : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // listShown_ is set first, so every later font change goes straight to QComboBox.
    void showPopup() override
    {
        listShown_ = true;
        if (fontPending_) {
            fontPending_ = false;
            // The stored font change is replayed to the base handler just before the list opens,
            // so the list window is built and takes the font only now.
            QEvent fontChange(QEvent::FontChange);
            QComboBox::changeEvent(&fontChange);
        }
        QComboBox::showPopup();
    }

protected:
    void changeEvent(QEvent *event) override
    {
        // Before the first opening, only QWidget's handler runs, which skips the combo box's
        // list-window work; the pending flag records that a replay is owed.
        if (event->type() == QEvent::FontChange && !listShown_) {
            // Until then a font change repaints the box and updates its geometry; its size hint,
            // which the box caches, is not asked for before the font is set (popup() sets it at
            // once, and the lists have fixed places).
            fontPending_ = true;
            QWidget::changeEvent(event);
            return;
        }
        QComboBox::changeEvent(event);
    }

private:
    bool listShown_ = false;
    bool fontPending_ = false;
};

} // namespace

QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry, const QStringList &rows, int selected,
                 const QFont &font)
{
    auto *c = place(new PopupList(parent), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    // For a PopupList this setFont only marks the font as pending; the box itself still takes the
    // font at once.
    c->setFont(font);
    c->addItems(rows);
    c->setCurrentIndex(selected);
    return c;
}

void keepPageHeight(QWidget *page)
{
    // Acts only when the page's top-level window is a QMainWindow other than the page itself.
    auto *holder = qobject_cast<QMainWindow *>(page->window());
    if (!holder || holder == page)
        return;
    // The height is the page's 570 pixels plus the menu bar's hinted height, for example 570 + 22
    // = 592. With no menu widget it is just 570.
    const int height = 570 + (holder->menuWidget() ? holder->menuWidget()->sizeHint().height() : 0);
    if (holder->height() != height)
        holder->setFixedHeight(height);
}

void placeBeside(QWidget *window, const QWidget *beside)
{
    const QRect main = beside->frameGeometry();
    const QScreen *screen = beside->screen();
    // With no screen, a 4096-pixel square starting at the main window's top-left corner stands in
    // for the screen area.
    const QRect room = screen ? screen->availableGeometry() : QRect(main.topLeft(), QSize(4096, 4096));
    window->move(besidePosition(main, window->frameGeometry().size(), room));
}

QPoint besidePosition(const QRect &main, const QSize &size, const QRect &room)
{
    constexpr int kGap = 8;
    const int mainRight = main.x() + main.width();
    const int roomRight = room.x() + room.width();
    // The fallback position overlaps the main window, 40 pixels right of and 60 pixels below its
    // top-left corner.
    QPoint at = main.topLeft() + QPoint(40, 60);
    // The right side is tried first. For a main frame at x 100, 680 wide, its right edge is 780; a
    // 400-wide window fits on a 1920-wide area because 780 + 8 + 400 = 1188 ≤ 1920, so it goes at
    // x 788, level with the main window.
    if (mainRight + kGap + size.width() <= roomRight)
        at = QPoint(mainRight + kGap, main.y());
    else if (main.x() - kGap - size.width() >= room.x())
        at = QPoint(main.x() - kGap - size.width(), main.y());
    // std::clamp needs its low bound at or below its high bound. The max() keeps that true when
    // the window is wider or taller than the area, and then the window sits at the area's left or
    // top edge.
    at.setX(std::clamp(at.x(), room.x(), std::max(room.x(), roomRight - size.width())));
    at.setY(std::clamp(at.y(), room.y(), std::max(room.y(), room.y() + room.height() - size.height())));
    return at;
}

} // namespace ui
