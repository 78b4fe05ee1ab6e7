/*
 * Models a practice metronome: beat accent levels, beat groups, remembered settings, and
 * PracticeRun, which maps beats to sample frames and mixes clicks into buffers. The constructor
 * turns settings into tempo segments (count-in, then trainer steps, optionally looping).
 * segmentOf() and position() convert beats to frames, and firstOnsetAtOrAfter() inverts that
 * mapping. Onsets are indexed as beat × subdivision + sub. patternVoice() and mutedBeat() decide
 * what each onset plays, and voiceBuffer() picks its sample, preferring the user's own.
 * renderAdd() adds every onset that can reach a block, then renderPoly() adds the polyrhythm.
 * TapTempo averages tap intervals into BPM.
 */
#include "logic/practice/practice.h"

#include "logic/audio/mixer.h"
#include "logic/audio/spokencount.h"
#include "logic/practice/clickexport.h"

#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace metronome {

// Steps Accent → Normal → Soft → Silent; Silent falls out of the switch and wraps around to
// Accent.
BeatLevel nextLevel(BeatLevel level)
{
    switch (level) {
    case BeatLevel::Accent:
        return BeatLevel::Normal;
    case BeatLevel::Normal:
        return BeatLevel::Soft;
    case BeatLevel::Soft:
        return BeatLevel::Silent;
    case BeatLevel::Silent:
        break;
    }
    return BeatLevel::Accent;
}

// The gain scales a click relative to the run's volume; e.g. a subdivision plays at 0.3 of a
// normal beat.
float voiceGain(ClickVoice voice)
{
    switch (voice) {
    case ClickVoice::Accent:
    case ClickVoice::Normal:
    case ClickVoice::CountIn:
    case ClickVoice::CountInAccent:
    case ClickVoice::Poly: // its own volume is in the run's gain for it
        return 1.0f;
    case ClickVoice::Secondary:
        return 0.75f;
    case ClickVoice::Soft:
        return 0.45f;
    case ClickVoice::Subdivision:
        return 0.3f;
    case ClickVoice::Silent:
        break;
    }
    return 0.0f;
}

std::vector<BeatLevel> defaultLevels(int numerator)
{
    // The numerator is clamped to 1..kMaxPracticeBeats, so the vector is never empty and levels[0]
    // exists.
    std::vector<BeatLevel> levels(static_cast<size_t>(std::clamp(numerator, 1, kMaxPracticeBeats)), BeatLevel::Normal);
    levels[0] = BeatLevel::Accent;
    return levels;
}

std::vector<BeatLevel> effectiveLevels(const PracticeSettings &settings)
{
    std::vector<BeatLevel> levels = defaultLevels(settings.numerator);
    // Stored levels override the defaults beat by beat. Extra stored entries are ignored, and
    // missing ones keep the default (Accent first, then Normal).
    for (size_t i = 0; i < levels.size() && i < settings.levels.size(); ++i)
        levels[i] = settings.levels[i];
    return levels;
}

std::vector<int> defaultGroups(int numerator, int denominator)
{
    const int n = std::clamp(numerator, 1, kMaxPracticeBeats);
    // Eighth-note meters group in threes: 6/8 gives 3+3 and 12/8 gives 3+3+3+3, while 3/8 stays a
    // single group of 3. 5/8 and 7/8 take 2+3 and 2+2+3. Anything else is one group of the whole
    // bar.
    if (denominator == 8 && n > 3 && n % 3 == 0)
        return std::vector<int>(static_cast<size_t>(n / 3), 3);
    if (denominator == 8 && n == 5)
        return {2, 3};
    if (denominator == 8 && n == 7)
        return {2, 2, 3};
    return {n};
}

std::vector<int> effectiveGroups(const PracticeSettings &settings)
{
    const int n = std::clamp(settings.numerator, 1, kMaxPracticeBeats);
    int sum = 0;
    for (int g : settings.groups) {
        if (g <= 0)
            return defaultGroups(settings.numerator, settings.denominator);
        sum += g;
    }
    // Stored groups are used only when all are positive and they fill the bar exactly; e.g. 3+2
    // under 7/8 falls back to 2+2+3.
    if (settings.groups.empty() || sum != n)
        return defaultGroups(settings.numerator, settings.denominator);
    return settings.groups;
}

std::optional<std::vector<int>> parseGroups(const QString &text, int numerator)
{
    // Example: " 2 + 3 " with numerator 5 gives {2, 3}. "2+2" gives nothing (its sum is 4), and
    // "2++3" fails on its empty part.
    const QStringList parts = text.split(QLatin1Char('+'));
    std::vector<int> groups;
    int sum = 0;
    for (const QString &part : parts) {
        bool ok = false;
        const int g = part.trimmed().toInt(&ok);
        if (!ok || g <= 0 || g > kMaxPracticeBeats)
            return std::nullopt;
        sum += g;
        // The running sum is checked at each part, so input that overfills the bar is refused at
        // once.
        if (sum > numerator)
            return std::nullopt;
        groups.push_back(g);
    }
    if (sum != numerator)
        return std::nullopt;
    return groups;
}

