// The Songs window on the real application: edits saved at once and undone, durations that
// follow every change, songs and sets played on the music page's one metronome, tempo maps in
// and out, a damaged library kept, and every control reachable by keyboard and named.
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "logic/base/catalogue.h"
#include "logic/metronome/metronome.h"
#include "logic/songs/library.h"
#include "logic/songs/songedit.h"
#include "logic/songs/tempomap.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/songs/songswindow.h"
#include "widgets/songs/songtimeline.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include <cmath>

using songs::Column;

namespace {

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}
QString libraryFile() { return folder().filePath(QStringLiteral("library.json")); }

const char kLibrary[] = R"({"version": 1,
 "songs": [{"name": "Late train", "unit": 4,
            "parts": [{"label": "intro", "bars": 4, "meter": "4/4", "tempo": 120},
                      {"label": "verse", "bars": 8, "meter": "4/4", "tempo": 120},
                      {"label": "bridge", "bars": 4, "meter": "3/4", "tempo": 120, "tempoEnd": 90},
                      {"label": "outro", "bars": 4, "meter": "6/8", "tempo": 90}]},
           {"name": "Blue", "parts": [{"bars": 2, "meter": "4/4", "tempo": 96}]}],
 "setLists": [{"name": "Friday", "entries": [{"song": "Late train", "pause": "key"}, {"song": "Blue", "pause": 0.2}]}]})";

void writeLibrary(const QByteArray &text)
{
    QFile f(libraryFile());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

} // namespace

class TestSongsWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void editsAreSavedAndUndone();
    void durationsFollowEveryChange();
    void playsOnTheOneMetronome();
    void aSetGoesOnAfterItsPauses();
    void tempoMapsInAndOut();
    void aDamagedLibraryIsKept();
    void keyboardAndNames();

private:
    Main *m = nullptr;
    SongsWindow *w = nullptr;
};

void TestSongsWindow::init()
{
    QTest::qWait(10); // what the last case changed is written first
    writeLibrary(kLibrary);
    m = Main::instance();
    QVERIFY(m->runCommand(QStringLiteral("Songs")));
    w = m->songsWindow();
    QVERIFY(w && w->isVisible());
    w->loadLibrary();
    QCOMPARE(w->library().songs.size(), size_t(2));
    QCOMPARE(w->currentSong(), 0);
    QVERIFY(QTest::qWaitForWindowActive(w));
}

void TestSongsWindow::editsAreSavedAndUndone()
{
    const auto saved = [] { return songs::loadLibrary(libraryFile()).library; };
    QTest::mouseClick(w->NewSong, Qt::LeftButton);
    QCOMPARE(w->library().songs.size(), size_t(3));
    QCOMPARE(w->currentSong(), 2);
    QCOMPARE(w->SongName->text(), Glob::L_SG_NewSongName());
    w->SongName->setText(QStringLiteral("Ballad"));
    Q_EMIT w->SongName->editingFinished();
    QVERIFY(w->library().song(QStringLiteral("Ballad")));
    w->PartsTable->item(0, int(Column::Bars))->setText(QStringLiteral("8"));
    w->PartsTable->item(0, int(Column::Tempo))->setText(QStringLiteral("60-120"));
    const songs::Part &p = w->library().songs[2].parts[0];
    QCOMPARE(p.bars, 8);
    QVERIFY(p.ramp());
    QTRY_COMPARE(saved(), w->library()); // on disk once the change is on screen

    // A refused cell: why, in the window, and the part as it was.
    const int steps = w->undoStack()->count();
    w->PartsTable->item(0, int(Column::Meter))->setText(QStringLiteral("5/3"));
    QCOMPARE(w->PartsTable->item(0, int(Column::Meter))->text(), QStringLiteral("4/4"));
    QCOMPARE(w->Status->text(), Glob::L_SG_BadMeter().arg(songs::kMaxBeatsPerBar));
    QCOMPARE(w->undoStack()->count(), steps);

    // Undo by key and by button, redo; the file follows each.
    QTest::keyClick(w->PartsTable, Qt::Key_Z, Qt::ControlModifier);
    QVERIFY(!w->library().songs[2].parts[0].ramp());
    QTest::mouseClick(w->UndoButton, Qt::LeftButton);
    QCOMPARE(w->library().songs[2].parts[0].bars, 1);
    QTRY_COMPARE(saved(), w->library());
    QTest::mouseClick(w->RedoButton, Qt::LeftButton);
    QCOMPARE(w->library().songs[2].parts[0].bars, 8);
    QCOMPARE(w->PartsTable->item(0, int(Column::Bars))->text(), QStringLiteral("8"));
    QTRY_COMPARE(saved(), w->library());

    // Parts added after the chosen one go on from its end; a deleted song leaves its sets.
    w->PartsTable->item(0, int(Column::Tempo))->setText(QStringLiteral("60-100"));
    QTest::mouseClick(w->AddPart, Qt::LeftButton);
    QCOMPARE(w->library().songs[2].parts.size(), size_t(2));
    QCOMPARE(w->library().songs[2].parts[1].tempo, 100.0);
    QCOMPARE(w->currentPart(), 1);
    w->chooseSong(1);
    QTest::mouseClick(w->DeleteSong, Qt::LeftButton);
    QVERIFY(!w->library().song(QStringLiteral("Blue")));
    QCOMPARE(w->library().setLists[0].entries.size(), size_t(1));
    w->undoStack()->undo();
    QCOMPARE(w->library().setLists[0].entries.size(), size_t(2));
    QTRY_COMPARE(saved(), w->library());
}

