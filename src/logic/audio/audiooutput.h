#pragma once
// Where the mixer's samples go: a sound server's stream, an SDL device, or a test's fake.
//
// The mixer renders when the output asks (its callback) and numbers the frames it renders
// from 0: frame F is the F-th frame handed to the output. An output that can take back audio
// it has queued (a sound server's stream) makes changes audible sooner: a change made between
// holdStill() and letGo() reaches every frame from changeableFrame() on, because commit
// re-renders the queued frames from there.
//
// Every method may be called from the user-interface thread; holdStill() waits at most for one
// render to finish, never for the sound server.
#include <cstdint>

namespace core {

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;

    // "pulse", "sdl (alsa)", "sdl (dummy)", ...
    virtual const char *name() const = 0;
    // Plays to nothing a listener can hear (SDL's dummy driver).
    virtual bool silent() const { return false; }

    // No render runs between holdStill() and letGo().
    virtual void holdStill() = 0;
    virtual void letGo() = 0;
    // While held: the first frame a change made now can still reach.
    virtual int64_t changeableFrame() = 0;
    // While held: makes the changes posted since holdStill() audible from changeableFrame()
    // (re-renders what is queued from there). Outputs that cannot take audio back do nothing.
    virtual void commit() = 0;

    // The frame reaching the listener now (any thread). May run ahead of what was rendered
    // while the output is cut off from its device; the mixer then skips ahead.
    virtual int64_t heardFrame() const = 0;
    // Something was posted that wants to be heard (the output may have gone quiet).
    virtual void wake() { }
    // Another device was chosen (core::preferredOutputDevice()): move to it.
    virtual void deviceChanged() { }
};

} // namespace core
