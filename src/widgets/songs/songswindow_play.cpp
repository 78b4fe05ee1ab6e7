/*
 * Starts, follows and ends the Songs window's playing. playSong, playFrom and playSet each build a
 * Playing and hand it to startPlaying, which clears any set pause or key wait and stores it in
 * playing_. songBeatHeard moves the heard beat forward, and showPosition turns that beat into the
 * count-in text or into part, bar and beat. metronomeStopped ends the run; if a set's song ran to
 * its last beat, it arms the pause timer or a key wait. nextInSet then plays the entry saved in
 * pauseSet_ and pauseEntry_, and stepSong and stepPart move within whatever is playing.
 */
#include "widgets/songs/songswindow.h"

#include "logic/base/catalogue.h"
#include "logic/songs/songedit.h"
#include "widgets/songs/songtimeline.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTableWidget>
#include <QTimer>

#include <algorithm>
#include <cmath>

// The Songs window's playing: a song from a part's bar, a set with its pauses, and where it is
// as heard.

// ---- playing -----------------------------------------------------------------------------------

void SongsWindow::playSong(int song, int part, int64_t bar)
{
    // An index out of range, or a song with no parts, only sets a status, because playFrom's
    // clamps need at least one part.
    if (song < 0 || song >= int(library_.songs.size()) || library_.songs[size_t(song)].parts.empty()) {
        setStatus(Glob::L_SG_NoSong(), true);
        return;
    }
    playFrom(library_.songs[size_t(song)], song, part, bar);
}

void SongsWindow::playFrom(const songs::Song &song, int songIndex, int part, int64_t bar)
{
    Playing p;
    p.song = song;
    p.songIndex = songIndex;
    // Part, then bar, are clamped into range. Part 5 of a 3-part song becomes part 2, and bar 40
    // of a 32-bar part becomes bar 31. firstBeat counts numerator beats per bar from the part's
    // first beat, so bar 3 of a 4/4 part that starts at beat 64 gives 76.
    part = std::clamp(part, 0, int(p.song.parts.size()) - 1);
    bar = std::clamp<int64_t>(bar, 0, p.song.parts[size_t(part)].bars - 1);
    p.timing = songs::SongTiming(p.song);
    p.firstBeat = p.timing.partFirstBeat(part) + bar * p.song.parts[size_t(part)].numerator;
    // A set goes on only while its own songs play.
    if (playing_ && playing_->set >= 0 && playing_->song.name == song.name) {
        // Keeping the set and entry lets the end of this song still lead on to the next entry.
        p.set = playing_->set;
        p.entry = playing_->entry;
    }
    // startPlaying must run before the signal, which reads playing_->song. The count-in index is
    // sent only for a play from part 0, bar 0.
    startPlaying(std::move(p));
    // From a bar: no count-in in the middle of a song.
    Q_EMIT playRequested(songs::fromBar(playing_->song, part, bar),
                         part == 0 && bar == 0 ? CountInList->currentIndex() : 0);
}

void SongsWindow::playSet(int set, int entry)
{
    if (set < 0 || set >= int(library_.setLists.size()))
        return;
    const auto &entries = library_.setLists[size_t(set)].entries;
    // The first entry from `entry` on whose song exists.
    for (int e = std::max(entry, 0); e < int(entries.size()); ++e) {
        // Songs are matched by name. An entry whose song is missing or has no parts is skipped, so
        // a missing entry 2 means entry 3 plays.
        const auto it = std::find_if(library_.songs.begin(), library_.songs.end(),
                                     [&](const songs::Song &s) { return s.name == entries[size_t(e)].song; });
        if (it == library_.songs.end() || it->parts.empty())
            continue;
        Playing p;
        p.song = *it;
        p.songIndex = int(it - library_.songs.begin());
        p.timing = songs::SongTiming(p.song);
        p.set = set;
        p.entry = e;
        // Selects the entry's row and the song in the list before playing, so the Timeline shows
        // the song that plays.
        SetTable->setCurrentCell(e, 1);
        if (SongList->currentRow() != p.songIndex)
            chooseSong(p.songIndex);
        startPlaying(p);
        Q_EMIT playRequested(playing_->song, CountInList->currentIndex());
        return;
    }
    // Reached when no entry from `entry` on has a playable song, which includes an `entry` past
    // the end.
    setStatus(Glob::L_SG_SetEnd());
    stop();
}

