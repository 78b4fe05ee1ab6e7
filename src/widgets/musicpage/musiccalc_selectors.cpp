// The note, dot and tempo-unit picture buttons. Selection shows only through each button's
// backdrop (BGOn for the selected one); the fields hold the selected values.
#include "widgets/common/bevelbutton.h"
#include "widgets/musicpage/canvas.h"
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"
#include "widgets/musicpage/musiccalc.h"
#include "logic/music/musictables.h"
#include "widgets/common/accessibility.h"
#include "widgets/common/picturedraw.h"

#include <QLineEdit>
#include <QPainter>

#include <cmath>

// Every paint handler below forwards here with its own picture, so the size and placement of all
// selector symbols change in this one place.
void MusicCalc::paintSelector(QPainter &g, core::Picture *picture)
{
    // The symbol at 0.4 times its own size, from the top-left corner.
    const QSizeF size = ui::pictureSize(picture);
    ui::drawPicture(g, picture, QRectF(0, 0, 0.4 * size.width(), 0.4 * size.height()));
}

// The three tempo-unit buttons (hft, qtt, eit) draw the same pictures as the half, quarter and
// eighth note buttons; only the dot button has a picture of its own.
void MusicCalc::hte_Paint(QPainter &g) { paintSelector(g, Res::HTEth()); }
void MusicCalc::sf_Paint(QPainter &g) { paintSelector(g, Res::SFtth()); }
void MusicCalc::th_Paint(QPainter &g) { paintSelector(g, Res::TSnd()); }
void MusicCalc::sn_Paint(QPainter &g) { paintSelector(g, Res::Sth()); }
void MusicCalc::ei_Paint(QPainter &g) { paintSelector(g, Res::Eth()); }
void MusicCalc::qt_Paint(QPainter &g) { paintSelector(g, Res::Quarter()); }
void MusicCalc::hf_Paint(QPainter &g) { paintSelector(g, Res::Half()); }
void MusicCalc::wh_Paint(QPainter &g) { paintSelector(g, Res::Whole()); }
void MusicCalc::dw_Paint(QPainter &g) { paintSelector(g, Res::DWhole()); }
void MusicCalc::dt_Paint(QPainter &g) { paintSelector(g, Res::ADot()); }
void MusicCalc::hft_Paint(QPainter &g) { paintSelector(g, Res::Half()); }
void MusicCalc::qtt_Paint(QPainter &g) { paintSelector(g, Res::Quarter()); }
void MusicCalc::eit_Paint(QPainter &g) { paintSelector(g, Res::Eth()); }

// Used before one note button is given BGOn, so only the clicked note shows as selected. The dot
// and tempo buttons are not in the list and keep their backdrops.
void MusicCalc::clearNotes()
{
    for (musiccalc::Canvas *c : {dw, wh, hf, qt, ei, sn, th, sf, hte})
        c->setBackdrop(Res::BGOff());
}

// The tempo-unit counterpart of clearNotes, covering just the three tempo buttons.
void MusicCalc::clearTempoNotes()
{
    for (musiccalc::Canvas *c : {eit, qtt, hft})
        c->setBackdrop(Res::BGOff());
}

bool MusicCalc::noteClicked(musiccalc::Canvas *button)
{
    // The note is found by the button's object name, so each note button's name must match a
    // button name in the note table.
    const musiccalc::NoteValue *note = musiccalc::noteValue(button->objectName());
    Q_ASSERT(note);
    clearNotes();
    button->setBackdrop(Res::BGOn());
    // Only the note's length and name are replaced; Workitout then recomputes from all the fields.
    units_dbl = note->units;
    notename_txt = note->name(QString());
    // The dot, the tuplet and the tempo unit carry over to the new note.
    Workitout();
    return true;
}

