#pragma once
// Spoken counts: words said by libespeak-ng (loaded with dlopen() on first use), made into click
// sounds at the mixer's rate like a sound of the user's own (usersample.h: the word starts at its
// first sample above -60 dBFS, so it lands on its beat).
//
// Words are made on the user-interface thread before a run or an export starts (the speech
// engine is one for the program and slow), never on the audio thread; the results are cached by
// the callers.
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace core {

struct SampleBuffer;

struct SpokenWords
{
    std::vector<std::shared_ptr<SampleBuffer>> words; // one a word asked for (null: unsaid)
    QString error; // why nothing could be said (no libespeak-ng, no voice)
};

// The words in language "en" or "fr", at `rate`.
SpokenWords speakWords(const QStringList &words, const QString &language, int rate);

// The count's words: the beat numbers 1..beats, then the syllables of a beat's subdivisions in
// English ("e", "and", "a" for sixteenths; "and" for eighths; "and", "a" for triplets). The
// syllables are English only.
QStringList countWords(int beats, int subdivision, const QString &language);
// Where a subdivision's syllable is in countWords(): beats + its index; -1 when it has none.
int subdivisionWord(int beats, int subdivision, int sub, const QString &language);

} // namespace core
