// Number texts as the calculators show them: trimming, double to text, text to number.
#include "logic/base/numtext.h"

#include <QLocale>
#include <QTest>
#include <cmath>
#include <limits>

class TestNumText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Restores the C locale after tests that set a French default, so that every test starts from
    // the same locale.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    void remZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // Trailing zeros after the point are removed, and the point too once nothing follows it.
        QTest::newRow("1.500000") << "1.500000"
                                  << "1.5";
        QTest::newRow("1.250") << "1.250"
                               << "1.25";
        QTest::newRow("0.125000") << "0.125000"
                                  << "0.125";
        QTest::newRow("2.000000") << "2.000000"
                                  << "2";
        QTest::newRow("2.0") << "2.0"
                             << "2";
        // A text with no point keeps its zeros: "10" stays "10".
        QTest::newRow("10") << "10"
                            << "10";
        QTest::newRow("100") << "100"
                             << "100";
        QTest::newRow("480") << "480"
                             << "480";
        QTest::newRow("10.000000") << "10.000000"
                                   << "10";
        QTest::newRow("480.0") << "480.0"
                               << "480";
        QTest::newRow("0.0") << "0.0"
                             << "0";
        QTest::newRow("empty") << ""
                               << "";
        QTest::newRow("1.05") << "1.05"
                              << "1.05";
        QTest::newRow("1.5") << "1.5"
                             << "1.5";
        // The sign is kept while zeros are trimmed.
        QTest::newRow("-0.50") << "-0.50"
                               << "-0.5";
        // Character rules, whatever the text holds.
        QTest::newRow("bare point") << "5."
                                    << "5";
        // A lone point leaves an empty text.
        QTest::newRow("only a point") << "."
                                      << "";
        QTest::newRow("no digits") << "abc"
                                   << "abc";
    }
    void remZeros()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        const QString original = text;
        QCOMPARE(core::remZeros(text), expected);
        // The argument itself must not change: the trimmed text is only returned.
        QCOMPARE(text, original);
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0.5") << 0.5 << "0.5";
        QTest::newRow("7.938") << 7.938 << "7.938";
        QTest::newRow("33.1776") << 33.1776 << "33.1776";
        QTest::newRow("2.099") << 2.099 << "2.099";
        QTest::newRow("1.06") << 1.06 << "1.06";
        QTest::newRow("1.0584") << 1.0584 << "1.0584";
        QTest::newRow("whole") << 1000.0 << "1000";
        QTest::newRow("zero") << 0.0 << "0";
        // Negative zero loses its minus sign.
        QTest::newRow("negative zero") << -0.0 << "0";
        QTest::newRow("negative") << -12.25 << "-12.25";
        // Large and small values are written in full digits, without exponent or digit grouping.
        QTest::newRow("large, no exponent") << 237576240000.0 << "237576240000";
        QTest::newRow("1e15, no grouping") << 1e15 << "1000000000000000";
        QTest::newRow("1e21, no exponent") << 1e21 << "1000000000000000000000";
        QTest::newRow("small, no exponent") << 1e-7 << "0.0000001";
        // A value that is not finite is written as "0".
        QTest::newRow("not finite") << std::numeric_limits<double>::quiet_NaN() << "0";
    }
    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        // The text never follows the locale: a French default still gets a point.
        for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::French, QLocale::France)}) {
            QLocale::setDefault(locale);
            QCOMPARE(core::numberText(value), expected);
            QCOMPARE(core::doubleText(value), expected); // shortest form: nothing left to trim
        }
    }

    void numberTextReadsBack()
    {
        // The shortest form reads back as the very same double.
        for (double v : {0.1 + 0.2, 1.0 / 3.0, 7.938 * 3, 1e-5 / 7})
            QCOMPARE(core::textToDouble(core::numberText(v)), v);
    }

    void textToInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blanks around") << "  120 " << qint64(120);
        QTest::newRow("leading zeros") << "007" << qint64(7);
        QTest::newRow("signed") << "-7" << qint64(-7);
        QTest::newRow("plus") << "+5" << qint64(5);
        // Reading stops at the first character that is not a digit, so "12abc" gives 12 and
        // "2.099" gives 2.
        QTest::newRow("digits then letters") << "12abc" << qint64(12);
        QTest::newRow("decimal") << "2.099" << qint64(2);
        QTest::newRow("letters") << "abc" << qint64(0);
        // Out-of-range values stop at the qint64 limits instead of wrapping.
        QTest::newRow("too large") << "99999999999999999999" << std::numeric_limits<qint64>::max();
        QTest::newRow("too small") << "-99999999999999999999" << std::numeric_limits<qint64>::min();
    }
    void textToInt()
    {
        QFETCH(QString, text);
        QFETCH(qint64, expected);
        QCOMPARE(core::textToInt(text), expected);
    }

    void textToDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("7.938") << "7.938" << 7.938;
        QTest::newRow("blanks around") << " 2.099 " << 2.099;
        QTest::newRow("no leading digit") << ".5" << 0.5;
        QTest::newRow("negative") << "-0.25" << -0.25;
        // Reading stops at the 'e', so the exponent is never applied.
        QTest::newRow("exponent not read") << "1.5e3" << 1.5;
        // Only a point is a decimal separator here; the comma ends the number.
        QTest::newRow("comma is no separator") << "1,5" << 1.0;
        QTest::newRow("second point stops") << "1.2.3" << 1.2;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("sign only") << "-" << 0.0;
    }
    void textToDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        // The French default shows that textToDouble ignores the locale; cleanup() restores it.
        QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
        QCOMPARE(core::textToDouble(text), expected);
    }
    // Typed numbers take a point or a comma; shown numbers carry the language's separator.
    void typedToDouble_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        QTest::newRow("point") << "2.5" << 2.5;
        QTest::newRow("comma") << "2,5" << 2.5;
        // The first separator of either kind is the decimal one, and reading stops at the second.
        QTest::newRow("comma first") << "1,5.5" << 1.5;
        QTest::newRow("point first") << "1.5,5" << 1.5;
        // A separator with no digits reads as 0.
        QTest::newRow("comma alone") << "," << 0.0;
        QTest::newRow("blanks and comma") << " 0,25 " << 0.25;
        QTest::newRow("whole") << "12" << 12.0;
    }
    void typedToDouble()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(core::typedToDouble(text), expected);
    }
    void shownNumbers()
    {
        const QString en = QStringLiteral("en");
        const QString fr = QStringLiteral("fr");
        QCOMPARE(core::shownNumber(0.5, en), QStringLiteral("0.5"));
        QCOMPARE(core::shownNumber(0.5, fr), QStringLiteral("0,5"));
        // Thousands are not grouped, even in French.
        QCOMPARE(core::shownNumber(7938, fr), QStringLiteral("7938")); // no grouping
        // shownDecimal swaps the separator inside an existing text for the language's own and
        // keeps everything else, trailing blank included.
        QCOMPARE(core::shownDecimal(QStringLiteral("2,099"), en), QStringLiteral("2.099"));
        QCOMPARE(core::shownDecimal(QStringLiteral("2.099 "), fr), QStringLiteral("2,099 "));
        // The comma that shownNumber writes for French reads back through typedToDouble as the
        // very same double.
        for (double v : {0.1 + 0.2, 1.0 / 3.0, 7.938 * 3})
            QCOMPARE(core::typedToDouble(core::shownNumber(v, fr)), v);
    }
};

// No fonts or windows are used here, so a main without a GUI application object is enough.
QTEST_GUILESS_MAIN(TestNumText)
#include "test_numtext.moc"
