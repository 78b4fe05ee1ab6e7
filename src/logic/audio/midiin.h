#pragma once
// MIDI in (the JACK output's port midi_in): a note or a controller bound to each of the
// metronome's actions, learnt from the next one that comes.
//
// A trigger is a note-on with a velocity above 0, or a controller moved above 0 (a sustain pedal
// pressed, a button's "on"), on one channel. Bindings are written as text for the settings:
// "startstop=n:9:36 tempoup=c:0:20" (n: note, c: controller; channel 0..15; number 0..127).
#include <QString>

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>

namespace core {

enum class MidiAction : std::uint8_t { StartStop, Tap, TempoUp, TempoDown, NextSong, NextPart };
inline constexpr int kMidiActions = 6;
inline constexpr const char *kMidiActionNames[kMidiActions] = {"startstop", "tap",      "tempoup",
                                                               "tempodown", "nextsong", "nextpart"};

struct MidiMessage
{
    std::uint8_t status = 0, data1 = 0, data2 = 0;
};

struct MidiTrigger
{
    bool controller = false;
    int channel = 0; // 0..15
    int number = 0; // 0..127
    bool operator==(const MidiTrigger &) const = default;
};

// The trigger a message is, if it is one.
std::optional<MidiTrigger> triggerOf(const MidiMessage &message);
// "note 36, channel 10" / "controller 64, channel 1", in the interface language.
QString describe(const MidiTrigger &trigger);

class MidiBindings
{
public:
    static MidiBindings fromText(const QString &text); // what cannot be read is left unbound
    QString text() const;
    const std::optional<MidiTrigger> &trigger(MidiAction action) const { return of_[size_t(action)]; }
    // Binds (a trigger bound to another action leaves it), or unbinds with none.
    void bind(MidiAction action, std::optional<MidiTrigger> trigger);
    std::optional<MidiAction> actionFor(const MidiTrigger &trigger) const;
    bool operator==(const MidiBindings &) const = default;

private:
    std::array<std::optional<MidiTrigger>, kMidiActions> of_ {};
};

// Messages from the audio thread to the user-interface thread: one writer, one reader, no lock;
// when full, new messages are dropped.
class MidiInQueue
{
public:
    void push(const MidiMessage &m); // audio thread
    bool pop(MidiMessage &m); // user-interface thread

private:
    static constexpr std::uint32_t kSize = 256;
    std::array<MidiMessage, kSize> ring_ {};
    std::atomic<std::uint32_t> head_ {0}; // next to write
    std::atomic<std::uint32_t> tail_ {0}; // next to read
};

} // namespace core
