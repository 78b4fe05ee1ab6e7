#include "widgets/help/help.h"

#include "widgets/common/accessibility.h"
#include "logic/base/catalogue.h"
#include "widgets/help/logocanvas.h"
#include "widgets/common/style.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QTextLayout>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

namespace {

// The canvas the help text is drawn into; its events go to the viewer's handlers.
class HelpCanvas : public QWidget
{
public:
    HelpCanvas(Help *owner, QWidget *parent) : QWidget(parent), owner_(owner) { }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter g(this);
        owner_->helpCanvas_Paint(g);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        if (owner_->helpCanvas_KeyDown(event->key()))
            event->accept();
        else
            event->ignore();
    }

private:
    Help *owner_;
};

// Pixels to scroll down (negative: up) for a wheel event: a trackpad's pixel delta as it comes,
// otherwise the wheel's angle as lines of help text, as many lines per notch as the desktop asks.
int wheelPixels(const QWheelEvent *event)
{
    if (!event->pixelDelta().isNull())
        return -event->pixelDelta().y();
    const double notches = event->angleDelta().y() / 120.0;
    const int lineHeight = QFontMetrics(Help::textFont()).lineSpacing();
    return -static_cast<int>(std::trunc(notches * QApplication::wheelScrollLines() * lineHeight));
}

} // namespace

Help::Help(const Content &content, HelpState &state, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      state_(&state)
{
    setObjectName(QStringLiteral("Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Glob::L_Gen_HelpTitle());
    setPalette(ui::darkWindowPalette(palette()));
    ui::setDarkBackground(this);
    // The width is fixed; the height can be changed between 500 and 800.
    setMinimumSize(680, 500);
    setMaximumSize(680, 800);
    resize(680, 500);

    CloseHelp = new QPushButton(QStringLiteral("OK"), this);
    CloseHelp->setObjectName(QStringLiteral("CloseHelp"));
    CloseHelp->setDefault(true);
    connect(CloseHelp, &QPushButton::clicked, this, &Help::CloseHelp_Pressed);
    // The default button answers Return wherever the focus is.
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto *sc = new QShortcut(QKeySequence(key), this);
        connect(sc, &QShortcut::activated, CloseHelp, &QPushButton::click);
    }

    Title = new QLabel(this);
    Title->setObjectName(QStringLiteral("Title"));
    Title->setFont(Help::headingFont());
    QPalette titlePal = Title->palette();
    titlePal.setColor(QPalette::WindowText, QColor(0xFF, 0xDD, 0x00));
    Title->setPalette(titlePal);
    Title->setAlignment(Qt::AlignCenter);

    Logo = new LogoCanvas(0.4, this);
    Logo->setObjectName(QStringLiteral("Logo"));
    Logo->setGeometry(12, 9, 73, 67);

    VerticalScrollBar = new QScrollBar(Qt::Vertical, this);
    VerticalScrollBar->setObjectName(QStringLiteral("VerticalScrollBar"));
    VerticalScrollBar->setRange(0, 300);
    VerticalScrollBar->setSingleStep(1);
    VerticalScrollBar->setPageStep(10);
    VerticalScrollBar->setValue(0);
    VerticalScrollBar->setTracking(true);
    VerticalScrollBar->setFocusPolicy(Qt::StrongFocus);
    VerticalScrollBar->installEventFilter(this);
    VerticalScrollBar->setAccessibleName(Glob::L_Gen_HelpScroll());
    connect(VerticalScrollBar, &QScrollBar::valueChanged, this, &Help::VerticalScrollBar_ValueChanged);

    helpCanvas = new HelpCanvas(this, this);
    helpCanvas->setObjectName(QStringLiteral("helpCanvas"));
    helpCanvas->setFocusPolicy(Qt::StrongFocus);
    helpCanvas->setAccessibleName(Glob::L_Gen_HelpText());
    ui::setAccessibleRole(helpCanvas, QAccessible::StaticText);
    helpCanvas->installEventFilter(this);

    layoutControls();
    Event_Open(content);
    helpCanvas->setFocus();
    show();
}

Help::~Help() = default;

void Help::layoutControls()
{
    // Title spans the width at the top; the button keeps its distance to the bottom right; the
    // scroll bar and the canvas stretch with the height.
    const int h = height();
    Title->setGeometry(0, 17, width(), 39);
    CloseHelp->setGeometry(width() - 110, h - 40, 80, 20);
    VerticalScrollBar->setGeometry(width() - 29, 88, 15, h - 136);
    helpCanvas->setGeometry(18, 88, width() - 54, h - 136);
}

void Help::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutControls();
}

void Help::Event_Open(const Content &content)
{
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    const int left = static_cast<int>(std::trunc((avail.width() - width()) / 2.0));
    const int top = static_cast<int>(std::trunc((avail.height() - height()) / 2.0));
    setGeometry(left, top, width(), height());

    state_->helpTtxt_str = content.heading;
    state_->hlptxt_str = content.text;
    // The canvas paints the text; screen readers get it as the canvas's description.
    helpCanvas->setAccessibleDescription(content.text);
    state_->ScrollVAdjust_int = content.estimate;
    state_->ScrollExtra_int = content.extra;
    VerticalScrollBar->setValue(0);
    state_->ScrollVOld_int = 0;
    Title->setText(state_->helpTtxt_str);
}

QFont Help::headingFont() { return ui::arialBlack(24); }

QFont Help::textFont() { return ui::arial(14); }

void Help::drawHelpText(QPainter &g, const QSize &size, const QString &text, qint64 firstBaseline)
{
    g.fillRect(QRect(QPoint(0, 0), size), Qt::black);
    const QFont font = textFont();
    g.setFont(font);
    g.setPen(Qt::white);
    const QFontMetricsF fm(font, g.device());
    const qreal lineHeight = fm.lineSpacing();
    const qreal wrapWidth = size.width() - 20;
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);

    // Each line of the text is a paragraph wrapped on its own; an empty one is a blank line.
    qreal baseline = firstBaseline;
    const QStringList paragraphs = text.split(QLatin1Char('\n'));
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            baseline += lineHeight;
            continue;
        }
        QTextLayout layout(paragraph, font, g.device());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(wrapWidth);
            line.setPosition(QPointF(10, baseline - line.ascent()));
            baseline += lineHeight;
        }
        layout.endLayout();
        // Lines far outside the canvas are skipped by the painter's clip.
        layout.draw(&g, QPointF(0, 0));
    }
}

