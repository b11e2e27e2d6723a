/*
 * Looks up the word games' colours and icons by name. Colours come from a shared palette read from
 * a resource path, while icons are tables in the code, held either as vector paths or as glyph
 * names. The tables are built on first use and kept until the program ends. One key ties a game's
 * look together: "puzzle" names its icon here and, with "Game" added, its colour.
 */
#include "word_games_style.h"

#include "design/palette.h"

#include <QHash>

namespace {

const Palette &palette()
{
    // The static reference is bound at the first colour asked for, so Palette::shared is called
    // once and later lookups reuse its result. The ":/" prefix makes this a Qt resource, which has
    // to be built into the program under exactly this path.
    static const Palette &palette = Palette::shared(QStringLiteral(":/word_games/palette.json"));
    return palette;
}

} // namespace

QColor WordGamesStyle::color(const QString &name, bool dark) { return palette().color(name, dark); }

const QStringList &WordGamesStyle::colorNames()
{
    // Kept by hand: a colour added to the palette does not show up here by itself. The names
    // ending in "Game" are the ones gameColor() puts together, so a new game key needs its entry
    // too. Callers get a reference to this one static list, which stays valid after the call.
    static const QStringList names{
        QStringLiteral("right"), QStringLiteral("wrong"), QStringLiteral("orange"), QStringLiteral("blue"),
        QStringLiteral("amber"), QStringLiteral("onAmber"), QStringLiteral("darkOrange"), QStringLiteral("hurt"),
        QStringLiteral("answeredGrey"), QStringLiteral("dialogSurface"), QStringLiteral("emptyText"),
        QStringLiteral("adventureGame"),
        QStringLiteral("matchPairsGame"), QStringLiteral("puzzleGame"), QStringLiteral("wordChainGame"),
        QStringLiteral("wordSpotGame"), QStringLiteral("crosswordGame"),
    };
    return names;
}

QString WordGamesStyle::gameColor(const QString &icon)
{
    // The key "matchPairs" becomes the colour name "matchPairsGame". HexRgb leaves out the alpha
    // channel, and only the upper-casing makes the digits capitals: red 255, green 152, blue 0
    // would give "#FF9800".
    return color(icon + QLatin1String("Game")).name(QColor::HexRgb).toUpper();
}

