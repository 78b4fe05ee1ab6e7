// The text catalogue: English defaults, the French table, unlisted languages, the rules the
// other parts of the program rely on, and the fit of the long texts in their windows.
#include "logic/base/catalogue.h"
#include "logic/base/resources.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QTest>
#include <QTranslator>

namespace {

using Reader = QString (*)(const QString &);

// Every reader by entry name, so that tests go through the same functions as the program.
const QHash<QString, Reader> &readers()
{
    // The X-macro turns each METRIVO_ENTRY line of both entry files into a pair: the entry name as
    // text and a pointer to the Glob function of that name. The static map is built on the first
    // call and shared by every test. A name listed twice would leave a single key, which is why
    // catalogueHasEveryEntryOnce compares the map's size with the entry count.
    static const QHash<QString, Reader> map = {
#define METRIVO_ENTRY(name, english) {QStringLiteral(#name), &Glob::name},
#include "logic/base/catalogue_entries.inc"
#include "logic/base/catalogue_more.inc"
#undef METRIVO_ENTRY
    };
    return map;
}

// Menus and the items in them: caption key (or fixed caption) and item name. Captions are
// looked up again at run time by caption or by name, letter case ignored, so within one menu
// no caption may equal another item's caption or name.
struct MenuItem
{
    // When set, the caption is read through readers() in the language under test and fixedCaption
    // is ignored; the key must then be a name listed in the entry files.
    const char *captionKey; // entry name, or nullptr for a fixed caption
    // Used only when captionKey is nullptr; read as UTF-8, so it is the same in every language.
    const char *fixedCaption;
    // A caption may not equal another item's name either. Two items may share a name, as the two
    // calculator-help items do, and they then count as one item for that rule.
    const char *name;
};
struct Menu
{
    // Used only to label failure messages.
    const char *title;
    QList<MenuItem> items;
};
const QList<Menu> &menus()
{
    // Menus are checked one by one, so a caption may repeat in another menu, as "Woodblock" does
    // here as both a Sound item's name and a menu title.
    static const QList<Menu> list = {
        {"bar",
         {{"LM_FileMenu", nullptr, "FileMenu"},
          {"LM_EditMenu", nullptr, "EditMenu"},
          {"LM_Options", nullptr, "Options"},
          {"LM_HelpMenu", nullptr, "HelpMenu"}}},
        {"File", {{nullptr, "Save/View PDF", "Save"}, {nullptr, "Quit", "FileQuit"}}},
        {"Edit",
         {{"LM_EditCopy", nullptr, "EditCopy"},
          {"LM_EditPaste", nullptr, "EditPaste"},
          {"LM_EditSelAll", nullptr, "EditSelectAll"}}},
        {"Options",
         {{"L_MC_Title", nullptr, "RavArev"},
          {"L_DTD_Title", nullptr, "DtoDCalc"},
          {"LM_MetSnd", nullptr, "OptionsMetronomesound…"},
          {"LM_TempoSheet", nullptr, "TempoSheet"},
          {"LM_StorageDetails", nullptr, "StorageDetails"}}},
        {"Sound",
         {{"LM_MetWood", nullptr, "Woodblock"},
          {"LM_MetTrgl", nullptr, "MetTriangle"},
          {"LM_MetTamb", nullptr, "Tambourine"},
          {"LM_MetBell", nullptr, "Bell"},
          {"LM_MetDrum", nullptr, "Drums"},
          {"LM_MetMisc", nullptr, "MetMisc"}}},
        {"Woodblock",
         {{"LM_MetWood1", nullptr, "Woodblock1"},
          {"LM_MetWood2", nullptr, "Woodblock2"},
          {"LM_MetWood3", nullptr, "Woodblock3"}}},
        {"Triangle", {{"LM_MetTrgl1", nullptr, "MetTriangle1"}, {"LM_MetTrgl2", nullptr, "MetTriangle2"}}},
        {"Tambourine", {{"LM_MetTamb1", nullptr, "Tambourine1"}, {"LM_MetTamb2", nullptr, "Tambourine2"}}},
        {"Bell",
         {{"LM_MetBell1", nullptr, "MetBell1"},
          {"LM_MetBell2", nullptr, "MetBell2"},
          {"LM_MetBell3", nullptr, "MetBell3"},
          {"LM_MetBell4", nullptr, "MetBell4"},
          {"LM_MetBell5", nullptr, "MetBell5"}}},
        {"Drum",
         {{"LM_MetSnare", nullptr, "MetSnare"},
          {"LM_MetSticks", nullptr, "MetSticks"},
          {"LM_MetKick1", nullptr, "MetKick1"},
          {"LM_MetKick2", nullptr, "MetKick2"}}},
        {"Misc",
         {{"LM_MetKnock", nullptr, "MetKnock"},
          {"LM_MetSlap", nullptr, "MetSlap"},
          {"LM_MetClap", nullptr, "MetClap"}}},
        // The calculator-help item shows one of its two captions, depending on the page.
        {"Help",
         {{"LM_About", nullptr, "About"},
          {nullptr, "Preferences", "Preferences"},
          {"LM_MC_Help_txt", nullptr, "mcHelp"},
          {"LM_DTD_Help_txt", nullptr, "mcHelp"}}},
    };
    return list;
}

} // namespace

