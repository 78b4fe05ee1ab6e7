// The JACK output, end to end: a private jackd (dummy driver) at 44.1, 48 and 96 kHz, the
// headless player (metrivo --play --output jack) on it, and a JACK client of the test's own that
// records click_1 and notes the JACK frame of every onset. Every click must land on the frame the
// player says it placed it on, and those frames must be the exact beat times rounded once from
// the run's start; the tempos 90, 120, 133 and 208 BPM cover exact and inexact periods.
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <jack/jack.h>
#include <jack/midiport.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <functional>
#include <optional>
#include <vector>

namespace {

bool waitFor(const std::function<bool()> &ready, int ms = 8000)
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) {
        if (ready())
            return true;
        QTest::qWait(50);
    }
    return ready();
}

// A client of the test's own on the private server (never starting one); null when none answers.
jack_client_t *openClient(const char *name, const QByteArray &server)
{
    jack_status_t status {};
    return jack_client_open(name, jack_options_t(JackNoStartServer | JackServerName), &status, server.constData());
}

// What the test's clients share: the client, closed with them, and a look at the server's ports.
class TestClient
{
public:
    TestClient() = default;
    TestClient(const TestClient &) = delete;
    TestClient &operator=(const TestClient &) = delete;
    ~TestClient()
    {
        if (client_)
            jack_client_close(client_);
    }
    bool portExists(const char *name) const { return jack_port_by_name(client_, name) != nullptr; }
    jack_client_t *client() const { return client_; }

protected:
    jack_client_t *client_ = nullptr;
};

// A JACK client with one input port that notes the JACK frame of each onset: the first sample
// above the threshold after at least kQuiet frames of near silence (the click sounds end long
// before the next).
class Recorder : public TestClient
{
public:
    static constexpr int kQuiet = 400;
    static constexpr size_t kMax = 4096;

    bool open(const QByteArray &server)
    {
        client_ = openClient("recorder", server);
        if (!client_)
            return false;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        onsets_.assign(kMax, 0);
        jack_set_process_callback(client_, &Recorder::process, this);
        jack_set_xrun_callback(client_, &Recorder::xrun, this);
        return port_ && jack_activate(client_) == 0;
    }
    bool connect(const char *from) { return jack_connect(client_, from, "recorder:in") == 0; }
    int rate() const { return int(jack_get_sample_rate(client_)); }
    // The onsets recorded before each xrun the server reported (a busy machine): the dummy
    // driver's clock is not to be trusted across one.
    std::vector<size_t> xruns() const
    {
        const size_t n = xrunCount_.load();
        return {xrunAt_.begin(), xrunAt_.begin() + std::ptrdiff_t(std::min(n, xrunAt_.size()))};
    }
    std::vector<int64_t> onsets() const
    {
        const size_t n = count_.load();
        return {onsets_.begin(), onsets_.begin() + std::ptrdiff_t(n)};
    }

private:
    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<Recorder *>(arg);
        const auto *in = static_cast<const float *>(jack_port_get_buffer(self->port_, frames));
        const jack_nframes_t base = jack_last_frame_time(self->client_);
        for (jack_nframes_t i = 0; i < frames; ++i) {
            const float x = std::fabs(in[i]);
            self->quiet_ = x < 1e-4f ? self->quiet_ + 1 : 0;
            // Armed by a silence; a resampled click may rise through small values before its
            // onset (a resampler's pre-ringing), which does not disarm it.
            if (self->quiet_ >= kQuiet)
                self->armed_ = true;
            if (x > 0.02f && self->armed_) {
                self->armed_ = false;
                const size_t n = self->count_.load();
                if (n < kMax) {
                    self->onsets_[n] = int64_t(base) + int64_t(i);
                    self->count_.store(n + 1);
                }
            }
        }
        return 0;
    }
    static int xrun(void *arg)
    {
        auto *self = static_cast<Recorder *>(arg);
        const size_t n = self->xrunCount_.load();
        if (n < self->xrunAt_.size())
            self->xrunAt_[n] = self->count_.load();
        self->xrunCount_.store(n + 1);
        return 0;
    }
    jack_port_t *port_ = nullptr;
    std::array<size_t, 64> xrunAt_ {};
    std::atomic<size_t> xrunCount_ {0};
    std::vector<int64_t> onsets_;
    std::atomic<size_t> count_ {0};
    int quiet_ = 0;
    bool armed_ = false; // a click cut by the connection is no onset
};

