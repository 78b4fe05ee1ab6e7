// The panel's life: wiring, opening, activation, the first-time set-up, the help and
// page-switch buttons and the off-screen focus sink.
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"
#include "widgets/musicpage/metronomeicon.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/common/pagekeys.h"
#include "widgets/common/style.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QSlider>
#include <QStackedWidget>
#include <QTimer>

// Connects each control to its handler. Order matters here: connectMetronome creates met_, so
// every line that uses met_ comes after it. AccentSwitch's second connection runs after
// AccentSwitch_Action, because Qt calls slots in the order they were connected.
void MusicCalc::connectHandlers()
{
    connect(Measures1, &QLineEdit::textChanged, this, &MusicCalc::Measures1_TextChange);
    connect(TSigNum, &QLineEdit::textChanged, this, &MusicCalc::TSigNum_TextChange);
    connect(TSigDen, &QLineEdit::textChanged, this, &MusicCalc::TSigDen_TextChange);
    connect(TempoTxt, &QLineEdit::textChanged, this, &MusicCalc::TempoTxt_TextChange);
    connect(Metronome, &QComboBox::currentIndexChanged, this, &MusicCalc::Metronome_Change);
    connect(Tuplets, &QComboBox::currentIndexChanged, this, &MusicCalc::Tuplets_Change);
    connect(TupletOSwitch, &QPushButton::clicked, this, &MusicCalc::TupletOSwitch_Action);
    connect(OpenHelp, &QPushButton::clicked, this, &MusicCalc::OpenHelp_Action);
    connect(ShowDTD, &QPushButton::clicked, this, &MusicCalc::ShowDTD_Action);
    bogus->installEventFilter(this);

    // One row for each of the thirteen picture buttons: the canvas, plus the member functions that
    // paint it and take its click. This lets one loop wire them all.
    const struct
    {
        musiccalc::Canvas *canvas;
        void (MusicCalc::*paint)(QPainter &);
        bool (MusicCalc::*mouseDown)();
    } selectors[] = {
        {hte, &MusicCalc::hte_Paint, &MusicCalc::hte_MouseDown},
        {sf, &MusicCalc::sf_Paint, &MusicCalc::sf_MouseDown},
        {th, &MusicCalc::th_Paint, &MusicCalc::th_MouseDown},
        {sn, &MusicCalc::sn_Paint, &MusicCalc::sn_MouseDown},
        {ei, &MusicCalc::ei_Paint, &MusicCalc::ei_MouseDown},
        {qt, &MusicCalc::qt_Paint, &MusicCalc::qt_MouseDown},
        {hf, &MusicCalc::hf_Paint, &MusicCalc::hf_MouseDown},
        {wh, &MusicCalc::wh_Paint, &MusicCalc::wh_MouseDown},
        {dw, &MusicCalc::dw_Paint, &MusicCalc::dw_MouseDown},
        {dt, &MusicCalc::dt_Paint, &MusicCalc::dt_MouseDown},
        {hft, &MusicCalc::hft_Paint, &MusicCalc::hft_MouseDown},
        {qtt, &MusicCalc::qtt_Paint, &MusicCalc::qtt_MouseDown},
        {eit, &MusicCalc::eit_Paint, &MusicCalc::eit_MouseDown},
    };
    for (const auto &s : selectors) {
        // The member pointer is captured by value, so each lambda calls its own row's handler. The
        // click position is dropped because these handlers take none.
        s.canvas->onPaint = [this, paint = s.paint](QPainter &g) { (this->*paint)(g); };
        s.canvas->onMouseDown = [this, mouseDown = s.mouseDown](QPoint) { return (this->*mouseDown)(); };
    }

    // Metronome controls.
    Met_Image->onMouseDown = [this](QPoint) { return Met_Image_MouseDown(); };
    Met_Image->onDoubleClick = [this](QPoint) { Met_Image_DoubleClick(); };
    MetVolCanv->onPaint = [this](QPainter &g) { MetVolCanv_Paint(g); };
    MetVolCanv->onDoubleClick = [this](QPoint) { MetVolCanv_DoubleClick(); };
    MetPanCanv->onPaint = [this](QPainter &g) { MetPanCanv_Paint(g); };
    MetPanCanv->onDoubleClick = [this](QPoint) { MetPanCanv_DoubleClick(); };
    connect(MetVol, &QSlider::valueChanged, this, &MusicCalc::MetVol_ValueChanged);
    connect(MetPan, &QSlider::valueChanged, this, &MusicCalc::MetPan_ValueChanged);
    connect(AccentSwitch, &QPushButton::clicked, this, &MusicCalc::AccentSwitch_Action);
    connect(MetTimer_Time, &QTimer::timeout, this, &MusicCalc::MetTimer_Time_Action);
    connect(MetTimer_Vol, &QTimer::timeout, this, &MusicCalc::MetTimer_Vol_Action);
    connectMetronome();
    // After the accent's own handler: its description follows the new state.
    connect(AccentSwitch, &QPushButton::clicked, this, &MusicCalc::describeControls);
    // Sets the stopped description at the start; from then on the engine's started and stopped
    // signals keep it current.
    describeMetronome(false);
    connect(met_, &metronome::Metronome::started, this, [this] { describeMetronome(true); });
    connect(met_, &metronome::Metronome::stopped, this, [this] { describeMetronome(false); });
    ui::PageKeys::install(this, {AccentSwitch, TupletOSwitch, OpenHelp, ShowDTD, Metronome, Tuplets});
}

