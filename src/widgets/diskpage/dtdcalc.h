#pragma once
// The direct-to-disk calculator panel (page 1 of the main window): its controls, the handlers
// that turn input into model changes, the arrows that choose the fixed quantity, and the two
// buttons. The arithmetic and the texts live in DTDModel.
#include "logic/disk/dtdmodel.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ArrowCanvas;
class RoundRect;

class DTDCalc : public QWidget, private DTDControls
{
    Q_OBJECT
public:
    explicit DTDCalc(QWidget *parent = nullptr);
    ~DTDCalc() override;

    void Event_Open();
    void Event_Activate();
    void resetVars();
    const DTDModel &model() const { return model_; }

    // The two reference messages.
    static QString diskSpaceReferenceMessage();
    static QString recordingTimeReferenceMessage();

    QLabel *LabeL_DTD_Title = nullptr;
    QLabel *Label_Quality = nullptr;
    QLabel *Label_Tracks = nullptr;
    RoundRect *RectRT1 = nullptr;
    QLabel *Label_BitDpth = nullptr;
    QComboBox *Bits = nullptr;
    QLabel *Label_BytesTxt = nullptr;
    QLabel *Label_SR = nullptr;
    QComboBox *Rates = nullptr;
    RoundRect *RectRT2 = nullptr;
    QLabel *Label_NoTrks = nullptr;
    QLineEdit *NumberOfTracks = nullptr;
    QLabel *TransRateTxt = nullptr;
    QLabel *Label_HowLong = nullptr;
    QLabel *Label_DskSpcOpt = nullptr;
    RoundRect *RectRT = nullptr;
    QLabel *Label_RecTm = nullptr;
    QLineEdit *RecordingTime = nullptr;
    QComboBox *TimeUnits = nullptr;
    ArrowCanvas *ArrowRecFixed = nullptr;
    RoundRect *RectDS = nullptr;
    QLabel *Label_DiskSp = nullptr;
    QLineEdit *DiskSpace = nullptr;
    QComboBox *SpaceUnits = nullptr;
    ArrowCanvas *ArrowTimeFixed = nullptr;
    QLabel *Status = nullptr;
    QPushButton *ShowMusiCalc = nullptr;
    QPushButton *OpenHelp = nullptr;

    // Input handlers.
    void Rates_Change();
    void Bits_Change();
    void NumberOfTracks_TextChange();
    void RecordingTime_TextChange();
    void TimeUnits_Change();
    void SpaceUnits_Change();
    void DiskSpace_TextChange();
    // Mouse-down handlers: true consumes the press.
    bool RecordingTime_MouseDown();
    bool TimeUnits_MouseDown();
    bool DiskSpace_MouseDown();
    bool SpaceUnits_MouseDown();
    bool ArrowRecFixed_MouseDown();
    bool ArrowTimeFixed_MouseDown();
    // Buttons.
    void ShowMusiCalc_Action();
    void OpenHelp_Action();

Q_SIGNALS:
    // The panel asks its window for the help of this page and for the other calculator.
    void helpRequested();
    void otherCalculatorRequested();
    // Any input of the page changed (after the page has handled it); read model() for the state.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    void fixQuantity(bool space);

    // DTDControls: the model's view of the controls.
    QString diskSpaceText() const override;
    QString tracksText() const override;
    void setDiskSpaceText(const QString &text) override;
    void setRecordingTimeText(const QString &text) override;
    void setTracksText(const QString &text) override;
    void selectBits(int row) override;
    void selectRate(int row) override;
    void selectTimeUnit(int row) override;
    void selectSpaceUnit(int row) override;
    void setBytesText(const QString &text) override;
    void setTransRateText(const QString &text) override;
    void setStatusText(const QString &text) override;

    DTDModel model_;
    bool activationWatched_ = false;
};
