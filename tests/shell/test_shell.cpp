// Start-up, the main window, page switching and the whole menu tree, on the real application
// object (its construction runs the complete start-up, as in main()).
#include "app/mainmenubar.h"
#include "app/mainwindow.h"
#include "support/menulookup.h"
#include "app/metrivoapp.h"
#include "app/sessionbus.h"
#include "logic/base/catalogue.h"
#include "widgets/common/style.h"
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/help/aboutwin.h"
#include "widgets/help/help.h"
#include "widgets/temposheet/temposheetwindow.h"
#include "widgets/storage/storagewindow.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QScrollBar>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStackedWidget>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QToolButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// The language this run expects ("fr" when started as a French system).
QString runLanguage() { return qEnvironmentVariable("METRIVO_TEST_LANG", QStringLiteral("en")); }

QString entry(const QString &name)
{
    return Glob::lookup(QStringLiteral("Glob.") + name, Glob::englishDefault(name), runLanguage());
}

QAction *optionsItem(int pos) { return menus::childAt(menus::childAt(MainMenuBar::instance(), 2), pos); }
QAction *helpItem(int pos) { return menus::childAt(menus::childAt(MainMenuBar::instance(), 3), pos); }

int openViewers()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += (qobject_cast<Help *>(w) || qobject_cast<AboutWin *>(w)) && w->isVisible();
    return n;
}

} // namespace

class TestShell : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void qtsOwnTextsFollowTheLanguage();
    void startUpState();
    void mainWindow();
    void windowIconFollowsStart();
    void menuBarExtensionIcon();
    void sessionBusOnlyWhereOneMayAnswer_data();
    void sessionBusOnlyWhereOneMayAnswer();
    void menuTree_data();
    void menuTree();
    void pageSwitching_data();
    void pageSwitching();
    void recordingTimeResetOnlyOnRealChange();
    void calculatorCommandsCloseViewers();
    void soundMenuFollowsPage();
    void optionsCommandClearsFamilyChecks();
    void editCommandsActOnFocusedField();
    void tempoSheetFollowsThePages();
    void besidePosition_data();
    void besidePosition();
    void storageDetailsFollowsThePage();
    void closingMainQuitsWithViewersOpen(); // last: ends the event loop
};

void TestShell::startUpState()
{
    QCOMPARE(Glob::interfaceLanguage(), runLanguage() == QLatin1String("fr") ? 2 : 1);
    QCOMPARE(Main::instance()->MusicCalc1->language_int, Glob::interfaceLanguage());
    QAction *soundMenu = Main::instance()->menuItem(QStringLiteral("OptionsMetronomesound…"));
    QVERIFY(soundMenu);
    QCOMPARE(soundMenu, optionsItem(3));
    QList<QAction *> checked;
    for (QAction *a : soundMenu->menu()->findChildren<QAction *>())
        if (a->isChecked())
            checked << a;
    QCOMPARE(checked.size(), 1);
    QCOMPARE(checked.first()->objectName(), QStringLiteral("Woodblock1"));
    QCOMPARE(checked.first()->text(), entry(QStringLiteral("LM_MetWood1")));
    QCOMPARE(menus::child(soundMenu, entry(QStringLiteral("LM_MetWood")))->menu(), checked.first()->parent());
    QCOMPARE(Main::instance()->chosenSoundItem(), checked.first());
    QCOMPARE(QApplication::focusWidget(), nullptr);
}

