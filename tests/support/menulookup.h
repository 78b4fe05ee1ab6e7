#pragma once
// Lookups in the menu tree, for tests that check what a menu shows. A menu item is a QAction; a submenu's item is its menuAction(),
// whose menu() holds the children. The bar's children are its top-level menus.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>


namespace menus {
inline QString displayedCaption(const QAction *item);
}

namespace menus {
namespace detail {

inline QList<QAction *> childrenOf(QAction *item)
{
    return item && item->menu() ? item->menu()->actions() : QList<QAction *>();
}

inline QAction *find(const QList<QAction *> &items, const QString &text)
{
    for (QAction *a : items) {
        if (a->objectName().compare(text, Qt::CaseInsensitive) == 0
            || displayedCaption(a).compare(text, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

} // namespace detail

inline QString displayedCaption(const QAction *item)
{
    QString t = item->text();
    // "&&" is a literal ampersand; a single "&" marks the access key.
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
            ++i;
        }
        out += t[i];
    }
    return out;
}

inline int count(QAction *item) { return int(detail::childrenOf(item).size()); }
inline int count(QMenuBar *bar) { return bar ? int(bar->actions().size()) : 0; }

inline QAction *childAt(QAction *item, int position)
{
    const auto items = detail::childrenOf(item);
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

inline QAction *childAt(QMenuBar *bar, int position)
{
    const auto items = bar ? bar->actions() : QList<QAction *>();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

inline QAction *child(QAction *item, const QString &nameOrCaption) { return detail::find(detail::childrenOf(item), nameOrCaption); }
inline QAction *child(QMenuBar *bar, const QString &nameOrCaption)
{
    return bar ? detail::find(bar->actions(), nameOrCaption) : nullptr;
}

} // namespace menus
