// The recomputation and the handlers of the typed inputs and the lists: measures, time
// signature, tempo field, tempo-marking list, tuplet list and tuplet switch.
#include "widgets/common/bevelbutton.h"
#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "widgets/musicpage/musiccalc.h"
#include "logic/music/musictables.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void MusicCalc::Workitout()
{
    musiccalc::workItOut(*this);
    Summary();
    describeControls();
    Q_EMIT recomputed();
}

void MusicCalc::Summary() { Results->setText(musiccalc::summaryText(*this)); }

QString MusicCalc::CalcTime(qint64 ms) const { return musiccalc::calcTime(ms); }

void MusicCalc::Measures1_TextChange()
{
    meas_int = core::textToInt(Measures1->text());
    Workitout();
}

void MusicCalc::TSigNum_TextChange()
{
    measNum_int = core::textToInt(TSigNum->text());
    // The metronome starts a new bar of the new length with its next click.
    if (met_)
        met_->newBar(measNum_int);
    Workitout();
}

void MusicCalc::TSigDen_TextChange()
{
    measDen_int = core::textToInt(TSigDen->text());
    Workitout();
}

void MusicCalc::setTempoLive(qint64 bpm)
{
    liveTempo_bln = true;
    TempoTxt->setText(core::intText(bpm));
    liveTempo_bln = false;
    met_->setTempo(tempo_int);
}

void MusicCalc::TempoTxt_TextChange()
{
    if (!liveTempo_bln)
        metOff();
    if (metronomeFlag_bln) {
        // Written by Metronome_Change, which finishes the work itself.
        metronomeFlag_bln = false;
        return;
    }
    tempo_int = core::textToInt(TempoTxt->text());
    theTempo_str = musiccalc::markingText(musiccalc::kManualRow);
    // No change notification comes when the list already shows "Manual BPM": the guard is
    // dropped right after the write either way, so it never swallows a later user choice.
    tempoTxtFlag_bln = true;
    Metronome->setCurrentIndex(musiccalc::kManualRow);
    tempoTxtFlag_bln = false;
    Workitout();
}

void MusicCalc::Metronome_Change()
{
    if (!liveTempo_bln)
        metOff();
    if (tempoTxtFlag_bln) {
        // Selected by TempoTxt_TextChange.
        tempoTxtFlag_bln = false;
        return;
    }
    const int row = Metronome->currentIndex();
    if (row < 0 || row >= int(musiccalc::kTempoMarkings.size()))
        return;
    metronomeFlag_bln = true;
    theTempo_str = Metronome->currentText();
    const qint64 tempo = musiccalc::kTempoMarkings[size_t(row)].tempo;
    tempo_int = tempo == musiccalc::kTempoFromField ? core::textToInt(TempoTxt->text()) : tempo;
    // When the field already holds this text no notification comes: drop the guard either way.
    TempoTxt->setText(core::intText(tempo_int));
    metronomeFlag_bln = false;
    Workitout();
}

void MusicCalc::Tuplets_Open() { Tuplets->setCurrentIndex(musiccalc::kStartTupletRow); }

void MusicCalc::Tuplets_Change()
{
    const int row = Tuplets->currentIndex();
    if (row < 0 || row >= int(musiccalc::kTuplets.size()))
        return;
    const musiccalc::Tuplet &t = musiccalc::kTuplets[size_t(row)];
    tupNum_int = t.num;
    tupDen_int = t.den;
    tupbin_str = QLatin1Char(' ') + t.name(QString());
    Workitout();
}

void MusicCalc::TupletOSwitch_Action()
{
    if (tupOn_bln) {
        tupOn_bln = false;
        TupletOSwitch->setBackgroundColor(QColor(0xFF, 0xFF, 0xFF));
        TupletOSwitch->setCaptionColor(QColor(0x00, 0x00, 0x00));
        TupletOSwitch->setText(Glob::L_MC_Off());
    } else {
        tupOn_bln = true;
        TupletOSwitch->setBackgroundColor(QColor(0x00, 0x00, 0xFF));
        TupletOSwitch->setCaptionColor(QColor(0xFF, 0xFF, 0xFF));
        TupletOSwitch->setText(Glob::L_MC_On());
    }
    Workitout();
}
