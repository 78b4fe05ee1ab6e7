/*
 * Runs the program's one main window: a fixed-size stack of the music page (index 0) and the
 * direct-to-disk page (index 1, built lazily), with menu commands routed by item name through a
 * hash of handlers. Every leaf menu item's trigger calls runCommand with its objectName, so an
 * item acts only if a handler was registered under that name. The satellite windows (tempo sheet,
 * storage, practice, songs, own sounds, preferences) are each created on first request, wired to
 * the pages and the music page's metronome, and only raised after that. Work that needs the disk
 * page is queued in diskTasks_ until diskPage() builds it, and incoming MIDI is polled from the
 * JACK output and dispatched to page actions.
 */
#include "app/mainwindow.h"

#include "logic/metronome/soundmenu.h"

#include "widgets/help/aboutwin.h"
#include "logic/practice/clickexport.h"
#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "widgets/diskpage/dtdcalc.h"
#include "app/metrivoapp.h"
#include "app/settingsio.h"
#include "widgets/help/help.h"
#include "widgets/practice/practicewindow.h"
#include "widgets/preferences/preferenceswindow.h"
#include "widgets/songs/songswindow.h"
#include "widgets/sounds/ownsoundsdialog.h"
#include "widgets/common/style.h"
#include "widgets/temposheet/temposheetwindow.h"
#include "widgets/storage/storagewindow.h"
#include "app/mainmenubar.h"
#include "logic/audio/jackoutput.h"
#include "logic/audio/mixer.h"
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/musiccalc.h"
#include "logic/music/musictables.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// The one main window, once opened.
QPointer<Main> &mainSlot()
{
    // The QPointer becomes null when the window is destroyed, so a later open() builds a new one.
    static QPointer<Main> main;
    return main;
}

constexpr auto kSoundMenu = "OptionsMetronomesound…";
} // namespace

Main *Main::instance() { return open(0); }

Main *Main::open(int firstPage)
{
    // Only the first call, or a call after the window was deleted, creates and shows a window;
    // later calls return the existing one and ignore firstPage.
    QPointer<Main> &theMain = mainSlot();
    if (!theMain) {
        // When firstPage is 1, the disk page is built here, before Event_Open and show; any other
        // value leaves it to be built later on demand.
        theMain = new Main();
        // The page brought into view at start is complete when the window is shown.
        if (firstPage == 1)
            theMain->diskPage();
        theMain->Event_Open();
        theMain->show();
    }
    return theMain;
}

Main *Main::existing() { return mainSlot(); }

QAction *Main::menuItem(const QString &objectName) const { return MainMenuBar::instance()->item(objectName); }

