#pragma once
// The application object. Creating it runs the whole start-up: the menu bar, then the open
// handler (language code, main window, the start-up sound's check mark, no focus).
#include "core/settings.h"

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
    core::SettingsStore &settingsStore() { return *store_; }
    // Writes the current state to the settings file now.
    void saveSettings();

private:
    void Event_Open();
    std::unique_ptr<core::SettingsStore> store_;
    core::Settings settings_;
};
