#include "logic/audio/jackoutput.h"

#include "logic/audio/jacklib.h"
#include "logic/audio/mixer.h"
#include "logic/base/log.h"

#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace core {

namespace {

constexpr int kChunkFrames = 4096; // the mixer renders a longer cycle in pieces of this size

} // namespace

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
    started_.store(false);
    jack.set_process_callback(client, &JackOutput::process, this);
    jack.on_shutdown(client, &JackOutput::shutdown, this);
    if (jack.activate(client) != 0) {
        if (why)
            *why = "the JACK client could not be activated";
        return false;
    }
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
      buffer_(2 * size_t(kChunkFrames))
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
    for (uint32_t done = 0; done < frames;) {
        const int n = int(std::min<uint32_t>(frames - done, kChunkFrames));
        self->mixer_.render(self->buffer_.data(), n);
        for (int i = 0; i < n; ++i) {
            left[done + uint32_t(i)] = self->buffer_[2 * size_t(i)];
            right[done + uint32_t(i)] = self->buffer_[2 * size_t(i) + 1];
        }
        done += uint32_t(n);
    }
    return 0;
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
