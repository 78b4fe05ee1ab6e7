// The libpulse output's real code (connection, write requests, the rewrite on a change, cork and
// wake, a lost server, another device) against a fake sound server: a function table that
// records what the output asks and answers what the test says.
#include "logic/audio/mixer.h"
#include "logic/audio/pulselib.h"
#include "logic/audio/pulseoutput.h"

#include <QtTest>

#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

using core::Mixer;
using core::PulseOutput;

namespace {

struct Write
{
    int64_t frames;
    int64_t offset; // bytes, relative
    std::vector<float> samples;
};

// What the fake server knows. The callbacks run on the test's thread, as libpulse's mainloop
// thread would run them, under the mainloop lock.
struct FakeServer
{
    std::mutex loopLock;
    pa_mainloop_api api {};
    pa_context_state_t contextState = PA_CONTEXT_CONNECTING;
    pa_stream_state_t streamState = PA_STREAM_CREATING;
    pa_context_notify_cb_t contextCb = nullptr;
    void *contextData = nullptr;
    pa_stream_notify_cb_t streamCb = nullptr;
    void *streamData = nullptr;
    pa_stream_request_cb_t writeCb = nullptr;
    void *writeData = nullptr;
    const char *serverName = nullptr; // answers the server-info query when set
    pa_buffer_attr attr {};
    pa_stream_flags_t flags {};
    std::string device;
    int streamsOpened = 0;
    int contextsMade = 0;
    std::vector<int> corks; // 1 corked, 0 uncorked, in order
    std::vector<Write> writes;
    std::vector<float> buffer;
    pa_usec_t latencyUs = 0;
    pa_usec_t timeUs = 0;
    int timers = 0;
    int timingUpdates = 0;
    pa_sample_spec spec {};

