// The tempo sheet window on its own: live recomputation from its controls and its slots, copy
// and CSV export, keyboard reach and what a screen reader is given.
#include "logic/base/catalogue.h"
#include "logic/temposheet/temposheet.h"
#include "widgets/temposheet/temposheetwindow.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace temposheet;

namespace {

// Column of the ms figure of a group; Hz and samples follow it.
int msColumn(Group g) { return int(g) * 3; }
QString cell(const TempoSheetWindow &w, int row, int column) { return w.SheetTable->item(row, column)->text(); }
constexpr int kQuarterRow = 3;
constexpr int kEighthRow = 4;

} // namespace

class TestTempoSheetWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyKeystrokeRecomputes();
    void badTempoEmptiesTheSheet_data();
    void badTempoEmptiesTheSheet();
    void listsRecompute();
    void followsTheMusicPage();
    void followsThePageRateOnlyWhenAsked();
    void tappedTempo();
    void copyToClipboard();
    void saveCsv();
    void keyboardAndScreenReader();
    void recomputationSpeed();
    void keystrokeToPixels();
};

void TestTempoSheetWindow::everyKeystrokeRecomputes()
{
    TempoSheetWindow w;
    w.show();
    w.TempoField->clear();
    w.TempoField->setFocus();
    const QString typed = QStringLiteral("120.25");
    QStringList seen;
    for (QChar c : typed) {
        QTest::keyClick(w.TempoField, c.toLatin1());
        if (c != QLatin1Char('.')) // "120." reads as 120
            seen << cell(w, kQuarterRow, msColumn(StraightGroup));
    }
    QCOMPARE(w.TempoField->text(), typed);
    QCOMPARE(seen, (QStringList {"60000.000", "5000.000", "500.000", "499.168", "498.960"}));
    QCOMPARE(w.sheet().inputs.tempo, 120.25);
}

void TestTempoSheetWindow::badTempoEmptiesTheSheet_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("zero") << "0";
    QTest::newRow("too fast") << "1200";
    QTest::newRow("a point alone") << ".";
}

// No figures for a tempo that is not one: empty cells, the reason in the status line, and
// nothing copied.
void TestTempoSheetWindow::badTempoEmptiesTheSheet()
{
    QFETCH(QString, text);
    TempoSheetWindow w;
    QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
    w.TempoField->setText(text);
    QVERIFY(!w.tempoValid());
    for (int r = 0; r < w.SheetTable->rowCount(); ++r)
        for (int c = 0; c < w.SheetTable->columnCount(); ++c)
            QVERIFY(cell(w, r, c).isEmpty());
    QVERIFY(w.BarLine->text().isEmpty());
    QCOMPARE(w.Status->text(), Glob::L_TS_BadTempo());
    QVERIFY(w.copyText().isEmpty());
    w.CopyButton->click();
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("untouched"));
    // A good tempo brings everything back.
    w.TempoField->setText(QStringLiteral("120"));
    QCOMPARE(cell(w, kQuarterRow, msColumn(StraightGroup)), QStringLiteral("500.000"));
    QVERIFY(w.Status->text().isEmpty());
}

void TestTempoSheetWindow::listsRecompute()
{
    TempoSheetWindow w;
    w.TempoField->setText(QStringLiteral("120"));
    w.RateList->setCurrentIndex(w.RateList->findData(QVariant::fromValue<qint64>(96000)));
    QCOMPARE(w.sampleRate(), qint64(96000));
    QCOMPARE(cell(w, kQuarterRow, msColumn(StraightGroup) + 2), QStringLiteral("48000.00"));

    w.UnitList->setCurrentIndex(2); // eighth notes: the quarter lasts two beats
    QCOMPARE(cell(w, kQuarterRow, msColumn(StraightGroup)), QStringLiteral("1000.000"));
    w.UnitList->setCurrentIndex(0); // half notes
    QCOMPARE(cell(w, kQuarterRow, msColumn(StraightGroup)), QStringLiteral("250.000"));
    w.UnitList->setCurrentIndex(1);

    w.TupletList->setCurrentIndex(3); // quintuplet, 5 in the time of 4
    QCOMPARE(cell(w, kQuarterRow, msColumn(TupletGroup)), QStringLiteral("400.000"));
    QCOMPARE(cell(w, kQuarterRow, msColumn(TupletGroup) + 1), QStringLiteral("2.5000"));
    QVERIFY(w.SheetTable->horizontalHeaderItem(msColumn(TupletGroup))->text().contains(QLatin1String("5:4")));
    QCOMPARE(cell(w, kEighthRow, msColumn(TripletGroup)), QStringLiteral("166.667")); // the triplet stays

    QCOMPARE(w.ReverbTable->item(ReverbQuarter, 1)->text(), QStringLiteral("31.250"));
    w.PreDelayList->setCurrentIndex(1); // a 128th
    QCOMPARE(w.ReverbTable->item(ReverbQuarter, 1)->text(), QStringLiteral("15.625"));
    QCOMPARE(w.ReverbTable->item(ReverbQuarter, 2)->text(), QStringLiteral("484.375"));
    QCOMPARE(w.ReverbTable->item(ReverbBar, 0)->text(), QStringLiteral("2000.000"));
}

