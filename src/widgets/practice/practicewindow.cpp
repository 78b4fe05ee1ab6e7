/*
 * Keeps the practice window's controls and its PracticeSettings copy (settings_) in step, and
 * drives the beat display, tapping, keyboard shortcuts and click-track export. Almost every
 * control change goes through readControls, which copies all controls into settings_, enables the
 * dependent ones, refreshes the export plan and emits settingsChanged. Values pushed in from
 * outside (followMusicPage, showHeardTempo, applySettings) are written with following_ set, so the
 * control signals they raise neither run readControls nor echo tempoChosen back. An export runs on
 * its own thread with copies of the settings and sounds; it reports through atomic counters that a
 * 100 ms timer polls, and ends in finishExport, which is queued back to the window's thread.
 */
#include "widgets/practice/practicewindow.h"

#include "logic/base/catalogue.h"
#include "logic/audio/spokencount.h"
#include "logic/audio/usersample.h"
#include "logic/practice/ownsamples.h"
#include "logic/base/numtext.h"
#include "logic/metronome/soundmenu.h"
#include "widgets/common/style.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace metronome;

namespace {

// The same two colours appear as hex strings in updateCell's cell styles; changing one set without
// the other makes the light and the cells disagree.
const QColor kAccentColor {0xE0, 0x7B, 0x00};
const QColor kBeatColor {0x3D, 0x9A, 0xE0};

// A label for a control: its buddy (Alt+letter free) and the control's accessible name.
QLabel *fieldLabel(const QString &text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(ui::arial(13));
    label->setBuddy(buddy);
    buddy->setAccessibleName(ui::withoutColon(text));
    return label;
}

// Returns the widget it was given, so it can wrap a new expression and hand the pointer straight
// to a member.
template <typename W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    w->setFont(ui::arial(13));
    return w;
}

// The range is set before the value because QSpinBox starts at 0..99: a default of 120 set first
// would be clamped to 99.
QSpinBox *spin(QWidget *parent, const char *name, int min, int max, int value)
{
    auto *box = named(new QSpinBox(parent), name);
    box->setRange(min, max);
    box->setValue(value);
    return box;
}

// Silent breaks out to the final return, which also covers any value outside the four enumerators.
QString levelName(BeatLevel level)
{
    switch (level) {
    case BeatLevel::Accent:
        return Glob::L_PR_Accent();
    case BeatLevel::Normal:
        return Glob::L_PR_Normal();
    case BeatLevel::Soft:
        return Glob::L_PR_Soft();
    case BeatLevel::Silent:
        break;
    }
    return Glob::L_PR_Silent();
}

// Minutes are not wrapped at 60. For example, 125400 ms gives s = 125 and "2:05"; 3723000 ms gives
// "62:03".
QString clockText(qint64 ms)
{
    const qint64 s = ms / 1000;
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

// ---- The beat display --------------------------------------------------------------------------

namespace ui {

// dim_ is a single-shot timer that turns the light off 120 ms after each flash.
BeatLight::BeatLight(QWidget *parent) : QWidget(parent), dim_(new QTimer(this))
{
    setObjectName(QStringLiteral("BeatView"));
    setMinimumSize(180, 120);
    setAccessibleName(Glob::L_PR_Visual());
    dim_->setSingleShot(true);
    dim_->setInterval(120);
    connect(dim_, &QTimer::timeout, this, [this] {
        lit_ = false;
        update();
    });
}

// Each beat restarts dim_, so beats closer together than 120 ms keep the light on without a gap.
// The accessible description names the current beat out of the bar's beats.
void BeatLight::flash(qint64 beat, qint64 beats, bool accent)
{
    beat_ = beat;
    lit_ = true;
    accent_ = accent;
    setAccessibleDescription(Glob::L_PR_VisualNow().arg(beat).arg(beats));
    dim_->start();
    update();
}

// With beat_ at 0, paintEvent draws "1" in the dimmed grey.
void BeatLight::clear()
{
    beat_ = 0;
    lit_ = false;
    dim_->stop();
    update();
}

// Text colours: dark on the lit colour, the normal text colour while unlit between beats of a run,
// and grey when stopped. The font is 60 % of the inner height; the 130-pixel view gives r a height
// of 126 and a size of 75.
void BeatLight::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(2, 2, -2, -2);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    p.setBrush(lit_ ? (accent_ ? kAccentColor : kBeatColor) : QColor(0x22, 0x22, 0x22));
    p.drawRoundedRect(r, 12, 12);
    // Stopped, it waits on beat 1, dimmed.
    p.setPen(lit_ ? QColor(0x11, 0x11, 0x11) : beat_ > 0 ? ui::kTextColor : QColor(0x4A, 0x4A, 0x4A));
    p.setFont(ui::arial(int(r.height() * 0.6), true));
    p.drawText(r, Qt::AlignCenter, QString::number(beat_ > 0 ? beat_ : 1));
}

PolyView::PolyView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("PolyPicture"));
    setMinimumHeight(34);
    setAccessibleName(Glob::L_PR_PolyPicture());
}

// beats_ is at least 1 because paintEvent divides by it. With no second voice (polyClicks 0 or
// less), the picture is hidden and has no description.
void PolyView::show(int beats, int polyClicks)
{
    beats_ = std::max(beats, 1);
    poly_ = polyClicks;
    setAccessibleDescription(poly_ > 0 ? Glob::L_PR_PolyAgainst().arg(poly_).arg(beats_) : QString());
    setVisible(poly_ > 0);
    update();
}

// Both rows start at the left edge, so the first beat and the first poly click line up, and each
// dot sits at j/count of the width. For 3 against 4, the beats fall at 0, 1/4, 1/2 and 3/4 and the
// clicks at 0, 1/3 and 2/3.
void PolyView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(8, 4, -8, -4);
    const double mid = r.center().y();
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
    p.drawLine(QPointF(r.left(), mid), QPointF(r.right(), mid));
    const auto dots = [&](int count, double y, const QColor &colour) {
        p.setPen(Qt::NoPen);
        p.setBrush(colour);
        for (int j = 0; j < count; ++j)
            p.drawEllipse(QPointF(r.left() + r.width() * j / count, y), 4.5, 4.5);
    };
    dots(beats_, mid - 8, kBeatColor);
    dots(poly_, mid + 8, kAccentColor);
}

} // namespace ui