void TestShell::mainWindow()
{
    Main *m = Main::instance();
    QCOMPARE(m, Main::instance());
    QCOMPARE(m->objectName(), QStringLiteral("Main"));
    QCOMPARE(m->windowTitle(), QStringLiteral("Metrivo"));
    QVERIFY(m->isVisible());
    QCOMPARE(m->PagePanel1->size(), QSize(680, 570));
    QCOMPARE(m->PagePanel1->mapTo(m, QPoint(0, 0)), QPoint(0, m->menuBar()->height()));
    QCOMPARE(m->minimumSize(), m->maximumSize()); // not resizable
    QCOMPARE(m->geometry().topLeft(), QPoint(40, 80));
    QCOMPARE(m->PagePanel1->palette().color(QPalette::Window), QColor(0x11, 0x11, 0x11));
    QVERIFY(m->PagePanel1->autoFillBackground());
    QCOMPARE(m->PagePanel1->currentIndex(), 0);
    QCOMPARE(m->PagePanel1->widget(0), static_cast<QWidget *>(m->MusicCalc1));
    // The page not in view is built after the window's first frame, with no command asking.
    QTRY_VERIFY_WITH_TIMEOUT(m->hasDiskPage(), 3000);
    QCOMPARE(m->PagePanel1->count(), 2);
    QCOMPARE(m->PagePanel1->widget(1), static_cast<QWidget *>(m->diskPage()));
    QCOMPARE(m->PagePanel1->currentIndex(), 0);
    QVERIFY(!(m->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(m->menuBar(), static_cast<QMenuBar *>(MainMenuBar::instance()));
    QVERIFY(optionsItem(0)->isChecked());
    QVERIFY(!optionsItem(1)->isChecked());
    // The tests play to SDL's silent driver: the page says so near the metronome, and its icon's
    // tooltip and description say why; Preferences says it in the same plain words.
    QTRY_VERIFY_WITH_TIMEOUT(m->MusicCalc1->NoSound->isVisible(), 5000);
    QCOMPARE(m->MusicCalc1->NoSound->text(), entry(QStringLiteral("L_MC_NoSound")));
    QVERIFY(m->MusicCalc1->Met_Image->toolTip().contains(entry(QStringLiteral("L_MC_NoSoundTip"))));
    QVERIFY(m->MusicCalc1->Met_Image->accessibleDescription().contains(entry(QStringLiteral("L_MC_NoSoundTip"))));
    auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance());
    QCOMPARE(app->audioBackendName(), entry(QStringLiteral("L_Pref_NoSound")));
}

void TestShell::windowIconFollowsStart()
{
    // The window icon is set after the main window's first frame; the running loop must get there.
    QTRY_VERIFY_WITH_TIMEOUT(!QApplication::windowIcon().isNull(), 3000);
    QVERIFY(!Main::instance()->windowIcon().isNull());
}

void TestShell::menuBarExtensionIcon()
{
    // The application style is the one Qt picks by itself, and the menu bar's extension button,
    // whose icon is loaded only when drawn, shows that style's own pixels.
    const QStyle *style = QApplication::style();
    if (auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    QVERIFY(!style->name().isEmpty());
    std::unique_ptr<QStyle> plain(QStyleFactory::create(style->name()));
    QVERIFY(plain);
    QCOMPARE(plain->metaObject()->className(), style->metaObject()->className());
    auto *extension = MainMenuBar::instance()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
    QVERIFY(extension);
    QVERIFY(!extension->icon().isNull());
    const QImage expected =
        plain->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(QSize(16, 16)).toImage();
    QVERIFY(!expected.isNull());
    QCOMPARE(extension->icon().pixmap(QSize(16, 16)).toImage(), expected);
    QVERIFY(!extension->icon().isNull());
}

void TestShell::sessionBusOnlyWhereOneMayAnswer_data()
{
    QTest::addColumn<QStringList>("environment"); // NAME=value
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<bool>("mayAnswer");
    const QString path = QStringLiteral("PATH=/opt/tools/bin:/bin");
    QTest::newRow("bus address") << QStringList {QStringLiteral("DBUS_SESSION_BUS_ADDRESS=unix:path=/x"), path}
                                 << QStringList() << true;
    QTest::newRow("bus address set empty")
        << QStringList {QStringLiteral("DBUS_SESSION_BUS_ADDRESS="), path} << QStringList() << true;
    QTest::newRow("user bus socket") << QStringList {QStringLiteral("XDG_RUNTIME_DIR=/run/user/7"), path}
                                     << QStringList {QStringLiteral("/run/user/7/bus")} << true;
    QTest::newRow("runtime dir without a bus") << QStringList {QStringLiteral("XDG_RUNTIME_DIR=/run/user/7"), path}
                                               << QStringList {QStringLiteral("/run/user/7/other")} << false;
    QTest::newRow("dbus-launch in /usr/bin")
        << QStringList {path} << QStringList {QStringLiteral("/usr/bin/dbus-launch")} << true;
    QTest::newRow("dbus-launch on the PATH")
        << QStringList {path} << QStringList {QStringLiteral("/opt/tools/bin/dbus-launch")} << true;
    QTest::newRow("no PATH: dbus-launch in /bin")
        << QStringList() << QStringList {QStringLiteral("/bin/dbus-launch")} << true;
    QTest::newRow("bus socket without its runtime dir")
        << QStringList {path} << QStringList {QStringLiteral("/bus"), QStringLiteral("/run/user/7/bus")} << false;
    QTest::newRow("nothing") << QStringList {path} << QStringList {QStringLiteral("/usr/bin/dbus-daemon")} << false;
}

void TestShell::sessionBusOnlyWhereOneMayAnswer()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, files);
    QFETCH(bool, mayAnswer);
    QProcessEnvironment env;
    for (const QString &entry : environment)
        env.insert(entry.section(QLatin1Char('='), 0, 0), entry.section(QLatin1Char('='), 1));
    QCOMPARE(app::sessionBusMayAnswer(env, [&](const QString &f) { return files.contains(f); }), mayAnswer);
}

