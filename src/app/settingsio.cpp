/*
 * Moves state between the main window, its two pages, its side windows and core::Settings. capture
 * reads the controls, window places and the Practice pattern into a copy of the given settings.
 * apply replays a saved state through the same handlers and setters the user triggers, reopens
 * windows that were open, and ends with applyPractice. Positions come back only where a screen
 * still shows them, and stored control values only where the control accepts them.
 */
#include "app/settingsio.h"

#include "widgets/diskpage/dtdcalc.h"
#include "app/mainwindow.h"
#include "logic/metronome/soundmenu.h"
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/musiccalc.h"
#include "logic/music/musictables.h"
#include "widgets/practice/practicewindow.h"
#include "widgets/songs/songswindow.h"
#include "widgets/storage/storagewindow.h"
#include "widgets/temposheet/temposheetwindow.h"

#include <vector>

#include <QAction>
#include <QValidator>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>

namespace app {

namespace {

// A count of 0 or below gives an empty text: 0 measures leaves the field blank, 4 shows "4".
QString digitsOrEmpty(int n) { return n > 0 ? QString::number(n) : QString(); }

// The note button's handler by objectName.
bool pressNote(MusicCalc &p, const QString &name)
{
    using Handler = bool (MusicCalc::*)();
    // A name not in this table presses nothing and returns false, so an unknown saved note keeps
    // the page's current one.
    static const std::pair<const char *, Handler> handlers[] = {
        {"dw", &MusicCalc::dw_MouseDown},   {"wh", &MusicCalc::wh_MouseDown},   {"hf", &MusicCalc::hf_MouseDown},
        {"qt", &MusicCalc::qt_MouseDown},   {"ei", &MusicCalc::ei_MouseDown},   {"sn", &MusicCalc::sn_MouseDown},
        {"th", &MusicCalc::th_MouseDown},   {"sf", &MusicCalc::sf_MouseDown},   {"hte", &MusicCalc::hte_MouseDown},
        {"hft", &MusicCalc::hft_MouseDown}, {"qtt", &MusicCalc::qtt_MouseDown}, {"eit", &MusicCalc::eit_MouseDown},
    };
    for (const auto &[button, handler] : handlers) {
        if (name == QLatin1String(button))
            return (p.*handler)();
    }
    return false;
}

// A window position that still shows on one of the screens.
bool onScreen(const QRect &r)
{
    // Only a 100 by 40 area at the saved top-left corner has to meet a screen's available area. On
    // a single 1920-wide screen, a corner saved at (3000, 200) meets none, so the window stays
    // where it is.
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(QRect(r.topLeft(), QSize(100, 40))))
            return true;
    }
    return false;
}

// The windows beyond the pages whose own choices are remembered: their INI group, the window
// and the controls kept (lists by row, fields by text). Choices that follow the pages (the
// sheet's tempo and unit, the storage window's channel layout) are not kept: the pages are.
struct KeptWindow
{
    const char *group;
    QWidget *window;
    QStringList controls;
};

// Built anew on each call from the windows that exist now. A window not yet made gives a null
// pointer, which captureWindow records as closed and applyWindow skips.
std::vector<KeptWindow> keptWindows(const Main &main)
{
    return {
        {"TempoSheet",
         static_cast<QWidget *>(main.tempoSheet()),
         {QStringLiteral("RateList"), QStringLiteral("TupletList"), QStringLiteral("PreDelayList")}},
        {"StorageDetails",
         static_cast<QWidget *>(main.storageWindow()),
         {QStringLiteral("StorageFileLayout"), QStringLiteral("StorageFsFormat"), QStringLiteral("StorageFolder")}},
        {"Songs", static_cast<QWidget *>(main.songsWindow()), {QStringLiteral("CountInList")}},
    };
}

void captureWindow(const KeptWindow &w, core::Settings &s)
{
    const QString group = QLatin1String(w.group);
    const bool open = w.window && w.window->isVisible();
    // The open flag is written even for a window never built, so it replaces a "true" left from
    // the last run.
    s.windowValues[group + QStringLiteral("/open")] = open ? QStringLiteral("true") : QStringLiteral("false");
    if (!w.window)
        return;
    s.windows[group] = QRect(w.window->pos(), w.window->size());
    for (const QString &name : w.controls) {
        const QString key = group + QLatin1Char('/') + name;
        // Lists are kept by row and line edits by text; a name that finds neither is skipped.
        if (auto *list = w.window->findChild<QComboBox *>(name))
            s.windowValues[key] = QString::number(list->currentIndex());
        else if (auto *field = w.window->findChild<QLineEdit *>(name))
            s.windowValues[key] = field->text();
    }
}