// ---- The window --------------------------------------------------------------------------------

PracticeWindow::PracticeWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("PracticeWindow"));
    // The window does not count toward the application quitting when it is the last one closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(Glob::L_PR_Title());
    setAccessibleName(Glob::L_PR_Title());
    setPalette(ui::darkWindowPalette(palette()));
    setAutoFillBackground(true);
    // tapAt is given milliseconds since this start, both from the Tap button and from the T key.
    tapClock_.start();
    // The order matters: rebuildCells needs cellRow_ from buildControls, and readControls needs
    // every control and cell to exist before it copies them into settings_ and emits
    // settingsChanged.
    buildControls();
    rebuildCells();
    readControls();
    setFixedWidth(680);
    // T, + and - reach the window from any control but a text field.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

// The thread's function uses this for its counters and its finishing call, so the window waits for
// it. The thread sees the flag at its next progress callback and returns.
PracticeWindow::~PracticeWindow()
{
    // An export still running stops and leaves nothing behind.
    if (exportThread_) {
        cancelExport_.store(true);
        exportThread_->wait();
        delete exportThread_;
    }
}

void PracticeWindow::buildControls()
{
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->setSpacing(8);

    // The beat display beside the tempo, the tap and the start button.
    auto *top = new QHBoxLayout();
    root->addLayout(top);
    BeatView = new ui::BeatLight(this);
    BeatView->setFixedSize(200, 130);
    top->addWidget(BeatView);
    auto *side = new QGridLayout();
    top->addLayout(side, 1);
    // The tempo runs from 1 to 999 here, the same limits as every clamp on tempoChosen and
    // showHeardTempo.
    TempoBox = spin(this, "TempoBox", 1, 999, 120);
    TempoBox->setAccessibleDescription(Glob::L_PR_TempoHelp());
    TempoBox->setToolTip(Glob::L_PR_TempoHelp());
    TapButton = named(new QPushButton(Glob::L_PR_Tap(), this), "TapButton");
    TapButton->setAccessibleName(ui::withoutColon(Glob::L_PR_Tap()));
    TappedLabel = named(new QLabel(this), "TappedLabel");
    StartStop = named(new QPushButton(Glob::L_PR_Start(), this), "StartStop");
    StartStop->setFont(ui::arial(16, true));
    StartStop->setMinimumHeight(36);
    StartStop->setAccessibleName(Glob::L_PR_Start());
    ElapsedLabel = named(new QLabel(Glob::L_PR_Elapsed().arg(clockText(0)), this), "ElapsedLabel");
    side->addWidget(fieldLabel(Glob::L_PR_Tempo(), TempoBox, this), 0, 0);
    side->addWidget(TempoBox, 0, 1);
    side->addWidget(TapButton, 0, 2);
    side->addWidget(TappedLabel, 1, 1, 1, 2);
    side->addWidget(StartStop, 2, 0, 1, 3);
    side->addWidget(ElapsedLabel, 3, 0, 1, 3);

    // One cell per beat.
    cellRow_ = new QHBoxLayout();
    cellRow_->setSpacing(4);
    auto *beatsLabel = new QLabel(Glob::L_PR_Beats(), this);
    beatsLabel->setFont(ui::arial(13));
    auto *beatsRow = new QHBoxLayout();
    beatsRow->addWidget(beatsLabel);
    beatsRow->addLayout(cellRow_, 1);
    root->addLayout(beatsRow);

    auto *grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    root->addLayout(grid);
    SubdivisionList = named(new QComboBox(this), "SubdivisionList");
    // The list index plus one is the subdivision readControls stores, so the order of these six
    // entries is the meaning.
    for (auto text :
         {Glob::L_PR_Sub1, Glob::L_PR_Sub2, Glob::L_PR_Sub3, Glob::L_PR_Sub4, Glob::L_PR_Sub5, Glob::L_PR_Sub6})
        SubdivisionList->addItem(text(QString()));
    GroupsField = named(new QLineEdit(this), "GroupsField");
    GroupsField->setMaxLength(40);
    CountInList = named(new QComboBox(this), "CountInList");
    // The index of the entry is the number of count-in bars.
    CountInList->addItems({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    grid->addWidget(fieldLabel(Glob::L_PR_Subdivision(), SubdivisionList, this), 0, 0);
    grid->addWidget(SubdivisionList, 0, 1);
    grid->addWidget(fieldLabel(Glob::L_PR_Groups(), GroupsField, this), 0, 2);
    grid->addWidget(GroupsField, 0, 3);
    grid->addWidget(fieldLabel(Glob::L_PR_CountIn(), CountInList, this), 0, 4);
    grid->addWidget(CountInList, 0, 5);

    TrainerCheck = named(new QCheckBox(Glob::L_PR_Trainer(), this), "TrainerCheck");
    TrainerCheck->setAccessibleName(Glob::L_PR_Trainer());
    TargetBox = spin(this, "TargetBox", 1, 999, 140);
    StepBox = spin(this, "StepBox", 1, 999, 5);
    EveryBox = spin(this, "EveryBox", 1, 999, 4);
    EveryUnitList = named(new QComboBox(this), "EveryUnitList");
    // Index 1 means seconds in readControls; any other index means bars.
    EveryUnitList->addItems({Glob::L_PR_Bars(), Glob::L_PR_Seconds()});
    EveryUnitList->setAccessibleName(ui::withoutColon(Glob::L_PR_Every()));
    LoopCheck = named(new QCheckBox(Glob::L_PR_Loop(), this), "LoopCheck");
    LoopCheck->setAccessibleName(Glob::L_PR_Loop());
    grid->addWidget(TrainerCheck, 1, 0, 1, 2);
    grid->addWidget(fieldLabel(Glob::L_PR_Target(), TargetBox, this), 1, 2);
    grid->addWidget(TargetBox, 1, 3);
    grid->addWidget(fieldLabel(Glob::L_PR_Step(), StepBox, this), 1, 4);
    grid->addWidget(StepBox, 1, 5);
    grid->addWidget(fieldLabel(Glob::L_PR_Every(), EveryBox, this), 2, 2);
    grid->addWidget(EveryBox, 2, 3);
    grid->addWidget(EveryUnitList, 2, 4);
    grid->addWidget(LoopCheck, 2, 5);

    GapCheck = named(new QCheckBox(Glob::L_PR_Gap(), this), "GapCheck");
    GapCheck->setAccessibleName(Glob::L_PR_Gap());
    // PlayBox may be 0, but MuteBox starts at 1.
    PlayBox = spin(this, "PlayBox", 0, 99, 2);
    MuteBox = spin(this, "MuteBox", 1, 99, 2);
    RandomBox = spin(this, "RandomBox", 0, 100, 0);
    grid->addWidget(GapCheck, 3, 0, 1, 2);
    grid->addWidget(fieldLabel(Glob::L_PR_Play(), PlayBox, this), 3, 2);
    grid->addWidget(PlayBox, 3, 3);
    grid->addWidget(fieldLabel(Glob::L_PR_Mute(), MuteBox, this), 3, 4);
    grid->addWidget(MuteBox, 3, 5);
    // The random mute works with or without the gap click: a row of its own.
    RandomBox->setToolTip(Glob::L_PR_RandomHelp());
    RandomBox->setAccessibleDescription(Glob::L_PR_RandomHelp());
    grid->addWidget(fieldLabel(Glob::L_PR_Random(), RandomBox, this), 4, 0, 1, 3);
    grid->addWidget(RandomBox, 4, 3);
    // The seed the random mute draws from: the same seed mutes the same beats, live and exported.
    SeedBox = spin(this, "SeedBox", 0, std::numeric_limits<int>::max(), 1);
    SeedBox->setToolTip(Glob::L_PR_SeedHelp());
    SeedBox->setAccessibleDescription(Glob::L_PR_SeedHelp());
    grid->addWidget(fieldLabel(Glob::L_PR_Seed(), SeedBox, this), 4, 4);
    grid->addWidget(SeedBox, 4, 5);

    // Swing, and the polyrhythm's second voice.
    SwingBox = spin(this, "SwingBox", kMinSwing, kMaxSwing, 50);
    SwingBox->setSuffix(QStringLiteral(" %"));
    SwingBox->setToolTip(Glob::L_PR_SwingHelp());
    SwingBox->setAccessibleDescription(Glob::L_PR_SwingHelp());
    grid->addWidget(fieldLabel(Glob::L_PR_Swing(), SwingBox, this), 6, 0);
    grid->addWidget(SwingBox, 6, 1);
    PolyList = named(new QComboBox(this), "PolyList");
    // The item data is what readControls stores as polyK: 0 for off, otherwise k itself.
    // applySettings finds the entry by that data.
    PolyList->addItem(Glob::L_PR_PolyOff(), 0);
    for (int k = kMinPoly; k <= kMaxPoly; ++k)
        PolyList->addItem(QString::number(k), k);
    PolyList->setToolTip(Glob::L_PR_PolyHelp());
    PolyList->setAccessibleDescription(Glob::L_PR_PolyHelp());
    PolySoundList = named(new QComboBox(this), "PolySoundList");
    for (const SoundChoice &c : soundChoices())
        PolySoundList->addItem(c.entry(QString()), QString::fromLatin1(c.stem));
    // findData gives -1 when the remembered sound is not listed; the max falls back to the first
    // choice.
    PolySoundList->setCurrentIndex(std::max(0, PolySoundList->findData(settings_.polySound)));
    PolySoundList->setAccessibleName(ui::withoutColon(Glob::L_PR_PolySound()));
    grid->addWidget(fieldLabel(Glob::L_PR_Poly(), PolyList, this), 6, 2);
    grid->addWidget(PolyList, 6, 3);
    grid->addWidget(PolySoundList, 6, 4, 1, 2);
    PolyVolumeBox = spin(this, "PolyVolumeBox", 0, 100, 80);
    PolyPanBox = spin(this, "PolyPanBox", -100, 100, 0);
    grid->addWidget(fieldLabel(Glob::L_PR_PolyVolume(), PolyVolumeBox, this), 7, 2);
    grid->addWidget(PolyVolumeBox, 7, 3);
    grid->addWidget(fieldLabel(Glob::L_PR_PolyPan(), PolyPanBox, this), 7, 4);
    grid->addWidget(PolyPanBox, 7, 5);
    PolyPicture = new ui::PolyView(this);
    root->addWidget(PolyPicture);

    // Sounds of the user's own, a level at a time.
    SampleLevelList = named(new QComboBox(this), "SampleLevelList");
    // The entry index is the level used to index settings_.samples, chooseSample and clearSample.
    SampleLevelList->addItems(Glob::L_PR_SampleLevels().split(QLatin1Char('\n')));
    ChooseSample = named(new QPushButton(Glob::L_PR_ChooseSample(), this), "ChooseSample");
    ChooseSample->setAccessibleName(ui::withoutColon(Glob::L_PR_ChooseSample()));
    ChooseSample->setToolTip(Glob::L_PR_SampleHelp());
    ChooseSample->setAccessibleDescription(Glob::L_PR_SampleHelp());
    DefaultSample = named(new QPushButton(Glob::L_PR_DefaultSample(), this), "DefaultSample");
    DefaultSample->setAccessibleName(Glob::L_PR_DefaultSample());
    SampleLabel = named(new QLabel(this), "SampleLabel");
    grid->addWidget(fieldLabel(Glob::L_PR_OwnSound(), SampleLevelList, this), 8, 0);
    grid->addWidget(SampleLevelList, 8, 1);
    grid->addWidget(SampleLabel, 8, 2, 1, 2);
    grid->addWidget(ChooseSample, 8, 4);
    grid->addWidget(DefaultSample, 8, 5);
    // Switching the level only changes which sample SampleLabel and DefaultSample describe;
    // readControls refreshes both.
    connect(SampleLevelList, &QComboBox::currentIndexChanged, this, [this] { readControls(); });
    connect(ChooseSample, &QPushButton::clicked, this, [this] {
        const QString path = QFileDialog::getOpenFileName(this, ui::withoutColon(Glob::L_PR_ChooseSample()), QString(),
                                                          Glob::L_PR_SoundFiles());
        // An empty path means the dialog was cancelled.
        if (!path.isEmpty())
            chooseSample(SampleLevelList->currentIndex(), path);
    });
    connect(DefaultSample, &QPushButton::clicked, this, [this] { clearSample(SampleLevelList->currentIndex()); });

    // The spoken count.
    SpokenList = named(new QComboBox(this), "SpokenList");
    SpokenList->addItems(Glob::L_PR_SpokenChoices().split(QLatin1Char('\n')));
    SpokenList->setToolTip(Glob::L_PR_SpokenHelp());
    SpokenList->setAccessibleDescription(Glob::L_PR_SpokenHelp());
    VoiceList = named(new QComboBox(this), "VoiceList");
    // The item data ("en" or "fr") is what readControls stores in countVoice.
    VoiceList->addItem(QStringLiteral("English"), QStringLiteral("en"));
    VoiceList->addItem(QStringLiteral("Français"), QStringLiteral("fr"));
    VoiceList->setAccessibleName(ui::withoutColon(Glob::L_PR_Voice()));
    grid->addWidget(fieldLabel(Glob::L_PR_Spoken(), SpokenList, this), 9, 0);
    grid->addWidget(SpokenList, 9, 1);
    grid->addWidget(fieldLabel(Glob::L_PR_Voice(), VoiceList, this), 9, 2);
    grid->addWidget(VoiceList, 9, 3);

    StopList = named(new QComboBox(this), "StopList");
    // readControls casts the index straight to StopMode, so these entries must stay in StopMode's
    // order: never, minutes, bars.
    StopList->addItems({Glob::L_PR_Never(), Glob::L_PR_Minutes(), Glob::L_PR_Bars()});
    StopBox = spin(this, "StopBox", 1, 9999, 5);
    StopBox->setAccessibleName(ui::withoutColon(Glob::L_PR_StopAfter()));
    grid->addWidget(fieldLabel(Glob::L_PR_StopAfter(), StopList, this), 5, 0);
    grid->addWidget(StopBox, 5, 1);
    grid->addWidget(StopList, 5, 2);

    // The export.
    auto *exportTitle = new QLabel(Glob::L_PR_ExportTitle(), this);
    exportTitle->setFont(ui::arial(14, true));
    root->addWidget(exportTitle);
    auto *ex = new QGridLayout();
    ex->setHorizontalSpacing(8);
    root->addLayout(ex);
    ExportBarsBox = spin(this, "ExportBarsBox", 1, int(kMaxExportBars), 8);
    RateList = named(new QComboBox(this), "RateList");
    for (int rate : kExportRates)
        RateList->addItem(QStringLiteral("%1 Hz").arg(rate), rate);
    // The second rate of kExportRates is the default. applySettings later selects the remembered
    // rate by its data.
    RateList->setCurrentIndex(1);
    BitsList = named(new QComboBox(this), "BitsList");
    for (int bits : kExportBits)
        BitsList->addItem(QString::number(bits), bits);
    ExportButton = named(new QPushButton(Glob::L_PR_Export(), this), "ExportButton");
    ExportButton->setAccessibleName(ui::withoutColon(Glob::L_PR_Export()));
    PlanLabel = named(new QLabel(this), "PlanLabel");
    ex->addWidget(fieldLabel(Glob::L_PR_ExportBars(), ExportBarsBox, this), 0, 0);
    ex->addWidget(ExportBarsBox, 0, 1);
    ex->addWidget(fieldLabel(Glob::L_PR_Rate(), RateList, this), 0, 2);
    ex->addWidget(RateList, 0, 3);
    ex->addWidget(fieldLabel(Glob::L_PR_Bits(), BitsList, this), 0, 4);
    ex->addWidget(BitsList, 0, 5);
    ex->addWidget(PlanLabel, 1, 0, 1, 4);
    ex->addWidget(ExportButton, 1, 4, 1, 2);
    PlanLabel->setAccessibleName(ui::withoutColon(Glob::L_PR_ExportTitle()));
    // While a file is written: its progress and a way to stop it, in place of the plan.
    ExportProgress = named(new QProgressBar(this), "ExportProgress");
    ExportProgress->setAccessibleName(Glob::L_PR_Progress());
    // The bar counts in thousandths of the total, so large frame counts still fit an int.
    ExportProgress->setRange(0, 1000);
    ExportProgress->setTextVisible(false);
    CancelExport = named(new QPushButton(Glob::L_PR_CancelExport(), this), "CancelExport");
    CancelExport->setAccessibleDescription(Glob::L_PR_CancelExportHelp());
    CancelExport->setToolTip(Glob::L_PR_CancelExportHelp());
    ex->addWidget(ExportProgress, 2, 0, 1, 4);
    ex->addWidget(CancelExport, 2, 4, 1, 2);
    ExportProgress->hide();
    CancelExport->hide();
    exportTimer_ = new QTimer(this);
    exportTimer_->setInterval(100);
    connect(exportTimer_, &QTimer::timeout, this, [this] {
        // The total is at least 1 so the division never fails before the first report. For
        // example, 441000 done of 882000 gives 500.
        const int64_t total = std::max<int64_t>(exportTotal_.load(), 1);
        ExportProgress->setValue(int(exportDone_.load() * 1000 / total));
    });
    // This only raises the flag; the export stops at its next progress callback, and finishExport
    // reports the result.
    connect(CancelExport, &QPushButton::clicked, this, [this] { cancelExport_.store(true); });
    Status = named(new QLabel(this), "Status");
    Status->setWordWrap(true);
    root->addWidget(Status);
    root->addStretch(1);

    // Wiring.
    connect(StartStop, &QPushButton::clicked, this, &PracticeWindow::startStopRequested);
    connect(TapButton, &QPushButton::clicked, this, [this] { tapAt(tapClock_.elapsed()); });
    // A typed tempo counts once it is complete (Return or leaving the field): the metronome
    // plays it at once, and must not play every number typed on the way.
    TempoBox->setKeyboardTracking(false);
    connect(TempoBox, &QSpinBox::valueChanged, this, [this](int v) {
        // following_ is set while the tempo is written from outside, so a tempo that came from the
        // metronome or page is not sent back as a new choice.
        if (!following_)
            Q_EMIT tempoChosen(v);
    });
    connect(ExportButton, &QPushButton::clicked, this, &PracticeWindow::exportAs);
    connect(GroupsField, &QLineEdit::editingFinished, this, [this] {
        // On an invalid entry, the status names the numerator the groups must add up to, and the
        // field is put back to the groups in use. settings_ keeps its old groups.
        const auto groups = parseGroups(GroupsField->text(), settings_.numerator);
        if (!groups) {
            setStatus(Glob::L_PR_BadGroups().arg(settings_.numerator));
            GroupsField->setText(groupsText(effectiveGroups(settings_)));
            return;
        }
        readControls();
    });
    // Every list, spin box and check box below re-reads the whole form, so settings_ never holds a
    // mix of old and new values.
    for (QComboBox *list : {SubdivisionList, CountInList, EveryUnitList, StopList, RateList, BitsList, PolyList,
                            PolySoundList, SpokenList, VoiceList})
        connect(list, &QComboBox::currentIndexChanged, this, &PracticeWindow::readControls);
    for (QSpinBox *box : {TargetBox, StepBox, EveryBox, PlayBox, MuteBox, RandomBox, SeedBox, StopBox, ExportBarsBox,
                          SwingBox, PolyVolumeBox, PolyPanBox})
        connect(box, &QSpinBox::valueChanged, this, &PracticeWindow::readControls);
    for (QCheckBox *check : {TrainerCheck, LoopCheck, GapCheck})
        connect(check, &QCheckBox::toggled, this, &PracticeWindow::readControls);

    elapsedTimer_ = new QTimer(this);
    elapsedTimer_->setObjectName(QStringLiteral("ElapsedTimer"));
    // The elapsed label is redrawn four times a second while running; setRunning starts and stops
    // this timer.
    elapsedTimer_->setInterval(250);
    connect(elapsedTimer_, &QTimer::timeout, this, &PracticeWindow::tick);
    GroupsField->setText(groupsText(effectiveGroups(settings_)));
}

void PracticeWindow::rebuildCells()
{
    // The number of cells is the numerator clamped to 1..kMaxPracticeBeats. settings_.levels is
    // replaced by effectiveLevels(settings_) first, so updateCell can index it for every cell.
    const int beats = std::clamp(settings_.numerator, 1, kMaxPracticeBeats);
    settings_.levels = effectiveLevels(settings_);
    // Surplus cells are removed from the end and missing ones are added there, so the cells that
    // stay keep their index, their click connection and their level.
    while (int(BeatCells.size()) > beats) {
        delete BeatCells.back();
        BeatCells.pop_back();
    }
    while (int(BeatCells.size()) < beats) {
        const int index = int(BeatCells.size());
        auto *cell = new QPushButton(QString::number(index + 1), this);
        cell->setObjectName(QStringLiteral("BeatCell%1").arg(index + 1));
        // A smaller font above 16 beats lets the numbers fit cells that shrink toward their
        // 12-pixel minimum width.
        cell->setFont(ui::arial(beats > 16 ? 10 : 14, true));
        cell->setMinimumWidth(12);
        cell->setFixedHeight(34);
        cell->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        cell->setAccessibleDescription(Glob::L_PR_CellHelp());
        cell->setToolTip(Glob::L_PR_CellHelp());
        // The constructor's filter loop ran before this cell existed, so it installs the filter
        // here to get T and +/-.
        cell->installEventFilter(this);
        // The index is captured by value, which is why cells are only ever added or removed at the
        // end.
        connect(cell, &QPushButton::clicked, this, [this, index] { cycleCell(index); });
        cellRow_->addWidget(cell);
        BeatCells.push_back(cell);
    }
    for (int i = 0; i < beats; ++i)
        updateCell(i);
}

void PracticeWindow::updateCell(int index)
{
    QPushButton *cell = BeatCells[size_t(index)];
    BeatLevel level = settings_.levels[size_t(index)];
    // The music page's A switch decides beat 1's accent.
    if (index == 0 && level == BeatLevel::Accent && !settings_.accentFirst)
        level = BeatLevel::Normal;
    const char *colour = "#555555";
    // Soft keeps this light text on its dark blue.
    const char *text = "#FEFFFF";
    switch (level) {
    case BeatLevel::Accent:
        colour = "#E07B00";
        text = "#111111";
        break;
    case BeatLevel::Normal:
        colour = "#3D9AE0";
        text = "#111111";
        break;
    case BeatLevel::Soft:
        colour = "#2A4A66";
        break;
    case BeatLevel::Silent:
        colour = "#1A1A1A";
        text = "#777777";
        break;
    }
    cell->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: 1px solid #666666;"
                                       " border-radius: 4px; } QPushButton:focus { border: 2px solid #FEFFFF; }")
                            .arg(QLatin1String(colour), QLatin1String(text)));
    cell->setAccessibleName(Glob::L_PR_BeatCell().arg(index + 1).arg(levelName(level)));
}

