/*
 * Draws a song as blocks across the widget's width, one per part and sized by its time, with a
 * tempo line over them and a line where the song is heard. setSong caches the timing and a padded
 * tempo range; setHeard and setChosenPart change what is drawn and repaint. xOf maps seconds to x
 * and barAt maps x back to a part and bar. A click or the keys choose a part and send partChosen
 * and playRequested.
 */
#include "widgets/songs/songtimeline.h"

#include "logic/base/catalogue.h"
#include "logic/songs/songedit.h"
#include "widgets/common/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ui {

namespace {
// Neighbouring parts alternate between these two fills.
const QColor kBlock[] = {QColor(0x26, 0x33, 0x44), QColor(0x2E, 0x2E, 0x3E)};
const QColor kTempoLine {0xE0, 0x7B, 0x00};
const QColor kHeardLine {0x6C, 0xD0, 0x6C};
const QColor kChosen {0x3D, 0x9A, 0xE0};
// A ramp is drawn with kMaxSteps + 1 points.
constexpr int kMaxSteps = 64; // points of a ramp's curve
} // namespace

SongTimeline::SongTimeline(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    // Strong focus lets the arrow and Enter keys reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    setMinimumHeight(110);
    setAccessibleName(Glob::L_SG_Timeline());
    setToolTip(Glob::L_SG_TimelineHelp());
}

void SongTimeline::setSong(const songs::Song &song)
{
    song_ = song;
    timing_ = songs::SongTiming(song_);
    // The range starts inverted, so any tempo seen narrows it. A song with no parts leaves min
    // above max.
    minTempo_ = songs::kMaxTempo;
    maxTempo_ = songs::kMinTempo;
    const auto see = [this](double t) {
        minTempo_ = std::min(minTempo_, t);
        maxTempo_ = std::max(maxTempo_, t);
    };
    for (const songs::Part &p : song_.parts) {
        see(p.tempo);
        if (p.ramp())
            see(p.tempoEnd);
        for (double t : p.beatTempos)
            see(t);
    }
    if (minTempo_ > maxTempo_)
        minTempo_ = maxTempo_ = 120.0;
    // The pad is 15% of the range but at least 10. For 90 to 150 it is 10, giving 80 to 160, and
    // the low end never goes below 0.
    const double pad = std::max((maxTempo_ - minTempo_) * 0.15, 10.0);
    minTempo_ = std::max(minTempo_ - pad, 0.0);
    maxTempo_ += pad;
    // The chosen part is kept within the new song's parts, or 0 when it has none.
    chosen_ = std::clamp(chosen_, 0, std::max(int(song_.parts.size()) - 1, 0));
    describe();
    update();
}

void SongTimeline::setHeard(double seconds)
{
    // An unchanged position does not repaint.
    if (seconds == heard_)
        return;
    heard_ = seconds;
    update();
}

void SongTimeline::setChosenPart(int part)
{
    chosen_ = std::clamp(part, 0, std::max(int(song_.parts.size()) - 1, 0));
    describe();
    update();
}

void SongTimeline::describe()
{
    if (song_.parts.empty()) {
        setAccessibleDescription(QString());
        return;
    }
    const songs::Part &p = song_.parts[size_t(chosen_)];
    setAccessibleDescription(
        Glob::L_SG_TimelineNow()
            .arg(chosen_ + 1)
            .arg(song_.parts.size())
            .arg(p.label.isEmpty() ? QStringLiteral("—") : p.label)
            .arg(songs::durationText(timing_.partStart(chosen_)), songs::durationText(timing_.seconds())));
}

QRectF SongTimeline::plot() const { return QRectF(rect()).adjusted(4, 4, -4, -4); }

int SongTimeline::xOf(double seconds) const
{
    const QRectF r = plot();
    // The tiny floor avoids dividing by zero for an empty song. Times past the end are clamped to
    // the right edge.
    const double total = std::max(timing_.seconds(), 1e-9);
    return int(std::lround(r.left() + r.width() * std::clamp(seconds / total, 0.0, 1.0)));
}

std::pair<int, int64_t> SongTimeline::barAt(int x) const
{
    if (song_.parts.empty() || timing_.beats() == 0)
        return {0, 0};
    const QRectF r = plot();
    const double t = std::clamp((x - r.left()) / std::max(r.width(), 1.0), 0.0, 1.0) * timing_.seconds();
    // The beat under x: the last one that starts at or before t.
    int64_t lo = 0, hi = timing_.beats() - 1;
    while (lo < hi) {
        const int64_t mid = (lo + hi + 1) / 2;
        if (timing_.position(mid) <= t)
            lo = mid;
        else
            hi = mid - 1;
    }
    const int part = timing_.partOfBeat(lo);
    // The bar is the beats into the part divided by its numerator, so beat 70 of a 4/4 part
    // starting at beat 64 is bar 1.
    const int64_t bar = (lo - timing_.partFirstBeat(part)) / song_.parts[size_t(part)].numerator;
    return {part, bar};
}