void TestShell::menuTree_data()
{
    // path of positions, name, caption (catalogue entry name, or a fixed text in quotes),
    // shortcut, enabled at start, visible
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("visible");
    struct Row
    {
        QList<int> path;
        const char *name, *caption, *shortcut;
        bool enabled, visible;
    };
    const Row rows[] = {
        {{0}, "FileMenu", "LM_FileMenu", "", true, true},
        {{0, 0}, "Save", "LM_SavePDF", "Ctrl+S", false, true},
        {{0, 1}, "FileQuit", "LM_Quit", "Ctrl+Q", true, true},
        {{1}, "EditMenu", "LM_EditMenu", "", true, true},
        {{1, 0}, "EditCopy", "LM_EditCopy", "Ctrl+C", true, true},
        {{1, 1}, "EditPaste", "LM_EditPaste", "Ctrl+V", true, true},
        {{1, 2}, "EditSelectAll", "LM_EditSelAll", "Ctrl+A", true, true},
        {{2}, "Options", "LM_Options", "", true, true},
        {{2, 0}, "RavArev", "L_MC_Title", "Ctrl+M", true, true},
        {{2, 1}, "DtoDCalc", "L_DTD_Title", "Ctrl+D", true, true},
        {{2, 2}, "UntitledSeparator", "\"", "", true, true},
        {{2, 3}, "OptionsMetronomesound…", "LM_MetSnd", "", false, true},
        {{2, 3, 0}, "Woodblock", "LM_MetWood", "", true, true},
        {{2, 3, 0, 0}, "Woodblock1", "LM_MetWood1", "", true, true},
        {{2, 3, 0, 1}, "Woodblock2", "LM_MetWood2", "", true, true},
        {{2, 3, 0, 2}, "Woodblock3", "LM_MetWood3", "", false, false},
        {{2, 3, 1}, "MetTriangle", "LM_MetTrgl", "", true, true},
        {{2, 3, 1, 0}, "MetTriangle1", "LM_MetTrgl1", "", true, true},
        {{2, 3, 1, 1}, "MetTriangle2", "LM_MetTrgl2", "", true, true},
        {{2, 3, 2}, "Tambourine", "LM_MetTamb", "", true, true},
        {{2, 3, 2, 0}, "Tambourine1", "LM_MetTamb1", "", true, true},
        {{2, 3, 2, 1}, "Tambourine2", "LM_MetTamb2", "", true, true},
        {{2, 3, 3}, "Bell", "LM_MetBell", "", true, true},
        {{2, 3, 3, 0}, "MetBell1", "LM_MetBell1", "", true, true},
        {{2, 3, 3, 1}, "MetBell2", "LM_MetBell2", "", true, true},
        {{2, 3, 3, 2}, "MetBell3", "LM_MetBell3", "", false, false},
        {{2, 3, 3, 3}, "MetBell4", "LM_MetBell4", "", false, false},
        {{2, 3, 3, 4}, "MetBell5", "LM_MetBell5", "", false, false},
        {{2, 3, 4}, "Drums", "LM_MetDrum", "", true, true},
        {{2, 3, 4, 0}, "MetSnare", "LM_MetSnare", "", true, true},
        {{2, 3, 4, 1}, "MetSticks", "LM_MetSticks", "", true, true},
        {{2, 3, 4, 2}, "MetKick1", "LM_MetKick1", "", true, true},
        {{2, 3, 4, 3}, "MetKick2", "LM_MetKick2", "", true, true},
        {{2, 3, 5}, "MetMisc", "LM_MetMisc", "", true, true},
        {{2, 3, 5, 0}, "MetKnock", "LM_MetKnock", "", true, true},
        {{2, 3, 5, 1}, "MetSlap", "LM_MetSlap", "", true, true},
        {{2, 3, 5, 2}, "MetClap", "LM_MetClap", "", true, true},
        {{2, 3, 6}, "CustomSoundSeparator", "\"", "", true, true},
        {{2, 3, 7}, "CustomSound", "LM_CustomSound", "", true, true},
        {{2, 4}, "TempoSheetSeparator", "\"", "", true, true},
        {{2, 5}, "TempoSheet", "LM_TempoSheet", "Ctrl+E", true, true},
        {{2, 6}, "StorageDetails", "LM_StorageDetails", "Ctrl+I", true, true},
        {{2, 7}, "Practice", "LM_Practice", "Ctrl+T", true, true},
        {{3}, "HelpMenu", "LM_HelpMenu", "", true, true},
        {{3, 0}, "About", "LM_About", "", true, true},
        {{3, 1}, "Preferences", "LM_Prefs", "Ctrl+,", true, true},
        {{3, 2}, "mcHelp", "LM_MC_Help_txt", "", true, true},
    };
    for (const Row &r : rows)
        QTest::newRow(r.name) << r.path << QString::fromUtf8(r.name) << QString::fromUtf8(r.caption)
                              << QString::fromLatin1(r.shortcut) << r.enabled << r.visible;
}