Main::Main()
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                               | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Main"));
    setWindowTitle(QStringLiteral("Metrivo"));
    setAttribute(Qt::WA_QuitOnClose, true);

    setMenuBar(MainMenuBar::instance());

    PagePanel1 = new QStackedWidget(this);
    PagePanel1->setObjectName(QStringLiteral("PagePanel1"));
    PagePanel1->setFixedSize(680, 570);
    // The window's content is dark; the menu bar above it keeps the system's colours.
    ui::setDarkBackground(PagePanel1);
    MusicCalc1 = new MusicCalc(PagePanel1);
    MusicCalc1->setObjectName(QStringLiteral("MusicCalc1"));
    PagePanel1->addWidget(MusicCalc1);
    PagePanel1->setCurrentIndex(0);
    setCentralWidget(PagePanel1);
    connect(PagePanel1, &QStackedWidget::currentChanged, this, &Main::PagePanel1_Change);

    // The content below the menu bar is exactly 680 x 570; the window is not resizable.
    setFixedSize(680, 570 + menuBar()->sizeHint().height());

    // Handlers are looked up by name at trigger time, so registering after the connections below
    // would also work; a name registered twice keeps only the last handler, because QHash::insert
    // replaces it.
    registerCommand(QStringLiteral("RavArev"), [this] { return RavArev_Action(); });
    registerCommand(QStringLiteral("DtoDCalc"), [this] { return DtoDCalc_Action(); });
    registerCommand(QStringLiteral("Options"), [this] { return Options_Action(); });
    registerCommand(QStringLiteral("About"), [this] { return About_Action(); });
    registerCommand(QStringLiteral("mcHelp"), [this] { return mcHelp_Action(); });
    registerCommand(QStringLiteral("TempoSheet"), [this] { return TempoSheet_Action(); });
    registerCommand(QStringLiteral("Preferences"), [this] { return Preferences_Action(); });
    registerCommand(QStringLiteral("StorageDetails"), [this] { return StorageDetails_Action(); });
    registerCommand(QStringLiteral("Practice"), [this] { return Practice_Action(); });
    registerCommand(QStringLiteral("Songs"), [this] { return Songs_Action(); });
    registerCommand(QStringLiteral("CustomSound"), [this] { return CustomSound_Action(); });
    // The sound module registers its own item handlers through the first callback and reports a
    // chosen sound through the second, which moves the menu's check mark.
    metronome::registerSoundCommands(
        [this](const QString &name, std::function<bool()> handler) { registerCommand(name, std::move(handler)); },
        [this](const metronome::SoundChoice &choice) { chooseSound(choice); });
    // Only leaf items are connected; submenu actions (those with a menu()) are skipped, so opening
    // a submenu runs no command.
    for (QAction *a : MainMenuBar::instance()->findChildren<QAction *>()) {
        if (!a->menu())
            connect(a, &QAction::triggered, this, [this, a] { runCommand(a->objectName()); });
    }
    connect(MainMenuBar::instance(), &MainMenuBar::enableMenuItems, this, &Main::Event_EnableMenuItems);

    // What the pages ask of the window.
    connect(MusicCalc1, &MusicCalc::helpRequested, this, &Main::mcHelp_Action);
    // A page's request for the other calculator closes Help and About, ensures the disk page
    // exists, then switches to it; PagePanel1_Change updates the check marks and the Help caption.
    connect(MusicCalc1, &MusicCalc::otherCalculatorRequested, this, [this] {
        closeWindows();
        diskPage();
        PagePanel1->setCurrentIndex(1);
    });
    connect(MusicCalc1, &MusicCalc::shownAsCurrent, this, [this] { setCalculatorChecks(true); });

    // The panels open once the window and its menu bar exist.
    MusicCalc1->Event_Open();

    // With the JACK output, what comes in on midi_in, every 10 ms.
    midiTapClock_.start();
    if (qgetenv("METRIVO_AUDIO") == "jack") {
        auto *poll = new QTimer(this);
        poll->setObjectName(QStringLiteral("MidiInPoll"));
        connect(poll, &QTimer::timeout, this, &Main::pollMidi);
        poll->start(10);
    }
}

void Main::pollMidi()
{
    // The cast yields null when the mixer's output is not the JACK output, and the loop then does
    // nothing; otherwise it drains every message queued since the last tick.
    auto *jack = dynamic_cast<core::JackOutput *>(core::Mixer::instance().output());
    core::MidiMessage m;
    while (jack && jack->takeMidiIn(m))
        midiMessage(m);
}