bool MusicCalc::tempoUnitClicked(musiccalc::Canvas *button)
{
    const musiccalc::TempoUnit *unit = musiccalc::tempoUnit(button->objectName());
    Q_ASSERT(unit);
    clearTempoNotes();
    button->setBackdrop(Res::BGOn());
    tempoUnit_dbl = unit->factor;
    // The metronome's beat unit is four times the factor, rounded to a whole number; for example,
    // a factor of 0.5 gives 2 and a factor of 1 gives 4.
    metEngine().setBeatUnit(static_cast<int>(std::lround(4.0 * unit->factor)));
    // Runs TSigDen_TextChange when the text changes.
    TSigDen->setText(QLatin1String(unit->denominator));
    tothe_str = unit->name(QString());
    Workitout();
    return true;
}

// The descriptions come from the fields, not the backdrops. The exact double comparisons match
// because noteClicked and tempoUnitClicked copy the values straight from these same table entries.
// A table entry with no direct child of that name is skipped.
void MusicCalc::describeControls()
{
    const auto describe = [](QWidget *w, bool selected) {
        const QString text = selected ? Glob::L_MC_Selected() : Glob::L_MC_NotSelected();
        // The description is written only when it differs, so calling this again in an unchanged
        // state leaves the widgets untouched.
        if (w->accessibleDescription() != text)
            w->setAccessibleDescription(text);
        ui::setAccessibleChecked(w, selected);
    };
    for (const musiccalc::NoteValue &n : musiccalc::kNoteValues)
        if (auto *c = findChild<musiccalc::Canvas *>(QLatin1String(n.button), Qt::FindDirectChildrenOnly))
            describe(c, units_dbl == n.units);
    for (const musiccalc::TempoUnit &u : musiccalc::kTempoUnits)
        if (auto *c = findChild<musiccalc::Canvas *>(QLatin1String(u.button), Qt::FindDirectChildrenOnly))
            describe(c, tempoUnit_dbl == u.factor);
    describe(dt, dotFlag_bln);
    // The switches say "On" or "Off"; the accent is on while its button is blue.
    const QString tuplet = tupOn_bln ? Glob::L_MC_On() : Glob::L_MC_Off();
    if (TupletOSwitch->accessibleDescription() != tuplet)
        TupletOSwitch->setAccessibleDescription(tuplet);
    // The accent switch has no flag here, so its state is read from the button's blue background.
    const QString accent =
        AccentSwitch->backgroundColor() == QColor(0x00, 0x00, 0xFF) ? Glob::L_MC_On() : Glob::L_MC_Off();
    if (AccentSwitch->accessibleDescription() != accent)
        AccentSwitch->setAccessibleDescription(accent);
}

// Each mouse-down handler passes its own button, so the shared code can find the table entry by
// that button's name.
bool MusicCalc::hte_MouseDown() { return noteClicked(hte); }
bool MusicCalc::sf_MouseDown() { return noteClicked(sf); }
bool MusicCalc::th_MouseDown() { return noteClicked(th); }
bool MusicCalc::sn_MouseDown() { return noteClicked(sn); }
bool MusicCalc::ei_MouseDown() { return noteClicked(ei); }
bool MusicCalc::qt_MouseDown() { return noteClicked(qt); }
bool MusicCalc::hf_MouseDown() { return noteClicked(hf); }
bool MusicCalc::wh_MouseDown() { return noteClicked(wh); }
bool MusicCalc::dw_MouseDown() { return noteClicked(dw); }
bool MusicCalc::hft_MouseDown() { return tempoUnitClicked(hft); }
bool MusicCalc::qtt_MouseDown() { return tempoUnitClicked(qtt); }
bool MusicCalc::eit_MouseDown() { return tempoUnitClicked(eit); }

// The dot toggles on its own, independent of the note buttons. It switches both the factor (1 or
// 1.5) and the dot text together, so the two never disagree.
bool MusicCalc::dt_MouseDown()
{
    if (dotFlag_bln) {
        dotFlag_bln = false;
        dt->setBackdrop(Res::BGOff());
        dot_dbl = 1;
        dotText_txt.clear();
    } else {
        dotFlag_bln = true;
        dt->setBackdrop(Res::BGOn());
        dot_dbl = 1.5;
        dotText_txt = Glob::L_MC_nt_dot();
    }
    Workitout();
    return true;
}
