#pragma once
// The Songs window: the library of songs and set lists, a table of the chosen song's parts edited
// by keyboard and mouse (with undo), its timeline, and playback of a song from any part or bar,
// or of a whole set with its pauses. It owns no metronome: it asks its owner to play a song or
// to stop (signals) and shows what it is told was heard (slots). Every change of the library is
// saved at once (songs/library.h).
#include "logic/songs/library.h"
#include "logic/storage/storagelimits.h"

#include <QElapsedTimer>
#include <QWidget>

#include <limits>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class QUndoStack;

namespace ui {
class SongTimeline;
}

class SongsWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SongsWindow(QWidget *parent = nullptr);
    ~SongsWindow() override; // a change not written yet is written

    // Reads the library file (songs::libraryPath()); a damaged one is reported in the window.
    void loadLibrary();
    const songs::Library &library() const { return library_; }
    int currentSong() const; // -1: none
    int currentSet() const; // -1: none
    int currentPart() const; // -1: none
    void chooseSong(int index);
    QUndoStack *undoStack() const { return undo_; }
    // The recording the direct-to-disk page describes, for the disk a set takes.
    void setRecording(const std::optional<storage::Recording> &recording);

    // Plays the chosen song from a part's bar, or the chosen set from one of its songs.
    void playSong(int song, int part = 0, int64_t bar = 0);
    void playSet(int set, int entry = 0);
    void stop();
    bool playing() const { return playing_.has_value(); }
    bool waitingForKey() const { return waiting_ && waitKey_; }
    // Next or previous song (of the set playing, else of the library) and part.
    void stepSong(int delta);
    void stepPart(int delta);
    // Reads a file of the text format as a new song; writes the chosen song as one.
    bool importMap(const QString &path);
    bool exportMap(const QString &path);

    QListWidget *SongList = nullptr;
    QLineEdit *SongName = nullptr;
    QComboBox *UnitList = nullptr;
    QPushButton *NewSong = nullptr;
    QPushButton *CopySong = nullptr;
    QPushButton *DeleteSong = nullptr;
    QPushButton *ImportMap = nullptr;
    QPushButton *ExportMap = nullptr;
    QListWidget *SetLists = nullptr;
    QPushButton *NewSet = nullptr;
    QPushButton *DeleteSet = nullptr;
    QTableWidget *SetTable = nullptr;
    QPushButton *AddToSet = nullptr;
    QPushButton *RemoveFromSet = nullptr;
    ui::SongTimeline *Timeline = nullptr;
    QTableWidget *PartsTable = nullptr;
    QPushButton *AddPart = nullptr;
    QPushButton *RemovePart = nullptr;
    QPushButton *PartUp = nullptr;
    QPushButton *PartDown = nullptr;
    QPushButton *UndoButton = nullptr;
    QPushButton *RedoButton = nullptr;
    QComboBox *CountInList = nullptr;
    QPushButton *PlayButton = nullptr;
    QPushButton *PlaySetButton = nullptr;
    QPushButton *StopButton = nullptr;
    QLabel *PositionLabel = nullptr;
    QLabel *TotalsLabel = nullptr;
    QLabel *DiskLabel = nullptr;
    QLabel *Status = nullptr;

public Q_SLOTS:
    // A beat of the song playing was heard: 0 is the first beat of what was asked to play,
    // below 0 the count-in.
    void songBeatHeard(qint64 beat);
    // The metronome stopped: at the song's end (a set goes on after its pause) or by a stop.
    void metronomeStopped();

Q_SIGNALS:
    // The owner plays this song (already cut to where it starts) on the one metronome.
    void playRequested(const songs::Song &song, int countInBars);
    // The owner stops the metronome and forgets the song.
    void stopRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    friend class LibraryChange;
    struct Playing
    {
        songs::Song song; // as it was when it started: edits wait for the next play
        songs::SongTiming timing;
        int songIndex = 0; // in the library; -1 once it is no longer there
        int64_t firstBeat = 0; // where it started, in beats of the whole song
        int set = -1; // the set list playing, -1 none
        int entry = 0; // its entry playing
        int64_t heard = 0; // the last beat heard, in beats of the whole song; < firstBeat: count-in
    };

    static constexpr int64_t kNothingHeard = std::numeric_limits<int64_t>::min() / 2;

    void buildControls();
    void wireLibrary();
    // Replaces the library by an edited copy, through the undo stack.
    void change(const QString &what, const songs::Library &edited, int song, int part);
    void apply(const songs::Library &library, int song, int part);
    void saveNow();
    void refreshLists();
    void refreshSong();
    void refreshTimes();
    void refreshSetTable();
    void partEdited(QTableWidgetItem *item);
    void pauseEdited(QTableWidgetItem *item);
    void playFrom(const songs::Song &song, int songIndex, int part, int64_t bar);
    void startPlaying(Playing playing);
    void showPosition();
    void nextInSet();
    void setStatus(const QString &text, bool problem = false);

    songs::Library library_;
    QUndoStack *undo_ = nullptr;
    std::optional<storage::Recording> recording_;
    std::optional<Playing> playing_;
    bool filling_ = false; // writing the model into the controls
    bool userStop_ = false;
    bool waiting_ = false; // between two songs of a set
    bool waitKey_ = false;
    int pauseSet_ = -1; // what plays when the pause is over
    int pauseEntry_ = 0;
    QTimer *pauseTimer_ = nullptr;
    QTimer *saveTimer_ = nullptr; // writes the library once the change is on screen
    QTimer *moveTimer_ = nullptr; // moves the heard position between beats
    QElapsedTimer sinceBeat_;
    bool loaded_ = false;
};
