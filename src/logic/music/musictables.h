#pragma once
// The fixed value tables of the music calculator: note values, tempo units, tuplets and the
// tempo markings. The selector buttons and the lists load the panel's fields from here only.
#include <QString>
#include <QtGlobal>
#include <array>

namespace musiccalc {

// A catalogue reader such as Glob::L_MC_nt_q (empty tag: the interface language).
using CatalogueText = QString (*)(const QString &);

struct NoteValue
{
    const char *button; // objectName of the selector button
    double units; // how many such notes fill a whole note
    CatalogueText name; // the note's name
};

struct TempoUnit
{
    const char *button;
    double factor; // how many notes of the unit make one quarter note
    CatalogueText name; // the unit note's name
    const char *denominator; // time-signature denominator written with it
};

// A tuplet plays `den` notes in the time of `num`: each lasts num/den of the plain value.
struct Tuplet
{
    qint64 num; // notes whose time is taken
    qint64 den; // notes played in that time
    CatalogueText name; // also the row's text in the tuplet list
};

struct TempoMarking
{
    const char *text; // the Italian marking; the manual row's text is markingText()
    qint64 tempo; // kTempoFromField: the number typed in the tempo field
};
inline constexpr qint64 kTempoFromField = -1;

// Longest note first.
extern const std::array<NoteValue, 9> kNoteValues;
extern const std::array<TempoUnit, 3> kTempoUnits;
extern const std::array<Tuplet, 8> kTuplets;
extern const std::array<TempoMarking, 13> kTempoMarkings;

inline constexpr int kManualRow = 0; // "Manual BPM"
inline constexpr int kStartTempoRow = 4; // "Lento (52 - 68)"
inline constexpr int kStartTupletRow = 1; // the triplet

// The text of a row of the tempo-marking list, in the interface language for the manual row
// ("Manual BPM", "BPM manuel"); the Italian markings read the same in every language.
QString markingText(int row);

// The entry of a button by objectName, or nullptr.
const NoteValue *noteValue(const QString &button);
const TempoUnit *tempoUnit(const QString &button);

} // namespace musiccalc
