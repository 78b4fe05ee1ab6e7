#include "settingsio.h"

#include "dtdcalc/dtdcalc.h"
#include "mainwindow.h"
#include "metronome/soundmenu.h"
#include "musiccalc/bevelbutton.h"
#include "musiccalc/musiccalc.h"
#include "musiccalc/musictables.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSlider>
#include <QStackedWidget>

namespace app {

namespace {

QString digitsOrEmpty(int n) { return n > 0 ? QString::number(n) : QString(); }

// The note button's handler by objectName.
bool pressNote(MusicCalc &p, const QString &name)
{
    using Handler = bool (MusicCalc::*)();
    static const std::pair<const char *, Handler> handlers[] = {
        {"dw", &MusicCalc::dw_MouseDown}, {"wh", &MusicCalc::wh_MouseDown},   {"hf", &MusicCalc::hf_MouseDown},
        {"qt", &MusicCalc::qt_MouseDown}, {"ei", &MusicCalc::ei_MouseDown},   {"sn", &MusicCalc::sn_MouseDown},
        {"th", &MusicCalc::th_MouseDown}, {"sf", &MusicCalc::sf_MouseDown},   {"hte", &MusicCalc::hte_MouseDown},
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
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().intersects(QRect(r.topLeft(), QSize(100, 40))))
            return true;
    }
    return false;
}

} // namespace

QStringList soundItemNames()
{
    QStringList names;
    for (const metronome::SoundChoice &c : metronome::soundChoices())
        names << QString::fromLatin1(c.itemName);
    return names;
}

core::Settings capture(const Main &main, const core::Settings &base)
{
    core::Settings s = base;
    const MusicCalc &m = *main.MusicCalc1;
    s.tempo = m.TempoTxt->text().toInt();
    s.marking = m.Metronome->currentIndex();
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
    if (main.metSndMenuCurr_men && soundItemNames().contains(main.metSndMenuCurr_men->objectName()))
        s.sound = main.metSndMenuCurr_men->objectName();
    s.volume = m.MetVol->value();
    s.pan = m.MetPan->value();
    s.accent = m.AccFlag_bln;

    const DTDCalc &d = *main.DTDCalc1;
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
    return s;
}

void apply(Main &main, const core::Settings &s)
{
    main.runCommand(s.sound);

    MusicCalc &m = *main.MusicCalc1;
    pressNote(m, s.tempoUnit);
    pressNote(m, s.note);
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
    if (s.accent != m.AccFlag_bln)
        m.AccentSwitch_Action();

    // Entering the disk page writes 1 into the recording time: switch first, then restore.
    main.PagePanel1->setCurrentIndex(s.page);
    DTDCalc &d = *main.DTDCalc1;
    if (s.spaceFixed != d.model().spaceFixed()) {
        if (s.spaceFixed)
            d.ArrowTimeFixed_MouseDown();
        else
            d.ArrowRecFixed_MouseDown();
    }
    d.Bits->setCurrentIndex(s.bitsRow);
    d.Rates->setCurrentIndex(s.ratesRow);
    d.NumberOfTracks->setText(s.tracks);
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

    const auto g = s.windows.find(QStringLiteral("Main"));
    if (g != s.windows.end() && onScreen(g->second))
        main.move(g->second.topLeft());
}

} // namespace app
