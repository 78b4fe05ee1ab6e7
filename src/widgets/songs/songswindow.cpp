/*
 * Builds the Songs window's controls and keys, and handles its window-wide keys, closing and
 * destruction. The constructor first makes three timers: a single-shot save timer with a zero
 * interval that runs saveNow, a single-shot pause timer that runs nextInSet, and a precise 33 ms
 * timer that moves the timeline's heard line between beats. buildControls then lays out both
 * columns, adds the window's shortcut actions and calls wireLibrary; refreshLists and refreshSong
 * fill the controls. An event filter on every child that exists at the end of the constructor
 * turns a plain space, Return or Enter into play, stop or the next song of a set. Closing the
 * window stops playback and writes any change not yet saved.
 */
#include "widgets/songs/songswindow.h"

#include "logic/base/catalogue.h"
#include "logic/songs/songedit.h"
#include "logic/songs/tempomap.h"
#include "widgets/common/style.h"
#include "widgets/songs/songtimeline.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using songs::Column;

namespace {

// Sets the object name and the 13-point font, and sets an accessible name (without its colon) only
// when one is given; the widget is returned so that a control can be made and named in one
// expression.
template <typename W> W *named(W *w, const char *name, const QString &accessible = QString())
{
    w->setObjectName(QLatin1String(name));
    w->setFont(ui::arial(13));
    if (!accessible.isEmpty())
        w->setAccessibleName(ui::withoutColon(accessible));
    return w;
}

// The button's accessible name is its own text without the colon.
QPushButton *button(QWidget *parent, const char *name, const QString &text)
{
    return named(new QPushButton(text, parent), name, text);
}

// Binds the bold label to buddy so that the label's mnemonic moves focus there, and gives buddy
// the heading's text, without the colon, as its accessible name.
QLabel *heading(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ui::arial(13, true));
    label->setBuddy(buddy);
    buddy->setAccessibleName(ui::withoutColon(text));
    return label;
}

} // namespace