// The page's tempo and unit apply when they change; a tempo typed in the sheet holds while the
// page recomputes for other reasons (measures, note choice).
void TestTempoSheetWindow::followsTheMusicPage()
{
    TempoSheetWindow w;
    w.followMusicPage(90, 1, 4, 4);
    QCOMPARE(w.TempoField->text(), QStringLiteral("90"));
    QCOMPARE(w.BarLine->text(),
             Glob::L_TS_BarLine().arg(QStringLiteral("1/4"), QStringLiteral("666.667"), QStringLiteral("4/4"),
                                      QStringLiteral("2666.667"), QStringLiteral("117600.00")));

    w.TempoField->setText(QStringLiteral("90.5"));
    w.followMusicPage(90, 1, 4, 4); // the page again, nothing of it changed
    QCOMPARE(w.TempoField->text(), QStringLiteral("90.5"));
    w.followMusicPage(90, 1, 7, 8); // its time signature changes: the bar line follows
    QCOMPARE(w.TempoField->text(), QStringLiteral("90.5"));
    QVERIFY(w.BarLine->text().contains(QLatin1String("(7/8)")));
    QCOMPARE(w.ReverbTable->verticalHeaderItem(ReverbBar)->text(), Glob::L_TS_BarRow().arg(QStringLiteral("7/8")));
    w.followMusicPage(100, 2, 7, 8); // its tempo and unit change: the page's win
    QCOMPARE(w.TempoField->text(), QStringLiteral("100"));
    QCOMPARE(w.UnitList->currentIndex(), 2);
    QCOMPARE(cell(w, kEighthRow, msColumn(StraightGroup)), QStringLiteral("600.000"));

    // An empty tempo field on the page (tempo 0) or a denominator being typed leave no hole.
    w.followMusicPage(0, 2, 7, 0);
    QCOMPARE(w.TempoField->text(), QStringLiteral("100"));
    QVERIFY(w.tempoValid());
    QCOMPARE(w.BarLine->text(), Glob::L_TS_NoBar());
    QVERIFY(w.ReverbTable->item(ReverbBar, 2)->text().isEmpty());
    QCOMPARE(w.ReverbTable->item(ReverbHalf, 0)->text(), QStringLiteral("2400.000"));
}

void TestTempoSheetWindow::followsThePageRateOnlyWhenAsked()
{
    TempoSheetWindow w;
    w.TempoField->setText(QStringLiteral("100"));
    QCOMPARE(w.RateList->currentIndex(), 0); // follows the direct-to-disk page by default
    w.followPageSampleRate(48000);
    QCOMPARE(w.sampleRate(), qint64(48000));
    QCOMPARE(cell(w, 5, msColumn(StraightGroup) + 2), QStringLiteral("7200.00")); // 1/16 at 100
    QCOMPARE(w.RateList->itemText(0), Glob::L_TS_RatePage().arg(48000));
    w.RateList->setCurrentIndex(w.RateList->findData(QVariant::fromValue<qint64>(44100)));
    w.followPageSampleRate(192000);
    QCOMPARE(w.sampleRate(), qint64(44100));
    QCOMPARE(cell(w, 5, msColumn(StraightGroup) + 2), QStringLiteral("6615.00"));
    w.RateList->setCurrentIndex(0);
    QCOMPARE(w.sampleRate(), qint64(192000));
    w.followPageSampleRate(-5); // nonsense is ignored
    QCOMPARE(w.sampleRate(), qint64(192000));
}

void TestTempoSheetWindow::tappedTempo()
{
    TempoSheetWindow w;
    w.setTappedTempo(123.456);
    QCOMPARE(w.TempoField->text(), QStringLiteral("123.46"));
    QCOMPARE(w.sheet().inputs.tempo, 123.46);
    w.setTappedTempo(96.0);
    QCOMPARE(w.TempoField->text(), QStringLiteral("96"));
    QCOMPARE(cell(w, kQuarterRow, msColumn(StraightGroup)), QStringLiteral("625.000"));
    w.setTappedTempo(0); // no tempo: ignored
    w.setTappedTempo(qQNaN());
    QCOMPARE(w.TempoField->text(), QStringLiteral("96"));
}

void TestTempoSheetWindow::copyToClipboard()
{
    TempoSheetWindow w;
    w.TempoField->setText(QStringLiteral("120"));
    w.followPageSampleRate(48000);
    w.CopyButton->click();
    const QString copied = QGuiApplication::clipboard()->text();
    QCOMPARE(copied, tableText(w.sheet(), Format::Tsv, true));
    const QStringList lines = copied.split(QLatin1Char('\n'));
    QVERIFY(lines[0].startsWith(QLatin1String("value\tms\thz\tsamples\tdotted_ms\tdotted_hz\tdotted_samples\t"
                                              "triplet_ms\ttriplet_hz\ttriplet_samples\ttuplet_3in2_ms")));
    QVERIFY(lines[4].startsWith(QLatin1String("1/4\t500.000\t2.0000\t24000.00\t")));
    QCOMPARE(w.Status->text(), Glob::L_TS_Copied());
}

