/*
 * Declares stateless text helpers, all static, so no object is needed.
 */
#pragma once

#include "global/services/app_lifecycle_service.h"

#include <QString>

// Texts of the media items the now-playing display shows.
class AudioNotificationStyle
{
public:
    // Counts QString units of the title itself, without the dots added to a shortened one.
    static constexpr int maxTitleLength = 50;
    static QString formatMediaTitle(const QString &title);
    static QString addEmojiToArtist(const QString &artist, AudioType type);
    static QString buildWalkmanDescription(int index, const QString &language, int total);
    // All three parameters are strings, so the compiler does not notice swapped arguments:
    // category, description, then name.
    static QString buildRadioDescription(const QString &categoryLabel, const QString &stationDescription,
                                         const QString &stationName);
};
