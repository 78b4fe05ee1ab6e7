#include "logic/audio/jackoutput.h"

#include "logic/audio/jacklib.h"
#include "logic/audio/mixer.h"
#include "logic/base/log.h"

#include <QString>

#include <algorithm>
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
    const int rate = int(jack->get_sample_rate(client));
    if (rate != mixer.sampleRate()) {
        jack->client_close(client);
        return fail("the JACK server runs at " + std::to_string(rate) + " Hz, the sounds were made for "
                    + std::to_string(mixer.sampleRate()) + " Hz (start Metrivo again)");
    }
    std::unique_ptr<JackOutput> out(new JackOutput(mixer, client));
    for (int i = 0; i < 2; ++i) {
        const std::string port = "click_" + std::to_string(i + 1);
        out->ports_[i] = jack->port_register(client, port.c_str(), JACK_DEFAULT_AUDIO_TYPE, JackPortIsOutput, 0);
        if (!out->ports_[i])
            return fail("JACK refused the port " + port);
    }
    jack->set_process_callback(client, &JackOutput::process, out.get());
    jack->on_shutdown(client, &JackOutput::shutdown, out.get());
    mixer.attachDevice(int(jack->get_buffer_size(client)));
    if (jack->activate(client) != 0)
        return fail("the JACK client could not be activated");
    const char *connect = std::getenv("METRIVO_JACK_CONNECT");
    if (connect && std::strcmp(connect, "1") == 0)
        out->connectToPlayback();
    return out;
}

JackOutput::JackOutput(Mixer &mixer, jack_client_t *client)
    : mixer_(mixer),
      client_(client),
      buffer_(2 * size_t(kChunkFrames))
{ }

JackOutput::~JackOutput()
{
    // Closing waits for a cycle in progress; after it no callback runs.
    if (!gone_.load())
        jackLib()->deactivate(client_);
    jackLib()->client_close(client_);
}

void JackOutput::connectToPlayback()
{
    const JackLib &jack = *jackLib();
    const char **playback =
        jack.get_ports(client_, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | JackPortIsInput);
    if (!playback)
        return;
    for (int i = 0; i < 2 && playback[i]; ++i)
        jack.connect(client_, jack.port_name(ports_[i]), playback[i]);
    // A single playback port takes both sides.
    if (playback[0] && !playback[1])
        jack.connect(client_, jack.port_name(ports_[1]), playback[0]);
    jack.free(playback);
}

int JackOutput::process(uint32_t frames, void *arg)
{
    auto *self = static_cast<JackOutput *>(arg);
    const JackLib &jack = *jackLib();
    auto *left = static_cast<float *>(jack.port_get_buffer(self->ports_[0], frames));
    auto *right = static_cast<float *>(jack.port_get_buffer(self->ports_[1], frames));
    const std::lock_guard<std::mutex> hold(self->lock_);
    // The mixer's frame F plays at JACK's frame firstCycle_ + F: cycles lost to an xrun are
    // skipped, so every later click keeps its frame.
    const uint32_t now = jack.last_frame_time(self->client_);
    if (!self->started_) {
        self->started_ = true;
        self->firstCycle_ = now;
    }
    const int64_t due = int64_t(uint32_t(now - self->firstCycle_));
    if (due > self->mixer_.framesRendered())
        self->mixer_.skipTo(due);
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
