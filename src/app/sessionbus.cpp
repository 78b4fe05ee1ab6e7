/*
 * Decides at start-up whether a D-Bus session bus could be reached. If none could, it sets an
 * address every client refuses, and only on Unix other than macOS. The file check is passed in as
 * a function; settleSessionBus passes the real environment and QFileInfo::exists.
 */
#include "app/sessionbus.h"

#include <QFileInfo>

#include <algorithm>

namespace app {

bool sessionBusMayAnswer(const QProcessEnvironment &env, const std::function<bool(const QString &)> &exists)
{
    if (env.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")))
        return true;
    if (const QString runtime = env.value(QStringLiteral("XDG_RUNTIME_DIR"));
        !runtime.isEmpty() && exists(runtime + QStringLiteral("/bus")))
        return true;
    // /usr/bin is always checked first; empty PATH entries are dropped, and /bin stands in only
    // when PATH is absent.
    QStringList dirs {QStringLiteral("/usr/bin")};
    if (env.contains(QStringLiteral("PATH")))
        dirs += env.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
    else
        dirs += QStringLiteral("/bin");
    return std::any_of(dirs.cbegin(), dirs.cend(),
                       [&](const QString &dir) { return exists(dir + QStringLiteral("/dbus-launch")); });
}

void settleSessionBus()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    if (!sessionBusMayAnswer(QProcessEnvironment::systemEnvironment(),
                             [](const QString &path) { return QFileInfo::exists(path); }))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
}

} // namespace app
