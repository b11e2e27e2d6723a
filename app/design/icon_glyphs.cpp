/*
 * Builds a string of five stars; a count below 0 gives five empty ones, above 5 five full.
 */
#include "icon_glyphs.h"

QString starRating(int filled)
{
    QString out;
    for (int i = 0; i < 5; ++i)
        out += i < filled ? QStringLiteral("★") : QStringLiteral("☆");
    return out;
}
