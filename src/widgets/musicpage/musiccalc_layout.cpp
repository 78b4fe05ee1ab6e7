// Building the panel: every control at its place, in creation order, with its start content.
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"
#include "widgets/musicpage/metronomekeys.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"
#include "logic/music/musictables.h"
#include "widgets/common/accessibility.h"
#include "widgets/common/style.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

namespace {

using ui::arial;
using ui::arialBlack;
using ui::kTextColor;
using ui::place;
using ui::setTextColor;

// A borderless, transparent field that takes up to maxDigits digits and may be emptied.
QLineEdit *digitField(QWidget *parent, const char *name, QRect geometry, int maxDigits, const QFont &font,
                      Qt::Alignment align, const QString &text)
{
    auto *f = place(new QLineEdit(parent), name, geometry.x(), geometry.y(), geometry.width(), geometry.height());
    f->setFont(font);
    f->setAlignment(align | Qt::AlignVCenter);
    f->setFrame(false);
    ui::setPlainField(f);
    f->setMaxLength(maxDigits);
    f->setValidator(new ui::DigitsValidator(maxDigits, f));
    f->setText(text);
    return f;
}

QLabel *label(QWidget *parent, const char *name, QRect geometry, const QFont &font, Qt::Alignment align,
              const QString &text, const QColor &color = kTextColor)
{
    return ui::label(parent, name, geometry, text, font, align, color);
}

// A picture button: its tooltip names its value, and so does its accessible name unless told
// otherwise; whether it is selected is its accessible description (see describeSelectors).
// It takes the keyboard focus by Tab and is chosen with Return or Enter.
musiccalc::Canvas *selector(QWidget *parent, const char *name, int left, int top, const QString &tooltip,
                            core::Picture *backdrop, const QString &accessibleName = QString())
{
    auto *c = place(new musiccalc::Canvas(parent), name, left, top, 60, 84);
    c->setToolTip(tooltip);
    c->setAccessibleName(accessibleName.isEmpty() ? tooltip : accessibleName);
    c->setFocusPolicy(Qt::TabFocus);
    ui::setAccessibleRole(c, QAccessible::RadioButton);
    c->setCursor(Qt::PointingHandCursor);
    c->setBackdrop(backdrop);
    return c;
}

QComboBox *popup(QWidget *parent, const char *name, QRect geometry, const QStringList &rows, int row,
                 const QString &tooltip)
{
    auto *p = ui::popup(parent, name, geometry, rows, row, arial(14));
    p->setToolTip(tooltip);
    p->setAccessibleName(tooltip);
    p->setFocusPolicy(Qt::TabFocus);
    return p;
}

QSlider *slider(QWidget *parent, const char *name, QRect geometry, int minimum, int maximum, int value)
{
    auto *s = place(new QSlider(Qt::Horizontal, parent), name, geometry.x(), geometry.y(), geometry.width(),
                    geometry.height());
    s->setRange(minimum, maximum);
    s->setValue(value);
    s->setSingleStep(1);
    s->setPageStep(20);
    s->setTickPosition(QSlider::NoTicks);
    s->setTracking(false);
    s->setFocusPolicy(Qt::TabFocus);
    return s;
}

QTimer *timer(QObject *parent, const char *name, int period, bool singleShot)
{
    auto *t = new QTimer(parent);
    t->setObjectName(QLatin1String(name));
    t->setInterval(period);
    t->setSingleShot(singleShot);
    t->setTimerType(Qt::PreciseTimer);
    return t;
}

} // namespace

MusicCalc::MusicCalc(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MusicCalc"));
    language_int = Glob::interfaceLanguage();
    setFixedSize(680, 570);
    ui::setDarkBackground(this);

    buildControls();
    Tuplets_Open();
    connectHandlers();
}

MusicCalc::~MusicCalc() = default;

