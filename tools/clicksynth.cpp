// Writes the metronome's click sounds as 48 kHz 16-bit mono WAVE files into the folder given.
//
//   clicksynth <folder>            writes the 30 files (15 clicks, each with its accent "H")
//   clicksynth --report <folder>   reads them back and prints level, length, onset, brightness
//
// Every sound is computed from fixed recipes and a fixed noise seed, so the output is the same
// on every build. Each click starts at once (the first sample is already on its attack), and
// its tail is faded to exactly zero. The accent of a pair is brighter (higher tuning, more
// upper partials or more noise) and louder than the plain click.
#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 48000;
constexpr double kPi = 3.14159265358979323846;
using Buffer = std::vector<double>;

// ---- building blocks ----------------------------------------------------------------------

class Noise
{
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 1u) { }
    double next() // uniform in [-1, 1)
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<double>(state_) / 2147483648.0 - 1.0;
    }

private:
    uint32_t state_;
};

// Second-order filter (the usual audio cookbook forms).
class Biquad
{
public:
    static Biquad bandPass(double f, double q) { return make(f, q, 0); }
    static Biquad highPass(double f, double q) { return make(f, q, 1); }
    static Biquad lowPass(double f, double q) { return make(f, q, 2); }
    double operator()(double x)
    {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    static Biquad make(double f, double q, int kind)
    {
        const double w = 2 * kPi * f / kRate, c = std::cos(w), alpha = std::sin(w) / (2 * q);
        Biquad b;
        double b0, b1, b2;
        if (kind == 0) {
            b0 = alpha;
            b1 = 0;
            b2 = -alpha;
        } else if (kind == 1) {
            b0 = (1 + c) / 2;
            b1 = -(1 + c);
            b2 = (1 + c) / 2;
        } else {
            b0 = (1 - c) / 2;
            b1 = 1 - c;
            b2 = (1 - c) / 2;
        }
        const double a0 = 1 + alpha;
        b.b0_ = b0 / a0;
        b.b1_ = b1 / a0;
        b.b2_ = b2 / a0;
        b.a1_ = -2 * c / a0;
        b.a2_ = (1 - alpha) / a0;
        return b;
    }
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

int frames(double ms) { return static_cast<int>(std::lround(ms * kRate / 1000.0)); }

double seconds(int i) { return static_cast<double>(i) / kRate; }

// A decaying sine partial: amplitude a, frequency f, decay time constant tau (seconds).
struct Partial
{
    double f, a, tau;
};

void addPartials(Buffer &b, const std::vector<Partial> &partials, double startMs = 0)
{
    const int s0 = frames(startMs);
    for (const Partial &p : partials) {
        for (int i = s0; i < static_cast<int>(b.size()); ++i) {
            const double t = seconds(i - s0);
            b[i] += p.a * std::exp(-t / p.tau) * std::sin(2 * kPi * p.f * t);
        }
    }
}

// Filtered noise under an exponential envelope, starting at startMs.
void addNoise(Buffer &b, Biquad filter, double a, double tau, uint32_t seed, double startMs = 0, double attackMs = 0.3)
{
    Noise n(seed);
    const int s0 = frames(startMs);
    for (int i = s0; i < static_cast<int>(b.size()); ++i) {
        const double t = seconds(i - s0);
        const double attack = std::min(1.0, t * 1000.0 / attackMs);
        b[i] += a * attack * std::exp(-t / tau) * filter(n.next());
    }
}

// A sine whose frequency glides exponentially from f0 towards f1 (kick drums).
void addSweep(Buffer &b, double f0, double f1, double glideTau, double a, double tau)
{
    double phase = 0;
    for (int i = 0; i < static_cast<int>(b.size()); ++i) {
        const double t = seconds(i);
        const double f = f1 + (f0 - f1) * std::exp(-t / glideTau);
        b[i] += a * std::exp(-t / tau) * std::sin(phase);
        phase += 2 * kPi * f / kRate;
    }
}

// Scales to the peak wanted, shapes the first half millisecond and fades the tail to zero.
void finish(Buffer &b, double peak, double fadeMs)
{
    const int attack = frames(0.25);
    for (int i = 0; i < attack && i < static_cast<int>(b.size()); ++i)
        b[i] *= 0.5 - 0.5 * std::cos(kPi * (i + 1) / (attack + 1));
    const int fade = std::min(frames(fadeMs), static_cast<int>(b.size()));
    const int n = static_cast<int>(b.size());
    for (int k = 0; k < fade; ++k) {
        const double g = 0.5 + 0.5 * std::cos(kPi * (k + 1) / fade); // 1 .. 0
        b[n - fade + k] *= g;
    }
    double m = 0;
    for (double v : b)
        m = std::max(m, std::fabs(v));
    if (m > 0) {
        for (double &v : b)
            v *= peak / m;
    }
    b.back() = 0.0;
}

// ---- the recipes ---------------------------------------------------------------------------
// `acc` is true for the accent variant.

constexpr double kPlainPeak = 0.50; // -6 dBFS
constexpr double kAccentPeak = 0.94; // -0.5 dBFS

double peakFor(bool acc) { return acc ? kAccentPeak : kPlainPeak; }

Buffer woodblock(bool acc, int variant)
{
    // A hollow block: a few inharmonic modes that die in a few tens of milliseconds.
    const double f = (variant == 1 ? 1150.0 : 780.0) * (acc ? 1.32 : 1.0);
    Buffer b(frames(variant == 1 ? 70 : 90));
    addPartials(b, {{f, 1.0, 0.018}, {f * 2.71, acc ? 0.45 : 0.22, 0.008}, {f * 4.16, acc ? 0.22 : 0.08, 0.004}});
    if (variant == 2) // a deeper, more hollow temple block
        addPartials(b, {{f * 0.5, 0.35, 0.02}});
    addNoise(b, Biquad::bandPass(f * 2, 1.5), acc ? 0.8 : 0.5, 0.0015, 11u + variant);
    finish(b, peakFor(acc), 15);
    return b;
}

Buffer triangle(bool acc, int variant)
{
    // A struck steel rod: high, inharmonic, ringing partials.
    const double f = (variant == 1 ? 1650.0 : 2300.0) * (acc ? 1.25 : 1.0);
    const double ring = variant == 1 ? 0.09 : 0.06;
    Buffer b(frames(variant == 1 ? 200 : 150));
    addPartials(b, {{f, 1.0, ring},
                    {f * 2.76, 0.6, ring * 0.8},
                    {f * 5.40, acc ? 0.5 : 0.3, ring * 0.6},
                    {f * 1.005, 0.5, ring}}); // a slight beat between two close modes
    addNoise(b, Biquad::highPass(6000, 0.7), acc ? 0.5 : 0.25, 0.002, 21u + variant);
    finish(b, peakFor(acc), 40);
    return b;
}

Buffer tambourine(bool acc, int variant)
{
    // Jingles: bright noise with metallic resonances; the second one is shaken (two strokes).
    Buffer b(frames(variant == 1 ? 110 : 140));
    const double bright = acc ? 1.4 : 1.0;
    auto stroke = [&](double startMs, double a, uint32_t seed) {
        addNoise(b, Biquad::bandPass(7000 * bright, 1.2), a, 0.030, seed, startMs);
        addNoise(b, Biquad::bandPass(10500 * bright, 2.0), a * 0.8, 0.025, seed + 7, startMs);
        addNoise(b, Biquad::bandPass(4800 * bright, 3.0), a * 0.6, 0.035, seed + 13, startMs);
    };
    stroke(0, 1.0, 31u);
    if (variant == 2)
        stroke(28, 0.6, 41u);
    addPartials(b, {{250, acc ? 0.25 : 0.15, 0.012}}); // the hand on the skin
    finish(b, peakFor(acc), 30);
    return b;
}

Buffer bell(bool acc, int variant)
{
    Buffer b(frames(200));
    if (variant == 1) {
        // A small hand bell: hum, prime, minor third, fifth, octave and upper partials.
        const double f = (acc ? 1320.0 : 990.0);
        addPartials(b, {{f * 0.5, 0.3, 0.12},
                        {f, 1.0, 0.09},
                        {f * 1.19, 0.5, 0.07},
                        {f * 1.5, 0.35, 0.06},
                        {f * 2.0, acc ? 0.6 : 0.35, 0.05},
                        {f * 2.66, acc ? 0.4 : 0.18, 0.035},
                        {f * 3.4, acc ? 0.25 : 0.08, 0.025}});
    } else {
        // A cowbell: two clanging square-ish tones through a band-pass.
        const double f = acc ? 700.0 : 545.0, g = f * 1.48;
        Buffer raw(b.size());
        for (int i = 0; i < static_cast<int>(raw.size()); ++i) {
            const double t = seconds(i);
            const double sq = std::tanh(4 * std::sin(2 * kPi * f * t)) + std::tanh(4 * std::sin(2 * kPi * g * t));
            raw[i] = sq * (0.7 * std::exp(-t / 0.012) + 0.3 * std::exp(-t / 0.06));
        }
        Biquad bp = Biquad::bandPass(acc ? 1400 : 1000, 1.4);
        for (size_t i = 0; i < raw.size(); ++i)
            b[i] = bp(raw[i]);
    }
    addNoise(b, Biquad::highPass(5000, 0.7), acc ? 0.3 : 0.1, 0.0015, 51u + variant);
    finish(b, peakFor(acc), 50);
    return b;
}

Buffer snare(bool acc)
{
    // Drum head tones under a burst of snare-wire noise.
    Buffer b(frames(140));
    addPartials(b, {{acc ? 205.0 : 185.0, 0.8, 0.025}, {acc ? 345.0 : 320.0, 0.4, 0.018}});
    addNoise(b, Biquad::bandPass(acc ? 5000 : 3500, 0.6), acc ? 2.6 : 1.8, 0.040, 61u);
    addNoise(b, Biquad::highPass(7000, 0.7), acc ? 1.2 : 0.4, 0.02, 67u);
    finish(b, peakFor(acc), 35);
    return b;
}

Buffer sticks(bool acc)
{
    // Two sticks struck together: a dry, very short crack.
    Buffer b(frames(45));
    const double f = acc ? 3000.0 : 2400.0;
    addPartials(b, {{f, 1.0, 0.006}, {f * 1.57, 0.6, 0.004}, {f * 2.4, acc ? 0.5 : 0.2, 0.003}});
    addNoise(b, Biquad::bandPass(f * 1.8, 1.0), acc ? 1.4 : 0.9, 0.0025, 71u);
    finish(b, peakFor(acc), 12);
    return b;
}

Buffer kick(bool acc, int variant)
{
    // A bass drum: a sine gliding down, with a beater click on top.
    Buffer b(frames(variant == 1 ? 150 : 120));
    if (variant == 1)
        addSweep(b, acc ? 190 : 150, 52, 0.025, 1.0, 0.07);
    else
        addSweep(b, acc ? 260 : 200, 62, 0.010, 1.0, 0.045); // tighter, punchier
    addNoise(b, Biquad::bandPass(acc ? 4000 : 2500, 0.8), acc ? 1.2 : 0.45, 0.003, 81u + variant);
    finish(b, peakFor(acc), 35);
    return b;
}

Buffer knock(bool acc)
{
    // Knuckles on a wooden door: low, muffled, very damped.
    Buffer b(frames(70));
    const double f = acc ? 330.0 : 240.0;
    addPartials(b, {{f, 1.0, 0.012}, {f * 2.3, 0.45, 0.007}, {f * 3.9, acc ? 0.35 : 0.12, 0.004}});
    addNoise(b, Biquad::lowPass(acc ? 3000 : 1800, 0.7), acc ? 1.0 : 0.7, 0.003, 91u);
    finish(b, peakFor(acc), 20);
    return b;
}

Buffer slap(bool acc)
{
    // An open hand on a thigh or a cajon face: a smack of noise over a soft thump.
    Buffer b(frames(80));
    addNoise(b, Biquad::bandPass(acc ? 2600 : 1700, 0.9), acc ? 2.8 : 2.0, 0.008, 101u);
    addPartials(b, {{acc ? 190.0 : 160.0, 0.6, 0.018}});
    finish(b, peakFor(acc), 20);
    return b;
}

Buffer clap(bool acc)
{
    // A hand clap: three quick bursts (the hands do not meet at once) and a short room tail.
    Buffer b(frames(130));
    const double f = acc ? 1800 : 1250;
    addNoise(b, Biquad::bandPass(f, 1.6), 1.0, 0.004, 111u, 0);
    addNoise(b, Biquad::bandPass(f, 1.6), 0.9, 0.004, 113u, 9);
    addNoise(b, Biquad::bandPass(f, 1.6), 1.0, 0.030, 117u, 18);
    if (acc)
        addNoise(b, Biquad::highPass(5000, 0.7), 0.5, 0.01, 119u, 0);
    finish(b, peakFor(acc), 35);
    return b;
}

struct Recipe
{
    const char *name;
    std::function<Buffer(bool)> make;
};

std::vector<Recipe> recipes()
{
    return {
        {"Woodblk1", [](bool a) { return woodblock(a, 1); }},
        {"Woodblk2", [](bool a) { return woodblock(a, 2); }},
        {"Triangle1", [](bool a) { return triangle(a, 1); }},
        {"Triangle2", [](bool a) { return triangle(a, 2); }},
        {"Tamb1", [](bool a) { return tambourine(a, 1); }},
        {"Tamb2", [](bool a) { return tambourine(a, 2); }},
        {"Bell1", [](bool a) { return bell(a, 1); }},
        {"Bell2", [](bool a) { return bell(a, 2); }},
        {"Snare", snare},
        {"Sticks", sticks},
        {"Kick1", [](bool a) { return kick(a, 1); }},
        {"Kick2", [](bool a) { return kick(a, 2); }},
        {"Knock", knock},
        {"Slap", slap},
        {"Clap", clap},
    };
}

// ---- WAVE files ----------------------------------------------------------------------------

void put16(std::ofstream &f, uint16_t v)
{
    const char b[2] = {static_cast<char>(v & 0xff), static_cast<char>(v >> 8)};
    f.write(b, 2);
}

void put32(std::ofstream &f, uint32_t v)
{
    put16(f, static_cast<uint16_t>(v & 0xffff));
    put16(f, static_cast<uint16_t>(v >> 16));
}

bool writeWave(const std::string &path, const Buffer &b)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f)
        return false;
    const uint32_t dataBytes = static_cast<uint32_t>(b.size() * 2);
    f.write("RIFF", 4);
    put32(f, 36 + dataBytes);
    f.write("WAVEfmt ", 8);
    put32(f, 16);
    put16(f, 1); // PCM
    put16(f, 1); // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    f.write("data", 4);
    put32(f, dataBytes);
    for (double v : b) {
        const long s = std::lround(std::clamp(v, -1.0, 1.0) * 32767.0);
        put16(f, static_cast<uint16_t>(static_cast<int16_t>(s)));
    }
    return static_cast<bool>(f);
}

