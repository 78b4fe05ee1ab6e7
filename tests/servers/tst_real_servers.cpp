// The click output against real sound servers: a private PulseAudio, and a private PipeWire
// (daemon, WirePlumber, pipewire-pulse, a session bus of its own), each with a 48 kHz null sink
// whose monitor is recorded. A player (this program with --player, the mixer and the libpulse
// output the metronome uses) clicks at 208 BPM for 12 s and is frozen whole (SIGSTOP) for 0.4 s
// and for 1 s on the way; every recorded click must lie on the one grid of the run (within a
// sample and a half: the grid's own rounding, the click's, and the detector's), none late, the
// ones before the first freeze all there. A server program that is not installed skips its case.
#include "logic/audio/audiooutput.h"
#include "logic/audio/mixer.h"
#include "logic/audio/outputchoice.h"
#include "logic/base/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <cmath>
#include <csignal>
#include <thread>

namespace {

constexpr int kRate = 48000;
constexpr double kBpm = 208;
constexpr int kPlayMs = 12000;

// --player: clicks from the output's first frame on, for kPlayMs, through the output the
// program would choose (METRIVO_AUDIO=pulse).
int runPlayer()
{
    core::setVerbose(true); // underflows, skips and the server's grants, for a failure's report
    core::Mixer mixer(kRate);
    std::unique_ptr<core::AudioOutput> out = core::openAudioOutput(mixer);
    if (!out)
        return 3;
    mixer.attachOutput(out.get());
    auto click = std::make_shared<core::SampleBuffer>();
    click->samples.assign(2 * 200, 0.5f);
    mixer.keepAlive(click);
    // Wait for the stream, so that the recording holds the run from its start.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (mixer.framesRendered() == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    core::ClickRun run;
    run.tempo = kBpm;
    run.plain = run.accented = click.get();
    run.startFrame = mixer.beginChange();
    mixer.setClickTrack(core::ClickTrack(run));
    mixer.endChange();
    std::printf("playing\n");
    std::fflush(stdout);
    std::this_thread::sleep_for(std::chrono::milliseconds(kPlayMs));
    mixer.attachOutput(nullptr);
    return 0;
}

// Onsets (sample indices) of the clicks in a recording of 16-bit mono samples.
std::vector<int64_t> onsets(const QByteArray &raw)
{
    const auto *s = reinterpret_cast<const int16_t *>(raw.constData());
    const int64_t n = raw.size() / 2;
    int peak = 0;
    for (int64_t i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(int(s[i])));
    std::vector<int64_t> on;
    int64_t last = -1000000;
    for (int64_t i = 0; i < n; ++i) {
        if (std::abs(int(s[i])) > peak / 4 && peak > 1000) {
            if (i - last > kRate / 10)
                on.push_back(i);
            last = i;
        }
    }
    return on;
}

bool installed(const char *program) { return !QStandardPaths::findExecutable(QLatin1String(program)).isEmpty(); }

} // namespace

