#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// One home banner. Every field may be absent; there are no defaults.
struct BannerModel
{
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> imageUrl;
    std::optional<QString> linkUrl;
    std::optional<QString> status;
    std::optional<qint64> sortOrder;

    // Throws DecodeError when `json` is no object or a member has another type (a numeric "id").
    static BannerModel fromJson(const Json &json);
    // The six keys in order, nulls included.
    Json toJson() const;
    // {id, title, imageUrl, linkUrl} for the carousel ("" for an absent text, except `title`,
    // which stays null when absent so the web page can tell a missing title from an empty one).
    QVariantMap toVariant() const;
};

// The decoded reply body of the active-banner request: an object whose "data" is a list, or a
// bare list; anything else is no banner.
QList<BannerModel> decodeBanners(const Json &body);