void Main::midiMessage(const core::MidiMessage &message)
{
    const std::optional<core::MidiTrigger> trigger = core::triggerOf(message);
    if (!trigger)
        return;
    // While learning, the first message that maps to a trigger is bound instead of being run. The
    // new bindings are saved through the application and shown in Preferences, and learning stops.
    if (learning_ >= 0) {
        midiBindings_.bind(core::MidiAction(learning_), trigger);
        learning_ = -1;
        if (auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance()))
            app->setMidiIn(midiBindings_.text());
        showStudio();
        return;
    }
    const std::optional<core::MidiAction> action = midiBindings_.actionFor(*trigger);
    if (!action)
        return;
    switch (*action) {
    case core::MidiAction::StartStop:
        MusicCalc1->startStopMetronome();
        break;
    case core::MidiAction::Tap:
        // A tap yields a tempo only once TapTempo has enough taps; it is rounded and clamped to
        // 1..999, so 120.4 bpm sets 120.
        if (const std::optional<double> bpm = midiTap_.tap(midiTapClock_.elapsed()))
            MusicCalc1->setTempoLive(std::clamp<qint64>(std::llround(*bpm), 1, 999));
        break;
    case core::MidiAction::TempoUp:
    case core::MidiAction::TempoDown:
        // Steps the page's integer tempo by one and clamps it, so TempoUp at 999 stays at 999 and
        // TempoDown at 1 stays at 1.
        MusicCalc1->setTempoLive(
            std::clamp<qint64>(MusicCalc1->tempo_int + (*action == core::MidiAction::TempoUp ? 1 : -1), 1, 999));
        break;
    case core::MidiAction::NextSong:
    case core::MidiAction::NextPart:
        // Without an open Songs window, next song and next part are ignored.
        if (songs_) {
            if (*action == core::MidiAction::NextSong)
                songs_->stepSong(1);
            else
                songs_->stepPart(1);
        }
        break;
    }
}

void Main::setMidiBindings(const core::MidiBindings &bindings)
{
    midiBindings_ = bindings;
    showStudio();
}

void Main::learnMidi(int action)
{
    // Any index outside 0..kMidiActions-1, -1 included, turns learning off.
    learning_ = action >= 0 && action < core::kMidiActions ? action : -1;
    showStudio();
}

void Main::showStudio()
{
    auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance());
    // Does nothing until the Preferences window exists or when the application object is not a
    // Metrivo.
    if (preferences_ && app)
        preferences_->showStudio(app->settings().jackTransport, app->settings().midiOut, app->settings().midiNotes,
                                 midiBindings_, learning_);
}

DTDCalc *Main::diskPage()
{
    // The page is built once; later calls return it without rerunning Event_Open or the queued
    // tasks.
    if (DTDCalc1)
        return DTDCalc1;
    DTDCalc1 = new DTDCalc(PagePanel1);
    DTDCalc1->setObjectName(QStringLiteral("DTDCalc1"));
    PagePanel1->addWidget(DTDCalc1);
    connect(DTDCalc1, &DTDCalc::helpRequested, this, &Main::mcHelp_Action);
    connect(DTDCalc1, &DTDCalc::otherCalculatorRequested, this, [this] { PagePanel1->setCurrentIndex(0); });
    DTDCalc1->Event_Open();
    // What was waiting for the page (the remembered settings) follows, in order.
    const auto tasks = std::exchange(diskTasks_, {});
    for (const auto &task : tasks)
        task(*DTDCalc1);
    return DTDCalc1;
}

void Main::withDiskPage(std::function<void(DTDCalc &)> task)
{
    // Queued tasks run in the order they were added, when diskPage() first builds the page.
    if (DTDCalc1)
        task(*DTDCalc1);
    else
        diskTasks_.push_back(std::move(task));
}

Main::~Main() = default;

void Main::Event_Open()
{
    PagePanel1->setCurrentIndex(0);
    // Moves the window to 40, 80 and keeps its fixed size.
    setGeometry(40, 80, width(), height());
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
}

QString Main::remZeros(const QString &text) const { return core::remZeros(text); }

void Main::registerCommand(const QString &itemName, std::function<bool()> handler)
{
    commands_.insert(itemName, std::move(handler));
}

bool Main::runCommand(const QString &itemName)
{
    auto it = commands_.find(itemName);
    // Yields false when no handler is registered under the name; otherwise it yields the handler's
    // own result.
    return it != commands_.end() && (*it)();
}