class RealServersTest : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    QList<qint64> pids_; // what a case started, ended by PID
    QProcessEnvironment env_;

    QString path(const QString &name) const { return dir_.filePath(name); }

    qint64 startDetached(const QString &program, const QStringList &args)
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.setProgram(program);
        p.setArguments(args);
        p.setStandardOutputFile(path(QFileInfo(program).fileName() + QStringLiteral(".log")));
        p.setStandardErrorFile(path(QFileInfo(program).fileName() + QStringLiteral(".err")));
        qint64 pid = 0;
        if (p.startDetached(&pid))
            pids_ << pid;
        return pid;
    }
    bool run(const QString &program, const QStringList &args, int timeoutMs = 10000)
    {
        QProcess p;
        p.setProcessEnvironment(env_);
        p.start(program, args);
        return p.waitForFinished(timeoutMs) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }
    bool waitFor(const std::function<bool()> &ready, int ms = 5000)
    {
        for (int waited = 0; waited < ms; waited += 50) {
            if (ready())
                return true;
            QTest::qWait(50);
        }
        return ready();
    }
    bool pactlAnswers() { return run(QStringLiteral("pactl"), {QStringLiteral("info")}, 2000); }

    void environmentFor(const QString &name)
    {
        const QString root = path(name);
        QDir().mkpath(root + QStringLiteral("/home"));
        QDir().mkpath(root + QStringLiteral("/pulse"));
        QDir().mkpath(root + QStringLiteral("/run"));
        QFile::setPermissions(root + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env_ = QProcessEnvironment::systemEnvironment();
        for (const char *v : {"DBUS_SESSION_BUS_ADDRESS", "PIPEWIRE_REMOTE", "METRIVO_SETTINGS", "DISPLAY"})
            env_.remove(QLatin1String(v));
        env_.insert(QStringLiteral("HOME"), root + QStringLiteral("/home"));
        env_.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/home/.config"));
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env_.insert(QStringLiteral("PIPEWIRE_RUNTIME_DIR"), root + QStringLiteral("/run"));
        env_.insert(QStringLiteral("PULSE_RUNTIME_PATH"), root + QStringLiteral("/pulse"));
        env_.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + root + QStringLiteral("/pulse/native"));
        env_.insert(QStringLiteral("METRIVO_AUDIO"), QStringLiteral("pulse"));
    }

    bool startPulseAudio()
    {
        environmentFor(QStringLiteral("pulseaudio"));
        startDetached(QStringLiteral("pulseaudio"),
                      {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--system=false"),
                       QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--disallow-exit"),
                       QStringLiteral("--use-pid-file=no"), QStringLiteral("--realtime=no"),
                       QStringLiteral("-L"), QStringLiteral("module-null-sink sink_name=rig rate=48000 channels=2"),
                       QStringLiteral("-L"), QStringLiteral("module-native-protocol-unix auth-anonymous=1"),
                       QStringLiteral("--log-target=stderr")});
        return waitFor([this] { return pactlAnswers(); })
               && run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("rig")});
    }

    bool startPipeWire()
    {
        environmentFor(QStringLiteral("pipewire"));
        const QString run_ = env_.value(QStringLiteral("XDG_RUNTIME_DIR"));
        const QString bus = QStringLiteral("unix:path=") + run_ + QStringLiteral("/bus");
        startDetached(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--address=") + bus});
        if (!waitFor([&] { return QFile::exists(run_ + QStringLiteral("/bus")); }))
            return false;
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus);
        startDetached(QStringLiteral("pipewire"), {});
        if (!waitFor([&] { return QFile::exists(run_ + QStringLiteral("/pipewire-0")); }))
            return false;
        startDetached(QStringLiteral("wireplumber"), {});
        startDetached(QStringLiteral("pipewire-pulse"), {});
        return waitFor([this] { return pactlAnswers(); })
               && run(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                                QStringLiteral("sink_name=rig"), QStringLiteral("rate=48000"),
                                                QStringLiteral("channels=2")})
               && waitFor([this] {
                      return run(QStringLiteral("pactl"), {QStringLiteral("set-default-sink"), QStringLiteral("rig")});
                  });
    }

    // Records the run with its two freezes and checks the clicks. A click off the grid is a
    // failure, or, with offGrid, is described there for the caller to judge.
    void playRecordAndCheck(QString *offGrid = nullptr)
    {
        const QString raw = path(QStringLiteral("monitor.raw"));
        QProcess rec;
        rec.setProcessEnvironment(env_);
        rec.setStandardOutputFile(raw);
        rec.start(QStringLiteral("parec"), {QStringLiteral("-d"), QStringLiteral("rig.monitor"), QStringLiteral("--raw"),
                                            QStringLiteral("--format=s16le"), QStringLiteral("--rate=48000"),
                                            QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
        QVERIFY(rec.waitForStarted());
        QVERIFY(waitFor([&] { return QFileInfo(raw).size() > 0; }));

        QProcess player;
        QProcessEnvironment penv = env_;
        player.setProcessEnvironment(penv);
        player.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--player")});
        QVERIFY(player.waitForStarted());
        QVERIFY(waitFor([&] { return player.canReadLine() || player.state() != QProcess::Running; }, 8000));
        QCOMPARE(player.readLine().trimmed(), QByteArray("playing"));
        const qint64 pid = player.processId();
        for (const auto &[after, frozen] : {std::pair {4000, 400}, std::pair {3000, 1000}}) {
            QTest::qWait(after);
            ::kill(pid_t(pid), SIGSTOP);
            QTest::qWait(frozen);
            ::kill(pid_t(pid), SIGCONT);
        }
        QVERIFY(player.waitForFinished(kPlayMs + 5000));
        QCOMPARE(player.exitCode(), 0);
        const QString log = QString::fromLocal8Bit(player.readAllStandardError());
        rec.terminate();
        rec.waitForFinished(3000);

        QFile f(raw);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const std::vector<int64_t> on = onsets(f.readAll());
        const double period = 60.0 * kRate / kBpm;
        QVERIFY2(on.size() > 20, qPrintable(QString::number(on.size())));
        // The grid of the 2nd click (the first may be cut by the recording's start).
        int64_t lastK = -1; // the 2nd click is k = 0
        int missingBeforeFreeze = 0;
        for (size_t i = 1; i < on.size(); ++i) {
            const double k = std::round(double(on[i] - on[1]) / period);
            const double dev = double(on[i] - on[1]) - k * period;
            const QString off = QStringLiteral("click %1 (%2 s) is %3 samples off the grid\n%4")
                                    .arg(i)
                                    .arg(double(on[i]) / kRate)
                                    .arg(dev)
                                    .arg(log);
            if (offGrid && std::fabs(dev) > 1.5) {
                *offGrid = off;
                return;
            }
            QVERIFY2(std::fabs(dev) <= 1.5, qPrintable(off));
            if (double(on[i] - on[1]) < 3.5 * kRate)
                missingBeforeFreeze += int(k) - int(lastK) - 1;
            lastK = int64_t(k);
        }
        QCOMPARE(missingBeforeFreeze, 0);
    }

private Q_SLOTS:
    void cleanup()
    {
        for (qint64 pid : pids_)
            ::kill(pid_t(pid), SIGTERM);
        for (qint64 pid : pids_) {
            for (int i = 0; i < 40 && ::kill(pid_t(pid), 0) == 0; ++i)
                QTest::qWait(50);
            ::kill(pid_t(pid), SIGKILL);
        }
        pids_.clear();
    }

    void pulseAudio()
    {
        for (const char *p : {"pulseaudio", "pactl", "parec"}) {
            if (!installed(p))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian: pulseaudio pulseaudio-utils)")
                                     .arg(QLatin1String(p))));
        }
        QVERIFY2(startPulseAudio(), "the private PulseAudio did not answer");
        playRecordAndCheck();
    }

    void pipeWire()
    {
        for (const char *p : {"pipewire", "wireplumber", "pipewire-pulse", "dbus-daemon", "pactl", "parec"}) {
            if (!installed(p))
                QSKIP(qPrintable(QStringLiteral("%1 is not installed (Debian: pipewire pipewire-pulse wireplumber "
                                                "dbus pulseaudio-utils)")
                                     .arg(QLatin1String(p))));
        }
        QVERIFY2(startPipeWire(), "the private PipeWire did not answer");
        // PipeWire 0.3.65's PulseAudio server now and then moves a stream by one quantum (256
        // frames) around a client's freeze, even with no underflow on the client's side (seen in
        // about one run of five; a plain paplay of an exact file showed such a step on the rig
        // too). One exact run of three is required: a shift of the program's own making (such
        // as the quantum the early requests lost) shows in every run.
        QStringList offGrid;
        for (int attempt = 0; attempt < 3; ++attempt) {
            QString off;
            playRecordAndCheck(&off);
            if (QTest::currentTestFailed())
                return;
            if (off.isEmpty())
                return;
            qWarning("attempt %d: %s", attempt + 1, qPrintable(off));
            offGrid << off;
        }
        QFAIL(qPrintable(offGrid.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    if (argc > 1 && qstrcmp(argv[1], "--player") == 0)
        return runPlayer();
    QCoreApplication app(argc, argv);
    RealServersTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_real_servers.moc"
