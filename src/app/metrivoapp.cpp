#include "metrivoapp.h"

#include "commandline.h"
#include "core/glob.h"
#include "core/log.h"
#include "core/resources.h"
#include "mainmenubar.h"
#include "mainwindow.h"
#include "menulookup.h"

#include <QAction>
#include <QIcon>

Metrivo::Metrivo(int &argc, char **argv)
    : QApplication(argc, argv)
{
    core::setVerbose(cli::startOptions(arguments()).verbose);
    setApplicationName(QStringLiteral("metrivo"));
    setApplicationDisplayName(QStringLiteral("Metrivo"));
    setApplicationVersion(QStringLiteral(METRIVO_VERSION));
    setOrganizationName(QStringLiteral("Corvanta"));
    // Ties the windows to the launcher entry (com.corvanta.Metrivo.desktop) and its icon.
    setDesktopFileName(QStringLiteral("com.corvanta.Metrivo"));
    setWindowIcon(QIcon::fromTheme(QStringLiteral("com.corvanta.Metrivo"),
                                   QIcon(core::resourcePath(QStringLiteral("icons/com.corvanta.Metrivo.svg")))));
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
    main->metSndMenuRoot_men = menus::childAt(menus::childAt(main->menuBar(), 2), 3);
    QAction *family = menus::child(main->metSndMenuRoot_men, Glob::LM_MetWood());
    main->metSndMenuCurr_men = menus::child(family, Glob::LM_MetWood1());
    main->metSndMenuOld_men = main->metSndMenuCurr_men;
    // The sound items exist whenever the bar is built from the same catalogue keys.
    Q_ASSERT(main->metSndMenuCurr_men);
    main->metSndMenuCurr_men->setChecked(true);
    if (QWidget *w = focusWidget())
        w->clearFocus();
}
