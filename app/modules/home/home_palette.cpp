/*
 * Looks up the home module's colours by name in one shared palette, read from the module's JSON
 * resource, and lists the names the module uses. The tile names in that list are the accents
 * home_sections.cpp passes in, so a new tile needs its accent added both to the list and to the
 * JSON file.
 */
#include "home_palette.h"

#include "design/palette.h"

namespace home_palette {

QColor color(const QString &name, bool dark)
{
    // The reference is bound on the first call and kept, so later calls go straight to the lookup
    // by name.
    static const Palette &palette = Palette::shared(QStringLiteral(":/home/palette.json"));
    return palette.color(name, dark);
}

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("tileQuest"),
        QStringLiteral("tileDictionary"),
        QStringLiteral("tileAlphabet"),
        QStringLiteral("tileTranslate"),
        QStringLiteral("tilePronunciation"),
        QStringLiteral("tileTraditional"),
        QStringLiteral("tileWordFlashcard"),
        QStringLiteral("tileSentenceFlashcard"),
        QStringLiteral("tileProgressive"),
        QStringLiteral("tileWordBookStore"),
        QStringLiteral("tileGrammar"),
        QStringLiteral("tileListening"),
        QStringLiteral("tileReading"),
        QStringLiteral("tileRadio"),
        QStringLiteral("tileEpubReader"),
        QStringLiteral("tileWordGames"),
        QStringLiteral("tileTextCheck"),
        QStringLiteral("tileTextReader"),
        QStringLiteral("tileMorphology"),
        QStringLiteral("tileStress"),
        QStringLiteral("tileHandwriting"),
        QStringLiteral("tileDialectMap"),
        QStringLiteral("tileBookResources"),
        QStringLiteral("tileWalkman"),
        QStringLiteral("greetingFrom"),
        QStringLiteral("greetingTo"),
        QStringLiteral("quoteFrom"),
        QStringLiteral("quoteTo"),
        QStringLiteral("quoteText"),
        QStringLiteral("quoteAccent")};
    return list;
}

} // namespace home_palette
