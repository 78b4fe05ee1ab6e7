#pragma once
// The metronome's icon on the music panel: the stopped picture, the first picture of a run, the
// swinging pendulum (left/right, one swing per heard beat, over a faint purple) or the still
// one. It paints what the engine reports and repaints only when that may have changed.
#include "widgets/musicpage/canvas.h"

#include <QColor>

class QPainter;
namespace metronome {
class Metronome;
}

namespace musiccalc {

class MetronomeIcon : public Canvas
{
    Q_OBJECT
public:
    explicit MetronomeIcon(QWidget *parent = nullptr);

    // Follows this engine's signals (not owned).
    void attach(metronome::Metronome *engine);
    void paintIcon(QPainter &g, int width, int height);

    bool aFlag_bln = false; // the next paint is the first of a run
    QColor bgColor_col = QColor(0x00, 0x00, 0x00); // under the picture

private:
    void inputsChanged();
    metronome::Metronome *met_ = nullptr;
    // The stopped and still pictures ask to be painted again so that they follow any change of
    // what they show; the request waits for the next change of the icon's inputs instead of
    // repainting an unchanged picture in a loop.
    bool selfRepaintPending_ = false;
};

} // namespace musiccalc
