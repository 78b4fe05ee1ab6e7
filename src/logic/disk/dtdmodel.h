#pragma once
// The direct-to-disk calculator's state and arithmetic, free of widgets.
//
// The model reads and writes the panel's controls through DTDControls. A write from code
// behaves like a user edit: the control reports the change at once (when the value really
// changed) and the panel routes that report back into the matching handler below. Two flags
// keep the computations from feeding on their own output:
//   noChange_bln  while set, every handler and computation returns at once;
//   reCalc_bln    the next handler records its input but does not recompute (it serves the
//                 echo of CalcDiskSpace's own writes and is never left raised after them).
#include <QString>
#include <QtGlobal>
#include <array>

// The controls the computations and handlers touch. The panel implements it with widgets,
// tests with plain holders.
class DTDControls
{
public:
    virtual ~DTDControls() = default;
    virtual QString diskSpaceText() const = 0;
    virtual QString tracksText() const = 0;
    virtual void setDiskSpaceText(const QString &text) = 0;
    virtual void setRecordingTimeText(const QString &text) = 0;
    virtual void setTracksText(const QString &text) = 0;
    virtual void selectBits(int row) = 0;
    virtual void selectRate(int row) = 0;
    virtual void selectTimeUnit(int row) = 0;
    virtual void selectSpaceUnit(int row) = 0;
    virtual void setBytesText(const QString &text) = 0;
    virtual void setTransRateText(const QString &text) = 0;
    virtual void setStatusText(const QString &text) = 0;
};

namespace dtd {

// Row values of the selectors.
inline constexpr std::array<qint64, 12> kBitDepths {2, 4, 6, 8, 10, 12, 16, 20, 24, 32, 40, 48};
inline constexpr std::array<qint64, 10> kSampleRates {5500,  11000, 22000, 22050,  44100,
                                                      48000, 88200, 96000, 192000, 384000};
inline constexpr std::array<qint64, 5> kTimeUnitSeconds {1, 60, 3600, 86400, 604800};
inline constexpr std::array<double, 5> kSpaceUnitBytes {1e3, 1e6, 1e9, 1e12, 1e15};
// The space unit of a row in the interface language ("KB" ... "PB"; "Ko" ... "Po" in French).
QString spaceUnitText(int row);
// Singular catalogue word of a time unit row ("second" ... "week").
QString timeUnitWord(int row);

inline constexpr int kDefaultBitsRow = 8; // 24 bits
inline constexpr int kDefaultRateRow = 4; // 44100 Hz
inline constexpr int kDefaultTimeUnitRow = 1; // minutes

// Bytes per sample: the bit depth divided by 8, rounded up.
qint64 bytesPerSample(qint64 bitDepth);
// a * b * c as a double: exact through 64-bit integers when the product fits, otherwise the
// floating-point product (a huge track count must not overflow).
double product(qint64 a, qint64 b, qint64 c);

} // namespace dtd

class DTDModel
{
public:
    explicit DTDModel(DTDControls *controls = nullptr) : controls_(controls) { }
    void setControls(DTDControls *controls) { controls_ = controls; }

    // Computations.
    void CalcDiskSpace();
    void CalcRecTime();
    void CalcTransRt();
    void TimeToText();
    void Summary();

    // Input handlers: each stores its input, then recomputes (see commonTail).
    void Rates_Change(int row);
    void Bits_Change(int row);
    void NumberOfTracks_TextChange(const QString &text);
    void RecordingTime_TextChange(const QString &text);
    void TimeUnits_Change(int row);
    void SpaceUnits_Change(int row);
    void DiskSpace_TextChange(const QString &text);

    // Puts every input back to the defaults of the current mode and writes their results.
    void resetVars();

    bool spaceFixed() const { return enterYourTimeOrSpace_str == QLatin1String("space"); }
    // The text of the bytes-per-sample label, "(occupies 3 bytes)".
    QString bytesText() const;
    // The text of the transfer-rate label, "Transfer rate 1.06 Mbit/s".
    QString transRateText() const;

    QString enterYourTimeOrSpace_str = QStringLiteral("time");
    qint64 bitDepth_int = 24;
    qint64 bytes_int = 3;
    qint64 smplRt_int = 44100;
    QString smplRt_str = QStringLiteral("44100");
    qint64 tracks_int = 1;
    QString recTim_str = QStringLiteral("1");
    qint64 recTim_int = 1;
    qint64 timeUnitMultiple_int = 60;
    QString timeUnit_str;
    double recTimTotal_dbl = 60;
    QString dskSpc_str = QStringLiteral("7.938");
    double dskSpcVal_dbl = 7.938; // the disk space in its unit, as typed or computed
    double dskSpc_dbl = 7938000;
    double spaceUnit_dbl = 1e6;
    QString spaceUnit_str = QStringLiteral("MB");
    double transRt_dbl = 1.06;
    bool noChange_bln = false;
    bool reCalc_bln = false;

    QString recTimeWeeks_str;
    QString recTimeDays_str;
    QString recTimeHours_str;
    QString recTimeMins_str;
    QString recTimeSecs_str;
    QString recTimeText_str;

private:
    void commonTail();
    DTDControls *controls_ = nullptr;
};
