// The panel's handlers: input changes, mouse presses, arrows, buttons and panel events.
#include "widgets/diskpage/dtdcalc.h"

#include "logic/base/catalogue.h"
#include "widgets/diskpage/dtdwidgets.h"
#include "widgets/common/messagebox.h"
#include "widgets/common/pagekeys.h"
#include "widgets/common/style.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStackedWidget>

QString DTDCalc::diskSpaceReferenceMessage() { return Glob::L_DTD_SpaceRefMsg(); }

QString DTDCalc::recordingTimeReferenceMessage() { return Glob::L_DTD_TimeRefMsg(); }

// Handlers are connected only after buildControls() has set the controls' starting rows and texts,
// so those first settings never reach the model.
void DTDCalc::connectHandlers()
{
    connect(Rates, &QComboBox::currentIndexChanged, this, &DTDCalc::Rates_Change);
    connect(Bits, &QComboBox::currentIndexChanged, this, &DTDCalc::Bits_Change);
    connect(NumberOfTracks, &QLineEdit::textChanged, this, &DTDCalc::NumberOfTracks_TextChange);
    connect(RecordingTime, &QLineEdit::textChanged, this, &DTDCalc::RecordingTime_TextChange);
    connect(TimeUnits, &QComboBox::currentIndexChanged, this, &DTDCalc::TimeUnits_Change);
    connect(SpaceUnits, &QComboBox::currentIndexChanged, this, &DTDCalc::SpaceUnits_Change);
    connect(DiskSpace, &QLineEdit::textChanged, this, &DTDCalc::DiskSpace_TextChange);
    // These four controls report their mouse presses to eventFilter(), which routes them to the
    // MouseDown handlers.
    for (QWidget *w : {static_cast<QWidget *>(RecordingTime), static_cast<QWidget *>(TimeUnits),
                       static_cast<QWidget *>(DiskSpace), static_cast<QWidget *>(SpaceUnits)})
        w->installEventFilter(this);
    connect(ArrowRecFixed, &ArrowCanvas::pressed, this, &DTDCalc::ArrowRecFixed_MouseDown);
    connect(ArrowTimeFixed, &ArrowCanvas::pressed, this, &DTDCalc::ArrowTimeFixed_MouseDown);
    connect(ShowMusiCalc, &QPushButton::clicked, this, &DTDCalc::ShowMusiCalc_Action);
    connect(OpenHelp, &QPushButton::clicked, this, &DTDCalc::OpenHelp_Action);
    // Only the lists and buttons get the page's key rules; the three text fields are not included.
    ui::PageKeys::install(this, {Bits, Rates, TimeUnits, SpaceUnits, ShowMusiCalc, OpenHelp});
}

// Each change handler passes the control's current value to the model and emits changed() only
// after the model has handled it.
void DTDCalc::Rates_Change()
{
    model_.Rates_Change(Rates->currentIndex());
    Q_EMIT changed();
}

void DTDCalc::Bits_Change()
{
    model_.Bits_Change(Bits->currentIndex());
    Q_EMIT changed();
}

void DTDCalc::NumberOfTracks_TextChange()
{
    model_.NumberOfTracks_TextChange(NumberOfTracks->text());
    Q_EMIT changed();
}

void DTDCalc::RecordingTime_TextChange()
{
    model_.RecordingTime_TextChange(RecordingTime->text());
    Q_EMIT changed();
}

void DTDCalc::TimeUnits_Change()
{
    model_.TimeUnits_Change(TimeUnits->currentIndex());
    Q_EMIT changed();
}

void DTDCalc::SpaceUnits_Change()
{
    model_.SpaceUnits_Change(SpaceUnits->currentIndex());
    Q_EMIT changed();
}

void DTDCalc::DiskSpace_TextChange()
{
    model_.DiskSpace_TextChange(DiskSpace->text());
    Q_EMIT changed();
}

// While disk space is fixed, the recording time is computed, so a press shows why. The press is
// still passed on, so the field behaves as usual.
bool DTDCalc::RecordingTime_MouseDown()
{
    if (model_.spaceFixed())
        ui::showMessage(this, diskSpaceReferenceMessage());
    return false;
}

