#pragma once
// The Preferences window: the audio output, a visual offset for displays that lag, and the
// interface language (applied at the next start), plus a way back to the defaults; and for the
// JACK output, the transport, what midi_out carries and the click notes (from the next start),
// and the notes or controllers of midi_in, each learnt from the next one that comes. It shows and
// reports choices; whoever opens it stores and applies them.
#include "logic/audio/midiin.h"
#include "logic/audio/outputdevices.h"

#include <QWidget>

#include <array>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class QSpinBox;
class QThread;

class PreferencesWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PreferencesWindow(QWidget *parent = nullptr);
    ~PreferencesWindow() override;

    // Asks the sound server for its devices on a thread of the window's own (asking may take up
    // to a second and a half when the server is slow; the window never waits for it) and shows
    // them when they come. The window waits for that thread when it is destroyed.
    void refreshDevices();

    // The choices on show: the output device's name ("" automatic), the offset in ms and the
    // language ("system", "en" or "fr").
    void showChoices(const QString &output, int visualOffsetMs, const QString &language);
    // The output in use, as the audio side names it ("pulse", "sdl (alsa)", ...).
    void showBackend(const QString &backend);
    // The sound server's devices (an empty list: none answered). A chosen device that is not in
    // the list stays listed, marked as missing.
    void showDevices(const QList<core::OutputDevice> &devices);

    // The JACK and MIDI choices on show (settings.h's texts), and the action being learnt (-1:
    // none).
    void showStudio(const QString &transport, const QString &midiOut, const QString &notes,
                    const core::MidiBindings &bindings, int learning);
    QString chosenTransport() const;
    QString chosenMidiOut() const;
    QString chosenNotes() const;

    QString chosenOutput() const;
    int visualOffset() const;
    QString chosenLanguage() const;

    QComboBox *OutputList = nullptr;
    QLabel *OutputNote = nullptr;
    QSpinBox *VisualOffset = nullptr;
    QComboBox *LanguageList = nullptr;
    QLabel *LanguageNote = nullptr;
    QComboBox *TransportList = nullptr;
    QComboBox *MidiOutList = nullptr;
    std::array<QSpinBox *, 6> NoteBoxes {}; // accent, beat, subdivision: note and velocity each
    std::array<QLabel *, core::kMidiActions> BindingLabels {};
    std::array<QPushButton *, core::kMidiActions> LearnButtons {};
    std::array<QPushButton *, core::kMidiActions> ForgetButtons {};
    QPushButton *DefaultsButton = nullptr;
    QPushButton *CloseButton = nullptr;

Q_SIGNALS:
    void outputChosen(const QString &name);
    void visualOffsetChosen(int ms);
    void languageChosen(const QString &language);
    void defaultsRequested();
    void studioChosen(const QString &transport, const QString &midiOut, const QString &notes);
    void learnRequested(int action);
    void forgetRequested(int action);

private:
    void fillOutputs(const QList<core::OutputDevice> &devices, const QString &chosen);
    void buildStudio(QFormLayout *form); // the JACK and MIDI rows
    QString backend_;
    QString chosen_;
    QList<core::OutputDevice> devices_;
    bool filling_ = false;
    QThread *query_ = nullptr;
};
