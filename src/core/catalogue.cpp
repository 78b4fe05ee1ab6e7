#include "catalogue.h"

#include "resources.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QTranslator>
#include <memory>

namespace {

// The three long texts are kept in their own file to keep this one readable.
#include "longtexts.inc"

const QString kContext = QStringLiteral("Glob");

// Translators are loaded once per language and kept for the run; a language with no
// table maps to nullptr, so its texts read as the English defaults.
QTranslator *translatorFor(const QString &tag)
{
    static QHash<QString, std::shared_ptr<QTranslator>> cache;
    auto it = cache.find(tag);
    if (it != cache.end())
        return it->get();
    const QLocale locale = tag.isEmpty() ? QLocale::system() : QLocale(tag);
    auto translator = std::make_shared<QTranslator>();
    const QString dir = core::resourcePath(QStringLiteral("translations"));
    std::shared_ptr<QTranslator> kept;
    // English is the built-in language: a system that prefers English before any language
    // with a table reads the defaults.
    for (const QString &ui : locale.uiLanguages()) {
        const QLocale l(ui);
        if (l.language() == QLocale::English)
            break;
        if (!dir.isEmpty() && translator->load(l, QStringLiteral("metrivo"), QStringLiteral("_"), dir)) {
            kept = translator;
            break;
        }
    }
    cache.insert(tag, kept);
    return kept.get();
}

} // namespace

namespace Glob {

QString lookup(const QString &key, const QString &englishDefault, const QString &tag)
{
    if (QTranslator *t = translatorFor(tag)) {
        const QString text = t->translate("Glob", key.toUtf8().constData());
        if (!text.isEmpty())
            return text;
    }
    return englishDefault;
}

#define METRIVO_ENTRY(name, english) \
    QString name(const QString &tag) { return lookup(QStringLiteral("Glob." #name), english, tag); }
#include "catalogue_entries.inc"
#undef METRIVO_ENTRY

QStringList entryNames()
{
    return {
#define METRIVO_ENTRY(name, english) QStringLiteral(#name),
#include "catalogue_entries.inc"
#undef METRIVO_ENTRY
    };
}

QString englishDefault(const QString &name)
{
#define METRIVO_ENTRY(n, english) \
    if (name == QLatin1String(#n)) \
        return english;
#include "catalogue_entries.inc"
#undef METRIVO_ENTRY
    return QString();
}

qint64 languageCodeFor(const QString &langName)
{
    if (langName.compare(QLatin1String("English"), Qt::CaseInsensitive) == 0)
        return 1;
    if (langName.compare(QLatin1String("French"), Qt::CaseInsensitive) == 0)
        return 2;
    return 1;
}

} // namespace Glob
