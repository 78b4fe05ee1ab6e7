// The storage details window on its own: what it shows for a recording, the free space of a
// real folder (and a folder removed while shown), the keyboard and screen-reader names.
#include "logic/base/catalogue.h"
#include "logic/storage/storagelimits.h"
#include "widgets/storage/storagewindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace storage;

namespace {

Recording stereoWeek()
{
    Recording r;
    r.bits = 16;
    r.rate = 48000;
    r.tracks = 2;
    r.seconds = 604800;
    return r;
}

QString cell(QTableWidget *t, int row, int column)
{
    const QTableWidgetItem *item = t->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

class TestStorageWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void showsTheRecording();
    void fileLayoutAndFormatChoice();
    void channelLayoutsByKeyboard();
    void noRecordingAndTooLarge();
    void freeSpaceOfAFolder();
    void folderRemovedWhileShown();
    void keyboardAndScreenReaderNames();
};

void TestStorageWindow::showsTheRecording()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    const Units u = unitsForLanguage();
    QCOMPARE(w.objectName(), QStringLiteral("StorageDetails"));
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0x11, 0x11, 0x11));
    QVERIFY(w.Size->text().startsWith(bothSizes(116121600000LL, u)));
    QCOMPARE(w.Rate->text(), rateText(compute(stereoWeek()), u));
    QVERIFY(w.Duration->text().contains(durationText(604800, u)));
    QCOMPARE(w.Tracks->text(), QStringLiteral("2"));
    // Formats: WAV reaches 4 GiB after 6 h 12 min 49 s and needs 28 files for the week.
    QCOMPARE(w.Formats->rowCount(), 6);
    QCOMPARE(cell(w.Formats, 0, 1), QStringLiteral("44") + u.space + u.decimal.value(0));
    QCOMPARE(cell(w.Formats, 0, 3), durationText(22369, u));
    QCOMPARE(cell(w.Formats, 0, 4), QStringLiteral("28"));
    QCOMPARE(cell(w.Formats, 2, 3), Glob::L_ST_Never()); // RF64
    QCOMPARE(cell(w.Formats, 2, 4), QStringLiteral("1"));
    // File systems: FAT32 stops, exFAT holds the week in one file.
    QCOMPARE(cell(w.FileSystems, 0, 0), QStringLiteral("FAT32"));
    QCOMPARE(cell(w.FileSystems, 0, 2), Glob::L_ST_StopsAfter().arg(durationText(22369, u)));
    QCOMPARE(cell(w.FileSystems, 1, 2), Glob::L_ST_Fits());
    // French units and a decimal comma on a French system.
    if (qEnvironmentVariable("METRIVO_TEST_LANG") == QLatin1String("fr")) {
        QVERIFY2(w.Size->text().startsWith(QStringLiteral("116,12\u00A0Go (108,15\u00A0Gio)")),
                 qPrintable(w.Size->text()));
        QVERIFY(w.Rate->text().contains(QStringLiteral("Mo/s")));
    } else {
        QVERIFY2(w.Size->text().startsWith(QStringLiteral("116.12\u00A0GB (108.15\u00A0GiB)")),
                 qPrintable(w.Size->text()));
    }
    // The channel layout that matches two tracks.
    QCOMPARE(w.ChannelLayout->currentData().toLongLong(), 2LL);

    // Disk space fixed: the time that fits is shown.
    Recording space = stereoWeek();
    space.spaceFixed = true;
    space.spaceBytes = 4294967296LL;
    w.setRecording(space);
    QCOMPARE(w.Duration->text(), durationText(22369, u));
    QVERIFY(w.Size->text().contains(Glob::L_ST_Fixed().arg(bothSizes(4294967296LL, u))));
}

void TestStorageWindow::fileLayoutAndFormatChoice()
{
    StorageWindow w;
    Recording r = stereoWeek();
    r.tracks = 16; // 9.1.6
    r.bits = 24;
    r.seconds = 3600;
    w.setRecording(r);
    QCOMPARE(w.ChannelLayout->currentData().toLongLong(), 16LL);
    QCOMPARE(cell(w.Formats, 0, 4), QStringLiteral("2")); // 16 x 3 x 48000 x 3600 = 8.29 GB
    w.FileLayout->setCurrentIndex(1); // one mono file per track
    QCOMPARE(cell(w.Formats, 0, 4), QStringLiteral("16"));
    QCOMPARE(cell(w.FileSystems, 0, 2), Glob::L_ST_Fits());
    w.FileLayout->setCurrentIndex(0);
    QCOMPARE(cell(w.FileSystems, 0, 3), QStringLiteral("2"));
    w.FsFormat->setCurrentIndex(w.FsFormat->findData(int(Format::Rf64)));
    QCOMPARE(cell(w.FileSystems, 0, 3), QStringLiteral("2")); // FAT32 still splits
    QCOMPARE(cell(w.FileSystems, 1, 3), QStringLiteral("1"));
}