void PracticeWindow::cycleCell(int index)
{
    // The level is changed in place through the reference. This path skips readControls, so it
    // refreshes the plan and emits settingsChanged itself.
    BeatLevel &level = settings_.levels[size_t(index)];
    level = nextLevel(level);
    updateCell(index);
    updatePlan();
    Q_EMIT settingsChanged();
}

void PracticeWindow::readControls()
{
    // While following_ is set, a control may show a value written moments ago from outside while
    // the others are not yet written, so nothing is copied back.
    if (following_)
        return;
    settings_.subdivision = SubdivisionList->currentIndex() + 1;
    // Groups that do not parse for the current numerator leave settings_.groups as it was.
    if (const auto groups = parseGroups(GroupsField->text(), settings_.numerator))
        settings_.groups = *groups;
    settings_.countInBars = CountInList->currentIndex();
    settings_.trainer = TrainerCheck->isChecked();
    settings_.trainerTarget = TargetBox->value();
    settings_.trainerStep = StepBox->value();
    settings_.trainerEvery = EveryBox->value();
    settings_.trainerUnit = EveryUnitList->currentIndex() == 1 ? TrainerUnit::Seconds : TrainerUnit::Bars;
    settings_.trainerLoop = LoopCheck->isChecked();
    settings_.gap = GapCheck->isChecked();
    settings_.gapPlayBars = PlayBox->value();
    settings_.gapMuteBars = MuteBox->value();
    settings_.randomMutePercent = RandomBox->value();
    settings_.randomSeed = std::uint32_t(SeedBox->value());
    settings_.swingPercent = SwingBox->value();
    settings_.polyK = PolyList->currentData().toInt();
    settings_.polySound = PolySoundList->currentData().toString();
    settings_.polyVolume = PolyVolumeBox->value();
    settings_.polyPan = PolyPanBox->value();
    settings_.spokenCount = SpokenList->currentIndex();
    settings_.countVoice = VoiceList->currentData().toString();
    // The voice matters only when a spoken count is chosen (index above 0); swing only for 2 or 4
    // subdivisions; the poly sound, volume and pan only with a second voice.
    VoiceList->setEnabled(settings_.spokenCount > 0);
    SwingBox->setEnabled(settings_.subdivision == 2 || settings_.subdivision == 4);
    for (QWidget *w : {static_cast<QWidget *>(PolySoundList), static_cast<QWidget *>(PolyVolumeBox),
                       static_cast<QWidget *>(PolyPanBox)})
        w->setEnabled(settings_.polyK > 0);
    PolyPicture->show(settings_.numerator, settings_.polyK);
    // The index is clamped because it is -1 when the list is empty and must stay inside the
    // samples array. An empty path means the built-in sound.
    const QString own = settings_.samples[size_t(std::clamp(SampleLevelList->currentIndex(), 0, kSampleLevels - 1))];
    SampleLabel->setText(own.isEmpty() ? Glob::L_PR_SampleDefault() : QFileInfo(own).fileName());
    SampleLabel->setAccessibleName(SampleLabel->text());
    DefaultSample->setEnabled(!own.isEmpty());
    const StopMode mode = StopMode(std::clamp(StopList->currentIndex(), 0, 2));
    // StopBox holds the count of whichever limit is chosen. On a switch, it is loaded with the new
    // limit's stored count, with following_ set so the valueChanged it raises does not re-enter.
    // For example, going from minutes (5) to bars with stopBars 16 shows 16 and keeps stopMinutes
    // at 5.
    if (mode != settings_.stopMode) {
        // The count shown is the one of the chosen limit.
        settings_.stopMode = mode;
        following_ = true;
        StopBox->setValue(mode == StopMode::AfterBars ? settings_.stopBars : settings_.stopMinutes);
        following_ = false;
    }
    // After a switch, the box already shows the stored count, so this write leaves it unchanged;
    // otherwise it saves the edited count.
    if (settings_.stopMode == StopMode::AfterMinutes)
        settings_.stopMinutes = StopBox->value();
    else if (settings_.stopMode == StopMode::AfterBars)
        settings_.stopBars = StopBox->value();
    for (QWidget *w :
         {static_cast<QWidget *>(TargetBox), static_cast<QWidget *>(StepBox), static_cast<QWidget *>(EveryBox),
          static_cast<QWidget *>(EveryUnitList), static_cast<QWidget *>(LoopCheck)})
        w->setEnabled(settings_.trainer);
    for (QWidget *w : {PlayBox, MuteBox})
        w->setEnabled(settings_.gap);
    StopBox->setEnabled(settings_.stopMode != StopMode::Never);
    settings_.exportRate = RateList->currentData().toInt();
    settings_.exportBits = BitsList->currentData().toInt();
    updatePlan();
    Q_EMIT settingsChanged();
}