QString groupsText(const std::vector<int> &groups)
{
    QStringList parts;
    for (int g : groups)
        parts << QString::number(g);
    return parts.join(QLatin1Char('+'));
}

// ---- Remembered values ------------------------------------------------------------------------

namespace {

// Holds one letter per BeatLevel, indexed by the level's integer value, so the order here must
// match the enum.
const char kLevelLetters[] = {'A', 'n', 's', '-'}; // in BeatLevel order

QString flagText(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

} // namespace

// Writes the settings as text: levels as letters (Accent, Normal, Normal, Soft become "Anns"),
// flags as true/false, modes as words, numbers in decimal. The tempo, numerator, denominator and
// accentFirst are not part of this map.
std::map<QString, QString> practiceValues(const PracticeSettings &s)
{
    QString levels;
    for (BeatLevel l : s.levels)
        levels += QLatin1Char(kLevelLetters[static_cast<int>(l)]);
    const char *stop = s.stopMode == StopMode::AfterMinutes ? "minutes"
                       : s.stopMode == StopMode::AfterBars  ? "bars"
                                                            : "never";
    return {
        {QStringLiteral("levels"), levels},
        {QStringLiteral("subdivision"), QString::number(s.subdivision)},
        {QStringLiteral("groups"), groupsText(s.groups)},
        {QStringLiteral("countIn"), QString::number(s.countInBars)},
        {QStringLiteral("trainer"), flagText(s.trainer)},
        {QStringLiteral("trainerTarget"), QString::number(s.trainerTarget)},
        {QStringLiteral("trainerStep"), QString::number(s.trainerStep)},
        {QStringLiteral("trainerEvery"), QString::number(s.trainerEvery)},
        {QStringLiteral("trainerUnit"),
         s.trainerUnit == TrainerUnit::Seconds ? QStringLiteral("seconds") : QStringLiteral("bars")},
        {QStringLiteral("trainerLoop"), flagText(s.trainerLoop)},
        {QStringLiteral("gap"), flagText(s.gap)},
        {QStringLiteral("gapPlay"), QString::number(s.gapPlayBars)},
        {QStringLiteral("gapMute"), QString::number(s.gapMuteBars)},
        {QStringLiteral("randomMute"), QString::number(s.randomMutePercent)},
        {QStringLiteral("seed"), QString::number(s.randomSeed)},
        {QStringLiteral("swing"), QString::number(s.swingPercent)},
        {QStringLiteral("poly"), QString::number(s.polyK)},
        {QStringLiteral("polySound"), s.polySound},
        {QStringLiteral("polyVolume"), QString::number(s.polyVolume)},
        {QStringLiteral("polyPan"), QString::number(s.polyPan)},
        {QStringLiteral("spokenCount"), QString::number(s.spokenCount)},
        {QStringLiteral("countVoice"), s.countVoice},
        {QStringLiteral("sample.accent"), s.samples[0]},
        {QStringLiteral("sample.group"), s.samples[1]},
        {QStringLiteral("sample.beat"), s.samples[2]},
        {QStringLiteral("sample.sub"), s.samples[3]},
        {QStringLiteral("sample.countin"), s.samples[4]},
        {QStringLiteral("sample.poly"), s.samples[5]},
        {QStringLiteral("stop"), QLatin1String(stop)},
        {QStringLiteral("stopMinutes"), QString::number(s.stopMinutes)},
        {QStringLiteral("stopBars"), QString::number(s.stopBars)},
        {QStringLiteral("exportRate"), QString::number(s.exportRate)},
        {QStringLiteral("exportBits"), QString::number(s.exportBits)},
    };
}

// Reads back what practiceValues writes. Every key is optional, and a missing, malformed or
// out-of-range value leaves its field as it was.
void applyPracticeValues(PracticeSettings &s, const std::map<QString, QString> &values)
{
    auto text = [&](const char *key) -> QString {
        const auto it = values.find(QLatin1String(key));
        return it == values.end() ? QString() : it->second;
    };
    auto number = [&](const char *key, int min, int max, int &into) {
        bool ok = false;
        const int v = text(key).toInt(&ok);
        if (ok && v >= min && v <= max)
            into = v;
    };
    auto flag = [&](const char *key, bool &into) {
        const QString t = text(key);
        if (t == QLatin1String("true") || t == QLatin1String("false"))
            into = t == QLatin1String("true");
    };
    const QString levels = text("levels");
    // Levels are taken only when every character is a known letter; a single unknown one rejects
    // the whole string.
    if (!levels.isEmpty() && levels.size() <= kMaxPracticeBeats) {
        std::vector<BeatLevel> parsed;
        for (QChar c : levels) {
            const char *at = std::find(std::begin(kLevelLetters), std::end(kLevelLetters), c.toLatin1());
            if (at == std::end(kLevelLetters) || c.unicode() > 127)
                break;
            parsed.push_back(static_cast<BeatLevel>(at - std::begin(kLevelLetters)));
        }
        if (parsed.size() == size_t(levels.size()))
            s.levels = parsed;
    }
    number("subdivision", 1, kMaxSubdivision, s.subdivision);
    // Groups are checked against s.numerator as it stands when this is called. A stored value that
    // does not fill that bar is dropped.
    if (const auto groups = parseGroups(text("groups"), std::clamp(s.numerator, 1, kMaxPracticeBeats)))
        s.groups = *groups;
    number("countIn", 0, kMaxCountInBars, s.countInBars);
    flag("trainer", s.trainer);
    // trainerTarget is read through an int and written back.
    int target = static_cast<int>(s.trainerTarget);
    number("trainerTarget", 1, 999, target);
    s.trainerTarget = target;
    number("trainerStep", 1, 999, s.trainerStep);
    number("trainerEvery", 1, 999, s.trainerEvery);
    if (text("trainerUnit") == QLatin1String("seconds"))
        s.trainerUnit = TrainerUnit::Seconds;
    else if (text("trainerUnit") == QLatin1String("bars"))
        s.trainerUnit = TrainerUnit::Bars;
    flag("trainerLoop", s.trainerLoop);
    flag("gap", s.gap);
    number("gapPlay", 0, 99, s.gapPlayBars);
    number("gapMute", 1, 99, s.gapMuteBars);
    number("randomMute", 0, 100, s.randomMutePercent);
    bool seedOk = false;
    // Any unsigned value is accepted as the seed, with no range check.
    const uint seed = text("seed").toUInt(&seedOk);
    if (seedOk)
        s.randomSeed = seed;
    number("swing", kMinSwing, kMaxSwing, s.swingPercent);
    int poly = s.polyK;
    number("poly", 0, kMaxPoly, poly);
    // Only 0 (off) or a count of kMinPoly or more is taken; a value between them keeps the old
    // one.
    if (poly == 0 || poly >= kMinPoly)
        s.polyK = poly;
    // Only a sound stem that soundStems() lists is accepted.
    if (soundStems().contains(text("polySound")))
        s.polySound = text("polySound");
    number("polyVolume", 0, 100, s.polyVolume);
    number("spokenCount", 0, 2, s.spokenCount);
    if (text("countVoice") == QLatin1String("en") || text("countVoice") == QLatin1String("fr"))
        s.countVoice = text("countVoice");
    for (int i = 0; i < kSampleLevels; ++i) {
        // A remembered sound that is gone leaves the click's own.
        const QString path =
            text((QStringLiteral("sample.") + QLatin1String(kSampleLevelNames[i])).toLatin1().constData());
        // An empty remembered path clears that level's own sound.
        if (path.isEmpty() || QFileInfo(path).isFile())
            s.samples[size_t(i)] = path;
    }
    number("polyPan", -100, 100, s.polyPan);
    const QString stop = text("stop");
    if (stop == QLatin1String("never"))
        s.stopMode = StopMode::Never;
    else if (stop == QLatin1String("minutes"))
        s.stopMode = StopMode::AfterMinutes;
    else if (stop == QLatin1String("bars"))
        s.stopMode = StopMode::AfterBars;
    number("stopMinutes", 1, 9999, s.stopMinutes);
    number("stopBars", 1, 9999, s.stopBars);
    int rate = s.exportRate;
    number("exportRate", 1, 1000000, rate);
    // Only the rates in kExportRates and the bit depths in kExportBits are kept.
    if (rate == 44100 || rate == 48000 || rate == 96000)
        s.exportRate = rate;
    int bits = s.exportBits;
    number("exportBits", 1, 64, bits);
    if (bits == 16 || bits == 24)
        s.exportBits = bits;
}

// ---- The run ---------------------------------------------------------------------------------

namespace {

// Rounds the quotient toward negative infinity, unlike C++ division: floorDiv(-1, 4) is -1, where
// -1 / 4 is 0. Beats before zero depend on this.
int64_t floorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Scrambles a 64-bit value into a well-spread hash. A beat's random mute therefore depends only on
// the seed and the beat, and is the same on every render.
uint64_t mix64(uint64_t x)
{
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

double clampTempo(double t)
{
    // A NaN or infinite tempo falls back to 120 instead of being clamped.
    if (!std::isfinite(t))
        return 120.0;
    return std::clamp(t, kMinPracticeTempo, kMaxPracticeTempo);
}

} // namespace

// rate_ is at least 1, so the frames-per-beat values are always finite.
PracticeRun::PracticeRun(const PracticeSettings &s, int sampleRate, int64_t startFrame)
    : rate_(std::max(1, sampleRate)),
      start_(startFrame)
{
    beatsPerBar_ = std::clamp(s.numerator, 1, kMaxPracticeBeats);
    subdivision_ = std::clamp(s.subdivision, 1, kMaxSubdivision);
    countInBeats_ = int64_t(std::clamp(s.countInBars, 0, kMaxCountInBars)) * beatsPerBar_;
    const std::vector<BeatLevel> levels = effectiveLevels(s);
    // The copy relies on effectiveLevels giving no more than kMaxPracticeBeats entries.
    std::copy(levels.begin(), levels.end(), levels_.begin());
    const std::vector<int> groups = effectiveGroups(s);
    int at = 0;
    // groupStart_ marks the first beat of each group; e.g. groups 2+2+3 mark beats 0, 2 and 4.
    for (int g : groups) {
        groupStart_[static_cast<size_t>(at)] = true;
        at += g;
    }
    // A single group gives no secondary accents, because its only start is the downbeat.
    secondary_ = groups.size() > 1;
    accentFirst_ = s.accentFirst;
    gap_ = s.gap && s.gapPlayBars >= 0 && s.gapMuteBars > 0;
    gapPlay_ = std::max(0, s.gapPlayBars);
    gapMute_ = std::max(0, s.gapMuteBars);
    mutePercent_ = std::clamp(s.randomMutePercent, 0, 100);
    seed_ = s.randomSeed;
    swing_ = std::clamp(s.swingPercent, kMinSwing, kMaxSwing) / 100.0;
    polyK_ = s.polyK >= kMinPoly && s.polyK <= kMaxPoly ? s.polyK : 0;
    polyVolume_ = std::clamp(s.polyVolume, 0, 100);
    polyPan_ = std::clamp(s.polyPan, -100, 100);
    spoken_ = std::clamp(s.spokenCount, 0, 2);
    spokenFrench_ = s.countVoice == QLatin1String("fr");

    // Tempo segments: the count-in at the start tempo, then the trainer's steps.
    const double startTempo = clampTempo(s.tempo);
    int64_t beat = 0;
    double pos = 0.0;
    // A segment records its first beat, its frame position, its frames per beat and its tempo. At
    // 48000 Hz and 120 BPM a beat lasts 60 × 48000 / 120 = 24000 frames.
    auto add = [&](double tempo) -> Segment & {
        Segment &seg = segments_[static_cast<size_t>(segmentCount_++)];
        seg = {beat, pos, 60.0 * rate_ / tempo, tempo};
        return seg;
    };
    // The count-in is a segment of its own at the start tempo, so the trainer's first step begins
    // with the first played bar.
    if (countInBeats_ > 0) {
        add(startTempo);
        pos = static_cast<double>(countInBeats_) * 60.0 * rate_ / startTempo;
        beat = countInBeats_;
    }
    const int rampFrom = segmentCount_;
    const double target = clampTempo(s.trainerTarget);
    const int step = std::max(1, s.trainerStep);
    const int every = std::max(1, s.trainerEvery);
    if (!s.trainer || target == startTempo) {
        add(startTempo);
    } else {
        const double dir = target > startTempo ? 1.0 : -1.0;
        double tempo = startTempo;
        for (;;) {
            add(tempo);
            // The loop reaches the target because an overshooting step is set to the target
            // exactly. kMaxSegments bounds a long ramp.
            if (tempo == target || segmentCount_ == kMaxSegments)
                break;
            int64_t beats = int64_t(every) * beatsPerBar_;
            if (s.trainerUnit == TrainerUnit::Seconds)
                beats = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(every * tempo / 60.0 - 1e-9)));
            pos += static_cast<double>(beats) * 60.0 * rate_ / tempo;
            beat += beats;
            tempo += dir * step;
            // Example: start 100, target 110, step 4 gives 100, 104, 108, then 112 is cut to 110.
            if ((dir > 0 && tempo > target) || (dir < 0 && tempo < target))
                tempo = target;
        }
        if (s.trainerLoop) {
            // The target lasts as long as any step, then the ramp starts over.
            const Segment &last = segments_[static_cast<size_t>(segmentCount_ - 1)];
            int64_t beats = int64_t(every) * beatsPerBar_;
            if (s.trainerUnit == TrainerUnit::Seconds)
                beats = std::max<int64_t>(1, static_cast<int64_t>(std::ceil(every * last.tempo / 60.0 - 1e-9)));
            const Segment &first = segments_[static_cast<size_t>(rampFrom)];
            loopFrom_ = rampFrom;
            // loopBeats_ and loopFrames_ span from the ramp's first segment to the end of the
            // target's dwell. Later beats fold back into this span.
            loopBeats_ = last.firstBeat + beats - first.firstBeat;
            loopFrames_ = last.position + static_cast<double>(beats) * 60.0 * rate_ / last.tempo - first.position;
        }
    }