void SongsWindow::startPlaying(Playing playing)
{
    // A new play cancels a pending set pause or key wait. Clearing userStop_ lets this song's end
    // go on through the set.
    pauseTimer_->stop();
    waiting_ = waitKey_ = false;
    userStop_ = false;
    // kNothingHeard lies below firstBeat, so showPosition shows the starting text until the first
    // beat is reported.
    playing.heard = kNothingHeard;
    playing_ = std::move(playing);
    // The heard line is placed only when the window shows the playing song; -1 hides it.
    Timeline->setHeard(playing_->songIndex == currentSong() ? playing_->timing.position(playing_->firstBeat) : -1.0);
    sinceBeat_.restart();
    showPosition();
}

void SongsWindow::stop()
{
    // `was` keeps stopRequested from being sent when nothing played and nothing waited.
    const bool was = playing_.has_value() || waiting_;
    pauseTimer_->stop();
    moveTimer_->stop();
    waiting_ = waitKey_ = false;
    // userStop_ tells a later metronomeStopped not to go on to the next set entry.
    userStop_ = true;
    playing_.reset();
    Timeline->setHeard(-1.0);
    PositionLabel->setText(Glob::L_SG_Stopped());
    if (was)
        Q_EMIT stopRequested();
}

void SongsWindow::songBeatHeard(qint64 beat)
{
    if (!playing_)
        return;
    // Beats are heard in order; one reported late (a click already on its way when the run
    // changed) does not take the song back.
    playing_->heard = std::max<int64_t>(playing_->heard, playing_->firstBeat + beat);
    sinceBeat_.restart();
    // Beats below firstBeat are count-in clicks, so they leave the Timeline alone. The line moves
    // only for the shown song, and moveTimer_ is started if it is idle.
    if (playing_->songIndex == currentSong() && playing_->heard >= playing_->firstBeat) {
        Timeline->setHeard(playing_->timing.position(playing_->heard));
        if (!moveTimer_->isActive())
            moveTimer_->start();
    }
    showPosition();
}

void SongsWindow::showPosition()
{
    if (!playing_) {
        PositionLabel->setText(Glob::L_SG_Stopped());
        return;
    }
    const Playing &p = *playing_;
    if (p.heard < p.firstBeat) {
        // The count-in: bars of the first part's meter, before the song's first beat.
        const int part = p.timing.partOfBeat(p.firstBeat);
        const int n = p.song.parts[size_t(part)].numerator;
        // With a count-in index of 2 in 4/4, total is 8; left 3 then shows 6 of 8. The std::max
        // keeps a long run of clicks at no less than 1.
        const int64_t left = p.firstBeat - p.heard; // beats to go, the first beat included
        const int64_t total = int64_t(CountInList->currentIndex()) * n;
        PositionLabel->setText(p.heard == kNothingHeard || total == 0
                                   ? Glob::L_SG_Starting()
                                   : Glob::L_SG_CountingIn().arg(std::max<int64_t>(total - left + 1, 1)).arg(total));
        PositionLabel->setAccessibleDescription(PositionLabel->text());
        return;
    }
    // A heard beat past the song's end shows the last bar. Within a part, an offset of 9 beats in
    // 4/4 shows bar 3, beat 2.
    const int64_t beat = std::min(p.heard, std::max<int64_t>(p.timing.beats() - 1, 0));
    const int part = p.timing.partOfBeat(beat);
    const songs::Part &pt = p.song.parts[size_t(part)];
    const int64_t into = beat - p.timing.partFirstBeat(part);
    // The label is added in brackets only when the part has one.
    const QString label = pt.label.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(pt.label);
    PositionLabel->setText(Glob::L_SG_Position()
                               .arg(part + 1)
                               .arg(p.song.parts.size())
                               .arg(label)
                               .arg(into / pt.numerator + 1)
                               .arg(pt.bars)
                               .arg(into % pt.numerator + 1)
                               .arg(pt.numerator));
    PositionLabel->setAccessibleDescription(p.song.name + QStringLiteral(": ") + PositionLabel->text());
}