ExportFormat PracticeWindow::exportFormat() const { return {settings_.exportRate, settings_.exportBits}; }

// The remembered form settings are taken, but tempo, meter and beat-1 accent stay those of the
// music page. Remembered groups are kept only if, written out and parsed again, they fit the
// current numerator.
void PracticeWindow::applySettings(const PracticeSettings &remembered)
{
    PracticeSettings s = remembered;
    s.tempo = settings_.tempo;
    s.numerator = settings_.numerator;
    s.denominator = settings_.denominator;
    s.accentFirst = settings_.accentFirst;
    if (!parseGroups(groupsText(s.groups), s.numerator))
        s.groups = settings_.groups;
    settings_ = s;
    // With following_ set, each control's signal runs readControls, which returns at once.
    // settings_ already holds s, so the stop-mode swap in the final readControls does not fire.
    // That final call reads everything back, so any value a control had to clamp ends up clamped
    // in settings_.
    following_ = true;
    SubdivisionList->setCurrentIndex(std::clamp(s.subdivision, 1, kMaxSubdivision) - 1);
    GroupsField->setText(groupsText(effectiveGroups(s)));
    CountInList->setCurrentIndex(std::clamp(s.countInBars, 0, kMaxCountInBars));
    TrainerCheck->setChecked(s.trainer);
    TargetBox->setValue(int(s.trainerTarget));
    StepBox->setValue(s.trainerStep);
    EveryBox->setValue(s.trainerEvery);
    EveryUnitList->setCurrentIndex(s.trainerUnit == TrainerUnit::Seconds ? 1 : 0);
    LoopCheck->setChecked(s.trainerLoop);
    GapCheck->setChecked(s.gap);
    PlayBox->setValue(s.gapPlayBars);
    MuteBox->setValue(s.gapMuteBars);
    RandomBox->setValue(s.randomMutePercent);
    // For example, a remembered seed of 3000000000 is shown and then stored as 2147483647.
    SeedBox->setValue(int(std::min<std::uint32_t>(s.randomSeed, std::uint32_t(std::numeric_limits<int>::max()))));
    SwingBox->setValue(s.swingPercent);
    PolyList->setCurrentIndex(std::max(0, PolyList->findData(s.polyK)));
    PolySoundList->setCurrentIndex(std::max(0, PolySoundList->findData(s.polySound)));
    PolyVolumeBox->setValue(s.polyVolume);
    PolyPanBox->setValue(s.polyPan);
    SpokenList->setCurrentIndex(std::clamp(s.spokenCount, 0, 2));
    VoiceList->setCurrentIndex(std::max(0, VoiceList->findData(s.countVoice)));
    StopList->setCurrentIndex(int(s.stopMode));
    StopBox->setValue(s.stopMode == StopMode::AfterBars ? s.stopBars : s.stopMinutes);
    RateList->setCurrentIndex(std::max(0, RateList->findData(s.exportRate)));
    BitsList->setCurrentIndex(std::max(0, BitsList->findData(s.exportBits)));
    following_ = false;
    rebuildCells();
    readControls();
}

