#include "logic/audio/jackoutput.h"

#include "logic/audio/jacklib.h"
#include "logic/audio/mixer.h"
#include "logic/base/log.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

constexpr int kChunkFrames = 4096; // the mixer renders a longer cycle in pieces of this size

JackOutput::Transport transportFromEnvironment()
{
    const char *t = std::getenv("METRIVO_JACK_TRANSPORT");
    if (t && std::strcmp(t, "lead") == 0)
        return JackOutput::Transport::Lead;
    if (t && std::strcmp(t, "follow") == 0)
        return JackOutput::Transport::Follow;
    return JackOutput::Transport::Off;
}

} // namespace

struct JackOutputCallbacks
{
    static void timebase(jack_transport_state_t, jack_nframes_t frames, jack_position_t *pos, int, void *arg)
    {
        static_cast<const JackOutput *>(arg)->publish(pos, frames);
    }
};

int JackOutput::serverRate()
{
    const JackLib *jack = jackLib();
    if (!jack)
        return 0;
    jack_status_t status {};
    jack_client_t *c = jack->client_open("metrivo-probe", JackNoStartServer, &status);
    if (!c)
        return 0;
    const int rate = int(jack->get_sample_rate(c));
    jack->client_close(c);
    return rate;
}

std::unique_ptr<JackOutput> JackOutput::create(Mixer &mixer, std::string *why)
{
    const auto fail = [why](const std::string &reason) {
        if (why)
            *why = reason;
        return nullptr;
    };
    const JackLib *jack = jackLib();
    if (!jack)
        return fail("libjack is not installed");
    jack_status_t status {};
    jack_client_t *client = jack->client_open("metrivo", JackNoStartServer, &status);
    if (!client)
        return fail("no JACK server answered");
    std::unique_ptr<JackOutput> out(new JackOutput(mixer, client));
    if (!out->join(why)) {
        jack->client_close(client);
        out->client_.store(nullptr);
        return nullptr;
    }
    mixer.attachDevice(int(jack->get_buffer_size(client)));
    out->watcher_ = std::thread([o = out.get()] { o->watch(); });
    return out;
}