void Main::setCalculatorChecks(bool music)
{
    // The two calculator items always get opposite check states, so exactly one reads as chosen
    // whenever both exist.
    if (QAction *a = menuItem(QStringLiteral("RavArev")))
        a->setChecked(music);
    if (QAction *a = menuItem(QStringLiteral("DtoDCalc")))
        a->setChecked(!music);
}

void Main::PagePanel1_Change()
{
    QString helpCaption;
    // Any index other than 0 is the disk page. Each time it comes into view, its recording time
    // field is set back to "1".
    if (PagePanel1->currentIndex() != 0) {
        helpCaption = Glob::LM_DTD_Help_txt();
        setCalculatorChecks(false);
        if (DTDCalc1 && DTDCalc1->RecordingTime)
            DTDCalc1->RecordingTime->setText(QStringLiteral("1"));
    } else {
        helpCaption = Glob::LM_MC_Help_txt();
        setCalculatorChecks(true);
    }
    if (QWidget *w = QApplication::focusWidget())
        w->clearFocus();
    // The Help item's caption names the help of the page in view, matching what mcHelp_Action
    // opens.
    if (QAction *a = menuItem(QStringLiteral("mcHelp")))
        a->setText(helpCaption);
}

void Main::closeWindows()
{
    // Help and About belong to the page they were opened on; the tempo sheet follows both pages
    // and stays open.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        // Only visible Help and About windows are closed; every other top-level window, the tempo
        // sheet included, is left as it is.
        if ((qobject_cast<Help *>(w) || qobject_cast<AboutWin *>(w)) && w->isVisible())
            w->close();
    }
}

bool Main::RavArev_Action()
{
    closeWindows();
    // The index change runs PagePanel1_Change when the page actually changes; the checks are set
    // here as well so they are right when the music page was already in view.
    PagePanel1->setCurrentIndex(0);
    setCalculatorChecks(true);
    return false;
}

bool Main::DtoDCalc_Action()
{
    closeWindows();
    // The disk page is built first, because the stack has no index 1 until it exists.
    diskPage();
    PagePanel1->setCurrentIndex(1);
    setCalculatorChecks(false);
    return false;
}

bool Main::Options_Action()
{
    // The sound submenu's own entries (its families) carry no check mark.
    if (QAction *sound = menuItem(QString::fromUtf8(kSoundMenu)); sound && sound->menu()) {
        for (QAction *a : sound->menu()->actions())
            a->setChecked(false);
    }
    return false;
}

bool Main::About_Action()
{
    // Each call opens a new About window with no parent; closeWindows closes any that are visible.
    auto *about = new AboutWin();
    about->show();
    return true;
}

bool Main::StorageDetails_Action()
{
    if (!storageWindow_) {
        // Guarantees DTDCalc1 is non-null before its model is read below.
        diskPage();
        // A child of the main window (closed and deleted with it), shown as a window of its own;
        // page switches leave it open.
        storageWindow_ = new StorageWindow(this);
        storageWindow_->setRecording(storage::fromModel(DTDCalc1->model()));
        // With the storage window as context, the connection ends when that window is destroyed.
        connect(DTDCalc1, &DTDCalc::changed, storageWindow_,
                [this] { storageWindow_->setRecording(storage::fromModel(DTDCalc1->model())); });
        // A channel layout sets the page's track count as if typed there.
        connect(storageWindow_, &StorageWindow::tracksChosen, DTDCalc1,
                [this](qint64 tracks) { DTDCalc1->NumberOfTracks->setText(QString::number(tracks)); });
        storageWindow_->adjustSize(); // to its figures' widths
        ui::placeBeside(storageWindow_, this);
    }
    storageWindow_->show();
    storageWindow_->raise();
    storageWindow_->activateWindow();
    return false;
}

