// The Practice window on the real application: it follows the music page, drives its one
// metronome and tempo, cycles the beat cells, taps, takes + and - without stealing them from a
// text field, exports, and every control is reachable by keyboard and named.
#include "app/mainwindow.h"
#include "app/metrivoapp.h"
#include "app/settingsio.h"
#include "logic/audio/sound.h"
#include "logic/base/catalogue.h"
#include "widgets/musicpage/musiccalc.h"
#include "widgets/practice/practicewindow.h"
#include "widgets/preferences/preferenceswindow.h"
#include "widgets/sounds/ownsoundsdialog.h"
#include "widgets/storage/storagewindow.h"
#include "widgets/temposheet/temposheetwindow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QScrollBar>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace metronome;

namespace {

// A short click of 16-bit PCM at 44.1 kHz after 500 samples of silence.
QString writeClickWav(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return QString();
    QByteArray pcm;
    for (int i = 0; i < 2000; ++i) {
        const qint16 v = qint16(i < 500 ? 0 : 12000 * ((i / 20) % 2 ? 1 : -1));
        pcm.append(reinterpret_cast<const char *>(&v), 2);
    }
    const auto le = [](quint32 v, int n) { return QByteArray(reinterpret_cast<const char *>(&v), n); };
    f.write("RIFF" + le(36 + quint32(pcm.size()), 4) + "WAVEfmt " + le(16, 4) + le(1, 2) + le(1, 2) + le(44100, 4)
            + le(88200, 4) + le(2, 2) + le(16, 2) + "data" + le(quint32(pcm.size()), 4) + pcm);
    return path;
}

QString writeText(const QString &path)
{
    QFile t(path);
    if (t.open(QIODevice::WriteOnly))
        t.write("no sound here\n");
    return path;
}

} // namespace

class TestPracticeWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void followsTheMusicPage();
    void beatCellsCycle();
    void tapAndTempoKeys();
    void oneMetronome();
    void liveTempoKeepsItRunning();
    void thePatternPlaysWhileTheWindowIsOpen();
    void ownSoundsFromTheSoundMenu();
    void exportWritesTheFile();
    void keyboardAndNames();
    void darkControls();
    void remembered();

private:
    Main *m = nullptr;
    PracticeWindow *w = nullptr;
};

void TestPracticeWindow::init()
{
    m = Main::instance();
    QVERIFY(m->runCommand(QStringLiteral("Practice")));
    w = m->practice();
    QVERIFY(w && w->isVisible());
    QCOMPARE(w->width(), 680);
    m->runCommand(QStringLiteral("Practice"));
    QCOMPARE(m->findChildren<PracticeWindow *>().size(), 1); // raised, not opened again
}

void TestPracticeWindow::followsTheMusicPage()
{
    MusicCalc *page = m->MusicCalc1;
    page->TSigNum->setText(QStringLiteral("7"));
    page->TSigDen->setText(QStringLiteral("8"));
    page->Measures1->setText(QStringLiteral("12"));
    page->TempoTxt->setText(QStringLiteral("132"));
    QCOMPARE(int(w->BeatCells.size()), 7);
    QCOMPARE(w->GroupsField->text(), QStringLiteral("2+2+3"));
    QCOMPARE(w->TempoBox->value(), 132);
    QCOMPARE(w->exportBars(), 12);
    QCOMPARE(w->settings().tempo, 132.0);
    page->TSigNum->setText(QStringLiteral("12"));
    QCOMPARE(int(w->BeatCells.size()), 12);
    QCOMPARE(w->GroupsField->text(), QStringLiteral("3+3+3+3"));
    // Groups that miss the bar are refused and the grouping in force comes back.
    w->GroupsField->setText(QStringLiteral("5+5"));
    Q_EMIT w->GroupsField->editingFinished();
    QCOMPARE(w->GroupsField->text(), QStringLiteral("3+3+3+3"));
    w->GroupsField->setText(QStringLiteral("5+7"));
    Q_EMIT w->GroupsField->editingFinished();
    QCOMPARE(groupsText(effectiveGroups(w->settings())), QStringLiteral("5+7"));
    page->TSigNum->setText(QStringLiteral("4"));
    page->TSigDen->setText(QStringLiteral("4"));
}

