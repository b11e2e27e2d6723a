/*
 * Converts walkman words and settings to and from JSON and keeps the settings in the preferences
 * store. One field table, `configFields`, drives both directions for the settings, with
 * `ConfigValue` checking the type of each value as it is read. `WalkmanConfigManager` loads a
 * stored text through that table into its `config` value and writes the current value back on an
 * update. Failures while loading or saving are logged there and do not reach the caller.
 */
#include "walkman_models.h"

#include "base/api/json_input.h"
#include "base/bean/bean_fields.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("WalkmanConfigManager");

// A missing text becomes an explicit null, so the key is present in the output either way.
Json optionalText(const std::optional<QString> &text) { return text ? Json(text->toStdString()) : Json(nullptr); }

Json optionalDate(const std::optional<QDateTime> &date)
{
    return date ? Json(date->toString(Qt::ISODateWithMs).toStdString()) : Json(nullptr);
}

// A setting of the member's type; none when absent or null, which keeps the default.
struct ConfigValue
{
    template<typename T>
    std::optional<T> read(const Json &json, const char *key) const
    {
        // Absent and null are treated alike; a value of the wrong type is an error and is not
        // converted.
        const auto found = json.find(key);
        if (found == json.end() || found->is_null())
            return std::nullopt;
        if constexpr (std::is_same_v<T, bool>) {
            // Strict on purpose of type: 1 or "true" is refused, only a JSON true or false passes.
            if (!found->is_boolean())
                throw DecodeError(std::string("walkman_config: ") + key + " is not a boolean");
            return found->template get<bool>();
        } else if constexpr (std::is_same_v<T, int>) {
            // A number written with a fraction, such as 2.0, is a floating-point value in JSON
            // terms here and is refused.
            if (!found->is_number_integer())
                throw DecodeError(std::string("walkman_config: ") + key + " is not an integer");
            return int(found->template get<qint64>());
        } else {
            // Whole numbers are accepted too, so a speed stored as 1 reads as 1.0.
            if (!found->is_number())
                throw DecodeError(std::string("walkman_config: ") + key + " is not a number");
            return found->template get<double>();
        }
    }
};
constexpr ConfigValue configValue{};

using bean_json::field;

// Reading and writing share this table, so a setting that is to be stored needs its entry here.
// Renaming a key makes the value stored under the old name count as absent, and the default is
// used in its place.
constexpr bean_json::BeanFields configFields{
    "walkman_config",
    field("repeatCount", &WalkmanConfig::repeatCount, configValue),
    field("showWordInfo", &WalkmanConfig::showWordInfo, configValue),
    field("autoPlayNext", &WalkmanConfig::autoPlayNext, configValue),
    field("playbackSpeed", &WalkmanConfig::playbackSpeed, configValue),
    field("wordInterval", &WalkmanConfig::wordInterval, configValue),
    field("spellLettersEnabled", &WalkmanConfig::spellLettersEnabled, configValue),
    field("skipExamples", &WalkmanConfig::skipExamples, configValue),
    field("onlyPlayWord", &WalkmanConfig::onlyPlayWord, configValue),
};

} // namespace

// Writes the whole word, with dates as ISO text to the millisecond; `toView` gives the smaller set
// that the card shows.
Json WalkmanWord::toJson() const
{
    Json tagList = Json::array();
    for (const QString &tag : tags)
        tagList.push_back(tag.toStdString());
    Json json = Json::object();
    json["wordId"] = wordId.toStdString();
    json["word"] = word.toStdString();
    json["translation"] = translation.toStdString();
    json["pronunciation"] = optionalText(pronunciation);
    json["partOfSpeech"] = optionalText(partOfSpeech);
    json["difficulty"] = optionalText(difficulty);
    json["examples"] = optionalText(examples);
    json["exampleTranslation"] = optionalText(exampleTranslation);
    json["tags"] = tagList;
    json["imageUrl"] = optionalText(imageUrl);
    json["learningMode"] = learningMode.toStdString();
    json["wordbookId"] = wordbookId.toStdString();
    json["wordbookTitle"] = wordbookTitle.toStdString();
    json["memoryStage"] = memoryStage;
    json["nextReviewDate"] = optionalDate(nextReviewDate);
    json["isMastered"] = isMastered;
    json["firstLearnedAt"] = optionalDate(firstLearnedAt);
    json["lastLearnedAt"] = optionalDate(lastLearnedAt);
    return json;
}