SongsWindow::SongsWindow(QWidget *parent) : QWidget(parent, Qt::Window), undo_(new QUndoStack(this))
{
    setObjectName(QStringLiteral("SongsWindow"));
    // Closing this window alone never ends the application.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Glob::L_SG_Title());
    setAccessibleName(Glob::L_SG_Title());
    setPalette(ui::darkWindowPalette(palette()));
    setAutoFillBackground(true);
    saveTimer_ = new QTimer(this);
    saveTimer_->setObjectName(QStringLiteral("SaveTimer"));
    saveTimer_->setSingleShot(true);
    saveTimer_->setInterval(0);
    connect(saveTimer_, &QTimer::timeout, this, &SongsWindow::saveNow);
    pauseTimer_ = new QTimer(this);
    pauseTimer_->setObjectName(QStringLiteral("PauseTimer"));
    pauseTimer_->setSingleShot(true);
    connect(pauseTimer_, &QTimer::timeout, this, &SongsWindow::nextInSet);
    moveTimer_ = new QTimer(this);
    moveTimer_->setObjectName(QStringLiteral("MoveTimer"));
    moveTimer_->setTimerType(Qt::PreciseTimer);
    // About thirty moves a second, precise so the line moves evenly.
    moveTimer_->setInterval(33);
    connect(moveTimer_, &QTimer::timeout, this, [this] {
        // Nothing moves before a beat of the song itself is heard: during the count-in heard is
        // below firstBeat.
        if (!playing_ || playing_->heard < playing_->firstBeat)
            return;
        // Between two heard beats the line moves with the clock, never past the next beat.
        const double at = playing_->timing.position(playing_->heard);
        const double next = playing_->timing.position(playing_->heard + 1);
        // For example, with the heard beat at 12.0 and the next at 12.5, 300 ms after the beat the
        // line is at 12.3; after 700 ms it stays at 12.5 until the next beat is heard.
        Timeline->setHeard(std::min(at + double(sinceBeat_.elapsed()) / 1000.0, next));
    });
    buildControls();
    refreshLists();
    refreshSong();
    resize(1180, 720);
    // Each child that exists at this point, labels and the timeline included, passes its events
    // through eventFilter first.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The library column takes stretch 0 and the song column stretch 1, so all extra width goes to the
// parts table and timeline; wireLibrary comes last because its connections use every control made
// here.
void SongsWindow::buildControls()
{
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(12, 10, 12, 10);
    root->setSpacing(12);

    // The library: songs, then set lists.
    auto *left = new QVBoxLayout();
    root->addLayout(left, 0);
    SongList = named(new QListWidget(this), "SongList");
    SongList->setMinimumWidth(250);
    left->addWidget(heading(Glob::L_SG_Songs(), SongList, this));
    // The song list, set lists and set table share the column's height 2 : 1 : 2.
    left->addWidget(SongList, 2);
    auto *songButtons = new QGridLayout();
    left->addLayout(songButtons);
    NewSong = button(this, "NewSong", Glob::L_SG_New());
    CopySong = button(this, "CopySong", Glob::L_SG_Copy());
    DeleteSong = button(this, "DeleteSong", Glob::L_SG_Delete());
    ImportMap = button(this, "ImportMap", Glob::L_SG_Import());
    ExportMap = button(this, "ExportMap", Glob::L_SG_Export());
    songButtons->addWidget(NewSong, 0, 0);
    songButtons->addWidget(CopySong, 0, 1);
    songButtons->addWidget(DeleteSong, 0, 2);
    // Import and Export each span all three button columns.
    songButtons->addWidget(ImportMap, 1, 0, 1, 3);
    songButtons->addWidget(ExportMap, 2, 0, 1, 3);

    SetLists = named(new QListWidget(this), "SetLists");
    left->addWidget(heading(Glob::L_SG_SetLists(), SetLists, this));
    left->addWidget(SetLists, 1);
    auto *setButtons = new QHBoxLayout();
    left->addLayout(setButtons);
    NewSet = button(this, "NewSet", Glob::L_SG_NewSet());
    DeleteSet = button(this, "DeleteSet", Glob::L_SG_DeleteSet());
    setButtons->addWidget(NewSet);
    setButtons->addWidget(DeleteSet);
    SetTable = named(new QTableWidget(0, 2, this), "SetTable");
    // The two headers come from one translated text split on newlines: the song, then the pause
    // that follows it.
    SetTable->setHorizontalHeaderLabels(Glob::L_SG_SetHead().split(QLatin1Char('\n')));
    SetTable->setAccessibleName(Glob::L_SG_SetTable());
    // The tooltip names the word that, typed as a pause, makes the set wait for a key.
    SetTable->setToolTip(Glob::L_SG_SetHelp().arg(Glob::L_SG_Key()));
    SetTable->setAccessibleDescription(SetTable->toolTip());
    SetTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SetTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    SetTable->verticalHeader()->setDefaultSectionSize(22);
    SetTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    SetTable->setSelectionMode(QAbstractItemView::SingleSelection);
    left->addWidget(SetTable, 2);
    auto *entryButtons = new QHBoxLayout();
    left->addLayout(entryButtons);
    AddToSet = button(this, "AddToSet", Glob::L_SG_AddToSet());
    RemoveFromSet = button(this, "RemoveFromSet", Glob::L_SG_RemoveFromSet());
    entryButtons->addWidget(AddToSet);
    entryButtons->addWidget(RemoveFromSet);

    // The song: name and unit, timeline, parts, playback.
    auto *right = new QVBoxLayout();
    root->addLayout(right, 1);
    auto *nameRow = new QHBoxLayout();
    right->addLayout(nameRow);
    SongName = named(new QLineEdit(this), "SongName");
    SongName->setMaxLength(80);
    UnitList = named(new QComboBox(this), "UnitList");
    // The unit texts are taken in the order the unit handler expects: index 0, 1 and 2 stand for
    // units 2, 4 and 8.
    UnitList->addItems(Glob::L_SG_Units().split(QLatin1Char('\n')));
    nameRow->addWidget(heading(Glob::L_SG_Name(), SongName, this));
    nameRow->addWidget(SongName, 1);
    nameRow->addWidget(heading(Glob::L_SG_Unit(), UnitList, this));
    nameRow->addWidget(UnitList);

    Timeline = new ui::SongTimeline(this);
    Timeline->setMinimumHeight(120);
    right->addWidget(Timeline);

    PartsTable = named(new QTableWidget(0, songs::kColumns, this), "PartsTable", Glob::L_SG_Parts());
    PartsTable->setHorizontalHeaderLabels(Glob::L_SG_PartsHead().split(QLatin1Char('\n')));
    PartsTable->setToolTip(Glob::L_SG_PartsHelp());
    PartsTable->setAccessibleDescription(Glob::L_SG_PartsHelp());
    PartsTable->verticalHeader()->setDefaultSectionSize(22);
    // Widths for the texts they hold (not measured over every row: a song may have thousands).
    const int widths[songs::kColumns] = {100, 56, 70, 0, 86, 90, 74, 158, 158};
    for (int c = 0; c < songs::kColumns; ++c) {
        if (widths[c] > 0)
            PartsTable->setColumnWidth(c, widths[c]);
    }
    // The Tempo column takes the table's spare width; no column can be made narrower than 50
    // pixels.
    PartsTable->horizontalHeader()->setSectionResizeMode(int(Column::Tempo), QHeaderView::Stretch);
    PartsTable->horizontalHeader()->setMinimumSectionSize(50);
    PartsTable->setSelectionBehavior(QAbstractItemView::SelectItems);
    PartsTable->setSelectionMode(QAbstractItemView::SingleSelection);
    // A cell's editor opens on a double click, the platform's edit key or any typed key.
    PartsTable->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                | QAbstractItemView::AnyKeyPressed);
    PartsTable->setTabKeyNavigation(false); // Tab leaves the table, as everywhere else
    right->addWidget(PartsTable, 1);

    auto *partButtons = new QHBoxLayout();
    right->addLayout(partButtons);
    AddPart = button(this, "AddPart", Glob::L_SG_AddPart());
    RemovePart = button(this, "RemovePart", Glob::L_SG_RemovePart());
    PartUp = button(this, "PartUp", Glob::L_SG_PartUp());
    PartDown = button(this, "PartDown", Glob::L_SG_PartDown());
    UndoButton = button(this, "UndoButton", Glob::L_SG_Undo());
    RedoButton = button(this, "RedoButton", Glob::L_SG_Redo());
    for (QPushButton *b : {AddPart, RemovePart, PartUp, PartDown, UndoButton, RedoButton})
        partButtons->addWidget(b);

    auto *play = new QHBoxLayout();
    right->addLayout(play);
    CountInList = named(new QComboBox(this), "CountInList");
    CountInList->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    PlayButton = button(this, "PlayButton", Glob::L_SG_Play());
    PlaySetButton = button(this, "PlaySetButton", Glob::L_SG_PlaySet());
    StopButton = button(this, "StopButton", Glob::L_PR_Stop());
    play->addWidget(heading(Glob::L_PR_CountIn(), CountInList, this));
    play->addWidget(CountInList);
    play->addStretch(1);
    play->addWidget(PlayButton);
    play->addWidget(PlaySetButton);
    play->addWidget(StopButton);

    PositionLabel = named(new QLabel(Glob::L_SG_Stopped(), this), "PositionLabel", Glob::L_SG_PositionName());
    PositionLabel->setFont(ui::arial(16, true));
    TotalsLabel = named(new QLabel(this), "TotalsLabel", Glob::L_SG_TotalsName());
    DiskLabel = named(new QLabel(this), "DiskLabel", Glob::L_SG_DiskName());
    DiskLabel->setWordWrap(true);
    Status = named(new QLabel(this), "Status");
    Status->setWordWrap(true);
    auto *keys = new QLabel(Glob::L_SG_Keys(), this);
    keys->setFont(ui::arial(11));
    keys->setWordWrap(true);
    keys->setForegroundRole(QPalette::PlaceholderText);
    for (QLabel *l : {PositionLabel, TotalsLabel, DiskLabel, Status, keys})
        right->addWidget(l);

    // Keys of the whole window.
    const auto key = [this](const char *name, const QKeySequence &sequence, auto handler) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1String(name));
        a->setShortcut(sequence);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, handler);
    };
    key("NextSongKey", QKeySequence(Qt::Key_PageDown), [this] { stepSong(1); });
    key("PreviousSongKey", QKeySequence(Qt::Key_PageUp), [this] { stepSong(-1); });
    key("NextPartKey", QKeySequence(Qt::CTRL | Qt::Key_PageDown), [this] { stepPart(1); });
    key("PreviousPartKey", QKeySequence(Qt::CTRL | Qt::Key_PageUp), [this] { stepPart(-1); });
    key("UndoKey", QKeySequence::Undo, [this] { undo_->undo(); });
    key("RedoKey", QKeySequence::Redo, [this] { undo_->redo(); });
    // Closing goes through closeEvent, which stops playback and writes a pending save.
    key("CloseKey", QKeySequence(Qt::Key_Escape), [this] { close(); });

    wireLibrary();

    // Playing.
    connect(PlayButton, &QPushButton::clicked, this,
            [this] { playSong(currentSong(), std::max(currentPart(), 0), 0); });
    connect(PlaySetButton, &QPushButton::clicked, this,
            [this] { playSet(currentSet(), std::max(SetTable->currentRow(), 0)); });
    connect(StopButton, &QPushButton::clicked, this, &SongsWindow::stop);
}

