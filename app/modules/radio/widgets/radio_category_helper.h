#pragma once

#include "modules/radio/models/radio_station.h"

#include <QColor>
#include <QString>

// The category palette of the radio's list components.
class RadioCategoryHelper
{
public:
    // The light-mode colour, or the dark-mode one; other is the theme's primary colour.
    static QColor getColor(RadioCategory category, bool dark);
    // The list icon: a ligature name of the icon font (AppIcon).
    static QString getIcon(RadioCategory category);
    static std::optional<RadioCategory> fromName(const QString &name);
};
