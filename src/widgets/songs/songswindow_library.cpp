/*
 * Keeps the Songs window's library: each edit copies the whole library, changes the copy and
 * pushes it as a LibraryChange on the undo stack. Pushing runs the command's redo at once, so
 * doing, undoing and redoing all pass through apply, which replaces library_, starts the save
 * timer, finds the playing song again by name and refills the lists, the song and the chosen part.
 * The refresh methods write the model into the controls with filling_ set, and the handlers ignore
 * the change signals that writing causes; a refused input puts the old text back. Set-list entries
 * name their songs, so renaming or deleting a song also edits every set list. Import and export
 * read and write one song in the text tempo-map format.
 */
#include "widgets/songs/songswindow.h"

#include "logic/base/catalogue.h"
#include "logic/songs/songedit.h"
#include "logic/songs/tempomap.h"
#include "widgets/common/style.h"
#include "widgets/songs/songtimeline.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>

#include <algorithm>

// The library's side of the Songs window: edits through the undo stack, saved at once, and the
// controls that show it.

using songs::Column;

// One change of the library: the whole library before and after it (a library is small), and
// the song and part to show after each.
class LibraryChange : public QUndoCommand
{
public:
    // The window pointer is used by undo and redo; the window owns the undo stack, which owns the
    // commands.
    LibraryChange(SongsWindow *window, const QString &what, songs::Library before, songs::Library after, int beforeSong,
                  int beforePart, int afterSong, int afterPart)
        : QUndoCommand(what),
          window_(window),
          before_(std::move(before)),
          after_(std::move(after)),
          beforeSong_(beforeSong),
          beforePart_(beforePart),
          afterSong_(afterSong),
          afterPart_(afterPart)
    { }
    // Undoing shows the song and part that were chosen before the change, redoing the ones chosen
    // by it.
    void undo() override { window_->apply(before_, beforeSong_, beforePart_); }
    void redo() override { window_->apply(after_, afterSong_, afterPart_); }

private:
    SongsWindow *window_;
    songs::Library before_, after_;
    int beforeSong_, beforePart_, afterSong_, afterPart_;
};
namespace {

// The longest pause a set entry takes, in seconds: one hour.
constexpr double kMaxPause = 3600.0;

// The names of songs or set lists.
template <typename T> QStringList names(const std::vector<T> &items)
{
    QStringList list;
    for (const T &item : items)
        list << item.name;
    return list;
}

// A negative pause means waiting for a key and is shown as the key word; any other is shown as its
// number of seconds.
QString pauseText(double seconds) { return seconds < 0 ? Glob::L_SG_Key() : songs::numberText(seconds); }

// Adds each entry's song length and its pause; a pause for a key counts 0 and an entry naming a
// missing song adds only its pause. For example, songs of 180 s and 240 s with pauses of 10 s and
// -1 give 430 s.
double setSeconds(const songs::Library &library, const songs::SetList &set)
{
    double total = 0.0;
    for (const songs::SetEntry &e : set.entries) {
        if (const songs::Song *s = library.song(e.song))
            total += songs::SongTiming(*s).seconds();
        total += std::max(e.pauseSeconds, 0.0);
    }
    return total;
}

} // namespace