void MusicCalc::buildControls()
{
    Rectangle1 = place(new ui::Plate(this, ui::kPageBackground, Qt::black), "Rectangle1", 0, 0, 680, 570);

    Measures1 =
        digitField(this, "Measures1", {180, 311, 50, 22}, 4, arial(14, true), Qt::AlignLeft, QStringLiteral("1"));
    TSigNum =
        digitField(this, "TSigNum", {378, 299, 25, 21}, 2, arial(14, true), Qt::AlignHCenter, QStringLiteral("4"));
    TSigDen =
        digitField(this, "TSigDen", {378, 323, 25, 21}, 2, arial(14, true), Qt::AlignHCenter, QStringLiteral("4"));
    TempoTxt =
        digitField(this, "TempoTxt", {600, 96, 40, 22}, 3, arial(18, true), Qt::AlignHCenter, QStringLiteral("60"));
    TempoTxt->setPlaceholderText(Glob::L_MC_TempoHint());
    TempoTxt->setToolTip(Glob::L_MC_TempoTip());
    TempoTxt->setAccessibleName(Glob::L_MC_TempoName());
    Measures1->setAccessibleName(Glob::L_MC_NbMeas());
    TSigNum->setAccessibleName(Glob::L_MC_TSigNum());
    TSigDen->setAccessibleName(Glob::L_MC_TSigDen());

    Label_Meas = label(this, "Label_Meas", {24, 309, 151, 20}, arial(14, true), Qt::AlignRight | Qt::AlignVCenter,
                       Glob::L_MC_NbMeas());
    MetVol = slider(this, "MetVol", {454, 135, 130, 22}, 0, 100, 60);
    MetPan = slider(this, "MetPan", {454, 165, 130, 24}, -100, 100, 0);
    MetVol->setAccessibleName(Glob::L_MC_VolSlider());
    MetPan->setAccessibleName(Glob::L_MC_PanSlider());

    hte = selector(this, "hte", 43, 98, Glob::L_MC_tip_hte(), Res::BGOff());
    qt = selector(this, "qt", 43, 194, Glob::L_MC_tip_qt(), Res::BGOn());
    hf = selector(this, "hf", 115, 194, Glob::L_MC_tip_hf(), Res::BGOff());
    sf = selector(this, "sf", 115, 98, Glob::L_MC_tip_sf(), Res::BGOff());
    th = selector(this, "th", 187, 98, Glob::L_MC_tip_th(), Res::BGOff());
    wh = selector(this, "wh", 187, 194, Glob::L_MC_tip_wh(), Res::BGOff());
    sn = selector(this, "sn", 259, 98, Glob::L_MC_tip_sn(), Res::BGOff());
    dw = selector(this, "dw", 259, 194, Glob::L_MC_tip_dw(), Res::BGOff());
    ei = selector(this, "ei", 331, 98, Glob::L_MC_tip_ei(), Res::BGOff());
    dt = selector(this, "dt", 331, 194, Glob::L_MC_tip_dt(), Res::BGOff(), Glob::L_MC_DotName());
    ui::setAccessibleRole(dt, QAccessible::CheckBox);

    QStringList markings;
    for (int row = 0; row < int(musiccalc::kTempoMarkings.size()); ++row)
        markings << musiccalc::markingText(row);
    Metronome = popup(this, "Metronome", {435, 98, 159, 20}, markings, musiccalc::kStartTempoRow, Glob::L_MC_MarkTip());

    // Shown only when nothing the user can hear plays the clicks (showSilentOutput()).
    NoSound = label(this, "NoSound", {417, 84, 250, 16}, arial(12, false, true), Qt::AlignRight | Qt::AlignVCenter,
                    Glob::L_MC_NoSound(), QColor(0xFF, 0xAA, 0x33));
    NoSound->setToolTip(Glob::L_MC_NoSoundTip());
    NoSound->setAccessibleDescription(Glob::L_MC_NoSoundTip());
    NoSound->hide();
    Met_Image = place(new musiccalc::MetronomeIcon(this), "Met_Image", 584, 122, 69, 70);
    Met_Image->setToolTip(Glob::L_MC_MetTip());
    Met_Image->setAccessibleName(Glob::L_MC_MetName());
    Met_Image->setAccessibleDescription(Met_Image->toolTip());
    ui::setAccessibleRole(Met_Image, QAccessible::Button);
    // The beat label lies on the icon: panel position 606, 162.
    beatsCount = label(Met_Image, "beatsCount", {606 - 584, 162 - 122, 24, 16}, arial(14, true), Qt::AlignCenter,
                       QStringLiteral("1"));

    Tuplets = popup(this, "Tuplets", {415, 303, 190, 20}, Glob::L_MC_tup_Pop().split(QLatin1Char('\n')), 0,
                    Glob::L_MC_TupTip());
    TupletOSwitch = place(new musiccalc::BevelButton(Glob::L_MC_Off(), this), "TupletOSwitch", 610, 301, 30, 22);
    TupletOSwitch->setFont(arial(14));
    TupletOSwitch->setFocusPolicy(Qt::TabFocus);
    TupletOSwitch->setAccessibleName(Glob::L_MC_TupSwitch());

    MetVolCanv = place(new musiccalc::Canvas(this), "MetVolCanv", 417, 133, 32, 22);
    MetVolCanv->setAccessibleName(Glob::L_MC_VolName());
    MetVolCanv->setAccessibleDescription(Glob::L_MC_ResetTip());
    MetPanCanv = place(new musiccalc::Canvas(this), "MetPanCanv", 417, 164, 32, 22);
    MetPanCanv->setAccessibleName(Glob::L_MC_PanName());
    MetPanCanv->setAccessibleDescription(Glob::L_MC_ResetTip());
    ui::setAccessibleRole(MetVolCanv, QAccessible::StaticText);
    ui::setAccessibleRole(MetPanCanv, QAccessible::StaticText);
    beatsCount->setAccessibleDescription(Glob::L_MC_Beat());

    Results = label(this, "Results", {38, 351, 602, 156}, arial(18), Qt::AlignLeft | Qt::AlignTop, QString());
    Results->setWordWrap(true);
    Results->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    Results->setTextFormat(Qt::PlainText);
    // Its text is what a screen reader reads; the description says what it is.
    Results->setAccessibleDescription(Glob::L_MC_Results());
    Results->setFocusPolicy(Qt::TabFocus);

    OpenHelp = place(new QPushButton(QStringLiteral("?"), this), "OpenHelp", 10, 530, 40, 30);
    OpenHelp->setFont(arialBlack(16));
    OpenHelp->setFocusPolicy(Qt::TabFocus);
    OpenHelp->setAccessibleName(Glob::L_Gen_help());
    OpenHelp->setToolTip(Glob::L_Gen_help());

    Label_TSig = label(this, "Label_TSig", {226, 309, 145, 20}, arial(14, true), Qt::AlignRight | Qt::AlignVCenter,
                       Glob::L_MC_tsig());
    Label_TSig->setBuddy(TSigNum);
    Label_Meas->setBuddy(Measures1);

    AccentSwitch = place(new musiccalc::BevelButton(QStringLiteral("A"), this), "AccentSwitch", 646, 111, 20, 20);
    AccentSwitch->setFont(arial(14));
    AccentSwitch->setFocusPolicy(Qt::TabFocus);
    AccentSwitch->setBackgroundColor(QColor(0xFC, 0xFF, 0xFF));
    AccentSwitch->setCaptionColor(ui::kPageBackground);
    AccentSwitch->setAccessibleName(Glob::L_MC_Accent());
    AccentSwitch->setToolTip(Glob::L_MC_Accent());

    // The tempo-unit buttons show the same pictures as three note buttons: their accessible names
    // say they are units.
    const auto unitName = [](const QString &tip) { return Glob::L_MC_UnitName().arg(tip); };
    eit = selector(this, "eit", 580, 194, Glob::L_MC_tip_ei(), Res::BGOff(), unitName(Glob::L_MC_tip_ei()));
    hft = selector(this, "hft", 436, 194, Glob::L_MC_tip_hf(), Res::BGOff(), unitName(Glob::L_MC_tip_hf()));
    qtt = selector(this, "qtt", 508, 194, Glob::L_MC_tip_qt(), Res::BGOn(), unitName(Glob::L_MC_tip_qt()));

    // The fraction bar: 2 pixels thick on the line y = 320, from x 378 to 402.
    Line1 = place(new ui::Plate(this, kTextColor), "Line1", 378, 319, 25, 2);

    ShowDTD = place(new QPushButton(Glob::L_MC_ShowDTD(), this), "ShowDTD", 510, 520, 160, 40);
    ShowDTD->setFont(arial(14));
    ShowDTD->setFocusPolicy(Qt::TabFocus);

    MetTimer_Time = timer(this, "MetTimer_Time", 1000, false);
    MetTimer_Vol = timer(this, "MetTimer_Vol", 1500, true);

    Label_Title = label(this, "Label_Title", {0, 0, 680, 80}, arialBlack(32), Qt::AlignCenter, Glob::L_MC_Title(),
                        QColor(0xFF, 0xDD, 0x00));

    bogus = digitField(this, "bogus", {378, -95, 50, 22}, 4, arial(14, true), Qt::AlignLeft, QStringLiteral("1"));
    ui::hideFromScreenReaders(bogus); // a focus sink, off the page's edge

    // The metronome's keys, read from the window's key events.
    metKeys = new musiccalc::MetronomeKeys(this);
    metKeys->setObjectName(QStringLiteral("metKeys"));

    // The focus sink comes first in the keyboard focus chain, so that a window activation
    // that finds no focused control gives it to the sink, which lets go at once. The chain is a
    // ring: the sink is placed behind Rectangle1, the control created just before Measures1
    // (made focusable for the move only, as the move requires).
    Rectangle1->setFocusPolicy(Qt::TabFocus);
    QWidget::setTabOrder(Rectangle1, bogus);
    Rectangle1->setFocusPolicy(Qt::NoFocus);
    // Then the controls as the page shows them: the note block (top row, bottom row, the dot),
    // the tempo block (marking, tempo, accent, volume, pan, tempo unit), the measures row, the
    // results and the two buttons at the bottom.
    QWidget *chain[] = {bogus,   hte,      sf,     th,        sn,       ei,           qt,      hf,
                        wh,      dw,       dt,     Metronome, TempoTxt, AccentSwitch, MetVol,  MetPan,
                        hft,     qtt,      eit,    Measures1, TSigNum,  TSigDen,      Tuplets, TupletOSwitch,
                        Results, OpenHelp, ShowDTD};
    for (size_t i = 0; i + 1 < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i], chain[i + 1]);
}