void TestPracticeWindow::beatCellsCycle()
{
    QPushButton *cell = w->BeatCells[1];
    const QString before = cell->accessibleName();
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(w->settings().levels[1], BeatLevel::Soft);
    QVERIFY(cell->accessibleName() != before);
    cell->setFocus();
    QTest::keyClick(cell, Qt::Key_Space); // the keyboard cycles it too
    QCOMPARE(w->settings().levels[1], BeatLevel::Silent);
    QTest::mouseClick(cell, Qt::LeftButton);
    QTest::mouseClick(cell, Qt::LeftButton);
    QCOMPARE(w->settings().levels[1], BeatLevel::Normal);
}

void TestPracticeWindow::tapAndTempoKeys()
{
    MusicCalc *page = m->MusicCalc1;
    page->TempoTxt->setText(QStringLiteral("100"));
    // Taps every 480 ms: 125 BPM, applied to the page as if typed.
    for (qint64 t : {100000, 100480, 100960, 101440})
        w->tapAt(t);
    QCOMPARE(w->lastTapped(), 125.0);
    QCOMPARE(page->TempoTxt->text(), QStringLiteral("125"));
    QCOMPARE(page->tempo_int, qint64(125));
    QCOMPARE(w->TempoBox->value(), 125);

    // + and - on a button; Shift by 5.
    w->activateWindow();
    w->StartStop->setFocus();
    QTest::keyClick(w->StartStop, Qt::Key_Equal);
    QCOMPARE(page->tempo_int, qint64(126));
    QTest::keyClick(w->StartStop, Qt::Key_Minus);
    QTest::keyClick(w->StartStop, Qt::Key_Minus);
    QCOMPARE(page->tempo_int, qint64(124));
    QTest::keyClick(w->StartStop, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(page->tempo_int, qint64(129));
    QTest::keyClick(w->StartStop, Qt::Key_Underscore, Qt::ShiftModifier);
    QCOMPARE(page->tempo_int, qint64(124));
    page->TempoTxt->setText(QStringLiteral("999"));
    QTest::keyClick(w->StartStop, Qt::Key_Plus, Qt::ShiftModifier);
    QCOMPARE(page->tempo_int, qint64(999));
    // In a text field the keys are the field's.
    page->TempoTxt->setText(QStringLiteral("120"));
    w->GroupsField->setFocus();
    QTest::keyClick(w->GroupsField, Qt::Key_Minus);
    QTest::keyClick(w->GroupsField, Qt::Key_T);
    QCOMPARE(page->tempo_int, qint64(120));
    QVERIFY(w->GroupsField->text().endsWith(QStringLiteral("-t")));
    w->GroupsField->setText(groupsText(effectiveGroups(w->settings())));
}

void TestPracticeWindow::oneMetronome()
{
    MusicCalc *page = m->MusicCalc1;
    page->TempoTxt->setText(QStringLiteral("120"));
    QVERIFY(!page->metEngine().metState_bln);
    QTest::mouseClick(w->StartStop, Qt::LeftButton);
    QVERIFY(page->metEngine().metState_bln);
    QVERIFY(w->running());
    QCOMPARE(w->StartStop->text(), Glob::L_PR_Stop());
    // The page's own start and stop is the same metronome.
    page->startStopMetronome();
    QVERIFY(!page->metEngine().metState_bln);
    QTest::mouseClick(w->StartStop, Qt::LeftButton);
    QVERIFY(page->metEngine().metState_bln);
    QTest::mouseClick(w->StartStop, Qt::LeftButton);
    QVERIFY(!page->metEngine().metState_bln);
    QVERIFY(!w->running());
    // The visual beat works with the sound off too: it shows what it is told.
    w->beatHeard(1, true);
    QVERIFY(w->BeatView->accentLit());
    w->beatHeard(2, false);
    QVERIFY(w->BeatView->lit() && !w->BeatView->accentLit());
    QCOMPARE(w->BeatView->beat(), qint64(2));
}

void TestPracticeWindow::liveTempoKeepsItRunning()
{
    MusicCalc *page = m->MusicCalc1;
    Metronome &met = page->metEngine();
    page->TempoTxt->setText(QStringLiteral("120"));
    QTest::mouseClick(w->StartStop, Qt::LeftButton);
    QVERIFY(met.metState_bln);
    const auto playing = [&met](double tempo) {
        return met.metState_bln && met.clicking() && met.tempo() == qint64(tempo) && met.practiceRun()
               && met.practiceRun()->tempoAt(0) == tempo;
    };
    // +, Shift+-, a typed tempo and taps: the metronome goes on at the new tempo, and the page's
    // calculators follow.
    w->StartStop->setFocus();
    QTest::keyClick(w->StartStop, Qt::Key_Plus);
    QVERIFY(playing(121));
    QCOMPARE(page->TempoTxt->text(), QStringLiteral("121"));
    QTest::keyClick(w->StartStop, Qt::Key_Underscore, Qt::ShiftModifier);
    QVERIFY(playing(116));
    QCOMPARE(page->tempo_int, qint64(116));
    w->TempoBox->setFocus();
    w->TempoBox->selectAll();
    QTest::keyClicks(w->TempoBox, QStringLiteral("90"));
    QVERIFY(playing(116)); // not while typing
    QTest::keyClick(w->TempoBox, Qt::Key_Return);
    QVERIFY(playing(90));
    for (qint64 t : {200000, 200500, 201000})
        w->tapAt(t);
    QVERIFY(playing(120));
    QCOMPARE(page->TempoTxt->text(), QStringLiteral("120"));
    // The page's own tempo field keeps its rule: a change there stops the metronome.
    page->TempoTxt->setText(QStringLiteral("100"));
    QVERIFY(!met.metState_bln);
}

void TestPracticeWindow::thePatternPlaysWhileTheWindowIsOpen()
{
    MusicCalc *page = m->MusicCalc1;
    Metronome &met = page->metEngine();
    page->TempoTxt->setText(QStringLiteral("100"));
    QVERIFY(met.practising());
    w->SubdivisionList->setCurrentIndex(2); // triplets
    QCOMPARE(w->settings().subdivision, 3);
    w->CountInList->setCurrentIndex(1);
    QTest::mouseClick(w->StartStop, Qt::LeftButton);
    QVERIFY(met.practiceRun());
    QCOMPARE(met.practiceRun()->subdivision(), 3);
    // The count-in plays its own pair of click sounds.
    QCOMPARE(met.practiceRun()->countInBeats(), int64_t(4));
    QVERIFY(met.practiceRun()->sounds().countIn && met.practiceRun()->sounds().countInAccent);
    QVERIFY(met.practiceRun()->sounds().countIn != met.practiceRun()->sounds().plain);
    // A change in the window reaches the running pattern.
    w->SubdivisionList->setCurrentIndex(3);
    QCOMPARE(met.practiceRun()->subdivision(), 4);
    // Swing goes with eighths and sixteenths; the polyrhythm plays its own sound.
    QVERIFY(w->SwingBox->isEnabled());
    w->SwingBox->setValue(60);
    QCOMPARE(met.practiceRun()->onsetFrame(1) - met.practiceRun()->onsetFrame(0),
             std::llround(met.practiceRun()->position(0, 0.3)) - std::llround(met.practiceRun()->position(0)));
    QVERIFY(!w->PolySoundList->isEnabled() && !w->PolyPicture->isVisible());
    w->PolyList->setCurrentIndex(w->PolyList->findData(3));
    QCOMPARE(met.practiceRun()->polyClicks(), 3);
    QVERIFY(met.practiceRun()->sounds().poly);
    QVERIFY(w->PolySoundList->isEnabled() && w->PolyPicture->isVisible());
    QVERIFY(w->PolyPicture->accessibleDescription().startsWith(QStringLiteral("3 ")));
    w->PolyList->setCurrentIndex(0);
    w->SwingBox->setValue(50);
    // A sound of one's own for the accent: checked, copied aside and played; a file that is no
    // sound is refused and the sound before it stays.
    QTemporaryDir dir;
    const QString wav = writeClickWav(dir.filePath(QStringLiteral("my click.wav")));
    QVERIFY(w->chooseSample(int(SampleLevel::Accent), wav));
    QVERIFY(met.practiceRun()->sounds().own[size_t(SampleLevel::Accent)]);
    QCOMPARE(w->SampleLabel->text(), QStringLiteral("accent-my click.wav"));
    QVERIFY(QFile::exists(w->settings().samples[0]) && w->settings().samples[0] != wav);
    const QString text = writeText(dir.filePath(QStringLiteral("notes.txt")));
    QVERIFY(!w->chooseSample(int(SampleLevel::Accent), text));
    QVERIFY(w->Status->text().contains(Glob::L_US_NotAudio()));
    QCOMPARE(w->SampleLabel->text(), QStringLiteral("accent-my click.wav"));
    w->clearSample(int(SampleLevel::Accent));
    QVERIFY(!met.practiceRun()->sounds().own[size_t(SampleLevel::Accent)]);
    // The spoken count: its words made before the pattern plays (4 beats and "e", "and", "a").
    QVERIFY(!w->VoiceList->isEnabled());
    w->SpokenList->setCurrentIndex(2);
    QVERIFY(w->VoiceList->isEnabled());
    QCOMPARE(int(met.practiceRun()->sounds().words.size()), 7);
    w->SpokenList->setCurrentIndex(0);
    // The trainer's tempo shows in the window without touching the page's (which would stop it).
    Q_EMIT met.tempoHeard(107.0);
    QCOMPARE(w->TempoBox->value(), 107);
    QCOMPARE(page->TempoTxt->text(), QStringLiteral("100"));
    QVERIFY(met.metState_bln);
    // Closed: the page's plain click from the next beat, and the page's tempo again once stopped.
    w->close();
    QVERIFY(!met.practising());
    QVERIFY(!met.practiceRun());
    QVERIFY(met.metState_bln);
    page->startStopMetronome();
    QCOMPARE(w->TempoBox->value(), 100);
    QVERIFY(m->runCommand(QStringLiteral("Practice")));
    QVERIFY(met.practising());
    w->CountInList->setCurrentIndex(0);
}

void TestPracticeWindow::ownSoundsFromTheSoundMenu()
{
    // Options ▸ Metronome Sound ▸ Custom…: the own sounds are the metronome's, shown in both
    // windows, played by the page's plain click with the Practice window closed, and remembered.
    QTemporaryDir dir;
    const QString wav = writeClickWav(dir.filePath(QStringLiteral("wood.wav")));
    const int beat = int(SampleLevel::Beat);
    QVERIFY(m->runCommand(QStringLiteral("CustomSound")));
    OwnSoundsDialog *d = m->ownSounds();
    QVERIFY(d && d->isVisible());
    QCOMPARE(d->windowTitle(), Glob::L_OS_Title());
    QVERIFY(d->chooseSample(beat, wav));
    Metronome &met = m->MusicCalc1->metEngine();
    const QString kept = met.ownSamples()[size_t(beat)];
    QCOMPARE(QFileInfo(kept).fileName(), QStringLiteral("beat-wood.wav"));
    QCOMPARE(w->settings().samples[size_t(beat)], kept);
    QCOMPARE(d->findChild<QLabel *>(QStringLiteral("File_beat"))->text(), QStringLiteral("beat-wood.wav"));
    w->SampleLevelList->setCurrentIndex(beat);
    QCOMPARE(w->SampleLabel->text(), QStringLiteral("beat-wood.wav"));

    // The page's click, the Practice window closed: the own beat, the pair's accent.
    w->close();
    MusicCalc *page = m->MusicCalc1;
    page->TempoTxt->setText(QStringLiteral("120"));
    page->startStopMetronome();
    QVERIFY(met.metState_bln && !met.practising());
    QVERIFY(met.track().current().plain);
    QVERIFY(met.track().current().plain != met.metSound_snd()->sharedSamples().get());
    QCOMPARE(met.track().current().accented, met.metSoundAcc_snd()->sharedSamples().get());

    // A file that is no sound is refused; the sound before it stays.
    QVERIFY(!d->chooseSample(beat, writeText(dir.filePath(QStringLiteral("notes.txt")))));
    QVERIFY(d->status().contains(Glob::L_US_NotAudio()));
    QCOMPARE(met.ownSamples()[size_t(beat)], kept);

    // Remembered with the other settings, and put back at the next start.
    const core::Settings saved = app::capture(*m, core::Settings());
    QCOMPARE(saved.windowValues.at(QStringLiteral("Practice/sample.beat")), kept);
    m->setOwnSamples({});
    QVERIFY(met.ownSamples()[size_t(beat)].isEmpty());
    app::apply(*m, saved);
    QCOMPARE(met.ownSamples()[size_t(beat)], kept);

    // Default: the pair's own sound again, from the next beat.
    QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Default_beat")), Qt::LeftButton);
    QVERIFY(met.ownSamples()[size_t(beat)].isEmpty());
    QCOMPARE(met.track().current().plain, met.metSound_snd()->sharedSamples().get());
    if (met.metState_bln)
        page->startStopMetronome();

    // Every button named and reachable by Tab; Escape closes the window.
    for (QPushButton *b : d->findChildren<QPushButton *>()) {
        QVERIFY2(!b->accessibleName().isEmpty() || !b->text().isEmpty(), qPrintable(b->objectName()));
        QVERIFY2(b->focusPolicy() & Qt::TabFocus, qPrintable(b->objectName()));
    }
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(!d->isVisible());
}

void TestPracticeWindow::exportWritesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("practice.wav"));
    w->ExportBarsBox->setValue(2);
    w->BitsList->setCurrentIndex(1);
    const ExportPlan plan = planExport(w->settings(), 2, w->exportFormat());
    QVERIFY(w->PlanLabel->text().contains(QString::number(qint64(plan.bytes))));
    QSignalSpy finished(w, &PracticeWindow::exportFinished);
    QVERIFY(w->exportTo(path));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), true);
    QCOMPARE(QFileInfo(path).size(), qint64(plan.bytes));
    QVERIFY(w->Status->text().contains(path));
    QVERIFY(w->exportTo(dir.filePath(QStringLiteral("no/such/folder.wav"))));
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);

    // A long file: the window goes on meanwhile, shows the progress, and Cancel leaves no file.
    const QString big = dir.filePath(QStringLiteral("big.wav"));
    w->ExportBarsBox->setValue(1500);
    w->RateList->setCurrentIndex(2);
    QVERIFY(w->exportTo(big));
    QVERIFY(w->exporting() && !w->ExportButton->isEnabled());
    QVERIFY(w->ExportProgress->isVisible() && w->CancelExport->isVisible());
    QVERIFY(!w->exportTo(dir.filePath(QStringLiteral("second.wav")))); // one at a time
    QTRY_VERIFY(w->ExportProgress->value() > 0); // the window's own timer runs meanwhile
    QTest::mouseClick(w->CancelExport, Qt::LeftButton);
    QVERIFY(finished.wait(10000));
    QCOMPARE(finished.takeFirst().at(0).toBool(), false);
    QVERIFY(!w->exporting() && w->ExportButton->isEnabled() && !w->CancelExport->isVisible());
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList {QStringLiteral("practice.wav")});
    QCOMPARE(w->Status->text(), Glob::L_PR_Cancelled().arg(big));
    w->ExportBarsBox->setValue(8);
    w->RateList->setCurrentIndex(1);
}