void SongsWindow::wireLibrary()
{
    // Choosing a song refills its controls, except while the list itself is being refilled.
    connect(SongList, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_)
            refreshSong();
    });
    connect(SetLists, &QListWidget::currentRowChanged, this, [this] {
        if (!filling_) {
            refreshSetTable();
            refreshTimes(); // the set's length
        }
    });
    connect(NewSong, &QPushButton::clicked, this, [this] {
        songs::Library l = library_;
        songs::Song s;
        // The new song gets a name no other song has, and one default part so it can be played and
        // edited at once.
        s.name = songs::uniqueName(Glob::L_SG_NewSongName(), names(l.songs));
        s.parts.push_back(songs::Part());
        l.songs.push_back(s);
        change(NewSong->text(), l, int(l.songs.size()) - 1, 0);
        // The name field gets the focus with its text selected, so typing replaces the new song's
        // name.
        SongName->setFocus();
        SongName->selectAll();
    });
    connect(CopySong, &QPushButton::clicked, this, [this] {
        const int i = currentSong();
        if (i < 0)
            return;
        songs::Library l = library_;
        songs::Song s = l.songs[size_t(i)];
        s.name = songs::uniqueName(s.name, names(l.songs));
        // The copy goes right after the original, under a unique name made from the original's.
        l.songs.insert(l.songs.begin() + i + 1, s);
        change(CopySong->text(), l, i + 1, 0);
    });
    connect(DeleteSong, &QPushButton::clicked, this, [this] {
        const int i = currentSong();
        if (i < 0)
            return;
        songs::Library l = library_;
        const QString name = l.songs[size_t(i)].name;
        l.songs.erase(l.songs.begin() + i);
        // A set list names its songs: the deleted one leaves them (undo brings both back).
        for (songs::SetList &set : l.setLists)
            std::erase_if(set.entries, [&name](const songs::SetEntry &e) { return e.song == name; });
        // The song now at the deleted one's place is chosen, or the last one when the last was
        // deleted; with no song left this is -1.
        change(DeleteSong->text(), l, std::min(i, int(l.songs.size()) - 1), 0);
    });
    connect(ImportMap, &QPushButton::clicked, this, [this] {
        const QString path =
            QFileDialog::getOpenFileName(this, ui::withoutColon(Glob::L_SG_Import()), QString(),
                                         Glob::L_SG_MapFiles() + QStringLiteral(";;") + Glob::L_SG_AllFiles());
        if (!path.isEmpty())
            importMap(path);
    });
    connect(ExportMap, &QPushButton::clicked, this, [this] {
        if (currentSong() < 0)
            return;
        const QString path =
            QFileDialog::getSaveFileName(this, ui::withoutColon(Glob::L_SG_Export()),
                                         library_.songs[size_t(currentSong())].name + QStringLiteral(".txt"),
                                         Glob::L_SG_MapFiles() + QStringLiteral(";;") + Glob::L_SG_AllFiles());
        if (!path.isEmpty())
            exportMap(path);
    });
    connect(SongName, &QLineEdit::editingFinished, this, [this] {
        const int i = currentSong();
        const QString name = SongName->text().trimmed();
        // Finishing the edit without changing the name does nothing; the check against the song
        // itself comes first, so the taken-name test below only finds other songs.
        if (i < 0 || name == library_.songs[size_t(i)].name)
            return;
        // An empty or taken name is refused with a message and the field shows the old name again.
        if (name.isEmpty() || library_.song(name)) {
            setStatus(name.isEmpty() ? Glob::L_SG_NameEmpty() : Glob::L_SG_NameTaken(), true);
            SongName->setText(library_.songs[size_t(i)].name);
            return;
        }
        songs::Library l = library_;
        const QString old = l.songs[size_t(i)].name;
        l.songs[size_t(i)].name = name;
        // Every set-list entry naming the old name follows the rename, so set lists keep the song.
        for (songs::SetList &set : l.setLists)
            for (songs::SetEntry &e : set.entries)
                if (e.song == old)
                    e.song = name;
        change(Glob::L_SG_Name(), l, i, currentPart());
    });
    connect(UnitList, &QComboBox::currentIndexChanged, this, [this](int index) {
        const int i = currentSong();
        // filling_ keeps refreshSong's own setting of the unit from counting as an edit.
        if (filling_ || i < 0 || index < 0)
            return;
        songs::Library l = library_;
        l.songs[size_t(i)].unit = 2 << index; // 2, 4, 8
        change(Glob::L_SG_Unit(), l, i, currentPart());
    });
    connect(PartsTable, &QTableWidget::itemChanged, this, &SongsWindow::partEdited);
    // The first argument of currentCellChanged is the new current row.
    connect(PartsTable, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_ && row >= 0)
            Timeline->setChosenPart(row);
    });
    connect(Timeline, &ui::SongTimeline::partChosen, this,
            [this](int part) { PartsTable->setCurrentCell(part, std::max(PartsTable->currentColumn(), 0)); });
    connect(Timeline, &ui::SongTimeline::playRequested, this,
            [this](int part, qint64 bar) { playSong(currentSong(), part, bar); });
    connect(AddPart, &QPushButton::clicked, this, [this] {
        const int i = currentSong();
        if (i < 0) {
            setStatus(Glob::L_SG_NoSong(), true);
            return;
        }
        songs::Library l = library_;
        auto &parts = l.songs[size_t(i)].parts;
        // The new part goes right after the chosen part, or at the end when none is chosen.
        const int at = currentPart() < 0 ? int(parts.size()) : currentPart() + 1;
        // A new part goes on as the one before it ends: its meter, end tempo and pattern.
        songs::Part p = at > 0 ? parts[size_t(at - 1)] : songs::Part();
        p.label.clear();
        // A ramp's next part starts at the ramp's end tempo, and a part with beat tempos at its
        // last one; otherwise the tempo is kept. Clearing tempoEnd and beatTempos makes the new
        // part steady and unlabelled.
        if (p.ramp())
            p.tempo = p.tempoEnd;
        else if (!p.beatTempos.empty())
            p.tempo = p.beatTempos.back();
        p.tempoEnd = 0.0;
        p.beatTempos.clear();
        parts.insert(parts.begin() + at, p);
        change(AddPart->text(), l, i, at);
    });
    connect(RemovePart, &QPushButton::clicked, this, [this] {
        const int i = currentSong();
        const int at = currentPart();
        if (i < 0 || at < 0)
            return;
        songs::Library l = library_;
        auto &parts = l.songs[size_t(i)].parts;
        parts.erase(parts.begin() + at);
        // After removing the only part, the part to choose is -1, which apply leaves unchosen.
        change(RemovePart->text(), l, i, std::min(at, int(parts.size()) - 1));
    });
    // Swaps the chosen part with its neighbour; at either end nothing changes, and the chosen row
    // follows the moved part.
    const auto move = [this](int delta) {
        const int i = currentSong();
        const int at = currentPart();
        if (i < 0 || at < 0)
            return;
        songs::Library l = library_;
        auto &parts = l.songs[size_t(i)].parts;
        const int to = at + delta;
        if (to < 0 || to >= int(parts.size()))
            return;
        std::swap(parts[size_t(at)], parts[size_t(to)]);
        change(delta < 0 ? PartUp->text() : PartDown->text(), l, i, to);
    };
    connect(PartUp, &QPushButton::clicked, this, [move] { move(-1); });
    connect(PartDown, &QPushButton::clicked, this, [move] { move(1); });
    connect(UndoButton, &QPushButton::clicked, undo_, &QUndoStack::undo);
    connect(RedoButton, &QPushButton::clicked, undo_, &QUndoStack::redo);
    // The Undo and Redo buttons are enabled only while the stack has something to undo or redo;
    // both start disabled.
    connect(undo_, &QUndoStack::canUndoChanged, UndoButton, &QPushButton::setEnabled);
    connect(undo_, &QUndoStack::canRedoChanged, RedoButton, &QPushButton::setEnabled);
    UndoButton->setEnabled(false);
    RedoButton->setEnabled(false);

    connect(NewSet, &QPushButton::clicked, this, [this] {
        songs::Library l = library_;
        songs::SetList set;
        set.name = songs::uniqueName(Glob::L_SG_NewSetName(), names(l.setLists));
        l.setLists.push_back(set);
        change(NewSet->text(), l, currentSong(), currentPart());
        // The push has already run apply, so library_ holds the new set list, which is the last
        // one.
        SetLists->setCurrentRow(int(library_.setLists.size()) - 1);
    });
    connect(DeleteSet, &QPushButton::clicked, this, [this] {
        const int s = currentSet();
        if (s < 0)
            return;
        songs::Library l = library_;
        // Deleting a set list leaves its songs in the library.
        l.setLists.erase(l.setLists.begin() + s);
        change(DeleteSet->text(), l, currentSong(), currentPart());
    });
    connect(SetLists, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        const int s = SetLists->row(item);
        if (filling_ || s < 0)
            return;
        // The set list's name was typed into its editable row.
        const QString name = item->text().trimmed();
        songs::Library l = library_;
        const bool taken = std::any_of(l.setLists.begin(), l.setLists.end(),
                                       [&name](const songs::SetList &x) { return x.name == name; });
        // A name matching the set's own current name is also counted as taken; it shows no
        // message, since nothing changed.
        if (name.isEmpty() || taken) {
            if (name != l.setLists[size_t(s)].name)
                setStatus(name.isEmpty() ? Glob::L_SG_NameEmpty() : Glob::L_SG_NameTaken(), true);
            // The list is rebuilt after this signal returns rather than inside it, so the item
            // that sent the signal is not deleted while it is being handled.
            QTimer::singleShot(0, this, [this] { refreshLists(); });
            return;
        }
        l.setLists[size_t(s)].name = name;
        change(Glob::L_SG_Name(), l, currentSong(), currentPart());
    });
    connect(AddToSet, &QPushButton::clicked, this, [this] {
        const int s = currentSet();
        const int i = currentSong();
        if (s < 0 || i < 0) {
            setStatus(s < 0 ? Glob::L_SG_NoSet() : Glob::L_SG_NoSong(), true);
            return;
        }
        songs::Library l = library_;
        // An entry names its song and starts with no pause.
        l.setLists[size_t(s)].entries.push_back({l.songs[size_t(i)].name, 0.0});
        change(AddToSet->text(), l, i, currentPart());
    });
    connect(RemoveFromSet, &QPushButton::clicked, this, [this] {
        const int s = currentSet();
        const int row = SetTable->currentRow();
        if (s < 0 || row < 0)
            return;
        songs::Library l = library_;
        auto &entries = l.setLists[size_t(s)].entries;
        // A table row beyond the set's entries is ignored.
        if (row >= int(entries.size()))
            return;
        entries.erase(entries.begin() + row);
        change(RemoveFromSet->text(), l, currentSong(), currentPart());
    });
    connect(SetTable, &QTableWidget::itemChanged, this, &SongsWindow::pauseEdited);
}