QVariantMap WalkmanWord::toView() const
{
    // The card puts the transcription in brackets; one that comes with its own loses them.
    QString transcription = pronunciation.value_or(QString()).trimmed();
    // The length check keeps a lone "[" or "]" out. "[ abc ]" becomes "abc": the outer trim lets
    // the brackets be found at the ends, and the inner one removes the blanks they enclosed.
    if (transcription.size() >= 2 && transcription.startsWith(QLatin1Char('[')) && transcription.endsWith(QLatin1Char(']')))
        transcription = transcription.mid(1, transcription.size() - 2).trimmed();
    // Missing texts go out as empty strings, so the view has no null to handle.
    return {{QStringLiteral("wordId"), wordId},
            {QStringLiteral("word"), word},
            {QStringLiteral("translation"), translation},
            {QStringLiteral("pronunciation"), transcription},
            {QStringLiteral("examples"), examples.value_or(QString())},
            {QStringLiteral("exampleTranslation"), exampleTranslation.value_or(QString())}};
}

// Anything but an object is refused before the fields are read. One field of the wrong type fails
// the whole decode, so a caller gets either complete settings or an exception.
WalkmanConfig WalkmanConfig::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("walkman_config is not an object");
    return bean_json::decodeFields(json, configFields);
}

Json WalkmanConfig::toJson() const { return bean_json::encodeFields(*this, configFields); }

// Starts from a full copy, so a field not named below keeps its value. `value_or` asks whether a
// change was given, not whether it is truthy: an explicit false or 0 replaces the old value.
WalkmanConfig WalkmanConfig::copyWith(const Changes &changes) const
{
    WalkmanConfig c = *this;
    c.repeatCount = changes.repeatCount.value_or(repeatCount);
    c.autoPlayNext = changes.autoPlayNext.value_or(autoPlayNext);
    c.playbackSpeed = changes.playbackSpeed.value_or(playbackSpeed);
    c.wordInterval = changes.wordInterval.value_or(wordInterval);
    c.spellLettersEnabled = changes.spellLettersEnabled.value_or(spellLettersEnabled);
    c.skipExamples = changes.skipExamples.value_or(skipExamples);
    c.onlyPlayWord = changes.onlyPlayWord.value_or(onlyPlayWord);
    return c;
}

// Nothing stored, or no store registered, is an ordinary first run: it returns without a log line
// and `config` stays as it is.
void WalkmanConfigManager::loadConfig()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        const QString stored = sp ? sp->getString(configKey) : QString();
        if (stored.isEmpty())
            return;
        const std::optional<Json> json = JsonInput::parse(stored.toStdString());
        // Thrown to reach the catch below, so unreadable text is logged in the same way as a field
        // of the wrong type.
        if (!json)
            throw std::runtime_error("the stored settings are not JSON");
        const WalkmanConfig loaded = WalkmanConfig::fromJson(*json);
        // Reached only after parsing and decoding have both succeeded, so a damaged stored text
        // leaves the current settings untouched.
        config.setValue(loaded);
        // The map as stored, not the settings with their defaults filled in.
        LogUtils::printLog(kTag, QStringLiteral("加载配置成功: ") + QString::fromStdString(json->dump()));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载配置失败: ") + zf::errorText(std::current_exception()));
    }
}

// Stores the current value as one JSON text under `configKey`, the key that `loadConfig` reads. A
// missing store raises an exception that ends in the log.
void WalkmanConfigManager::saveConfig()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            throw std::runtime_error("preferences store is not registered");
        sp->setString(configKey, QString::fromStdString(value().toJson().dump()));
        LogUtils::printLog(kTag, QStringLiteral("保存配置成功"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存配置失败: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanConfigManager::updateConfig(const WalkmanConfig &newConfig)
{
    // Has to come before the save, because `saveConfig` takes no argument and writes whatever
    // value is current.
    config.setValue(newConfig);
    saveConfig();
    ToastUtils::showSuccess(QStringLiteral("设置已保存"));
}
