/*
 * Draws the metronome's small icon, driven by signals from the attached engine. A start shows
 * metOG for one paint. With no engine or a stopped beat timer it shows metOW. While the flash is
 * on, the flip flag picks metLG or metRG. selfRepaintPending_ marks a paint that showed a resting
 * picture, so a later change of the engine's inputs repaints once; a heard beat always repaints.
 */
#include "widgets/musicpage/metronomeicon.h"

#include "logic/base/catalogue.h"
#include "logic/base/picture.h"
#include "logic/base/resources.h"
#include "logic/metronome/metronome.h"

#include <QPainter>

namespace musiccalc {

namespace {
void drawIconPicture(QPainter &g, core::Picture *picture)
{
    if (!picture)
        return;
    // The square's side is a sixth of the picture's width, so a 192-pixel-wide picture gives 32;
    // the picture's height is not used.
    const qreal side = picture->width() / 6.0;
    picture->drawCached(g, QRectF(0, 0, side, side));
}
} // namespace

MetronomeIcon::MetronomeIcon(QWidget *parent) : Canvas(parent)
{
    onPaint = [this](QPainter &g) { paintIcon(g, width(), height()); };
}

void MetronomeIcon::attach(metronome::Metronome *engine)
{
    met_ = engine;
    using metronome::Metronome;
    connect(engine, &Metronome::started, this, [this] { aFlag_bln = true; });
    connect(engine, &Metronome::iconRepaint, this, [this] { update(); });
    connect(engine, &Metronome::iconInputsChanged, this, &MetronomeIcon::inputsChanged);
    connect(engine, &Metronome::beatHeard, this, [this] {
        selfRepaintPending_ = false;
        update();
    });
}

void MetronomeIcon::inputsChanged()
{
    if (!selfRepaintPending_)
        return;
    selfRepaintPending_ = false;
    update();
}

void MetronomeIcon::paintIcon(QPainter &g, int width, int height)
{
    selfRepaintPending_ = false;
    g.fillRect(0, 0, width, height, bgColor_col);
    if (aFlag_bln) {
        drawIconPicture(g, Res::metOG());
        aFlag_bln = false;
        return;
    }
    if (!met_ || !met_->beatTimerEnabled()) {
        drawIconPicture(g, Res::metOW());
        selfRepaintPending_ = true;
        return;
    }
    if (met_->metFlashOn_bln) {
        // Hue 0.8, saturation 0.5, value 0.75, nearly transparent (alpha 5 of 255).
        bgColor_col = QColor::fromHsvF(0.8f, 0.5f, 0.75f, 5.0f / 255.0f);
        drawIconPicture(g, met_->metFlip_bln ? Res::metRG() : Res::metLG());
        return;
    }
    drawIconPicture(g, Res::metOG());
    selfRepaintPending_ = true;
}

} // namespace musiccalc
