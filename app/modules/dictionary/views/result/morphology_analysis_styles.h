#pragma once

#include <QColor>

// The colours the morphology and case-government views take from the dark-mode flag.
struct MorphologyAnalysisStyles
{
    bool isDarkMode = false;

    // The one shadow of a container: black at 10 % (dark) or 5 % (light), offset (0, 2), blur 8.
    QColor containerShadowColor() const { return QColor(0, 0, 0, isDarkMode ? 26 : 13); }
    static constexpr int containerShadowOffsetY = 2;
    static constexpr int containerShadowBlur = 8;
    // Grey 800 at 10 % in dark mode, grey 50 in light mode.
    QColor lightGreyBackgroundColor() const { return isDarkMode ? QColor(0x42, 0x42, 0x42, 26) : QColor(0xFA, 0xFA, 0xFA); }
    QColor mutedColor() const { return isDarkMode ? QColor(0xBD, 0xBD, 0xBD) : QColor(0x75, 0x75, 0x75); }
    QColor titleColor() const { return isDarkMode ? QColor(Qt::white) : QColor(0x2D, 0x34, 0x36); }
};
