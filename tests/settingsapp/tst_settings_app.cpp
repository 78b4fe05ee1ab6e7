// Remembered settings in the running program: what the pages show is captured, and putting it
// back through the handlers gives the same controls, texts and results.
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "app/settingsio.h"
#include "widgets/diskpage/dtdcalc.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/preferences/preferenceswindow.h"
#include "widgets/storage/storagewindow.h"
#include "widgets/temposheet/temposheetwindow.h"

#include "logic/audio/outputdevices.h"
#include "logic/base/catalogue.h"
#include "logic/metronome/metronome.h"

#include <QAction>
#include <QDir>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

// The three slots share the one Main window and settings object, and QtTest runs them in
// declaration order, so state left by one slot is the starting state of the next;
// quitRemembersTheOpenWindows must stay last.
class TestSettingsApp : public QObject
{
    Q_OBJECT

    static void retype(QLineEdit *e, const QString &text)
    {
        // Selecting all and erasing with a key press changes the field through key events, as a
        // user would, rather than through a programmatic setText.
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
    }

private Q_SLOTS:
    void restoresWhatAUserChanged()
    {
        // Main::instance() returns the same window in every slot, built when the application
        // object was constructed in main.
        Main *main = Main::instance();
        MusicCalc *m = main->MusicCalc1;
        DTDCalc *d = main->diskPage();

        // A user's session: tempo, note, tuplet, sound, pan, accent, then the disk page.
        retype(m->TempoTxt, QStringLiteral("123"));
        // The click handler picks the note that the capture below reports as "sn".
        m->sn_MouseDown();
        m->Tuplets->setCurrentIndex(0);
        m->TupletOSwitch_Action();
        retype(m->Measures1, QStringLiteral("12"));
        // runCommand takes a sound item's object name and makes it the chosen sound; it returns
        // true when the command was handled.
        QVERIFY(main->runCommand(QStringLiteral("MetClap")));
        m->MetPan->setValue(-40);
        m->AccentSwitch_Action();
        // Index 1 of the page panel is the disk page, which is why saved.page is 1 below.
        main->PagePanel1->setCurrentIndex(1);
        d->Bits->setCurrentIndex(6);
        retype(d->NumberOfTracks, QStringLiteral("24"));
        retype(d->RecordingTime, QStringLiteral("3"));
        d->TimeUnits->setCurrentIndex(2);

        // The computed texts are read before capture so that, after apply, they can be compared
        // exactly with what the handlers recompute.
        const QString results = m->Results->text();
        const QString status = d->Status->text();
        const QString rate = d->TransRateTxt->text();
        // capture starts from default Settings and fills in what the pages and the menu currently
        // show.
        const core::Settings saved = app::capture(*main, core::Settings());
        QCOMPARE(saved.tempo, 123);
        QCOMPARE(saved.marking, 0);
        QCOMPARE(saved.note, QStringLiteral("sn"));
        QCOMPARE(saved.sound, QStringLiteral("MetClap"));
        QCOMPARE(saved.pan, -40);
        QCOMPARE(saved.page, 1);
        QCOMPARE(saved.tracks, QStringLiteral("24"));

        // Through a file, as between two runs.
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("metrivo.ini"));
        {
            // The inner scope ends this store before the second one opens the same path, so the
            // read below comes from the file written to disk.
            core::SettingsStore store(path);
            saved.write(store);
            QVERIFY(store.save());
        }
        core::SettingsStore store(path);
        // read is given the sound item names the menu offers along with the store.
        const core::Settings read = core::Settings::read(store, app::soundItemNames());
        QVERIFY(read == saved);

        // Something else on screen, then the saved state back.
        main->PagePanel1->setCurrentIndex(0);
        m->Metronome->setCurrentIndex(9);
        m->qt_MouseDown();
        m->TupletOSwitch_Action();
        QVERIFY(main->runCommand(QStringLiteral("Woodblock2")));
        m->MetPan->setValue(10);
        m->AccentSwitch_Action();
        main->PagePanel1->setCurrentIndex(1);
        retype(d->NumberOfTracks, QStringLiteral("2"));
        // This checks that the disturbance really changed the result, so the equality after apply
        // proves that the restore did something.
        QVERIFY(m->Results->text() != results);

