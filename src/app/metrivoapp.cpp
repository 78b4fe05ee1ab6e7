#include "app/metrivoapp.h"

#include "logic/audio/midiin.h"

#include "app/commandline.h"
#include "logic/base/catalogue.h"
#include "logic/audio/audiooutput.h"
#include "logic/base/log.h"
#include "logic/audio/mixer.h"
#include "logic/audio/outputdevices.h"
#include "logic/base/resources.h"
#include "app/mainmenubar.h"
#include "app/mainwindow.h"
#include "widgets/musicpage/musiccalc.h"
#include "app/settingsio.h"
#include "widgets/common/appstyle.h"

#include <QAction>
#include <QEvent>
#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <utility>
#include <cstdio>

namespace {

// Runs a task once, right after the window's first frame has been put on the screen: a task
// queued while that frame is painted runs when the frame has been flushed. If the window is
// never painted (not exposed), the task runs after a second all the same.
class AfterFirstFrame : public QObject
{
public:
    AfterFirstFrame(QWidget *window, std::function<void()> task) : QObject(window), task_(std::move(task))
    {
        window->installEventFilter(this);
        QTimer::singleShot(1000, this, [this] { run(); });
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { run(); });
        }
        return false;
    }

private:
    void run()
    {
        if (!task_)
            return;
        const std::function<void()> task = std::exchange(task_, nullptr);
        deleteLater();
        task();
    }

    std::function<void()> task_;
};

void afterFirstFrame(QWidget *window, std::function<void()> task)
{
    if (window)
        new AfterFirstFrame(window, std::move(task));
    else
        QTimer::singleShot(0, qApp, std::move(task));
}

} // namespace

Metrivo::Metrivo(int &argc, char **argv) : QApplication(argc, argv)
{
    const cli::StartOptions options = cli::startOptions(arguments());
    core::setVerbose(options.verbose);
    store_ = std::make_unique<core::SettingsStore>();
    if (!options.resetSettings)
        settings_ = core::Settings::read(*store_, app::soundItemNames());
    if (const QString problem = store_->problemLine(); !problem.isEmpty())
        std::fprintf(stderr, "metrivo: %s\n", qPrintable(problem));
    if (settings_.language != QLatin1String("system"))
        Glob::setInterfaceLanguage(settings_.language);
    applyOutputChoice(settings_.audioOutput);
    applyStudio();
    setApplicationName(QStringLiteral("metrivo"));
    setApplicationDisplayName(QStringLiteral("Metrivo"));
    setApplicationVersion(QStringLiteral(METRIVO_VERSION));
    setOrganizationName(QStringLiteral("Corvanta"));
    // Ties the windows to the launcher entry (com.corvanta.Metrivo.desktop) and its icon.
    setDesktopFileName(QStringLiteral("com.corvanta.Metrivo"));
    setStyle(ui::newApplicationStyle());
    // The audio output opens once the window is on screen (below): loading the audio libraries
    // and talking to the sound server would otherwise take a core from the first frame. The
    // metronome's start mute leaves it far more time than that.
    core::Mixer::holdOutputOpening();
    MainMenuBar::instance();
    Event_Open();
    if (Main *main = Main::existing())
        main->setMidiBindings(core::MidiBindings::fromText(settings_.midiIn));
    // Once the window is on screen: the audio output, the page not in view (a command that needs
    // it earlier builds it at once), then the window icon, whose theme lookup and SVG take
    // several milliseconds; events that came meanwhile are handled between the two.
    afterFirstFrame(Main::existing(), [] {
        // Once the output was tried, the page says whether the clicks can be heard.
        core::Mixer::instance().whenOutputTried([] {
            QMetaObject::invokeMethod(
                qApp,
                [] {
                    if (Main *main = Main::existing(); main && main->MusicCalc1)
                        main->MusicCalc1->showSilentOutput(core::Mixer::instance().silentOutput());
                },
                Qt::QueuedConnection);
        });
        core::Mixer::releaseOutputOpening();
        if (Main *main = Main::existing())
            main->diskPage();
        QTimer::singleShot(0, qApp, [] {
            setWindowIcon(
                QIcon::fromTheme(QStringLiteral("com.corvanta.Metrivo"),
                                 QIcon(core::resourcePath(QStringLiteral("icons/com.corvanta.Metrivo.svg")))));
        });
    });
}

Metrivo::~Metrivo()
{
    saveSettings();
    delete Main::existing();
}

