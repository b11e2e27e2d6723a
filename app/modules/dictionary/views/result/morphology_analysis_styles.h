#pragma once

#include "modules/dictionary/dictionary_palette.h"

#include <QColor>

// The colours the morphology and case-government views take from the dark-mode flag.
struct MorphologyAnalysisStyles
{
    bool isDarkMode = false;

    // The one shadow of a container: black at 10 % (dark) or 5 % (light), offset (0, 2), blur 8.
    QColor containerShadowColor() const { return dictionary_palette::color(QStringLiteral("containerShadow"), isDarkMode); }
    static constexpr int containerShadowOffsetY = 2;
    static constexpr int containerShadowBlur = 8;
    // Grey 800 at 10 % in dark mode, grey 50 in light mode.
    QColor lightGreyBackgroundColor() const
    {
        return dictionary_palette::color(QStringLiteral("lightGreyBackground"), isDarkMode);
    }
    QColor mutedColor() const { return dictionary_palette::color(QStringLiteral("muted"), isDarkMode); }
    QColor titleColor() const { return dictionary_palette::color(QStringLiteral("title"), isDarkMode); }
};