// Reads back a file this tool wrote (mono 16-bit PCM, canonical header).
bool readWave(const std::string &path, std::vector<int16_t> &out)
{
    std::ifstream f(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (bytes.size() < 44 || std::string(bytes.data(), 4) != "RIFF")
        return false;
    out.resize((bytes.size() - 44) / 2);
    for (size_t i = 0; i < out.size(); ++i) {
        const auto lo = static_cast<uint8_t>(bytes[44 + 2 * i]);
        const auto hi = static_cast<uint8_t>(bytes[45 + 2 * i]);
        out[i] = static_cast<int16_t>(static_cast<uint16_t>(lo | (hi << 8)));
    }
    return true;
}

// Spectral centroid (Hz) of the first 4096 samples under a Hann window.
double centroid(const std::vector<int16_t> &s)
{
    const int n = 4096;
    std::vector<std::complex<double>> x(n);
    for (int i = 0; i < n && i < static_cast<int>(s.size()); ++i)
        x[i] = s[i] * (0.5 - 0.5 * std::cos(2 * kPi * i / (n - 1)));
    // In-place radix-2 FFT.
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (int len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * kPi / len);
        for (int i = 0; i < n; i += len) {
            std::complex<double> wk = 1;
            for (int k = 0; k < len / 2; ++k, wk *= w) {
                const auto u = x[i + k], v = x[i + k + len / 2] * wk;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
    double num = 0, den = 0;
    for (int k = 1; k < n / 2; ++k) {
        const double m = std::abs(x[k]);
        num += m * k * kRate / n;
        den += m;
    }
    return den > 0 ? num / den : 0;
}

int report(const std::string &dir)
{
    std::printf("%-11s %8s %8s %8s %8s %9s %6s\n", "file", "peak dB", "rms dB", "len ms", "onset ms", "centr Hz",
                "last");
    int bad = 0;
    for (const Recipe &r : recipes()) {
        for (bool acc : {false, true}) {
            const std::string name = std::string(r.name) + (acc ? "H" : "");
            std::vector<int16_t> s;
            if (!readWave(dir + "/" + name + ".wav", s) || s.empty()) {
                std::printf("%-11s missing\n", name.c_str());
                ++bad;
                continue;
            }
            double peak = 0, sum = 0;
            for (int16_t v : s) {
                peak = std::max(peak, std::fabs(v / 32768.0));
                sum += (v / 32768.0) * (v / 32768.0);
            }
            // RMS over the first 50 ms: the loudness of the click itself, not of its tail.
            double head = 0;
            const int h = std::min<int>(frames(50), static_cast<int>(s.size()));
            for (int i = 0; i < h; ++i)
                head += (s[i] / 32768.0) * (s[i] / 32768.0);
            int onset = 0;
            while (onset < static_cast<int>(s.size()) && std::fabs(s[onset] / 32768.0) < 0.1 * peak)
                ++onset;
            std::printf("%-11s %8.1f %8.1f %8.1f %8.2f %9.0f %6d\n", name.c_str(), 20 * std::log10(peak),
                        10 * std::log10(head / h), 1000.0 * s.size() / kRate, 1000.0 * onset / kRate, centroid(s),
                        s.back());
            if (s.back() != 0 || onset > frames(1))
                ++bad;
        }
    }
    return bad == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 3 && std::string(argv[1]) == "--report")
        return report(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: clicksynth <folder> | clicksynth --report <folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    // Every sound of the program's list, each from its recipe.
    static const char *const stems[] = {
#define METRIVO_SOUND(stem, item, familyName, family, entry) #stem,
#include "logic/audio/sounds.def"
#undef METRIVO_SOUND
    };
    const std::vector<Recipe> all = recipes();
    for (const char *stem : stems) {
        const auto r =
            std::find_if(all.begin(), all.end(), [stem](const Recipe &x) { return std::string(x.name) == stem; });
        if (r == all.end()) {
            std::fprintf(stderr, "clicksynth: no recipe for %s\n", stem);
            return 1;
        }
        for (bool acc : {false, true}) {
            const std::string path = dir + "/" + r->name + (acc ? "H" : "") + ".wav";
            if (!writeWave(path, r->make(acc))) {
                std::fprintf(stderr, "clicksynth: cannot write %s\n", path.c_str());
                return 1;
            }
        }
    }
    return 0;
}