    if (s.stopMode == StopMode::AfterBars)
        stopFrame_ = barFrame(std::max(0, s.stopBars));
    else if (s.stopMode == StopMode::AfterMinutes)
        stopFrame_ = barFrame(0) + std::llround(std::max(0, s.stopMinutes) * 60.0 * rate_);
}

// Finds the segment that holds a beat. Past the loop's end, the beat is folded back by whole loop
// periods, and the beats and frames taken off are returned through the shift arguments.
const PracticeRun::Segment &PracticeRun::segmentOf(int64_t beat, int64_t &beatShift, double &positionShift) const
{
    beatShift = 0;
    positionShift = 0.0;
    if (loopFrom_ >= 0) {
        const int64_t loopStart = segments_[static_cast<size_t>(loopFrom_)].firstBeat;
        if (beat >= loopStart + loopBeats_) {
            // Example: with a loop that starts at beat 8 and lasts 40 beats, beat 100 gives p = 2
            // and a shift of 80, so beat 20 is looked up.
            const int64_t p = (beat - loopStart) / loopBeats_;
            beatShift = p * loopBeats_;
            positionShift = static_cast<double>(p) * loopFrames_;
            beat -= beatShift;
        }
    }
    const auto end = segments_.begin() + segmentCount_;
    auto it =
        std::upper_bound(segments_.begin(), end, beat, [](int64_t b, const Segment &seg) { return b < seg.firstBeat; });
    // upper_bound finds the first segment that starts after the beat, and the one before it holds
    // the beat. A beat before every segment uses segment 0, extrapolated backward.
    return it == segments_.begin() ? segments_[0] : *(it - 1);
}

