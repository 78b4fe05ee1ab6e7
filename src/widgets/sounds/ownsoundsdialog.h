#pragma once
// Options ▸ Metronome Sound ▸ Custom…: a sound file of the user's own for each level a click
// plays at (accent, group accent, beat, subdivision, count-in, polyrhythm), the same ones the
// Practice window's "Own sound" row chooses. A row per level: the file in use (or the click's
// own sound), Choose… and Default. A file that cannot serve leaves the previous sound and says
// why on the status line.
#include "logic/practice/ownsamples.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;

class OwnSoundsDialog : public QDialog
{
    Q_OBJECT
public:
    explicit OwnSoundsDialog(QWidget *parent = nullptr);

    const metronome::OwnSamples &samples() const { return samples_; }
    // Shows the sounds in use (no signal).
    void setSamples(const metronome::OwnSamples &samples);
    // Checks and keeps `file` for `level`; false, the previous sound staying, when it cannot serve.
    bool chooseSample(int level, const QString &file);
    void clearSample(int level);
    QString status() const;

Q_SIGNALS:
    void samplesChanged(const metronome::OwnSamples &samples);

private:
    void showSamples();

    metronome::OwnSamples samples_;
    std::array<QLabel *, metronome::kSampleLevels> files_ {};
    std::array<QPushButton *, metronome::kSampleLevels> defaults_ {};
    QLabel *status_ = nullptr;
};