// A JACK client with one MIDI input port that keeps every event with its JACK frame.
class MidiRecorder : public TestClient
{
public:
    struct Event
    {
        int64_t frame = 0;
        std::array<uint8_t, 3> bytes {};
    };
    static constexpr size_t kMax = 8192;

    bool open(const QByteArray &server)
    {
        client_ = openClient("midirec", server);
        if (!client_)
            return false;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
        out_ = jack_port_register(client_, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        events_.resize(kMax);
        samples_.resize(kMax);
        jack_set_process_callback(client_, &MidiRecorder::process, this);
        jack_set_xrun_callback(client_, &MidiRecorder::xrun, this);
        return port_ && jack_activate(client_) == 0;
    }
    // What the transport says at each cycle: JACK's frame of the cycle, the transport's frame, and
    // the published bar, beat, tick and tempo.
    struct Sample
    {
        int64_t frame = 0;
        int64_t transport = 0;
        bool rolling = false;
        bool bbt = false;
        int bar = 0, beat = 0, tick = 0;
        double bpm = 0.0;
    };
    std::vector<Sample> samples() const
    {
        return {samples_.begin(), samples_.begin() + std::ptrdiff_t(sampleCount_.load())};
    }
    // Becomes the timebase master: bars of `beats` at `bpm`, counted from the transport's frame 0.
    bool lead(double bpm, int beats)
    {
        masterBpm_ = bpm;
        masterBeats_ = beats;
        return jack_set_timebase_callback(client_, 0, &MidiRecorder::timebase, this) == 0;
    }
    bool connect(const char *from) { return jack_connect(client_, from, "midirec:in") == 0; }
    bool connectOut(const char *to) { return jack_connect(client_, "midirec:out", to) == 0; }
    // A note-on on channel 10, sent in the next cycle.
    void sendNote(int note) { pendingNote_.store(note); }
    std::vector<Event> events() const { return {events_.begin(), events_.begin() + std::ptrdiff_t(count_.load())}; }
    int xruns() const { return xruns_.load(); }

private:
    static int process(jack_nframes_t frames, void *arg)
    {
        auto *self = static_cast<MidiRecorder *>(arg);
        void *in = jack_port_get_buffer(self->port_, frames);
        const jack_nframes_t base = jack_last_frame_time(self->client_);
        const uint32_t n = jack_midi_get_event_count(in);
        for (uint32_t i = 0; i < n; ++i) {
            jack_midi_event_t e;
            const size_t at = self->count_.load();
            if (jack_midi_event_get(&e, in, i) != 0 || at >= kMax)
                continue;
            Event &out = self->events_[at];
            out.frame = int64_t(base) + int64_t(e.time);
            std::copy(e.buffer, e.buffer + std::min<size_t>(e.size, 3), out.bytes.begin());
            self->count_.store(at + 1);
        }
        void *out = jack_port_get_buffer(self->out_, frames);
        jack_midi_clear_buffer(out);
        if (const int note = self->pendingNote_.exchange(-1); note >= 0) {
            const jack_midi_data_t on[3] = {0x99, jack_midi_data_t(note), 100};
            jack_midi_event_write(out, 0, on, 3);
        }
        jack_position_t pos {};
        const bool rolling = jack_transport_query(self->client_, &pos) == JackTransportRolling;
        const size_t at = self->sampleCount_.load();
        if (at < self->samples_.size()) {
            Sample &out = self->samples_[at];
            out.frame = int64_t(base);
            out.transport = int64_t(pos.frame);
            out.rolling = rolling;
            out.bbt = (pos.valid & JackPositionBBT) != 0;
            out.bar = pos.bar;
            out.beat = pos.beat;
            out.tick = pos.tick;
            out.bpm = pos.beats_per_minute;
            self->sampleCount_.store(at + 1);
        }
        return 0;
    }
    static void timebase(jack_transport_state_t, jack_nframes_t, jack_position_t *pos, int, void *arg)
    {
        auto *self = static_cast<MidiRecorder *>(arg);
        const double period = 60.0 * 48000 / self->masterBpm_;
        const double beats = double(pos->frame) / period;
        const int64_t whole = int64_t(std::floor(beats));
        pos->valid = jack_position_bits_t(pos->valid | JackPositionBBT);
        pos->bar = int32_t(whole / self->masterBeats_) + 1;
        pos->beat = int32_t(whole % self->masterBeats_) + 1;
        pos->tick = int32_t(std::floor((beats - double(whole)) * 1920.0));
        pos->ticks_per_beat = 1920.0;
        pos->beats_per_bar = float(self->masterBeats_);
        pos->beat_type = 4.0f;
        pos->bar_start_tick = double(pos->bar - 1) * self->masterBeats_ * 1920.0;
        pos->beats_per_minute = self->masterBpm_;
    }
    static int xrun(void *arg)
    {
        static_cast<MidiRecorder *>(arg)->xruns_.fetch_add(1);
        return 0;
    }
    jack_port_t *port_ = nullptr;
    jack_port_t *out_ = nullptr;
    std::atomic<int> pendingNote_ {-1};
    std::vector<Event> events_;
    std::atomic<size_t> count_ {0};
    std::atomic<int> xruns_ {0};
    std::vector<Sample> samples_;
    std::atomic<size_t> sampleCount_ {0};
    double masterBpm_ = 120.0;
    int masterBeats_ = 4;
};

// The note-on frames of a recording (JACK frames).
std::vector<int64_t> noteOns(const std::vector<MidiRecorder::Event> &events)
{
    std::vector<int64_t> notes;
    for (const MidiRecorder::Event &e : events) {
        if (e.bytes[0] == 0x99)
            notes.push_back(e.frame);
    }
    return notes;
}

// The frames the player says it placed its clicks on (--verbose).
std::vector<int64_t> placedFrames(const QString &log)
{
    std::vector<int64_t> placed;
    static const QRegularExpression click(QStringLiteral("click frame=(\\d+)"));
    for (auto it = click.globalMatch(log); it.hasNext();)
        placed.push_back(it.next().captured(1).toLongLong());
    return placed;
}

// JACK's frame of the mixer's frame 0: the one offset that puts every note-on on a click's frame.
std::optional<int64_t> offsetOf(const std::vector<int64_t> &notes, const std::vector<int64_t> &placed)
{
    std::optional<int64_t> found;
    for (int64_t p : placed) {
        const int64_t o = notes.front() - p;
        if (std::all_of(notes.begin(), notes.end(),
                        [&](int64_t f) { return std::binary_search(placed.begin(), placed.end(), f - o); }))
            found = o;
    }
    return found;
}

// Every recorded onset on a placed frame, with one offset for all (JACK's frame of the mixer's
// frame 0 plus the sound's attack); an xrun the server reported starts a new stretch with its own
// offset, since the dummy driver's clock may jump there. The first onset of a stretch may be a
// click cut in two, and is left out.
bool onPlacedFrames(const std::vector<int64_t> &heard, const std::vector<int64_t> &placed, std::vector<size_t> xruns)
{
    xruns.push_back(heard.size() + 1); // (the recorder's first onset was dropped: indices shift by one)
    size_t from = 0;
    for (size_t cut : xruns) {
        const size_t to = std::min(heard.size(), cut > 0 ? cut - 1 : 0);
        if (to > from + 1) {
            const std::vector<int64_t> part(heard.begin() + std::ptrdiff_t(from), heard.begin() + std::ptrdiff_t(to));
            bool found = false;
            for (int64_t p : placed) {
                const int64_t offset = part.front() - p;
                found = found || std::all_of(part.begin(), part.end(), [&](int64_t f) {
                            return std::binary_search(placed.begin(), placed.end(), f - offset);
                        });
            }
            if (!found)
                return false;
        }
        from = std::max(from, to + 1);
    }
    return true;
}

QString describe(const std::vector<int64_t> &heard, const std::vector<int64_t> &placed)
{
    QStringList h, p;
    for (int64_t f : heard)
        h << QString::number(f - heard.front());
    for (int64_t f : placed)
        p << QString::number(f - placed.front());
    return QStringLiteral("heard %1\nplaced %2").arg(h.join(' '), p.join(' '));
}

} // namespace

