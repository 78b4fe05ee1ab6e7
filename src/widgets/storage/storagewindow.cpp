/*
 * Builds the storage details window once, then redraws its figures from recording_ whenever the
 * recording, the file layout or the file-system format changes. refresh computes Figures from the
 * recording, fills the five result labels and selects the matching channel-layout preset. It then
 * fills the formats table, one row per entry of kFormats, and the file-systems table, one row per
 * kFileSystems, both through storage::plan. The free-space line is separate: refreshFreeSpace
 * reads the folder's disk and runs from refresh, from each edit of the folder, and on a timer that
 * runs only while the window is shown.
 */
#include "widgets/storage/storagewindow.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "widgets/common/style.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStorageInfo>
#include <QShortcut>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

using namespace storage;

namespace {

// Shown in place of any figure that cannot be computed.
const QString kDash = QStringLiteral("\u2014");

// Splits a newline-separated catalogue text into its entries; used for table heads and combo-box
// items.
QStringList lines(const QString &text) { return text.split(QLatin1Char('\n')); }

// A result label: readable by screen readers and reachable with the keyboard (selectable text).
QLabel *valueLabel(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    // The row name is kept as a property so showValue can rebuild the accessible name each time
    // the text changes.
    l->setProperty("rowName", accessibleName);
    l->setAccessibleName(accessibleName);
    l->setTextFormat(Qt::PlainText);
    l->setFont(ui::arial(14));
    l->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // StrongFocus makes the label a Tab stop, which is how keyboard users reach a result.
    l->setFocusPolicy(Qt::StrongFocus);
    return l;
}

// Sets a result's text; its accessible name says which result it is and what it reads.
void showValue(QLabel *l, const QString &text)
{
    l->setText(text);
    // Interface language 2 puts a no-break space before the colon; every other language gets the
    // colon alone.
    const QString colon = Glob::interfaceLanguage() == 2 ? QStringLiteral("\u00A0: ") : QStringLiteral(": ");
    l->setAccessibleName(l->property("rowName").toString() + colon + text);
}

QTableWidget *table(QWidget *parent, const char *name, const QString &accessibleName, const QStringList &heads)
{
    auto *t = new QTableWidget(parent);
    t->setObjectName(QLatin1String(name));
    t->setAccessibleName(accessibleName);
    t->setColumnCount(int(heads.size()));
    t->setHorizontalHeaderLabels(heads);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setTabKeyNavigation(false); // Tab leaves the table; the arrows move inside it
    t->setAlternatingRowColors(true);
    t->verticalHeader()->setVisible(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    t->horizontalHeader()->setStretchLastSection(true); // no empty frame right of the columns
    t->setFont(ui::arial(13));
    // Row height is the font height plus 8 pixels; fitRows multiplies this default by the row
    // count to size the table.
    t->verticalHeader()->setDefaultSectionSize(QFontMetrics(t->font()).height() + 8);
    return t;
}

void setCell(QTableWidget *t, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    // Enabled and selectable but not editable.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // Column 0 holds the row's name and keeps the default alignment; the other columns hold
    // figures, right-aligned.
    if (column > 0)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(row, column, item);
}

// A table exactly as high as its rows: every row shows without scrolling, and no empty band
// below them (the window is never narrower than the columns, see fitColumns).
void fitRows(QTableWidget *t, int rows)
{
    t->setRowCount(rows);
    t->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Header plus rows plus the frame on both sides. Example: a 20-pixel header, 4 rows of 24
    // pixels and a 1-pixel frame give 20 + 96 + 2 = 118 pixels.
    t->setFixedHeight(t->horizontalHeader()->sizeHint().height() + rows * t->verticalHeader()->defaultSectionSize()
                      + 2 * t->frameWidth());
}

// The table at least as wide as its columns' texts, so that nothing is cut off.
void fitColumns(QTableWidget *t)
{
    int width = 2 * t->frameWidth();
    for (int c = 0; c < t->columnCount(); ++c)
        width += std::max(t->horizontalHeader()->sectionSizeHint(c),
                          static_cast<const QAbstractItemView *>(t)->sizeHintForColumn(c));
    t->setMinimumWidth(width);
}

// Wav2GiB gets its own catalogue label; every other format shows formatName.
QString formatLabel(Format f) { return f == Format::Wav2GiB ? Glob::L_ST_Wav2GiB() : formatName(f); }

} // namespace

// units_ is set before build and refresh, which format every size and time with it.
StorageWindow::StorageWindow(QWidget *parent) : QWidget(parent, Qt::Window), units_(unitsForLanguage())
{
    setObjectName(QStringLiteral("StorageDetails"));
    setWindowTitle(Glob::L_ST_Title());
    setAccessibleName(Glob::L_ST_Title());
    QPalette pal = palette();
    pal.setColor(QPalette::Window, ui::kPageBackground);
    pal.setColor(QPalette::WindowText, ui::kTextColor);
    pal.setColor(QPalette::Base, QColor(0x1B, 0x1B, 0x1B));
    pal.setColor(QPalette::AlternateBase, QColor(0x24, 0x24, 0x24));
    pal.setColor(QPalette::Text, ui::kTextColor);
    pal.setColor(QPalette::Button, QColor(0x33, 0x33, 0x33));
    pal.setColor(QPalette::ButtonText, ui::kTextColor);
    pal.setColor(QPalette::PlaceholderText, QColor(0x99, 0x99, 0x99));
    setPalette(pal);
    setAutoFillBackground(true);
    // build must create every widget before refresh writes to them. Since recording_ starts empty,
    // the first refresh shows the no-recording state.
    build();
    refresh();
    // Escape closes it like the other windows.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
}

void StorageWindow::build()
{
    auto *root = new QVBoxLayout(this);

    auto *title = new QLabel(Glob::L_ST_Title(), this);
    title->setObjectName(QStringLiteral("StorageTitle"));
    title->setFont(ui::arialBlack(24));
    ui::setTextColor(title, QColor(0xFF, 0xDD, 0x00));
    root->addWidget(title);

    auto *form = new QFormLayout();
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    // Each bold label gets a trailing space and is the buddy of its field, so its mnemonic focuses
    // the field.
    const auto row = [&](const QString &name, QWidget *field) {
        auto *l = new QLabel(name + QLatin1Char(' '), this);
        l->setFont(ui::arial(14, true));
        l->setBuddy(field);
        form->addRow(l, field);
    };
    Quality = valueLabel(this, "StorageQuality", Glob::L_ST_Quality());
    Tracks = valueLabel(this, "StorageTracks", Glob::L_ST_Tracks());
    Duration = valueLabel(this, "StorageDuration", Glob::L_ST_Duration());
    Size = valueLabel(this, "StorageSize", Glob::L_ST_Size());
    Rate = valueLabel(this, "StorageRate", Glob::L_ST_Rate());
    row(Glob::L_ST_Quality(), Quality);
    row(Glob::L_ST_Tracks(), Tracks);
    row(Glob::L_ST_Duration(), Duration);
    row(Glob::L_ST_Size(), Size);
    row(Glob::L_ST_Rate(), Rate);

    ChannelLayout = new QComboBox(this);
    ChannelLayout->setObjectName(QStringLiteral("StorageChannelLayout"));
    ChannelLayout->setAccessibleName(Glob::L_ST_Layout());
    const QStringList layoutNames = lines(Glob::L_ST_Layouts());
    // Index 0 is Other, with data 0. Presets follow with their track count as data, so only a
    // positive value marks a preset.
    ChannelLayout->addItem(layoutNames.value(0), qint64(0));
    for (int i = 0; i < int(std::size(kChannelLayouts)); ++i)
        ChannelLayout->addItem(
            QStringLiteral("%1 (%2)").arg(layoutNames.value(i + 1), core::intText(kChannelLayouts[i].tracks)),
            kChannelLayouts[i].tracks);
    // A choice of the user (mouse or keyboard) sets the page's tracks; "Other" changes nothing.
    connect(ChannelLayout, &QComboBox::activated, this, [this](int index) {
        // activated fires only for the user's choice, not for setCurrentIndex in refresh, so
        // selecting the matching preset there never sends tracksChosen back to the page.
        const qint64 tracks = ChannelLayout->itemData(index).toLongLong();
        if (tracks > 0)
            Q_EMIT tracksChosen(tracks);
    });
    row(Glob::L_ST_Layout(), ChannelLayout);

    FileLayout = new QComboBox(this);
    FileLayout->setObjectName(QStringLiteral("StorageFileLayout"));
    FileLayout->setAccessibleName(Glob::L_ST_FileLayout());
    FileLayout->addItems(lines(Glob::L_ST_FileLayouts()));
    // The file layout changes every plan, so the whole window refreshes.
    connect(FileLayout, &QComboBox::currentIndexChanged, this, &StorageWindow::refresh);
    row(Glob::L_ST_FileLayout(), FileLayout);
    root->addLayout(form);

    const QStringList formatHeads = lines(Glob::L_ST_FormatHead());
    Formats = table(this, "StorageFormats", formatHeads.value(0), formatHeads);
    // The row counts are fixed by kFormats and kFileSystems, so each table's height is set once
    // here.
    fitRows(Formats, int(std::size(kFormats)));
    root->addWidget(Formats);

    auto *fsRow = new QHBoxLayout();
    auto *fsLabel = new QLabel(Glob::L_ST_FsFormat() + QLatin1Char(' '), this);
    fsLabel->setFont(ui::arial(14, true));
    FsFormat = new QComboBox(this);
    FsFormat->setObjectName(QStringLiteral("StorageFsFormat"));
    FsFormat->setAccessibleName(Glob::L_ST_FsFormat());
    // Item data is the Format value, read back by fillFileSystems.
    for (Format f : kFormats)
        FsFormat->addItem(formatLabel(f), int(f));
    fsLabel->setBuddy(FsFormat);
    connect(FsFormat, &QComboBox::currentIndexChanged, this, &StorageWindow::refresh);
    fsRow->addWidget(fsLabel);
    fsRow->addWidget(FsFormat);
    fsRow->addStretch(1);
    root->addLayout(fsRow);

    const QStringList fsHeads = lines(Glob::L_ST_FsHead());
    FileSystems = table(this, "StorageFileSystems", fsHeads.value(0), fsHeads);
    fitRows(FileSystems, int(std::size(kFileSystems)));
    root->addWidget(FileSystems);

    auto *note = new QLabel(Glob::L_ST_NotCompressed(), this);
    note->setObjectName(QStringLiteral("StorageNote"));
    note->setWordWrap(true);
    note->setFont(ui::arial(12, false, true));
    ui::setTextColor(note, QColor(0x99, 0x99, 0x99));
    root->addWidget(note);

    auto *disk = new QGroupBox(Glob::L_ST_Disk(), this);
    disk->setObjectName(QStringLiteral("StorageDisk"));
    disk->setFont(ui::arial(14, true));
    auto *diskLayout = new QVBoxLayout(disk);
    auto *folderRow = new QHBoxLayout();
    auto *folderLabel = new QLabel(Glob::L_ST_Folder() + QLatin1Char(' '), disk);
    Folder = new QLineEdit(disk);
    Folder->setObjectName(QStringLiteral("StorageFolder"));
    Folder->setAccessibleName(Glob::L_ST_Folder());
    Folder->setPlaceholderText(Glob::L_ST_NoFolder());
    Folder->setFont(ui::arial(14));
    folderLabel->setBuddy(Folder);
    ChooseFolder = new QPushButton(Glob::L_ST_Choose(), disk);
    ChooseFolder->setObjectName(QStringLiteral("StorageChooseFolder"));
    ChooseFolder->setAccessibleName(Glob::L_ST_Choose());
    ChooseFolder->setFont(ui::arial(14));
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(Folder, 1);
    folderRow->addWidget(ChooseFolder);
    diskLayout->addLayout(folderRow);
    FreeSpace = valueLabel(disk, "StorageFreeSpace", Glob::L_ST_Disk());
    FreeSpace->setWordWrap(true);
    diskLayout->addWidget(FreeSpace);
    root->addWidget(disk);
    root->addStretch(1);

    // Every change of the text reads the free space again, whether typed, from setFolder or from
    // chooseFolder.
    connect(Folder, &QLineEdit::textChanged, this, &StorageWindow::refreshFreeSpace);
    connect(ChooseFolder, &QPushButton::clicked, this, &StorageWindow::chooseFolder);

    FreeTimer = new QTimer(this);
    FreeTimer->setObjectName(QStringLiteral("StorageFreeTimer"));
    // Started in showEvent and stopped in hideEvent, so a hidden window does not poll the disk.
    FreeTimer->setInterval(kRefreshMs);
    connect(FreeTimer, &QTimer::timeout, this, &StorageWindow::refreshFreeSpace);

    // Tab follows the layout: results, choices, tables, then the disk.
    const QList<QWidget *> order {Quality, Tracks,   Duration,    Size,   Rate,         ChannelLayout, FileLayout,
                                  Formats, FsFormat, FileSystems, Folder, ChooseFolder, FreeSpace};
    // Chains each widget to the next, so Tab walks the list in order.
    for (int i = 0; i + 1 < order.size(); ++i)
        setTabOrder(order[i], order[i + 1]);
    ChannelLayout->setFocus(); // where the keyboard starts when the window opens
}

void StorageWindow::setRecording(const std::optional<Recording> &recording)
{
    // refresh also updates FreeSpace, since the recording time left depends on the recording.
    recording_ = recording;
    refresh();
}

void StorageWindow::refresh()
{
    // With no recording, Figures is default-constructed. The test below sends both no recording
    // and invalid figures down the empty path.
    const Figures f = recording_ ? compute(*recording_) : Figures();
    if (!recording_ || !f.valid) {
        for (QLabel *l : {Quality, Tracks, Duration, Rate})
            showValue(l, kDash);
        // Size tells the two empty cases apart: with a recording whose figures are invalid it
        // reads too large, without one it reads no recording.
        showValue(Size, recording_ ? Glob::L_ST_TooLarge() : Glob::L_ST_NoRecording());
        // clearContents keeps the row count fitRows set, so the tables keep their height while
        // blank.
        for (QTableWidget *t : {Formats, FileSystems})
            t->clearContents();
        refreshFreeSpace();
        return;
    }
    const Recording &r = *recording_;
    showValue(Quality, Glob::L_ST_QualityValue().arg(core::intText(r.bits), core::intText(r.rate),
                                                     decimalSize(f.bytesPerSample, units_)));
    showValue(Tracks, core::intText(r.tracks));
    // With a fixed space, the duration is computed from the space. Otherwise the duration is
    // fixed, and the size is computed and also given as an exact byte count.
    if (r.spaceFixed) {
        showValue(Duration, durationText(f.seconds, units_));
        showValue(Size, bothSizes(f.dataBytes, units_) + QStringLiteral(" \u2014 ") + Glob::L_ST_DiskSpace()
                            + QLatin1Char(' ') + Glob::L_ST_Fixed().arg(bothSizes(r.spaceBytes, units_)));
    } else {
        showValue(Duration, Glob::L_ST_FixedTime().arg(durationText(r.seconds, units_)));
        showValue(Size, bothSizes(f.dataBytes, units_) + QStringLiteral(" (") + core::intText(f.dataBytes)
                            + units_.space + units_.decimal.value(0) + QLatin1Char(')'));
    }
    showValue(Rate, rateText(f, units_));

    // The preset that matches the page's tracks, or "Other".
    int preset = 0;
    // The last matching preset wins. With no match, preset stays 0, the Other entry, and
    // setCurrentIndex raises no activated signal.
    for (int i = 1; i < ChannelLayout->count(); ++i)
        if (ChannelLayout->itemData(i).toLongLong() == r.tracks)
            preset = i;
    ChannelLayout->setCurrentIndex(preset);

    // Both fills run only past the validity check above, since they dereference recording_.
    fillFormats(f);
    fillFileSystems(f);
    // Columns are fitted after filling, because the minimum width depends on the cell texts just
    // set.
    for (QTableWidget *t : {Formats, FileSystems})
        fitColumns(t);
    refreshFreeSpace();
}

void StorageWindow::fillFormats(const Figures &f)
{
    // Index 1 of the file-layout list selects Layout::MonoFiles; every other index selects
    // Layout::Interleaved.
    const Layout layout = FileLayout->currentIndex() == 1 ? Layout::MonoFiles : Layout::Interleaved;
    int rowIndex = 0;
    for (Format format : kFormats) {
        // Rows follow kFormats in order, the same count fitRows sized the table for.
        const FilePlan p = plan(f, *recording_, layout, format);
        setCell(Formats, rowIndex, 0, formatLabel(format));
        setCell(Formats, rowIndex, 1, core::intText(p.header) + units_.space + units_.decimal.value(0));
        // A missing limit shows the no-limit text, and a missing time to the limit shows the never
        // text, each on its own.
        setCell(Formats, rowIndex, 2, p.limit ? binarySize(*p.limit, units_) : Glob::L_ST_NoLimit());
        setCell(Formats, rowIndex, 3, p.secondsToLimit ? durationText(*p.secondsToLimit, units_) : Glob::L_ST_Never());
        // For an invalid plan, header, limit and time still show, while the file count and both
        // sizes read too large.
        if (p.valid) {
            setCell(Formats, rowIndex, 4, core::intText(p.files));
            setCell(Formats, rowIndex, 5, bothSizes(p.firstFileBytes, units_));
            setCell(Formats, rowIndex, 6, bothSizes(p.totalBytes, units_));
        } else {
            for (int c = 4; c < 7; ++c)
                setCell(Formats, rowIndex, c, Glob::L_ST_TooLarge());
        }
        ++rowIndex;
    }
}

void StorageWindow::fillFileSystems(const Figures &f)
{
    const Layout layout = FileLayout->currentIndex() == 1 ? Layout::MonoFiles : Layout::Interleaved;
    // Every file system is planned with the one format chosen in FsFormat, read from its item
    // data.
    const auto format = Format(FsFormat->currentData().toInt());
    int rowIndex = 0;
    for (FileSystem fs : kFileSystems) {
        const auto limit = fileSystemLimit(fs);
        const FilePlan p = plan(f, *recording_, layout, format, fs);
        setCell(FileSystems, rowIndex, 0, fileSystemName(fs));
        setCell(FileSystems, rowIndex, 1, limit ? bothSizes(*limit, units_) : Glob::L_ST_NoLimit());
        if (!p.valid) {
            setCell(FileSystems, rowIndex, 2, Glob::L_ST_TooLarge());
            setCell(FileSystems, rowIndex, 3, Glob::L_ST_TooLarge());
        } else {
            // Either the recording fits, or the cell gives the time after which it stops at this
            // file system's limit.
            setCell(FileSystems, rowIndex, 2,
                    p.fits ? Glob::L_ST_Fits() : Glob::L_ST_StopsAfter().arg(durationText(*p.secondsToLimit, units_)));
            setCell(FileSystems, rowIndex, 3, core::intText(p.files));
        }
        ++rowIndex;
    }
}

void StorageWindow::setFolder(const QString &path) { Folder->setText(path); }

void StorageWindow::refreshFreeSpace()
{
    // Trimmed, so a path of only spaces counts as no folder.
    const QString path = Folder->text().trimmed();
    if (path.isEmpty()) {
        showValue(FreeSpace, Glob::L_ST_NoFolder());
        return;
    }
    const QFileInfo info(path);
    // The missing text covers both a path that does not exist and one that is not a directory.
    if (!info.exists() || !info.isDir()) {
        showValue(FreeSpace, Glob::L_ST_Missing());
        return;
    }
    const QStorageInfo disk(info.absoluteFilePath());
    // A negative bytesAvailable counts as unreadable, along with an unreadable directory or an
    // invalid or not-ready volume.
    if (!info.isReadable() || !disk.isValid() || !disk.isReady() || disk.bytesAvailable() < 0) {
        showValue(FreeSpace, Glob::L_ST_Unreadable());
        return;
    }
    const qint64 free = disk.bytesAvailable();
    // Without a recording, or when secondsFor gives nothing, the time reads as a dash while the
    // free size still shows.
    const auto seconds = recording_ ? secondsFor(free, *recording_) : std::nullopt;
    showValue(FreeSpace,
              Glob::L_ST_FreeSpace().arg(bothSizes(free, units_), seconds ? durationText(*seconds, units_) : kDash));
}

void StorageWindow::chooseFolder()
{
    // The picker opens at the typed folder, or at the home folder when the field is empty.
    const QString start = Folder->text().trimmed().isEmpty() ? QDir::homePath() : Folder->text().trimmed();
    const QString dir = QFileDialog::getExistingDirectory(this, Glob::L_ST_Folder(), start);
    if (!dir.isEmpty())
        Folder->setText(QDir::toNativeSeparators(dir));
}

void StorageWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Reads the disk as soon as the window shows, instead of waiting a full kRefreshMs for the
    // first tick.
    refreshFreeSpace();
    FreeTimer->start();
}

void StorageWindow::hideEvent(QHideEvent *event)
{
    // Stopped before the base handler, so no tick reads the disk while the window is hidden.
    FreeTimer->stop();
    QWidget::hideEvent(event);
}