// ---- the library -------------------------------------------------------------------------------

void SongsWindow::saveNow()
{
    // Stopping the timer keeps a save done here from being done again when the timer would have
    // fired.
    saveTimer_->stop();
    const QString error = songs::saveLibrary(songs::libraryPath(), library_);
    if (!error.isEmpty())
        setStatus(Glob::L_SG_SaveFailed().arg(error), true);
    else if (Status->property("problem").toBool())
        setStatus(QString());
}

void SongsWindow::loadLibrary()
{
    // A change still waiting is written to the file before the file is read again.
    if (saveTimer_->isActive())
        saveNow();
    loaded_ = true;
    const QString path = songs::libraryPath();
    const songs::LoadedLibrary loaded = songs::loadLibrary(path);
    // The undo history is cleared: its commands hold the library from before the load.
    undo_->clear();
    filling_ = true;
    library_ = loaded.library;
    filling_ = false;
    refreshLists();
    // The first song is chosen, or none in an empty library.
    chooseSong(library_.songs.empty() ? -1 : 0);
    if (loaded.problem)
        setStatus(Glob::L_SG_Damaged().arg(path, loaded.problem->text(), loaded.keptAs), true);
    else
        setStatus(QString());
}

// The list's row is checked against the library, so a row the list still shows for a song that is
// no longer there gives -1.
int SongsWindow::currentSong() const
{
    const int i = SongList->currentRow();
    return i >= 0 && i < int(library_.songs.size()) ? i : -1;
}