double PracticeRun::position(int64_t beat, double fraction) const
{
    int64_t shift = 0;
    double posShift = 0.0;
    const Segment &seg = segmentOf(beat, shift, posShift);
    const double x = static_cast<double>(beat - shift - seg.firstBeat) + fraction;
    // Frames are linear within a segment: the segment's start, plus the beats into it × frames per
    // beat, plus the loop's frame shift.
    return posShift + seg.position + x * 60.0 * rate_ / seg.tempo;
}

double PracticeRun::tempoAt(int64_t beat) const
{
    int64_t shift = 0;
    double posShift = 0.0;
    return segmentOf(beat, shift, posShift).tempo;
}

const core::SampleBuffer *PracticeRun::spokenBuffer(int64_t beat, int sub) const
{
    // The count-in's beats say their number; with every beat spoken, the beats too, and their
    // subdivisions their syllable.
    if (spoken_ == 0 || (beat >= countInBeats_ && spoken_ < 2))
        return nullptr;
    // The word is the beat's place in the bar for the beat itself, or the syllable from
    // subdivisionWord for a subdivision. A negative or unloaded index gives no spoken sound.
    const auto inBar = static_cast<int>(beat % beatsPerBar_);
    const int word = sub == 0 ? inBar
                              : core::subdivisionWord(beatsPerBar_, subdivision_, sub,
                                                      spokenFrench_ ? QStringLiteral("fr") : QStringLiteral("en"));
    return word >= 0 && size_t(word) < sounds_.words.size() ? sounds_.words[size_t(word)] : nullptr;
}

