#pragma once
// The text catalogue: every user-visible text that changes with the interface language.
// Each entry is read as Glob::NAME(tag); an empty tag means the system's interface language.
// English is compiled in; other languages come from the Qt Linguist tables installed in the
// resources folder (translations/metrivo_<lang>.qm). A missing table or key reads in English.
#include <QString>
#include <QStringList>

namespace Glob {

#define METRIVO_ENTRY(name, english) QString name(const QString &tag = QString());
#include "logic/base/catalogue_entries.inc"
#include "logic/base/catalogue_more.inc"
#undef METRIVO_ENTRY

// One lookup: the text stored for key ("Glob.NAME") in the language named by tag, or
// englishDefault when that language or key has no text. Every read does a fresh lookup.
QString lookup(const QString &key, const QString &englishDefault, const QString &tag = QString());

// Every entry's name, in catalogue order (used by tests and tools).
QStringList entryNames();
// The English default of an entry by name; a null string for an unknown name.
QString englishDefault(const QString &name);

// Forgets the language tables loaded so far; the next read loads them again from the current
// resources folder. The program never needs it (tables are fixed for the run); tests that
// point the resources folder elsewhere call it.
void forgetLoadedTables();

// The language the empty tag stands for: "" follows the system (the default), "en" or "fr" a
// user's choice. Set once at start-up, before any text is read.
void setInterfaceLanguage(const QString &tag);

// The language code derived from L_Gen_Lang: 1 English (and any other word), 2 French.
qint64 languageCodeFor(const QString &langName);
// The code of the interface language the texts are read in now.
qint64 interfaceLanguage();

} // namespace Glob
