#include "icon_glyphs.h"

#include <QHash>

QString iconGlyph(const QString &icon)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("all"), QStringLiteral("∞")},          {QStringLiteral("noun"), QStringLiteral("N")},
        {QStringLiteral("verb"), QStringLiteral("V")},         {QStringLiteral("adjective"), QStringLiteral("A")},
        {QStringLiteral("order"), QStringLiteral("⇅")},        {QStringLiteral("book"), QStringLiteral("§")},
        {QStringLiteral("rule"), QStringLiteral("§")},         {QStringLiteral("trophy"), QStringLiteral("🏆")},
        {QStringLiteral("thumbUp"), QStringLiteral("👍")},     {QStringLiteral("sad"), QStringLiteral("😟")},
        {QStringLiteral("quiz"), QStringLiteral("?")},         {QStringLiteral("check"), QStringLiteral("✓")},
        {QStringLiteral("cross"), QStringLiteral("✕")},        {QStringLiteral("search"), QStringLiteral("⌕")},
        {QStringLiteral("chevron"), QStringLiteral("›")},      {QStringLiteral("bulb"), QStringLiteral("💡")},
        {QStringLiteral("star"), QStringLiteral("★")},         {QStringLiteral("play"), QStringLiteral("▶")},
        {QStringLiteral("stop"), QStringLiteral("■")},         {QStringLiteral("refresh"), QStringLiteral("↻")},
        {QStringLiteral("next"), QStringLiteral("→")},         {QStringLiteral("backArrow"), QStringLiteral("←")},
        {QStringLiteral("chart"), QStringLiteral("◔")},        {QStringLiteral("trend"), QStringLiteral("↗")},
        {QStringLiteral("trendingUp"), QStringLiteral("↗")},   {QStringLiteral("openInNew"), QStringLiteral("↗")},
        {QStringLiteral("searchOff"), QStringLiteral("∅")},    {QStringLiteral("school"), QStringLiteral("🎓")},
        {QStringLiteral("grid"), QStringLiteral("▦")},         {QStringLiteral("info"), QStringLiteral("ⓘ")},
        {QStringLiteral("speaker"), QStringLiteral("🔊")},     {QStringLiteral("timeline"), QStringLiteral("📈")},
        {QStringLiteral("speakingHead"), QStringLiteral("🗣")}, {QStringLiteral("arrowDown"), QStringLiteral("⌄")},
        {QStringLiteral("document"), QStringLiteral("📄")},    {QStringLiteral("letters"), QStringLiteral("Аа")}};
    return glyphs.value(icon, icon);
}

QString starRating(int filled)
{
    QString out;
    for (int i = 0; i < 5; ++i)
        out += i < filled ? QStringLiteral("★") : QStringLiteral("☆");
    return out;
}
