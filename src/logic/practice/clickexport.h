#pragma once
// The click-track export: a practice run over N bars (after its count-in) written as a WAV
// file through libsndfile, and the sounds it needs at the file's sample rate.
//
// The file holds exactly the frames PracticeRun::renderAdd gives for [0, barFrame(bars)), in
// stereo, 16- or 24-bit PCM; the practice timer does not cut an export (the bars do). It is
// written to a temporary file in the destination folder and renamed over the destination only
// once complete: a failed, cancelled or interrupted export never leaves a partial file under
// that name. No sample reaches full scale (core::limitPeaks).
#include "logic/practice/practice.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>

namespace core {
struct SampleBuffer;
}

namespace metronome {

inline constexpr std::array<int, 3> kExportRates {44100, 48000, 96000};
inline constexpr std::array<int, 2> kExportBits {16, 24};
inline constexpr int kExportChannels = 2;
inline constexpr int64_t kMaxExportBars = 100000;
// The largest WAV file (its 32-bit sizes), header included.
double maxWavBytes();

struct ExportFormat
{
    int rate = 48000;
    int bits = 16;
};
bool validExportRate(int rate);
bool validExportBits(int bits);

// What a file will be, before it is written.
struct ExportPlan
{
    int64_t frames = 0;
    double seconds = 0.0;
    double bytes = 0.0; // header included
};
ExportPlan planExport(const PracticeSettings &settings, int64_t bars, const ExportFormat &format);

// A click pair and the count-in pair, converted to a rate.
struct ClickSamples
{
    std::shared_ptr<const core::SampleBuffer> plain, accented, countIn, countInAccent, poly;
    std::array<std::shared_ptr<const core::SampleBuffer>, kSampleLevels> own; // the user's sounds
    std::vector<std::shared_ptr<const core::SampleBuffer>> words; // the spoken count's
    PracticeSounds sounds() const
    {
        PracticeSounds s {plain.get(), accented.get(), countIn.get(), countInAccent.get(), poly.get()};
        for (size_t i = 0; i < own.size(); ++i)
            s.own[i] = own[i].get();
        for (const auto &w : words)
            s.words.push_back(w.get());
        return s;
    }
};
// The stems of the click sounds (sounds.def), as files and menu items know them.
QStringList soundStems();
// Loads a pair (and the count-in's) from the resources folder; nothing when a file is missing.
// The polyrhythm's sound too when polyStem is given.
std::optional<ClickSamples> loadClickSamples(const QString &stem, const QString &countInStem, int rate,
                                             const QString &polyStem = QString());

// Called before each block with the frames written so far and the file's frames; false
// cancels the export. Called on the thread that exports.
using ExportProgress = std::function<bool(int64_t done, int64_t total)>;

// Adds the frames [first, first + frames) of a run into out (interleaved stereo, zeroed).
using RenderBlock = std::function<void(float *out, int64_t first, int frames)>;

// Writes `frames` frames that render() gives as a WAV file at path, as exportClickTrack() below
// does (the same file rules and messages); used for any click track.
QString writeClickWav(const QByteArray &path, const ExportFormat &format, int64_t frames, const RenderBlock &render,
                      const ExportProgress &progress = {});

// Writes the file at path (bytes, as the file system names it: a name need not be valid
// UTF-8); an empty string when done, else why not, in the interface language or the system's
// own words (nothing then exists under path that was not there before, and a file already
// there is left as it was). path is a regular file or a new one: a folder, a device or a pipe
// is refused, never replaced; a link is followed. Safe to run on a worker thread.
QString exportClickTrack(const QByteArray &path, const PracticeSettings &settings, int64_t bars,
                         const ExportFormat &format, const ClickSamples &samples, int volume = 100,
                         const ExportProgress &progress = {});

} // namespace metronome