class TestJackOutput : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        jackd_ = QStandardPaths::findExecutable(QStringLiteral("jackd"));
        if (jackd_.isEmpty())
            QSKIP("jackd is not installed (Debian: jackd2)");
    }

    void clicksLandOnTheirFrames_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("tempo");
        for (double tempo : {90.0, 120.0, 133.0, 208.0})
            QTest::addRow("48000 Hz, %g BPM", tempo) << 48000 << tempo;
        QTest::newRow("44100 Hz, 133 BPM") << 44100 << 133.0;
        QTest::newRow("96000 Hz, 133 BPM") << 96000 << 133.0;
    }
    void clicksLandOnTheirFrames()
    {
        QFETCH(int, rate);
        QFETCH(double, tempo);
        startServer(rate);
        Recorder rec;
        QVERIFY(rec.open(server_));
        QCOMPARE(rec.rate(), rate);

        QProcess player;
        player.setProcessEnvironment(environment());
        player.start(QStringLiteral(METRIVO_BINARY),
                     {QStringLiteral("--play"), QStringLiteral("--output"), QStringLiteral("jack"),
                      QStringLiteral("--tempo"), QString::number(tempo), QStringLiteral("--signature"),
                      QStringLiteral("1/4"), QStringLiteral("--duration"), QStringLiteral("4.5"),
                      QStringLiteral("--verbose")});
        QVERIFY(player.waitForStarted());
        // (The port exists a moment before its client is active and can be connected.)
        QVERIFY(waitFor([&] { return rec.portExists("metrivo:click_1") && rec.connect("metrivo:click_1"); }));
        QVERIFY(player.waitForFinished(15000));
        QCOMPARE(player.exitCode(), 0);
        const QString log = QString::fromUtf8(player.readAllStandardError());
        QVERIFY2(log.contains(QStringLiteral("audio output: jack")), qPrintable(log));

        // The frames the player placed its clicks on: the exact beat times, each rounded once.
        const std::vector<int64_t> placed = placedFrames(log);
        QVERIFY2(placed.size() >= 6, qPrintable(log));
        const double period = 60.0 * rate / tempo;
        for (size_t g = 0; g < placed.size(); ++g)
            QCOMPARE(placed[g] - placed[0], int64_t(std::llround(double(g) * period)));

        // What came out of the port: every click recorded from the connection on, each exactly
        // where the player placed it (one offset for all: JACK's frame of the mixer's frame 0 plus
        // the sound's own attack). A cycle the recorder itself missed on a busy machine may lose
        // an onset; none may move.
        std::vector<int64_t> heard = rec.onsets();
        if (!heard.empty())
            heard.erase(heard.begin()); // (a click the connection cut: a disconnected port reads silence)
        QVERIFY2(heard.size() >= 4, qPrintable(QString::number(heard.size())));
        QVERIFY2(onPlacedFrames(heard, placed, rec.xruns()), qPrintable(describe(heard, placed)));
        QVERIFY2(heard.size() + 3 >= placed.size(), qPrintable(QString::number(heard.size())));
        qInfo("%d Hz, %g BPM: %zu clicks placed, %zu recorded, each on its frame", rate, tempo, placed.size(),
              heard.size());
    }

    // MIDI: on midi_out the clock at its exact frames (the run's start plus clock k's exact
    // time, rounded once), Song Position Pointer 0 and Start on the first beat after the count-in,
    // a note on every click's frame, Stop at the end; a note sent to midi_in reaches the program.
    void midiClockAndNotes()
    {
        const int rate = 48000;
        const double tempo = 133.0;
        startServer(rate);
        MidiRecorder rec;
        QVERIFY(rec.open(server_));
        QProcess player;
        QVERIFY(
            startConnected(player, rec,
                           {QStringLiteral("--midi-clock"), QStringLiteral("--midi-notes"), QStringLiteral("--tempo"),
                            QString::number(tempo), QStringLiteral("--count-in"), QStringLiteral("1"),
                            QStringLiteral("--duration"), QStringLiteral("4.5"), QStringLiteral("--verbose")}));
        // midi_in: a note sent to it reaches the program (the player shows it with --verbose).
        QVERIFY(rec.connectOut("metrivo:midi_in"));
        rec.sendNote(36);
        QVERIFY(player.waitForFinished(15000));
        QCOMPARE(player.exitCode(), 0);
        const QString shown = QString::fromUtf8(player.readAllStandardOutput());
        QVERIFY2(shown.contains(QStringLiteral("midi in: note 36, channel 10\n")), qPrintable(shown));
        const QString log = QString::fromUtf8(player.readAllStandardError());
        const std::vector<int64_t> placed = placedFrames(log);
        QVERIFY2(placed.size() >= 8, qPrintable(log));
        if (rec.xruns() > 0)
            QSKIP("the JACK server reported an xrun (a busy machine): its frame clock is not to be trusted");

        const std::vector<MidiRecorder::Event> events = rec.events();
        std::vector<int64_t> notes, clocks, starts, stops, positions;
        for (const MidiRecorder::Event &e : events) {
            if (e.bytes[0] == 0x99)
                notes.push_back(e.frame);
            else if (e.bytes[0] == 0xF8)
                clocks.push_back(e.frame);
            else if (e.bytes[0] == 0xFA)
                starts.push_back(e.frame);
            else if (e.bytes[0] == 0xFC)
                stops.push_back(e.frame);
            else if (e.bytes[0] == 0xF2 && e.bytes[1] == 0 && e.bytes[2] == 0)
                positions.push_back(e.frame);
        }
        QVERIFY2(notes.size() >= 6, qPrintable(QString::number(notes.size())));
        // One offset for all: JACK's frame of the mixer's frame 0.
        const std::optional<int64_t> found = offsetOf(notes, placed);
        QVERIFY2(found, qPrintable(describe(notes, placed)));
        const int64_t offset = *found;
        // Clock k: the first beat's frame (the count-in's, placed[0]) plus k clocks' exact time.
        const long double perClock = 60.0L * rate / tempo / 24.0L;
        QVERIFY(clocks.size() >= 100);
        int64_t k = std::llroundl((clocks.front() - offset - placed.front()) / perClock);
        QStringList table;
        for (int64_t c : clocks) {
            QCOMPARE(c - offset, placed.front() + std::llroundl(k * perClock));
            if (k % 24 == 0 || k % 24 == 1)
                table << QStringLiteral("clock %1: frame %2, exact %3")
                             .arg(k)
                             .arg(c - offset - placed.front())
                             .arg(double(k * perClock), 0, 'f', 3);
            ++k;
        }
        qInfo("%s", qPrintable(table.mid(0, 8).join(QStringLiteral("; "))));
        // Start after the count-in's 4 beats, with its position; Stop after the last clock.
        QCOMPARE(starts, std::vector<int64_t> {placed[4] + offset});
        QCOMPARE(positions, starts);
        QCOMPARE(stops.size(), size_t(1));
        QVERIFY(stops.front() > clocks.back());
        qInfo("MIDI: %zu clocks, %zu notes, each on its exact frame; Start on frame %lld", clocks.size(), notes.size(),
              static_cast<long long>(starts.front() - offset));
    }

    // Leading: for every cycle the transport publishes the click's bar, beat and tick at that
    // cycle's first frame, computed from the frame (1920 ticks a beat), its beat never past the bar.
    void leadsTheTransport()
    {
        const int rate = 48000;
        const double tempo = 133.0;
        startServer(rate);
        MidiRecorder rec;
        QVERIFY(rec.open(server_));
        QProcess player;
        QVERIFY(startConnected(player, rec,
                               {QStringLiteral("--transport"), QStringLiteral("lead"), QStringLiteral("--midi-notes"),
                                QStringLiteral("--tempo"), QString::number(tempo), QStringLiteral("--signature"),
                                QStringLiteral("3/4"), QStringLiteral("--duration"), QStringLiteral("4"),
                                QStringLiteral("--verbose")}));
        jack_transport_start(rec.client());
        QVERIFY(player.waitForFinished(15000));
        QCOMPARE(player.exitCode(), 0);
        jack_transport_stop(rec.client());
        if (rec.xruns() > 0)
            QSKIP("the JACK server reported an xrun (a busy machine): its frame clock is not to be trusted");
        const QString log = QString::fromUtf8(player.readAllStandardError());
        const std::vector<int64_t> placed = placedFrames(log);
        const std::vector<int64_t> notes = noteOns(rec.events());
        QVERIFY2(placed.size() >= 6 && notes.size() >= 4, qPrintable(log));
        const std::optional<int64_t> found = offsetOf(notes, placed);
        QVERIFY2(found, qPrintable(describe(notes, placed)));
        const int64_t offset = *found;
        const long double period = 60.0L * rate / tempo;
        int checked = 0;
        for (const MidiRecorder::Sample &s : rec.samples()) {
            const int64_t m = s.frame - offset;
            if (!s.rolling || m < placed.front() || m >= placed.back())
                continue;
            QVERIFY2(s.bbt, qPrintable(QString::number(m)));
            const long double beats = (m - placed.front()) / period;
            const int64_t g = int64_t(std::floor(beats));
            const long double into = (beats - g) * 1920.0L;
            QCOMPARE(s.bar, int(g / 3 + 1));
            QCOMPARE(s.beat, int(g % 3 + 1));
            // (a tick exactly on a boundary may round either way in the last bit)
            QVERIFY2(s.tick == int(std::floor(into)) || std::fabs(double(into - std::llroundl(into))) < 1e-6,
                     qPrintable(QStringLiteral("frame %1: tick %2, exact %3").arg(m).arg(s.tick).arg(double(into))));
            QVERIFY(std::fabs(s.bpm - tempo) < 1e-6);
            ++checked;
        }
        QVERIFY2(checked >= 100, qPrintable(QString::number(checked)));
        qInfo("leading: %d cycles, each with the bar, beat and tick of its first frame", checked);
    }

    // Following: clicks only while the transport rolls, on its beats: the metronome's tempo from
    // the transport's frame 0, the same grid again after a locate, and a timebase master's tempo
    // and meter once one publishes them. Every click on the transport frame of its beat, rounded.
    void followsTheTransport()
    {
        const int rate = 48000;
        startServer(rate);
        MidiRecorder rec;
        QVERIFY(rec.open(server_));
        jack_transport_stop(rec.client());
        jack_transport_locate(rec.client(), 0);
        QProcess player;
        QVERIFY(startConnected(player, rec,
                               {QStringLiteral("--transport"), QStringLiteral("follow"), QStringLiteral("--midi-notes"),
                                QStringLiteral("--midi-clock"), QStringLiteral("--tempo"), QStringLiteral("133"),
                                QStringLiteral("--duration"), QStringLiteral("6.5")}));
        QTest::qWait(500);
        const size_t beforeStart = noteOns(rec.events()).size();
        jack_transport_start(rec.client());
        QTest::qWait(1500);
        jack_transport_locate(rec.client(), 100000);
        QTest::qWait(1500);
        QVERIFY(rec.lead(150.0, 3));
        QTest::qWait(1200);
        jack_transport_locate(rec.client(), 400000); // the master's grid, taken up elsewhere
        QTest::qWait(1000);
        jack_transport_stop(rec.client());
        QTest::qWait(500);
        const size_t atStop = noteOns(rec.events()).size();
        QVERIFY(player.waitForFinished(15000));
        QCOMPARE(player.exitCode(), 0);
        if (rec.xruns() > 0)
            QSKIP("the JACK server reported an xrun (a busy machine): its frame clock is not to be trusted");
        QCOMPARE(beforeStart, size_t(0)); // a standing transport: no click
        const std::vector<int64_t> notes = noteOns(rec.events());
        QCOMPARE(notes.size(), atStop); // none after the transport stopped

        // Each note: the transport frame of its cycle's start plus its place in the cycle.
        const std::vector<MidiRecorder::Sample> samples = rec.samples();
        int own = 0, master = 0, afterLocate = 0;
        for (int64_t note : notes) {
            const auto cycle = std::upper_bound(samples.begin(), samples.end(), note,
                                                [](int64_t f, const MidiRecorder::Sample &s) { return f < s.frame; });
            QVERIFY(cycle != samples.begin());
            const MidiRecorder::Sample &s = *(cycle - 1);
            QVERIFY(s.rolling);
            const int64_t transportFrame = s.transport + (note - s.frame);
            const long double period = 60.0L * rate / (s.bbt ? 150.0L : 133.0L);
            const int64_t k = std::llroundl(transportFrame / period);
            QVERIFY2(transportFrame == std::llroundl(k * period),
                     qPrintable(QStringLiteral("note at transport frame %1, beat %2 at %3")
                                    .arg(transportFrame)
                                    .arg(k)
                                    .arg(double(k * period))));
            (s.bbt ? master : own) += 1;
            afterLocate += transportFrame > 100000 && !s.bbt ? 1 : 0;
        }
        QVERIFY2(own >= 4 && master >= 3 && afterLocate >= 2,
                 qPrintable(QStringLiteral("%1 %2 %3").arg(own).arg(master).arg(afterLocate)));
        // The clock: Start from the top; after the locate, the Song Position Pointer and Continue
        // just before the clock of that sixteenth note; Stop once the transport stands.
        const std::vector<MidiRecorder::Event> events = rec.events();
        const auto transportFrameOf = [&samples](int64_t frame) {
            const auto cycle = std::upper_bound(samples.begin(), samples.end(), frame,
                                                [](int64_t f, const MidiRecorder::Sample &s) { return f < s.frame; });
            return (cycle - 1)->transport + (frame - (cycle - 1)->frame);
        };
        int positions = 0;
        for (size_t i = 0; i + 2 < events.size(); ++i) {
            if (events[i].bytes[0] != 0xF2)
                continue;
            const int sixteenths = events[i].bytes[1] | (events[i].bytes[2] << 7);
            if (events[i + 1].bytes[0] == 0xFA) { // Start from the top
                QCOMPARE(sixteenths, 0);
                QCOMPARE(transportFrameOf(events[i].frame), int64_t(0));
                continue;
            }
            QCOMPARE(events[i + 1].bytes[0], uint8_t(0xFB));
            QCOMPARE(events[i + 2].bytes[0], uint8_t(0xF8));
            QCOMPARE(events[i + 2].frame, events[i].frame);
            const long double bpm = transportFrameOf(events[i].frame) >= 400000 ? 150.0L : 133.0L;
            QCOMPARE(transportFrameOf(events[i + 2].frame), std::llroundl(sixteenths * 60.0L * rate / bpm / 4.0L));
            QVERIFY(transportFrameOf(events[i].frame) >= 100000);
            qInfo("taken up at sixteenth %d: its clock on transport frame %lld (exact %.3Lf)", sixteenths,
                  static_cast<long long>(transportFrameOf(events[i + 2].frame)),
                  sixteenths * 60.0L * rate / bpm / 4.0L);
            ++positions;
        }
        QCOMPARE(positions, 2); // after each locate
        QCOMPARE(std::count_if(events.begin(), events.end(), [](const auto &e) { return e.bytes[0] == 0xFA; }), 1);
        QVERIFY(std::any_of(events.begin(), events.end(),
                            [&](const auto &e) { return e.bytes[0] == 0xFC && e.frame > notes.back(); }));
        qInfo("following: %d clicks on the transport's own beats (%d after a locate), %d on a master's", own,
              afterLocate, master);
    }

    // The server goes away and comes back: the player goes on silently meanwhile, then joins it
    // again, its clicks on the same grid and each on its frame at the new server's port.
    void serverComesBack()
    {
        startServer(48000);
        QProcess player;
        player.setProcessEnvironment(environment());
        player.start(QStringLiteral(METRIVO_BINARY),
                     {QStringLiteral("--play"), QStringLiteral("--output"), QStringLiteral("jack"),
                      QStringLiteral("--tempo"), QStringLiteral("133"), QStringLiteral("--signature"),
                      QStringLiteral("1/4"), QStringLiteral("--duration"), QStringLiteral("7"),
                      QStringLiteral("--verbose")});
        QVERIFY(player.waitForStarted());
        {
            Recorder first;
            QVERIFY(first.open(server_));
            QVERIFY(waitFor([&] { return first.portExists("metrivo:click_1"); }));
        }
        QTest::qWait(1200);
        stopServer();
        QTest::qWait(800);
        startServer(48000);
        Recorder rec;
        QVERIFY(rec.open(server_));
        QVERIFY(waitFor([&] { return rec.portExists("metrivo:click_1") && rec.connect("metrivo:click_1"); }));
        QVERIFY(player.waitForFinished(20000));
        QCOMPARE(player.exitCode(), 0);
        const QString log = QString::fromUtf8(player.readAllStandardError());
        QVERIFY2(log.contains(QStringLiteral("the server went away"))
                     && log.contains(QStringLiteral("the server is back")),
                 qPrintable(log));
        const std::vector<int64_t> placed = placedFrames(log);
        const double period = 60.0 * 48000 / 133.0;
        for (size_t g = 0; g < placed.size(); ++g)
            QCOMPARE(placed[g] - placed[0], int64_t(std::llround(double(g) * period)));
        std::vector<int64_t> heard = rec.onsets();
        if (!heard.empty())
            heard.erase(heard.begin());
        QVERIFY2(heard.size() >= 3, qPrintable(QString::number(heard.size())));
        QVERIFY2(onPlacedFrames(heard, placed, rec.xruns()), qPrintable(describe(heard, placed)));
        qInfo("back after the server's return: %zu clicks recorded on their frames", heard.size());
    }

    // Without a server the player says so in one line and plays on the usual output.
    void noServer()
    {
        stopServer();
        QProcess player;
        QProcessEnvironment env = environment();
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), QStringLiteral("metrivo-nobody"));
        env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
        player.setProcessEnvironment(env);
        player.start(QStringLiteral(METRIVO_BINARY),
                     {QStringLiteral("--play"), QStringLiteral("--output"), QStringLiteral("jack"),
                      QStringLiteral("--tempo"), QStringLiteral("120"), QStringLiteral("--duration"),
                      QStringLiteral("0.5")});
        QVERIFY(player.waitForFinished(15000));
        QCOMPARE(player.exitCode(), 0);
        const QStringList lines = QString::fromUtf8(player.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0],
                 QStringLiteral("metrivo: JACK output: no JACK server answered; using the usual sound output"));
    }

    void cleanupTestCase() { stopServer(); }

