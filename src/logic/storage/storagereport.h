#pragma once
// The storage figures as plain text, for the command line: the recording, its size in both
// units, the data rate, and the format and file-system tables with aligned columns. English,
// a point for decimals, plain spaces, so that scripts can read it.
#include "logic/storage/storagelimits.h"

namespace storage {

// Text of one recording; empty when the figures exceed 64 bits (see Figures::valid).
QString report(const Recording &recording, Layout layout, Format fileSystemFormat);

// Columns padded to their widest cell, two spaces apart; the first row is the heading.
QString textTable(const QList<QStringList> &rows);

} // namespace storage
