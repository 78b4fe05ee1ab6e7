// The metronome's handlers on the music panel. The engine (logic/metronome/metronome.h) does the
// work; these handlers tie it to the panel's controls and fields.
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "widgets/musicpage/metronomekeys.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"

#include "logic/base/catalogue.h"
#include "widgets/common/style.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSlider>
#include <QTimer>

void MusicCalc::connectMetronome()
{
    met_ = new metronome::Metronome(MetTimer_Time, MetTimer_Vol, this);
    Met_Image->attach(met_);
    connect(met_, &metronome::Metronome::beatHeard, this,
            [this](qint64 beat, bool) { beatsCount->setText(QString::number(beat)); });
    connect(metKeys, &musiccalc::MetronomeKeys::SpaceKey, this, &MusicCalc::metKeys_SpaceKey);
    connect(metKeys, &musiccalc::MetronomeKeys::EnterKey, this, &MusicCalc::metKeys_EnterKey);
    Met_Image_Open();
    beatsCount_Open();
}

void MusicCalc::metOff() { met_->metOff(); }

void MusicCalc::showSilentOutput(bool silent)
{
    NoSound->setVisible(silent);
    const QString tip = Glob::L_MC_MetTip();
    Met_Image->setToolTip(silent ? tip + QStringLiteral("\n\n") + Glob::L_MC_NoSoundTip() : tip);
    describeMetronome(met_->metState_bln);
}

void MusicCalc::startStopMetronome() { met_->startStopMetronome(tempo_int, measNum_int); }

void MusicCalc::MetTimer_Time_Action() { met_->MetTimer_Time_Action(); }

void MusicCalc::MetTimer_Vol_Action() { met_->MetTimer_Vol_Action(); }

void MusicCalc::AccentSwitch_Action()
{
    met_->AccentSwitch_Action();
    const bool on = met_->AccFlag_bln;
    AccentSwitch->setBackgroundColor(on ? QColor(0x00, 0x00, 0xFF) : QColor(0xFF, 0xFF, 0xFF));
    AccentSwitch->setCaptionColor(on ? QColor(0xFF, 0xFF, 0xFF) : QColor(0x00, 0x00, 0x00));
}

// ---- icon ----

void MusicCalc::Met_Image_Open() { met_->iconOpened(); }

void MusicCalc::beatsCount_Open() { beatsCount->move(beatsCount->x(), 162 - Met_Image->y()); }

void MusicCalc::Met_Image_Paint(QPainter &g) { Met_Image->paintIcon(g, Met_Image->width(), Met_Image->height()); }

bool MusicCalc::Met_Image_MouseDown()
{
    startStopMetronome();
    return false;
}

void MusicCalc::Met_Image_DoubleClick()
{
    // The second press of a double-click arrives as the double-click itself: it is a click on
    // the icon as well, then the animation switches.
    startStopMetronome();
    met_->toggleAnimation();
}

// ---- volume and pan ----

void MusicCalc::MetVol_ValueChanged()
{
    metOff();
    met_->setVolume(MetVol->value());
}

void MusicCalc::MetPan_ValueChanged() { met_->setPan(MetPan->value()); }

namespace {
void paintLegend(QPainter &g, const QString &word)
{
    g.fillRect(10, 10, 50, 50, QColor(0x00, 0x00, 0x00));
    g.setFont(ui::arial(16, true));
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawText(0, 11, word);
}
} // namespace

void MusicCalc::MetVolCanv_Paint(QPainter &g) { paintLegend(g, QStringLiteral("Vol")); }

void MusicCalc::MetPanCanv_Paint(QPainter &g) { paintLegend(g, QStringLiteral("Pan")); }

void MusicCalc::MetVolCanv_DoubleClick()
{
    met_->disableBeatTimer(); // the run flag stays
    met_->setVolume(60);
    MetVol->setValue(60); // a different value stops the metronome through MetVol_ValueChanged
}

void MusicCalc::MetPanCanv_DoubleClick()
{
    met_->disableBeatTimer();
    met_->setPan(0);
    MetPan->setValue(0);
}

// ---- keyboard ----

bool MusicCalc::metKeys_SpaceKey()
{
    startStopMetronome();
    return false;
}

bool MusicCalc::metKeys_EnterKey()
{
    // Lets go of the text field being edited; a button or picture button pressed with Return
    // keeps the focus, so the keyboard goes on from there.
    if (QWidget *w = window()->focusWidget(); qobject_cast<QLineEdit *>(w))
        w->clearFocus();
    return true;
}
