#include "word_pronunciation_model.h"

#include "base/bean/bean_fields.h"

#include <initializer_list>

namespace {

const Json *firstPresent(const Json &object, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

std::optional<QString> textOf(const Json &object, std::initializer_list<const char *> keys)
{
    const Json *value = firstPresent(object, keys);
    if (!value)
        return std::nullopt;
    if (!value->is_string())
        throw DecodeError("expected a text");
    return QString::fromStdString(value->get<std::string>());
}

template<typename T>
std::optional<T> integerOf(const Json &object, const char *key)
{
    const Json *value = firstPresent(object, {key});
    if (!value)
        return std::nullopt;
    if (!value->is_number_integer())
        throw DecodeError("expected an integer");
    return value->get<T>();
}

std::optional<bool> flagOf(const Json &object, std::initializer_list<const char *> keys)
{
    const Json *value = firstPresent(object, keys);
    if (!value)
        return std::nullopt;
    if (!value->is_boolean())
        throw DecodeError("expected a boolean");
    return value->get<bool>();
}

QList<WordPronunciationModel> listOf(const Json &array)
{
    QList<WordPronunciationModel> list;
    for (const Json &element : array)
        list.append(WordPronunciationModel::fromJson(element));
    return list;
}

// An upload time written in ISO 8601 with milliseconds.
struct UploadTime
{
    Json write(const std::optional<QDateTime> &time) const
    {
        return bean_json::write(time->toString(Qt::ISODateWithMs));
    }
};

using bean_json::field;

// Written here; read in code, since most keys have their aliases and the owner can come from a
// nested "user" object.
constexpr bean_json::BeanFields pronunciationFields{
    "WordPronunciationModel",
    field("id", &WordPronunciationModel::id).omitWhenNone(),
    field("wordId", &WordPronunciationModel::wordId),
    field("userId", &WordPronunciationModel::userId).omitWhenNone(),
    field("username", &WordPronunciationModel::username).omitWhenNone(),
    field("nickname", &WordPronunciationModel::nickname).omitWhenNone(),
    field("avatar", &WordPronunciationModel::avatar).omitWhenNone(),
    field("audioUrl", &WordPronunciationModel::audioUrl),
    field("duration", &WordPronunciationModel::duration).omitWhenNone(),
    field("uploadTime", &WordPronunciationModel::uploadTime, UploadTime{}).omitWhenNone(),
    field("isApproved", &WordPronunciationModel::isApproved).omitWhenNone(),
    field("isMine", &WordPronunciationModel::isMine).omitWhenNone(),
    field("wordText", &WordPronunciationModel::wordText).omitWhenNone(),
};

// Written here; read in code from the reply's several shapes.
constexpr bean_json::BeanFields listFields{
    "WordPronunciationListResponse",
    field("pronunciations", &WordPronunciationListResponse::pronunciations),
};

} // namespace

WordPronunciationModel WordPronunciationModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("a recording is not an object");
    WordPronunciationModel model;
    model.id = integerOf<qint64>(json, "id");
    model.wordId = textOf(json, {"wordId", "word_id"}).value_or(QString());
    model.userId = textOf(json, {"userId", "user_id"});
    model.username = textOf(json, {"username", "userName", "user_name", "userNickname"});
    model.nickname = textOf(json, {"userNickname", "nickname", "user_nickname"});
    model.avatar = textOf(json, {"userAvatar", "avatar", "user_avatar"});
    model.audioUrl = textOf(json, {"audioUrl", "audio_url"}).value_or(QString());
    model.duration = integerOf<int>(json, "duration");
    if (const auto time = textOf(json, {"uploadTime", "upload_time"})) {
        const QDateTime parsed = QDateTime::fromString(*time, Qt::ISODateWithMs);
        if (parsed.isValid())
            model.uploadTime = parsed;
    }
    model.isApproved = flagOf(json, {"isApproved", "is_approved"});
    model.isMine = flagOf(json, {"isMine", "is_mine"});
    model.wordText = textOf(json, {"wordText", "word_text", "word"});

    const auto user = json.find("user");
    if (user != json.end() && user->is_object()) {
        if (!model.username)
            model.username = textOf(*user, {"username", "userName", "user_name"});
        if (!model.nickname)
            model.nickname = textOf(*user, {"nickname", "userNickname", "user_nickname"});
        if (!model.avatar)
            model.avatar = textOf(*user, {"avatar", "userAvatar", "user_avatar"});
        if (!model.userId)
            model.userId = textOf(*user, {"userId", "user_id", "id"});
    }
    return model;
}

Json WordPronunciationModel::toJson() const { return bean_json::encodeFields(*this, pronunciationFields); }

WordPronunciationModel WordPronunciationModel::copyWith(std::optional<QString> newAvatar,
                                                        std::optional<QString> newNickname,
                                                        std::optional<QString> newUsername,
                                                        std::optional<bool> newIsMine) const
{
    WordPronunciationModel copy = *this;
    if (newAvatar)
        copy.avatar = std::move(newAvatar);
    if (newNickname)
        copy.nickname = std::move(newNickname);
    if (newUsername)
        copy.username = std::move(newUsername);
    if (newIsMine)
        copy.isMine = newIsMine;
    return copy;
}

QString WordPronunciationModel::displayName() const
{
    if (nickname && !nickname->isEmpty())
        return *nickname;
    if (username && !username->isEmpty())
        return *username;
    return QStringLiteral("匿名用户");
}

WordPronunciationListResponse WordPronunciationListResponse::fromJson(const Json &json)
{
    WordPronunciationListResponse response;
    if (json.is_array()) {
        response.pronunciations = listOf(json);
        return response;
    }
    if (!json.is_object())
        return response;
    const auto fromHolder = [&response](const Json &holder) {
        for (const char *key : {"pronunciations", "list"}) {
            const auto it = holder.find(key);
            if (it != holder.end() && it->is_array()) {
                response.pronunciations = listOf(*it);
                return true;
            }
        }
        return false;
    };
    const auto data = json.find("data");
    if (data != json.end()) {
        if (data->is_array()) {
            response.pronunciations = listOf(*data);
            return response;
        }
        if (data->is_object() && fromHolder(*data))
            return response;
    }
    fromHolder(json);
    return response;
}

Json WordPronunciationListResponse::toJson() const { return bean_json::encodeFields(*this, listFields); }
