/*
 * Turns raw MIDI messages into triggers, reads and writes the text form of the action bindings,
 * and passes messages from the audio thread to the user-interface thread through a one-writer,
 * one-reader ring. triggerOf keeps only note-ons and controllers above zero. MidiBindings holds
 * each trigger on at most one action, because bind takes it from any other action first, so
 * actionFor can stop at the first match. The queue's head and tail are free-running 32-bit
 * counters: push alone writes head, and pop alone writes tail.
 */
#include "logic/audio/midiin.h"

#include "logic/base/catalogue.h"

#include <QRegularExpression>
#include <QStringList>

namespace core {

std::optional<MidiTrigger> triggerOf(const MidiMessage &m)
{
    // The high nibble is the kind and the low nibble the channel: status 0x99 is a note-on on
    // channel 9, which describe shows as channel 10.
    const int kind = m.status & 0xF0;
    const int channel = m.status & 0x0F;
    // A note-on with velocity 0 counts as a note-off, so it is no trigger.
    if (kind == 0x90 && m.data2 > 0)
        return MidiTrigger {false, channel, m.data1 & 0x7F};
    if (kind == 0xB0 && m.data2 > 0)
        return MidiTrigger {true, channel, m.data1 & 0x7F};
    return std::nullopt;
}

QString describe(const MidiTrigger &t)
{
    return (t.controller ? Glob::L_Pref_MidiController() : Glob::L_Pref_MidiNote()).arg(t.number).arg(t.channel + 1);
}

MidiBindings MidiBindings::fromText(const QString &text)
{
    MidiBindings b;
    // The pattern bounds digit counts, not values: "c:16:20" or "n:0:200" matches here and is
    // dropped by the range check below.
    static const QRegularExpression one(QStringLiteral("^([a-z]+)=([nc]):(\\d{1,2}):(\\d{1,3})$"));
    for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = one.match(word);
        if (!m.hasMatch())
            continue;
        const int channel = m.captured(3).toInt();
        const int number = m.captured(4).toInt();
        if (channel > 15 || number > 127)
            continue;
        // Names that match no action bind nothing; going through bind means a trigger written for
        // two actions ends up on the later one only.
        for (int a = 0; a < kMidiActions; ++a) {
            if (m.captured(1) == QLatin1String(kMidiActionNames[a]))
                b.bind(MidiAction(a), MidiTrigger {m.captured(2) == QLatin1String("c"), channel, number});
        }
    }
    return b;
}

QString MidiBindings::text() const
{
    QStringList words;
    for (int a = 0; a < kMidiActions; ++a) {
        // Channels are written 0-based, as fromText reads them, so fromText(text()) gives back the
        // same bindings.
        if (const std::optional<MidiTrigger> &t = of_[size_t(a)])
            words << QStringLiteral("%1=%2:%3:%4")
                         .arg(QLatin1String(kMidiActionNames[a]),
                              t->controller ? QStringLiteral("c") : QStringLiteral("n"))
                         .arg(t->channel)
                         .arg(t->number);
    }
    return words.join(QLatin1Char(' '));
}

void MidiBindings::bind(MidiAction action, std::optional<MidiTrigger> trigger)
{
    if (trigger) {
        for (std::optional<MidiTrigger> &other : of_) {
            if (other == trigger)
                other.reset();
        }
    }
    of_[size_t(action)] = trigger;
}

std::optional<MidiAction> MidiBindings::actionFor(const MidiTrigger &trigger) const
{
    for (int a = 0; a < kMidiActions; ++a) {
        if (of_[size_t(a)] == trigger)
            return MidiAction(a);
    }
    return std::nullopt;
}

void MidiInQueue::push(const MidiMessage &m)
{
    const std::uint32_t head = head_.load(std::memory_order_relaxed);
    // head minus tail is the number waiting, even across the counters' wrap; with 256 waiting, the
    // new message is dropped.
    if (head - tail_.load(std::memory_order_acquire) >= kSize)
        return;
    // 2^32 is a multiple of 256, so the slots keep their order when head wraps.
    ring_[head % kSize] = m;
    // The release store makes the slot's contents visible before the reader can see the new head.
    head_.store(head + 1, std::memory_order_release);
}

bool MidiInQueue::pop(MidiMessage &m)
{
    const std::uint32_t tail = tail_.load(std::memory_order_relaxed);
    // The acquire load pairs with push's release, so the slot read below is fully written.
    if (tail == head_.load(std::memory_order_acquire))
        return false;
    m = ring_[tail % kSize];
    // The slot becomes free for push only after it has been copied out.
    tail_.store(tail + 1, std::memory_order_release);
    return true;
}

} // namespace core