double PracticeRun::subFraction(int sub) const
{
    // Straight: k / d. Swung: the off-beat of each eighth moves to swing_ of it.
    if (subdivision_ == 2 && sub == 1)
        return swing_;
    if (subdivision_ == 4 && (sub == 1 || sub == 3))
        return (sub == 3 ? 0.5 : 0.0) + swing_ / 2.0;
    return static_cast<double>(sub) / subdivision_;
}

int64_t PracticeRun::onsetFrame(int64_t index) const
{
    // floorDiv keeps negative indices consistent: index -1 with subdivision 4 is beat -1, sub 3.
    const int64_t beat = floorDiv(index, subdivision_);
    const int sub = static_cast<int>(index - beat * subdivision_);
    return start_ + std::llround(position(beat, subFraction(sub)));
}

int64_t PracticeRun::polyFrame(int64_t bar, int j) const
{
    const int64_t b0 = countInBeats_ + bar * beatsPerBar_;
    const double from = position(b0);
    const double to = position(b0 + beatsPerBar_);
    // The bar's span is split into polyK_ equal parts, so a tempo change inside the bar stretches
    // the polyrhythm with it. For 3 over a bar of 96000 frames, the clicks fall at 0, 32000 and
    // 64000.
    return start_ + std::llround(from + static_cast<double>(j) * (to - from) / std::max(polyK_, 1));
}