class TestCatalogue : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after every test function. It undoes the folder set by the two folder
    // tests so that later tests read the shipped tables again.
    void cleanup()
    {
        core::setResourcesFolder(QString());
        // Called after the folder change, in the same order the folder tests use, so that tables
        // read from the previous folder are not reused.
        Glob::forgetLoadedTables();
    }

    void catalogueHasEveryEntryOnce()
    {
        // The entry names come from both entry files, while the hand-built list below expands only
        // the first one. That is why the LM_ count here is 44 and not the 36 of the first file.
        const QStringList names = Glob::entryNames();
        QStringList original;
#define METRIVO_ENTRY(name, english) original << QStringLiteral(#name);
#include "logic/base/catalogue_entries.inc"
#undef METRIVO_ENTRY
        // The first file alone holds 108 entries, 36 of them menu captions.
        QCOMPARE(original.size(), 108);
        QCOMPARE(original.filter(QRegularExpression(QStringLiteral("^LM_"))).size(), 36);
        // The 36 menu captions of the original menus, the tempo sheet's item, the captions of
        // Save/View PDF, Quit and Preferences that once were fixed English texts, the storage
        // details' item, the Practice item, the Songs item and the own sounds' item.
        QCOMPARE(names.filter(QRegularExpression(QStringLiteral("^LM_"))).size(), 44);
        // The set only shrinks if some name occurs twice in the list.
        QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
        // The map has one key per distinct name from both files, so equal sizes also mean that the
        // readers and entryNames() list the same entries.
        QCOMPARE(readers().size(), names.size());
        // An unknown name gives a null string, which isNull() tells apart from an entry whose text
        // is empty.
        QVERIFY(Glob::englishDefault(QStringLiteral("NoSuchEntry")).isNull());
    }

    // English, and every language without a table, read the built-in English texts.
    void unlistedLanguagesReadEnglish_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("en") << "en";
        // A regional English tag must not look for a table of its own.
        QTest::newRow("en-GB") << "en-GB";
        QTest::newRow("de") << "de";
        QTest::newRow("ja") << "ja";
    }
    void unlistedLanguagesReadEnglish()
    {
        QFETCH(QString, tag);
        // Every entry is compared, so a single text that differs from its built-in English default
        // fails the row.
        for (const QString &name : Glob::entryNames())
            QCOMPARE(readers().value(name)(tag), Glob::englishDefault(name));
        QCOMPARE(Glob::L_Gen_Lang(tag), QStringLiteral("English"));
        // The language name read for an unlisted tag maps back to code 1, the same code
        // languageCode gives English.
        QCOMPARE(Glob::languageCodeFor(Glob::L_Gen_Lang(tag)), qint64(1));
    }

    // Texts whose blanks, line feeds and ellipses the result sentences and lists rely on.
    void exactEnglishDefaults_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        // The leading and trailing blanks are part of each text, because callers join these
        // fragments to numbers and words without adding blanks.
        QTest::newRow("dotted") << "L_MC_nt_dot"
                                << "dotted ";
        QTest::newRow("track") << "L_DTD_Trks"
                               << " track";
        QTest::newRow("storage fixed") << "L_DTD_SSFixed_txt"
                                       << "When the storage space is fixed at ";
        QTest::newRow("time fixed") << "L_DTD_RTFixed_txt"
                                    << "When the recording time is fixed at ";
        QTest::newRow("recording") << "L_DTD_ReNbTrx_txt"
                                   << " and you are recording ";
        QTest::newRow("quality") << "L_DTD_RecQual_txt"
                                 << " at a quality of ";
        QTest::newRow("able to record") << "L_DTD_TrkCnt"
                                        << ", you will be able to record ";
        QTest::newRow("for") << "L_DTD_for"
                             << " for ";
        QTest::newRow("need") << "L_DTD_needs_txt"
                              << ", you will need ";
        QTest::newRow("space") << "L_DTD_space_txt"
                               << " of space on your storage drive.";
        QTest::newRow("transfer") << "L_DTD_tr_txt"
                                  << "Your storage disk will need to be capable of transferring at least ";
        QTest::newRow("units") << "L_DTD_trUnits_txt"
                               << "Mbits of data per second.";
        QTest::newRow("rate label") << "L_DTD_TrRtxt"
                                    << "Transfer rate 1.06 Mbit/s";
        // The line feeds split this caption over three lines.
        QTest::newRow("link") << "L_Gen_Link"
                              << "Visit the\nCorvanta\nweb site";
        // The ellipsis is the single character U+2026, not three dots.
        QTest::newRow("sound menu") << "LM_MetSnd" << QStringLiteral("Metronome Sound\u2026");
        QTest::newRow("about item") << "LM_About" << QStringLiteral("About Metrivo\u2026");
        // The unit popup is one line per unit, read by position: seconds first, weeks last.
        QTest::newRow("time units") << "L_DTD_TU_Pop"
                                    << "sec(s)\nmin(s)\nhr(s)\nday(s)\nweek(s)";
        // Texts that were written into the pages before they became entries: English unchanged.
        QTest::newRow("manual tempo") << "L_MC_ManualBPM"
                                      << "Manual BPM";
        QTest::newRow("off") << "L_MC_Off"
                             << "Off";
        QTest::newRow("on") << "L_MC_On"
                            << "On";
        QTest::newRow("tempo placeholder") << "L_MC_TempoHint"
                                           << "Type number of beats here";
        // Texts that were written into the pages keep their exact English, even where that is an
        // identifier-like word.
        QTest::newRow("tempo tooltip") << "L_MC_TempoTip"
                                       << "tempo_int";
        QTest::newRow("128th") << "L_MC_tip_hte"
                               << "128th Note";
        QTest::newRow("64th") << "L_MC_tip_sf"
                              << "64th Note";
        QTest::newRow("32nd") << "L_MC_tip_th"
                              << "32nd Note";
        QTest::newRow("16th") << "L_MC_tip_sn"
                              << "16th Note";
        QTest::newRow("8th") << "L_MC_tip_ei"
                             << "8th Note";
        QTest::newRow("quarter") << "L_MC_tip_qt"
                                 << "Quarter Note";
        QTest::newRow("half") << "L_MC_tip_hf"
                              << "Half Note";
        QTest::newRow("whole") << "L_MC_tip_wh"
                               << "Whole Note";
        QTest::newRow("double whole") << "L_MC_tip_dw"
                                      << "Double Whole Note";
        QTest::newRow("dot") << "L_MC_tip_dt"
                             << "dot_dbl On/Off";
        QTest::newRow("marking list") << "L_MC_MarkTip"
                                      << "Metronome value";
        QTest::newRow("tuplet list") << "L_MC_TupTip"
                                     << "Tuplet type";
        QTest::newRow("icon") << "L_MC_MetTip"
                              << "Click to start or stop the metronome\nDouble-click to start or stop the animation";
        QTest::newRow("space message") << "L_DTD_SpaceRefMsg"
                                       << "You are using available disk space as a reference.\n\n"
                                          "This value will be calculated automatically.";
        QTest::newRow("time message") << "L_DTD_TimeRefMsg"
                                      << "You are using recording time as a reference.\n\n"
                                         "This value will be calculated automatically.";
        QTest::newRow("time arrow") << "L_DTD_ArrowRT"
                                    << "Select fixed recording time";
        QTest::newRow("space arrow") << "L_DTD_ArrowDS"
                                     << "Select fixed disk space";
        QTest::newRow("size units") << "L_DTD_KB"
                                    << "KB";
        QTest::newRow("terabytes") << "L_DTD_TB"
                                   << "TB";
        QTest::newRow("petabytes") << "L_DTD_PB"
                                   << "PB";
        QTest::newRow("decimal point") << "L_Gen_decSep"
                                       << ".";
        // The eight tuplet lines, in the order consistency() checks against the single tuplet
        // entries.
        QTest::newRow("tuplets") << "L_MC_tup_Pop"
                                 << "duplet : 2:3\ntriplet : 3:2\nquadruplet : 4:3\nquintuplet (binary) : 5:4\n"
                                    "quintuplet (ternary) : 5:6\nsextuplet : 6:4\nseptuplets (binary) : 7:8\n"
                                    "septuplets (ternary) : 7:6";
    }
    void exactEnglishDefaults()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        // The entry is read through its reader from readers(), the same function the program
        // calls.
        QCOMPARE(readers().value(name)(QStringLiteral("en")), expected);
    }

    // Only the opening of each help text is fixed, so the rest can be edited without breaking this
    // test.
    void longTextsBeginAsDocumented()
    {
        QVERIFY(Glob::L_MC_help_txt(QStringLiteral("en"))
                    .startsWith(QLatin1String(
                        "Both musicians and sound engineers can find a use for this little calculator. ")));
        QVERIFY(Glob::L_DTD_help_txt(QStringLiteral("en"))
                    .startsWith(
                        QLatin1String("Anyone working with \"Direct to Disk\" systems knows the hassle of working out "
                                      "recording time available on a given disk, at various sample rates, bit depths "
                                      "and numbers of tracks.")));
        const QString about = Glob::L_Gen_About_txt(QStringLiteral("en"));
        QVERIFY(about.contains(QLatin1String("Metrivo")));
        // The version comes from the build's METRIVO_VERSION macro and must end its line in the
        // About text.
        QVERIFY(about.contains(QLatin1String("Metrivo " METRIVO_VERSION "\n")));
        QVERIFY(about.contains(QLatin1String("Corvanta")));
    }

    void frenchTableCoversEveryEntry()
    {
        QTranslator table;
        // The shipped French table is loaded from the translations folder that core::resourcePath
        // gives, with the same QTranslator the program uses.
        QVERIFY(table.load(QStringLiteral("metrivo_fr"), core::resourcePath(QStringLiteral("translations"))));
        for (const QString &name : Glob::entryNames()) {
            // Each entry is looked up in context "Glob" with the source key "Glob." followed by
            // the entry name.
            QString text = table.translate("Glob", ("Glob." + name).toUtf8().constData());
            // QTranslator returns an empty string for a missing key, so an empty result here means
            // the entry has no French text.
            QVERIFY2(!text.isEmpty(), qPrintable(name));
            // Texts name the program's version as "{version}"; readers give the version itself.
            text.replace(QLatin1String("{version}"), QLatin1String(METRIVO_VERSION));
            // Apart from the version substitution, the reader must return the table text exactly.
            QCOMPARE(readers().value(name)(QStringLiteral("fr")), text);
        }
    }

    void frenchReadsFrench_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("fr") << "fr";
        QTest::newRow("fr-FR") << "fr-FR";
        // Regional French tags read the one French table.
        QTest::newRow("fr-CA reads the French table") << "fr-CA";
    }
    void frenchReadsFrench()
    {
        QFETCH(QString, tag);
        QCOMPARE(Glob::L_Gen_Lang(tag), QStringLiteral("French"));
        // The French language name maps to code 2.
        QCOMPARE(Glob::languageCodeFor(Glob::L_Gen_Lang(tag)), qint64(2));
        QCOMPARE(Glob::L_MC_nt_q(tag), QStringLiteral("noire"));
        QCOMPARE(Glob::L_MC_nt_e(tag), QStringLiteral("croche"));
        QCOMPARE(Glob::L_MC_nt_dot(tag), QStringLiteral(" pointée")); // French puts it after the name
        // The colon after the tuplet name follows a no-break space (U+00A0), while the ratio's
        // colon takes none.
        QCOMPARE(Glob::L_MC_tup_3(tag), QStringLiteral("triolet\u00a0: 3:2"));
        QCOMPARE(Glob::L_Gen_second(tag), QStringLiteral("seconde"));
        QVERIFY(Glob::L_MC_help_txt(tag).startsWith(QStringLiteral("Musiciens")));
    }

    void languageCode_data()
    {
        QTest::addColumn<QString>("langName");
        QTest::addColumn<qint64>("code");
        QTest::newRow("English") << "English" << qint64(1);
        // The name is compared with letter case ignored.
        QTest::newRow("english") << "english" << qint64(1);
        QTest::newRow("French") << "French" << qint64(2);
        QTest::newRow("french") << "french" << qint64(2);
        QTest::newRow("FRENCH") << "FRENCH" << qint64(2);
        // Only the English spelling of the language name gives 2; the French spelling falls back
        // to 1 like any unknown name.
        QTest::newRow("Français") << "Français" << qint64(1);
        QTest::newRow("German") << "German" << qint64(1);
        // The name is not trimmed, so a trailing blank makes it unknown.
        QTest::newRow("French with a blank") << "French " << qint64(1);
        // An empty name, like any unknown one, gives 1.
        QTest::newRow("empty") << "" << qint64(1);
    }
    void languageCode()
    {
        QFETCH(QString, langName);
        QFETCH(qint64, code);
        QCOMPARE(Glob::languageCodeFor(langName), code);
    }

    // The rules other parts rely on, in every language shipped.
    void consistency_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("English") << "en";
        QTest::newRow("French") << "fr";
    }
    void consistency()
    {
        QFETCH(QString, tag);
        // The Help menu is built with one key and found with the other.
        QCOMPARE(Glob::L_Gen_help(tag), Glob::LM_HelpMenu(tag));

        // The tuplet popup is read by position: its lines are the eight tuplet names in order.
        const QStringList tuplets = {Glob::L_MC_tup_2(tag),  Glob::L_MC_tup_3(tag),  Glob::L_MC_tup_4(tag),
                                     Glob::L_MC_tup_5B(tag), Glob::L_MC_tup_5T(tag), Glob::L_MC_tup_6(tag),
                                     Glob::L_MC_tup_7B(tag), Glob::L_MC_tup_7T(tag)};
        // The popup must be exactly the eight names joined by single line feeds, with no trailing
        // feed, so that line n of the popup is tuplet n.
        QCOMPARE(Glob::L_MC_tup_Pop(tag), tuplets.join(QLatin1Char('\n')));
        // The names must be distinct so that a chosen line leads back to one tuplet only.
        QCOMPARE(QSet<QString>(tuplets.begin(), tuplets.end()).size(), 8);

        // Seconds, minutes, hours, days, weeks: five lines, none empty, no trailing line feed.
        const QStringList units = Glob::L_DTD_TU_Pop(tag).split(QLatin1Char('\n'));
        // A trailing line feed would add a sixth, empty element: "a\nb\n" splits into three parts.
        QCOMPARE(units.size(), 5);
        for (const QString &u : units)
            QVERIFY(!u.trimmed().isEmpty());
        // A carriage return would stay at the end of a line after the split on line feeds.
        QVERIFY(!Glob::L_DTD_TU_Pop(tag).contains(QLatin1Char('\r')));

        // Menu captions are looked up by caption or item name: unique within each menu.
        for (const Menu &menu : menus()) {
            QStringList captions;
            QStringList names;
            for (const MenuItem &item : menu.items) {
                // Captions are read in the language under test, so both languages must keep the
                // menu rules.
                captions << (item.captionKey ? readers().value(QLatin1String(item.captionKey))(tag)
                                             : QString::fromUtf8(item.fixedCaption));
                names << QString::fromUtf8(item.name);
            }
            for (int i = 0; i < captions.size(); ++i) {
                QVERIFY2(!captions[i].isEmpty(), menu.title);
                for (int j = 0; j < captions.size(); ++j) {
                    // Items that share a name, like the two calculator-help items, may have a
                    // caption equal to that shared name.
                    const bool sameItem = names[i] == names[j];
                    // Two captions of one menu must differ even in letter case: "Edit" and "edit"
                    // fail.
                    if (i != j)
                        QVERIFY2(captions[i].compare(captions[j], Qt::CaseInsensitive) != 0,
                                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(menu.title), captions[i])));
                    // A caption may equal its own item's name, as the fixed "Preferences" caption
                    // does, but no other item's name.
                    if (!sameItem)
                        QVERIFY2(captions[i].compare(names[j], Qt::CaseInsensitive) != 0,
                                 qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(menu.title), captions[i])));
                }
            }
        }

        // Sentence fragments are joined to numbers and words by plain concatenation.
        const auto blankAt = [&](Reader r, bool front, bool back) {
            const QString s = r(tag);
            return s.startsWith(QLatin1Char(' ')) == front && s.endsWith(QLatin1Char(' ')) == back;
        };
        QVERIFY(blankAt(&Glob::L_DTD_Trks, true, false));
        QVERIFY(blankAt(&Glob::L_DTD_SSFixed_txt, false, true));
        QVERIFY(blankAt(&Glob::L_DTD_RTFixed_txt, false, true));
        QVERIFY(blankAt(&Glob::L_DTD_ReNbTrx_txt, true, true));
        QVERIFY(blankAt(&Glob::L_DTD_RecQual_txt, true, true));
        QVERIFY(blankAt(&Glob::L_DTD_TrkCnt, false, true));
        QVERIFY(blankAt(&Glob::L_DTD_for, true, true));
        QVERIFY(blankAt(&Glob::L_DTD_needs_txt, false, true));
        QVERIFY(blankAt(&Glob::L_DTD_space_txt, true, false));
        QVERIFY(blankAt(&Glob::L_DTD_tr_txt, false, true));
        // The dotted-note word is a prefix in English and a suffix in French.
        QVERIFY(blankAt(&Glob::L_MC_nt_dot, tag == QLatin1String("fr"), tag != QLatin1String("fr")));
        // These words carry no blanks of their own at either end.
        for (Reader word : {&Glob::L_Gen_and, &Glob::L_Gen_ie, &Glob::L_Gen_or, &Glob::L_Gen_theF, &Glob::L_MC_lasts,
                            &Glob::L_MC_toThe, &Glob::L_MC_AtTempoOf, &Glob::L_Gen_minute})
            QVERIFY(blankAt(word, false, false));
    }

    // French typography in every French text, so that new entries keep it: a no-break space
    // (U+00A0, or the narrow U+202F) before « : ; ! ? » and inside « », the typographic
    // apostrophe, no straight quotes. A colon between two digits is a ratio ("3:2") and takes
    // no space.
    void frenchTypography()
    {
        // Either no-break space is accepted.
        const auto noBreak = [](QChar c) { return c == QChar(0x00A0) || c == QChar(0x202F); };
        const QString fr = QStringLiteral("fr");
        int checked = 0;
        for (const QString &name : Glob::entryNames()) {
            const QString text = readers().value(name)(fr);
            // Entries whose French equals the English are skipped. L_Gen_decSep is always checked.
            if (text == Glob::englishDefault(name) && name != QLatin1String("L_Gen_decSep"))
                continue; // the same in both languages ("Tempo (BPM)", "Corvanta"...)
            ++checked;
            // Builds the failure message: the entry name, the index and the 24 characters around
            // it.
            const auto where = [&](qsizetype i) {
                return qPrintable(QStringLiteral("%1 at %2: \u2026%3\u2026")
                                      .arg(name)
                                      .arg(i)
                                      .arg(text.mid(qMax(0, int(i) - 12), 24)));
            };
            // Straight apostrophes and double quotes are refused anywhere in the text.
            QVERIFY2(!text.contains(QLatin1Char('\'')), where(text.indexOf(QLatin1Char('\''))));
            QVERIFY2(!text.contains(QLatin1Char('"')), where(text.indexOf(QLatin1Char('"'))));
            for (qsizetype i = 0; i < text.size(); ++i) {
                const QChar c = text[i];
                // At either end the neighbour is a null QChar, so a text starting with a colon
                // fails the no-break check.
                const QChar before = i > 0 ? text[i - 1] : QChar();
                const QChar after = i + 1 < text.size() ? text[i + 1] : QChar();
                // A colon between two digits is a ratio, as in "3:2", and is exempt.
                if (c == QLatin1Char(':') && before.isDigit() && after.isDigit())
                    continue;
                // Closing punctuation and the closing guillemet (U+00BB) need a no-break space
                // just before them.
                if (QStringLiteral(":;!?").contains(c) || c == QChar(0x00BB))
                    QVERIFY2(noBreak(before), where(i));
                // The opening guillemet (U+00AB) needs a no-break space just after it.
                if (c == QChar(0x00AB))
                    QVERIFY2(noBreak(after), where(i));
            }
        }
        // Makes sure the skip above has not left too few texts for the check to mean anything.
        QVERIFY(checked > 100);
        // The caption ends with the single ellipsis character.
        QCOMPARE(Glob::LM_TempoSheet(fr), QStringLiteral("Tableau des tempos\u2026"));
    }

    // The storage window's French texts: its menu caption, French units, and French typography
    // (a no-break space before : ; ! ?, the typographic apostrophe).
    void storageTextsInFrench()
    {
        const QString fr = QStringLiteral("fr");
        QCOMPARE(Glob::LM_StorageDetails(fr), QStringLiteral("Détails du stockage\u2026"));
        QCOMPARE(Glob::LM_StorageDetails(QStringLiteral("en")), QStringLiteral("Storage details\u2026"));
        // The unit lists are single lines with the units separated by blanks, from bytes upward.
        QCOMPARE(Glob::L_ST_UnitsDecimal(fr), QStringLiteral("o Ko Mo Go To Po Eo"));
        QCOMPARE(Glob::L_ST_UnitsBinary(fr), QStringLiteral("o Kio Mio Gio Tio Pio Eio"));
        QCOMPARE(Glob::L_ST_DecimalPoint(fr), QStringLiteral(","));
        // Matches ':', ';', '!' or '?' at the start of the text or after any character other than
        // the two no-break spaces. Unlike frenchTypography, it has no exemption for digit ratios.
        const QRegularExpression badSpace(QStringLiteral("(^|[^\u00A0\u202F])[:;!?]"));
        for (const QString &name : Glob::entryNames()) {
            // Only the storage window's entries (prefix L_ST_) and its menu caption are checked.
            if (!name.startsWith(QLatin1String("L_ST_")) && name != QLatin1String("LM_StorageDetails"))
                continue;
            const QString text = readers().value(name)(fr);
            QVERIFY2(!text.contains(badSpace), qPrintable(name + QLatin1String(": ") + text));
            QVERIFY2(!text.contains(QLatin1Char('\'')), qPrintable(name));
            // Lists read by position have as many lines in both languages.
            QCOMPARE(text.count(QLatin1Char('\n')), Glob::englishDefault(name).count(QLatin1Char('\n')));
        }
    }

    // The texts the pages show in French: nothing left in English.
    void frenchPageTexts_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("french");
        QTest::newRow("manual tempo") << "L_MC_ManualBPM"
                                      << "BPM manuel";
        QTest::newRow("switch off") << "L_MC_Off"
                                    << "Non";
        QTest::newRow("switch on") << "L_MC_On"
                                   << "Oui";
        QTest::newRow("kilobytes") << "L_DTD_KB"
                                   << "Ko";
        QTest::newRow("megabytes") << "L_DTD_MB"
                                   << "Mo";
        QTest::newRow("gigabytes") << "L_DTD_GB"
                                   << "Go";
        QTest::newRow("terabytes") << "L_DTD_TB"
                                   << "To";
        QTest::newRow("petabytes") << "L_DTD_PB"
                                   << "Po";
        QTest::newRow("decimal comma") << "L_Gen_decSep"
                                       << ",";
        QTest::newRow("rate label") << "L_DTD_TrRtxt" << QStringLiteral("D\u00e9bit 1,06 Mbit/s");
        // An empty expected text means the row only checks that the French differs from the
        // English.
        QTest::newRow("quit") << "LM_Quit" << QString();
        QTest::newRow("preferences") << "LM_Prefs" << QString();
        QTest::newRow("pdf") << "LM_SavePDF" << QString();
    }
    void frenchPageTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, french);
        const QString text = readers().value(name)(QStringLiteral("fr"));
        if (!french.isEmpty())
            QCOMPARE(text, french);
        // Every row, including those with a fixed expected text, must differ from the built-in
        // English.
        QVERIFY(text != Glob::englishDefault(name));
    }

    // The switch captions fit the 30-pixel tuplet switch (14 px Arial, 2 px of border each side).
    void switchCaptionsFit_data() { consistency_data(); }
    void switchCaptionsFit()
    {
        QFETCH(QString, tag);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        const QFontMetrics fm(font);
        for (const QString &caption : {Glob::L_MC_Off(tag), Glob::L_MC_On(tag)})
            QVERIFY2(fm.horizontalAdvance(caption) <= 30 - 4, qPrintable(caption));
    }

    // A French table that lacks keys: those read in English, the others in French.
    void partialTableFallsBackToEnglish()
    {
        // METRIVO_PARTIAL_FR_DIR is a folder given by the build that holds a French table lacking
        // some keys.
        core::setResourcesFolder(QStringLiteral(METRIVO_PARTIAL_FR_DIR));
        // Tables must be forgotten after the folder change so that the partial table is the one
        // read.
        Glob::forgetLoadedTables();
        const QString fr = QStringLiteral("fr");
        QCOMPARE(Glob::L_MC_nt_q(fr), QStringLiteral("noire"));
        // Keys present in the partial table read French, with their blanks kept.
        QCOMPARE(Glob::L_DTD_Trks(fr), QStringLiteral(" piste"));
        // Keys missing from it read their English default, one key at a time, not the whole table.
        QCOMPARE(Glob::L_MC_nt_h(fr), QStringLiteral("half note"));
        QCOMPARE(Glob::LM_MetSnd(fr), QStringLiteral("Metronome Sound\u2026"));
        QCOMPARE(Glob::L_MC_help_txt(fr), Glob::englishDefault(QStringLiteral("L_MC_help_txt")));
        // Its language name is in lower case: still French.
        QCOMPARE(Glob::L_Gen_Lang(fr), QStringLiteral("french"));
        // Lower case does not matter: the code is still 2, because languageCodeFor ignores letter
        // case.
        QCOMPARE(Glob::languageCodeFor(Glob::L_Gen_Lang(fr)), qint64(2));
    }

    void noTablesAtAllReadsEnglish()
    {
        core::setResourcesFolder(QStringLiteral(METRIVO_PARTIAL_FR_DIR "/translations")); // holds no translations/
        Glob::forgetLoadedTables();
        // Without any table, even the French tag reads the English language name.
        QCOMPARE(Glob::L_Gen_Lang(QStringLiteral("fr")), QStringLiteral("English"));
        QCOMPARE(Glob::L_MC_nt_q(QStringLiteral("fr")), QStringLiteral("quarter note"));
    }

    // The help viewer draws its text in 14 px Arial wrapped to its canvas, with the first
    // baseline 40 px below the canvas top, and scrolls it over a fixed range per calculator:
    // scroll maximum = estimate - canvas height (+ 80 for the music help). The whole text must be
    // reachable at the smallest and the largest window height.
    void helpTextsFitTheirScrollRange_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("music");
        QTest::newRow("music, English") << "en" << true;
        QTest::newRow("music, French") << "fr" << true;
        QTest::newRow("direct to disk, English") << "en" << false;
        QTest::newRow("direct to disk, French") << "fr" << false;
    }
    void helpTextsFitTheirScrollRange()
    {
        QFETCH(QString, tag);
        QFETCH(bool, music);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        // QFontInfo gives the family actually matched; a substitute font has different metrics, so
        // the test skips instead of failing.
        const QString family = QFontInfo(font).family();
        if (family != QLatin1String("Arial") && family != QLatin1String("Liberation Sans"))
            QSKIP("Arial and its metric twin Liberation Sans are not installed");
        const QFontMetrics fm(font);

        const QString text = music ? Glob::L_MC_help_txt(tag) : Glob::L_DTD_help_txt(tag);
        const int canvasWidth = 626;
        // The text is wrapped to 626 - 20 = 606 pixels. The 100000-pixel height only keeps the
        // bounding rectangle from clipping.
        const int textHeight = fm.boundingRect(QRect(0, 0, canvasWidth - 20, 100000), Qt::TextWordWrap, text).height();
        // The estimate is the fixed range each calculator uses, not something measured from the
        // text.
        const int estimate = music ? 1050 : 800;
        const int extra = music ? 80 : 0;
        const int firstBaseline = 40;
        for (int windowHeight : {500, 800}) {
            // The canvas grows one pixel per pixel of window: height 500 gives 364, height 800
            // gives 664.
            const int canvasHeight = 364 + (windowHeight - 500);
            // For example, the music help at height 500 gets 1050 - 364 + 80 = 766, and the other
            // help at height 800 gets 800 - 664 = 136.
            const int scrollMax = estimate - canvasHeight + extra;
            // A negative maximum would mean the help text could not scroll at all.
            QVERIFY(scrollMax >= 0);
            // The text's top is the first baseline less the ascent, moved up by the full scroll.
            // For a scroll of 136 the bottom is 40 - 136 - ascent + textHeight, and it must not
            // pass the canvas height.
            const int textBottom = firstBaseline - scrollMax - fm.ascent() + textHeight;
            QVERIFY2(textBottom <= canvasHeight,
                     qPrintable(QStringLiteral("text ends %1 px below the canvas at window height %2")
                                    .arg(textBottom - canvasHeight)
                                    .arg(windowHeight)));
        }
    }

    // The About notice shows in a 383 x 251 text area without scroll bars (4 px document margin).
    void aboutTextFitsItsArea_data() { consistency_data(); }
    void aboutTextFitsItsArea()
    {
        QFETCH(QString, tag);
        QFont font(QStringLiteral("Arial"));
        font.setPixelSize(14);
        const QString family = QFontInfo(font).family();
        if (family != QLatin1String("Arial") && family != QLatin1String("Liberation Sans"))
            QSKIP("Arial and its metric twin Liberation Sans are not installed");
        // The 4-pixel document margin on each side leaves 383 - 8 = 375 pixels of width and 243 of
        // height.
        const QRect r =
            QFontMetrics(font).boundingRect(QRect(0, 0, 383 - 8, 100000), Qt::TextWordWrap, Glob::L_Gen_About_txt(tag));
        // Word wrap can still exceed the width when a single word is longer than a line.
        QVERIFY(r.width() <= 383 - 8);
        QVERIFY(r.height() <= 251 - 8);
    }
};

// QTEST_MAIN with the GUI modules creates a GUI application object, which the font metrics need.
QTEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