// Puts a window's kept choices back through its controls, each checked against the control.
void applyWindow(const KeptWindow &w, const core::Settings &s)
{
    if (!w.window)
        return;
    const QString group = QLatin1String(w.group);
    const auto g = s.windows.find(group);
    if (g != s.windows.end() && onScreen(g->second))
        w.window->move(g->second.topLeft());
    for (const QString &name : w.controls) {
        const auto v = s.windowValues.find(group + QLatin1Char('/') + name);
        if (v == s.windowValues.end())
            continue;
        if (auto *list = w.window->findChild<QComboBox *>(name)) {
            bool ok = false;
            // A non-number or out-of-range row is ignored: a stored "7" on a five-row list keeps
            // the current row.
            const int row = v->second.toInt(&ok);
            if (ok && row >= 0 && row < list->count())
                list->setCurrentIndex(row);
        } else if (auto *field = w.window->findChild<QLineEdit *>(name)) {
            QString text = v->second;
            int pos = 0;
            // A text the validator calls Intermediate or Invalid is dropped, and the field keeps
            // its current text.
            if (!field->validator() || field->validator()->validate(text, pos) == QValidator::Acceptable)
                field->setText(text);
        }
    }
}

} // namespace

QStringList soundItemNames()
{
    QStringList names;
    for (const metronome::SoundChoice &c : metronome::soundChoices())
        names << QString::fromLatin1(c.itemName);
    return names;
}

namespace {

// The remembered Practice values over `base`.
metronome::PracticeSettings practiceSettings(const core::Settings &s, metronome::PracticeSettings base)
{
    // Keys under Practice/ lose the prefix ("Practice/open" becomes "open") and are applied over
    // base; keys not stored keep base's values.
    std::map<QString, QString> values;
    const QString prefix = QStringLiteral("Practice/");
    for (const auto &[key, value] : s.windowValues) {
        if (key.startsWith(prefix))
            values[key.mid(prefix.size())] = value;
    }
    metronome::applyPracticeValues(base, values);
    return base;
}

} // namespace

core::Settings capture(Main &main, const core::Settings &base)
{
    core::Settings s = base;
    const MusicCalc &m = *main.MusicCalc1;
    s.tempo = m.TempoTxt->text().toInt();
    s.marking = m.Metronome->currentIndex();
    // Exact comparison with each table entry; no match keeps base's note, and a later match wins
    // over an earlier one.
    for (const musiccalc::NoteValue &n : musiccalc::kNoteValues) {
        if (n.units == m.units_dbl)
            s.note = QLatin1String(n.button);
    }
    s.dotted = m.dot_dbl != 1.0;
    s.tuplet = m.Tuplets->currentIndex();
    s.tupletOn = m.tupOn_bln;
    for (const musiccalc::TempoUnit &u : musiccalc::kTempoUnits) {
        if (u.factor == m.tempoUnit_dbl)
            s.tempoUnit = QLatin1String(u.button);
    }
    s.measures = m.Measures1->text().toInt();
    s.sigNum = m.TSigNum->text().toInt();
    s.sigDen = m.TSigDen->text().toInt();
    if (const auto *c = metronome::soundChoiceForStem(m.metEngine().soundStem()))
        s.sound = QString::fromLatin1(c->itemName);
    s.volume = m.MetVol->value();
    s.pan = m.MetPan->value();
    s.accent = m.metEngine().AccFlag_bln;

    // Both the recording time and the disk space are stored, with which of them is held fixed;
    // apply writes back only the held side's text.
    const DTDCalc &d = *main.diskPage();
    s.bitsRow = d.Bits->currentIndex();
    s.ratesRow = d.Rates->currentIndex();
    s.tracks = d.NumberOfTracks->text();
    s.spaceFixed = d.model().spaceFixed();
    s.recordingTime = d.RecordingTime->text();
    s.timeUnitRow = d.TimeUnits->currentIndex();
    s.diskSpace = d.DiskSpace->text();
    s.spaceUnitRow = d.SpaceUnits->currentIndex();

    s.page = main.PagePanel1->currentIndex();
    s.windows[QStringLiteral("Main")] = QRect(main.pos(), main.size());
    for (const KeptWindow &w : keptWindows(main))
        captureWindow(w, s);
    // The Practice window keeps its whole pattern; until it opens, the remembered one stays.
    if (const PracticeWindow *p = main.practice()) {
        s.windowValues[QStringLiteral("Practice/open")] =
            p->isVisible() ? QStringLiteral("true") : QStringLiteral("false");
        s.windows[QStringLiteral("Practice")] = QRect(p->pos(), p->size());
        for (const auto &[key, value] : metronome::practiceValues(p->settings()))
            s.windowValues[QStringLiteral("Practice/") + key] = value;
    }
    // The own sounds are the metronome's (Options ▸ Metronome Sound ▸ Custom…), kept with the
    // pattern's values whether or not the Practice window was opened (none: no key, as the
    // settings file keeps no empty value).
    metronome::PracticeSettings own;
    // A default pattern that carries only the metronome's own samples. Of the keys practiceValues
    // gives for it, only the sample.* ones are used.
    own.samples = main.MusicCalc1->metEngine().ownSamples();
    for (const auto &[key, value] : metronome::practiceValues(own)) {
        if (!key.startsWith(QLatin1String("sample.")))
            continue;
        // Removing the key keeps an older Practice/ entry from bringing back a sound that now has
        // no file.
        if (value.isEmpty())
            s.windowValues.erase(QStringLiteral("Practice/") + key);
        else
            s.windowValues[QStringLiteral("Practice/") + key] = value;
    }
    return s;
}

