#pragma once
// Chooses the device mixer's output at start-up.
//
// METRIVO_AUDIO=pulse|jack|sdl|none forces one (jack: a JACK server's ports; with no server
// answering, one line says so and the usual choice follows). Otherwise: the sound server's own protocol (libpulse;
// PipeWire desktops answer it too) when a server's socket is visible, and SDL everywhere else
// (ALSA-only systems, or SDL's silent dummy driver when there is no sound at all).
// SDL_AUDIODRIVER only picks SDL's driver once SDL is the output; it never chooses the output.
#include <memory>

namespace core {

class AudioOutput;
class Mixer;

std::unique_ptr<AudioOutput> openAudioOutput(Mixer &mixer);
// The device mixer's rate: the JACK server's when JACK is the output, else 48 kHz.
int deviceSampleRate();

// The sound servers whose sockets are visible: one that speaks PulseAudio's protocol
// (PULSE_SERVER, PULSE_RUNTIME_PATH or <runtime dir>/pulse/native: PulseAudio, or PipeWire's
// PulseAudio server), and PipeWire's own (<runtime dir>/pipewire-0), which libpulse cannot use.
struct VisibleServers
{
    bool pulse = false;
    bool pipeWire = false;
};
VisibleServers visibleSoundServers();

} // namespace core