// Estimates the onset index from the segment's tempo and starts two below it to absorb rounding.
// It then walks forward and back to the exact first onset at or after frame; both walks rely on
// onset frames never decreasing.
int64_t PracticeRun::firstOnsetAtOrAfter(int64_t frame) const
{
    const double rel = static_cast<double>(frame - start_);
    // A frame at or before the run's start gives index 0, so onsets before zero are never
    // rendered.
    if (rel <= 0.0)
        return 0;
    double reduced = rel;
    int64_t beatShift = 0;
    if (loopFrom_ >= 0) {
        const Segment &first = segments_[static_cast<size_t>(loopFrom_)];
        // Frames past the loop's end are folded back by whole loop periods, as segmentOf folds
        // beats.
        if (rel >= first.position + loopFrames_) {
            const int64_t p = static_cast<int64_t>((rel - first.position) / loopFrames_);
            reduced -= static_cast<double>(p) * loopFrames_;
            beatShift = p * loopBeats_;
        }
    }
    const auto end = segments_.begin() + segmentCount_;
    auto it = std::upper_bound(segments_.begin(), end, reduced,
                               [](double p, const Segment &seg) { return p < seg.position; });
    const Segment &seg = it == segments_.begin() ? segments_[0] : *(it - 1);
    const double beats = (reduced - seg.position) * seg.tempo / (60.0 * rate_);
    int64_t i = (seg.firstBeat + beatShift) * subdivision_ + static_cast<int64_t>(std::ceil(beats * subdivision_)) - 2;
    i = std::max<int64_t>(0, i);
    while (onsetFrame(i) < frame)
        ++i;
    while (i > 0 && onsetFrame(i - 1) >= frame)
        --i;
    return i;
}

bool PracticeRun::mutedBar(int64_t bar) const
{
    // The gap click: gapPlay_ bars sound, then gapMute_ bars are silent, from their first beat.
    return gap_ && bar >= 0 && bar % (gapPlay_ + gapMute_) >= gapPlay_;
}

bool PracticeRun::mutedBeat(int64_t beat) const
{
    if (beat < countInBeats_)
        return false;
    const int64_t p = beat - countInBeats_;
    if (mutedBar(p / beatsPerBar_))
        return true;
    if (mutePercent_ > 0) {
        // Hashing the seed with the played beat's number makes the muting repeatable on every
        // render and export. With mutePercent_ at 25, the beats whose hash mod 100 is below 25 are
        // muted.
        const uint64_t h = mix64((uint64_t(seed_) << 32) ^ uint64_t(p));
        if (static_cast<int>(h % 100) < mutePercent_)
            return true;
    }
    return false;
}

ClickVoice PracticeRun::patternVoice(int64_t beat, int sub) const
{
    const int inBar = static_cast<int>(beat % beatsPerBar_);
    // Count-in beats click only on the beat itself, with the bar's first beat as the count-in
    // accent. Their subdivisions stay silent.
    if (beat < countInBeats_) {
        if (sub != 0)
            return ClickVoice::Silent;
        return inBar == 0 ? ClickVoice::CountInAccent : ClickVoice::CountIn;
    }
    if (sub != 0)
        return ClickVoice::Subdivision;
    const bool groupAccent = secondary_ && groupStart_[static_cast<size_t>(inBar)];
    switch (levels_[static_cast<size_t>(inBar)]) {
    case BeatLevel::Accent:
        // With accentFirst_ off, an Accent level on the downbeat plays as an ordinary or a
        // group-accented beat.
        if (inBar == 0 && !accentFirst_)
            return groupAccent ? ClickVoice::Secondary : ClickVoice::Normal;
        return ClickVoice::Accent;
    case BeatLevel::Normal:
        return groupAccent ? ClickVoice::Secondary : ClickVoice::Normal;
    case BeatLevel::Soft:
        return ClickVoice::Soft;
    case BeatLevel::Silent:
        break;
    }
    return ClickVoice::Silent;
}

Onset PracticeRun::onset(int64_t index) const
{
    Onset o;
    o.index = index;
    o.frame = onsetFrame(index);
    o.beat = floorDiv(index, subdivision_);
    o.sub = static_cast<int>(index - o.beat * subdivision_);
    // Bars count from the end of the count-in, so count-in beats have negative bars. beatInBar is
    // 1-based.
    o.bar = floorDiv(o.beat - countInBeats_, beatsPerBar_);
    o.beatInBar = static_cast<int>(o.beat % beatsPerBar_) + 1;
    o.pattern = patternVoice(o.beat, o.sub);
    o.muted = mutedBeat(o.beat);
    // pattern keeps what the beat would play even when it is muted; voice is what actually sounds.
    o.voice = o.muted ? ClickVoice::Silent : o.pattern;
    o.tempo = tempoAt(o.beat);
    return o;
}

int64_t longestFrames(const PracticeSounds &sounds)
{
    int64_t longest = 0;
    // The longest sound decides how far back renderAdd must look for clicks still ringing into a
    // block. Null entries count as zero frames.
    for (const core::SampleBuffer *b :
         {sounds.plain, sounds.accented, sounds.countIn, sounds.countInAccent, sounds.poly})
        longest = std::max(longest, b ? b->frames() : 0);
    for (const core::SampleBuffer *b : sounds.own)
        longest = std::max(longest, b ? b->frames() : 0);
    for (const core::SampleBuffer *b : sounds.words)
        longest = std::max(longest, b ? b->frames() : 0);
    return longest;
}