void TestShell::menuTree()
{
    QFETCH(QList<int>, path);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, shortcut);
    QFETCH(bool, enabled);
    QFETCH(bool, visible);

    Main::instance()->PagePanel1->setCurrentIndex(0);
    QAction *item = menus::childAt(MainMenuBar::instance(), path.first());
    for (int i = 1; i < path.size(); ++i)
        item = menus::childAt(item, path[i]);
    QVERIFY(item);
    QCOMPARE(item->objectName(), name);
    const QString expected = caption.startsWith(QLatin1Char('"')) ? caption.mid(1) : entry(caption);
    QCOMPARE(item->text(), expected);
    if (runLanguage() == QLatin1String("fr") && !caption.startsWith(QLatin1Char('"')))
        QCOMPARE(item->text(), Glob::lookup(QStringLiteral("Glob.") + caption, QString(), QStringLiteral("fr")));
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(item->isVisible(), visible);
    if (name != QLatin1String("OptionsMetronomesound…"))
        QCOMPARE(item->isEnabled(), enabled);
    // Positions within each menu count hidden items; the lookups by caption find them too.
    if (path.size() > 1 && !expected.isEmpty()) {
        QAction *parent = menus::childAt(MainMenuBar::instance(), path.first());
        for (int i = 1; i < path.size() - 1; ++i)
            parent = menus::childAt(parent, path[i]);
        QCOMPARE(menus::child(parent, menus::displayedCaption(item).toUpper()), item);
        QCOMPARE(menus::child(parent, name.toLower()), item);
    }
}

