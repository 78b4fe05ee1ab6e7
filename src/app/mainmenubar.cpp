/*
 * Builds the application's one menu bar: File, Edit, Options and Help menus, whose actions carry
 * object names so that item() can find them later. add() looks each parent up by name, so a menu
 * must be added before anything goes into it. Submenus run enableMenuItems just before they show.
 * An event filter on the whole application lets the bar's enabled shortcuts win over a focused
 * widget in the bar's window.
 */
#include "app/mainmenubar.h"

#include "logic/base/catalogue.h"
#include "logic/metronome/soundmenu.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTextEdit>

#include <algorithm>

namespace {

// Copy, Paste and Select All act on whichever text field has the focus.
void editFocused(const char *method)
{
    // Only line edits and text edits get the call, made by slot name; with any other widget
    // focused, or none, the item does nothing.
    QWidget *w = QApplication::focusWidget();
    if (qobject_cast<QLineEdit *>(w) || qobject_cast<QTextEdit *>(w))
        QMetaObject::invokeMethod(w, method);
}
} // namespace

MainMenuBar *MainMenuBar::instance()
{
    // QPointer turns null if the bar is deleted, so the next call builds a fresh bar rather than
    // returning a dangling one.
    static QPointer<MainMenuBar> theBar;
    if (!theBar)
        theBar = new MainMenuBar();
    return theBar;
}

MainMenuBar::MainMenuBar()
{
    setObjectName(QStringLiteral("MainMenuBar"));
    setNativeMenuBar(true);
    buildFileMenu();
    buildEditMenu();
    buildOptionsMenu();
    buildHelpMenu();
    // Installed on qApp, the filter sees the ShortcutOverride of every widget, not only the bar's
    // own.
    qApp->installEventFilter(this);
}

bool MainMenuBar::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ShortcutOverride || !watched->isWidgetType())
        return false;
    auto *w = static_cast<QWidget *>(watched);
    // Widgets in other windows, and the bar's window itself, are left alone; only child widgets of
    // that window are checked.
    if (w->window() != window() || w == window())
        return false;
    const QKeySequence pressed(static_cast<QKeyEvent *>(event)->keyCombination());
    const auto actions = findChildren<QAction *>();
    const bool ours = std::any_of(actions.begin(), actions.end(), [&pressed](const QAction *a) {
        // Edit items are WidgetShortcut, so Ctrl+C never counts here and stays with the field.
        // Ctrl+S with Save still disabled also fails the test, so the field keeps that key.
        return a->isEnabled() && a->shortcutContext() != Qt::WidgetShortcut && a->shortcut() == pressed;
    });
    if (!ours)
        return false;
    // Returning true stops the event from reaching the field, and the ignored override means no
    // widget claims the key, so Qt's shortcut handling fires the action.
    event->ignore(); // not the field's: the shortcut runs
    return true;
}

MainMenuBar::~MainMenuBar() = default;

QAction *MainMenuBar::item(const QString &name) const
{
    // findChildren searches recursively through the submenus, so any depth is found; if two
    // actions share a name, the first one returned wins, and an unknown name gives nullptr.
    const auto all = findChildren<QAction *>(name);
    return all.isEmpty() ? nullptr : all.first();
}

QAction *MainMenuBar::add(const QString &parentName, const QString &name, const QString &caption,
                          const QString &shortcut, bool autoEnabled, bool visible, bool submenu, QAction::MenuRole role)
{
    QAction *a = nullptr;
    QWidget *parentMenu = this;
    if (!parentName.isEmpty()) {
        QAction *p = item(parentName);
        // The parent must already exist and be a submenu; a plain item as parent has no menu to
        // add to.
        Q_ASSERT(p && p->menu());
        parentMenu = p->menu();
    }
    if (submenu) {
        auto *m = new QMenu(caption, parentMenu);
        m->setObjectName(name);
        // The menu and its menuAction get the same object name, so item() finds the action, and
        // add() reaches the menu through it.
        a = m->menuAction();
        // Menus of the bar run the enabling hook before they show.
        connect(m, &QMenu::aboutToShow, this, &MainMenuBar::enableMenuItems);
    } else {
        a = new QAction(caption, parentMenu);
        if (!shortcut.isEmpty())
            a->setShortcut(QKeySequence(shortcut));
    }
    a->setObjectName(name);
    // autoEnabled is only the starting state; Save, for example, starts disabled.
    a->setEnabled(autoEnabled);
    a->setVisible(visible);
    a->setMenuRole(role);
    parentMenu->addAction(a);
    return a;
}

