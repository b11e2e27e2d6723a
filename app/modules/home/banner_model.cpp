/*
 * Converts home banners between JSON, the struct and the map the carousel reads. One field table
 * drives both decoding and encoding, so a key added there is read and written alike, whereas
 * toVariant() lists its keys by hand.
 */
#include "banner_model.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {
constexpr BeanFields bannerFields{
    "BannerModel",
    field("id", &BannerModel::id, rule::text),
    field("title", &BannerModel::title, rule::text),
    field("imageUrl", &BannerModel::imageUrl, rule::text),
    field("linkUrl", &BannerModel::linkUrl, rule::text),
    field("status", &BannerModel::status, rule::text),
    field("sortOrder", &BannerModel::sortOrder, rule::integer),
};

QList<BannerModel> decodeList(const Json &list)
{
    // An element that fails to decode throws out of the loop, so the caller gets the complete list
    // or an exception, never part of it.
    QList<BannerModel> banners;
    for (const Json &element : list)
        banners << BannerModel::fromJson(element);
    return banners;
}
} // namespace

BannerModel BannerModel::fromJson(const Json &json)
{
    return decodeFields(json, bannerFields);
}

Json BannerModel::toJson() const
{
    return encodeFields(*this, bannerFields);
}

QVariantMap BannerModel::toVariant() const
{
    // An absent linkUrl becomes "", which BannerLinks::open() logs and ignores.
    return {{QStringLiteral("id"), id.value_or(QString())},
            {QStringLiteral("title"), title ? QVariant(*title) : QVariant()},
            {QStringLiteral("imageUrl"), imageUrl.value_or(QString())},
            {QStringLiteral("linkUrl"), linkUrl.value_or(QString())}};
}

QList<BannerModel> decodeBanners(const Json &body)
{
    if (body.is_object()) {
        const auto data = body.find("data");
        if (data != body.end() && data->is_array())
            return decodeList(*data);
        return {};
    }
    if (body.is_array())
        return decodeList(body);
    return {};
}
