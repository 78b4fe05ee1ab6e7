// The program as a screen reader finds it: started on a private X display and a private session
// bus with the accessibility bus (at-spi2-core), its windows are walked through AT-SPI over
// D-Bus, the way Orca walks them. Every control a user can reach with the keyboard (focusable,
// showing) must carry a name with a letter or a digit in it, in English and in French, on both
// pages and in the windows that open with them (practice, tempo sheet, storage details, songs).
// Skips when Xvfb, dbus-daemon or at-spi-bus-launcher is not installed.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

// An object on the accessibility bus: its owner's bus name and its path.
struct Ref
{
    QString service;
    QDBusObjectPath path;
};

QDBusArgument &operator<<(QDBusArgument &arg, const Ref &r)
{
    arg.beginStructure();
    arg << r.service << r.path;
    arg.endStructure();
    return arg;
}
const QDBusArgument &operator>>(const QDBusArgument &arg, Ref &r)
{
    arg.beginStructure();
    arg >> r.service >> r.path;
    arg.endStructure();
    return arg;
}

} // namespace

Q_DECLARE_METATYPE(Ref)
Q_DECLARE_METATYPE(QList<Ref>)

namespace {

constexpr char kAccessible[] = "org.a11y.atspi.Accessible";
constexpr int kFocusable = 11; // AT-SPI state bits
constexpr int kShowing = 25;
constexpr int kVisible = 30;

QString program(const char *name, const QStringList &extra = {})
{
    QString found = QStandardPaths::findExecutable(QLatin1String(name));
    if (found.isEmpty())
        found = QStandardPaths::findExecutable(QLatin1String(name), extra);
    return found;
}

// A process started with an environment, killed at the end of the test.
struct Child
{
    QProcess process;
    ~Child()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(3000);
        }
    }
};

} // namespace

class TestScreenReader : public QObject
{
    Q_OBJECT

    QTemporaryDir dir_;
    Child bus_, display_, launcher_;
    QProcessEnvironment env_;
    QString a11yAddress_;

    // Returns the connection named "a11y" that initTestCase opens on the accessibility bus, so
    // every call below depends on initTestCase having run first.
    QDBusConnection a11y() const { return QDBusConnection(QStringLiteral("a11y")); }

    // Blocks for up to 3 s. A failure or timeout comes back as an error message rather than a
    // reply, so each caller checks the reply type before reading any arguments.
    QDBusMessage call(const Ref &r, const char *interface, const char *method, const QVariantList &args = {}) const
    {
        QDBusMessage m = QDBusMessage::createMethodCall(r.service, r.path.path(), QLatin1String(interface),
                                                        QLatin1String(method));
        m.setArguments(args);
        return a11y().call(m, QDBus::Block, 3000);
    }
    QList<Ref> children(const Ref &r) const
    {
        // GetChildren answers with an array of (service, path) structures, which the Ref operators
        // above decode. On an error this returns an empty list, so the walk simply stops at that
        // object.
        const QDBusMessage reply = call(r, kAccessible, "GetChildren");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qdbus_cast<QList<Ref>>(reply.arguments().first());
    }
    QString name(const Ref &r) const
    {
        const QDBusMessage reply = call(r, "org.freedesktop.DBus.Properties", "Get",
                                        {QLatin1String(kAccessible), QStringLiteral("Name")});
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return {};
        return qdbus_cast<QDBusVariant>(reply.arguments().first()).variant().toString();
    }
    // GetState sends the state set as 32-bit words with the low word first. Bit 25 comes from
    // words[0], while a bit such as 33 would come from bit 1 of words[1]. A failed call or a short
    // reply gives 0, which reads as neither showing nor focusable.
    quint64 state(const Ref &r) const
    {
        const QDBusMessage reply = call(r, kAccessible, "GetState");
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
            return 0;
        const QList<uint> words = qdbus_cast<QList<uint>>(reply.arguments().first());
        return words.size() < 2 ? 0 : (quint64(words[1]) << 32) | words[0];
    }
    QString roleName(const Ref &r) const
    {
        // The role name is used only to label paths in failure messages, so an error here leaves
        // it empty and fails nothing.
        const QDBusReply<QString> reply = call(r, kAccessible, "GetRoleName");
        return reply.isValid() ? reply.value() : QString();
    }

