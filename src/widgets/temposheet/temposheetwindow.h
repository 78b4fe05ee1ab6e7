#pragma once
// The tempo sheet window: every note value as a delay time, a rate and a length in samples at a
// tempo, for delays, reverbs and LFOs. It follows whatever feeds its slots (the music page's
// tempo, unit and time signature, the direct-to-disk page's sample rate, a tapped tempo); a tempo
// typed in the sheet itself, decimals allowed, holds until the next change comes in.
#include "logic/temposheet/temposheet.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TempoSheetWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TempoSheetWindow(QWidget *parent = nullptr);
    ~TempoSheetWindow() override;

    // The sheet on show; its figures are valid only when tempoValid() holds.
    const temposheet::Sheet &sheet() const { return sheet_; }
    bool tempoValid() const { return tempoValid_; }
    // The sample rate in use: the chosen one, or the direct-to-disk page's.
    qint64 sampleRate() const;

    // The table as copied: tab-separated with a header row, the chosen tuplet's columns last.
    QString copyText() const;
    // Writes the table as CSV to path through a temporary file, so an existing file is only
    // replaced by a complete one. Shows the outcome in the status line; false on failure.
    bool saveCsv(const QString &path);

    QLineEdit *TempoField = nullptr;
    QComboBox *UnitList = nullptr;
    QComboBox *RateList = nullptr;
    QComboBox *TupletList = nullptr;
    QComboBox *PreDelayList = nullptr;
    QLabel *BarLine = nullptr;
    QTableWidget *SheetTable = nullptr;
    QLabel *ReverbTitle = nullptr;
    QTableWidget *ReverbTable = nullptr;
    QPushButton *CopyButton = nullptr;
    QPushButton *SaveButton = nullptr;
    QLabel *Status = nullptr;

public Q_SLOTS:
    // The music page after each computation: its tempo (0 when its field is empty), tempo unit
    // row (half, quarter, eighth) and time signature. A tempo or unit that did not change since
    // the last call leaves the sheet's own choice alone.
    void followMusicPage(qint64 tempo, int unitRow, qint64 signatureNum, qint64 signatureDen);
    // The direct-to-disk page's sample rate, used while the rate list follows that page.
    void followPageSampleRate(qint64 rate);
    // A tempo tapped (or measured) elsewhere, decimals kept.
    void setTappedTempo(double bpm);
    // Writes a tempo into the tempo field, as if typed.
    void setTempo(double bpm);
    // Copies copyText() to the clipboard.
    void copyTable();
    // Asks for a file name and saves the table as CSV there.
    void saveTableAs();

private:
    void buildControls();
    void recompute();
    void fillTable();
    void fillReverb();
    void setStatus(const QString &text);
    void updatePageRateItem();

    temposheet::Sheet sheet_;
    bool tempoValid_ = true;
    qint64 pageRate_ = 44100;
    // The music page's last values, so that only its changes are applied.
    bool pageSeen_ = false;
    qint64 pageTempo_ = 0;
    int pageUnit_ = -1;
};