void TestSongsWindow::durationsFollowEveryChange()
{
    const auto cell = [this](int row, Column c) { return w->PartsTable->item(row, int(c))->text(); };
    QCOMPARE(cell(1, Column::Start), QStringLiteral("0 h 0 min 8 s 0 ms"));
    QCOMPARE(cell(2, Column::Duration), songs::durationText(12 * 60.0 * std::log(120.0 / 90.0) / 30.0));
    w->PartsTable->item(0, int(Column::Bars))->setText(QStringLiteral("8"));
    QCOMPARE(cell(1, Column::Start), QStringLiteral("0 h 0 min 16 s 0 ms"));
    const songs::SongTiming timing(w->library().songs[0]);
    QVERIFY(w->TotalsLabel->text().contains(songs::durationText(timing.seconds())));
    // The set: its songs and pauses (a key's wait counts nothing).
    const double set = timing.seconds() + songs::SongTiming(w->library().songs[1]).seconds() + 0.2;
    QVERIFY2(w->TotalsLabel->text().contains(songs::durationText(set)), qPrintable(w->TotalsLabel->text()));
    QVERIFY(w->DiskLabel->text().contains(QStringLiteral("WAV")));

    // A part change recomputes every duration of a long song within a frame.
    QString map;
    for (int i = 0; i < 1000; ++i)
        map += QStringLiteral("p%1: 2 7/8 %2-%3\n").arg(i).arg(60 + i % 200).arg(90 + i % 300);
    const QString path = folder().filePath(QStringLiteral("long.txt"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(map.toUtf8());
    f.close();
    QVERIFY(w->importMap(path));
    QCOMPARE(w->PartsTable->rowCount(), 1000);
    qint64 best = std::numeric_limits<qint64>::max();
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        w->PartsTable->item(500, int(Column::Bars))->setText(QString::number(3 + i));
        best = std::min(best, clock.nsecsElapsed());
    }
    qInfo("a part change in a song of 1000 parts: %.1f ms", double(best) / 1e6);
    QVERIFY2(best < 16'000'000, qPrintable(QString::number(double(best) / 1e6)));
    QCOMPARE(w->PartsTable->item(999, int(Column::Start))->text(),
             songs::durationText(songs::SongTiming(w->library().songs.back()).partStart(999)));
}

void TestSongsWindow::playsOnTheOneMetronome()
{
    metronome::Metronome &met = m->MusicCalc1->metEngine();
    w->PartsTable->setCurrentCell(2, 0);
    QTest::mouseClick(w->PlayButton, Qt::LeftButton);
    QVERIFY(met.metState_bln && met.playingSong());
    QCOMPARE(met.songRun()->timing().parts(), 2); // from the bridge on
    const songs::SongTiming whole(w->library().songs[0]);
    const int64_t bridge = whole.partFirstBeat(2);
    QVERIFY(std::abs(met.songRun()->timing().seconds() - (whole.seconds() - whole.position(bridge))) < 1e-9);

    // Where the song is, as heard: beat 4 of what plays is the bridge's bar 2, beat 2.
    Q_EMIT met.songBeatHeard(4);
    QCOMPARE(w->PositionLabel->text(),
             Glob::L_SG_Position().arg(3).arg(4).arg(QStringLiteral(" (bridge)")).arg(2).arg(4).arg(2).arg(3));
    QVERIFY(w->Timeline->heard() >= whole.position(bridge + 4));

    // A click on the timeline plays from the bar under it, from the next beat.
    const int x = w->Timeline->xOf(whole.position(whole.partFirstBeat(1) + 4 * 5) + 0.01);
    QCOMPARE(w->Timeline->barAt(x), std::make_pair(1, int64_t(5)));
    QTest::mouseClick(w->Timeline, Qt::LeftButton, {}, QPoint(x, w->Timeline->height() / 2));
    const int64_t verseBar6 = whole.partFirstBeat(1) + 20;
    QVERIFY(std::abs(met.songRun()->timing().seconds() - (whole.seconds() - whole.position(verseBar6))) < 1e-9);
    QCOMPARE(met.songRun()->countInBeats(), int64_t(0)); // no count-in in the middle of a song

    // Stopped from the window: the page's next start is its own click.
    QTest::mouseClick(w->StopButton, Qt::LeftButton);
    QVERIFY(!met.metState_bln && !met.playingSong());
    QCOMPARE(w->PositionLabel->text(), Glob::L_SG_Stopped());
    // The space bar from the table plays from the chosen part, with the count-in chosen.
    w->CountInList->setCurrentIndex(1);
    w->PartsTable->setCurrentCell(0, 0);
    w->PartsTable->setFocus();
    QTest::keyClick(w->PartsTable, Qt::Key_Space);
    QVERIFY(met.playingSong() && w->playing());
    QCOMPARE(met.songRun()->countInBeats(), int64_t(4));
    Q_EMIT met.songBeatHeard(-2);
    QCOMPARE(w->PositionLabel->text(), Glob::L_SG_CountingIn().arg(3).arg(4));
    // Stopped from the page: the window hears of it, and the engine forgets the song.
    m->MusicCalc1->startStopMetronome();
    QVERIFY(!w->playing() && !met.playingSong());
    m->MusicCalc1->startStopMetronome();
    QVERIFY(met.metState_bln && !met.playingSong());
    m->MusicCalc1->startStopMetronome();
    w->CountInList->setCurrentIndex(0);
}

void TestSongsWindow::aSetGoesOnAfterItsPauses()
{
    metronome::Metronome &met = m->MusicCalc1->metEngine();
    w->chooseSong(1);
    QTest::mouseClick(w->AddToSet, Qt::LeftButton); // Blue again, last
    QCOMPARE(w->library().setLists[0].entries.size(), size_t(3));
    const auto endSong = [&met] {
        Q_EMIT met.songBeatHeard(met.songRun()->timing().beats() - 1);
        met.metOff(); // as the engine does on the song's last frame
    };
    QTest::mouseClick(w->PlaySetButton, Qt::LeftButton);
    QVERIFY(w->playing() && met.playingSong());
    QCOMPARE(w->currentSong(), 0);
    endSong();
    QVERIFY(w->waitingForKey() && !met.metState_bln);
    QCOMPARE(w->Status->text(), Glob::L_SG_WaitKey().arg(QStringLiteral("Blue")));
    QTest::keyClick(w->PartsTable, Qt::Key_Return);
    QVERIFY(w->playing() && met.playingSong());
    QCOMPARE(w->currentSong(), 1);
    // 0.2 s later, the third.
    endSong();
    QVERIFY(!w->playing() && !w->waitingForKey());
    QTRY_VERIFY(w->playing());
    QCOMPARE(w->SetTable->currentRow(), 2);
    endSong();
    QCOMPARE(w->Status->text(), Glob::L_SG_SetEnd());
    QVERIFY(!w->playing() && !met.playingSong());
    // Page Down during a set plays its next song at once.
    w->SetTable->setCurrentCell(0, 1);
    QTest::mouseClick(w->PlaySetButton, Qt::LeftButton);
    QTest::keyClick(w->PartsTable, Qt::Key_PageDown);
    QCOMPARE(w->SetTable->currentRow(), 1);
    QVERIFY(met.playingSong());
    w->stop();
    QVERIFY(!met.playingSong() && !met.metState_bln);
}

void TestSongsWindow::tempoMapsInAndOut()
{
    const QString map = folder().filePath(QStringLiteral("Night drive.txt"));
    QFile f(map);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("# a map\nintro: 2 4/4 100\n4 7/8 100-140 Xx.xxXx 0.8\n");
    f.close();
    QVERIFY(w->importMap(map));
    QCOMPARE(w->library().songs.back().name, QStringLiteral("Night drive"));
    QCOMPARE(w->library().songs.back().parts.size(), size_t(2));
    const QString out = folder().filePath(QStringLiteral("out.txt"));
    QVERIFY(w->exportMap(out));
    QFile written(out);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(written.readAll()), songs::tempoMapText(w->library().songs.back()));
    // A map with an error names its line and column, and adds nothing.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("2 4/4 100\n3 4/4 fast\n");
    f.close();
    const size_t count = w->library().songs.size();
    QVERIFY(!w->importMap(map));
    QVERIFY2(w->Status->text().contains(QStringLiteral("line 2, column 7")), qPrintable(w->Status->text()));
    QCOMPARE(w->library().songs.size(), count);
}