int PracticeWindow::exportBars() const { return ExportBarsBox->value(); }

bool PracticeWindow::chooseSample(int level, const QString &path)
{
    // A level outside the list is refused without a status message.
    if (level < 0 || level >= kSampleLevels)
        return false;
    const QString name = QFileInfo(path).fileName();
    // keepOwnSample signals failure with an empty path and gives the reason in error.
    const KeptSample kept = keepOwnSample(level, path);
    if (kept.path.isEmpty()) {
        setStatus(Glob::L_PR_SampleRefused().arg(name, kept.error));
        return false;
    }
    settings_.samples[size_t(level)] = kept.path;
    // Selecting the level may already run readControls through currentIndexChanged. The explicit
    // call below also covers the case where the level was already selected.
    SampleLevelList->setCurrentIndex(level);
    setStatus(Glob::L_PR_SampleChosen().arg(name, SampleLevelList->currentText()));
    readControls();
    return true;
}

void PracticeWindow::setSamples(const OwnSamples &samples)
{
    // Equal samples return early, so no settingsChanged is emitted for a no-op.
    if (settings_.samples == samples)
        return;
    settings_.samples = samples;
    readControls();
}

void PracticeWindow::clearSample(int level)
{
    if (level < 0 || level >= kSampleLevels)
        return;
    // An empty path puts the level back on its built-in sound, as readControls shows.
    settings_.samples[size_t(level)].clear();
    readControls();
}