void TestTempoSheetWindow::saveCsv()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    TempoSheetWindow w;
    w.TempoField->setText(QStringLiteral("100"));
    const QString path = dir.filePath(QStringLiteral("sheet.csv"));
    {
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an older, longer file that must be replaced as a whole\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n");
    }
    QVERIFY(w.saveCsv(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()), tableText(w.sheet(), Format::Csv, true));
    QCOMPARE(w.Status->text(), Glob::L_TS_Saved().arg(QStringLiteral("sheet.csv")));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList {QStringLiteral("sheet.csv")}); // no temporary left

    // A folder that does not exist: reported, nothing written.
    const QString nowhere = dir.filePath(QStringLiteral("missing/sheet.csv"));
    QVERIFY(!w.saveCsv(nowhere));
    QVERIFY(!QFile::exists(nowhere));
    QVERIFY(w.Status->text().startsWith(Glob::L_TS_SaveFailed().arg(QStringLiteral("sheet.csv"), QString()).left(10)));
    // No tempo, no file.
    w.TempoField->clear();
    QVERIFY(!w.saveCsv(dir.filePath(QStringLiteral("empty.csv"))));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("empty.csv"))));
}

void TestTempoSheetWindow::keyboardAndScreenReader()
{
    TempoSheetWindow w;
    w.TempoField->setText(QStringLiteral("120"));
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QCOMPARE(w.objectName(), QStringLiteral("TempoSheetWindow"));
    QVERIFY(w.palette().color(QPalette::Window) == QColor(0x11, 0x11, 0x11));
    QVERIFY(w.minimumSize() != w.maximumSize()); // resizable

    // Tab walks every control in reading order, through the tables and back to the start.
    const QList<QWidget *> order {w.TempoField, w.UnitList,   w.RateList,    w.TupletList, w.PreDelayList,
                                  w.BarLine,    w.SheetTable, w.ReverbTable, w.CopyButton, w.SaveButton};
    w.TempoField->setFocus();
    for (int i = 1; i <= order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), order[i % order.size()]);
    }
    // Inside the table the arrows move between cells.
    w.SheetTable->setFocus();
    w.SheetTable->setCurrentCell(0, 0);
    QTest::keyClick(w.SheetTable, Qt::Key_Down);
    QTest::keyClick(w.SheetTable, Qt::Key_Right);
    QCOMPARE(w.SheetTable->currentRow(), 1);
    QCOMPARE(w.SheetTable->currentColumn(), 1);

    // Every control has a name and a screen reader gets the cells with their headers.
    for (QWidget *c : order) {
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(c);
        QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(c->objectName()));
        QVERIFY(!c->objectName().isEmpty());
    }
    QAccessibleInterface *table = QAccessible::queryAccessibleInterface(w.SheetTable);
    QCOMPARE(table->role(), QAccessible::Table);
    QAccessibleTableInterface *cells = table->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 9);
    QCOMPARE(cells->columnCount(), 12);
    QAccessibleInterface *quarter = cells->cellAt(kQuarterRow, msColumn(StraightGroup));
    QCOMPARE(quarter->text(QAccessible::Name), QStringLiteral("500.000"));
    const QList<QAccessibleInterface *> rowHeaders = quarter->tableCellInterface()->rowHeaderCells();
    const QList<QAccessibleInterface *> columnHeaders = quarter->tableCellInterface()->columnHeaderCells();
    QCOMPARE(rowHeaders.size(), 1);
    QCOMPARE(rowHeaders.first()->text(QAccessible::Name), QStringLiteral("1/4, ") + Glob::L_MC_nt_q());
    QCOMPARE(columnHeaders.size(), 1);
    QVERIFY(columnHeaders.first()->text(QAccessible::Name).startsWith(Glob::L_TS_Straight()));

    // Escape closes the window.
    QTest::keyClick(w.SheetTable, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
}

// What one keystroke in the tempo field costs: the sheet, both tables and the bar line.
void TestTempoSheetWindow::recomputationSpeed()
{
    TempoSheetWindow w;
    w.show();
    int i = 0;
    const QStringList tempos {QStringLiteral("123.45"), QStringLiteral("98.7")};
    QBENCHMARK { w.TempoField->setText(tempos[i++ % 2]); }
    QVERIFY(w.tempoValid());
}

// The same keystroke until the whole window is painted again (offscreen backing store).
void TestTempoSheetWindow::keystrokeToPixels()
{
    TempoSheetWindow w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    int i = 0;
    const QStringList tempos {QStringLiteral("123.45"), QStringLiteral("98.7")};
    QBENCHMARK
    {
        w.TempoField->setText(tempos[i++ % 2]);
        w.repaint();
    }
    QVERIFY(w.tempoValid());
}

QTEST_MAIN(TestTempoSheetWindow)
#include "tst_temposheetwindow.moc"
