/*
 * Finds items in a QMenuBar tree by position or by name. It matches an item's objectName or its
 * caption as shown, without letter case, so a caller may use either one.
 */
#include "app/menulookup.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace menus {
namespace {

QList<QAction *> childrenOf(QAction *item)
{
    // A null item or one without a submenu has no children.
    return item && item->menu() ? item->menu()->actions() : QList<QAction *>();
}

// Returns the first match in list order; the objectName is tried before the caption for each item.
QAction *find(const QList<QAction *> &items, const QString &text)
{
    for (QAction *a : items) {
        if (a->objectName().compare(text, Qt::CaseInsensitive) == 0
            || displayedCaption(a).compare(text, Qt::CaseInsensitive) == 0)
            return a;
    }
    return nullptr;
}

} // namespace

QString displayedCaption(const QAction *item)
{
    QString t = item->text();
    // "&&" is a literal ampersand; a single "&" marks the access key.
    QString out;
    // "&&" keeps one "&" and "&Q" keeps "Q", so "&Save && Quit" reads "Save & Quit"; a lone "&" at
    // the end is kept.
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&') && i + 1 < t.size()) {
            ++i;
        }
        out += t[i];
    }
    return out;
}

int count(QAction *item) { return int(childrenOf(item).size()); }
int count(QMenuBar *bar) { return bar ? int(bar->actions().size()) : 0; }

QAction *childAt(QAction *item, int position)
{
    const auto items = childrenOf(item);
    // Negative or past-the-end positions yield nullptr.
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

QAction *childAt(QMenuBar *bar, int position)
{
    const auto items = bar ? bar->actions() : QList<QAction *>();
    return position >= 0 && position < items.size() ? items[position] : nullptr;
}

QAction *child(QAction *item, const QString &nameOrCaption) { return find(childrenOf(item), nameOrCaption); }
QAction *child(QMenuBar *bar, const QString &nameOrCaption)
{
    return bar ? find(bar->actions(), nameOrCaption) : nullptr;
}

} // namespace menus
