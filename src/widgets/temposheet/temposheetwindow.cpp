/*
 * Builds a tempo sheet. The tempo field and four lists feed temposheet::compute, and its result,
 * sheet_, fills a table of note values (four groups of ms, Hz and samples columns), a bar line and
 * a reverb table. Every change of the field or a list calls recompute, which reads all controls on
 * top of the previous inputs, recomputes and refills everything. A tempo that does not parse keeps
 * the previous tempo in the inputs but blanks the figures and blocks copy and save. The window
 * also follows the music page's tempo, unit and signature, and the page sample rate shown by the
 * first rate entry.
 */
#include "widgets/temposheet/temposheetwindow.h"

#include "logic/base/catalogue.h"
#include "logic/base/numtext.h"
#include "logic/music/musictables.h"
#include "widgets/common/style.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSaveFile>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace temposheet;

namespace {

// Also names the buddy for screen readers after the label text, with the colon removed.
QLabel *fieldLabel(const QString &text, const char *name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setFont(ui::arial(14));
    label->setBuddy(buddy);
    buddy->setAccessibleName(ui::withoutColon(text));
    return label;
}

QTableWidget *makeTable(int rows, int columns, const char *name, QWidget *parent)
{
    auto *table = new QTableWidget(rows, columns, parent);
    table->setObjectName(QLatin1String(name));
    table->setFont(ui::arial(13));
    table->horizontalHeader()->setFont(ui::arial(12, true));
    table->verticalHeader()->setFont(ui::arial(12, true));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::ContiguousSelection);
    table->setAlternatingRowColors(true);
    // Tab leaves the table for the next control; the arrows move between its cells.
    table->setTabKeyNavigation(false);
    table->setFocusPolicy(Qt::StrongFocus);
    table->setCornerButtonEnabled(false);
    table->setWordWrap(false);
    // Every cell gets its item here, so the fill methods can call item(r, c) and only set text.
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            auto *item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            table->setItem(r, c, item);
        }
    }
    table->setStyleSheet(QStringLiteral(
        "QTableView { gridline-color: #3a3a3a; background-color: #1a1a1a; alternate-background-color: #242424;"
        " color: #FEFFFF; selection-background-color: #3d5a80; selection-color: #FEFFFF; }"
        "QHeaderView { background-color: #202020; }"
        "QTableCornerButton::section { background-color: #202020; border: 0px; }"
        "QHeaderView::section { background-color: #202020; color: #FEFFFF; border: 0px;"
        " border-right: 1px solid #3a3a3a; border-bottom: 1px solid #3a3a3a; padding: 2px 6px; }"));
    return table;
}

QString signatureText(qint64 num, qint64 den) { return QStringLiteral("%1/%2").arg(num).arg(den); }

// Copied and saved in the interface language's number form, as the window shows them.
bool decimalComma() { return core::decimalSeparator() == QLatin1String(","); }

} // namespace

TempoSheetWindow::TempoSheetWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TempoSheetWindow"));
    // Closing this window does not end the application, even when it is the last one open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Glob::L_TS_Title());
    setAccessibleName(Glob::L_TS_Title());
    setPalette(ui::darkWindowPalette(palette()));
    setAutoFillBackground(true);
    buildControls();
    // The first recompute fills the tables from the defaults set in buildControls: tempo 120, the
    // quarter unit and the page-rate entry.
    recompute();
    resize(1150, 660);
}

TempoSheetWindow::~TempoSheetWindow() = default;