void TestShell::pageSwitching_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("command") << "command";
    QTest::newRow("shortcut") << "shortcut";
    QTest::newRow("page panel") << "panel";
}

void TestShell::pageSwitching()
{
    QFETCH(QString, how);
    Main *m = Main::instance();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    auto go = [&](int page) {
        if (how == QLatin1String("command"))
            page ? m->DtoDCalc_Action() : m->RavArev_Action();
        else if (how == QLatin1String("shortcut"))
            QTest::keyClick(m, page ? Qt::Key_D : Qt::Key_M, Qt::ControlModifier);
        else
            m->PagePanel1->setCurrentIndex(page);
    };
    for (int round = 0; round < 2; ++round) {
        go(1);
        QCOMPARE(m->PagePanel1->currentIndex(), 1);
        QVERIFY(!optionsItem(0)->isChecked());
        QVERIFY(optionsItem(1)->isChecked());
        QCOMPARE(helpItem(2)->text(), entry(QStringLiteral("LM_DTD_Help_txt")));
        QCOMPARE(QApplication::focusWidget(), nullptr);
        go(0);
        QCOMPARE(m->PagePanel1->currentIndex(), 0);
        QVERIFY(optionsItem(0)->isChecked());
        QVERIFY(!optionsItem(1)->isChecked());
        QCOMPARE(helpItem(2)->text(), entry(QStringLiteral("LM_MC_Help_txt")));
    }
}

void TestShell::recordingTimeResetOnlyOnRealChange()
{
    Main *m = Main::instance();
    m->DtoDCalc_Action();
    QLineEdit *rt = m->diskPage()->RecordingTime;
    rt->setText(QStringLiteral("5"));
    m->DtoDCalc_Action(); // already showing: no page change, no reset
    QCOMPARE(rt->text(), QStringLiteral("5"));
    m->RavArev_Action();
    m->DtoDCalc_Action(); // entering the page always writes 1
    QCOMPARE(rt->text(), QStringLiteral("1"));
    m->RavArev_Action();
}

void TestShell::calculatorCommandsCloseViewers()
{
    Main *m = Main::instance();
    for (const char *command : {"RavArev", "DtoDCalc", "DtoDCalc", "RavArev"}) {
        m->runCommand(QStringLiteral("About"));
        m->runCommand(QStringLiteral("About"));
        m->runCommand(QStringLiteral("mcHelp"));
        m->runCommand(QStringLiteral("mcHelp"));
        QCOMPARE(openViewers(), 4);
        // The same command also closes them when its calculator already shows.
        m->runCommand(QString::fromLatin1(command));
        QCOMPARE(openViewers(), 0);
    }
}

void TestShell::soundMenuFollowsPage()
{
    Main *m = Main::instance();
    QAction *sound = optionsItem(3);
    m->DtoDCalc_Action();
    Q_EMIT menus::childAt(MainMenuBar::instance(), 2)->menu()->aboutToShow();
    QVERIFY(!sound->isEnabled());
    m->RavArev_Action();
    QVERIFY(!sound->isEnabled()); // only the next opening of the menu enables it
    Q_EMIT menus::childAt(MainMenuBar::instance(), 2)->menu()->aboutToShow();
    QVERIFY(sound->isEnabled());
}