bool Main::Practice_Action()
{
    if (!practice_) {
        // A window of its own that drives the music page's one metronome and follows its page.
        practice_ = new PracticeWindow(this);
        // The own sounds are the metronome's, whatever was remembered with the pattern.
        const metronome::OwnSamples own = MusicCalc1->metEngine().ownSamples();
        practice_->setSamples(own);
        connect(MusicCalc1, &MusicCalc::recomputed, this, &Main::feedPractice);
        // The tempo goes through the page's field, as if typed there, and a running metronome
        // goes on at it from the next beat.
        connect(practice_, &PracticeWindow::tempoChosen, MusicCalc1, &MusicCalc::setTempoLive);
        connect(practice_, &PracticeWindow::tempoTapped, this, [this](double bpm) {
            if (tempoSheet_)
                tempoSheet_->setTappedTempo(bpm);
        });
        // One metronome: the window's button asks the page, as its icon and the space bar do, and
        // the window shows what the engine reports.
        metronome::Metronome &met = MusicCalc1->metEngine();
        connect(practice_, &PracticeWindow::startStopRequested, MusicCalc1,
                [this] { MusicCalc1->startStopMetronome(); });
        connect(&met, &metronome::Metronome::started, practice_, [this] { practice_->setRunning(true); });
        connect(&met, &metronome::Metronome::stopped, practice_, [this] { practice_->setRunning(false); });
        connect(&met, &metronome::Metronome::beatHeard, practice_, &PracticeWindow::beatHeard);
        connect(&met, &metronome::Metronome::tempoHeard, practice_, &PracticeWindow::showHeardTempo);
        // While the window is open the metronome plays its pattern; closed, the page's click.
        connect(practice_, &PracticeWindow::settingsChanged, this, [this] {
            setOwnSamples(practice_->settings().samples);
            if (practice_->isVisible())
                MusicCalc1->metEngine().setPractice(practice_->settings());
        });
        // Opening hands the window's pattern to the engine and closing clears it, so the page's
        // plain click plays again.
        connect(practice_, &PracticeWindow::openChanged, this, [this](bool open) {
            if (open)
                MusicCalc1->metEngine().setPractice(practice_->settings());
            else
                MusicCalc1->metEngine().clearPractice();
        });
        // The accent switch changes no computation: the window hears of it from the button.
        connect(MusicCalc1->AccentSwitch, &QPushButton::clicked, this, &Main::feedPractice, Qt::QueuedConnection);
        // The window starts from the page's current tempo, metre, sound and run state before the
        // remembered pattern is applied.
        feedPractice();
        practice_->move(geometry().topLeft() + QPoint(60, 30));
        // The pattern remembered from the last run.
        if (auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance()))
            app::applyPractice(*this, app->settings());
        practice_->setSamples(own);
        setOwnSamples(own);
    }
    practice_->show();
    practice_->raise();
    practice_->activateWindow();
    return true;
}

bool Main::Songs_Action()
{
    if (!songs_) {
        // A window of its own that plays songs on the music page's one metronome.
        songs_ = new SongsWindow(this);
        metronome::Metronome &met = MusicCalc1->metEngine();
        // The song is set first. If the metronome is stopped, it is started with the page's tempo
        // and beats, each at least 1, as start values; a running metronome goes on with the song.
        connect(songs_, &SongsWindow::playRequested, this, [this](const songs::Song &song, int countInBars) {
            metronome::Metronome &m = MusicCalc1->metEngine();
            m.setSong(song, 0, countInBars);
            // A song sets its own tempos and bars: the page's are only the run's start values.
            if (!m.metState_bln)
                m.startStopMetronome(std::max<qint64>(MusicCalc1->tempo_int, 1),
                                     std::max<qint64>(MusicCalc1->measNum_int, 1));
        });
        // Toggles the metronome off only when it is running a song, so stopping the Songs window
        // leaves a plain running click alone; the song is cleared in every case.
        connect(songs_, &SongsWindow::stopRequested, this, [this] {
            metronome::Metronome &m = MusicCalc1->metEngine();
            if (m.metState_bln && m.playingSong())
                m.startStopMetronome(MusicCalc1->tempo_int, MusicCalc1->measNum_int);
            m.clearSong();
        });
        connect(&met, &metronome::Metronome::songBeatHeard, songs_, &SongsWindow::songBeatHeard);
        connect(&met, &metronome::Metronome::stopped, songs_, &SongsWindow::metronomeStopped);
        // The disk a set takes, recorded as the direct-to-disk page says.
        diskPage();
        songs_->setRecording(storage::fromModel(DTDCalc1->model()));
        connect(DTDCalc1, &DTDCalc::changed, songs_,
                [this] { songs_->setRecording(storage::fromModel(DTDCalc1->model())); });
        songs_->loadLibrary();
        ui::placeBeside(songs_, this);
    }
    songs_->show();
    songs_->raise();
    songs_->activateWindow();
    return true;
}