void PracticeWindow::updatePlan()
{
    // The seconds are shown to three decimals through shownDecimal; the byte count is shown as a
    // whole number.
    const ExportPlan plan = planExport(settings_, exportBars(), exportFormat());
    PlanLabel->setText(Glob::L_PR_Plan()
                           .arg(core::shownDecimal(QString::number(plan.seconds, 'f', 3)))
                           .arg(static_cast<qint64>(plan.bytes)));
}

void PracticeWindow::followMusicPage(qint64 tempo, qint64 numerator, qint64 denominator, qint64 measures,
                                     bool accentFirst)
{
    // All control writes below happen under following_: the tempo is not emitted back,
    // ExportBarsBox's readControls returns early, and the method emits nothing itself.
    following_ = true;
    // A tempo outside 1..999 is ignored and leaves the one in use.
    if (tempo >= 1 && tempo <= 999) {
        settings_.tempo = double(tempo);
        TempoBox->setValue(int(tempo));
    }
    const int num = int(std::clamp<qint64>(numerator, 1, kMaxPracticeBeats));
    const int den = int(std::clamp<qint64>(denominator, 1, 99));
    // Groups are reset to the meter's defaults only when the clamped numerator or denominator
    // changes, so a tempo or accent change keeps groups the user typed.
    const bool meterChanged = num != settings_.numerator || den != settings_.denominator;
    settings_.numerator = num;
    settings_.denominator = den;
    settings_.accentFirst = accentFirst;
    if (meterChanged) {
        settings_.groups = defaultGroups(num, den);
        GroupsField->setText(groupsText(settings_.groups));
    }
    // A bar count outside 1..kMaxExportBars leaves the export length as it was.
    if (measures >= 1 && measures <= kMaxExportBars)
        ExportBarsBox->setValue(int(measures));
    following_ = false;
    rebuildCells();
    updatePlan();
}

