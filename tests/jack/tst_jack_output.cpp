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

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <csignal>
#include <functional>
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

// A JACK client with one input port that notes the JACK frame of each onset: the first sample
// above the threshold after at least kQuiet frames of near silence (the click sounds end long
// before the next).
class Recorder
{
public:
    static constexpr int kQuiet = 400;
    static constexpr size_t kMax = 4096;

    bool open(const QByteArray &server)
    {
        jack_status_t status {};
        client_ = jack_client_open("recorder", jack_options_t(JackNoStartServer | JackServerName), &status,
                                   server.constData());
        if (!client_)
            return false;
        port_ = jack_port_register(client_, "in", JACK_DEFAULT_AUDIO_TYPE, JackPortIsInput, 0);
        onsets_.assign(kMax, 0);
        jack_set_process_callback(client_, &Recorder::process, this);
        jack_set_xrun_callback(client_, &Recorder::xrun, this);
        return port_ && jack_activate(client_) == 0;
    }
    ~Recorder()
    {
        if (client_)
            jack_client_close(client_);
    }
    bool connect(const char *from) { return jack_connect(client_, from, "recorder:in") == 0; }
    bool portExists(const char *name) const { return jack_port_by_name(client_, name) != nullptr; }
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
    jack_client_t *client_ = nullptr;
    jack_port_t *port_ = nullptr;
    std::array<size_t, 64> xrunAt_ {};
    std::atomic<size_t> xrunCount_ {0};
    std::vector<int64_t> onsets_;
    std::atomic<size_t> count_ {0};
    int quiet_ = 0;
    bool armed_ = false; // a click cut by the connection is no onset
};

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
        std::vector<int64_t> placed;
        static const QRegularExpression click(QStringLiteral("click frame=(\\d+)"));
        for (auto it = click.globalMatch(log); it.hasNext();)
            placed.push_back(it.next().captured(1).toLongLong());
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
        std::vector<int64_t> placed;
        static const QRegularExpression click(QStringLiteral("click frame=(\\d+)"));
        for (auto it = click.globalMatch(log); it.hasNext();)
            placed.push_back(it.next().captured(1).toLongLong());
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
            jack_status_t status {};
            jack_client_t *c = jack_client_open("probe", jack_options_t(JackNoStartServer | JackServerName), &status,
                                                server_.constData());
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
