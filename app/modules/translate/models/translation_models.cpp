#include "translation_models.h"

#include "base/bean/bean_json.h"

using namespace bean_json;

Json TranslationRequest::toJson() const
{
    Json json = Json::object();
    json["sourceText"] = write(sourceText);
    json["sourceLanguage"] = write(sourceLanguage);
    json["targetLanguage"] = write(targetLanguage);
    return json;
}

TranslationData TranslationData::fromJson(const Json &json)
{
    requireObject(json, "TranslationData");
    TranslationData data;
    data.translatedText = textOr(json, "translatedText");
    data.fromCache = flagOrFalse(json, "fromCache");
    data.sourceLanguage = textOr(json, "sourceLanguage");
    data.targetLanguage = textOr(json, "targetLanguage");
    return data;
}

Json TranslationData::toJson() const
{
    Json json = Json::object();
    json["translatedText"] = write(translatedText);
    json["fromCache"] = fromCache;
    json["sourceLanguage"] = write(sourceLanguage);
    json["targetLanguage"] = write(targetLanguage);
    return json;
}

TranslationResponse TranslationResponse::fromJson(const Json &json)
{
    requireObject(json, "TranslationResponse");
    TranslationResponse response;
    response.success = flagOrFalse(json, "success");
    response.message = textOr(json, "message");
    response.code = integerOr<int>(json, "code", 0);
    response.data = record<TranslationData>(json, "data");
    if (const Json *extra = member(json, "extra")) {
        if (!extra->is_object())
            typeError("extra", "an object");
        response.extra = *extra;
    }
    return response;
}

TranslationResponse TranslationResponse::failure(const QString &message, int code)
{
    TranslationResponse response;
    response.message = message.isNull() ? std::nullopt : std::optional<QString>(message);
    response.code = code;
    return response;
}

Json TranslationResponse::toJson() const
{
    Json json = Json::object();
    json["success"] = success;
    json["message"] = message ? write(*message) : Json();
    json["code"] = code;
    json["data"] = data ? data->toJson() : Json();
    json["extra"] = extra ? *extra : Json();
    return json;
}

QList<SupportedLanguage> SupportedLanguage::getAllLanguages()
{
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
    for (const SupportedLanguage &language : getAllLanguages())
        if (language.code == code)
            return language;
    return std::nullopt;
}

QString SupportedLanguage::nameOf(const QString &code)
{
    const auto language = getLanguageByCode(code);
    return language ? language->name : code;
}