private:
    // The player on the JACK output with these options (after --play --output jack), its midi_out
    // connected to the recorder.
    bool startConnected(QProcess &player, MidiRecorder &rec, const QStringList &options)
    {
        player.setProcessEnvironment(environment());
        player.start(QStringLiteral(METRIVO_BINARY),
                     QStringList {QStringLiteral("--play"), QStringLiteral("--output"), QStringLiteral("jack")}
                         + options);
        return player.waitForStarted()
               && waitFor([&] { return rec.portExists("metrivo:midi_out") && rec.connect("metrivo:midi_out"); });
    }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("JACK_DEFAULT_SERVER"), QString::fromLatin1(server_));
        env.insert(QStringLiteral("JACK_NO_START_SERVER"), QStringLiteral("1"));
        env.insert(QStringLiteral("METRIVO_AUDIO"), QStringLiteral("sdl")); // what --output replaces
        return env;
    }

    // One private server a rate; the same server serves the cases of its rate.
    void startServer(int rate)
    {
        if (jackdProcess_ && rate_ == rate)
            return;
        stopServer();
        server_ = QByteArray("metrivo-test-") + QByteArray::number(QCoreApplication::applicationPid()) + '-'
                  + QByteArray::number(rate);
        jackdProcess_ = std::make_unique<QProcess>();
        jackdProcess_->setProcessChannelMode(QProcess::MergedChannels);
        jackdProcess_->start(jackd_,
                             {QStringLiteral("--no-realtime"), QStringLiteral("-n"), QString::fromLatin1(server_),
                              QStringLiteral("-d"), QStringLiteral("dummy"), QStringLiteral("-r"),
                              QString::number(rate), QStringLiteral("-p"), QStringLiteral("1024")});
        QVERIFY(jackdProcess_->waitForStarted());
        const bool up = waitFor([this] {
            jack_client_t *c = openClient("probe", server_);
            if (c)
                jack_client_close(c);
            return c != nullptr;
        });
        QVERIFY2(up, jackdProcess_->readAll().constData());
        rate_ = rate;
    }
    void stopServer()
    {
        if (!jackdProcess_)
            return;
        jackdProcess_->terminate();
        if (!jackdProcess_->waitForFinished(5000))
            jackdProcess_->kill();
        jackdProcess_->waitForFinished(2000);
        jackdProcess_.reset();
    }

    QString jackd_;
    QByteArray server_;
    int rate_ = 0;
    std::unique_ptr<QProcess> jackdProcess_;
};

QTEST_GUILESS_MAIN(TestJackOutput)
#include "tst_jack_output.moc"
