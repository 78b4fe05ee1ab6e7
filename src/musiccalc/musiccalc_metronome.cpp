// Slots of the metronome on the music panel. The controls, timers and fields exist and are
// wired; the metronome's behaviour (start and stop, the beat, the accent switch, the icon
// animation, volume and pan, the keyboard poll) fills these bodies.
#include "canvas.h"
#include "core/resources.h"
#include "musiccalc.h"
#include "picturedraw.h"

#include <QPainter>

void MusicCalc::metOff() {}

void MusicCalc::startStopMetronome() {}

void MusicCalc::MetTimer_Time_Action() {}

void MusicCalc::MetTimer_Vol_Action() {}

void MusicCalc::AccentSwitch_Action() {}

void MusicCalc::Met_Image_Paint(QPainter &g)
{
    // The stopped icon.
    g.fillRect(0, 0, Met_Image->width(), Met_Image->height(), bgColor_col);
    core::Picture *icon = Res::metOW();
    const QSizeF size = musiccalc::pictureSize(icon);
    // The icon's picture is drawn at the canvas's width.
    const qreal scale = size.isEmpty() ? 0 : Met_Image->width() / size.width();
    musiccalc::drawPicture(g, icon, QRectF(0, 0, scale * size.width(), scale * size.height()));
}

bool MusicCalc::Met_Image_MouseDown()
{
    startStopMetronome();
    return false;
}

void MusicCalc::Met_Image_DoubleClick() {}

void MusicCalc::MetVol_ValueChanged() {}

void MusicCalc::MetPan_ValueChanged() {}

namespace {
void paintLegend(QPainter &g, const QString &word)
{
    g.fillRect(10, 10, 50, 50, QColor(0x00, 0x00, 0x00));
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(16);
    f.setBold(true);
    g.setFont(f);
    g.setPen(QColor(0xFF, 0xFF, 0xFF));
    g.drawText(0, 11, word);
}
} // namespace

void MusicCalc::MetVolCanv_Paint(QPainter &g) { paintLegend(g, QStringLiteral("Vol")); }

void MusicCalc::MetPanCanv_Paint(QPainter &g) { paintLegend(g, QStringLiteral("Pan")); }

void MusicCalc::MetVolCanv_DoubleClick() {}

void MusicCalc::MetPanCanv_DoubleClick() {}
