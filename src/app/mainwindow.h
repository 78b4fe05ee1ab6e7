#pragma once
// The main window: the two calculators as the two pages of PagePanel1, the menu bar, and what
// follows a page switch (Options check marks, Help item caption, the recording time reset).
#include "logic/audio/midiin.h"
#include "logic/practice/ownsamples.h"
#include "widgets/help/help.h"

#include <QElapsedTimer>
#include <QHash>
#include <QMainWindow>

namespace metronome {
struct SoundChoice;
}
#include <functional>
#include <vector>

class QAction;
class QStackedWidget;
class MusicCalc;
class DTDCalc;
class PreferencesWindow;
class TempoSheetWindow;
class StorageWindow;
class PracticeWindow;
class SongsWindow;
class OwnSoundsDialog;

class Main : public QMainWindow
{
    Q_OBJECT
public:
    // The one main window: created (and opened) on the first call.
    static Main *instance();
    // The same, with page `firstPage` (0 music, 1 direct-to-disk) about to be brought into view:
    // that page is built before the window is shown.
    static Main *open(int firstPage);
    // The instance if it exists, without creating it.
    static Main *existing();
    ~Main() override;

    QStackedWidget *PagePanel1 = nullptr;
    MusicCalc *MusicCalc1 = nullptr;
    // The direct-to-disk page, second in the stack. Unless it is the page in view at start, it
    // is built right after the window's first frame, or earlier by the first call here.
    DTDCalc *diskPage();
    bool hasDiskPage() const { return DTDCalc1 != nullptr; }
    // Runs `task` on the direct-to-disk page at once if it exists, otherwise when it is built.
    void withDiskPage(std::function<void(DTDCalc &)> task);

    // Shared decimal trimming (see logic/base/numtext.h).
    QString remZeros(const QString &text) const;

    void closeWindows();
    void PagePanel1_Change();
    bool Event_EnableMenuItems();

    // Menu commands, routed by item name.
    bool RavArev_Action();
    bool DtoDCalc_Action();
    bool Options_Action();
    bool About_Action();
    bool mcHelp_Action();
    // Opens the tempo sheet, or raises it when it is open already.
    bool TempoSheet_Action();
    // Opens (or raises) the Preferences window.
    bool Preferences_Action();
    PreferencesWindow *preferences() const { return preferences_; }
    // The one tempo sheet window, or nullptr before it was first opened.
    TempoSheetWindow *tempoSheet() const { return tempoSheet_; }
    // Opens (or raises) the one storage details window, which follows the direct-to-disk page.
    bool StorageDetails_Action();
    StorageWindow *storageWindow() const { return storageWindow_; }
    // Opens (or raises) the one Practice window, which drives the music page's metronome.
    bool Practice_Action();
    PracticeWindow *practice() const { return practice_; }
    // Opens (or raises) the one Songs window, which plays songs on the music page's metronome.
    bool Songs_Action();
    SongsWindow *songsWindow() const { return songs_; }
    // Opens (or raises) the own sounds window (Options ▸ Metronome Sound ▸ Custom…).
    bool CustomSound_Action();
    OwnSoundsDialog *ownSounds() const { return ownSounds_; }
    // The own sound files, chosen in that window or the Practice window: the metronome's, and
    // shown in both.
    void setOwnSamples(const metronome::OwnSamples &samples);

    // What the help viewers opened from this window share.
    HelpState &helpState() { return helpState_; }
    // The menu item (or submenu) of that object name, from the menu bar.
    QAction *menuItem(const QString &objectName) const;
    // The item of the metronome's current sound; it alone carries the sound menu's check mark.
    QAction *chosenSoundItem() const;
    // Makes the sound of this choice the metronome's and moves the check mark to its item.
    void chooseSound(const metronome::SoundChoice &choice);

    // MIDI in (the JACK output's midi_in): a message bound to an action runs it (start/stop, tap
    // tempo, tempo +1/-1, next song or part of the Songs window); while an action is being
    // learnt (Preferences), the next note or controller is bound to it instead.
    void midiMessage(const core::MidiMessage &message);
    const core::MidiBindings &midiBindings() const { return midiBindings_; }
    void setMidiBindings(const core::MidiBindings &bindings);
    void learnMidi(int action); // -1: learn nothing
    int learningMidi() const { return learning_; }

    // Registers the handler of a menu item by its name (the sound commands register here too).
    void registerCommand(const QString &itemName, std::function<bool()> handler);
    // Runs the handler registered for the item name; false when there is none.
    bool runCommand(const QString &itemName);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    Main();
    void Event_Open();
    void setCalculatorChecks(bool music);
    void feedTempoSheet();
    void feedPractice();
    void markChosenSound();
    HelpState helpState_;
    QHash<QString, std::function<bool()>> commands_;
    DTDCalc *DTDCalc1 = nullptr;
    std::vector<std::function<void(DTDCalc &)>> diskTasks_;
    TempoSheetWindow *tempoSheet_ = nullptr;
    PreferencesWindow *preferences_ = nullptr;
    StorageWindow *storageWindow_ = nullptr;
    PracticeWindow *practice_ = nullptr;
    SongsWindow *songs_ = nullptr;
    OwnSoundsDialog *ownSounds_ = nullptr;
    void pollMidi();
    void showStudio();
    core::MidiBindings midiBindings_;
    int learning_ = -1;
    metronome::TapTempo midiTap_;
    QElapsedTimer midiTapClock_;
};
