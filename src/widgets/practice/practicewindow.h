#pragma once
// The Practice window: the practice pattern of the music page's metronome (beat levels,
// subdivision, grouping, count-in, tempo trainer, gap click, timer), a large visual beat, tap
// tempo, and the click-track export. It owns no metronome: it asks its owner to start or stop
// the one metronome and to set the page's tempo (signals), and shows what it is told (slots).
// Everything it sets is one metronome::PracticeSettings.
#include "logic/practice/clickexport.h"
#include "logic/practice/ownsamples.h"
#include "logic/practice/practice.h"

#include <QElapsedTimer>
#include <QWidget>

#include <atomic>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QThread;
class QTimer;

namespace ui {

// The large beat display: the beat number, lit on the heard click (the accent in another colour).
class BeatLight : public QWidget
{
    Q_OBJECT
public:
    explicit BeatLight(QWidget *parent = nullptr);
    void flash(qint64 beat, qint64 beats, bool accent);
    void clear();
    bool lit() const { return lit_; }
    bool accentLit() const { return lit_ && accent_; }
    qint64 beat() const { return beat_; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QTimer *dim_;
    qint64 beat_ = 0;
    bool lit_ = false;
    bool accent_ = false;
};

// The bar as a line: its beats above, the polyrhythm's clicks below, each where it falls.
class PolyView : public QWidget
{
    Q_OBJECT
public:
    explicit PolyView(QWidget *parent = nullptr);
    void show(int beats, int polyClicks);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int beats_ = 4;
    int poly_ = 0;
};

} // namespace ui

class PracticeWindow : public QWidget
{
    Q_OBJECT
public:
    explicit PracticeWindow(QWidget *parent = nullptr);
    ~PracticeWindow() override;

    const metronome::PracticeSettings &settings() const { return settings_; }
    // Puts remembered settings back through the controls (the tempo, meter and accent switch
    // stay the music page's).
    void applySettings(const metronome::PracticeSettings &settings);
    // The export's bars (the music page's number of measures until changed here).
    int exportBars() const;
    metronome::ExportFormat exportFormat() const;

    // Starts writing the click track to path (no dialog) on a worker thread, with its progress
    // and a Cancel button in the window; false when an export is already running or the
    // sounds are missing. exportFinished() tells the outcome, which the window shows.
    bool exportTo(const QString &path);
    bool exporting() const { return exportThread_ != nullptr; }
    // A tap at msecs of a monotonic clock (the Tap button and the T key use the real one).
    void tapAt(qint64 msecs);
    double lastTapped() const { return tapped_; }
    bool running() const { return running_; }

    QPushButton *StartStop = nullptr;
    QSpinBox *TempoBox = nullptr;
    QPushButton *TapButton = nullptr;
    QLabel *TappedLabel = nullptr;
    ui::BeatLight *BeatView = nullptr;
    std::vector<QPushButton *> BeatCells;
    QComboBox *SubdivisionList = nullptr;
    QLineEdit *GroupsField = nullptr;
    QComboBox *CountInList = nullptr;
    QCheckBox *TrainerCheck = nullptr;
    QSpinBox *TargetBox = nullptr;
    QSpinBox *StepBox = nullptr;
    QSpinBox *EveryBox = nullptr;
    QComboBox *EveryUnitList = nullptr;
    QCheckBox *LoopCheck = nullptr;
    QCheckBox *GapCheck = nullptr;
    QSpinBox *PlayBox = nullptr;
    QSpinBox *MuteBox = nullptr;
    QSpinBox *RandomBox = nullptr;
    QSpinBox *SeedBox = nullptr;
    QSpinBox *SwingBox = nullptr;
    QComboBox *PolyList = nullptr;
    QComboBox *PolySoundList = nullptr;
    QSpinBox *PolyVolumeBox = nullptr;
    QSpinBox *PolyPanBox = nullptr;
    ui::PolyView *PolyPicture = nullptr;
    QComboBox *StopList = nullptr;
    QSpinBox *StopBox = nullptr;
    QLabel *ElapsedLabel = nullptr;
    QSpinBox *ExportBarsBox = nullptr;
    QComboBox *RateList = nullptr;
    QComboBox *BitsList = nullptr;
    QLabel *PlanLabel = nullptr;
    QPushButton *ExportButton = nullptr;
    QProgressBar *ExportProgress = nullptr;
    QPushButton *CancelExport = nullptr;
    QComboBox *SampleLevelList = nullptr;
    QPushButton *ChooseSample = nullptr;
    QPushButton *DefaultSample = nullptr;
    QLabel *SampleLabel = nullptr;
    QComboBox *SpokenList = nullptr;
    QComboBox *VoiceList = nullptr;
    QLabel *Status = nullptr;

public Q_SLOTS:
    // The music page after each computation.
    void followMusicPage(qint64 tempo, qint64 numerator, qint64 denominator, qint64 measures, bool accentFirst);
    // The sound pair in use (file stem), for the export.
    void followSound(const QString &stem);
    // The metronome started or stopped.
    void setRunning(bool running);
    // A click was heard: its beat in the bar and whether it is the accented one.
    void beatHeard(qint64 beat, bool accent);
    // The tempo heard now (the trainer's), shown in the tempo field without setting the page's.
    void showHeardTempo(double bpm);
    // Asks for a file name, then exports.
    void exportAs();
    // A sound file of the user's for a level (metronome::SampleLevel): checked, copied into the
    // data folder and played from then on; false (and the reason in the window) when it cannot
    // serve, the previous sound staying. clearSample() goes back to the click's own sound.
    bool chooseSample(int level, const QString &path);
    void clearSample(int level);
    // The own sounds chosen elsewhere (Options ▸ Metronome Sound ▸ Custom…).
    void setSamples(const metronome::OwnSamples &samples);

Q_SIGNALS:
    // The owner toggles the one metronome.
    void startStopRequested();
    // The owner writes this tempo into the music page's tempo field, as if typed, and a running
    // metronome goes on at it from the next beat.
    void tempoChosen(qint64 bpm);
    // A tempo was tapped (decimals kept), for whoever wants it.
    void tempoTapped(double bpm);
    void settingsChanged();
    // The window was opened (its pattern plays) or closed (the page's plain click again).
    void openChanged(bool open);
    // An export ended: written, or failed or cancelled (nothing written).
    void exportFinished(bool written);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void buildControls();
    void rebuildCells();
    void updateCell(int index);
    void cycleCell(int index);
    void readControls();
    void updatePlan();
    void changeTempo(int delta);
    void tick();
    bool textFieldHasFocus() const;
    void setStatus(const QString &text);
    void finishExport(const QString &path, const QString &error);

    metronome::PracticeSettings settings_;
    metronome::TapTempo taps_;
    QElapsedTimer tapClock_;
    double tapped_ = 0.0;
    QHBoxLayout *cellRow_ = nullptr;
    QString soundStem_ = QStringLiteral("Woodblk1");
    bool running_ = false;
    bool following_ = false; // writing the page's values into the controls
    QElapsedTimer elapsed_;
    QTimer *elapsedTimer_ = nullptr;
    QThread *exportThread_ = nullptr;
    QTimer *exportTimer_ = nullptr;
    std::atomic<bool> cancelExport_ {false};
    std::atomic<int64_t> exportDone_ {0};
    std::atomic<int64_t> exportTotal_ {0};
};