void TempoSheetWindow::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(8);

    // The inputs, two rows of label and control pairs.
    auto *inputs = new QGridLayout();
    inputs->setHorizontalSpacing(8);
    inputs->setVerticalSpacing(6);
    root->addLayout(inputs);

    TempoField = new QLineEdit(this);
    TempoField->setObjectName(QStringLiteral("TempoField"));
    TempoField->setFont(ui::arial(14));
    // Eleven characters: up to four integer digits, a separator and six decimals, the most the
    // validator allows.
    TempoField->setMaxLength(11);
    TempoField->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}([.,][0-9]{0,6})?")), TempoField));
    TempoField->setAccessibleDescription(Glob::L_TS_BadTempo());
    TempoField->setText(QStringLiteral("120"));

    UnitList = new QComboBox(this);
    UnitList->setObjectName(QStringLiteral("UnitList"));
    for (const musiccalc::TempoUnit &u : musiccalc::kTempoUnits)
        UnitList->addItem(u.name(QString()));
    UnitList->setCurrentIndex(kQuarterUnit);

    RateList = new QComboBox(this);
    RateList->setObjectName(QStringLiteral("RateList"));
    RateList->addItem(QString(), QVariant::fromValue<qint64>(0)); // the direct-to-disk page's
    for (qint64 rate : kSampleRates)
        RateList->addItem(QStringLiteral("%1 Hz").arg(rate), QVariant::fromValue<qint64>(rate));
    // Its text names the page rate, and followPageSampleRate updates it again.
    updatePageRateItem();
    // Index 0 has data 0, so the sheet follows the page's rate until the user picks a fixed one.
    RateList->setCurrentIndex(0);

    TupletList = new QComboBox(this);
    TupletList->setObjectName(QStringLiteral("TupletList"));
    for (const musiccalc::Tuplet &t : musiccalc::kTuplets)
        TupletList->addItem(t.name(QString()));
    TupletList->setCurrentIndex(musiccalc::kStartTupletRow);

    PreDelayList = new QComboBox(this);
    PreDelayList->setObjectName(QStringLiteral("PreDelayList"));
    for (int divisor : kPreDelayDivisors) {
        // Each divisor is looked up by note units to name it. The result is dereferenced, so every
        // divisor in kPreDelayDivisors needs a note value with those units.
        const auto note = std::find_if(musiccalc::kNoteValues.begin(), musiccalc::kNoteValues.end(),
                                       [divisor](const musiccalc::NoteValue &n) { return n.units == divisor; });
        // Item data is the divisor, which recompute reads as preDelayDivisor.
        PreDelayList->addItem(QStringLiteral("1/%1 (%2)").arg(divisor).arg(note->name(QString())), divisor);
    }

    for (QComboBox *list : {UnitList, RateList, TupletList, PreDelayList}) {
        list->setFont(ui::arial(14));
        list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    }

    inputs->addWidget(fieldLabel(Glob::L_TS_Tempo(), "TempoLabel", TempoField, this), 0, 0);
    inputs->addWidget(TempoField, 0, 1);
    inputs->addWidget(fieldLabel(Glob::L_TS_Unit(), "UnitLabel", UnitList, this), 0, 2);
    inputs->addWidget(UnitList, 0, 3);
    inputs->addWidget(fieldLabel(Glob::L_TS_Rate(), "RateLabel", RateList, this), 0, 4);
    inputs->addWidget(RateList, 0, 5);
    inputs->addWidget(fieldLabel(Glob::L_TS_Tuplet(), "TupletLabel", TupletList, this), 1, 0);
    // The tuplet list spans columns 1 to 3 of the second row.
    inputs->addWidget(TupletList, 1, 1, 1, 3);
    inputs->addWidget(fieldLabel(Glob::L_TS_PreDelay(), "PreDelayLabel", PreDelayList, this), 1, 4);
    inputs->addWidget(PreDelayList, 1, 5);
    // Column 6 takes the spare width, so the pairs keep their size at the left.
    inputs->setColumnStretch(6, 1);

    BarLine = new QLabel(this);
    BarLine->setObjectName(QStringLiteral("BarLine"));
    BarLine->setFont(ui::arial(14, true));
    BarLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    BarLine->setFocusPolicy(Qt::StrongFocus);
    root->addWidget(BarLine);

    // One row per note value and three columns per group (ms, Hz and samples), in that order.
    SheetTable = makeTable(int(musiccalc::kNoteValues.size()), kGroupCount * 3, "SheetTable", this);
    SheetTable->setAccessibleName(Glob::L_TS_Title());
    SheetTable->setAccessibleDescription(Glob::L_TS_TableName());
    // The rows are named by their fraction, which keeps the table narrow; the note's name is in
    // the tooltip and in what a screen reader says.
    for (int r = 0; r < int(musiccalc::kNoteValues.size()); ++r) {
        const QString spoken =
            QStringLiteral("%1, %2").arg(rowName(r), musiccalc::kNoteValues[std::size_t(r)].name(QString()));
        auto *header = new QTableWidgetItem(rowName(r));
        header->setData(Qt::ToolTipRole, spoken);
        header->setData(Qt::AccessibleTextRole, spoken);
        SheetTable->setVerticalHeaderItem(r, header);
    }
    SheetTable->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The columns share the width, none narrower than the longest figure at the sheet's own rates
    // (a dotted double whole note at 1 BPM lasts 69120000.00 samples at 192 kHz).
    SheetTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SheetTable->horizontalHeader()->setMinimumSectionSize(
        QFontMetrics(SheetTable->font()).horizontalAdvance(QStringLiteral("00000000.00")) + 10);
    SheetTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    SheetTable->setMinimumHeight(300);
    root->addWidget(SheetTable, 3);

    ReverbTitle = new QLabel(Glob::L_TS_Reverb(), this);
    ReverbTitle->setObjectName(QStringLiteral("ReverbTitle"));
    ReverbTitle->setFont(ui::arial(14, true));
    root->addWidget(ReverbTitle);

    ReverbTable = makeTable(kReverbRowCount, 3, "ReverbTable", this);
    ReverbTable->setAccessibleName(ui::withoutColon(Glob::L_TS_Reverb()));
    ReverbTable->setHorizontalHeaderLabels({Glob::L_TS_Length(), Glob::L_TS_PreDelayCol(), Glob::L_TS_Decay()});
    ReverbTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ReverbTable->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ReverbTable->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ReverbTable->setMinimumHeight(130);
    root->addWidget(ReverbTable, 1);

    auto *buttons = new QHBoxLayout();
    CopyButton = new QPushButton(Glob::L_TS_Copy(), this);
    CopyButton->setObjectName(QStringLiteral("CopyButton"));
    SaveButton = new QPushButton(Glob::L_TS_Save(), this);
    SaveButton->setObjectName(QStringLiteral("SaveButton"));
    for (QPushButton *b : {CopyButton, SaveButton}) {
        b->setFont(ui::arial(14));
        b->setAccessibleName(b->text());
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    Status = new QLabel(this);
    Status->setObjectName(QStringLiteral("Status"));
    Status->setFont(ui::arial(13));
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    Status->setFocusPolicy(Qt::NoFocus); // a message, not a stop of the keyboard
    buttons->addWidget(Status, 1);
    root->addLayout(buttons);

    setTabOrder(TempoField, UnitList);
    setTabOrder(UnitList, RateList);
    setTabOrder(RateList, TupletList);
    setTabOrder(TupletList, PreDelayList);
    setTabOrder(PreDelayList, BarLine);
    setTabOrder(BarLine, SheetTable);
    setTabOrder(SheetTable, ReverbTable);
    setTabOrder(ReverbTable, CopyButton);
    setTabOrder(CopyButton, SaveButton);

    // Every keystroke in the tempo field recomputes the sheet.
    connect(TempoField, &QLineEdit::textChanged, this, &TempoSheetWindow::recompute);
    for (QComboBox *list : {UnitList, RateList, TupletList, PreDelayList})
        connect(list, &QComboBox::currentIndexChanged, this, &TempoSheetWindow::recompute);
    connect(CopyButton, &QPushButton::clicked, this, &TempoSheetWindow::copyTable);
    connect(SaveButton, &QPushButton::clicked, this, &TempoSheetWindow::saveTableAs);
    auto *close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    close->setObjectName(QStringLiteral("CloseShortcut"));
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

// Data 0 marks the page-rate entry, which resolves to pageRate_.
qint64 TempoSheetWindow::sampleRate() const
{
    const qint64 chosen = RateList->currentData().toLongLong();
    return chosen > 0 ? chosen : pageRate_;
}

void TempoSheetWindow::updatePageRateItem() { RateList->setItemText(0, Glob::L_TS_RatePage().arg(pageRate_)); }

void TempoSheetWindow::recompute()
{
    // Starts from the last inputs, so the signature set by followMusicPage, and the tempo when the
    // field does not parse, carry over.
    Inputs in = sheet_.inputs;
    const std::optional<double> tempo = parseTempo(TempoField->text());
    tempoValid_ = tempo.has_value();
    if (tempo)
        in.tempo = *tempo;
    in.unitRow = UnitList->currentIndex();
    in.rate = sampleRate();
    in.tupletRow = TupletList->currentIndex();
    in.preDelayDivisor = PreDelayList->currentData().toInt();
    // compute runs even with an invalid tempo; the fills then blank their cells from tempoValid_.
    sheet_ = compute(in);
    fillTable();
    fillReverb();
    setStatus(tempoValid_ ? QString() : Glob::L_TS_BadTempo());
}

void TempoSheetWindow::fillTable()
{
    // Example: a tuplet of 5 played for 4 gives the heading 5:4.
    const QString ratio = QStringLiteral("%1:%2").arg(sheet_.tupletPlayed).arg(sheet_.tupletReplaced);
    const QStringList groups {Glob::L_TS_Straight(), Glob::L_TS_Dotted(), Glob::L_TS_Triplet(),
                              Glob::L_TS_TupletCol().arg(ratio)};
    QStringList headers;
    for (const QString &g : groups)
        headers << g + QLatin1String("\nms") << g + QLatin1String("\nHz")
                << g + QLatin1Char('\n') + Glob::L_TS_Samples();
    SheetTable->setHorizontalHeaderLabels(headers);

    for (int r = 0; r < SheetTable->rowCount(); ++r) {
        for (int g = 0; g < kGroupCount; ++g) {
            // Group g fills columns g*3 to g*3+2. Example: the triplet group (g = 2) puts its
            // samples in column 8.
            const Cell &c = sheet_.rows[std::size_t(r)].cells[std::size_t(g)];
            const QString texts[3] = {core::shownDecimal(msText(c.ms)), core::shownDecimal(hzText(c.hz)),
                                      core::shownDecimal(samplesText(c.samples))};
            for (int k = 0; k < 3; ++k)
                SheetTable->item(r, g * 3 + k)->setText(tempoValid_ ? texts[k] : QString());
        }
    }

    const Inputs &in = sheet_.inputs;
    if (!tempoValid_) {
        BarLine->clear();
    } else if (sheet_.barDefined) {
        // The bar line is shown only with a valid tempo and a defined bar; otherwise it is cleared
        // or reads no bar.
        BarLine->setText(Glob::L_TS_BarLine().arg(QStringLiteral("1/%1").arg(in.signatureDen),
                                                  core::shownDecimal(msText(sheet_.beatMs)),
                                                  signatureText(in.signatureNum, in.signatureDen),
                                                  core::shownDecimal(msText(sheet_.barMs)),
                                                  core::shownDecimal(samplesText(sheet_.barSamples))));
    } else {
        BarLine->setText(Glob::L_TS_NoBar());
    }
    // The accessible name follows the text, so it is empty when the tempo is invalid.
    BarLine->setAccessibleName(BarLine->text());
}

void TempoSheetWindow::fillReverb()
{
    const Inputs &in = sheet_.inputs;
    // Row labels are the bar in the current signature, then half, quarter and eighth notes. They
    // are set on every fill because the signature can change.
    ReverbTable->setVerticalHeaderLabels({Glob::L_TS_BarRow().arg(signatureText(in.signatureNum, in.signatureDen)),
                                          QStringLiteral("1/2  ") + Glob::L_MC_nt_h(),
                                          QStringLiteral("1/4  ") + Glob::L_MC_nt_q(),
                                          QStringLiteral("1/8  ") + Glob::L_MC_nt_e()});
    for (int r = 0; r < kReverbRowCount; ++r) {
        const ReverbLine &line = sheet_.reverb[std::size_t(r)];
        // The bar row is also blank when the sheet has no defined bar.
        const bool shown = tempoValid_ && (r != ReverbBar || sheet_.barDefined);
        ReverbTable->item(r, 0)->setText(shown ? core::shownDecimal(msText(line.valueMs)) : QString());
        ReverbTable->item(r, 1)->setText(shown ? core::shownDecimal(msText(line.preDelayMs)) : QString());
        ReverbTable->item(r, 2)->setText(shown ? core::shownDecimal(msText(line.decayMs)) : QString());
    }
}

void TempoSheetWindow::setStatus(const QString &text)
{
    Status->setText(text);
    Status->setAccessibleName(text);
}

QString TempoSheetWindow::copyText() const
{
    // Tab-separated, in the interface's decimal form; empty when the tempo does not parse.
    return tempoValid_ ? tableText(sheet_, Format::Tsv, true, decimalComma()) : QString();
}

void TempoSheetWindow::copyTable()
{
    if (!tempoValid_) {
        setStatus(Glob::L_TS_BadTempo());
        return;
    }
    // copyTable checks tempoValid_ first, so copyText is never empty here.
    QGuiApplication::clipboard()->setText(copyText());
    setStatus(Glob::L_TS_Copied());
}

bool TempoSheetWindow::saveCsv(const QString &path)
{
    if (!tempoValid_) {
        setStatus(Glob::L_TS_BadTempo());
        return false;
    }
    QSaveFile file(path);
    const QByteArray bytes = tableText(sheet_, Format::Csv, true, decimalComma()).toUtf8();
    // QSaveFile replaces the target only on commit, so a failure leaves any existing file as it
    // was. A short write counts as a failure.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    const QString shownName = QFileInfo(path).fileName();
    if (ok)
        setStatus(Glob::L_TS_Saved().arg(shownName));
    else
        setStatus(Glob::L_TS_SaveFailed().arg(shownName, file.errorString()));
    return ok;
}

void TempoSheetWindow::saveTableAs()
{
    if (!tempoValid_) {
        setStatus(Glob::L_TS_BadTempo());
        return;
    }
    const QString suggested =
        QStringLiteral("tempo-%1.csv").arg(core::remZeros(QString::number(sheet_.inputs.tempo, 'f', 3)));
    QString path = QFileDialog::getSaveFileName(this, Glob::L_TS_Save(), suggested, Glob::L_TS_CsvFiles());
    if (path.isEmpty())
        return;
    // A name typed without an extension gets .csv.
    if (QFileInfo(path).suffix().isEmpty())
        path += QLatin1String(".csv");
    saveCsv(path);
}

void TempoSheetWindow::followMusicPage(qint64 tempo, int unitRow, qint64 signatureNum, qint64 signatureDen)
{
    // Before the first call, tempo and unit both count as changed, so the first page values are
    // always considered.
    const bool tempoChanged = !pageSeen_ || tempo != pageTempo_;
    const bool unitChanged = !pageSeen_ || unitRow != pageUnit_;
    pageSeen_ = true;
    pageTempo_ = tempo;
    pageUnit_ = unitRow;
    // The signature is compared with the sheet's own inputs and written straight into them, since
    // no control holds it. It is written before the controls change, so their recompute already
    // sees it.
    const bool signatureChanged =
        signatureNum != sheet_.inputs.signatureNum || signatureDen != sheet_.inputs.signatureDen;
    sheet_.inputs.signatureNum = signatureNum;
    sheet_.inputs.signatureDen = signatureDen;
    // Each write below recomputes through its control's signal when it changes something.
    bool recomputed = false;
    const auto pageTempo = double(tempo);
    // Writes only a page tempo within kMinTempo to kMaxTempo that differs from what the field
    // parses to. When the page tempo is unchanged, the user's own edit stays.
    if (tempoChanged && pageTempo >= kMinTempo && pageTempo <= kMaxTempo
        && parseTempo(TempoField->text()) != pageTempo) {
        TempoField->setText(QString::number(tempo));
        recomputed = true;
    }
    // A unit row outside 0 to kUnitCount - 1 is ignored.
    if (unitChanged && unitRow >= 0 && unitRow < kUnitCount && UnitList->currentIndex() != unitRow) {
        UnitList->setCurrentIndex(unitRow);
        recomputed = true;
    }
    // A signature change alone moves no control, so it needs its own recompute. When a control did
    // change, its signal has already recomputed with the new signature.
    if (signatureChanged && !recomputed)
        recompute();
}

void TempoSheetWindow::followPageSampleRate(qint64 rate)
{
    // Non-positive or repeated rates are ignored.
    if (rate <= 0 || rate == pageRate_)
        return;
    pageRate_ = rate;
    updatePageRateItem();
    // The page rate only affects the sheet while the page-rate entry is selected; the item text is
    // updated either way.
    if (RateList->currentIndex() == 0)
        recompute();
}

void TempoSheetWindow::setTappedTempo(double bpm) { setTempo(bpm); }

void TempoSheetWindow::setTempo(double bpm)
{
    // The negated test also rejects NaN. An accepted tempo reaches the sheet through the field's
    // textChanged.
    if (!(bpm >= kMinTempo && bpm <= kMaxTempo))
        return;
    // Two decimals are more than a tap can tell; trailing zeros go.
    TempoField->setText(core::remZeros(QString::number(bpm, 'f', 2)));
}
