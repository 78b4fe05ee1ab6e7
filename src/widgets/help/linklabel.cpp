/*
 * Makes a QLabel act as a link. On its first show it runs the owner's Open hook and then
 * underlines itself in LinkColor. The pointer turns to a hand while over it. A press recolours the
 * text to VisitedColor, opens the stored address with the desktop's URL handler and then calls the
 * MouseDown hook, whose result the press itself ignores.
 */
#include "widgets/help/linklabel.h"

#include <QDesktopServices>
#include <QMouseEvent>
#include <QUrl>

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent) { }

QString LinkLabel::normalisedURL(const QString &address)
{
    if (address.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)
        || address.startsWith(QLatin1String("https://"), Qt::CaseInsensitive))
        return address;
    return QStringLiteral("https://") + address;
}

void LinkLabel::setURL(const QString &address) { mURL = normalisedURL(address); }

QColor LinkLabel::textColor() const { return palette().color(QPalette::WindowText); }

void LinkLabel::setTextColor(const QColor &color)
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, color);
    setPalette(pal);
}

void LinkLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    // The flag keeps later shows, after a hide, from restyling the text and turning a visited link
    // back to LinkColor.
    if (!opened_) {
        opened_ = true;
        Event_Open();
    }
}

void LinkLabel::Event_Open()
{
    if (Open)
        Open();
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setTextColor(LinkColor);
}

void LinkLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    Event_MouseEnter();
}

void LinkLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    Event_MouseExit();
}

void LinkLabel::Event_MouseEnter() { setCursor(Qt::PointingHandCursor); }

void LinkLabel::Event_MouseExit() { setCursor(Qt::ArrowCursor); }

void LinkLabel::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Event_MouseDown(p.x(), p.y());
    // The click ends here whatever the result: it never reaches the window behind the label.
    event->accept();
}

bool LinkLabel::Event_MouseDown(int x, int y)
{
    setTextColor(VisitedColor);
    // The stored address always has a web scheme, so nothing but a browser is ever started.
    QDesktopServices::openUrl(QUrl(mURL));
    if (MouseDown)
        return MouseDown(x, y);
    return false;
}
