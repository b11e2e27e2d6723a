/*
 * Gives the radio enums their texts and writes a station as JSON. The name functions are the base:
 * the texts with an enum prefix and the JSON category are built from them, so a changed name shows
 * up there too. `stationFields` ties each key to its member, and its order is the order of the
 * keys.
 */
#include "radio_station.h"

#include "base/bean/bean_fields.h"

namespace {

using bean_json::field;

// A category by its name.
struct CategoryName
{
    // Writes RadioCategory::news as "news" rather than as its number, so reordering the enum
    // leaves the JSON as it is.
    Json write(RadioCategory category) const { return bean_json::write(radioCategoryName(category)); }
};

// Only ever written.
constexpr bean_json::BeanFields stationFields{
    "RadioStation",
    field("id", &RadioStation::id),
    field("name", &RadioStation::name),
    field("streamUrl", &RadioStation::streamUrl),
    field("description", &RadioStation::description),
    field("iconUrl", &RadioStation::iconUrl),
    field("category", &RadioStation::category, CategoryName{}),
    field("isFavorite", &RadioStation::isFavorite),
};

} // namespace

QString radioCategoryName(RadioCategory category)
{
    switch (category) {
    case RadioCategory::news:
        return QStringLiteral("news");
    case RadioCategory::music:
        return QStringLiteral("music");
    case RadioCategory::talk:
        return QStringLiteral("talk");
    case RadioCategory::culture:
        return QStringLiteral("culture");
    case RadioCategory::sports:
        return QStringLiteral("sports");
    // Leaves the switch for the return below, which also answers a value outside the enum. With no
    // default label the compiler can warn about a category that has no case.
    case RadioCategory::other:
        break;
    }
    return QStringLiteral("other");
}

QString radioCategoryLabel(RadioCategory category)
{
    switch (category) {
    case RadioCategory::news:
        return QStringLiteral("新闻");
    case RadioCategory::music:
        return QStringLiteral("音乐");
    case RadioCategory::talk:
        return QStringLiteral("谈话");
    case RadioCategory::culture:
        return QStringLiteral("文化");
    case RadioCategory::sports:
        return QStringLiteral("体育");
    case RadioCategory::other:
        break;
    }
    return QStringLiteral("其他");
}

QString radioCategoryText(RadioCategory category)
{
    return QStringLiteral("RadioCategory.") + radioCategoryName(category);
}

QString radioPlaybackStateName(RadioPlaybackState state)
{
    switch (state) {
    case RadioPlaybackState::idle:
        return QStringLiteral("idle");
    case RadioPlaybackState::loading:
        return QStringLiteral("loading");
    case RadioPlaybackState::playing:
        return QStringLiteral("playing");
    case RadioPlaybackState::paused:
        return QStringLiteral("paused");
    // Shares the final return with values outside the enum, so an unknown state reads as an error.
    case RadioPlaybackState::error:
        break;
    }
    return QStringLiteral("error");
}

QString radioPlaybackStateText(RadioPlaybackState state)
{
    return QStringLiteral("RadioPlaybackState.") + radioPlaybackStateName(state);
}

QList<RadioCategory> allRadioCategories()
{
    // Written out by hand: a new category has to be added here as well as to the enum and both
    // category switches.
    return {RadioCategory::news, RadioCategory::music, RadioCategory::talk,
            RadioCategory::culture, RadioCategory::sports, RadioCategory::other};
}

Json RadioStation::toJson() const { return bean_json::encodeFields(*this, stationFields); }