        // apply pushes each saved value back through the page handlers, so dependent fields such
        // as Results, Status and TransRateTxt are recomputed rather than copied.
        app::apply(*main, read);
        QCOMPARE(m->Results->text(), results);
        QCOMPARE(m->TempoTxt->text(), QStringLiteral("123"));
        QCOMPARE(m->MetPan->value(), -40);
        QCOMPARE(main->chosenSoundItem()->objectName(), QStringLiteral("MetClap"));
        QVERIFY(main->chosenSoundItem()->isChecked());
        QCOMPARE(main->PagePanel1->currentIndex(), 1);
        QCOMPARE(d->Status->text(), status);
        QCOMPARE(d->TransRateTxt->text(), rate);
        // Capturing again right after apply yields the saved settings, so apply followed by
        // capture loses nothing.
        QVERIFY(app::capture(*main, core::Settings()) == saved);
    }

    void otherWindowsKeepTheirChoices()
    {
        Main *main = Main::instance();
        main->TempoSheet_Action();
        main->StorageDetails_Action();
        TempoSheetWindow *sheet = main->tempoSheet();
        StorageWindow *storage = main->storageWindow();
        sheet->RateList->setCurrentIndex(3);
        sheet->PreDelayList->setCurrentIndex(1);
        storage->FileLayout->setCurrentIndex(1);
        storage->Folder->setText(QDir::tempPath());
        const core::Settings saved = app::capture(*main, core::Settings());
        // Window values are stored as strings under "Window/Control" keys: a combo box index as
        // its number, and the open state as "true" or "false".
        QCOMPARE(saved.windowValues.at(QStringLiteral("TempoSheet/RateList")), QStringLiteral("3"));
        QCOMPARE(saved.windowValues.at(QStringLiteral("TempoSheet/open")), QStringLiteral("true"));

        sheet->RateList->setCurrentIndex(0);
        sheet->PreDelayList->setCurrentIndex(0);
        storage->FileLayout->setCurrentIndex(0);
        storage->Folder->setText(QStringLiteral("/nowhere"));
        core::Settings damaged = saved;
        // A row index past the end of the combo box must be absorbed by apply: the other windows'
        // choices are still restored, and FsFormat keeps a valid row.
        damaged.windowValues[QStringLiteral("StorageDetails/StorageFsFormat")] = QStringLiteral("99"); // no such row
        app::apply(*main, damaged);
        QCOMPARE(sheet->RateList->currentIndex(), 3);
        QCOMPARE(sheet->PreDelayList->currentIndex(), 1);
        QCOMPARE(storage->FileLayout->currentIndex(), 1);
        QCOMPARE(storage->Folder->text(), QDir::tempPath());
        QVERIFY(storage->FsFormat->currentIndex() >= 0);
        sheet->close();
        storage->close();
        // Closing both windows is what turns the captured open flag to "false".
        QCOMPARE(app::capture(*main, core::Settings()).windowValues.at(QStringLiteral("TempoSheet/open")),
                 QStringLiteral("false"));
    }

    void preferencesWindow()
    {
        Main *main = Main::instance();
        auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance());
        QVERIFY(main->runCommand(QStringLiteral("Preferences")));
        PreferencesWindow *w = main->preferences();
        QVERIFY(w && w->isVisible());
        QCOMPARE(w->objectName(), QStringLiteral("Preferences"));
        // Every control is named for screen readers and reachable with Tab.
        for (QWidget *c : {static_cast<QWidget *>(w->OutputList), static_cast<QWidget *>(w->VisualOffset),
                           static_cast<QWidget *>(w->LanguageList), static_cast<QWidget *>(w->DefaultsButton),
                           static_cast<QWidget *>(w->CloseButton)}) {
            // Buttons may carry their name in the text property instead of an accessible name, so
            // either one passes.
            QVERIFY2(!c->accessibleName().isEmpty() || !c->property("text").toString().isEmpty(),
                     qPrintable(c->objectName()));
            QVERIFY(c->focusPolicy() & Qt::TabFocus);
        }
        // Choices are stored at once.
        w->VisualOffset->setValue(-30);
        // The value reaches the application's settings as soon as the control changes, with no
        // apply or close step.
        QCOMPARE(app->settings().visualOffsetMs, -30);
        w->LanguageList->setCurrentIndex(w->LanguageList->findData(QStringLiteral("fr")));
        QCOMPARE(app->settings().language, QStringLiteral("fr"));
        // A device the server does not offer now stays listed, marked, and chosen.
        w->showChoices(QStringLiteral("gone_sink"), -30, QStringLiteral("fr"));
        w->showDevices({{QStringLiteral("sink_a"), QStringLiteral("Speakers")}});
        QCOMPARE(w->chosenOutput(), QStringLiteral("gone_sink"));
        QCOMPARE(w->OutputList->count(), 5); // automatic, the device, the two JACK choices, the missing one
        w->OutputList->setCurrentIndex(1);
        QCOMPARE(app->settings().audioOutput, QStringLiteral("sink_a"));
        // Choosing a listed device also changes the output in use at once.
        QCOMPARE(core::preferredOutputDevice(), QStringLiteral("sink_a"));
        // JACK is stored for the next start; the server's stream keeps its device meanwhile.
        w->OutputList->setCurrentIndex(w->OutputList->findData(core::kJackConnectChoice));
        QCOMPARE(app->settings().audioOutput, core::kJackConnectChoice);
        // Choosing JACK changes only the stored setting; the device in use stays sink_a.
        QCOMPARE(core::preferredOutputDevice(), QStringLiteral("sink_a"));
        w->OutputList->setCurrentIndex(1);

        // JACK and MIDI: the transport, midi_out and the click notes are stored at once (for the
        // next start); every control is named and reachable with Tab.
        w->TransportList->setCurrentIndex(w->TransportList->findData(QStringLiteral("lead")));
        w->MidiOutList->setCurrentIndex(w->MidiOutList->findData(QStringLiteral("clock+notes")));
        w->NoteBoxes[0]->setValue(37);
        QCOMPARE(app->settings().jackTransport, QStringLiteral("lead"));
        QCOMPARE(app->settings().midiOut, QStringLiteral("clock+notes"));
        // NoteBoxes[0] feeds the first of the six space-separated numbers.
        QCOMPARE(app->settings().midiNotes, QStringLiteral("37 127 77 100 42 70"));
        QList<QWidget *> studio {w->TransportList, w->MidiOutList};
        for (QSpinBox *box : w->NoteBoxes)
            studio << box;
        for (QPushButton *b : w->LearnButtons)
            studio << b;
        for (QPushButton *b : w->ForgetButtons)
            studio << b;
        for (QWidget *c : studio) {
            QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
            QVERIFY(c->focusPolicy() & Qt::TabFocus);
        }
        // MIDI in: Learn takes the next note (a note-off or a program change is none); the note
        // then starts and stops the metronome; a controller learnt for tempo +1 raises the tempo;
        // a trigger learnt again moves to its new action; Forget unbinds.
        const auto startStop = int(core::MidiAction::StartStop);
        // The learn, forget and label arrays are indexed by the MidiAction value.
        QTest::mouseClick(w->LearnButtons[size_t(startStop)], Qt::LeftButton);
        // learningMidi returns the action being learnt, or -1 when nothing is being learnt.
        QCOMPARE(main->learningMidi(), startStop);
        QCOMPARE(w->BindingLabels[size_t(startStop)]->text(), Glob::L_Pref_Learning());
        // Status 0x89 is a note-off and 0xC9 a program change, both on MIDI channel 10 (low nibble
        // 9); neither one ends learning.
        main->midiMessage({0x89, 36, 0});
        main->midiMessage({0xC9, 5, 0});
        QCOMPARE(main->learningMidi(), startStop);
        main->midiMessage({0x99, 36, 100});
        QCOMPARE(main->learningMidi(), -1);
        // The label shows the channel counted from 1 (10), while the stored binding "n:9:36" keeps
        // the 0-based nibble 9 and the note 36.
        QCOMPARE(w->BindingLabels[size_t(startStop)]->text(), Glob::L_Pref_MidiNote().arg(36).arg(10));
        QCOMPARE(app->settings().midiIn, QStringLiteral("startstop=n:9:36"));
        metronome::Metronome &met = main->MusicCalc1->metEngine();
        const bool wasRunning = met.metState_bln;
        // Each bound note-on toggles the running state, so two presses return it to where it
        // started.
        main->midiMessage({0x99, 36, 90});
        QCOMPARE(met.metState_bln, !wasRunning);
        main->midiMessage({0x99, 36, 90});
        QCOMPARE(met.metState_bln, wasRunning);
        main->midiMessage({0x99, 37, 90}); // not bound
        QCOMPARE(met.metState_bln, wasRunning);
        main->learnMidi(int(core::MidiAction::TempoUp));
        main->midiMessage({0xB0, 20, 127});
        // The tempo is read after the message that was consumed by learning, so only the second
        // message's effect is measured: one step up.
        const qint64 tempo = main->MusicCalc1->tempo_int;
        main->midiMessage({0xB0, 20, 127});
        QCOMPARE(main->MusicCalc1->tempo_int, tempo + 1);
        main->learnMidi(int(core::MidiAction::TempoDown));
        // Learning the same controller for TempoDown takes it away from TempoUp, so a trigger is
        // bound to at most one action.
        main->midiMessage({0xB0, 20, 64});
        QVERIFY(!main->midiBindings().trigger(core::MidiAction::TempoUp));
        main->midiMessage({0xB0, 20, 64});
        QCOMPARE(main->MusicCalc1->tempo_int, tempo);
        QTest::mouseClick(w->ForgetButtons[size_t(startStop)], Qt::LeftButton);
        QCOMPARE(w->BindingLabels[size_t(startStop)]->text(), Glob::L_Pref_Unbound());
        // Once startstop is forgotten, only the controller binding remains: kind c, channel 0,
        // controller 20.
        QCOMPARE(app->settings().midiIn, QStringLiteral("tempodown=c:0:20"));

        // Restore defaults: the pages and the preferences as at the first start.
        retype(main->MusicCalc1->TempoTxt, QStringLiteral("77"));
        // The defaults button resets both the pages and the preferences, including the MIDI
        // bindings and the audio output.
        QTest::mouseClick(w->DefaultsButton, Qt::LeftButton);
        QCOMPARE(main->MusicCalc1->TempoTxt->text(), QStringLiteral("60"));
        QCOMPARE(main->PagePanel1->currentIndex(), 0);
        QCOMPARE(app->settings().visualOffsetMs, 0);
        QCOMPARE(app->settings().language, QStringLiteral("system"));
        QCOMPARE(w->VisualOffset->value(), 0);
        QCOMPARE(app->settings().midiIn, QString());
        QCOMPARE(w->TransportList->currentIndex(), 0);
        QCOMPARE(w->BindingLabels[0]->text(), Glob::L_Pref_Unbound());
        QCOMPARE(w->chosenOutput(), QString());
        // ... and the output plays on the automatic choice at once.
        QCOMPARE(core::preferredOutputDevice(), QString());
        QCOMPARE(app->settings().audioOutput, QString());
        // The dialog has to be the active window before Escape is sent, or the key event is not
        // handled as a close.
        QApplication::setActiveWindow(w);
        QVERIFY(QTest::qWaitForWindowActive(w));
        QTest::keyClick(w->CloseButton, Qt::Key_Escape);
        QVERIFY(!w->isVisible());
    }

    // File > Quit remembers the windows left open, as closing the main window does. Last: it
    // ends the event loop.
    void quitRemembersTheOpenWindows()
    {
        Main *main = Main::instance();
        auto *app = qobject_cast<Metrivo *>(QCoreApplication::instance());
        main->TempoSheet_Action();
        main->StorageDetails_Action();
        main->runCommand(QStringLiteral("Practice"));
        main->runCommand(QStringLiteral("Songs"));
        // A zero-delay timer fires only once exec below is running, so the quit item is triggered
        // from inside the event loop, as a user's click would be.
        QTimer::singleShot(0, main, [main] { main->menuItem(QStringLiteral("FileQuit"))->trigger(); });
        // If quitting never ends the loop, exit code 99 makes the comparison fail instead of
        // letting the test hang.
        QTimer::singleShot(5000, qApp, [] { QCoreApplication::exit(99); }); // guard
        QCOMPARE(QCoreApplication::exec(), 0);
        app->saveSettings(); // as the application does on its way out
        // Each of the four windows opened above must be recorded as open, even though quitting
        // closed them.
        for (const char *window : {"TempoSheet/open", "StorageDetails/open", "Practice/open", "Songs/open"})
            QCOMPARE(app->settings().windowValues.at(QLatin1String(window)), QStringLiteral("true"));
    }
};

int main(int argc, char **argv)
{
    // The application object is built before the test object, so the full start-up and
    // Main::instance() exist before any slot runs.
    Metrivo app(argc, argv);
    TestSettingsApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_settings_app.moc"