// The "problem" property marks an error; saveNow reads it to clear an error once a save succeeds.
// Empty text never counts as a problem, and a problem is drawn in a reddish colour.
void SongsWindow::setStatus(const QString &text, bool problem)
{
    Status->setText(text);
    Status->setProperty("problem", problem && !text.isEmpty());
    ui::setTextColor(Status, problem ? QColor(0xFF, 0x80, 0x70) : ui::kTextColor);
    Status->setAccessibleName(text);
}

// ---- keys --------------------------------------------------------------------------------------

bool SongsWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    // The keypad modifier counts as plain so that the keypad's Enter works like Return.
    const bool plain = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
    // The space bar plays and stops, and Return goes on after a set's "wait for a key", from
    // wherever a text or a cell is not being typed.
    // (A cell's editor is made after the filters were installed: its keys stay its own.)
    const bool typing = qobject_cast<QLineEdit *>(watched) || qobject_cast<QComboBox *>(watched);
    // Line edits and combo boxes keep all their keys, and buttons keep the space bar to press
    // themselves.
    if (typing || !plain || qobject_cast<QPushButton *>(watched))
        return QWidget::eventFilter(watched, event);
    // This check comes before the space toggle, so while a set waits for a key, space goes on to
    // the next song instead of stopping.
    if (waitingForKey()
        && (key->key() == Qt::Key_Space || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        nextInSet();
        return true;
    }
    // The set list keeps its own space key; Return outside a wait goes on to the widget.
    if (key->key() == Qt::Key_Space && watched != SetLists) {
        // waiting_ also covers a timed pause between two songs, so space during any pause stops
        // the set.
        if (playing() || waiting_)
            stop();
        else
            playSong(currentSong(), std::max(currentPart(), 0), 0);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

SongsWindow::~SongsWindow()
{
    // A change still waiting for the save timer is written here; the timer is destroyed with the
    // window and would never fire.
    if (saveTimer_->isActive())
        saveNow();
}

void SongsWindow::closeEvent(QCloseEvent *event)
{
    // Stopping first asks the owner to stop the metronome before the pending change is written.
    stop();
    if (saveTimer_->isActive())
        saveNow();
    QWidget::closeEvent(event);
}
