/*
 * Finds the folder of shipped resources: a folder set by setResourcesFolder() wins outright;
 * otherwise the first existing directory among the candidates beside the executable and the build
 * tree is returned, cleaned.
 */
#include "logic/base/resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {
QString &overrideFolder()
{
    static QString folder;
    return folder;
}
} // namespace

namespace core {

QString resourcesFolder()
{
    // A set folder is never searched past: when it is not a directory the result is empty, even if
    // a candidate exists.
    if (!overrideFolder().isEmpty())
        return QFileInfo(overrideFolder()).isDir() ? overrideFolder() : QString();
    QStringList candidates;
    // applicationDirPath() needs an application object; without one only the build-tree candidate
    // is tried.
    if (QCoreApplication::instance()) {
        const QString bin = QCoreApplication::applicationDirPath();
        candidates << bin + QStringLiteral("/../share/metrivo") << bin + QStringLiteral("/share/metrivo");
    }
#ifdef METRIVO_BUILD_SHARE_DIR
    candidates << QStringLiteral(METRIVO_BUILD_SHARE_DIR);
#endif
    for (const QString &c : candidates) {
        if (QFileInfo(c).isDir())
            return QDir::cleanPath(c);
    }
    return QString();
}

void setResourcesFolder(const QString &folder) { overrideFolder() = folder; }

QString resourcePath(const QString &relative)
{
    const QString folder = resourcesFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + relative;
}

} // namespace core