void apply(Main &main, const core::Settings &s)
{
    // The sound comes first, through its menu command. The own samples are then read from the
    // Practice/ keys over an empty pattern.
    main.runCommand(s.sound);
    main.setOwnSamples(practiceSettings(s, {}).samples);

    MusicCalc &m = *main.MusicCalc1;
    pressNote(m, s.tempoUnit);
    pressNote(m, s.note);
    // dt_MouseDown toggles the dot, so it runs only when the saved and current states differ; the
    // tuplet and accent switches follow the same rule.
    if (s.dotted != (m.dot_dbl != 1.0))
        m.dt_MouseDown();
    m.Tuplets->setCurrentIndex(s.tuplet);
    if (s.tupletOn != m.tupOn_bln)
        m.TupletOSwitch_Action();
    m.Measures1->setText(digitsOrEmpty(s.measures));
    m.TSigNum->setText(digitsOrEmpty(s.sigNum));
    m.TSigDen->setText(digitsOrEmpty(s.sigDen));
    // A marking's own tempo comes back through the list; any other tempo was typed.
    const bool fromList = s.marking > 0 && size_t(s.marking) < musiccalc::kTempoMarkings.size()
                          && musiccalc::kTempoMarkings[size_t(s.marking)].tempo == s.tempo;
    if (fromList)
        m.Metronome->setCurrentIndex(s.marking);
    else
        m.TempoTxt->setText(digitsOrEmpty(s.tempo));
    m.MetVol->setValue(s.volume);
    m.MetPan->setValue(s.pan);
    if (s.accent != m.metEngine().AccFlag_bln)
        m.AccentSwitch_Action();

    // Entering the disk page writes 1 into the recording time: switch first, then restore. The
    // disk page takes its values when it is built, if it is not yet.
    if (s.page == 1)
        main.diskPage();
    main.PagePanel1->setCurrentIndex(s.page);
    // s is captured by value because the disk page may take these values after apply has returned.
    main.withDiskPage([s](DTDCalc &d) {
        // The arrow handlers switch which side is held, so one runs only on a mismatch.
        if (s.spaceFixed != d.model().spaceFixed()) {
            if (s.spaceFixed)
                d.ArrowTimeFixed_MouseDown();
            else
                d.ArrowRecFixed_MouseDown();
        }
        d.Bits->setCurrentIndex(s.bitsRow);
        d.Rates->setCurrentIndex(s.ratesRow);
        d.NumberOfTracks->setText(s.tracks);
        // The held side's unit list is set after the other side's, and its text last; an empty
        // saved disk space keeps the page's own value.
        if (s.spaceFixed) {
            d.SpaceUnits->setCurrentIndex(s.spaceUnitRow);
            d.TimeUnits->setCurrentIndex(s.timeUnitRow);
            if (!s.diskSpace.isEmpty())
                d.DiskSpace->setText(s.diskSpace);
        } else {
            d.TimeUnits->setCurrentIndex(s.timeUnitRow);
            d.SpaceUnits->setCurrentIndex(s.spaceUnitRow);
            d.RecordingTime->setText(s.recordingTime);
        }
    });

    const auto g = s.windows.find(QStringLiteral("Main"));
    if (g != s.windows.end() && onScreen(g->second))
        main.move(g->second.topLeft());

    // The windows that were open at the end of the last run open again, as they were.
    auto wasOpen = [&s](const char *group) {
        const auto v = s.windowValues.find(QLatin1String(group) + QStringLiteral("/open"));
        return v != s.windowValues.end() && v->second == QLatin1String("true");
    };
    // A window opens only if it does not exist yet. After that, every kept window gets its place
    // and controls, and Practice opens last so applyPractice finds it.
    if (wasOpen("TempoSheet") && !main.tempoSheet())
        main.TempoSheet_Action();
    if (wasOpen("StorageDetails") && !main.storageWindow())
        main.StorageDetails_Action();
    if (wasOpen("Songs") && !main.songsWindow())
        main.Songs_Action();
    for (const KeptWindow &w : keptWindows(main))
        applyWindow(w, s);
    if (wasOpen("Practice") && !main.practice())
        main.Practice_Action();
    applyPractice(main, s);
}

void applyPractice(Main &main, const core::Settings &s)
{
    PracticeWindow *p = main.practice();
    if (!p)
        return;
    const auto g = s.windows.find(QStringLiteral("Practice"));
    if (g != s.windows.end() && onScreen(g->second))
        p->move(g->second.topLeft());
    // Applied over the window's current pattern, so keys missing from the settings keep what the
    // window shows. A run whose Practice window stays closed leaves the pattern untouched here.
    p->applySettings(practiceSettings(s, p->settings()));
}

} // namespace app