// Moving the focus to the off-page sink takes it from any other control, and the sink's filter
// lets go on an OtherFocusReason focus. The following clearFocus also lets go of whatever widget
// the window still names as focused, so the panel opens with no control focused.
void MusicCalc::Event_Open()
{
    resetVars();
    bogus->setFocus(Qt::OtherFocusReason);
    if (QWidget *w = window()->focusWidget())
        w->clearFocus();
}

void MusicCalc::Event_Activate() { ui::keepPageHeight(this); }

// Event_Activate runs before QWidget's own handling, and every event is still passed on.
bool MusicCalc::event(QEvent *e)
{
    // Window activation reaches every control of the window, this panel included.
    if (e->type() == QEvent::WindowActivate)
        Event_Activate();
    return QWidget::event(e);
}

bool MusicCalc::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == bogus && e->type() == QEvent::FocusIn) {
        // Tab and Shift+Tab pass over the sink to the control beyond it, so the keyboard never
        // gets stuck there; any other focus it receives is let go at once.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(e)->reason();
        // Tab goes to hte and Shift+Tab to ShowDTD, the neighbours of the sink in the ring set up
        // by buildControls.
        if (reason == Qt::TabFocusReason)
            hte->setFocus(reason);
        else if (reason == Qt::BacktabFocusReason)
            ShowDTD->setFocus(reason);
        else
            bogus_GotFocus();
    }
    // The focus event is not consumed, so the sink takes the focus before it is moved on or
    // cleared.
    return QWidget::eventFilter(watched, e);
}

void MusicCalc::bogus_GotFocus() { bogus->clearFocus(); }

// Runs at every opening. The sentence strings go back to their start texts each time, but the
// sound and accent are set only on the first pass, so reopening keeps an accent the user switched
// off.
void MusicCalc::resetVars()
{
    Q_EMIT shownAsCurrent();

    tothe_str = Glob::L_MC_nt_q();
    notename_txt = Glob::L_MC_nt_q();
    dotText_txt.clear();
    tupbin_str = QLatin1Char(' ') + Glob::L_MC_tup_3();
    theTempo_str = QStringLiteral("Lento (52 - 68)");

    if (firstPassage_bln) {
        metEngine().setSound(QStringLiteral("Woodblk1"));
        // setAccent does not repaint the switch, so its colours are set here to the same "on"
        // colours AccentSwitch_Action uses.
        metEngine().setAccent(true);
        AccentSwitch->setBackgroundColor(QColor(0x00, 0x00, 0xFF));
        AccentSwitch->setCaptionColor(QColor(0xFF, 0xFF, 0xFF));
        AccentSwitch->setText(QStringLiteral("A"));
        firstPassage_bln = false;
    }

    // Rebuilds the results from the reset strings and refreshes the accessible descriptions.
    Workitout();
}

// Puts running or stopped, the click help and, while NoSound is shown, the silent-output note on
// separate lines. isHidden is used rather than isVisible so the note counts even before the panel
// itself is shown.
void MusicCalc::describeMetronome(bool running)
{
    QString text =
        (running ? Glob::L_MC_MetRunning() : Glob::L_MC_MetStopped()) + QLatin1Char('\n') + Glob::L_MC_MetTip();
    if (!NoSound->isHidden())
        text += QLatin1Char('\n') + Glob::L_MC_NoSoundTip();
    // Written only when it differs, so repeated calls with the same state leave the description as
    // it is.
    if (Met_Image->accessibleDescription() != text)
        Met_Image->setAccessibleDescription(text);
}

void MusicCalc::OpenHelp_Action() { Q_EMIT helpRequested(); }

void MusicCalc::ShowDTD_Action()
{
    Q_EMIT otherCalculatorRequested();
    ui::keepPageHeight(this);
}