    int64_t framesWritten() const
    {
        int64_t n = 0;
        for (const Write &w : writes)
            n += w.offset >= 0 ? w.frames : 0; // rewrites seek back
        return n;
    }
    void contextNow(pa_context_state_t s)
    {
        const std::lock_guard<std::mutex> lock(loopLock);
        contextState = s;
        if (contextCb)
            contextCb(nullptr, contextData);
    }
    void streamNow(pa_stream_state_t s)
    {
        const std::lock_guard<std::mutex> lock(loopLock);
        streamState = s;
        if (streamCb)
            streamCb(nullptr, streamData);
    }
    void request(int64_t frames)
    {
        const std::lock_guard<std::mutex> lock(loopLock);
        if (writeCb)
            writeCb(nullptr, size_t(frames) * 8, writeData);
    }
};

FakeServer *fake = nullptr;

template <class T> T *token() { return reinterpret_cast<T *>(fake); }

core::PulseLib fakeTable()
{
    core::PulseLib t {};
    t.threaded_mainloop_new = [] { return token<pa_threaded_mainloop>(); };
    t.threaded_mainloop_free = [](pa_threaded_mainloop *) { };
    t.threaded_mainloop_start = [](pa_threaded_mainloop *) { return 0; };
    t.threaded_mainloop_stop = [](pa_threaded_mainloop *) { };
    t.threaded_mainloop_lock = [](pa_threaded_mainloop *) { fake->loopLock.lock(); };
    t.threaded_mainloop_unlock = [](pa_threaded_mainloop *) { fake->loopLock.unlock(); };
    t.threaded_mainloop_get_api = [](pa_threaded_mainloop *) { return &fake->api; };
    t.threaded_mainloop_set_name = [](pa_threaded_mainloop *, const char *) { };
    t.proplist_new = [] { return token<pa_proplist>(); };
    t.proplist_free = [](pa_proplist *) { };
    t.proplist_sets = [](pa_proplist *, const char *, const char *) { return 0; };
    t.context_new_with_proplist = [](pa_mainloop_api *, const char *, const pa_proplist *) {
        ++fake->contextsMade;
        fake->contextState = PA_CONTEXT_CONNECTING;
        return token<pa_context>();
    };
    t.context_unref = [](pa_context *) { };
    t.context_connect = [](pa_context *, const char *, pa_context_flags_t, const pa_spawn_api *) { return 0; };
    t.context_disconnect = [](pa_context *) { };
    t.context_get_state = [](const pa_context *) { return fake->contextState; };
    t.context_set_state_callback = [](pa_context *, pa_context_notify_cb_t cb, void *data) {
        fake->contextCb = cb;
        fake->contextData = data;
    };
    t.context_get_server_info = [](pa_context *c, pa_server_info_cb_t cb, void *data) -> pa_operation * {
        if (!fake->serverName)
            return nullptr;
        pa_server_info info {};
        info.server_name = fake->serverName;
        cb(c, &info, data);
        return token<pa_operation>();
    };
    t.operation_unref = [](pa_operation *) { };
    t.stream_new = [](pa_context *, const char *, const pa_sample_spec *ss, const pa_channel_map *) {
        fake->spec = *ss;
        fake->streamState = PA_STREAM_CREATING;
        return token<pa_stream>();
    };
    t.stream_unref = [](pa_stream *) { };
    t.stream_connect_playback = [](pa_stream *, const char *dev, const pa_buffer_attr *attr, pa_stream_flags_t flags,
                                   const pa_cvolume *, pa_stream *) {
        ++fake->streamsOpened;
        fake->attr = *attr;
        fake->flags = flags;
        fake->device = dev ? dev : "";
        return 0;
    };
    t.stream_disconnect = [](pa_stream *) { return 0; };
    t.stream_get_state = [](const pa_stream *) { return fake->streamState; };
    t.stream_set_state_callback = [](pa_stream *, pa_stream_notify_cb_t cb, void *data) {
        fake->streamCb = cb;
        fake->streamData = data;
    };
    t.stream_set_write_callback = [](pa_stream *, pa_stream_request_cb_t cb, void *data) {
        fake->writeCb = cb;
        fake->writeData = data;
    };
    t.stream_set_underflow_callback = [](pa_stream *, pa_stream_notify_cb_t, void *) { };
    t.stream_get_underflow_index = [](const pa_stream *) { return int64_t {-1}; };
    t.stream_begin_write = [](pa_stream *, void **data, size_t *bytes) {
        fake->buffer.assign(*bytes / sizeof(float), 0.0f);
        *data = fake->buffer.data();
        return 0;
    };
    t.stream_write = [](pa_stream *, const void *data, size_t bytes, pa_free_cb_t, int64_t offset, pa_seek_mode_t) {
        const auto *f = static_cast<const float *>(data);
        fake->writes.push_back({int64_t(bytes / 8), offset, std::vector<float>(f, f + bytes / sizeof(float))});
        return 0;
    };
    t.stream_cork = [](pa_stream *, int b, pa_stream_success_cb_t, void *) {
        fake->corks.push_back(b);
        return token<pa_operation>();
    };
    t.stream_get_latency = [](pa_stream *, pa_usec_t *usec, int *negative) {
        *usec = fake->latencyUs;
        *negative = 0;
        return 0;
    };
    t.stream_get_time = [](pa_stream *, pa_usec_t *usec) {
        *usec = fake->timeUs;
        return 0;
    };
    t.stream_get_sample_spec = [](pa_stream *) -> const pa_sample_spec * { return &fake->spec; };
    t.stream_get_buffer_attr = [](pa_stream *) -> const pa_buffer_attr * { return &fake->attr; };
    t.stream_update_timing_info = [](pa_stream *, pa_stream_success_cb_t, void *) {
        ++fake->timingUpdates;
        return token<pa_operation>();
    };
    t.usec_to_bytes = [](pa_usec_t us, const pa_sample_spec *ss) { return size_t(us * ss->rate / 1000000 * 8); };
    t.bytes_to_usec = [](uint64_t bytes, const pa_sample_spec *ss) { return pa_usec_t(bytes / 8 * 1000000 / ss->rate); };
    t.gettimeofday = [](struct timeval *tv) {
        *tv = {};
        return tv;
    };
    t.timeval_add = [](struct timeval *tv, pa_usec_t) { return tv; };
    return t;
}

// A click of 0.5 for 100 frames.
std::shared_ptr<core::SampleBuffer> clickSound()
{
    auto b = std::make_shared<core::SampleBuffer>();
    b->samples.assign(200, 0.5f);
    return b;
}

} // namespace

class PulseOutputTest : public QObject
{
    Q_OBJECT

    FakeServer server_;
    core::PulseLib table_ = fakeTable();
    std::unique_ptr<Mixer> mixer_;
    std::unique_ptr<PulseOutput> out_;
    std::shared_ptr<core::SampleBuffer> click_ = clickSound();