const core::SampleBuffer *voiceBuffer(const PracticeSounds &sounds, ClickVoice voice)
{
    const auto own = [&sounds](SampleLevel level) { return sounds.own[static_cast<size_t>(level)]; };
    const auto first = [](const core::SampleBuffer *a, const core::SampleBuffer *b) { return a ? a : b; };
    // The user's own sample for the level wins, falling back through related levels to the
    // built-in sound. Secondary falls back to the accent, and Subdivision to the beat.
    switch (voice) {
    case ClickVoice::Accent:
        return first(own(SampleLevel::Accent), sounds.accented);
    case ClickVoice::Secondary:
        return first(own(SampleLevel::Group), first(own(SampleLevel::Accent), sounds.accented));
    case ClickVoice::Normal:
    case ClickVoice::Soft:
        return first(own(SampleLevel::Beat), sounds.plain);
    case ClickVoice::Subdivision:
        return first(own(SampleLevel::Sub), first(own(SampleLevel::Beat), sounds.plain));
    case ClickVoice::CountIn:
    case ClickVoice::CountInAccent:
        if (own(SampleLevel::CountIn))
            return own(SampleLevel::CountIn);
        break;
    case ClickVoice::Poly:
        return first(own(SampleLevel::Poly), sounds.poly);
    case ClickVoice::Silent:
        return nullptr;
    }
    // Only the count-in voices without an own sample reach this switch; they take the built-in
    // count-in pair.
    switch (voice) {
    case ClickVoice::Accent:
    case ClickVoice::Secondary:
        return sounds.accented;
    case ClickVoice::Normal:
    case ClickVoice::Soft:
    case ClickVoice::Subdivision:
        return sounds.plain;
    case ClickVoice::CountIn:
        return sounds.countIn;
    case ClickVoice::CountInAccent:
        return sounds.countInAccent;
    case ClickVoice::Poly:
        return sounds.poly;
    case ClickVoice::Silent:
        break;
    }
    return nullptr;
}

void PracticeRun::renderAdd(float *out, int64_t first, int frames) const
{
    // Renders every click from the first one, with kNever as the end click and the stop, and no
    // fade.
    renderAdd(out, first, frames, firstClick_, kNever, kNever, 0);
}

void PracticeRun::renderAdd(float *out, int64_t first, int frames, int64_t fromClick, int64_t toClick,
                            int64_t stopFrame, int fadeFrames) const
{
    const int64_t longest = metronome::longestFrames(sounds_);
    // With no sounds at all nothing can be heard, and there is no tail to look back over.
    if (longest == 0 || frames <= 0)
        return;
    const int64_t end = first + frames;
    // Rendering ends at the earlier of the caller's stop and the run's own stop.
    const int64_t stop = std::min(stopFrame, stopFrame_);
    const int64_t fromBeat = std::max<int64_t>(0, fromClick - firstClick_);
    const int64_t toBeat = toClick == kNever ? kNever : toClick - firstClick_;
    const core::StereoGain gain = core::clickGain(volume_, pan_);
    // Onsets up to longest - 1 frames before the block may still ring into it, so the scan starts
    // there. For example, a 2000-frame click at frame 9000 sounds into a block starting at 10000.
    // The scan also never starts before fromClick's beat.
    for (int64_t i = std::max(firstOnsetAtOrAfter(first - longest + 1), fromBeat * subdivision_);; ++i) {
        const int64_t at = onsetFrame(i);
        const int64_t beat = floorDiv(i, subdivision_);
        // Onset frames rise with i, so the first onset past the block, the stop or the end click
        // ends the loop.
        if (at >= end || at >= stop || beat >= toBeat)
            break;
        const int sub = static_cast<int>(i - beat * subdivision_);
        const ClickVoice voice = patternVoice(beat, sub);
        // A spoken word replaces the click only where the pattern sounds, so a silent beat is not
        // spoken.
        const core::SampleBuffer *spoken = voice == ClickVoice::Silent ? nullptr : spokenBuffer(beat, sub);
        const core::SampleBuffer *b = spoken ? spoken : voiceBuffer(sounds_, voice);
        // A muted beat only skips its sound; the loop goes on to the next onset.
        if (!b || mutedBeat(beat))
            continue;
        core::addClick(out, first, frames, *b, at, muteEnd_, gain, voiceGain(voice), stop, fadeFrames);
    }
    // The polyrhythm gets a pass of its own because its clicks do not fall on the subdivision
    // grid.
    if (polyK_ > 0 && voiceBuffer(sounds_, ClickVoice::Poly))
        renderPoly(out, first, frames, fromBeat, toBeat, stop, fadeFrames);
}

