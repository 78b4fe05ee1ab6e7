#pragma once
// The music calculator panel (page 0 of the main window): note and tempo-unit selectors, tempo
// entry, measures and time signature, tuplets, the results label, and the metronome's controls.
// The fields of the calculator are the panel's own (MusicFields); the arithmetic and the
// sentences live in musicengine.h.
#include "logic/metronome/metronome.h"
#include "logic/music/musicengine.h"

#include <QColor>
#include <QWidget>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPainter;
class QPushButton;
class QSlider;
class QTimer;
namespace core {
class Picture;
}

namespace musiccalc {
class BevelButton;
class Canvas;
class MetronomeIcon;
class MetronomeKeys;
} // namespace musiccalc


class MusicCalc : public QWidget, public musiccalc::MusicFields
{
    Q_OBJECT
public:
    explicit MusicCalc(QWidget *parent = nullptr);
    ~MusicCalc() override;

    // Panel events.
    void Event_Open();
    void Event_Activate();
    void resetVars();

    // Recomputation: every input handler ends here.
    void Workitout();
    void Summary();
    QString CalcTime(qint64 ms) const;

    // Measures and time signature.
    void Measures1_TextChange();
    void TSigNum_TextChange();
    void TSigDen_TextChange();

    // Tempo entry and lists.
    void TempoTxt_TextChange();
    void Metronome_Change();
    void Tuplets_Open();
    void Tuplets_Change();
    void TupletOSwitch_Action();

    // Note, dot and tempo-unit selectors.
    void clearNotes();
    void clearTempoNotes();
    void hte_Paint(QPainter &g);
    void sf_Paint(QPainter &g);
    void th_Paint(QPainter &g);
    void sn_Paint(QPainter &g);
    void ei_Paint(QPainter &g);
    void qt_Paint(QPainter &g);
    void hf_Paint(QPainter &g);
    void wh_Paint(QPainter &g);
    void dw_Paint(QPainter &g);
    void dt_Paint(QPainter &g);
    void hft_Paint(QPainter &g);
    void qtt_Paint(QPainter &g);
    void eit_Paint(QPainter &g);
    bool hte_MouseDown();
    bool sf_MouseDown();
    bool th_MouseDown();
    bool sn_MouseDown();
    bool ei_MouseDown();
    bool qt_MouseDown();
    bool hf_MouseDown();
    bool wh_MouseDown();
    bool dw_MouseDown();
    bool dt_MouseDown();
    bool hft_MouseDown();
    bool qtt_MouseDown();
    bool eit_MouseDown();

    // Help, page switch, focus sink.
    void OpenHelp_Action();
    void ShowDTD_Action();
    void bogus_GotFocus();

    // ---- Metronome slots (see musiccalc_metronome.cpp), wired to their controls; the engine
    // ---- (metEngine()) holds the run state and does the work.
    void metOff();
    void startStopMetronome();
    void MetTimer_Time_Action();
    void MetTimer_Vol_Action();
    void AccentSwitch_Action();
    void Met_Image_Paint(QPainter &g);
    bool Met_Image_MouseDown();
    void Met_Image_DoubleClick();
    void MetVol_ValueChanged();
    void MetPan_ValueChanged();
    void MetVolCanv_Paint(QPainter &g);
    void MetPanCanv_Paint(QPainter &g);
    void MetVolCanv_DoubleClick();
    void MetPanCanv_DoubleClick();
    void Met_Image_Open();
    void beatsCount_Open();
    bool metKeys_SpaceKey();
    bool metKeys_EnterKey();
    // Says, near the metronome and in the icon's tooltip, that the clicks go nowhere.
    void showSilentOutput(bool silent);
    // Writes the tempo field as if typed, except that a running metronome goes on at the new
    // tempo from its next beat (the Practice window's live tempo).
    void setTempoLive(qint64 bpm);
    // The engine behind these slots (its clock can be replaced by tests).
    metronome::Metronome &metEngine() const { return *met_; }

    // Panel-only fields (the calculator's are in MusicFields).
    bool tempoTxtFlag_bln = false;
    // The tempo field's next change notification was caused by the tempo-marking list.
    bool metronomeFlag_bln = false;
    // The tempo field is being written by setTempoLive: the metronome keeps running.
    bool liveTempo_bln = false;
    // The panel's one-time set-up (resetVars) has not run yet.
    bool firstPassage_bln = true;

    // Controls, in creation order (later ones lie above earlier ones).
    QFrame *Rectangle1 = nullptr;
    QLineEdit *Measures1 = nullptr;
    QLineEdit *TSigNum = nullptr;
    QLineEdit *TSigDen = nullptr;
    QLineEdit *TempoTxt = nullptr;
    QLabel *Label_Meas = nullptr;
    QSlider *MetVol = nullptr;
    QSlider *MetPan = nullptr;
    musiccalc::Canvas *hte = nullptr;
    musiccalc::Canvas *qt = nullptr;
    musiccalc::Canvas *hf = nullptr;
    musiccalc::Canvas *sf = nullptr;
    musiccalc::Canvas *th = nullptr;
    musiccalc::Canvas *wh = nullptr;
    musiccalc::Canvas *sn = nullptr;
    musiccalc::Canvas *dw = nullptr;
    musiccalc::Canvas *ei = nullptr;
    musiccalc::Canvas *dt = nullptr;
    QComboBox *Metronome = nullptr;
    musiccalc::MetronomeIcon *Met_Image = nullptr;
    QLabel *beatsCount = nullptr;
    QComboBox *Tuplets = nullptr;
    musiccalc::BevelButton *TupletOSwitch = nullptr;
    musiccalc::Canvas *MetVolCanv = nullptr;
    musiccalc::Canvas *MetPanCanv = nullptr;
    QLabel *Results = nullptr;
    QPushButton *OpenHelp = nullptr;
    QLabel *Label_TSig = nullptr;
    musiccalc::BevelButton *AccentSwitch = nullptr;
    musiccalc::Canvas *eit = nullptr;
    musiccalc::Canvas *hft = nullptr;
    musiccalc::Canvas *qtt = nullptr;
    QFrame *Line1 = nullptr;
    QPushButton *ShowDTD = nullptr;
    QTimer *MetTimer_Time = nullptr;
    QTimer *MetTimer_Vol = nullptr;
    QLabel *Label_Title = nullptr;
    QLineEdit *bogus = nullptr;
    QLabel *NoSound = nullptr;
    musiccalc::MetronomeKeys *metKeys = nullptr;

Q_SIGNALS:
    // Emitted at the end of every Workitout, once the results label holds the new text.
    void recomputed();
    // The panel asks its window for the help of this page, for the other calculator, and to
    // mark this calculator as the one in view.
    void helpRequested();
    void otherCalculatorRequested();
    void shownAsCurrent();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void connectHandlers();
    void connectMetronome();
    metronome::Metronome *met_ = nullptr;
    void paintSelector(QPainter &g, core::Picture *picture);
    bool noteClicked(musiccalc::Canvas *button);
    bool tempoUnitClicked(musiccalc::Canvas *button);
    // The accessible descriptions that follow the state: each picture button and switch says
    // whether it is selected or on. Run after every recomputation.
    void describeControls();

public:
    // The metronome icon's accessible description: running or stopped, then what a click and a
    // double-click do. Follows the engine's start and stop.
    void describeMetronome(bool running);
};
