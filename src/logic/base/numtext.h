#pragma once
// Numbers as the calculators show them: a point as decimal separator whatever the locale,
// no exponent, no grouping.
#include <QString>
#include <QtGlobal>

namespace core {

// Removes the zeros after the decimal point, then a bare trailing point ("1.500" -> "1.5",
// "2.0" -> "2"). Works on characters only: never rounds, never touches digits before the point.
QString remZeros(const QString &text);

// Shortest plain decimal text of a double that reads back as the same value ("0.5", "7.938").
// Not finite values, which the calculators never pass, read "0".
QString doubleText(double value);

// The decimal text of a double passed through remZeros.
QString numberText(double value);

// Plain decimal digits of an integer, with a minus sign when negative.
inline QString intText(qint64 value) { return QString::number(value); }

// Text to number as the fields read it: leading/trailing blanks ignored, empty or
// unreadable text reads as 0, never fails.
qint64 textToInt(const QString &text);
double textToDouble(const QString &text);

// A number as a user may type it in a field that takes decimals: a point or a comma as the
// decimal separator (the first one counts), otherwise as textToDouble.
double typedToDouble(const QString &text);

// The decimal separator of the shown numbers in the language named by tag (empty: the
// interface language): a point in English, a comma in French. The computations never read it.
QString decimalSeparator(const QString &tag = QString());
// numberText with the language's separator ("0.5" reads "0,5" in French).
QString shownNumber(double value, const QString &tag = QString());
// A decimal text written with either separator, shown with the language's separator.
QString shownDecimal(const QString &text, const QString &tag = QString());

} // namespace core
