/*
 * Keeps the screen-reader facts of custom controls as dynamic properties on each widget: a role, a
 * hidden flag and a checked state. A factory, installed once on first use, reads those properties
 * whenever Qt asks for an accessible interface, and builds a hidden or role-bearing one. Widgets
 * carrying neither property get nullptr, so Qt's own interface serves them. Because Qt caches
 * interfaces, the role and hidden setters delete any cached one with the wrong role, so the next
 * query goes back to the factory.
 */
#include "widgets/common/accessibility.h"

#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

namespace ui {
namespace {

// Property names on the widget; the factory and the setters must use the same keys.
constexpr char kRole[] = "metrivoAccessibleRole";
constexpr char kChecked[] = "metrivoAccessibleChecked";
constexpr char kHidden[] = "metrivoAccessibleHidden";

// A control that is no control for the user (a focus sink off the window's edge): present,
// but neither visible nor focusable, so screen readers pass it by.
class HiddenWidget : public QAccessibleWidget
{
public:
    explicit HiddenWidget(QWidget *w) : QAccessibleWidget(w, QAccessible::NoRole) { }
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        s.offscreen = true;
        s.focusable = false;
        s.focused = false;
        return s;
    }
};

class RoleWidget : public QAccessibleWidget
{
public:
    // Reports the role stored on the widget instead of the plain widget role.
    RoleWidget(QWidget *w, QAccessible::Role role) : QAccessibleWidget(w, role)
    {
        addControllingSignal(QStringLiteral("destroyed()"));
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The checked state exists only after setAccessibleChecked has set the property; until
        // then the control is not checkable.
        const QVariant checked = widget()->property(kChecked);
        if (checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        return s;
    }

    // Press comes first in the list, ahead of any actions of the base class.
    QStringList actionNames() const override { return QStringList {pressAction()} + QAccessibleWidget::actionNames(); }

    void doAction(const QString &name) override
    {
        if (name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        // A full press and release pair, so handlers that react to either one see a complete key
        // stroke.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(widget(), &release);
    }
};

// The hidden flag wins over any role. A widget with neither property gets nullptr, which leaves it
// to Qt's default interfaces.
QAccessibleInterface *factory(const QString &, QObject *object)
{
    auto *w = qobject_cast<QWidget *>(object);
    if (!w)
        return nullptr;
    if (w->property(kHidden).toBool())
        return new HiddenWidget(w);
    const QVariant role = w->property(kRole);
    if (!role.isValid())
        return nullptr;
    return new RoleWidget(w, static_cast<QAccessible::Role>(role.toInt()));
}

void installFactory()
{
    // The static's initializer runs once, so the factory is installed a single time however many
    // widgets call in.
    static const bool installed = [] {
        QAccessible::installFactory(&factory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void setAccessibleRole(QWidget *w, QAccessible::Role role)
{
    installFactory();
    w->setProperty(kRole, int(role));
    // An interface made before (setting a name or a description makes one) is cached with the
    // plain widget role: drop it, the next query builds it with this role.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(w); old && old->role() != role)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void hideFromScreenReaders(QWidget *w)
{
    installFactory();
    w->setProperty(kHidden, true);
    // A cached interface is kept only if it already reports NoRole, the role HiddenWidget gives.
    if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(w); old && old->role() != QAccessible::NoRole)
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
}

void setAccessibleChecked(QWidget *w, bool checked)
{
    const QVariant old = w->property(kChecked);
    // No property write and no event when the state is unchanged; the first call always sets the
    // property and notifies.
    if (old.isValid() && old.toBool() == checked)
        return;
    w->setProperty(kChecked, checked);
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent event(w, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace ui
