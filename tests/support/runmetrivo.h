#pragma once
// Runs the built program (METRIVO_BINARY) as a script would: no display of any kind, English
// texts. Tests of the command-line modes share it.
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

namespace testsupport {

struct Run
{
    int exitCode = -1; // -1: crashed or did not finish in time
    QString out;
    QString err;
};

// With `out`, standard output goes to that file; `extra` adds NAME=VALUE pairs to the
// environment.
inline Run runMetrivo(const QStringList &arguments, const QString &out = QString(), const QStringList &extra = {})
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // A mode that built a GUI application would abort here.
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    env.insert(QStringLiteral("LANGUAGE"), QStringLiteral("en"));
    for (const QString &pair : extra)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    p.setProcessEnvironment(env);
    if (!out.isEmpty())
        p.setStandardOutputFile(out);
    p.start(QStringLiteral(METRIVO_BINARY), arguments);
    if (!p.waitForFinished(30000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    Run r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

} // namespace testsupport
