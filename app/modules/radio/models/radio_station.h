#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

// The kinds of station; the order is the order of the category chips.
enum class RadioCategory { news, music, talk, culture, sports, other };

// What the radio is doing. Only the radio controller changes it.
enum class RadioPlaybackState { idle, loading, playing, paused, error };

// "news", ...
QString radioCategoryName(RadioCategory category);
// "新闻", "音乐", "谈话", "文化", "体育", "其他".
QString radioCategoryLabel(RadioCategory category);
// "RadioCategory.news"
QString radioCategoryText(RadioCategory category);
// "RadioPlaybackState.idle"
QString radioPlaybackStateText(RadioPlaybackState state);
QString radioPlaybackStateName(RadioPlaybackState state);
// Every category in chip order.
QList<RadioCategory> allRadioCategories();

// One station, from the built-in list, the directory or the whitelist. Never stored; favourites
// keep the ids only.
struct RadioStation
{
    QString id;
    QString name;
    QString streamUrl;
    QString description;
    std::optional<QString> iconUrl;
    RadioCategory category = RadioCategory::other;
    bool isFavorite = false;

    RadioStation copyWith(bool favorite) const
    {
        RadioStation copy = *this;
        copy.isFavorite = favorite;
        return copy;
    }
    // Keys in the order id, name, streamUrl, description, iconUrl (null when absent), category
    // (the value's name), isFavorite.
    Json toJson() const;

    bool operator==(const RadioStation &) const = default;
};
