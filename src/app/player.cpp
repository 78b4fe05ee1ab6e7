#include "app/player.h"

#include "logic/audio/jackoutput.h"
#include "logic/audio/midiin.h"
#include "logic/audio/mixer.h"
#include "logic/base/log.h"
#include "logic/metronome/metronome.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>

namespace cli {

namespace {

// Set by SIGINT or SIGTERM; the player's timer looks at it.
volatile std::sig_atomic_t &stopAsked()
{
    static volatile std::sig_atomic_t asked = 0;
    return asked;
}

void askStop(int) { stopAsked() = 1; }

} // namespace

int play(const PlayRequest &r)
{
    // The output is chosen when the device mixer is first made: before anything asks for it.
    if (!r.output.isEmpty())
        qputenv("METRIVO_AUDIO", r.output);
    if (r.connect)
        qputenv("METRIVO_JACK_CONNECT", "1");
    if (!r.midi.isEmpty())
        qputenv("METRIVO_MIDI_OUT", r.midi);
    if (!r.transport.isEmpty())
        qputenv("METRIVO_JACK_TRANSPORT", r.transport);
    core::setVerbose(r.verbose);
    std::signal(SIGINT, askStop);
    std::signal(SIGTERM, askStop);

    QTimer beatTimer;
    QTimer volTimer;
    metronome::Metronome met(&beatTimer, &volTimer);
    if (!met.setSound(r.soundStem))
        met.setSound(QStringLiteral("Woodblk1"));
    met.setAccent(true);
    met.setVolume(100);
    met.setOwnSamples(r.samples);
    // --tempo counts the meter's beats; a song knows its own note values.
    met.setBeatUnit(std::max(1, r.song.parts.front().denominator));

    const songs::SongTiming timing(r.song);
    QTextStream out(stdout);
    int64_t bars = 0;
    QObject::connect(&met, &metronome::Metronome::songBeatHeard, &met, [&](qint64 beat) {
        if (!r.verbose)
            return;
        if (beat < 0) {
            const int64_t beats = int64_t(r.countInBars) * r.song.parts.front().numerator;
            out << "count-in beat " << beats + beat + 1 << " of " << beats << Qt::endl;
            return;
        }
        const int part = timing.partOfBeat(beat);
        const songs::Part &p = r.song.parts[size_t(part)];
        const int64_t into = beat - timing.partFirstBeat(part);
        if (into % p.numerator != 0)
            return;
        ++bars;
        out << "bar " << bars << " part " << part + 1 << (p.label.isEmpty() ? QString() : QLatin1Char(' ') + p.label)
            << " bar " << into / p.numerator + 1 << " of " << p.bars << ' ' << p.numerator << '/' << p.denominator
            << " tempo " << QString::number(timing.tempoAt(beat), 'g', 10) << " at "
            << QString::number(timing.position(beat), 'f', 6) << " s" << Qt::endl;
    });
    // The run ends (the song's end, the duration, a signal): so does the player.
    QObject::connect(&met, &metronome::Metronome::stopped, QCoreApplication::instance(),
                     [] { QCoreApplication::exit(0); });
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &met, [&met, &out, &r] {
        if (stopAsked() && met.metState_bln)
            met.metOff();
        // What comes in on the JACK output's midi_in, shown with --verbose.
        auto *jack = dynamic_cast<core::JackOutput *>(core::Mixer::instance().output());
        core::MidiMessage m;
        while (jack && jack->takeMidiIn(m)) {
            if (const std::optional<core::MidiTrigger> t = core::triggerOf(m); t && r.verbose)
                out << "midi in: " << core::describe(*t) << Qt::endl;
        }
    });
    watch.start(50);
    if (r.durationSeconds > 0.0)
        QTimer::singleShot(int(std::min(r.durationSeconds * 1000.0, 2.0e9)), &met, [&met] {
            if (met.metState_bln)
                met.metOff();
        });

    const songs::Part &first = r.song.parts.front();
    // The practice pattern's bars heard (the count-in's first) and the tempo heard last.
    int64_t heard = 0;
    double tempo = r.practice ? r.practice->tempo : first.tempo;
    if (r.practice) {
        // One line per bar heard, the count-in's included.
        QObject::connect(&met, &metronome::Metronome::tempoHeard, &met, [&tempo](double bpm) { tempo = bpm; });
        QObject::connect(&met, &metronome::Metronome::beatHeard, &met, [&](qint64 beat, bool) {
            if (!r.verbose || beat != 1)
                return;
            if (++heard <= r.practice->countInBars)
                out << "count-in bar " << heard << " of " << r.practice->countInBars << Qt::endl;
            else
                out << "bar " << ++bars << " tempo " << QString::number(tempo, 'g', 10) << Qt::endl;
        });
        met.setPractice(*r.practice);
    } else {
        met.setSong(r.song, 0, r.countInBars);
    }
    met.startStopMetronome(std::max<qint64>(std::llround(first.tempo), 1), first.numerator);
    return QCoreApplication::exec();
}

} // namespace cli
