/*
 * Sets up the application object: its names, desktop entry and window icon, then the shared menu
 * bar and the main window. Event_Open reads the language and builds the main window. It then finds
 * the default metronome sound item by position and by catalogue key, and checks it. The destructor
 * deletes the main window only if one was made.
 */
#include "metrivoapp.h"

#include "core/glob.h"
#include "core/resources.h"
#include "mainmenubar.h"
#include "mainwindow.h"
#include "menulookup.h"

#include <QAction>
#include <QIcon>

Metrivo::Metrivo(int &argc, char **argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("metrivo"));
    setApplicationDisplayName(QStringLiteral("Metrivo"));
    setApplicationVersion(QStringLiteral("1.0.0"));
    setOrganizationName(QStringLiteral("Corvanta"));
    // Ties the windows to the launcher entry (com.corvanta.Metrivo.desktop) and its icon.
    setDesktopFileName(QStringLiteral("com.corvanta.Metrivo"));
    // Uses the theme's icon when one exists, otherwise the bundled SVG.
    setWindowIcon(QIcon::fromTheme(QStringLiteral("com.corvanta.Metrivo"),
                                   QIcon(core::resourcePath(QStringLiteral("icons/com.corvanta.Metrivo.svg")))));
    // The menu bar singleton is created before Event_Open, which walks the main window's menus.
    MainMenuBar::instance();
    Event_Open();
}

Metrivo::~Metrivo()
{
    delete Main::existing();
}

void Metrivo::Event_Open()
{
    Glob::language_int = Glob::languageCodeFor(Glob::L_Gen_Lang());
    Glob::firstPassage_bln = true;
    Main *main = Main::instance();
    // Third menu of the bar, then the fourth entry within it (indices 2 and 3).
    Glob::metSndMenuRoot_men = menus::childAt(menus::childAt(main->menuBar(), 2), 3);
    QAction *family = menus::child(Glob::metSndMenuRoot_men, Glob::LM_MetWood());
    Glob::metSndMenuCurr_men = menus::child(family, Glob::LM_MetWood1());
    // Old and current start on the same item, so the first change has a valid previous item to
    // uncheck.
    Glob::metSndMenuOld_men = Glob::metSndMenuCurr_men;
    // The sound items exist whenever the bar is built from the same catalogue keys.
    Q_ASSERT(Glob::metSndMenuCurr_men);
    Glob::metSndMenuCurr_men->setChecked(true);
    if (QWidget *w = focusWidget())
        w->clearFocus();
}