// The windows beyond the pages draw their controls dark, enabled or not: fields, lists, spin
// boxes and scroll bars; a check box's square stands out from the background.
void TestPracticeWindow::darkControls()
{
    for (const char *command : {"Preferences", "TempoSheet", "StorageDetails", "mcHelp", "CustomSound"})
        m->runCommand(QLatin1String(command));
    QList<QWidget *> windows {w, static_cast<QWidget *>(m->preferences()), static_cast<QWidget *>(m->tempoSheet()),
                              static_cast<QWidget *>(m->storageWindow()), static_cast<QWidget *>(m->ownSounds())};
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->objectName() == QLatin1String("Help") && top->isVisible())
            windows << top;
    }
    QCOMPARE(windows.size(), 6);
    for (QWidget *window : windows) {
        for (QWidget *c : window->findChildren<QWidget *>()) {
            if (!qobject_cast<QAbstractSpinBox *>(c) && !qobject_cast<QComboBox *>(c) && !qobject_cast<QLineEdit *>(c)
                && !qobject_cast<QScrollBar *>(c))
                continue;
            if (!c->isVisibleTo(window))
                continue;
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Disabled}) {
                for (QPalette::ColorRole role : {QPalette::Base, QPalette::Button}) {
                    QVERIFY2(c->palette().color(group, role).lightness() < 96,
                             qPrintable(window->objectName() + QLatin1Char('/') + c->objectName()));
                }
            }
        }
    }
    // A list's drop-down opens dark too.
    w->SubdivisionList->showPopup();
    QTRY_VERIFY(w->SubdivisionList->view()->isVisible());
    QVERIFY(w->SubdivisionList->view()->palette().color(QPalette::Base).lightness() < 96);
    QVERIFY(w->SubdivisionList->view()->window()->palette().color(QPalette::Window).lightness() < 96);
    const QImage dropDown = w->SubdivisionList->view()->grab().toImage();
    QVERIFY2(dropDown.pixelColor(dropDown.width() / 2, dropDown.height() - 3).lightness() < 96,
             qPrintable(dropDown.pixelColor(dropDown.width() / 2, dropDown.height() - 3).name()));
    w->SubdivisionList->hidePopup();
    // The gap click's square: light pixels where the platform style drew it in the window's shade.
    const QImage box = w->GapCheck->grab().toImage();
    const int side = box.height();
    int brightest = 0;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x)
            brightest = std::max(brightest, box.pixelColor(x, y).lightness());
    }
    QVERIFY2(brightest > 150, qPrintable(QString::number(brightest)));
    for (QWidget *window : windows)
        if (window != w)
            window->close();
}

