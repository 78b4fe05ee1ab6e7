// The panel's controls: positions, contents at creation and styles.
#include "widgets/diskpage/dtdcalc.h"

#include "logic/base/catalogue.h"
#include "widgets/diskpage/dtdwidgets.h"
#include "widgets/common/style.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace {

const QColor kBackground = ui::kPageBackground;
const QColor kComputedBackground(0x33, 0x33, 0x33);
const QColor kText = ui::kTextColor;
const QColor kHint(0x05, 0x9F, 0xFF);

// The panel's labels are bold unless told otherwise.
QFont arial(int pixels, bool bold = true, bool italic = false) { return ui::arial(pixels, bold, italic); }
using ui::arialBlack;
using ui::place;
using ui::setTextColor;

QLabel *label(QWidget *parent, const char *name, QRect r, const QString &text, Qt::Alignment align,
              const QFont &font = arial(16), const QColor &color = kText)
{
    QLabel *l = ui::label(parent, name, r, QString(), font, align | Qt::AlignVCenter, color);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    return l;
}

QLabel *hint(QWidget *parent, const char *name, QRect r, const QString &text, const QColor &color = kHint)
{
    return label(parent, name, r, text, Qt::AlignHCenter, arial(16, false, true), color);
}

QComboBox *popup(QWidget *parent, const char *name, QRect r, const QStringList &rows, int selected)
{
    return ui::popup(parent, name, r, rows, selected, arial(16));
}

QLineEdit *field(QWidget *parent, const char *name, QRect r, const QString &text, Qt::Alignment align,
                 const QColor &background)
{
    auto *e = place(new QLineEdit(parent), name, r.x(), r.y(), r.width(), r.height());
    e->setFrame(false);
    e->setAttribute(Qt::WA_MacShowFocusRect, false);
    e->setFont(arial(16));
    e->setAlignment(align | Qt::AlignVCenter);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, background);
    pal.setColor(QPalette::Text, kText);
    e->setPalette(pal);
    e->setText(text);
    return e;
}

// What a user may type into a field, as a whole-text pattern. The character limits are kept
// here and not with setMaxLength(), because QLineEdit::setText() cuts text to the maximum
// length and the texts the calculator writes (such as "33.1776") must show whole; a validator
// applies to typing and pasting only.
void limitTyping(QLineEdit *e, const QString &pattern)
{
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
}

} // namespace

DTDCalc::DTDCalc(QWidget *parent) : QWidget(parent), model_(this)
{
    setObjectName(QStringLiteral("DTDCalc"));
    setFixedSize(680, 570);
    ui::setDarkBackground(this);
    buildControls();
    connectHandlers();
}

DTDCalc::~DTDCalc()
{
    // The controls go before the model's view of them.
    model_.setControls(nullptr);
}