int SongsWindow::currentSet() const
{
    const int i = SetLists->currentRow();
    return i >= 0 && i < int(library_.setLists.size()) ? i : -1;
}

// Gives -1 when no song is chosen or the table's row is beyond the song's parts.
int SongsWindow::currentPart() const
{
    const int i = currentSong();
    const int row = PartsTable->currentRow();
    return i >= 0 && row >= 0 && row < int(library_.songs[size_t(i)].parts.size()) ? row : -1;
}

void SongsWindow::chooseSong(int index)
{
    SongList->setCurrentRow(index);
    refreshSong();
}

// The song and part chosen now become the command's before-state; pushing runs redo at once, which
// applies the edited library.
void SongsWindow::change(const QString &what, const songs::Library &edited, int song, int part)
{
    undo_->push(
        new LibraryChange(this, ui::withoutColon(what), library_, edited, currentSong(), currentPart(), song, part));
}

void SongsWindow::apply(const songs::Library &library, int song, int part)
{
    // Undo, redo and each new change all replace the library here.
    library_ = library;
    // Written as soon as the window has drawn the change (several changes at once, once).
    saveTimer_->start();
    if (playing_) {
        // The song playing keeps its place in the library under its name.
        const auto it = std::find_if(library_.songs.begin(), library_.songs.end(),
                                     [this](const songs::Song &s) { return s.name == playing_->song.name; });
        // The playing song is found by its name when it started; after it is deleted or renamed
        // its index becomes -1.
        playing_->songIndex = it == library_.songs.end() ? -1 : int(it - library_.songs.begin());
    }
    refreshLists();
    SongList->setCurrentRow(song);
    refreshSong();
    // A part out of range, -1 included, leaves the row that refreshSong kept.
    if (part >= 0 && part < PartsTable->rowCount())
        PartsTable->setCurrentCell(part, std::max(PartsTable->currentColumn(), 0));
}