void Help::helpCanvas_Paint(QPainter &g)
{
    const int w = helpCanvas->width();
    const int h = helpCanvas->height();
    drawHelpText(g, QSize(w, h), state_->hlptxt_str, state_->ScrollY_int);

    const qint64 maximum = state_->ScrollVAdjust_int - h + state_->ScrollExtra_int;
    // A lower maximum can move the value; the shift it causes is repainted after this paint.
    painting_ = true;
    VerticalScrollBar->setMaximum(static_cast<int>(qMax<qint64>(0, maximum)));
    painting_ = false;
}

void Help::VerticalScrollBar_ValueChanged()
{
    const qint64 value = VerticalScrollBar->value();
    const qint64 d = state_->ScrollVOld_int - value;
    state_->ScrollY_int += d;
    if (painting_)
        QTimer::singleShot(0, helpCanvas, qOverload<>(&QWidget::update));
    else
        helpCanvas->scroll(0, static_cast<int>(d));
    state_->ScrollVOld_int = value;
}

bool Help::helpCanvas_KeyDown(int key)
{
    if (key == Qt::Key_Up)
        VerticalScrollBar->setValue(VerticalScrollBar->value() - kArrowStep);
    else if (key == Qt::Key_Down)
        VerticalScrollBar->setValue(VerticalScrollBar->value() + kArrowStep);
    return true;
}

bool Help::helpCanvas_MouseWheel(int deltaY)
{
    VerticalScrollBar->setValue(VerticalScrollBar->value() + deltaY);
    return false;
}

bool Help::VerticalScrollBar_MouseWheel(int deltaY)
{
    VerticalScrollBar->setValue(VerticalScrollBar->value() + deltaY);
    return true;
}

bool Help::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel) {
        const int delta = wheelPixels(static_cast<QWheelEvent *>(event));
        if (watched == VerticalScrollBar)
            return VerticalScrollBar_MouseWheel(delta);
        if (watched == helpCanvas) {
            helpCanvas_MouseWheel(delta);
            // Not handled: the window sees the wheel too (and does nothing with it).
            event->ignore();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Help::CloseHelp_Pressed() { close(); }

void Help::closeEvent(QCloseEvent *event)
{
    Event_Close();
    event->accept();
}

void Help::Event_Close()
{
    state_->ScrollY_int = 20;
    state_->ScrollVOld_int = 20;
    helpCanvas->scroll(0, 0);
}