void TestShell::optionsCommandClearsFamilyChecks()
{
    QAction *sound = optionsItem(3);
    for (int i = 0; i < menus::count(sound); ++i)
        menus::childAt(sound, i)->setCheckable(true), menus::childAt(sound, i)->setChecked(true);
    QCOMPARE(Main::instance()->runCommand(QStringLiteral("Options")), false);
    // The command finds the sound submenu by its object name, in either language.
    for (int i = 0; i < menus::count(sound); ++i)
        QVERIFY(!menus::childAt(sound, i)->isChecked());
    QVERIFY(Main::instance()->chosenSoundItem()->isChecked()); // the sound items themselves keep theirs
}

void TestShell::editCommandsActOnFocusedField()
{
    Main *m = Main::instance();
    m->DtoDCalc_Action();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QLineEdit *field = m->diskPage()->RecordingTime;
    field->setFocus();
    MainMenuBar::instance()->item(QStringLiteral("EditSelectAll"))->trigger();
    QCOMPARE(field->selectedText(), field->text());
    // The Edit menu's keys stay the field's own.
    field->deselect();
    QTest::keyClick(m->windowHandle(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(field->selectedText(), field->text());
    MainMenuBar::instance()->item(QStringLiteral("EditCopy"))->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), field->text());
    m->RavArev_Action();
}

// One sheet window, opened by its item or Ctrl+E, fed by both pages, and left open when the
// pages switch (it follows them), while Help and About close.
void TestShell::tempoSheetFollowsThePages()
{
    Main *m = Main::instance();
    m->RavArev_Action();
    m->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m));
    QVERIFY(!m->tempoSheet());
    // From a text field too, which would take Ctrl+E as "end of line".
    m->MusicCalc1->TempoTxt->setFocus();
    QTest::keyClick(m->windowHandle(), Qt::Key_E, Qt::ControlModifier);
    TempoSheetWindow *sheet = m->tempoSheet();
    QVERIFY(sheet);
    QVERIFY(sheet->isVisible());
    QCOMPARE(m->findChild<TempoSheetWindow *>(QStringLiteral("TempoSheetWindow")), sheet);
    QCOMPARE(sheet->windowTitle(), entry(QStringLiteral("L_TS_Title")));
    QCOMPARE(m->runCommand(QStringLiteral("TempoSheet")), true);
    MainMenuBar::instance()->item(QStringLiteral("TempoSheet"))->trigger();
    QCOMPARE(m->findChildren<TempoSheetWindow *>().size(), 1); // raised, not opened again

    // The music page as it stands, then its changes as the user makes them.
    MusicCalc *music = m->MusicCalc1;
    QCOMPARE(sheet->TempoField->text(), QString::number(music->tempo_int));
    // Its numbers, shown and copied, in the interface language's form.
    const QString decimal = runLanguage() == QLatin1String("fr") ? QStringLiteral(",") : QStringLiteral(".");
    QVERIFY(sheet->SheetTable->item(3, 0)->text().contains(decimal));
    QVERIFY(sheet->BarLine->text().contains(decimal));
    QVERIFY(sheet->copyText().split(QLatin1Char('\n')).value(4).contains(decimal));
    music->TempoTxt->setText(QStringLiteral("100"));
    QCOMPARE(sheet->TempoField->text(), QStringLiteral("100"));
    music->eit_MouseDown(); // counted in eighth notes
    QCOMPARE(sheet->UnitList->currentIndex(), 2);
    music->TSigNum->setText(QStringLiteral("7"));
    QVERIFY(sheet->BarLine->text().contains(QLatin1String("(7/8)")));
    QCOMPARE(sheet->sheet().barMs, 4200.0); // seven eighths at 100 eighths a minute
    // A decimal tempo typed in the sheet holds while the page recomputes for other reasons.
    sheet->TempoField->setText(QStringLiteral("100.5"));
    music->Measures1->setText(QStringLiteral("3"));
    QCOMPARE(sheet->TempoField->text(), QStringLiteral("100.5"));
    music->qtt_MouseDown();
    music->TSigNum->setText(QStringLiteral("4"));
    music->TempoTxt->setText(QStringLiteral("60"));
    QCOMPARE(sheet->TempoField->text(), QStringLiteral("60"));

    // The direct-to-disk page's sample rate.
    m->DtoDCalc_Action();
    m->diskPage()->Rates->setCurrentIndex(m->diskPage()->Rates->findText(QStringLiteral("96000")));
    QCOMPARE(m->diskPage()->model().smplRt_int, qint64(96000));
    QCOMPARE(sheet->sampleRate(), qint64(96000));
    QCOMPARE(sheet->sheet().rows[3].cells[temposheet::StraightGroup].samples, 96000.0); // a quarter at 60

    // Page switches close Help and About, not the sheet.
    m->runCommand(QStringLiteral("About"));
    m->runCommand(QStringLiteral("mcHelp"));
    m->RavArev_Action();
    QCOMPARE(openViewers(), 0);
    QVERIFY(sheet->isVisible());
    m->DtoDCalc_Action();
    QVERIFY(sheet->isVisible());
    m->diskPage()->Rates->setCurrentIndex(4); // back to 44100
    m->RavArev_Action();
    music->TempoTxt->setText(QStringLiteral("60"));
    sheet->close();
}

