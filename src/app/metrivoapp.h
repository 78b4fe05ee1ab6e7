#pragma once
// The application object. Creating it runs the whole start-up: the menu bar, then the open
// handler (language code, main window, the start-up sound's check mark, no focus).
#include "logic/base/settings.h"

#include <QApplication>

#include <memory>

class Metrivo : public QApplication
{
    Q_OBJECT
public:
    Metrivo(int &argc, char **argv);
    ~Metrivo() override;

    // What is remembered between runs (the file is written when the program ends).
    const core::Settings &settings() const { return settings_; }
    // Writes the current state to the settings file now.
    void saveSettings();
    // Preferences: stored at once; the output and the visual offset apply now, the language and
    // JACK (core::kJackChoice) at the next start.
    void setPreferredOutput(const QString &device);
    void setVisualOffset(int ms);
    void setLanguage(const QString &language);
    // The JACK output's transport, what midi_out carries and the click notes (from the next
    // start), and the MIDI in bindings (at once).
    void setStudio(const QString &transport, const QString &midiOut, const QString &notes);
    void setMidiIn(const QString &bindings);
    // Both pages, the metronome and the preferences back to the first start's state.
    void restoreDefaults();
    // The audio output in use, as the audio side names it, or a plain sentence when nothing
    // plays the clicks where they can be heard.
    QString audioBackendName() const;

private:
    void applyOutputChoice(const QString &choice);
    void applyStudio() const;
    void Event_Open();
    void applyVisualOffset();
    void installQtTranslations();
    std::unique_ptr<core::SettingsStore> store_;
    core::Settings settings_;
};