bool JackOutput::join(std::string *why)
{
    const JackLib &jack = *jackLib();
    jack_client_t *client = client_.load();
    const int rate = int(jack.get_sample_rate(client));
    if (rate != mixer_.sampleRate()) {
        if (why)
            *why = "the JACK server runs at " + std::to_string(rate) + " Hz, the sounds were made for "
                   + std::to_string(mixer_.sampleRate()) + " Hz (start Metrivo again)";
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        const std::string port = "click_" + std::to_string(i + 1);
        ports_[i] = jack.port_register(client, port.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (!ports_[i]) {
            if (why)
                *why = "JACK refused the port " + port;
            return false;
        }
    }
    midiInPort_ = jack.port_register(client, "midi_in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (midi_.enabled()) {
        midiPort_ = jack.port_register(client, "midi_out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
        if (!midiPort_) {
            if (why)
                *why = "JACK refused the port midi_out";
            return false;
        }
    }
    started_.store(false);
    jack.set_process_callback(client, &JackOutput::process, this);
    jack.on_shutdown(client, &JackOutput::shutdown, this);
    if (jack.activate(client) != 0) {
        if (why)
            *why = "the JACK client could not be activated";
        return false;
    }
    if (transport_ == Transport::Lead
        && jack.set_timebase_callback(client, 0, &JackOutputCallbacks::timebase, this) != 0)
        verboseLine(QStringLiteral("audio output jack: could not become the transport's timebase master"));
    const char *connect = std::getenv("METRIVO_JACK_CONNECT");
    if (connect && std::strcmp(connect, "1") == 0)
        connectToPlayback();
    return true;
}

void JackOutput::watch()
{
    // While the server is away, ask for it again every quarter of a second.
    const JackLib &jack = *jackLib();
    while (!closing_.load()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (closing_.load() || !gone_.load())
            continue;
        if (jack_client_t *dead = client_.exchange(nullptr)) {
            jack.client_close(dead);
            verboseLine(QStringLiteral("audio output jack: the server went away"));
        }
        jack_status_t status {};
        jack_client_t *client = jack.client_open("metrivo", JackNoStartServer, &status);
        if (!client)
            continue;
        client_.store(client);
        // The run goes on where the wall clock has it: the same grid, what was due meanwhile lost.
        resumeFrame_.store(std::max(mixer_.framesRendered(), mixer_.framePlayingNow()));
        gone_.store(false);
        if (!join(nullptr)) {
            client_.store(nullptr);
            jack.client_close(client);
            gone_.store(true);
            continue;
        }
        verboseLine(QStringLiteral("audio output jack: the server is back"));
    }
}

JackOutput::JackOutput(Mixer &mixer, jack_client_t *client)
    : mixer_(mixer),
      client_(client),
      midi_(midiChoiceFromEnvironment()),
      buffer_(2 * size_t(kChunkFrames)),
      transport_(transportFromEnvironment())
{ }

JackOutput::~JackOutput()
{
    closing_.store(true);
    if (watcher_.joinable())
        watcher_.join();
    // Closing waits for a cycle in progress; after it no callback runs.
    if (jack_client_t *client = client_.load()) {
        if (!gone_.load())
            jackLib()->deactivate(client);
        jackLib()->client_close(client);
    }
}

void JackOutput::connectToPlayback()
{
    const JackLib &jack = *jackLib();
    jack_client_t *client = client_.load();
    const char **playback =
        jack.get_ports(client, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (!playback)
        return;
    for (int i = 0; i < 2 && playback[i]; ++i)
        jack.connect(client, jack.port_name(ports_[i]), playback[i]);
    // A single playback port takes both sides.
    if (playback[0] && !playback[1])
        jack.connect(client, jack.port_name(ports_[1]), playback[0]);
    jack.free(playback);
}

int JackOutput::process(uint32_t frames, void *arg)
{
    auto *self = static_cast<JackOutput *>(arg);
    const JackLib &jack = *jackLib();
    auto *left = static_cast<float *>(jack.port_get_buffer(self->ports_[0], frames));
    auto *right = static_cast<float *>(jack.port_get_buffer(self->ports_[1], frames));
    const std::lock_guard<std::mutex> hold(self->lock_);
    // The mixer's frames follow JACK's frame clock, counted cycle by cycle from the client's first
    // cycle: cycles lost to an xrun are skipped, so every later click keeps its frame.
    const uint32_t now = jack.last_frame_time(self->client_.load(std::memory_order_relaxed));
    if (!self->started_.exchange(true))
        self->due_ = self->resumeFrame_.load();
    else
        self->due_ += int64_t(uint32_t(now - self->lastCycle_));
    self->lastCycle_ = now;
    if (self->due_ > self->mixer_.framesRendered())
        self->mixer_.skipTo(self->due_);
    const int64_t cycleFirst = self->mixer_.framesRendered();
    bool following = false;
    if (self->transport_ != Transport::Off) {
        jack_position_t pos {};
        const bool rolling =
            jack.transport_query(self->client_.load(std::memory_order_relaxed), &pos) == JackTransportRolling;
        self->cycleFirst_ = cycleFirst;
        if (self->transport_ == Transport::Follow)
            following = self->follow(rolling, pos, cycleFirst, frames);
    }
    for (uint32_t done = 0; done < frames;) {
        const int n = int(std::min<uint32_t>(frames - done, kChunkFrames));
        self->mixer_.render(self->buffer_.data(), n);
        if (self->transport_ == Transport::Follow) {
            // The metronome's own grid is silent: the transport's plays, while it rolls.
            std::fill(self->buffer_.begin(), self->buffer_.begin() + 2 * std::ptrdiff_t(n), 0.0f);
            if (following) {
                self->following_.renderAdd(self->buffer_.data(), cycleFirst + done, n, self->followFrom_);
                limitPeaks(self->buffer_.data(), 2 * size_t(n));
            }
        }
        for (int i = 0; i < n; ++i) {
            left[done + uint32_t(i)] = self->buffer_[2 * size_t(i)];
            right[done + uint32_t(i)] = self->buffer_[2 * size_t(i) + 1];
        }
        done += uint32_t(n);
    }
    if (self->midiInPort_) {
        // Notes and controllers for the user-interface thread; nothing else is wanted.
        void *in = jack.port_get_buffer(self->midiInPort_, frames);
        const uint32_t count = jack.midi_get_event_count(in);
        for (uint32_t i = 0; i < count; ++i) {
            jack_midi_event_t e;
            if (jack.midi_event_get(&e, in, i) == 0 && e.size == 3
                && ((e.buffer[0] & 0xE0) == 0x80 || (e.buffer[0] & 0xF0) == 0xB0))
                self->midiIn_.push({e.buffer[0], e.buffer[1], e.buffer[2]});
        }
    }
    if (self->midiPort_) {
        void *midi = jack.port_get_buffer(self->midiPort_, frames);
        jack.midi_clear_buffer(midi);
        // Following, the transport's grid plays: its clocks and notes too (none while it stands,
        // Stop when it stops, the position and Continue where it is taken up mid-way).
        int count = 0;
        if (self->transport_ != Transport::Follow) {
            count = self->mixer_.midiEvents(cycleFirst, int(frames), self->midi_.options, self->events_);
        } else if (following) {
            MidiOptions o = self->midi_.options;
            o.announceFrom = self->announce_ ? cycleFirst : -1;
            count = midiEvents(self->following_, self->mixer_.sampleRate(), cycleFirst, int(frames), o, self->events_);
            for (int i = 0; i < count; ++i)
                self->announce_ = self->announce_ && self->events_[size_t(i)].bytes[0] != 0xFB;
        }
        if (self->transport_ == Transport::Follow && self->rolled_ && !following && self->midi_.options.clock) {
            const jack_midi_data_t stop = 0xFC;
            jack.midi_event_write(midi, 0, &stop, 1);
        }
        for (int i = 0; i < count; ++i) {
            const MidiEvent &e = self->events_[size_t(i)];
            jack.midi_event_write(midi, uint32_t(e.frame - cycleFirst), e.bytes.data(), size_t(e.size));
        }
    }
    self->rolled_ = following;
    return 0;
}

void JackOutput::publish(jack_position_t *pos, uint32_t frames) const
{
    // Called after this cycle's process: what is set here is what the other clients read in the
    // next cycle, whatever the transport's frame (it stands still while starting): the click
    // track's position at the next cycle's first frame, so that the transport says what click_1
    // plays. (A locate by another client moves the transport, not the click.)
    const int64_t frame = cycleFirst_ + int64_t(frames);
    const std::optional<Bbt> b = mixer_.bbtAt(frame);
    if (!b) {
        pos->valid = jack_position_bits_t(pos->valid & ~JackPositionBBT);
        return;
    }
    pos->valid = jack_position_bits_t(pos->valid | JackPositionBBT);
    pos->bar = b->bar;
    pos->beat = b->beat;
    pos->tick = b->tick;
    pos->bar_start_tick = b->barStartTick;
    pos->beats_per_bar = float(b->beatsPerBar);
    pos->beat_type = float(b->beatType);
    pos->ticks_per_beat = kTicksPerBeat;
    pos->beats_per_minute = b->beatsPerMinute;
}

bool JackOutput::follow(bool rolling, const jack_position_t &pos, int64_t cycleFirst, uint32_t frames)
{
    const ClickTrack &track = mixer_.track_;
    const bool located = int64_t(pos.frame) != expectedTransport_;
    expectedTransport_ = int64_t(pos.frame) + frames;
    if (!rolling || track.empty() || track.stopFrame() <= cycleFirst) {
        anchored_ = false;
        return false;
    }
    const ClickRun &now = track.current();
    const int rate = mixer_.sampleRate();
    double bpm = now.pattern ? now.pattern->click(now.fromClick).tempo : now.tempo;
    int beats = now.barLength > 0 ? int(now.barLength) : 4;
    int type = now.beatType;
    const bool bbt = (pos.valid & JackPositionBBT) && pos.beats_per_minute > 0.0 && pos.ticks_per_beat > 0.0;
    if (bbt) {
        bpm = pos.beats_per_minute;
        beats = std::max(1, int(pos.beats_per_bar));
        type = std::max(1, int(pos.beat_type));
    }
    if (!(bpm > 0.0))
        return false;
    if (!anchored_ || located || bpm != anchorBpm_ || beats != anchorBeats_ || type != anchorType_) {
        const bool takenUp = !anchored_ || located; // not a new tempo or meter only
        // Where this cycle's first frame is among the beats counted from the transport's frame 0:
        // exact from the frame when the master's position agrees with its tempo from there on,
        // else from its bar, beat and tick (the middle of the tick).
        const double period = 60.0 * rate / bpm;
        double beat = double(pos.frame) / period;
        if (bbt) {
            const double told =
                (pos.bar - 1) * double(pos.beats_per_bar) + (pos.beat - 1) + pos.tick / pos.ticks_per_beat;
            if (std::fabs(told - beat) >= 1.0 / pos.ticks_per_beat)
                beat = told + 0.5 / pos.ticks_per_beat;
        }
        // Click n is beat n - 1 (beat 0 the first of bar 1): at cycleFirst + (n - 1 - beat) periods.
        ClickRun r;
        r.sampleRate = rate;
        r.tempo = bpm;
        const double start = double(cycleFirst) - (1.0 + beat) * period;
        r.startFrame = int64_t(std::floor(start));
        r.startFraction = start - std::floor(start);
        r.barLength = beats;
        r.barFromClick = 1;
        r.barFirstBeat = 1;
        r.accent = now.accent;
        r.plain = now.plain;
        r.accented = now.accented;
        r.volume = now.volume;
        r.pan = now.pan;
        r.quarters = 4.0 / type;
        r.beatType = type;
        following_ = ClickTrack(r);
        followFrom_ = cycleFirst;
        // A receiver of the clock is told where the grid is taken up, unless it starts from the top.
        if (takenUp)
            announce_ = std::llround(beat * 24.0) != 0;
        anchored_ = true;
        anchorBpm_ = bpm;
        anchorBeats_ = beats;
        anchorType_ = type;
    }
    return true;
}

void JackOutput::shutdown(void *arg)
{
    // The server went away (or threw the client out): nothing renders any more.
    static_cast<JackOutput *>(arg)->gone_.store(true);
}

void JackOutput::holdStill() { lock_.lock(); }

void JackOutput::letGo() { lock_.unlock(); }

int64_t JackOutput::changeableFrame() { return mixer_.framesRendered(); }

int64_t JackOutput::heardFrame() const { return mixer_.framePlayingNow(); }

} // namespace core
