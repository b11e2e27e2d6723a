/*
 * Converts the translation's request, result and reply envelope to and from JSON, and holds the
 * fixed list of languages with its lookups. One constexpr table per type pairs JSON keys with
 * members, and encodeFields and decodeFields work from the same table, so a key changed there
 * changes for both directions. The language lookups all go through getLanguageByCode, which
 * searches the list from getAllLanguages.
 */
#include "translation_models.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {

// An object kept as it came; none when absent.
struct JsonObject
{
    // `T` has to be constructible from both std::nullopt and a Json, as the optional `extra`
    // member is. The object is returned as a copy, so it does not depend on the lifetime of the
    // reply it was read from.
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        const Json *value = member(object, key);
        if (!value)
            return std::nullopt;
        if (!value->is_object())
            typeError(key, "an object");
        return *value;
    }
};

constexpr BeanFields requestFields{
    "TranslationRequest",
    field("sourceText", &TranslationRequest::sourceText),
    field("sourceLanguage", &TranslationRequest::sourceLanguage),
    field("targetLanguage", &TranslationRequest::targetLanguage),
};

// The third argument of a field is the rule for reading it, which settles what a missing key
// becomes. The request table above has none, as a request is written but not read here.
constexpr BeanFields dataFields{
    "TranslationData",
    field("translatedText", &TranslationData::translatedText, rule::textOrEmpty),
    field("fromCache", &TranslationData::fromCache, rule::flagOrFalse),
    field("sourceLanguage", &TranslationData::sourceLanguage, rule::textOrEmpty),
    field("targetLanguage", &TranslationData::targetLanguage, rule::textOrEmpty),
};

// `message` is an optional, yet its rule fills in an empty text, so a decoded reply without that
// key still has a message present. `data` is itself a record and stays optional.
constexpr BeanFields responseFields{
    "TranslationResponse",
    field("success", &TranslationResponse::success, rule::flagOrFalse),
    field("message", &TranslationResponse::message, rule::textOrEmpty),
    field("code", &TranslationResponse::code, rule::integerOr0),
    field("data", &TranslationResponse::data, rule::record),
    field("extra", &TranslationResponse::extra, JsonObject{}),
};

} // namespace

Json TranslationRequest::toJson() const { return encodeFields(*this, requestFields); }

TranslationData TranslationData::fromJson(const Json &json) { return decodeFields(json, dataFields); }

Json TranslationData::toJson() const { return encodeFields(*this, dataFields); }

TranslationResponse TranslationResponse::fromJson(const Json &json) { return decodeFields(json, responseFields); }

Json TranslationResponse::toJson() const { return encodeFields(*this, responseFields); }

TranslationResponse TranslationResponse::failure(const QString &message, int code)
{
    TranslationResponse response;
    // Null and empty differ here: failure(QString(), 500) has no message, while an empty but
    // non-null text is kept as a present, empty one. The member's default is a present empty text,
    // so the absent case has to be assigned explicitly. `success` keeps its default of false, and
    // `data` stays none.
    response.message = message.isNull() ? std::nullopt : std::optional<QString>(message);
    response.code = code;
    return response;
}

QList<SupportedLanguage> SupportedLanguage::getAllLanguages()
{
    // Each row is filled by position as code, name, English name. All three are QString, so
    // swapped columns would still compile and would break the lookup by code.
    return {
        {QStringLiteral("zh"), QStringLiteral("中文"), QStringLiteral("Chinese")},
        {QStringLiteral("ru"), QStringLiteral("俄语"), QStringLiteral("Russian")},
        {QStringLiteral("be"), QStringLiteral("白俄罗斯语"), QStringLiteral("Belarusian")},
        {QStringLiteral("uk"), QStringLiteral("乌克兰语"), QStringLiteral("Ukrainian")},
        {QStringLiteral("pl"), QStringLiteral("波兰语"), QStringLiteral("Polish")},
        {QStringLiteral("cs"), QStringLiteral("捷克语"), QStringLiteral("Czech")},
        {QStringLiteral("sk"), QStringLiteral("斯洛伐克语"), QStringLiteral("Slovak")},
        {QStringLiteral("sr"), QStringLiteral("塞尔维亚语"), QStringLiteral("Serbian")},
        {QStringLiteral("hr"), QStringLiteral("克罗地亚语"), QStringLiteral("Croatian")},
        {QStringLiteral("bg"), QStringLiteral("保加利亚语"), QStringLiteral("Bulgarian")},
        {QStringLiteral("sl"), QStringLiteral("斯洛文尼亚语"), QStringLiteral("Slovenian")},
        {QStringLiteral("mk"), QStringLiteral("马其顿语"), QStringLiteral("Macedonian")},
        {QStringLiteral("kk"), QStringLiteral("哈萨克语"), QStringLiteral("Kazakh")},
        {QStringLiteral("tg"), QStringLiteral("塔吉克语"), QStringLiteral("Tajik")},
        {QStringLiteral("ky"), QStringLiteral("吉尔吉斯语"), QStringLiteral("Kyrgyz")},
    };
}

bool SupportedLanguage::isSupported(const QString &code) { return getLanguageByCode(code).has_value(); }

std::optional<SupportedLanguage> SupportedLanguage::getLanguageByCode(const QString &code)
{
    // The list is a temporary that lives as long as the loop, so the match is returned by value; a
    // pointer or reference to it would dangle.
    for (const SupportedLanguage &language : getAllLanguages())
        if (language.code == code)
            return language;
    return std::nullopt;
}

QString SupportedLanguage::nameOf(const QString &code)
{
    const auto language = getLanguageByCode(code);
    // An unknown code is passed through for display: "ru" gives "俄语", "xx" gives "xx".
    return language ? language->name : code;
}