void MainMenuBar::buildFileMenu()
{
    // The flags after the shortcut are, in order: enabled, visible, submenu.
    add({}, QStringLiteral("FileMenu"), Glob::LM_FileMenu(), {}, true, true, true);
    add(QStringLiteral("FileMenu"), QStringLiteral("Save"), Glob::LM_SavePDF(), QStringLiteral("Ctrl+S"), false);
    QAction *quit = add(QStringLiteral("FileMenu"), QStringLiteral("FileQuit"), Glob::LM_Quit(),
                        QStringLiteral("Ctrl+Q"), true, true, false, QAction::QuitRole);
    // Ends the event loop as closing the main window does, with the other windows still open:
    // QCoreApplication::quit() would close them first, and they would be remembered as closed.
    connect(quit, &QAction::triggered, qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
}

void MainMenuBar::buildEditMenu()
{
    add({}, QStringLiteral("EditMenu"), Glob::LM_EditMenu(), {}, true, true, true);
    QAction *copy =
        add(QStringLiteral("EditMenu"), QStringLiteral("EditCopy"), Glob::LM_EditCopy(), QStringLiteral("Ctrl+C"));
    QAction *paste =
        add(QStringLiteral("EditMenu"), QStringLiteral("EditPaste"), Glob::LM_EditPaste(), QStringLiteral("Ctrl+V"));
    QAction *all = add(QStringLiteral("EditMenu"), QStringLiteral("EditSelectAll"), Glob::LM_EditSelAll(),
                       QStringLiteral("Ctrl+A"));
    // The shortcuts belong to the text fields themselves; the menu items only show them.
    for (QAction *a : {copy, paste, all})
        a->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, [] { editFocused("copy"); });
    connect(paste, &QAction::triggered, this, [] { editFocused("paste"); });
    connect(all, &QAction::triggered, this, [] { editFocused("selectAll"); });
}

void MainMenuBar::buildOptionsMenu()
{
    const QString opt = QStringLiteral("Options");
    const QString snd = QStringLiteral("OptionsMetronomesound…");
    add({}, opt, Glob::LM_Options(), {}, true, true, true);
    add(opt, QStringLiteral("RavArev"), Glob::L_MC_Title(), QStringLiteral("Ctrl+M"))->setCheckable(true);
    add(opt, QStringLiteral("DtoDCalc"), Glob::L_DTD_Title(), QStringLiteral("Ctrl+D"))->setCheckable(true);
    item(opt)->menu()->addSeparator()->setObjectName(QStringLiteral("UntitledSeparator"));
    add(opt, snd, Glob::LM_MetSnd(), {}, false, true, true);

    // The families and their items, in the order of the sound list; the items with no sound
    // exist hidden, last in their family.
    QStringList families;
    // The first choice of each family creates that family's submenu, so families appear in the
    // order their first sound appears in the list.
    for (const metronome::SoundChoice &c : metronome::soundChoices()) {
        const QString family = QString::fromLatin1(c.familyName);
        if (!families.contains(family)) {
            families << family;
            add(snd, family, c.family(QString()), {}, true, true, true);
        }
        // The item goes into the submenu named by its family, which the code above has just made
        // sure exists.
        add(family, QString::fromLatin1(c.itemName), c.entry(QString()))->setCheckable(true);
    }
    // Inert items are added disabled and hidden, after every choice, so they sit last in their
    // families, whose submenus the choices loop must already have made.
    for (const metronome::InertSoundItem &i : metronome::inertSoundItems())
        add(QString::fromLatin1(i.familyName), QString::fromLatin1(i.itemName), i.entry(QString()), {}, false, false)
            ->setCheckable(true);
    // The user's own sound files, after the click families.
    item(snd)->menu()->addSeparator()->setObjectName(QStringLiteral("CustomSoundSeparator"));
    // CustomSound is enabled, unlike its parent submenu, which starts disabled.
    add(snd, QStringLiteral("CustomSound"), Glob::LM_CustomSound());
    item(opt)->menu()->addSeparator()->setObjectName(QStringLiteral("TempoSheetSeparator"));
    add(opt, QStringLiteral("TempoSheet"), Glob::LM_TempoSheet(), QStringLiteral("Ctrl+E"));
    add(opt, QStringLiteral("StorageDetails"), Glob::LM_StorageDetails(), QStringLiteral("Ctrl+I"));
    add(opt, QStringLiteral("Practice"), Glob::LM_Practice(), QStringLiteral("Ctrl+T"));
    add(opt, QStringLiteral("Songs"), Glob::LM_Songs(), QStringLiteral("Ctrl+L"));
}

void MainMenuBar::buildHelpMenu()
{
    const QString help = QStringLiteral("HelpMenu");
    add({}, help, Glob::LM_HelpMenu(), {}, true, true, true);
    add(help, QStringLiteral("About"), Glob::LM_About(), {}, true, true, false, QAction::AboutRole);
    add(help, QStringLiteral("Preferences"), Glob::LM_Prefs(), QStringLiteral("Ctrl+,"), true, true, false,
        QAction::PreferencesRole);
    add(help, QStringLiteral("mcHelp"), Glob::LM_MC_Help_txt());
}