void TestSongsWindow::aDamagedLibraryIsKept()
{
    const QByteArray damaged = "{\"version\": 1,\n \"songs\": [{\"name\": \"A\", \"parts\": [{\"bars\": -3}]}]}\n";
    writeLibrary(damaged);
    w->loadLibrary();
    QVERIFY(w->library().songs.empty());
    QVERIFY2(w->Status->text().contains(QStringLiteral("line 2")), qPrintable(w->Status->text()));
    QVERIFY(w->Status->text().contains(QStringLiteral("bars")));
    QFile f(libraryFile());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), damaged); // not overwritten
    const QStringList kept = QDir(folder().path()).entryList({QStringLiteral("library.json.damaged-*")});
    QCOMPARE(kept.size(), 1);
    QFile::remove(folder().filePath(kept.front()));
}

void TestSongsWindow::keyboardAndNames()
{
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(c) || !c->isVisibleTo(w) || c->parentWidget() != w)
            continue;
        QVERIFY2(c->focusPolicy() & Qt::TabFocus, qPrintable(c->objectName()));
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    QVERIFY(w->palette().color(QPalette::Window).lightness() < 96);
    QVERIFY(w->PartsTable->palette().color(QPalette::Base).lightness() < 96);
    // Page Down / Up choose the song, Ctrl with them the part; Escape closes.
    w->PartsTable->setFocus();
    QTest::keyClick(w->PartsTable, Qt::Key_PageDown);
    QCOMPARE(w->currentSong(), 1);
    QTest::keyClick(w->PartsTable, Qt::Key_PageUp);
    QCOMPARE(w->currentSong(), 0);
    w->PartsTable->setCurrentCell(0, 0);
    QTest::keyClick(w->PartsTable, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(w->currentPart(), 1);
    // The timeline: Left and Right choose the part, Return plays from it.
    w->Timeline->setFocus();
    QTest::keyClick(w->Timeline, Qt::Key_Right);
    QCOMPARE(w->currentPart(), 2);
    QTest::keyClick(w->Timeline, Qt::Key_Return);
    QVERIFY(m->MusicCalc1->metEngine().playingSong());
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(!m->MusicCalc1->metEngine().metState_bln);
    // The menu item and its key open it again.
    QVERIFY(m->menuItem(QStringLiteral("Songs")));
    QCOMPARE(m->menuItem(QStringLiteral("Songs"))->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
}

int main(int argc, char *argv[])
{
    qputenv("METRIVO_LIBRARY", QFile::encodeName(libraryFile()));
    Metrivo app(argc, argv);
    TestSongsWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_songswindow.moc"
