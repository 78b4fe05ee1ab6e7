#pragma once
// The tempo sheet: every note value of the music calculator as a delay time in milliseconds, a
// rate in hertz and a length in samples, straight, dotted, as a triplet and in one chosen tuplet,
// plus the beat and bar of a time signature and reverb pre-delay/decay pairs. The window, the
// command line and the tests all read their figures from here.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace temposheet {

// A value v (whole note = 1) at `tempo` beats per minute, each beat lasting `unit` (a quarter
// note = 0.25), lasts 60000 * v / (tempo * unit) milliseconds.
double durationMs(double value, double tempo, double unit);
// Dotted: 1.5 times the plain value.
inline constexpr double kDotFactor = 1.5;
// Cycles per second of a period in milliseconds (1000 / ms).
double hertz(double ms);
// The length of ms at a sample rate in hertz (ms * rate / 1000).
double samples(double ms, double rate);

// The tempo units of the music page (rows of musiccalc::kTempoUnits): half, quarter, eighth.
inline constexpr int kUnitCount = 3;
inline constexpr int kQuarterUnit = 1;
// The length of a unit row as a fraction of a whole note (half 0.5, quarter 0.25, eighth 0.125).
double unitValue(int unitRow);
// "half", "quarter", "eighth": the unit names the command line takes.
QString unitKeyword(int unitRow);
// The unit row of a command-line name, or nothing.
std::optional<int> unitFromKeyword(const QString &keyword);

// The sample rates the sheet offers (hertz).
inline constexpr std::array<qint64, 6> kSampleRates {44100, 48000, 88200, 96000, 176400, 192000};

// Accepted tempos (beats per minute, decimals allowed) and sample rates (hertz).
inline constexpr double kMinTempo = 1;
inline constexpr double kMaxTempo = 1000;
inline constexpr qint64 kMinRate = 1000;
inline constexpr qint64 kMaxRate = 1000000;
// A tempo typed as a plain decimal with a point or a comma ("123.45", "123,45"); nothing when
// the text is not a number or lies outside kMinTempo..kMaxTempo.
std::optional<double> parseTempo(const QString &text);
// A whole number of hertz within kMinRate..kMaxRate, or nothing.
std::optional<qint64> parseRate(const QString &text);

// The reverb lines: pre-delay as a 64th or a 128th note.
inline constexpr std::array<int, 2> kPreDelayDivisors {64, 128};

struct Inputs
{
    double tempo = 120;
    int unitRow = kQuarterUnit;
    qint64 rate = 48000;
    int tupletRow = 1; // row of musiccalc::kTuplets
    int preDelayDivisor = 64; // 64 or 128
    qint64 signatureNum = 4;
    qint64 signatureDen = 4;
};

// One note value in one group (straight, dotted, triplet, tuplet).
struct Cell
{
    double ms = 0;
    double hz = 0;
    double samples = 0;
};

enum Group { StraightGroup, DottedGroup, TripletGroup, TupletGroup, kGroupCount };

struct Row
{
    double value = 0; // fraction of a whole note
    std::array<Cell, kGroupCount> cells;
};

struct ReverbLine
{
    double valueMs = 0; // the whole value
    double preDelayMs = 0;
    double decayMs = 0; // value - pre-delay
};

// The reverb lines, in order: the bar, the half, the quarter and the eighth note.
enum ReverbRow { ReverbBar, ReverbHalf, ReverbQuarter, ReverbEighth, kReverbRowCount };

struct Sheet
{
    Inputs inputs;
    // Rows in the order of musiccalc::kNoteValues: double whole note first, 128th last.
    std::array<Row, 9> rows;
    double tripletFactor = 0; // 2/3
    double tupletFactor = 0; // N/D of the chosen tuplet
    qint64 tupletPlayed = 0; // D
    qint64 tupletReplaced = 0; // N
    // The time signature's beat and bar; not defined for a denominator or numerator below 1.
    bool barDefined = false;
    double beatMs = 0;
    double barMs = 0;
    double barSamples = 0;
    std::array<ReverbLine, kReverbRowCount> reverb;
};

// Works out the whole sheet. The inputs must be valid (tempo within range, rate above 0, rows
// within their tables); out-of-range rows fall back to the defaults.
Sheet compute(const Inputs &inputs);

// The row names of the text output: "2/1", "1/1", "1/2" ... "1/128".
QString rowName(int row);

enum class Format { Tsv, Csv };
// "tsv" or "csv", or nothing.
std::optional<Format> formatFromKeyword(const QString &keyword);

// The table as text: a header row, then one row per value, lines ending in '\n'. Straight,
// dotted and triplet columns; withTuplet adds the chosen tuplet's three columns
// ("tuplet_5in4_ms" ...). Numbers have no grouping: ms with 3 decimals, hertz with 4, samples
// with 2, and a point, or a comma when asked (French): CSV fields are then separated by
// semicolons, as French spreadsheets read them.
QString tableText(const Sheet &sheet, Format format, bool withTuplet = false, bool decimalComma = false);

// The number texts of the table.
QString msText(double ms);
QString hzText(double hz);
QString samplesText(double samples);

} // namespace temposheet