bool Main::CustomSound_Action()
{
    if (!ownSounds_) {
        ownSounds_ = new OwnSoundsDialog(this);
        ownSounds_->setSamples(MusicCalc1->metEngine().ownSamples());
        connect(ownSounds_, &OwnSoundsDialog::samplesChanged, this, &Main::setOwnSamples);
        ui::placeBeside(ownSounds_, this);
    }
    ownSounds_->show();
    ownSounds_->raise();
    ownSounds_->activateWindow();
    return true;
}

void Main::setOwnSamples(const metronome::OwnSamples &samples)
{
    MusicCalc1->metEngine().setOwnSamples(samples);
    // The dialog is updated only when it shows different samples, which skips it when the change
    // came from the dialog itself.
    if (ownSounds_ && ownSounds_->samples() != samples)
        ownSounds_->setSamples(samples);
    if (practice_)
        practice_->setSamples(samples);
}

void Main::feedPractice()
{
    // Until the Practice window exists, the recomputed and accent-switch signals reach this and do
    // nothing.
    if (!practice_)
        return;
    practice_->followMusicPage(MusicCalc1->tempo_int, MusicCalc1->measNum_int, MusicCalc1->measDen_int,
                               MusicCalc1->meas_int, MusicCalc1->metEngine().AccFlag_bln);
    practice_->followSound(MusicCalc1->metEngine().soundStem());
    practice_->setRunning(MusicCalc1->metEngine().metState_bln);
    if (practice_->isVisible())
        MusicCalc1->metEngine().setPractice(practice_->settings());
}

bool Main::mcHelp_Action()
{
    // The help of the page in view.
    Help::Content content;
    // A new Help window opens on each call; every one shares helpState_, and only the music page's
    // content carries the extra section.
    if (PagePanel1->currentIndex() != 0) {
        content = {Glob::L_DTD_Title(), Glob::L_DTD_help_txt(), Help::kDtdEstimate, 0};
    } else {
        content = {Glob::L_MC_Title(), Glob::L_MC_help_txt(), Help::kMusicEstimate, Help::kMusicExtra};
    }
    auto *help = new Help(content, helpState_);
    help->show();
    return false;
}

bool Main::TempoSheet_Action()
{
    if (!tempoSheet_) {
        // A window of its own that follows both pages; it lives as long as the main window.
        tempoSheet_ = new TempoSheetWindow(this);
        connect(MusicCalc1, &MusicCalc::recomputed, this, &Main::feedTempoSheet);
        // Connecting to the disk page's rate box builds that page if it does not exist yet.
        connect(diskPage()->Rates, &QComboBox::currentIndexChanged, this, &Main::feedTempoSheet);
        feedTempoSheet();
        tempoSheet_->move(geometry().topLeft() + QPoint(40, 40));
    }
    tempoSheet_->show();
    tempoSheet_->raise();
    tempoSheet_->activateWindow();
    return true;
}