// A window opened beside the main one: to its right, else its left, else over it; on screen.
void TestShell::besidePosition_data()
{
    QTest::addColumn<QRect>("room");
    QTest::addColumn<QPoint>("at");
    QTest::newRow("room on the right") << QRect(0, 0, 2560, 1440) << QPoint(1088, 100);
    QTest::newRow("room on the left only") << QRect(0, 0, 1300, 1000) << QPoint(92, 100);
    QTest::newRow("no room: over it, lower") << QRect(100, 0, 1200, 1024) << QPoint(440, 160);
    QTest::newRow("kept on screen") << QRect(100, 0, 900, 600) << QPoint(440, 100);
}
void TestShell::besidePosition()
{
    QFETCH(QRect, room);
    QFETCH(QPoint, at);
    QCOMPARE(ui::besidePosition(QRect(400, 100, 680, 600), QSize(300, 500), room), at);
}

void TestShell::storageDetailsFollowsThePage()
{
    Main *m = Main::instance();
    m->DtoDCalc_Action();
    DTDCalc *page = m->diskPage();
    const QString statusBefore = page->Status->text();
    // The menu item opens the one window; again, it raises the same one.
    MainMenuBar::instance()->item(QStringLiteral("StorageDetails"))->trigger();
    StorageWindow *w = m->storageWindow();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(m->findChildren<StorageWindow *>().size(), 1);
    m->runCommand(QStringLiteral("StorageDetails"));
    QCOMPARE(m->storageWindow(), w);
    QCOMPARE(m->findChildren<StorageWindow *>().size(), 1);
    QCOMPARE(page->Status->text(), statusBefore); // opening it changes nothing on the page
    // Beside the main window (besidePosition below), as large as its contents ask; its tables
    // show every column and row whole, with no empty band; Escape closes it.
    const QRect screen = m->screen()->availableGeometry();
    QCOMPARE(w->frameGeometry().x(), ui::besidePosition(m->frameGeometry(), w->frameGeometry().size(), screen).x());
    QVERIFY(w->frameGeometry().top() >= screen.top());
    QCOMPARE(w->size(), w->sizeHint().expandedTo(w->minimumSizeHint()));
    for (const char *name : {"StorageFormats", "StorageFileSystems"}) {
        auto *table = w->findChild<QTableWidget *>(QLatin1String(name));
        QVERIFY(table);
        QVERIFY(!table->horizontalScrollBar()->isVisible() && !table->verticalScrollBar()->isVisible());
        QCOMPARE(table->horizontalHeader()->length(), table->viewport()->width());
        QCOMPARE(table->verticalHeader()->length(), table->viewport()->height());
    }
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    QTest::keyClick(w->windowHandle(), Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    m->runCommand(QStringLiteral("StorageDetails"));
    QVERIFY(w->isVisible());

    // It follows every input of the page: bits, rate, tracks, time and its unit.
    page->Bits->setCurrentIndex(6); // 16
    page->Rates->setCurrentIndex(5); // 48000
    page->NumberOfTracks->setText(QStringLiteral("2"));
    page->TimeUnits->setCurrentIndex(2); // hours
    page->RecordingTime->setText(QStringLiteral("3"));
    QVERIFY(w->recording());
    QCOMPARE(w->recording()->bits, 16LL);
    QCOMPARE(w->recording()->rate, 48000LL);
    QCOMPARE(w->recording()->tracks, 2LL);
    QCOMPARE(w->recording()->seconds, 10800LL);
    const storage::Units units = storage::unitsForLanguage();
    // The page shows the same bytes: its disk-space field times its unit, read exactly.
    const auto pageBytes = [page] {
        return storage::decimalTimes(page->DiskSpace->text(),
                                     qint64(dtd::kSpaceUnitBytes[page->SpaceUnits->currentIndex()]));
    };
    QCOMPARE(pageBytes().value_or(-1), 2073600000LL);
    QVERIFY2(w->Size->text().startsWith(storage::bothSizes(2073600000LL, units)), qPrintable(w->Size->text()));

    // A channel layout sets the page's tracks as if typed: the page recomputes.
    w->ChannelLayout->setCurrentIndex(w->ChannelLayout->findData(6LL));
    Q_EMIT w->ChannelLayout->activated(w->ChannelLayout->currentIndex());
    QCOMPARE(page->NumberOfTracks->text(), QStringLiteral("6"));
    QCOMPARE(page->model().tracks_int, 6LL);
    QCOMPARE(pageBytes().value_or(-1), 6220800000LL); // 6 x 2 x 48000 x 10800
    QCOMPARE(w->recording()->tracks, 6LL);

    // With the disk space fixed, the page's space and the time it holds.
    page->ArrowTimeFixed_MouseDown();
    QVERIFY(w->recording()->spaceFixed);
    QCOMPARE(w->recording()->spaceBytes, 1000000000LL);
    QCOMPARE(w->recording()->bits, 24LL);
    QCOMPARE(w->Duration->text(), storage::durationText(7558, units));
    page->NumberOfTracks->setText(QString()); // no tracks: the window says so, nothing fails
    QCOMPARE(w->Size->text(), Glob::L_ST_NoRecording());
    page->ArrowRecFixed_MouseDown();
    QVERIFY(!w->recording()->spaceFixed);

    // A page switch closes Help and About, not this window.
    m->runCommand(QStringLiteral("About"));
    m->RavArev_Action();
    QCOMPARE(openViewers(), 0);
    QVERIFY(w->isVisible());
    m->DtoDCalc_Action();
    QVERIFY(w->isVisible());
    m->RavArev_Action();
    w->close();
}

void TestShell::closingMainQuitsWithViewersOpen()
{
    Main *m = Main::instance();
    m->runCommand(QStringLiteral("About"));
    m->runCommand(QStringLiteral("mcHelp"));
    m->runCommand(QStringLiteral("TempoSheet"));
    QTimer::singleShot(0, m, [m] { m->close(); });
    QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); }); // guard
    QCOMPARE(QCoreApplication::exec(), 0);
}

int main(int argc, char *argv[])
{
    Metrivo app(argc, argv);
    TestShell test;
    return QTest::qExec(&test, argc, argv);
}

// A text field's context menu and Qt's standard buttons speak the interface language too.
void TestShell::qtsOwnTextsFollowTheLanguage()
{
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    if (runLanguage() == QLatin1String("fr"))
        QCOMPARE(undo, QStringLiteral("&Annuler"));
    else
        QCOMPARE(undo, QStringLiteral("&Undo"));
}

#include "test_shell.moc"