void PracticeWindow::followSound(const QString &stem)
{
    // An empty stem keeps the previous one; exportTo loads its clicks from this stem.
    if (!stem.isEmpty())
        soundStem_ = stem;
}

void PracticeWindow::setRunning(bool running)
{
    // A repeated state is ignored, so the elapsed clock is not restarted by a second "running".
    if (running == running_)
        return;
    running_ = running;
    StartStop->setText(running ? Glob::L_PR_Stop() : Glob::L_PR_Start());
    StartStop->setAccessibleName(StartStop->text());
    if (running) {
        elapsed_.start();
        elapsedTimer_->start();
    } else {
        elapsedTimer_->stop();
        BeatView->clear();
        // The trainer's tempo was shown while it played; the next run starts from the page's.
        showHeardTempo(settings_.tempo);
    }
    // The label is refreshed at once; after a stop, tick shows 0:00 because running_ is false.
    tick();
}

void PracticeWindow::beatHeard(qint64 beat, bool accent) { BeatView->flash(beat, settings_.numerator, accent); }

void PracticeWindow::showHeardTempo(double bpm)
{
    following_ = true;
    // The heard tempo is rounded and clamped for the box, for example 132.6 to 133.
    // settings_.tempo is not changed, and following_ stops tempoChosen from firing.
    TempoBox->setValue(static_cast<int>(std::clamp<qint64>(std::llround(bpm), 1, 999)));
    following_ = false;
}

void PracticeWindow::tick()
{
    // The metronome itself ends a run on the practice timer's exact frame.
    const qint64 ms = running_ && elapsed_.isValid() ? elapsed_.elapsed() : 0;
    ElapsedLabel->setText(Glob::L_PR_Elapsed().arg(clockText(ms)));
}

void PracticeWindow::tapAt(qint64 msecs)
{
    // When tap gives no tempo, nothing changes.
    const std::optional<double> bpm = taps_.tap(msecs);
    if (!bpm)
        return;
    tapped_ = *bpm;
    TappedLabel->setText(Glob::L_PR_Tapped().arg(core::shownDecimal(QString::number(*bpm, 'f', 2))));
    // The exact tempo goes out as tempoTapped; the rounded and clamped whole number goes out as
    // tempoChosen.
    Q_EMIT tempoTapped(*bpm);
    Q_EMIT tempoChosen(std::clamp<qint64>(std::llround(*bpm), 1, 999));
}

void PracticeWindow::changeTempo(int delta)
{
    // The step starts from the box's current value, for example 120 with Shift and + giving 125.
    // The box itself is not changed here; only tempoChosen is emitted.
    const int tempo = std::clamp(TempoBox->value() + delta, 1, 999);
    Q_EMIT tempoChosen(tempo);
}

bool PracticeWindow::textFieldHasFocus() const
{
    // The window's own focus widget: the one keys go to while the window is active.
    QWidget *w = focusWidget();
    // The same three widget types the event filter treats as text fields. Spin boxes count because
    // they take typed digits and +/-.
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QTextEdit *>(w);
}