    // Connects and returns the mixer frame of the stream's first frame (the wall clock's frame
    // then: a few frames after the output was made).
    int64_t connectAndStream()
    {
        server_.contextNow(PA_CONTEXT_READY);
        [&] { QCOMPARE(server_.streamsOpened, 1); }();
        server_.streamNow(PA_STREAM_READY);
        [&] { QVERIFY(out_->streaming()); }();
        return mixer_->framesRendered();
    }
    // A run from frame 0, a click every 4800 frames (600 BPM at 48 kHz).
    void playClicks()
    {
        core::ClickRun run;
        run.tempo = 600;
        run.plain = run.accented = click_.get();
        mixer_->beginChange();
        mixer_->setClickTrack(core::ClickTrack(run));
        mixer_->endChange();
    }

private Q_SLOTS:
    void init()
    {
        server_.~FakeServer();
        new (&server_) FakeServer();
        server_.api.time_new = [](pa_mainloop_api *, const struct timeval *, pa_time_event_cb_t, void *) {
            ++fake->timers;
            return token<pa_time_event>();
        };
        server_.api.time_restart = [](pa_time_event *, const struct timeval *) { };
        server_.api.time_free = [](pa_time_event *) { };
        fake = &server_;
        core::replacePulseLib(&table_);
        mixer_ = std::make_unique<Mixer>(48000);
        out_ = PulseOutput::create(*mixer_);
        QVERIFY(out_);
        mixer_->attachOutput(out_.get());
    }
    void cleanup()
    {
        mixer_->attachOutput(nullptr);
        out_.reset();
        mixer_.reset();
        core::replacePulseLib(nullptr);
        fake = nullptr;
    }

