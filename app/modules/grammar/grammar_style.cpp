/*
 * Turns names used by the pages into colours and glyphs through fixed tables and comparisons.
 * Every lookup has a fallback, so an unknown name still gives something to draw.
 */
#include "grammar_style.h"

#include <QHash>

QColor GrammarStyle::tone(const QString &name)
{
    // Built on the first call and kept. Green and red come from right() and wrong(), so changing
    // those changes these tones too.
    static const QHash<QString, QColor> tones{{QStringLiteral("blue"), QColor(0x3B, 0x82, 0xF6)},
                                              {QStringLiteral("green"), right()},
                                              {QStringLiteral("red"), wrong()},
                                              {QStringLiteral("purple"), QColor(0x8B, 0x5C, 0xF6)},
                                              {QStringLiteral("orange"), QColor(0xF9, 0x73, 0x16)}};
    return tones.value(name, QColor(0x9C, 0xA3, 0xAF));
}

// Takes band names, not the names tone() knows: "green" matches neither test and comes out red, as
// does an empty string.
QColor GrammarStyle::bandColor(const QString &tone)
{
    if (tone == QLatin1String("good"))
        return right();
    if (tone == QLatin1String("fair"))
        return fair();
    return wrong();
}

// Sets the alpha instead of multiplying it: a colour already at 0.5, faded with 0.5, stays at 0.5.
QColor GrammarStyle::faded(const QColor &color, double alpha)
{
    QColor out = color;
    out.setAlphaF(float(alpha));
    return out;
}

QString GrammarStyle::glyph(const QString &icon)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("all"), QStringLiteral("∞")},      {QStringLiteral("noun"), QStringLiteral("N")},
        {QStringLiteral("verb"), QStringLiteral("V")},     {QStringLiteral("adjective"), QStringLiteral("A")},
        {QStringLiteral("order"), QStringLiteral("⇅")},    {QStringLiteral("book"), QStringLiteral("§")},
        {QStringLiteral("trophy"), QStringLiteral("🏆")},  {QStringLiteral("thumbUp"), QStringLiteral("👍")},
        {QStringLiteral("sad"), QStringLiteral("😟")},     {QStringLiteral("quiz"), QStringLiteral("?")},
        {QStringLiteral("check"), QStringLiteral("✓")},    {QStringLiteral("cross"), QStringLiteral("✕")},
        {QStringLiteral("search"), QStringLiteral("⌕")},   {QStringLiteral("chevron"), QStringLiteral("›")},
        {QStringLiteral("bulb"), QStringLiteral("💡")},    {QStringLiteral("star"), QStringLiteral("★")},
        {QStringLiteral("play"), QStringLiteral("▶")},     {QStringLiteral("refresh"), QStringLiteral("↻")},
        {QStringLiteral("next"), QStringLiteral("→")},     {QStringLiteral("backArrow"), QStringLiteral("←")},
        {QStringLiteral("chart"), QStringLiteral("◔")},    {QStringLiteral("trend"), QStringLiteral("↗")},
        {QStringLiteral("searchOff"), QStringLiteral("∅")}};
    // An unknown name comes back unchanged, so the page shows the name itself as text.
    return glyphs.value(icon, icon);
}
