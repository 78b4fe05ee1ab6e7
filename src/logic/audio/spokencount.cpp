/*
 * Loads libespeak-ng on first use into a table of function pointers, starts it in synchronous mode
 * and installs a callback that appends each synthesized block, scaled from 16-bit to float, to the
 * vector passed as user data. speakWords holds the engine's lock, picks the French or English
 * voice, synthesizes each word into its own vector and turns it into a click sound at the caller's
 * rate through soundFromFrames; a word with no samples, or one that conversion refuses, leaves a
 * null entry. countWords and subdivisionWord share one layout: beat numbers first, then the
 * English syllables.
 */
#include "logic/audio/spokencount.h"

#include "logic/audio/dynlib.h"
#include "logic/audio/mixer.h"
#include "logic/audio/usersample.h"
#include "logic/base/catalogue.h"

#include <espeak-ng/speak_lib.h>

#include <mutex>

namespace core {

namespace {

// Each pointer takes its exact type from the library header's declaration, so the resolved symbols
// are called with the real prototypes.
struct EspeakLib
{
    decltype(&espeak_Initialize) initialize;
    decltype(&espeak_SetSynthCallback) setSynthCallback;
    decltype(&espeak_SetVoiceByName) setVoiceByName;
    decltype(&espeak_SetParameter) setParameter;
    decltype(&espeak_Synth) synth;
    decltype(&espeak_Synchronize) synchronize;
};

// The engine, opened once: its sample rate (0 when it could not start).
struct Engine
{
    const EspeakLib *api = nullptr;
    int rate = 0;
    std::mutex lock; // one synthesis at a time
};

// call_once lets the first caller load and start the engine while concurrent callers wait; a
// failed load or start leaves api null for the rest of the run, with no retry.
Engine &engine()
{
    static Engine e;
    static std::once_flag once;
    std::call_once(once, [] {
        // Static so that the address stored in e.api outlives this lambda.
        static EspeakLib api {};
        const bool loaded = dynlib::open("libespeak-ng.so.1", [](void *lib) {
            return dynlib::load(lib, api.initialize, "espeak_Initialize")
                   && dynlib::load(lib, api.setSynthCallback, "espeak_SetSynthCallback")
                   && dynlib::load(lib, api.setVoiceByName, "espeak_SetVoiceByName")
                   && dynlib::load(lib, api.setParameter, "espeak_SetParameter")
                   && dynlib::load(lib, api.synth, "espeak_Synth")
                   && dynlib::load(lib, api.synchronize, "espeak_Synchronize");
        });
        // One missing symbol is enough to leave the engine unusable.
        if (!loaded)
            return;
        // The returned value is taken as the engine's sample rate; zero or less counts as a failed
        // start.
        const int rate = api.initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        if (rate <= 0)
            return;
        // Each synthesis hands its samples to the vector given as its user data.
        api.setSynthCallback([](short *wav, int count, espeak_EVENT *events) -> int {
            // Blocks without samples or without a target vector are skipped; returning 0 lets
            // synthesis go on.
            if (wav && count > 0 && events && events->user_data) {
                auto *out = static_cast<std::vector<float> *>(events->user_data);
                // Example: a sample of 16384 becomes 0.5, and -32768 becomes -1.0.
                for (int i = 0; i < count; ++i)
                    out->push_back(float(wav[i]) / 32768.0f);
            }
            return 0;
        });
        e.api = &api;
        e.rate = rate;
    });
    return e;
}

} // namespace

SpokenWords speakWords(const QStringList &words, const QString &language, int rate)
{
    SpokenWords result;
    Engine &e = engine();
    if (!e.api) {
        result.error = Glob::L_SC_NoSpeech();
        return result;
    }
    // Held across the voice, the rate parameter and every synthesis, since these set the engine's
    // shared state and the callback's target for this call.
    const std::lock_guard<std::mutex> hold(e.lock);
    // Any language other than "fr" gets the English voice; the error names the language that was
    // asked for.
    if (e.api->setVoiceByName(language == QLatin1String("fr") ? "fr" : "en") != EE_OK) {
        result.error = Glob::L_SC_NoVoice().arg(language);
        return result;
    }
    e.api->setParameter(espeakRATE, 260, 0); // brisk: a word fits in a beat at fast tempos
    for (const QString &word : words) {
        std::vector<float> samples;
        const QByteArray text = word.toUtf8();
        // The size counts the terminating NUL; &samples comes back to the callback as
        // events->user_data.
        e.api->synth(text.constData(), size_t(text.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                     &samples);
        // Waits for the synthesis to end, so the vector is complete before it is read and before
        // it leaves scope.
        e.api->synchronize();
        // The engine's output is mono at e.rate; soundFromFrames trims leading quiet and
        // resamples, and its error text is dropped here, keeping only a possibly null buffer.
        const UserSample sound =
            samples.empty() ? UserSample {} : soundFromFrames(samples.data(), int64_t(samples.size()), 1, e.rate, rate);
        result.words.push_back(sound.buffer);
    }
    return result;
}

QStringList countWords(int beats, int subdivision, const QString &language)
{
    QStringList words;
    // Example: countWords(3, 4, "en") gives 1, 2, 3, e, and, a; in French it stops at 3.
    for (int b = 1; b <= beats; ++b)
        words << QString::number(b);
    if (language != QLatin1String("fr")) {
        if (subdivision == 4)
            words << QStringLiteral("e") << QStringLiteral("and") << QStringLiteral("a");
        else if (subdivision == 2)
            words << QStringLiteral("and");
        else if (subdivision == 3)
            words << QStringLiteral("and") << QStringLiteral("a");
    }
    return words;
}

int subdivisionWord(int beats, int subdivision, int sub, const QString &language)
{
    if (language == QLatin1String("fr") || sub < 1 || (subdivision != 2 && subdivision != 3 && subdivision != 4))
        return -1;
    // Example: beats 3, subdivision 4, sub 2 gives index 4, the "and" after "e".
    return beats + sub - 1;
}

} // namespace core