bool Main::Preferences_Action()
{
    auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance());
    if (!preferences_) {
        preferences_ = new PreferencesWindow(this);
        preferences_->move(geometry().topLeft() + QPoint(40, 60));
        connect(preferences_, &PreferencesWindow::outputChosen, this, [app](const QString &name) {
            if (app)
                app->setPreferredOutput(name);
        });
        connect(preferences_, &PreferencesWindow::visualOffsetChosen, this, [app](int ms) {
            if (app)
                app->setVisualOffset(ms);
        });
        connect(preferences_, &PreferencesWindow::languageChosen, this, [app](const QString &language) {
            if (app)
                app->setLanguage(language);
        });
        connect(preferences_, &PreferencesWindow::studioChosen, this,
                [app](const QString &transport, const QString &midiOut, const QString &notes) {
                    if (app)
                        app->setStudio(transport, midiOut, notes);
                });
        connect(preferences_, &PreferencesWindow::learnRequested, this, [this](int action) { learnMidi(action); });
        connect(preferences_, &PreferencesWindow::forgetRequested, this, [this, app](int action) {
            midiBindings_.bind(core::MidiAction(action), std::nullopt);
            if (learning_ == action)
                learning_ = -1;
            if (app)
                app->setMidiIn(midiBindings_.text());
            showStudio();
        });
        connect(preferences_, &PreferencesWindow::defaultsRequested, this, [this, app] {
            if (app)
                app->restoreDefaults();
            if (app)
                preferences_->showChoices(app->settings().audioOutput, app->settings().visualOffsetMs,
                                          app->settings().language);
        });
    }
    if (app) {
        preferences_->showChoices(app->settings().audioOutput, app->settings().visualOffsetMs,
                                  app->settings().language);
        preferences_->showBackend(app->audioBackendName());
    }
    showStudio();
    preferences_->refreshDevices();
    preferences_->show();
    preferences_->raise();
    preferences_->activateWindow();
    return true;
}

void Main::feedTempoSheet()
{
    if (!tempoSheet_)
        return;
    // unitRow is the last row whose factor equals the page's unit exactly; it stays -1 when no row
    // matches.
    int unitRow = -1;
    for (std::size_t i = 0; i < musiccalc::kTempoUnits.size(); ++i) {
        if (musiccalc::kTempoUnits[i].factor == MusicCalc1->tempoUnit_dbl)
            unitRow = int(i);
    }
    tempoSheet_->followMusicPage(MusicCalc1->tempo_int, unitRow, MusicCalc1->measNum_int, MusicCalc1->measDen_int);
    // diskPage() builds the disk page if needed, so the sample rate is always available here.
    tempoSheet_->followPageSampleRate(diskPage()->model().smplRt_int);
}

QAction *Main::chosenSoundItem() const
{
    // Yields nullptr when the current sound stem matches no menu choice; the loop in
    // markChosenSound then unchecks every sound item.
    const metronome::SoundChoice *c = metronome::soundChoiceForStem(MusicCalc1->metEngine().soundStem());
    return c ? menuItem(QString::fromLatin1(c->itemName)) : nullptr;
}

void Main::chooseSound(const metronome::SoundChoice &choice)
{
    MusicCalc1->metEngine().setSound(QString::fromLatin1(choice.stem));
    markChosenSound();
}

void Main::markChosenSound()
{
    QAction *chosen = chosenSoundItem();
    if (QAction *sound = menuItem(QString::fromUtf8(kSoundMenu))) {
        // findChildren also reaches the items of nested submenus, and only those that name a sound
        // choice have their check state changed.
        for (QAction *a : sound->menu()->findChildren<QAction *>()) {
            if (metronome::soundChoiceForItem(a->objectName()))
                a->setChecked(a == chosen);
        }
    }
}

bool Main::Event_EnableMenuItems()
{
    if (QAction *sound = menuItem(QString::fromUtf8(kSoundMenu)))
        sound->setEnabled(PagePanel1->currentIndex() == 0);
    return false;
}

void Main::keyPressEvent(QKeyEvent *event)
{
    // Every key that reaches the window itself is handled here, with no other effect.
    event->accept();
}

void Main::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Closing the main window ends the event loop with exit code 0, whatever other windows are
    // open.
    QCoreApplication::exit(0);
}
