#pragma once
// Lookups in the menu tree. A menu item is a QAction; a submenu's item is its menuAction(),
// whose menu() holds the children. The bar's children are its top-level menus.
#include <QString>

class QAction;
class QMenuBar;
class QObject;

namespace menus {

// The children of a menu item (or of the bar), in order; hidden items are counted.
int count(QAction *item);
int count(QMenuBar *bar);
QAction *childAt(QAction *item, int position);
QAction *childAt(QMenuBar *bar, int position);
// The first child whose objectName or displayed caption equals text, letter case ignored.
// The displayed caption is the text without its access-key marker ("&Quit" reads "Quit").
QAction *child(QAction *item, const QString &nameOrCaption);
QAction *child(QMenuBar *bar, const QString &nameOrCaption);

// The caption as shown ("&Quit" -> "Quit").
QString displayedCaption(const QAction *item);

} // namespace menus