QString WordGamesStyle::iconPath(const QString &name)
{
    // SVG path data by icon name. Neighbouring literals are joined with nothing between them, so a
    // break between two numbers has to keep its blank: in "matchPairs", "zM8 " and "13h8v" give
    // "zM8 13h8v", and without the blank the numbers would run together as 813. A break before a
    // minus sign or a command letter needs none, as in "lightbulb", where "-.85" is followed by
    // "-.6C7.8".
    static const QHash<QString, QString> paths{
        {QStringLiteral("book"), QStringLiteral("M18 2H6c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h12c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM6 4h5v8l-2.5-1.5L6 12V4z")},
        {QStringLiteral("chevron"), QStringLiteral("M10 6L8.59 7.41 13.17 12l-4.58 4.59L10 18l6-6z")},
        {QStringLiteral("games"), QStringLiteral("M15 7.5V2H9v5.5l3 3 3-3zM7.5 9H2v6h5.5l3-3-3-3zM9 16.5V22h6v-5.5l-3-3-3 3zM16.5 9l-3 3 3 3H22V9h-5.5z")},
        {QStringLiteral("matchPairs"),
         QStringLiteral("M3.9 12c0-1.71 1.39-3.1 3.1-3.1h4V7H7c-2.76 0-5 2.24-5 5s2.24 5 5 5h4v-1.9H7c-1.71 0-3.1-1.39-3.1-3.1zM8 "
                        "13h8v-2H8v2zm9-6h-4v1.9h4c1.71 0 3.1 1.39 3.1 3.1s-1.39 3.1-3.1 3.1h-4V17h4c2.76 0 5-2.24 5-5s-2.24-5-5-5z")},
        {QStringLiteral("puzzle"),
         QStringLiteral("M20.5 11H19V7c0-1.1-.9-2-2-2h-4V3.5C13 2.12 11.88 1 10.5 1S8 2.12 8 3.5V5H4c-1.1 0-1.99.9-1.99 2v3.8H3.5c1.49 "
                        "0 2.7 1.21 2.7 2.7s-1.21 2.7-2.7 2.7H2V20c0 1.1.9 2 2 2h3.8v-1.5c0-1.49 1.21-2.7 2.7-2.7 1.49 0 2.7 1.21 "
                        "2.7 2.7V22H17c1.1 0 2-.9 2-2v-4h1.5c1.38 0 2.5-1.12 2.5-2.5S21.88 11 20.5 11z")},
        {QStringLiteral("wordChain"),
         QStringLiteral("M18.6 6.62c-1.44 0-2.8.56-3.77 1.53L12 10.66 10.48 12h.01L7.8 14.39c-.64.64-1.49.99-2.4.99-1.87 "
                        "0-3.39-1.51-3.39-3.38S3.53 8.62 5.4 8.62c.91 0 1.76.35 2.44 1.03l1.13 1 1.51-1.34L9.22 8.2C8.2 7.18 6.84 "
                        "6.62 5.4 6.62 2.42 6.62 0 9.04 0 12s2.42 5.38 5.4 5.38c1.44 0 2.8-.56 3.77-1.53l2.83-2.5.01.01L13.52 "
                        "12h-.01l2.69-2.39c.64-.64 1.49-.99 2.4-.99 1.87 0 3.39 1.51 3.39 3.38s-1.52 3.38-3.39 3.38c-.9 "
                        "0-1.76-.35-2.44-1.03l-1.14-1.01-1.51 1.34 1.27 1.12c1.02 1.01 2.37 1.57 3.82 1.57 2.98 0 5.4-2.41 "
                        "5.4-5.38s-2.42-5.37-5.4-5.37z")},
        {QStringLiteral("wordSpot"),
         QStringLiteral("M20 19.59V8l-6-6H6c-1.1 0-1.99.9-1.99 2L4 20c0 1.1.89 2 1.99 2H18c.45 0 .85-.15 "
                        "1.19-.4l-4.43-4.43c-.8.52-1.74.83-2.76.83-2.76 0-5-2.24-5-5s2.24-5 5-5 5 2.24 5 5c0 1.02-.31 1.96-.83 "
                        "2.75L20 19.59zM9 13c0 1.66 1.34 3 3 3s3-1.34 3-3-1.34-3-3-3-3 1.34-3 3z")},
        {QStringLiteral("crossword"),
         QStringLiteral("M20 2H4c-1.1 0-2 .9-2 2v16c0 1.1.9 2 2 2h16c1.1 0 2-.9 2-2V4c0-1.1-.9-2-2-2zM8 20H4v-4h4v4zm0-6H4v-4h4v4zm0-6H4V4h4v4z"
                        "m6 12h-4v-4h4v4zm0-6h-4v-4h4v4zm0-6h-4V4h4v4zm6 12h-4v-4h4v4zm0-6h-4v-4h4v4zm0-6h-4V4h4v4z")},
        {QStringLiteral("flag"), QStringLiteral("M14.4 6L14 4H5v17h2v-7h5.6l.4 2h7V6z")},
        {QStringLiteral("star"), QStringLiteral("M12 17.27L18.18 21l-1.64-7.03L22 9.24l-7.19-.61L12 2 9.19 8.63 2 9.24l5.46 4.73L5.82 21z")},
        {QStringLiteral("trendingUp"), QStringLiteral("M16 6l2.29 2.29-4.88 4.88-4-4L2 16.59 3.41 18l6-6 4 4 6.3-6.29L22 12V6z")},
        {QStringLiteral("timer"),
         QStringLiteral("M15 1H9v2h6V1zm-4 13h2V8h-2v6zm8.03-6.61l1.42-1.42c-.43-.51-.9-.99-1.41-1.41l-1.42 1.42C16.07 4.74 14.12 4 "
                        "12 4c-4.97 0-9 4.03-9 9s4.02 9 9 9 9-4.03 9-9c0-2.12-.74-4.07-1.97-5.61zM12 20c-3.87 0-7-3.13-7-7s3.13-7 "
                        "7-7 7 3.13 7 7-3.13 7-7 7z")},
        {QStringLiteral("lightbulb"),
         QStringLiteral("M9 21c0 .55.45 1 1 1h4c.55 0 1-.45 1-1v-1H9v1zm3-19C8.14 2 5 5.14 5 9c0 2.38 1.19 4.47 3 5.74V17c0 .55.45 "
                        "1 1 1h6c.55 0 1-.45 1-1v-2.26c1.81-1.27 3-3.36 3-5.74 0-3.86-3.14-7-7-7zm2.85 11.1l-.85.6V16h-4v-2.3l-.85"
                        "-.6C7.8 12.16 7 10.63 7 9c0-2.76 2.24-5 5-5s5 2.24 5 5c0 1.63-.8 3.16-2.15 4.1z")},
        {QStringLiteral("swap"), QStringLiteral("M6.99 11L3 15l3.99 4v-3H14v-2H6.99v-3zM21 9l-3.99-4v3H10v2h7.01v3L21 9z")},
        {QStringLiteral("check"),
         QStringLiteral("M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm-2 15l-5-5 1.41-1.41L10 14.17l7.59-7.59L19 8l-9 9z")},
        {QStringLiteral("question"),
         QStringLiteral("M11 18h2v-2h-2v2zm1-16C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 10-10S17.52 2 12 2zm0 18c-4.41 0-8-3.59-8-8s3.59-8 "
                        "8-8 8 3.59 8 8-3.59 8-8 8zm0-14c-2.21 0-4 1.79-4 4h2c0-1.1.9-2 2-2s2 .9 2 2c0 2-3 1.75-3 5h2c0-2.25 3-2.5 "
                        "3-5 0-2.21-1.79-4-4-4z")},
        {QStringLiteral("backspace"),
         QStringLiteral("M22 3H7c-.69 0-1.23.35-1.59.88L0 12l5.41 8.11c.36.53.9.89 1.59.89h15c1.1 0 2-.9 2-2V5c0-1.1-.9-2-2-2zm-3 "
                        "12.59L17.59 17 14 13.41 10.41 17 9 15.59 12.59 12 9 8.41 10.41 7 14 10.59 17.59 7 19 8.41 15.41 12 19 15.59z")},
    };
    // An unknown name gives an empty string and no error. "adventure" is such a name here, since
    // its figure is a glyph and comes from iconGlyph().
    return paths.value(name);
}

QString WordGamesStyle::iconGlyph(const QString &name)
{
    // The adventure's wrestling figure.
    static const QHash<QString, QString> glyphs{{QStringLiteral("adventure"), QStringLiteral("sports_kabaddi")}};
    // The counterpart of iconPath(): "adventure" has a glyph and no path, "puzzle" a path and no
    // glyph, and a name in neither table comes back empty from both. A caller can therefore ask
    // both and draw whichever is not empty.
    return glyphs.value(name);
}
