/*
 * Derives translucent colours; both functions replace the input's alpha rather than multiply it,
 * so repeated calls do not add up.
 */
#include "quest_style.h"

QColor QuestStyle::nodeShadow(const QColor &color)
{
    QColor shadow(int(color.red() * 0.8), int(color.green() * 0.8), int(color.blue() * 0.8));
    shadow.setAlphaF(0.6f);
    return shadow;
}

QColor QuestStyle::faded(const QColor &color, double opacity)
{
    QColor faded = color;
    faded.setAlphaF(float(opacity));
    return faded;
}