void SongsWindow::metronomeStopped()
{
    moveTimer_->stop();
    if (!playing_)
        return;
    const Playing p = *playing_;
    // Only a run heard to its last beat counts as ended; a metronome stopped earlier does not go
    // on through the set.
    const bool ended = p.heard >= p.timing.beats() - 1;
    playing_.reset();
    Timeline->setHeard(-1.0);
    PositionLabel->setText(Glob::L_SG_Stopped());
    Q_EMIT stopRequested(); // the engine forgets the song: the page's next start is its own click
    if (!ended || userStop_ || p.set < 0)
        return;
    // A set goes on after the song's pause, or when a key says so.
    const auto &entries = library_.setLists.size() > size_t(p.set) ? library_.setLists[size_t(p.set)].entries
                                                                   : std::vector<songs::SetEntry>();
    if (p.entry + 1 >= int(entries.size())) {
        setStatus(Glob::L_SG_SetEnd());
        return;
    }
    // The pause comes from the entry just played; a negative pause means waiting for a key.
    const double pause = p.entry < int(entries.size()) ? entries[size_t(p.entry)].pauseSeconds : 0.0;
    const QString next = entries[size_t(p.entry + 1)].song;
    waiting_ = true;
    waitKey_ = pause < 0;
    pauseSet_ = p.set;
    pauseEntry_ = p.entry + 1;
    if (waitKey_) {
        setStatus(Glob::L_SG_WaitKey().arg(next));
        return;
    }
    setStatus(Glob::L_SG_WaitSeconds().arg(next, songs::numberText(pause)));
    // Seconds become milliseconds, so 2.5 waits 2500 ms.
    pauseTimer_->start(int(std::lround(pause * 1000.0)));
}

void SongsWindow::nextInSet()
{
    // Only a pending set pause or key wait leads on.
    if (!waiting_)
        return;
    waiting_ = waitKey_ = false;
    setStatus(QString());
    playSet(pauseSet_, pauseEntry_);
}

void SongsWindow::stepSong(int delta)
{
    // Stepping forward while waiting skips the rest of the pause.
    if (waiting_ && delta > 0) {
        pauseTimer_->stop();
        nextInSet();
        return;
    }
    // In a set, stepping moves by entry. playSet searches only forward from the new entry, and a
    // negative entry starts at 0.
    if (playing_ && playing_->set >= 0) {
        playSet(playing_->set, playing_->entry + delta);
        return;
    }
    const int count = int(library_.songs.size());
    if (count == 0)
        return;
    // The target is clamped, so stepping past the last song stays on it. The chosen song is played
    // from its start only if something was playing.
    const int to = std::clamp(currentSong() + delta, 0, count - 1);
    chooseSong(to);
    if (playing_)
        playSong(to, 0, 0);
}

void SongsWindow::stepPart(int delta)
{
    if (playing_) {
        const Playing &p = *playing_;
        // During the count-in, the position counts as the first beat's part.
        const int64_t beat = std::max(p.heard, p.firstBeat);
        const int part = p.timing.partOfBeat(beat) + delta;
        // The song as it plays (edits wait for its next play).
        if (part >= 0 && part < int(p.song.parts.size()))
            playFrom(p.song, p.songIndex, part, 0);
        return;
    }
    const int rows = PartsTable->rowCount();
    // With nothing playing, only the Parts table's selection moves, clamped to its rows, keeping
    // the current column or column 0.
    if (rows > 0)
        PartsTable->setCurrentCell(std::clamp(currentPart() + delta, 0, rows - 1),
                                   std::max(PartsTable->currentColumn(), 0));
}
