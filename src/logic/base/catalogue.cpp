#include "logic/base/catalogue.h"

#include "logic/base/resources.h"

#include <QHash>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// The three long texts are kept in their own file to keep this one readable.
#include "logic/base/longtexts.inc"

// Every entry lives in one translation context; its source text is the key ("Glob.NAME").
constexpr char kContext[] = "Glob";

// The loaded language tables, one per language tag, kept for the run. A tag whose languages
// have no table maps to nullptr, so its texts read as the English defaults.
QHash<QString, std::shared_ptr<QTranslator>> &tableCache()
{
    static QHash<QString, std::shared_ptr<QTranslator>> cache;
    return cache;
}

// The table for a language tag. An empty tag stands for the system's interface languages in
// order of preference, as QLocale::system().uiLanguages() reports them (on Linux: LANGUAGE,
// then LC_ALL, LC_MESSAGES, LANG). The languages are tried in that order, the way gettext
// treats LANGUAGE: the first one with a table wins ("de:fr" reads French, since there is no
// German table), English anywhere before it means the built-in English texts ("en:fr" reads
// English), and a list with no table at all ("de", "C") reads English too. Each language also
// matches a table of its base language: "fr-CA" reads metrivo_fr.
QString &chosenLanguage()
{
    static QString tag;
    return tag;
}

QTranslator *translatorFor(const QString &requested)
{
    const QString tag = requested.isEmpty() ? chosenLanguage() : requested;
    QHash<QString, std::shared_ptr<QTranslator>> &cache = tableCache();
    auto it = cache.find(tag);
    if (it != cache.end())
        return it->get();
    const QString dir = core::resourcePath(QStringLiteral("translations"));
    const QStringList languages = tag.isEmpty() ? QLocale::system().uiLanguages() : QLocale(tag).uiLanguages();
    std::shared_ptr<QTranslator> found;
    for (const QString &ui : languages) {
        const QLocale l(ui);
        if (l.language() == QLocale::English || dir.isEmpty())
            break;
        auto translator = std::make_shared<QTranslator>();
        if (translator->load(l, QStringLiteral("metrivo"), QStringLiteral("_"), dir)) {
            found = translator;
            break;
        }
    }
    cache.insert(tag, found);
    return found.get();
}

// The program's version is written once, as the build's project version; texts name it
// "{version}".
QString withVersion(QString text)
{
    text.replace(QLatin1String("{version}"), QLatin1String(METRIVO_VERSION));
    return text;
}

} // namespace

namespace Glob {

QString lookup(const QString &key, const QString &englishDefault, const QString &tag)
{
    QString text;
    if (QTranslator *t = translatorFor(tag))
        text = t->translate(kContext, key.toUtf8().constData());
    if (text.isEmpty())
        text = englishDefault;
    return withVersion(text);
}

#define METRIVO_ENTRY(name, english)                                                                                   \
    QString name(const QString &tag) { return lookup(QStringLiteral("Glob." #name), english, tag); }
#include "logic/base/catalogue_entries.inc"
#include "logic/base/catalogue_more.inc"
#undef METRIVO_ENTRY

QStringList entryNames()
{
    return {
#define METRIVO_ENTRY(name, english) QStringLiteral(#name),
#include "logic/base/catalogue_entries.inc"
#include "logic/base/catalogue_more.inc"
#undef METRIVO_ENTRY
    };
}

QString englishDefault(const QString &name)
{
#define METRIVO_ENTRY(n, english)                                                                                      \
    if (name == QLatin1String(#n))                                                                                     \
        return withVersion(english);
#include "logic/base/catalogue_entries.inc"
#include "logic/base/catalogue_more.inc"
#undef METRIVO_ENTRY
    return QString();
}

void forgetLoadedTables() { tableCache().clear(); }

void setInterfaceLanguage(const QString &tag)
{
    chosenLanguage() = tag;
    tableCache().remove(QString());
}

qint64 languageCodeFor(const QString &langName)
{
    if (langName.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return 1;
    if (langName.compare(QLatin1String("French"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

qint64 interfaceLanguage() { return languageCodeFor(L_Gen_Lang()); }

} // namespace Glob