void TestPracticeWindow::keyboardAndNames()
{
    for (QWidget *c : w->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(c) || !c->isVisibleTo(w) || c->focusProxy() || c->parentWidget() != w)
            continue;
        QVERIFY2(c->focusPolicy() & Qt::TabFocus || c == w->BeatView || c == w->PolyPicture,
                 qPrintable(c->objectName()));
        QVERIFY2(!c->accessibleName().isEmpty(), qPrintable(c->objectName()));
    }
    // Escape closes the window; the metronome is the page's and goes on as the page has it.
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(!w->isVisible());
    QVERIFY(m->runCommand(QStringLiteral("Practice")));
    QVERIFY(w->isVisible());
}

void TestPracticeWindow::remembered()
{
    w->SubdivisionList->setCurrentIndex(3);
    w->TrainerCheck->setChecked(true);
    w->TargetBox->setValue(170);
    w->StopList->setCurrentIndex(2);
    w->StopBox->setValue(32);
    w->RateList->setCurrentIndex(2);
    QTest::mouseClick(w->BeatCells[2], Qt::LeftButton);
    const PracticeSettings chosen = w->settings();
    QCOMPARE(chosen.subdivision, 4);
    QCOMPARE(chosen.stopMode, StopMode::AfterBars);
    QCOMPARE(chosen.stopBars, 32);
    QCOMPARE(chosen.exportRate, 96000);
    const core::Settings saved = app::capture(*m, core::Settings());
    QCOMPARE(saved.windowValues.at(QStringLiteral("Practice/subdivision")), QStringLiteral("4"));
    QCOMPARE(saved.windowValues.at(QStringLiteral("Practice/seed")), QStringLiteral("1"));
    QCOMPARE(saved.windowValues.at(QStringLiteral("Practice/open")), QStringLiteral("true"));

    // Everything changed back, then the saved state applied: the controls show it again.
    w->applySettings(PracticeSettings());
    QCOMPARE(w->SubdivisionList->currentIndex(), 0);
    QVERIFY(!w->TrainerCheck->isChecked());
    app::applyPractice(*m, saved);
    QCOMPARE(practiceValues(w->settings()), practiceValues(chosen));
    QCOMPARE(w->SubdivisionList->currentIndex(), 3);
    QVERIFY(w->TrainerCheck->isChecked());
    QCOMPARE(w->TargetBox->value(), 170);
    QCOMPARE(w->StopBox->value(), 32);
    QCOMPARE(w->RateList->currentIndex(), 2);
    QVERIFY(w->BeatCells[2]->accessibleName().contains(Glob::L_PR_Soft()));
}

int main(int argc, char *argv[])
{
    Metrivo app(argc, argv);
    TestPracticeWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_practicewindow.moc"