    // The stream asked for on each server: a deep queue without early requests, prebuf 0,
    // started corked (with early requests PipeWire's server lost a quantum now and then).
    void streamAttributes_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<int>("queueMs");
        QTest::addColumn<bool>("early");
        QTest::newRow("PulseAudio (no answer)") << QString() << PulseOutput::kQueueMs << false;
        QTest::newRow("PulseAudio") << "pulseaudio" << PulseOutput::kQueueMs << false;
        QTest::newRow("PipeWire") << "PulseAudio (on PipeWire 0.3.65)" << PulseOutput::kQueueMs << false;
    }
    void streamAttributes()
    {
        QFETCH(QString, server);
        QFETCH(int, queueMs);
        QFETCH(bool, early);
        const QByteArray name = server.toUtf8();
        server_.serverName = server.isEmpty() ? nullptr : name.constData();
        connectAndStream();
        QCOMPARE(server_.attr.prebuf, 0u);
        QCOMPARE(server_.attr.tlength, uint32_t(queueMs * 48 * 8));
        QCOMPARE(bool(server_.flags & PA_STREAM_EARLY_REQUESTS), early);
        QVERIFY(server_.flags & PA_STREAM_START_CORKED);
        QCOMPARE(server_.spec.rate, 48000u);
    }

    // Requests are filled by the mixer, frame for frame; the first one uncorks the stream, and
    // after kIdleMs with nothing to play the stream is corked until a change wakes it.
    void writesCorkAndWake()
    {
        const int64_t base = connectAndStream();
        QVERIFY(base < 4700);
        playClicks();
        for (int i = 0; i < 10; ++i)
            server_.request(2400);
        QCOMPARE(server_.framesWritten(), 24000);
        QCOMPARE(server_.corks, std::vector<int> {0});
        // The clicks are where the track puts them: frame 4800 of the stream.
        std::vector<float> all;
        for (const Write &w : server_.writes)
            all.insert(all.end(), w.samples.begin(), w.samples.end());
        QCOMPARE(all[2 * (4799 - base)], 0.0f);
        QCOMPARE(all[2 * (4800 - base)], 0.5f);
        QCOMPARE(all[2 * (4899 - base)], 0.5f);
        QCOMPARE(all[2 * (4900 - base)], 0.0f);

        // Stopped: idle for more than kIdleMs, then corked once.
        mixer_->beginChange();
        mixer_->setClickTrack(core::ClickTrack());
        mixer_->endChange();
        const int idleFrames = PulseOutput::kIdleMs * 48;
        for (int n = 0; n < idleFrames + 9600; n += 2400)
            server_.request(2400);
        QVERIFY(out_->corked());
        QCOMPARE(server_.corks, (std::vector<int> {0, 1}));
        playClicks(); // endChange wakes it
        QVERIFY(!out_->corked());
        QCOMPARE(server_.corks, (std::vector<int> {0, 1, 0}));
    }

    // A change while audio is queued: the queue from the heard frame is written again over the
    // old one (a negative relative seek), and the change starts a lead after the heard frame.
    void changeRewritesTheQueue()
    {
        const int64_t base = connectAndStream();
        for (int i = 0; i < 10; ++i)
            server_.request(2400); // frames 0..24000 written, silent
        server_.latencyUs = 250000; // 12000 frames still queued: frame 12000 is heard
        const size_t before = server_.writes.size();
        const int64_t at = mixer_->beginChange();
        QCOMPARE(at, base + 12000 + PulseOutput::kChangeLeadUs * 48 / 1000);
        core::ClickRun run;
        run.tempo = 60000.0 * 48 / (at + 100); // click 1 at frame at + 100
        run.plain = run.accented = click_.get();
        mixer_->setClickTrack(core::ClickTrack(run));
        mixer_->endChange();
        QCOMPARE(server_.writes.size(), before + 1);
        const Write &w = server_.writes.back();
        QCOMPARE(w.frames, 12000);
        QCOMPARE(w.offset, -12000 * 8);
        QCOMPARE(w.samples[2 * (at + 99 - base - 12000)], 0.0f);
        QCOMPARE(w.samples[2 * (at + 100 - base - 12000)], 0.5f);
    }

    // The heard frame follows the stream's time from the stream's first frame; a lost server
    // leaves the clock on the wall clock from there, and a new stream goes on from it.
    void heardFrameAcrossALostServer()
    {
        const int64_t base = connectAndStream();
        for (int i = 0; i < 10; ++i)
            server_.request(2400);
        server_.timeUs = 250000;
        QCOMPARE(out_->heardFrame(), base + 12000);
        server_.contextNow(PA_CONTEXT_FAILED);
        QVERIFY(!out_->streaming());
        const int64_t lost = out_->heardFrame();
        QVERIFY(lost >= base + 12000);
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        QVERIFY(out_->heardFrame() >= lost + 48 * 40); // the wall clock goes on
        QVERIFY(server_.timers >= 2); // the watchdog, then a retry
        // The retry makes a new context; its stream goes on from the wall clock's frame.
        const int contexts = server_.contextsMade;
        {
            const std::lock_guard<std::mutex> lock(server_.loopLock);
            out_->onTimer(token<pa_time_event>());
        }
        QCOMPARE(server_.contextsMade, contexts + 1);
        server_.contextNow(PA_CONTEXT_READY);
        server_.streamNow(PA_STREAM_READY);
        QVERIFY(out_->streaming());
        QVERIFY(mixer_->framesRendered() >= lost + 48 * 40);
    }

    // A stall longer than the queue: the server played everything written and silence after
    // it. The next request skips to a margin after the frame it plays (a positive seek), the
    // clicks due meanwhile are lost, none plays late (not even a tail), later ones keep their
    // frames.
    void stallSkipsWhatWasPlayed_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("0.4 s past the queue") << 400;
        QTest::newRow("1 s") << 1000;
        QTest::newRow("3 s") << 3000;
    }
    void stallSkipsWhatWasPlayed()
    {
        QFETCH(int, stallMs);
        const int64_t base = connectAndStream();
        playClicks(); // a click every 4800 frames from mixer frame 0
        for (int i = 0; i < 10; ++i)
            server_.request(2400); // up to base + 24000
        // The server plays what was written and on, silent, for about stallMs more; the stream
        // resumes 50 frames into a click (whose tail must not play).
        const int64_t written = 24000, margin = PulseOutput::kStallMarginMs * 48;
        const int64_t m = (written + stallMs * 48 + margin + base) / 4800 + 1;
        const int64_t playing = m * 4800 + 50 - margin - base; // stream frames
        server_.timeUs = (pa_usec_t(playing) * 1000 + 47) / 48;
        server_.writes.clear();
        server_.request(24000 + stallMs * 48);
        QVERIFY(!server_.writes.empty());
        const int64_t resume = base + playing + margin;
        QCOMPARE(resume, m * 4800 + 50);
        QCOMPARE(server_.writes.front().offset, (resume - base - written) * 8);
        QCOMPARE(mixer_->framesRendered(), resume + server_.framesWritten());
        // What was written: nothing of a click that started before `resume`, every later click
        // on its frame.
        std::vector<float> all;
        for (const Write &w : server_.writes)
            all.insert(all.end(), w.samples.begin(), w.samples.end());
        const int64_t firstClick = (m + 1) * 4800;
        for (int64_t f = resume; f < firstClick; ++f)
            QCOMPARE(all[size_t(2 * (f - resume))], 0.0f);
        QCOMPARE(all[size_t(2 * (firstClick - resume))], 0.5f);
        QCOMPARE(all[size_t(2 * (firstClick + 4800 - resume))], 0.5f);
        QCOMPARE(all[size_t(2 * (firstClick + 4799 - resume))], 0.0f);
    }

    // Another device chosen: the connection is dropped and made again.
    void deviceChangedReconnects()
    {
        connectAndStream();
        out_->deviceChanged();
        QVERIFY(!out_->streaming());
        QVERIFY(server_.timers >= 2); // a retry is scheduled
    }
};

QTEST_GUILESS_MAIN(PulseOutputTest)
#include "tst_pulse_output.moc"
