/*
 * Converts doubles and integers to and from the point-separated text the calculators use, and
 * swaps that point for the interface language's separator for display. Parsing never fails: it
 * reads the longest leading plain number and falls back to 0.
 */
#include "logic/base/numtext.h"

#include "logic/base/catalogue.h"

#include <QLocale>
#include <cmath>
#include <limits>

namespace core {

QString remZeros(const QString &text)
{
    // Without a point nothing is stripped, so "100" keeps its zeros.
    if (!text.contains(QLatin1Char('.')))
        return text;
    QString s = text;
    while (s.endsWith(QLatin1Char('0')))
        s.chop(1);
    if (s.endsWith(QLatin1Char('.')))
        s.chop(1);
    return s;
}

QString doubleText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == 0.0)
        return QStringLiteral("0"); // also for -0.0
    // 'f' with the shortest precision gives the shortest round-trip digits, never an exponent,
    // and QString::number always uses the C locale's point.
    return QString::number(value, 'f', QLocale::FloatingPointShortest);
}

QString numberText(double value) { return remZeros(doubleText(value)); }

// Example: "  -42x" reads -42.
qint64 textToInt(const QString &text)
{
    // Like a leading-digits parse: "12abc" reads 12, "abc" reads 0.
    const QString s = text.trimmed();
    int i = 0;
    bool neg = false;
    if (i < s.size() && (s[i] == QLatin1Char('-') || s[i] == QLatin1Char('+'))) {
        neg = s[i] == QLatin1Char('-');
        ++i;
    }
    qint64 v = 0;
    // Only ASCII digits count; any other digit ends the number.
    for (; i < s.size() && s[i].isDigit() && s[i].unicode() < 128; ++i) {
        const int d = s[i].unicode() - '0';
        // Checked before the multiply, so too many digits saturate at the largest or, with a minus
        // sign, the smallest qint64.
        if (v > (std::numeric_limits<qint64>::max() - d) / 10)
            return neg ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        v = v * 10 + d;
    }
    return neg ? -v : v;
}

// Example: "12.5kg" reads 12.5, "1.5.2" reads 1.5, and "+" alone reads 0.
double textToDouble(const QString &text)
{
    // The longest leading part that reads as a plain decimal number; otherwise 0.
    const QString s = text.trimmed();
    int end = 0;
    if (end < s.size() && (s[end] == QLatin1Char('-') || s[end] == QLatin1Char('+')))
        ++end;
    bool point = false;
    while (end < s.size()) {
        const QChar c = s[end];
        if (c.unicode() < 128 && c.isDigit()) {
            ++end;
        } else if (c == QLatin1Char('.') && !point) {
            point = true;
            ++end;
        } else {
            break;
        }
    }
    bool ok = false;
    const double v = s.left(end).toDouble(&ok);
    // Unreadable or non-finite results read 0.
    return ok && std::isfinite(v) ? v : 0.0;
}

double typedToDouble(const QString &text)
{
    QString s = text;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    const qsizetype point = s.indexOf(QLatin1Char('.'));
    // Example: "1,5" reads 1.5; in "1.000,5" the point comes first, the comma stays and the number
    // ends at it, reading 1.
    if (comma >= 0 && (point < 0 || comma < point))
        s[comma] = QLatin1Char('.');
    return textToDouble(s);
}

QString decimalSeparator(const QString &tag)
{
    const QString sep = Glob::L_Gen_decSep(tag);
    // A translated separator that is not exactly one character falls back to a point.
    return sep.size() == 1 ? sep : QStringLiteral(".");
}

QString shownNumber(double value, const QString &tag) { return shownDecimal(numberText(value), tag); }

QString shownDecimal(const QString &text, const QString &tag)
{
    const QString sep = decimalSeparator(tag);
    QString s = text;
    // Every point or comma becomes the separator, not only the first.
    for (QChar &c : s)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = sep.at(0);
    return s;
}

} // namespace core