// Keeps the chosen rows across the rebuild: the song row is clamped to the last song and stays -1
// when none was chosen; the set row becomes 0 when there are sets and none was chosen. For
// example, set row 5 with 3 sets gives 2, and set row -1 with 3 sets gives 0.
void SongsWindow::refreshLists()
{
    filling_ = true;
    const int song = SongList->currentRow();
    const int set = SetLists->currentRow();
    SongList->clear();
    for (const songs::Song &s : library_.songs)
        SongList->addItem(s.name);
    SongList->setCurrentRow(std::min(song, SongList->count() - 1));
    SetLists->clear();
    for (const songs::SetList &s : library_.setLists) {
        auto *item = new QListWidgetItem(s.name, SetLists);
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    SetLists->setCurrentRow(std::min(std::max(set, SetLists->count() > 0 ? 0 : -1), SetLists->count() - 1));
    filling_ = false;
    // Called after filling_ is reset, since refreshSetTable sets and resets it itself.
    refreshSetTable();
}

// With no song chosen an empty song is shown and every song control is disabled, so the rest runs
// over zero parts.
void SongsWindow::refreshSong()
{
    const int i = currentSong();
    filling_ = true;
    const bool any = i >= 0;
    for (QWidget *w : std::initializer_list<QWidget *> {SongName, UnitList, CopySong, DeleteSong, ExportMap, AddPart,
                                                        RemovePart, PartUp, PartDown, PlayButton, PartsTable})
        w->setEnabled(any);
    const songs::Song empty;
    const songs::Song &s = any ? library_.songs[size_t(i)] : empty;
    SongName->setText(s.name);
    // Unit 2 shows as index 0 and unit 8 as index 2; any other unit shows as index 1.
    UnitList->setCurrentIndex(s.unit == 2 ? 0 : s.unit == 8 ? 2 : 1);
    const int row = PartsTable->currentRow();
    const int column = std::max(PartsTable->currentColumn(), 0);
    // Cell items are kept between refreshes and made only for new rows. The columns from Start on
    // are not editable; refreshTimes writes the Start and Duration ones.
    PartsTable->setRowCount(int(s.parts.size()));
    for (int r = 0; r < int(s.parts.size()); ++r) {
        for (int c = 0; c < songs::kColumns; ++c) {
            QTableWidgetItem *item = PartsTable->item(r, c);
            if (!item) {
                item = new QTableWidgetItem();
                if (c >= int(Column::Start))
                    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
                if (c != int(Column::Label) && c != int(Column::Tempo) && c != int(Column::Pattern))
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                PartsTable->setItem(r, c, item);
            }
            if (c < int(Column::Start))
                item->setText(songs::cellText(s.parts[size_t(r)], Column(c)));
            // A screen reader says what an empty label cell is.
            if (c == int(Column::Label))
                item->setData(Qt::AccessibleTextRole, item->text().isEmpty() ? Glob::L_SG_NoLabel() : QVariant());
        }
    }
    if (!s.parts.empty())
        PartsTable->setCurrentCell(std::clamp(row, 0, int(s.parts.size()) - 1), column);
    filling_ = false;
    Timeline->setSong(s);
    Timeline->setChosenPart(std::max(PartsTable->currentRow(), 0));
    refreshTimes();
}

void SongsWindow::refreshTimes()
{
    const int i = currentSong();
    const songs::Song empty;
    const songs::Song &s = i >= 0 ? library_.songs[size_t(i)] : empty;
    // The song's starts and lengths are computed once here and written into the read-only columns.
    const songs::SongTiming timing(s);
    filling_ = true;
    for (int r = 0; r < timing.parts() && r < PartsTable->rowCount(); ++r) {
        PartsTable->item(r, int(Column::Start))->setText(songs::durationText(timing.partStart(r)));
        PartsTable->item(r, int(Column::Duration))->setText(songs::durationText(timing.partSeconds(r)));
    }
    filling_ = false;
    const int set = currentSet();
    double total = timing.seconds();
    QString totals = Glob::L_SG_TotalSong().arg(songs::durationText(timing.seconds()));
    // When a set is chosen, the total that the disk line uses is the set's length, not the song's.
    if (set >= 0) {
        total = setSeconds(library_, library_.setLists[size_t(set)]);
        totals += QStringLiteral(" · ")
                  + Glob::L_SG_TotalSet().arg(library_.setLists[size_t(set)].name, songs::durationText(total));
    }
    TotalsLabel->setText(totals);
    // Without a recording the disk line says that there is none.
    DiskLabel->setText(recording_ ? songs::diskUseText(total, *recording_) : Glob::L_SG_NoDisk());
}

// Rebuilds every row's items from the chosen set; an entry whose song is not in the library is
// drawn red. The chosen row is kept, clamped to the entries, in the pause column, and the set's
// controls are enabled only when a set is chosen.
void SongsWindow::refreshSetTable()
{
    const int s = currentSet();
    filling_ = true;
    const std::vector<songs::SetEntry> none;
    const auto &entries = s >= 0 ? library_.setLists[size_t(s)].entries : none;
    const int row = SetTable->currentRow();
    SetTable->setRowCount(int(entries.size()));
    for (int r = 0; r < int(entries.size()); ++r) {
        auto *name = new QTableWidgetItem(entries[size_t(r)].song);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        if (!library_.song(entries[size_t(r)].song))
            name->setForeground(QColor(0xE0, 0x60, 0x60));
        SetTable->setItem(r, 0, name);
        auto *pause = new QTableWidgetItem(pauseText(entries[size_t(r)].pauseSeconds));
        pause->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        SetTable->setItem(r, 1, pause);
    }
    if (!entries.empty())
        SetTable->setCurrentCell(std::clamp(row, 0, int(entries.size()) - 1), 1);
    for (QWidget *w : std::initializer_list<QWidget *> {DeleteSet, SetTable, AddToSet, RemoveFromSet, PlaySetButton})
        w->setEnabled(s >= 0);
    filling_ = false;
}

// Edits a copy of the part through editCell. A refused text shows the reason and puts the part's
// own text back; a text that leaves the part unchanged is rewritten as the part writes it; any
// other edit is pushed with the column's header as its undo name.
void SongsWindow::partEdited(QTableWidgetItem *item)
{
    if (filling_)
        return;
    const int i = currentSong();
    const int row = item->row();
    // An item whose row is beyond the song's parts is ignored.
    if (i < 0 || row < 0 || row >= int(library_.songs[size_t(i)].parts.size()))
        return;
    songs::Library l = library_;
    songs::Part &p = l.songs[size_t(i)].parts[size_t(row)];
    const Column column = Column(item->column());
    if (const std::optional<QString> refused = songs::editCell(p, column, item->text())) {
        setStatus(*refused, true);
        filling_ = true;
        item->setText(songs::cellText(library_.songs[size_t(i)].parts[size_t(row)], column));
        filling_ = false;
        return;
    }
    if (p == library_.songs[size_t(i)].parts[size_t(row)]) {
        filling_ = true;
        item->setText(songs::cellText(p, column)); // as the part writes it
        filling_ = false;
        return;
    }
    setStatus(QString());
    change(PartsTable->horizontalHeaderItem(item->column())->text(), l, i, row);
}

// Reads a pause cell: a number of seconds, or the translated key word (in any case) or "key",
// which stand for -1, waiting for a key. Accepted values are -1 and 0 to 3600: "90" gives 90,
// while "-2" or "4000" are refused and the table is rebuilt after this signal returns.
void SongsWindow::pauseEdited(QTableWidgetItem *item)
{
    const int s = currentSet();
    if (filling_ || s < 0 || item->column() != 1 || item->row() >= int(library_.setLists[size_t(s)].entries.size()))
        return;
    const QString text = item->text().trimmed();
    bool ok = false;
    double seconds = text.toDouble(&ok);
    if (!ok && (text.compare(Glob::L_SG_Key(), Qt::CaseInsensitive) == 0 || text == QLatin1String("key")))
        seconds = -1.0, ok = true;
    if (!ok || seconds > kMaxPause || (seconds < 0.0 && seconds != -1.0)) {
        setStatus(Glob::L_SG_BadPause().arg(Glob::L_SG_Key()), true);
        QTimer::singleShot(0, this, [this] { refreshSetTable(); });
        return;
    }
    songs::Library l = library_;
    l.setLists[size_t(s)].entries[size_t(item->row())].pauseSeconds = seconds;
    const int row = item->row();
    // The undo name is the pause column's header, the second line of the headers text.
    change(Glob::L_SG_SetHead().split(QLatin1Char('\n')).value(1), l, currentSong(), currentPart());
    // The rebuilt table chooses the edited row's pause cell again.
    SetTable->setCurrentCell(row, 1);
}

bool SongsWindow::importMap(const QString &path)
{
    QFile f(path);
    // A file that cannot be opened or is larger than 16 MiB is refused without being read.
    if (!f.open(QIODevice::ReadOnly) || f.size() > 16 * 1024 * 1024) {
        setStatus(Glob::L_SG_ImportFailed().arg(QFileInfo(path).fileName(), f.errorString()), true);
        return false;
    }
    // The file is read as UTF-8; a parse error or a map with no parts is refused with a message.
    songs::ParsedMap map = songs::parseTempoMap(QString::fromUtf8(f.readAll()));
    if (map.error || map.song.parts.empty()) {
        setStatus(Glob::L_SG_ImportFailed().arg(QFileInfo(path).fileName(),
                                                map.error ? map.error->text() : Glob::L_SG_NoParts()),
                  true);
        return false;
    }
    songs::Library l = library_;
    // The new song is named after the file without its extension, made unique among the songs,
    // appended and chosen.
    map.song.name = songs::uniqueName(QFileInfo(path).completeBaseName(), names(l.songs));
    l.songs.push_back(map.song);
    change(Glob::L_SG_Import(), l, int(l.songs.size()) - 1, 0);
    setStatus(Glob::L_SG_Imported().arg(map.song.name).arg(map.song.parts.size()));
    return true;
}

bool SongsWindow::exportMap(const QString &path)
{
    const int i = currentSong();
    if (i < 0)
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves any existing file unchanged.
    QSaveFile f(path);
    const QByteArray text = songs::tempoMapText(library_.songs[size_t(i)]).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        setStatus(Glob::L_SG_ExportFailed().arg(QFileInfo(path).fileName(), f.errorString()), true);
        return false;
    }
    setStatus(Glob::L_PR_Saved().arg(QFileInfo(path).fileName()));
    return true;
}

void SongsWindow::setRecording(const std::optional<storage::Recording> &recording)
{
    // The disk line depends on the recording, so the times are shown again.
    recording_ = recording;
    refreshTimes();
}
