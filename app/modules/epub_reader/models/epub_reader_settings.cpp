/*
 * Loads and saves the reader settings as JSON. Reading starts from a default-built object and
 * replaces what the entry holds, so an entry from before a key existed still loads. Writing goes
 * through the field table, which reading does not use: a new setting must be added both to the
 * table and to fromJson, or it is saved but not restored. A value of the wrong type throws
 * DecodeError and no partly read settings are returned.
 */
#include "epub_reader_settings.h"

#include "base/bean/bean_fields.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

// Gives nullptr for both an absent key and a null one, which lets the callers treat them alike as
// "use the default". The pointer is into `json` and is valid only while that lives.
const Json *settingsMember(const Json &json, const char *key)
{
    const auto it = json.find(key);
    return it == json.end() || it->is_null() ? nullptr : &*it;
}

// Whole numbers are welcome too: a stored 16 reads as 16.0.
double numberOr(const Json &json, const char *key, double fallback)
{
    const Json *value = settingsMember(json, key);
    if (!value)
        return fallback;
    if (!value->is_number())
        throw DecodeError(std::string("阅读设置字段不是数字: ") + key);
    return value->get<double>();
}

// A number with a fraction part is refused even when it is whole, so 1.0 throws while 1 passes.
qint64 integerOr(const Json &json, const char *key, qint64 fallback)
{
    const Json *value = settingsMember(json, key);
    if (!value)
        return fallback;
    if (!value->is_number_integer())
        throw DecodeError(std::string("阅读设置字段不是整数: ") + key);
    return value->is_number_unsigned() ? qint64(value->get<quint64>()) : value->get<qint64>();
}

// Works in 64 bits because an opaque colour does not fit a signed int: the default background
// 0xFFF5F5DC is 4294309340. The range is checked before the cast, so 4294967296 throws instead of
// becoming 0.
quint32 colourOr(const Json &json, const char *key, quint32 fallback)
{
    const qint64 value = integerOr(json, key, fallback);
    if (value < 0 || value > qint64(std::numeric_limits<quint32>::max()))
        throw DecodeError(std::string("阅读设置颜色超出范围: ") + key);
    return quint32(value);
}

using bean_json::field;

// Written here; read in code, since the sizes are checked before the rest is read and every
// message is the reader's own.
constexpr bean_json::BeanFields settingsFields{
    "EpubReaderSettings",
    // nlohmann writes a double with a fraction ("16.0"), as the stored form wants.
    field("fontSize", &EpubReaderSettings::fontSize),
    field("lineHeight", &EpubReaderSettings::lineHeight),
    field("pagePadding", &EpubReaderSettings::pagePadding),
    field("textColorValue", &EpubReaderSettings::textColorValue),
    field("backgroundColorValue", &EpubReaderSettings::backgroundColorValue),
    field("backgroundImagePath", &EpubReaderSettings::backgroundImagePath),
    field("isVerticalScroll", &EpubReaderSettings::isVerticalScroll),
    field("clickWordAction", &EpubReaderSettings::clickWordAction),
};

} // namespace

EpubReaderSettings EpubReaderSettings::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("阅读设置不是 JSON 对象");
    // Holds the defaults from the header; each read below passes the current member as its
    // fallback, so the defaults are stated in one place.
    EpubReaderSettings settings;
    settings.fontSize = numberOr(json, "fontSize", settings.fontSize);
    settings.lineHeight = numberOr(json, "lineHeight", settings.lineHeight);
    // Padding may be 0, while a font size or line height of 0 is refused below. The negated
    // comparisons there are also true for NaN.
    settings.pagePadding = numberOr(json, "pagePadding", settings.pagePadding);
    // The entry is outside input: sizes the layout cannot work with count as damage.
    if (!(settings.fontSize > 0) || !(settings.lineHeight > 0) || !(settings.pagePadding >= 0)
        || !std::isfinite(settings.fontSize) || !std::isfinite(settings.lineHeight) || !std::isfinite(settings.pagePadding))
        throw DecodeError("阅读设置尺寸无效");
    settings.textColorValue = colourOr(json, "textColorValue", settings.textColorValue);
    settings.backgroundColorValue = colourOr(json, "backgroundColorValue", settings.backgroundColorValue);
    // With no path stored the optional stays empty, which means no background image.
    if (const Json *path = settingsMember(json, "backgroundImagePath")) {
        if (!path->is_string())
            throw DecodeError("阅读设置字段不是文本: backgroundImagePath");
        settings.backgroundImagePath = QString::fromStdString(path->get<std::string>());
    }
    if (const Json *vertical = settingsMember(json, "isVerticalScroll")) {
        if (!vertical->is_boolean())
            throw DecodeError("阅读设置字段不是布尔值: isVerticalScroll");
        settings.isVerticalScroll = vertical->get<bool>();
    }
    // Read as 64 bits and narrowed only after the range check, so 2147483648 throws instead of
    // turning negative. Whether the number names a known action is not checked here.
    const qint64 action = integerOr(json, "clickWordAction", settings.clickWordAction);
    if (action < std::numeric_limits<int>::min() || action > std::numeric_limits<int>::max())
        throw DecodeError("阅读设置字段超出范围: clickWordAction");
    settings.clickWordAction = int(action);
    return settings;
}

Json EpubReaderSettings::toJson() const { return bean_json::encodeFields(*this, settingsFields); }