bool DTDCalc::TimeUnits_MouseDown()
{
    // While the time is fixed, the press passes on and the list opens normally. Otherwise the
    // message is shown and the press is consumed, so the list stays shut.
    if (!model_.spaceFixed())
        return false;
    ui::showMessage(this, diskSpaceReferenceMessage());
    return true;
}

bool DTDCalc::DiskSpace_MouseDown()
{
    if (!model_.spaceFixed())
        ui::showMessage(this, recordingTimeReferenceMessage());
    return false;
}

// Mirrors TimeUnits_MouseDown for the other case: the disk-space unit list is blocked while the
// recording time is fixed.
bool DTDCalc::SpaceUnits_MouseDown()
{
    if (model_.spaceFixed())
        return false;
    ui::showMessage(this, recordingTimeReferenceMessage());
    return true;
}

// Clicking the recording-time arrow fixes the time; fixQuantity() then resets the model.
bool DTDCalc::ArrowRecFixed_MouseDown()
{
    fixQuantity(false);
    return false;
}

bool DTDCalc::ArrowTimeFixed_MouseDown()
{
    fixQuantity(true);
    return false;
}

void DTDCalc::resetVars()
{
    model_.resetVars();
    Q_EMIT changed();
}

void DTDCalc::ShowMusiCalc_Action()
{
    Q_EMIT otherCalculatorRequested();
    // The main window's height is set again to fit the page after the other calculator has been
    // asked for.
    ui::keepPageHeight(this);
}

void DTDCalc::OpenHelp_Action() { Q_EMIT helpRequested(); }

void DTDCalc::Event_Open()
{
    // The mode is set to "time" before resetVars() so that the reset works from a fixed recording
    // time; noChange_bln is cleared only after the reset.
    model_.enterYourTimeOrSpace_str = QStringLiteral("time");
    resetVars();
    model_.noChange_bln = false;
    // Focus is taken only from a control inside this panel, so the page opens with none of its own
    // controls focused.
    if (QWidget *w = QApplication::focusWidget(); w && isAncestorOf(w))
        w->clearFocus();
    // The window's activation filter is installed on the first opening only.
    if (!activationWatched_) {
        window()->installEventFilter(this);
        activationWatched_ = true;
    }
}

void DTDCalc::Event_Activate()
{
    ui::keepPageHeight(this);
    // The whole window is repainted at once rather than queued for later.
    window()->repaint();
}

bool DTDCalc::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Activation is handled here but returned as not consumed, so the window still receives it.
    if (watched == window() && type == QEvent::WindowActivate) {
        Event_Activate();
        return false;
    }
    // Every press counts, the second of a double click too (it would open a popup as well).
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick)
        return QWidget::eventFilter(watched, event);
    // A handler's true result consumes the press, so the control never sees it.
    if (watched == RecordingTime)
        return RecordingTime_MouseDown();
    if (watched == TimeUnits)
        return TimeUnits_MouseDown();
    if (watched == DiskSpace)
        return DiskSpace_MouseDown();
    if (watched == SpaceUnits)
        return SpaceUnits_MouseDown();
    return QWidget::eventFilter(watched, event);
}

// The model's view of the controls. Writes go through the widgets, whose change signals bring
// them back into the handlers above.
QString DTDCalc::diskSpaceText() const { return DiskSpace->text(); }
QString DTDCalc::tracksText() const { return NumberOfTracks->text(); }
void DTDCalc::setDiskSpaceText(const QString &text) { DiskSpace->setText(text); }
void DTDCalc::setRecordingTimeText(const QString &text) { RecordingTime->setText(text); }
void DTDCalc::setTracksText(const QString &text) { NumberOfTracks->setText(text); }
void DTDCalc::selectBits(int row) { Bits->setCurrentIndex(row); }
void DTDCalc::selectRate(int row) { Rates->setCurrentIndex(row); }
void DTDCalc::selectTimeUnit(int row) { TimeUnits->setCurrentIndex(row); }
void DTDCalc::selectSpaceUnit(int row) { SpaceUnits->setCurrentIndex(row); }
void DTDCalc::setBytesText(const QString &text) { Label_BytesTxt->setText(text); }
void DTDCalc::setTransRateText(const QString &text) { TransRateTxt->setText(text); }
void DTDCalc::setStatusText(const QString &text) { Status->setText(text); }
