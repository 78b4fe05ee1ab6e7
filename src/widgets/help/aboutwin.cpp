/*
 * Builds a fixed 545 by 312 About window from absolutely placed children: the logo, a read-only
 * notice, a centred title and a link label. Moving the window onto the primary screen is the last
 * step of construction. A mouse press on the window closes it, and so does a press on the logo,
 * notice or title, through the event filter. The link label accepts its own presses, so clicking
 * the link opens the address without closing the window. The window deletes itself when closed,
 * and closing it does not quit the application.
 */
#include "widgets/help/aboutwin.h"

#include "logic/base/catalogue.h"
#include "widgets/help/help.h"
#include "widgets/help/linklabel.h"
#include "widgets/help/logocanvas.h"
#include "widgets/common/style.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QTextEdit>
#include <cmath>

AboutWin::AboutWin(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("AboutWin"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    // The window is named as its menu item, without the item's ellipsis.
    QString title = Glob::LM_About();
    // For example, a menu text of "About…" gives the title "About"; a title without a trailing
    // ellipsis is kept whole.
    if (title.endsWith(QChar(0x2026)))
        title.chop(1);
    setWindowTitle(title);
    // Event_Open keeps width() and height() when it moves the window, so the size has to be fixed
    // before it runs.
    setFixedSize(545, 312);
    const QColor background = ui::kPageBackground;
    ui::setDarkBackground(this);

    Canvas1 = new LogoCanvas(0.6, this);
    Canvas1->setObjectName(QStringLiteral("Canvas1"));
    Canvas1->setGeometry(19, 72, 110, 110);

    AboutTxt = new QTextEdit(this);
    AboutTxt->setObjectName(QStringLiteral("AboutTxt"));
    AboutTxt->setGeometry(142, 51, 383, 251);
    QFont textFont(QStringLiteral("Arial"));
    textFont.setPixelSize(14);
    AboutTxt->setFont(textFont);
    AboutTxt->setFrameStyle(QFrame::NoFrame);
    AboutTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AboutTxt->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    AboutTxt->setAcceptRichText(true);
    AboutTxt->setReadOnly(true);
    // Disabled like the rest of the window's decoration, yet drawn in its own colours.
    QPalette textPal = AboutTxt->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        textPal.setColor(group, QPalette::Text, QColor(0xFE, 0xFF, 0xFF));
        textPal.setColor(group, QPalette::Base, background);
    }
    AboutTxt->setPalette(textPal);
    AboutTxt->setPlainText(Glob::L_Gen_About_txt());
    AboutTxt->setAlignment(Qt::AlignLeft);
    AboutTxt->setEnabled(false);
    AboutTxt->setAccessibleName(Glob::L_Gen_AboutName());

    Title = new QLabel(QStringLiteral("Metrivo"), this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setGeometry(0, 7, 545, 39);
    Title->setFont(Help::headingFont());
    QPalette titlePal = Title->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0xFF, 0xDD, 0x00));
    Title->setPalette(titlePal);
    Title->setAlignment(Qt::AlignCenter);

    URLLabel1 = new LinkLabel(this);
    URLLabel1->setObjectName(QStringLiteral("URLLabel1"));
    URLLabel1->setGeometry(19, 185, 110, 72);
    URLLabel1->setText(Glob::L_Gen_Link());
    URLLabel1->setAlignment(Qt::AlignCenter);
    URLLabel1->LinkColor = QColor(0x05, 0x9F, 0xFF);
    URLLabel1->VisitedColor = QColor(0x8D, 0x3F, 0x93);
    URLLabel1->setURL(QString::fromLatin1(ui::kMakerWebSite));

    // A click on the logo, the notice or the title closes the window, wherever the platform
    // delivers it (to the control or, for the disabled ones, to the window).
    for (QWidget *w : {static_cast<QWidget *>(Canvas1), static_cast<QWidget *>(AboutTxt), AboutTxt->viewport(),
                       static_cast<QWidget *>(Title)})
        w->installEventFilter(this);

    Event_Open();
}

AboutWin::~AboutWin() = default;

QPoint AboutWin::openingPosition(int availWidth, int availHeight)
{
    // For a 1920 by 1040 available area: left = trunc(1375 / 2.0) = 687 and top = trunc(728 / 2.0
    // - 200) = 164. On an area lower than 712 pixels, top comes out negative.
    const int left = static_cast<int>(std::trunc((availWidth - 545) / 2.0));
    const int top = static_cast<int>(std::trunc((availHeight - 312) / 2.0 - 200));
    return {left, top};
}

void AboutWin::Event_Open()
{
    // Only the size of the primary screen's available area enters the position.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint p = openingPosition(avail.width(), avail.height());
    setGeometry(p.x(), p.y(), width(), height());
}

bool AboutWin::closeByClick()
{
    // Because WA_DeleteOnClose is set, close() also schedules the window's deletion.
    close();
    return false;
}

void AboutWin::mousePressEvent(QMouseEvent *event)
{
    // This is a press on the window itself, outside any child that took it; ignoring it lets the
    // press travel on as unhandled.
    closeByClick();
    event->ignore();
}

bool AboutWin::eventFilter(QObject *watched, QEvent *event)
{
    // All other event types, and presses on widgets this window does not watch, fall through to
    // the base filter.
    if (event->type() == QEvent::MouseButtonPress) {
        closeByClick();
        // Returning true keeps the press from the watched control, so that control never handles
        // it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
