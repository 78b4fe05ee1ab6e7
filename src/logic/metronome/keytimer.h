#pragma once
// The keyboard poll timer of the metronome, and the key state it polls.
//
// KeyState follows the space bar, Return and keypad Enter application-wide through an event
// filter on the application: a key is down from its press to its release, auto-repeats are
// ignored, and every key counts as up once the application is no longer active (its release
// would go elsewhere).
//
// keyTimer polls that state five times a second and raises SpaceKey, EnterKey and KeyUp: a
// key seen down by a tick raises its event; one Pressed flag serves all three keys, so a key
// held down raises its event again on every tick.
#include <QObject>
#include <QTimer>

namespace metronome {

class KeyState : public QObject
{
    Q_OBJECT
public:
    // The application's key state, installed on first use.
    static KeyState &instance();
    bool isDown(int qtKey) const;
    void releaseAll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit KeyState(QObject *parent);
    bool space_ = false;
    bool ret_ = false;
    bool enter_ = false;
};

} // namespace metronome

namespace Glob {

class keyTimer : public QTimer
{
    Q_OBJECT
public:
    // Repeating, 200 ms, precise; the owner starts it.
    explicit keyTimer(QObject *parent = nullptr);

    bool Pressed = false;

    // One poll (the timer's action).
    void tick();

Q_SIGNALS:
    void SpaceKey();
    void EnterKey();
    void KeyUp();
};

} // namespace Glob