    // The registry's root lists every program registered on the accessibility bus as its children.
    static Ref registry()
    {
        return {QStringLiteral("org.a11y.atspi.Registry"), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
    }

    // The program's root on the accessibility bus, once it has registered.
    std::optional<Ref> findProgram() const
    {
        for (const Ref &app : children(registry())) {
            // Programs are told apart only by their accessible Name, and the first match wins.
            if (name(app) == QLatin1String("metrivo"))
                return app;
        }
        return std::nullopt;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Both types must be registered before any qdbus_cast of a GetChildren reply, or the casts
        // yield nothing.
        qDBusRegisterMetaType<Ref>();
        qDBusRegisterMetaType<QList<Ref>>();
        // at-spi-bus-launcher usually lives in a libexec directory that is not on PATH, so
        // program() looks there after PATH fails.
        const QStringList libexec {QStringLiteral("/usr/libexec"), QStringLiteral("/usr/lib/at-spi2-core")};
        const QString xvfb = program("Xvfb"), daemon = program("dbus-daemon"),
                      launcher = program("at-spi-bus-launcher", libexec);
        if (xvfb.isEmpty() || daemon.isEmpty() || launcher.isEmpty())
            QSKIP("Xvfb, dbus-daemon or at-spi-bus-launcher is not installed (Debian: xvfb dbus at-spi2-core)");

        env_ = QProcessEnvironment::systemEnvironment();
        // Pointing the runtime directory and HOME into the temporary directory keeps every socket
        // these children make away from the user's own session.
        env_.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir_.path());
        env_.insert(QStringLiteral("HOME"), dir_.path()); // the accessibility bus's socket goes here
        // With the Wayland variable removed, no child can find a compositor outside the private X
        // display.
        env_.remove(QStringLiteral("WAYLAND_DISPLAY"));

        bus_.process.setProcessEnvironment(env_);
        // --print-address=1 writes the new bus's address as the first line on stdout, which is
        // read just below.
        bus_.process.start(daemon, {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                    QStringLiteral("--print-address=1")});
        QVERIFY(bus_.process.waitForReadyRead(5000));
        const QString session = QString::fromUtf8(bus_.process.readLine()).trimmed();
        QVERIFY(!session.isEmpty());
        env_.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), session);

        display_.process.setProcessEnvironment(env_);
        // -displayfd 1 makes Xvfb choose a free display number itself and print it, so no number
        // has to be guessed.
        display_.process.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                      QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                      QStringLiteral("tcp")});
        QVERIFY(display_.process.waitForReadyRead(10000));
        const QString number = QString::fromUtf8(display_.process.readLine()).trimmed();
        QVERIFY(!number.isEmpty());
        env_.insert(QStringLiteral("DISPLAY"), QLatin1Char(':') + number);

        launcher_.process.setProcessEnvironment(env_);
        // --launch-immediately starts the accessibility bus now rather than when it is first asked
        // for.
        launcher_.process.start(launcher, {QStringLiteral("--launch-immediately")});
        QVERIFY(launcher_.process.waitForStarted(5000));
        // The session connection is opened by address, because the test process's default session
        // bus may still be the desktop's.
        QDBusConnection sessionBus = QDBusConnection::connectToBus(session, QStringLiteral("session"));
        QVERIFY(sessionBus.isConnected());
        QElapsedTimer waited;
        waited.start();
        // The launcher registers org.a11y.Bus some time after it starts, so GetAddress is polled
        // every 100 ms for up to 10 s.
        while (a11yAddress_.isEmpty() && waited.elapsed() < 10000) {
            const QDBusReply<QString> reply = sessionBus.call(QDBusMessage::createMethodCall(
                QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"), QStringLiteral("org.a11y.Bus"),
                QStringLiteral("GetAddress")));
            if (reply.isValid())
                a11yAddress_ = reply.value();
            else
                QTest::qWait(100);
        }
        QVERIFY2(!a11yAddress_.isEmpty(), "the accessibility bus did not start");
        QVERIFY(QDBusConnection::connectToBus(a11yAddress_, QStringLiteral("a11y")).isConnected());
        // The registry answers before any program is started.
        waited.restart();
        bool answered = false;
        // The registry can lag behind the bus, so the same poll runs until GetChildren gets a
        // reply.
        while (!answered && waited.elapsed() < 10000) {
            answered = call(registry(), kAccessible, "GetChildren").type() == QDBusMessage::ReplyMessage;
            if (!answered)
                QTest::qWait(100);
        }
        QVERIFY2(answered, "the accessibility registry did not answer");
    }

    void everyReachableControlIsNamed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("page");
        QTest::newRow("English, music page") << "en" << 0;
        QTest::newRow("English, direct-to-disk page") << "en" << 1;
        QTest::newRow("French, music page") << "fr" << 0;
        QTest::newRow("French, direct-to-disk page") << "fr" << 1;
    }
    void everyReachableControlIsNamed()
    {
        QFETCH(QString, language);
        QFETCH(int, page);
        // The page, and the windows that open with the program.
        const QString settings = dir_.filePath(QStringLiteral("settings-%1-%2.ini").arg(language).arg(page));
        QFile ini(settings);
        QVERIFY(ini.open(QIODevice::WriteOnly));
        // The page index selects which page opens, and each open=true group opens one of the four
        // other windows.
        ini.write(QStringLiteral("[windows]\npage=%1\n[Practice]\nopen=true\n[TempoSheet]\nopen=true\n"
                                 "[StorageDetails]\nopen=true\n[Songs]\nopen=true\n")
                      .arg(page)
                      .toUtf8());
        ini.close();

        Child app;
        QProcessEnvironment env = env_;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        // Forces Qt to register with AT-SPI even though no desktop setting has asked for
        // accessibility.
        env.insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
        // "none" opens no audio output at all, as the output choice test shows.
        env.insert(QStringLiteral("METRIVO_AUDIO"), QStringLiteral("none"));
        env.insert(QStringLiteral("METRIVO_SETTINGS"), settings);
        // A song in the Songs window: a part with no label, one with a ramp, a set list.
        const QString library = dir_.filePath(QStringLiteral("library.json"));
        QFile json(library);
        QVERIFY(json.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The two parts, one unlabelled and one with a tempo change, and the set list give the
        // Songs window rows that are labelled from data, not from translations.
        json.write(R"({"version": 1, "songs": [{"name": "Late train", "parts": [{"bars": 4, "tempo": 120},
                   {"label": "rit", "bars": 2, "meter": "3/4", "tempo": 120, "tempoEnd": 80}]}],
                   "setLists": [{"name": "Friday", "entries": [{"song": "Late train", "pause": "key"}]}]})");
        json.close();
        env.insert(QStringLiteral("METRIVO_LIBRARY"), library);
        const bool french = language == QLatin1String("fr");
        env.insert(QStringLiteral("LANGUAGE"), language);
        env.insert(QStringLiteral("LC_ALL"), french ? QStringLiteral("fr_FR.UTF-8") : QStringLiteral("C.UTF-8"));
        // LANG copies LC_ALL, so all three settings agree on one language.
        env.insert(QStringLiteral("LANG"), env.value(QStringLiteral("LC_ALL")));
        app.process.setProcessEnvironment(env);
        // The program's error output goes straight to the test log, which helps when it fails to
        // register.
        app.process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        app.process.start(QStringLiteral(METRIVO_BINARY), {});
        QVERIFY(app.process.waitForStarted(5000));

        // Wait for the program and its five windows.
        std::optional<Ref> root;
        QElapsedTimer waited;
        waited.start();
        // The program's root is expected to have five children: the main window and the four
        // opened above. If only the root appears within 20 s, the loop still ends and the walk
        // checks whatever has shown up.
        while (waited.elapsed() < 20000) {
            root = findProgram();
            if (root && children(*root).size() >= 5)
                break;
            QTest::qWait(200);
        }
        QVERIFY2(root, "the program did not appear on the accessibility bus");
        QTest::qWait(500); // the windows' contents settle

        QStringList unnamed;
        int reachable = 0;
        // std::function lets the lambda call itself. Each call passes down the readable path of
        // names (or roles) that led to it.
        std::function<void(const Ref &, const QString &, int)> walk = [&](const Ref &r, const QString &where,
                                                                          int depth) {
            // A depth cap of 40 bounds the recursion if the tree ever loops back on itself.
            if (depth > 40)
                return;
            const quint64 s = state(r);
            // An object counts as on screen only when both the showing and the visible bits are
            // set.
            const bool showing = (s >> kShowing & 1) && (s >> kVisible & 1);
            // The program's root (depth 0) and its windows (depth 1) are always walked, so a
            // top-level object that reports no showing state cannot hide a whole window.
            if (!showing && depth > 1)
                return; // what is not on screen: a hidden page, a closed menu
            const QString n = name(r);
            const QString role = roleName(r);
            if (s >> kFocusable & 1) {
                ++reachable;
                // A name made only of spaces or punctuation, such as "…", counts as unnamed,
                // because a screen reader has nothing it can say for it.
                const bool named = std::any_of(n.begin(), n.end(), [](QChar c) { return c.isLetterOrNumber(); });
                if (!named)
                    unnamed << QStringLiteral("%1 > %2 \"%3\"").arg(where, role, n);
            }
            const QString here = n.isEmpty() ? where + QStringLiteral(" > ") + role : where + QStringLiteral(" > ") + n;
            for (const Ref &c : children(r))
                walk(c, here, depth + 1);
        };
        walk(*root, QStringLiteral("metrivo"), 0);
        // Requiring more than 40 reachable controls catches a walk that found almost nothing,
        // which would otherwise pass the unnamed check vacuously. The message gives the count.
        QVERIFY2(reachable > 40, qPrintable(QString::number(reachable)));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char('\n'))));
    }
};

// No GUI application is made in the test process, yet QTest::qWait still runs the event loop that
// the D-Bus calls rely on.
QTEST_GUILESS_MAIN(TestScreenReader)
#include "tst_screen_reader.moc"