void SongTimeline::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), QColor(0x1A, 0x1A, 0x1A));
    const QRectF r = plot();
    if (song_.parts.empty() || timing_.seconds() <= 0.0) {
        p.setPen(QColor(0x88, 0x88, 0x88));
        p.setFont(arial(13));
        p.drawText(r, Qt::AlignCenter, Glob::L_SG_NoParts());
        return;
    }
    const auto yOf = [&](double tempo) {
        // The lowest tempo sits 6 px above the bottom and the highest 24 px below the top, leaving
        // room for the part text.
        return r.bottom() - 6 - (r.height() - 30) * (tempo - minTempo_) / std::max(maxTempo_ - minTempo_, 1e-9);
    };
    p.setFont(arial(11));
    // The parts.
    for (int i = 0; i < int(song_.parts.size()); ++i) {
        const songs::Part &part = song_.parts[size_t(i)];
        const double start = timing_.partStart(i);
        const QRectF block(QPointF(xOf(start), r.top()), QPointF(xOf(start + timing_.partSeconds(i)), r.bottom()));
        p.fillRect(block, kBlock[i % 2]);
        if (i == chosen_) {
            // The chosen part's outline is thicker while the widget has focus.
            p.setPen(QPen(kChosen, hasFocus() ? 2.5 : 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawRect(block.adjusted(1, 1, -1, -1));
        }
        p.setPen(kTextColor);
        const QString text = (part.label.isEmpty() ? QString() : part.label + QLatin1Char(' '))
                             + QStringLiteral("%1/%2").arg(part.numerator).arg(part.denominator);
        // The label and meter are cut with an ellipsis to fit the block.
        p.drawText(block.adjusted(4, 2, -2, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                   p.fontMetrics().elidedText(text, Qt::ElideRight, std::max(int(block.width()) - 6, 0)));
    }
    // The tempo.
    p.setPen(QPen(kTempoLine, 2));
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    bool first = true;
    const auto to = [&](double seconds, double tempo) {
        const QPointF pt(xOf(seconds), yOf(tempo));
        if (first)
            path.moveTo(pt);
        else
            path.lineTo(pt);
        first = false;
    };
    for (int i = 0; i < int(song_.parts.size()); ++i) {
        const songs::Part &part = song_.parts[size_t(i)];
        const int64_t firstBeat = timing_.partFirstBeat(i);
        const int64_t beats = part.beats();
        const double end = timing_.partStart(i) + timing_.partSeconds(i);
        if (!part.beatTempos.empty()) {
            // Steps, at most about one a pixel.
            const int64_t stride = std::max<int64_t>(1, beats / std::max(width(), 1));
            for (int64_t b = 0; b < beats; b += stride) {
                to(timing_.position(firstBeat + b), timing_.tempoAt(firstBeat + b));
                to(b + stride < beats ? timing_.position(firstBeat + b + stride) : end, timing_.tempoAt(firstBeat + b));
            }
        } else if (part.ramp()) {
            for (int k = 0; k <= kMaxSteps; ++k) {
                // x is a fractional beat, and the tempo is interpolated in a straight line over
                // beats. The last point uses the part's end, so it never asks for a beat past the
                // part.
                const double x = double(beats) * k / kMaxSteps;
                const auto whole = int64_t(std::floor(x));
                const double at = k == kMaxSteps ? end : timing_.position(firstBeat + whole, x - double(whole));
                to(at, part.tempo + (part.tempoEnd - part.tempo) * x / double(beats));
            }
        } else {
            // A steady tempo needs only its two end points.
            to(timing_.partStart(i), part.tempo);
            to(end, part.tempo);
        }
    }
    p.drawPath(path);
    // Where the song is heard.
    if (heard_ >= 0.0) {
        p.setPen(QPen(kHeardLine, 2));
        const int x = xOf(heard_);
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
}

void SongTimeline::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || song_.parts.empty())
        return;
    // A click chooses the part and asks to play from the bar under it.
    const auto [part, bar] = barAt(int(event->position().x()));
    setChosenPart(part);
    Q_EMIT partChosen(part);
    Q_EMIT playRequested(part, bar);
}

void SongTimeline::keyPressEvent(QKeyEvent *event)
{
    const int parts = int(song_.parts.size());
    switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
        if (parts > 0) {
            // setChosenPart clamps, so Left on the first part stays there, but partChosen is still
            // sent.
            setChosenPart(chosen_ + (event->key() == Qt::Key_Right ? 1 : -1));
            Q_EMIT partChosen(chosen_);
        }
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (parts > 0)
            Q_EMIT playRequested(chosen_, 0);
        return;
    default:
        // Other keys go to QWidget's handling.
        QWidget::keyPressEvent(event);
    }
}

} // namespace ui