void TestStorageWindow::channelLayoutsByKeyboard()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QSignalSpy chosen(&w, &StorageWindow::tracksChosen);
    w.ChannelLayout->setFocus();
    QTest::keyClick(w.ChannelLayout, Qt::Key_Down); // stereo -> LCR
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.at(0).at(0).toLongLong(), 3LL);
    QTest::keyClick(w.ChannelLayout, Qt::Key_End); // 9.1.6
    QCOMPARE(chosen.last().at(0).toLongLong(), 16LL);
    // Every preset in order; "Other" first, which chooses nothing.
    const QList<qint64> expected {0, 1, 2, 3, 4, 6, 8, 12, 16};
    QCOMPARE(w.ChannelLayout->count(), int(expected.size()));
    for (int i = 0; i < w.ChannelLayout->count(); ++i)
        QCOMPARE(w.ChannelLayout->itemData(i).toLongLong(), expected[i]);
    const qsizetype before = chosen.size();
    QTest::keyClick(w.ChannelLayout, Qt::Key_Home);
    QCOMPARE(chosen.size(), before);
    // The window only asks; the tracks it shows are the page's until the page answers.
    QCOMPARE(w.recording()->tracks, 2LL);
}

void TestStorageWindow::noRecordingAndTooLarge()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    w.setRecording(std::nullopt);
    QCOMPARE(w.Size->text(), Glob::L_ST_NoRecording());
    QVERIFY(!w.Formats->item(0, 0));
    Recording huge = stereoWeek();
    huge.tracks = std::numeric_limits<qint64>::max();
    w.setRecording(huge);
    QCOMPARE(w.Size->text(), Glob::L_ST_TooLarge());
    w.setRecording(stereoWeek());
    QCOMPARE(cell(w.Formats, 0, 4), QStringLiteral("28"));
}

void TestStorageWindow::freeSpaceOfAFolder()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    QCOMPARE(w.FreeSpace->text(), Glob::L_ST_NoFolder());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    w.setFolder(dir.path());
    const qint64 free = QStorageInfo(dir.path()).bytesAvailable();
    QVERIFY(free > 0);
    const QString text = w.FreeSpace->text();
    QVERIFY2(text.contains(durationText(*secondsFor(free, stereoWeek()), unitsForLanguage()).section(u' ', 0, 0)),
             qPrintable(text));
    QVERIFY(!text.contains(Glob::L_ST_Missing()));
    // A path that is a file, not a folder.
    QFile file(dir.filePath(QStringLiteral("take.wav")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.setFolder(file.fileName());
    QCOMPARE(w.FreeSpace->text(), Glob::L_ST_Missing());
}

void TestStorageWindow::folderRemovedWhileShown()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.FreeTimer->isActive());
    QVERIFY(w.FreeTimer->interval() <= 5000);
    auto dir = std::make_unique<QTemporaryDir>();
    const QString path = dir->path() + QStringLiteral("/takes");
    QVERIFY(QDir().mkpath(path));
    w.setFolder(path);
    QVERIFY(w.FreeSpace->text() != Glob::L_ST_Missing());
    const QString size = w.Size->text();
    const QString wav = cell(w.Formats, 0, 3);

    dir.reset(); // the folder goes while the window shows it
    QVERIFY(QMetaObject::invokeMethod(w.FreeTimer, "timeout")); // the timer fires
    QCOMPARE(w.FreeSpace->text(), Glob::L_ST_Missing());
    // Nothing else changes: the path stays as typed, the figures stay, the timer keeps going.
    QCOMPARE(w.Folder->text(), path);
    QCOMPARE(w.Size->text(), size);
    QCOMPARE(cell(w.Formats, 0, 3), wav);
    QCOMPARE(w.recording()->seconds, 604800LL);
    QVERIFY(w.FreeTimer->isActive());
    // It comes back when the folder does.
    QVERIFY(QDir().mkpath(path));
    QVERIFY(QMetaObject::invokeMethod(w.FreeTimer, "timeout")); // the timer fires
    QVERIFY(w.FreeSpace->text() != Glob::L_ST_Missing());
    QDir(path).removeRecursively();
    w.hide();
    QVERIFY(!w.FreeTimer->isActive());
}

void TestStorageWindow::keyboardAndScreenReaderNames()
{
    StorageWindow w;
    w.setRecording(stereoWeek());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Tab walks every control in the order of the layout.
    const QList<QWidget *> expected {w.Quality,       w.Tracks,       w.Duration, w.Size,     w.Rate,
                                     w.ChannelLayout, w.FileLayout,   w.Formats,  w.FsFormat, w.FileSystems,
                                     w.Folder,        w.ChooseFolder, w.FreeSpace};
    w.Quality->setFocus();
    QList<QWidget *> visited;
    for (int i = 0; i < expected.size(); ++i) {
        visited << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(visited, expected);
    for (QWidget *c : expected) {
        QVERIFY2(!c->objectName().isEmpty(), c->metaObject()->className());
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
        QVERIFY2(c->focusPolicy() & Qt::TabFocus, qPrintable(c->objectName()));
    }
    // A result's name says both what it is and what it reads.
    QVERIFY(w.Size->accessibleName().startsWith(Glob::L_ST_Size()));
    QVERIFY(w.Size->accessibleName().endsWith(w.Size->text()));
    QVERIFY(w.Formats->editTriggers() == QAbstractItemView::NoEditTriggers);
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestStorageWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_storagewindow.moc"
