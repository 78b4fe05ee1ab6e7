#pragma once
// The one menu bar of the program: File, Edit, Options (calculators and the metronome sound),
// Help. Every item is a QAction whose objectName is the item's name; submenus are QMenus whose
// menuAction() carries the same name. Items whose "auto-enabled" flag is off start disabled and
// only the enabling hook of the main window turns them on.
#include <QMenuBar>

class MainMenuBar : public QMenuBar
{
    Q_OBJECT
public:
    // The one bar; built on the first call. The main window takes it as its menu bar.
    static MainMenuBar *instance();
    ~MainMenuBar() override;

    // The item named name anywhere in the tree (first in construction order), or nullptr.
    QAction *item(const QString &name) const;

Q_SIGNALS:
    // Emitted before a menu of the bar shows (the main window's enabling hook listens).
    void enableMenuItems();

protected:
    // A text field of the bar's window would take some of the bar's shortcuts as its own
    // editing keys (Ctrl+E: end of line): the bar's shortcuts win, except the Edit menu's,
    // which belong to the field.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MainMenuBar();
    void buildFileMenu();
    void buildEditMenu();
    void buildOptionsMenu();
    void buildHelpMenu();
    QAction *add(const QString &parentName, const QString &name, const QString &caption,
                 const QString &shortcut = QString(), bool autoEnabled = true, bool visible = true,
                 bool submenu = false, QAction::MenuRole role = QAction::NoRole);
};