void PracticeRun::renderPoly(float *out, int64_t first, int frames, int64_t fromBeat, int64_t toBeat, int64_t stop,
                             int fadeFrames) const
{
    // The bars that can sound in [first, first + frames): from the one holding the earliest
    // onset whose tail may still sound.
    const int64_t end = first + frames;
    const core::SampleBuffer &sound = *voiceBuffer(sounds_, ClickVoice::Poly);
    // earliest is the beat of the first onset that might still ring. Starting one bar before that
    // beat's bar covers poly clicks that began in the previous bar.
    const int64_t earliest = floorDiv(firstOnsetAtOrAfter(first - sound.frames() + 1), subdivision_);
    // The poly gain scales the run's volume by polyVolume_ percent in integers: 80 × 50 / 100 =
    // 40.
    const core::StereoGain gain = core::clickGain(volume_ * polyVolume_ / 100, polyPan_);
    for (int64_t bar = std::max<int64_t>(0, floorDiv(earliest - countInBeats_, beatsPerBar_) - 1);; ++bar) {
        const int64_t b0 = countInBeats_ + bar * beatsPerBar_;
        if (beatFrame(b0) >= std::min(end, stop) || b0 >= toBeat)
            break;
        if (mutedBar(bar))
            continue;
        for (int j = 0; j < polyK_; ++j) {
            const int64_t at = polyFrame(bar, j);
            // A click belongs to the beat it falls in: a live change reaches it with that beat.
            const int64_t beat = b0 + int64_t(j) * beatsPerBar_ / polyK_;
            if (at >= end || at >= stop || beat >= toBeat)
                break;
            // A click whose tail ends before the block is skipped, but the loop goes on, because
            // later clicks may still reach it.
            if (beat < fromBeat || at + sound.frames() <= first)
                continue;
            core::addClick(out, first, frames, sound, at, muteEnd_, gain, voiceGain(ClickVoice::Poly), stop,
                           fadeFrames);
        }
    }
}

core::Click PracticeRun::click(int64_t n) const
{
    // Clicks are numbered from firstClick_, and beat counts from the run's first beat, count-in
    // included.
    const int64_t beat = n - firstClick_;
    core::Click c;
    c.index = n;
    c.frame = start_ + std::llround(position(beat));
    // floorDiv keeps the 1-based beat in range before the run: beat -1 in 4/4 gives 4.
    c.beat = beat - floorDiv(beat, beatsPerBar_) * beatsPerBar_ + 1;
    if (beat >= 0) {
        const ClickVoice v = patternVoice(beat, 0);
        c.accent = v == ClickVoice::Accent || v == ClickVoice::CountInAccent;
    }
    c.tempo = tempoAt(beat);
    return c;
}

core::BeatTime PracticeRun::beatTime(int64_t n) const
{
    const int64_t beat = n - firstClick_;
    const Onset o = onset(beat * subdivision_);
    core::BeatTime b;
    b.exactFrame = static_cast<double>(start_) + position(beat);
    b.beatInBar = o.beatInBar;
    b.beatsInBar = beatsPerBar_;
    b.bar = o.bar;
    b.countIn = beat < countInBeats_;
    b.accent = o.voice == ClickVoice::Accent || o.voice == ClickVoice::CountInAccent;
    // A beat is silent only when it has neither a click sample nor a spoken word.
    b.silent = voiceBuffer(sounds_, o.voice) == nullptr && spokenBuffer(beat, 0) == nullptr;
    b.subdivisions = b.countIn ? 1 : subdivision_;
    return b;
}

int64_t PracticeRun::subFrame(int64_t n, int k) const
{
    const int64_t beat = n - firstClick_;
    // Sub-clicks exist only for k inside the beat and after the count-in. -1 means none, and is
    // also given when the onset is muted or silent.
    if (k < 1 || k >= subdivision_ || beat < countInBeats_)
        return -1;
    const Onset o = onset(beat * subdivision_ + k);
    return o.voice == ClickVoice::Silent ? -1 : o.frame;
}

int64_t PracticeRun::firstClickAtOrAfter(int64_t frame) const
{
    // The first beat whose own onset is at or after frame: onset frames never decrease.
    const int64_t i = firstOnsetAtOrAfter(frame);
    // -floorDiv(-i, d) is the ceiling of i / d, the first whole beat at or after onset i; i = 5
    // with d = 4 gives beat 2.
    return -floorDiv(-i, subdivision_) + firstClick_;
}

// ---- Tap tempo -------------------------------------------------------------------------------

std::optional<double> TapTempo::tap(qint64 msecs)
{
    if (count_ > 0) {
        const qint64 last = taps_[static_cast<size_t>(count_ - 1)];
        // A gap longer than kResetMs, or a time not after the last tap, starts a new series.
        if (msecs - last > kResetMs || msecs <= last)
            count_ = 0;
    }
    // Only the latest kMaxTaps taps are kept; when the series is full, the oldest is dropped by
    // shifting the rest down.
    if (count_ == kMaxTaps) {
        std::move(taps_.begin() + 1, taps_.end(), taps_.begin());
        --count_;
    }
    taps_[static_cast<size_t>(count_++)] = msecs;
    if (count_ < 2)
        return std::nullopt;
    // Taps at 0, 500 and 1000 ms give a mean interval of 500 ms, which is 120 BPM.
    const double mean = static_cast<double>(taps_[static_cast<size_t>(count_ - 1)] - taps_[0]) / (count_ - 1);
    return 60000.0 / mean;
}

} // namespace metronome
