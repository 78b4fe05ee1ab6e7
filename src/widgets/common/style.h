#pragma once
// Fonts and colours shared by the windows and panels.
#include <QColor>
#include <QFont>
#include <QFrame>
#include <QPalette>
#include <QString>
#include <QValidator>
#include <QWidget>

class QComboBox;
class QLabel;

namespace ui {

// Arial (Liberation Sans where Arial is missing) at a size in pixels: the layouts are
// pixel-exact, so text keeps its place whatever the screen's dots per inch.
QFont arial(int pixels, bool bold = false, bool italic = false);
// The heading face. Where no "Arial Black" is installed, Arial at its heaviest weight stands
// in, rather than whatever face the font configuration picks for an unknown family.
QFont arialBlack(int pixels);
// The pages' and windows' dark background, and their text colour.
inline const QColor kPageBackground {0x11, 0x11, 0x11};
inline const QColor kTextColor {0xFE, 0xFF, 0xFF};

// The pages are 570 pixels high. A page inside a main window keeps that window as high as its
// menu bar plus the page; elsewhere nothing changes.
void keepPageHeight(QWidget *page);

// Sets the colour of a label's or a field's text.
void setTextColor(QWidget *widget, const QColor &color);

// The palette of the windows beyond the pages (tempo sheet, practice): dark background, light
// text, dark fields and buttons, greyed disabled controls; inherited by every control in them.
QPalette darkWindowPalette(QPalette pal);
// A label's text as a screen reader should say it: "Tempo (BPM):" reads "Tempo (BPM)".
QString withoutColon(QString text);

// Puts a window of its own beside `beside` (the main window): to its right where the screen has
// room, else to its left, else over it, a little lower and to the right; always on that screen.
void placeBeside(QWidget *window, const QWidget *beside);
// Where placeBeside() puts the top-left corner of a window of `size` beside the frame `main`
// on the screen area `room`.
QPoint besidePosition(const QRect &main, const QSize &size, const QRect &room);

// Paints a window's or page's background in the dark colour.
void setDarkBackground(QWidget *widget, const QColor &color = kPageBackground);

// Names a control and puts it at its place in its parent, in pixels.
template <typename W> W *place(W *w, const char *name, int left, int top, int width, int height)
{
    w->setObjectName(QLatin1String(name));
    w->setGeometry(left, top, width, height);
    return w;
}

// A label at its place: font, alignment and text colour.
QLabel *label(QWidget *parent, const char *name, const QRect &geometry, const QString &text, const QFont &font,
              Qt::Alignment align, const QColor &color = kTextColor);
// A field for a whole number: the field's palette makes it borderless and transparent, its text
// in the given colour (the application's style draws no panel for a frameless field with a
// transparent base, whatever the platform's style).
void setPlainField(QWidget *field, const QColor &textColor = kTextColor);

// A filled rectangle with an optional one-pixel border (an invalid colour: none). It paints every
// pixel it covers, so nothing under it is painted for it.
class Plate : public QFrame
{
public:
    explicit Plate(QWidget *parent, const QColor &fill, const QColor &border = QColor());

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor fill_;
    QColor border_;
};

// Accepts up to maxDigits ASCII digits, or nothing.
class DigitsValidator : public QValidator
{
public:
    DigitsValidator(int maxDigits, QObject *parent) : QValidator(parent), maxDigits_(maxDigits) { }
    State validate(QString &input, int &pos) const override;

private:
    int maxDigits_;
};

// A pop-up list at its place with its rows, the selected row and its font.
QComboBox *popup(QWidget *parent, const char *name, const QRect &geometry, const QStringList &rows, int selected,
                 const QFont &font);

} // namespace ui
