#pragma once
// The song along a time axis: each part a block (its label and meter), the tempo drawn across
// them (a ramp as a slope, a tempo per beat as steps), the part chosen in the table outlined,
// and the heard position as a line moving over it. A click (or Return on the chosen part) asks
// to play from the bar there.
#include "logic/songs/song.h"

#include <QWidget>

namespace ui {

class SongTimeline : public QWidget
{
    Q_OBJECT
public:
    explicit SongTimeline(QWidget *parent = nullptr);

    void setSong(const songs::Song &song);
    // Seconds from the song's start that are heard now; below 0: nothing playing.
    void setHeard(double seconds);
    void setChosenPart(int part);
    double heard() const { return heard_; }
    // The part and bar at x pixels (the time under it), as a click there plays them.
    std::pair<int, int64_t> barAt(int x) const;
    int xOf(double seconds) const;

Q_SIGNALS:
    void playRequested(int part, qint64 bar);
    void partChosen(int part);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QRectF plot() const;
    void describe();

    songs::Song song_;
    songs::SongTiming timing_;
    double heard_ = -1.0;
    int chosen_ = 0;
    double minTempo_ = 0.0, maxTempo_ = 0.0;
};

} // namespace ui
