#pragma once
// The program's one-line diagnostics on standard error: `--verbose` switches them on.
#include <QString>

namespace core {

void setVerbose(bool on);
bool verbose();
// Writes "metrivo: <line>" to standard error when verbose.
void verboseLine(const QString &line);

} // namespace core
