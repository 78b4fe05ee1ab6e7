#include "widgets/common/appstyle.h"

#include <QComboBox>
#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPen>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QStyledItemDelegate>
#include <QWidget>

namespace {

// A standard icon that asks the style for its pixels only when they are first needed.
// Every menu bar builds a hidden extension button with such an icon; loading it means reading an
// image file, which makes Qt probe every image-format plugin (and load their libraries) while
// the first window is being built, for a button that is almost never shown.
class DeferredStandardIcon : public QIconEngine
{
public:
    DeferredStandardIcon(const QStyle *style, QStyle::StandardPixmap which, const QWidget *widget)
        : style_(style), which_(which), widget_(const_cast<QWidget *>(widget))
    {
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        return icon().pixmap(size, scale, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return icon().availableSizes(mode, state);
    }
    QString iconName() override { return icon().name(); }
    // Asked when the icon is set on a button: a style's standard icon is not empty, and loading
    // it to be sure would defeat the purpose. Once loaded, the loaded icon answers.
    bool isNull() override { return loaded_ ? icon_.isNull() : false; }
    QString key() const override { return QStringLiteral("DeferredStandardIcon"); }
    QIconEngine *clone() const override { return new DeferredStandardIcon(*this); }

private:
    const QIcon &icon()
    {
        if (!loaded_) {
            loaded_ = true;
            if (style_)
                icon_ = style_->standardIcon(which_, nullptr, widget_);
        }
        return icon_;
    }

    QPointer<const QStyle> style_;
    QStyle::StandardPixmap which_;
    QPointer<QWidget> widget_;
    bool loaded_ = false;
    QIcon icon_;
};

class ApplicationStyle : public QProxyStyle
{
    static bool darkFields(const QWidget *w) { return w->palette().base().color().lightness() < 96; }

    static void drawDarkCheckBox(const QStyleOption *option, QPainter *painter)
    {
        const bool enabled = option->state & State_Enabled;
        const QRectF box = QRectF(option->rect).adjusted(1.5, 1.5, -1.5, -1.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(enabled ? QColor(0xC8, 0xC8, 0xC8) : QColor(0x60, 0x60, 0x60), 1.5));
        painter->setBrush(option->palette.base());
        painter->drawRoundedRect(box, 2, 2);
        if (option->state & (State_On | State_NoChange)) {
            painter->setPen(QPen(enabled ? QColor(0x6C, 0xB4, 0xFF) : QColor(0x70, 0x70, 0x70), 2.2,
                                 Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            const qreal w = box.width(), h = box.height();
            if (option->state & State_NoChange) {
                painter->drawLine(QPointF(box.left() + w * 0.25, box.center().y()),
                                  QPointF(box.right() - w * 0.25, box.center().y()));
            } else {
                const QPointF tick[] = {{box.left() + w * 0.22, box.top() + h * 0.52},
                                        {box.left() + w * 0.42, box.top() + h * 0.74},
                                        {box.left() + w * 0.80, box.top() + h * 0.28}};
                painter->drawPolyline(tick, 3);
            }
        }
        painter->restore();
    }

public:
    // A frameless field with a transparent base shows only its text, on any platform style.
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        if (element == PE_PanelLineEdit) {
            const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            if (frame && frame->lineWidth == 0 && frame->palette.base().color().alpha() == 0)
                return;
        }
        // On a dark window the platform styles draw a check box's square in shades of the
        // window, nearly invisible: a light frame and a light tick instead.
        if (element == PE_IndicatorCheckBox && option->palette.window().color().lightness() < 96) {
            drawDarkCheckBox(option, painter);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    // A list's drop-down is a window of its own, which takes no palette from its list, and its
    // items are drawn as menu items in the application's menu colours: on a dark window it would
    // open light. A list with dark fields gives its drop-down its palette and plain item drawing.
    void polish(QWidget *widget) override
    {
        QProxyStyle::polish(widget);
        if (auto *list = qobject_cast<QComboBox *>(widget); list && darkFields(list)) {
            if (!qobject_cast<QStyledItemDelegate *>(list->itemDelegate()))
                list->setItemDelegate(new QStyledItemDelegate(list));
            return;
        }
        auto *list = qobject_cast<QComboBox *>(widget->parentWidget());
        if (!list || !widget->isWindow() || !darkFields(list))
            return;
        widget->setPalette(list->palette());
        for (QWidget *inside : widget->findChildren<QWidget *>())
            inside->setPalette(list->palette());
    }
    using QProxyStyle::polish;

    QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        // Only the extension buttons' icons, and only when no option has to be read now.
        if ((which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) && !option)
            return QIcon(new DeferredStandardIcon(baseStyle(), which, widget));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

namespace ui {

QStyle *newApplicationStyle() { return new ApplicationStyle; }

} // namespace ui