void Metrivo::applyOutputChoice(const QString &choice)
{
    // JACK is chosen for the next start: the device mixer's rate is the server's, fixed when the
    // output opens. METRIVO_AUDIO, when set, wins.
    if (choice.startsWith(core::kJackChoice)) {
        if (qEnvironmentVariableIsEmpty("METRIVO_AUDIO"))
            qputenv("METRIVO_AUDIO", "jack");
        if (choice == core::kJackConnectChoice && qEnvironmentVariableIsEmpty("METRIVO_JACK_CONNECT"))
            qputenv("METRIVO_JACK_CONNECT", "1");
        core::setPreferredOutputDevice(QString());
        return;
    }
    core::setPreferredOutputDevice(choice);
}

void Metrivo::applyStudio() const
{
    // Read by the JACK output when it opens; the environment, when set, wins.
    const auto put = [](const char *name, const QString &value) {
        if (!value.isEmpty() && qEnvironmentVariableIsEmpty(name))
            qputenv(name, value.toLatin1());
    };
    put("METRIVO_JACK_TRANSPORT", settings_.jackTransport);
    put("METRIVO_MIDI_OUT", settings_.midiOut);
    put("METRIVO_MIDI_NOTES", settings_.midiNotes);
}

void Metrivo::setStudio(const QString &transport, const QString &midiOut, const QString &notes)
{
    settings_.jackTransport = transport;
    settings_.midiOut = midiOut;
    settings_.midiNotes = notes;
    saveSettings();
}

void Metrivo::setMidiIn(const QString &bindings)
{
    settings_.midiIn = bindings;
    saveSettings();
}

void Metrivo::setPreferredOutput(const QString &device)
{
    const bool changed = device != settings_.audioOutput;
    settings_.audioOutput = device;
    if (device.startsWith(core::kJackChoice)) {
        saveSettings(); // takes effect at the next start
        return;
    }
    core::setPreferredOutputDevice(device);
    if (core::AudioOutput *out = core::Mixer::instance().output(); out && changed)
        out->deviceChanged();
    saveSettings();
}

void Metrivo::setVisualOffset(int ms)
{
    settings_.visualOffsetMs = std::clamp(ms, -100, 100);
    applyVisualOffset();
    saveSettings();
}

void Metrivo::setLanguage(const QString &language)
{
    settings_.language = language;
    saveSettings();
}

void Metrivo::restoreDefaults()
{
    Main *main = Main::existing();
    if (!main)
        return;
    const QString output = settings_.audioOutput;
    settings_ = core::Settings();
    app::apply(*main, settings_);
    main->setMidiBindings(core::MidiBindings());
    applyVisualOffset();
    // The output goes back to the automatic choice now, not at the next start.
    settings_.audioOutput = output;
    setPreferredOutput(core::Settings().audioOutput);
}

QString Metrivo::audioBackendName() const
{
    if (core::Mixer::instance().silentOutput())
        return Glob::L_Pref_NoSound();
    return QLatin1String(core::Mixer::instance().outputName());
}

void Metrivo::applyVisualOffset()
{
    if (Main *main = Main::existing(); main && main->MusicCalc1)
        main->MusicCalc1->metEngine().setVisualOffsetMs(settings_.visualOffsetMs);
}

void Metrivo::saveSettings()
{
    Main *main = Main::existing();
    if (!main)
        return;
    settings_ = app::capture(*main, settings_);
    settings_.write(*store_);
    // An unwritable folder is reported, never in the way of quitting.
    if (!store_->save())
        std::fprintf(stderr, "metrivo: %s\n", qPrintable(store_->problemLine()));
}

void Metrivo::installQtTranslations()
{
    // Qt's own texts (a text field's context menu, standard dialog buttons) in the interface
    // language, from Qt's translation files (Debian: qt6-translations-l10n). Without them Qt
    // speaks English, as before.
    if (Glob::interfaceLanguage() != 2)
        return;
    auto *qtTexts = new QTranslator(this);
    if (qtTexts->load(QStringLiteral("qtbase_fr"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
    else
        delete qtTexts;
}

void Metrivo::Event_Open()
{
    installQtTranslations();
    Main *main = Main::open(settings_.page == 1 ? 1 : 0);
    // The page's first sound is checked in the menu.
    if (QAction *item = main->chosenSoundItem())
        item->setChecked(true);
    app::apply(*main, settings_);
    applyVisualOffset();
    if (QWidget *w = focusWidget())
        w->clearFocus();
}
