#pragma once
// The sound server's output devices, for the user to choose one, and the device chosen.
#include <QList>
#include <QString>

namespace core {

struct OutputDevice
{
    QString name; // the server's name of the device (what a stream connects to)
    QString description; // what the user reads
};

// Asks the sound server (PulseAudio, or PipeWire's Pulse server) for its output devices. Waits
// at most timeoutMs; an empty list when no server answers in time. Blocking: call it off the
// user-interface thread.
QList<OutputDevice> listOutputDevices(int timeoutMs = 1500);

// Preferences' JACK choices (in place of a device name): the JACK output from the next start, its
// ports left unconnected, or connected to the system's playback ports.
inline const QString kJackChoice = QStringLiteral("jack:");
inline const QString kJackConnectChoice = QStringLiteral("jack:connect");

// The device the sound server's stream connects to: empty for the server's default. Set at
// start-up from the settings; read by the output when it (re)connects.
void setPreferredOutputDevice(const QString &name);
QString preferredOutputDevice();

} // namespace core