void DTDCalc::buildControls()
{
    const auto left = Qt::AlignLeft;
    const auto right = Qt::AlignRight;
    const auto centre = Qt::AlignHCenter;

    LabeL_DTD_Title = label(this, "LabeL_DTD_Title", {0, 0, 680, 80}, Glob::L_DTD_Title(), centre, arialBlack(32),
                            QColor(0xFF, 0xDD, 0x00));
    Label_Quality = hint(this, "Label_Quality", {30, 91, 300, 20}, Glob::L_DTD_RecQual());
    Label_Tracks = hint(this, "Label_Tracks", {360, 91, 300, 20}, Glob::L_DTD_NbTrx_txt());

    RectRT1 = place(new RoundRect(this), "RectRT1", 20, 117, 320, 100);
    Label_BitDpth = label(this, "Label_BitDpth", {27, 136, 100, 20}, Glob::L_DTD_bd(), right);
    QStringList bits;
    for (qint64 b : dtd::kBitDepths)
        bits << QString::number(b);
    Bits = popup(this, "Bits", {131, 137, 54, 20}, bits, dtd::kDefaultBitsRow);
    Label_BytesTxt = label(this, "Label_BytesTxt", {188, 136, 141, 20}, Glob::L_DTD_bytxt(), left);
    Label_SR = label(this, "Label_SR", {29, 174, 155, 20}, Glob::L_DTD_SampRte(), right);
    QStringList rates;
    for (qint64 r : dtd::kSampleRates)
        rates << QString::number(r);
    Rates = popup(this, "Rates", {192, 175, 110, 20}, rates, dtd::kDefaultRateRow);

    RectRT2 = place(new RoundRect(this), "RectRT2", 360, 117, 300, 100);
    Label_NoTrks = label(this, "Label_NoTrks", {406, 136, 123, 20}, Glob::L_DTD_NbTrks(), right);
    NumberOfTracks = field(this, "NumberOfTracks", {538, 138, 80, 22}, QStringLiteral("1"), left, kBackground);
    TransRateTxt = label(this, "TransRateTxt", {365, 174, 290, 20}, Glob::L_DTD_TrRtxt(), centre, arial(16),
                         QColor(0x99, 0x99, 0x99));

    Label_HowLong = hint(this, "Label_HowLong", {30, 244, 300, 20}, Glob::L_DTD_RecTme_txt());
    Label_DskSpcOpt = hint(this, "Label_DskSpcOpt", {360, 244, 300, 20}, Glob::L_DTD_dskSpc_txt(), kBackground);

    RectRT = place(new RoundRect(this), "RectRT", 20, 270, 320, 100);
    Label_RecTm = label(this, "Label_RecTm", {40, 285, 283, 20}, Glob::L_DTD_RecTme(), centre);
    RecordingTime = field(this, "RecordingTime", {35, 324, 75, 26}, QStringLiteral("1"), right, kBackground);
    limitTyping(RecordingTime, QStringLiteral("[0-9]{0,2}")); // two digit places
    TimeUnits = popup(this, "TimeUnits", {118, 323, 118, 20}, Glob::L_DTD_TU_Pop().split(QLatin1Char('\n')),
                      dtd::kDefaultTimeUnitRow);
    ArrowRecFixed = place(new ArrowCanvas(Glob::L_DTD_ArrowRT(), this), "ArrowRecFixed", 244, 318, 36, 27);
    ArrowRecFixed->setOn(true);

    RectDS = place(new RoundRect(this), "RectDS", 360, 270, 300, 100);
    RectDS->setFillColor(kComputedBackground);
    Label_DiskSp = label(this, "Label_DiskSp", {371, 287, 280, 20}, Glob::L_DTD_dskSpc(), centre);
    DiskSpace = field(this, "DiskSpace", {391, 324, 93, 26}, QStringLiteral("7.938"), right, kComputedBackground);
    limitTyping(DiskSpace, QStringLiteral(".{0,6}"));
    QStringList spaceUnits;
    for (int r = 0; r < 5; ++r)
        spaceUnits << dtd::spaceUnitText(r);
    SpaceUnits = popup(this, "SpaceUnits", {491, 323, 60, 20}, spaceUnits, 1);
    SpaceUnits->setFocusPolicy(Qt::NoFocus); // computed while the recording time is fixed
    ArrowTimeFixed = place(new ArrowCanvas(Glob::L_DTD_ArrowDS(), this), "ArrowTimeFixed", 559, 318, 36, 27);

    Status = label(this, "Status", {54, 400, 572, 108}, QString(), left, arial(18, false));
    Status->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Status->setWordWrap(true);

    ShowMusiCalc = place(new QPushButton(Glob::L_DTD_ShowMC(), this), "ShowMusiCalc", 510, 520, 160, 40);
    ShowMusiCalc->setFont(arial(14, false));
    OpenHelp = place(new QPushButton(QStringLiteral("?"), this), "OpenHelp", 10, 530, 40, 30);
    OpenHelp->setFont(arialBlack(16));
    OpenHelp->setAccessibleName(Glob::L_Gen_help());
    OpenHelp->setToolTip(Glob::L_Gen_help());

    // The labels beside the controls name them for screen readers (a list reads its current
    // row as its name on Linux, its label through this link).
    Label_BitDpth->setBuddy(Bits);
    Label_SR->setBuddy(Rates);
    Label_NoTrks->setBuddy(NumberOfTracks);
    Label_RecTm->setBuddy(RecordingTime);
    Label_DiskSp->setBuddy(DiskSpace);
    // Names for the controls whose label sits beside them, and for the result labels'
    // purpose (their text is what is read).
    Bits->setAccessibleName(Glob::L_DTD_bd());
    Rates->setAccessibleName(Glob::L_DTD_SampRte());
    NumberOfTracks->setAccessibleName(Glob::L_DTD_NbTrks());
    RecordingTime->setAccessibleName(Glob::L_DTD_RecTme());
    TimeUnits->setAccessibleName(Glob::L_DTD_TimeUnit());
    DiskSpace->setAccessibleName(Glob::L_DTD_dskSpc());
    SpaceUnits->setAccessibleName(Glob::L_DTD_SpaceUnit());
    Status->setAccessibleDescription(Glob::L_MC_Results());
    Status->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Status->setFocusPolicy(Qt::TabFocus);

    // Keyboard order as the page reads: quality, tracks, recording time, disk space, the
    // results, then the help and page buttons at the bottom.
    QWidget *chain[] = {Bits,      Rates,      NumberOfTracks, RecordingTime, TimeUnits, ArrowRecFixed,
                        DiskSpace, SpaceUnits, ArrowTimeFixed, Status,        OpenHelp,  ShowMusiCalc};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}

void DTDCalc::fixQuantity(bool space)
{
    model_.enterYourTimeOrSpace_str = space ? QStringLiteral("space") : QStringLiteral("time");
    RectRT->setFillColor(space ? kComputedBackground : kBackground);
    RectDS->setFillColor(space ? kBackground : kComputedBackground);
    for (auto [edit, computed] : {std::pair {DiskSpace, !space}, std::pair {RecordingTime, space}}) {
        QPalette pal = edit->palette();
        pal.setColor(QPalette::Base, computed ? kComputedBackground : kBackground);
        edit->setPalette(pal);
    }
    // The computed quantity's unit list is set by the calculator: a click on it only explains
    // why (see the mouse-down handlers), and it takes no keyboard focus, so no key opens it.
    QComboBox *computedUnits = space ? TimeUnits : SpaceUnits;
    QComboBox *fixedUnits = space ? SpaceUnits : TimeUnits;
    if (computedUnits->hasFocus())
        computedUnits->clearFocus();
    computedUnits->setFocusPolicy(Qt::NoFocus);
    fixedUnits->setFocusPolicy(Qt::WheelFocus);
    ArrowRecFixed->setOn(!space);
    ArrowTimeFixed->setOn(space);
    setTextColor(Label_HowLong, space ? Qt::black : kHint);
    setTextColor(Label_DskSpcOpt, space ? kHint : Qt::black);
    resetVars();
}
