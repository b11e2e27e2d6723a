#pragma once

#include "modules/radio/models/radio_station.h"

#include <QList>

// The built-in stations, always listed first.
class RussianRadioStations
{
public:
    // A fresh list of the 35 built-in stations, none a favourite, none with an icon.
    static QList<RadioStation> getAllStations();
};
