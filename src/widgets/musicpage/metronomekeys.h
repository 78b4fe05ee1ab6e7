#pragma once
// The metronome's keys on its window: the space bar starts and stops the metronome and Return
// or keypad Enter lets go of the text field being edited, wherever the focus is in the window.
//
// The keys are read from the window's own key events, before any control sees them: an event
// filter on the application that acts on the events addressed to the window (the QWindow) that
// holds its owner. A physical key press reaches that window exactly once, whichever control
// then takes it; a press while another window (a menu, a list's popup, the Practice window) has
// the keyboard is not the metronome's. One press raises one event at once; auto-repeats raise
// nothing; the release raises KeyUp. Keys held with Ctrl, Alt or Meta are left to shortcuts.
#include <QObject>
#include <QPointer>

class QWidget;

namespace musiccalc {

class MetronomeKeys : public QObject
{
    Q_OBJECT
public:
    // Watches the key events of owner's window for as long as owner lives.
    explicit MetronomeKeys(QWidget *owner);

    // One of the watched keys is down (from its press to its release, or until the
    // application is left, as the release then goes elsewhere).
    bool isDown() const { return down_ != 0; }

Q_SIGNALS:
    void SpaceKey();
    void EnterKey();
    void KeyUp();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> owner_;
    int down_ = 0; // the watched key held down, 0 when none
};

} // namespace musiccalc