bool PracticeWindow::exportTo(const QString &path)
{
    if (exportThread_)
        return false; // one file at a time
    // Clicks are loaded at the export's sample rate, and the poly sound only when a second voice
    // is on. When the clicks cannot be loaded, exportFinished(false) is emitted without a thread
    // starting.
    std::optional<ClickSamples> samples = loadClickSamples(soundStem_, settings_.countInSound, exportFormat().rate,
                                                           settings_.polyK > 0 ? settings_.polySound : QString());
    if (!samples) {
        setStatus(Glob::L_PR_SaveFailed().arg(path, Glob::L_EX_NoSounds()));
        Q_EMIT exportFinished(false);
        return false;
    }
    // Levels with an empty path keep the built-in click from loadClickSamples.
    for (size_t i = 0; i < samples->own.size(); ++i) {
        if (!settings_.samples[i].isEmpty())
            samples->own[i] = core::loadUserSample(QFile::encodeName(settings_.samples[i]), exportFormat().rate).buffer;
    }
    if (settings_.spokenCount > 0) {
        // Said here, before the export's thread starts: the speech engine is the program's one.
        const core::SpokenWords said =
            core::speakWords(core::countWords(settings_.numerator, settings_.subdivision, settings_.countVoice),
                             settings_.countVoice, exportFormat().rate);
        samples->words.assign(said.words.begin(), said.words.end());
    }
    // The counters are reset before the thread starts. The total is preset from the plan so the
    // bar has the right scale before the first report.
    cancelExport_.store(false);
    exportDone_.store(0);
    exportTotal_.store(planExport(settings_, exportBars(), exportFormat()).frames);
    // The file is written on a thread of its own: the window, the metronome and the other
    // windows go on meanwhile. It works on copies of everything it needs.
    exportThread_ = QThread::create([this, path, native = QFile::encodeName(path), settings = settings_,
                                     bars = int64_t(exportBars()), format = exportFormat(), clicks = *samples] {
        const QString error =
            exportClickTrack(native, settings, bars, format, clicks, 100, [this](int64_t done, int64_t total) {
                exportDone_.store(done);
                exportTotal_.store(total);
                return !cancelExport_.load();
            });
        // finishExport is queued to run on the window's thread, where touching widgets and
        // deleting the thread are allowed.
        QMetaObject::invokeMethod(
            this, [this, path, error] { finishExport(path, error); }, Qt::QueuedConnection);
    });
    exportThread_->setObjectName(QStringLiteral("ClickExport"));
    ExportButton->setEnabled(false);
    ExportProgress->setValue(0);
    ExportProgress->show();
    CancelExport->show();
    CancelExport->setEnabled(true);
    exportTimer_->start();
    setStatus(Glob::L_PR_Exporting().arg(path));
    exportThread_->start(QThread::LowPriority);
    return true;
}

void PracticeWindow::finishExport(const QString &path, const QString &error)
{
    // The thread's function ends right after posting this call, so the wait is short. It must
    // finish before the QThread is deleted.
    exportThread_->wait();
    delete exportThread_;
    exportThread_ = nullptr;
    exportTimer_->stop();
    // Focus is checked before Cancel is hidden; a hidden focused button would otherwise leave the
    // keyboard without a target, so focus goes to the Export button.
    const bool focusWasOnCancel = CancelExport->hasFocus();
    ExportProgress->hide();
    CancelExport->hide();
    ExportButton->setEnabled(true);
    if (focusWasOnCancel)
        ExportButton->setFocus();
    // Cancelled only if the export stopped for it (a Cancel after the last block comes too late).
    if (error == Glob::L_EX_Cancelled())
        setStatus(Glob::L_PR_Cancelled().arg(path));
    else
        setStatus(error.isEmpty() ? Glob::L_PR_Saved().arg(path) : Glob::L_PR_SaveFailed().arg(path, error));
    Q_EMIT exportFinished(error.isEmpty());
}

void PracticeWindow::exportAs()
{
    const QString path =
        QFileDialog::getSaveFileName(this, Glob::L_PR_Export(), QStringLiteral("click.wav"), Glob::L_PR_WavFiles());
    // An empty path means the dialog was cancelled, and nothing is exported.
    if (!path.isEmpty())
        exportTo(path);
}

void PracticeWindow::setStatus(const QString &text) { Status->setText(text); }

bool PracticeWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A key is handled only when neither the object it went to nor the window's focus widget takes
    // typed text, so typing digits, +, - or T in a field still works.
    const bool textField = qobject_cast<QLineEdit *>(watched) || qobject_cast<QAbstractSpinBox *>(watched)
                           || qobject_cast<QTextEdit *>(watched);
    if (event->type() == QEvent::KeyPress && !textField && !textFieldHasFocus()) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        switch (key->key()) {
        case Qt::Key_T:
            // Shift is allowed with T, but Ctrl, Alt and Meta leave the key to shortcuts.
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                break;
            tapAt(tapClock_.elapsed());
            return true;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            // Plus and Equal share a key, as do Minus and Underscore; Shift makes the step 5. On a
            // layout where + needs Shift, the plain key gives Key_Equal and a step of 1, and Shift
            // gives Key_Plus and a step of 5.
            changeTempo(shift ? 5 : 1);
            return true;
        case Qt::Key_Minus:
        case Qt::Key_Underscore:
            changeTempo(shift ? -5 : -1);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PracticeWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys no control took: the space bar toggles the metronome, Escape closes the window, T and
    // +/- as everywhere.
    if (event->key() == Qt::Key_Space && !textFieldHasFocus()) {
        Q_EMIT startStopRequested();
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        close();
        event->accept();
        return;
    }
    // The window itself is never a text field, so only the focus widget decides whether T and +/-
    // are taken here.
    if (eventFilter(this, event))
        return;
    QWidget::keyPressEvent(event);
}

void PracticeWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Shows the window system makes by itself, such as restoring from minimised, do not count as
    // opening.
    if (!event->spontaneous())
        Q_EMIT openChanged(true);
}

void PracticeWindow::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    // QWidget's handler accepts the close; openChanged(false) is emitted only if the event is
    // still accepted after it.
    if (event->isAccepted())
        Q_EMIT openChanged(false);
}
