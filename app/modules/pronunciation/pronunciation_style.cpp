#include "pronunciation_style.h"

#include <QHash>

QString PronunciationStyle::glyph(const QString &icon)
{
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("all"), QStringLiteral("∞")},      {QStringLiteral("school"), QStringLiteral("🎓")},
        {QStringLiteral("trendingUp"), QStringLiteral("↗")}, {QStringLiteral("star"), QStringLiteral("★")},
        {QStringLiteral("grid"), QStringLiteral("▦")},     {QStringLiteral("info"), QStringLiteral("ⓘ")},
        {QStringLiteral("play"), QStringLiteral("▶")},     {QStringLiteral("stop"), QStringLiteral("■")},
        {QStringLiteral("speaker"), QStringLiteral("🔊")}, {QStringLiteral("rule"), QStringLiteral("§")},
        {QStringLiteral("quiz"), QStringLiteral("?")},     {QStringLiteral("timeline"), QStringLiteral("📈")},
        {QStringLiteral("speakingHead"), QStringLiteral("🗣")}, {QStringLiteral("check"), QStringLiteral("✓")},
        {QStringLiteral("cross"), QStringLiteral("✕")},    {QStringLiteral("refresh"), QStringLiteral("↻")},
        {QStringLiteral("arrowDown"), QStringLiteral("⌄")}, {QStringLiteral("openInNew"), QStringLiteral("↗")},
        {QStringLiteral("searchOff"), QStringLiteral("∅")}, {QStringLiteral("document"), QStringLiteral("📄")},
        {QStringLiteral("bulb"), QStringLiteral("💡")},    {QStringLiteral("letters"), QStringLiteral("Аа")}};
    return glyphs.value(icon, icon);
}

QString PronunciationStyle::stars(int filled)
{
    QString out;
    for (int i = 0; i < 5; ++i)
        out += i < filled ? QStringLiteral("★") : QStringLiteral("☆");
    return out;
}
