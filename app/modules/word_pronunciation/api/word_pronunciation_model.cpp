/*
 * Turns the JSON of community recordings into models and back, accepting several spellings of a
 * key and several reply shapes. A field table names each member, the keys it is read from and
 * whether an empty one is left out when written; reading and writing share that table. Fields an
 * owner lacks at the top level are then filled from a nested "user" object. A list reply is
 * searched for its array in a fixed order, and its elements go through the same single-recording
 * decoder.
 */
#include "word_pronunciation_model.h"

#include "base/bean/bean_fields.h"

#include <array>

namespace {

// Looks the keys up in the order given, so their order sets which spelling wins. A key holding
// null counts as absent and the search goes on: {"wordId": null, "word_id": "a"} yields "a". The
// pointer points into `object` and is valid no longer than that object.
template<typename Keys>
const Json *firstPresent(const Json &object, const Keys &keys)
{
    for (const char *key : keys) {
        const auto it = object.find(key);
        if (it != object.end() && !it->is_null())
            return &*it;
    }
    return nullptr;
}

template<typename Keys>
std::optional<QString> textOf(const Json &object, const Keys &keys)
{
    const Json *value = firstPresent(object, keys);
    if (!value)
        return std::nullopt;
    // Numbers are not turned into text: {"userId": 7} throws, while a missing or null userId just
    // gives none.
    if (!value->is_string())
        throw DecodeError("expected a text");
    return QString::fromStdString(value->get<std::string>());
}

template<typename T>
std::optional<T> integerOf(const Json &object, const char *key)
{
    const Json *value = firstPresent(object, std::array{key});
    if (!value)
        return std::nullopt;
    // A number with a fraction such as 3.0 is a float in the JSON library and is refused here,
    // even though its value is whole.
    if (!value->is_number_integer())
        throw DecodeError("expected an integer");
    return value->get<T>();
}

template<typename Keys>
std::optional<bool> flagOf(const Json &object, const Keys &keys)
{
    const Json *value = firstPresent(object, keys);
    if (!value)
        return std::nullopt;
    // 0, 1 and "true" are refused; a flag has to be a JSON boolean.
    if (!value->is_boolean())
        throw DecodeError("expected a boolean");
    return value->get<bool>();
}

QList<WordPronunciationModel> listOf(const Json &array)
{
    // One element that does not decode throws out of the whole list; no partial list is returned.
    QList<WordPronunciationModel> list;
    for (const Json &element : array)
        list.append(WordPronunciationModel::fromJson(element));
    return list;
}

// A text or a flag under the first of its names that is present and not null. The key of the
// field is where it is written.
template<std::size_t N>
struct Aliases
{
    std::array<const char *, N> keys;

    template<typename T>
    T read(const Json &object, const char *) const
    {
        // The member's type picks the reader. A plain QString member such as wordId has no way to
        // say "missing", so it becomes an empty string, whereas an optional member stays none.
        if constexpr (std::is_same_v<T, std::optional<bool>>)
            return flagOf(object, keys);
        else if constexpr (std::is_same_v<T, QString>)
            return textOf(object, keys).value_or(QString());
        else
            return textOf(object, keys);
    }
};
// Deduces the number of keys, so the table can list names without stating a count.
template<typename... Keys>
constexpr Aliases<sizeof...(Keys)> aliases(Keys... keys)
{
    return {{keys...}};
}

// Reads a whole number under the field's own key, with no other spellings. T is the optional
// member type, so its value_type gives the width: qint64 for id, int for duration.
struct Integer
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        return integerOf<typename T::value_type>(object, key);
    }
};

// An upload time: the text of the first of its names present (a value that is no text is read as
// its JSON text) as an ISO 8601 date-time, in the extended or the basic form; a text that is no
// such time gives none and leaves the rest of the recording to decode.
struct UploadTime
{
    std::array<const char *, 2> keys;

    template<typename T>
    T read(const Json &object, const char *) const
    {
        // The first key present decides. If its text is no valid time the result is none, and the
        // second key is not tried.
        for (const char *key : keys)
            if (bean_json::member(object, key))
                return bean_json::date(object, key);
        return std::nullopt;
    }
    // Dereferences the time unchecked, so the uploadTime field has to keep omitWhenNone() in the
    // table.
    Json write(const std::optional<QDateTime> &time) const { return bean_json::write(bean_json::writeIsoDate(*time)); }
};

using bean_json::field;

// The owner's fields still missing are taken from a nested "user" object in code.
constexpr bean_json::BeanFields pronunciationFields{
    "WordPronunciationModel",
    field("id", &WordPronunciationModel::id, Integer{}).omitWhenNone(),
    field("wordId", &WordPronunciationModel::wordId, aliases("wordId", "word_id")),
    field("userId", &WordPronunciationModel::userId, aliases("userId", "user_id")).omitWhenNone(),
    field("username", &WordPronunciationModel::username, aliases("username", "userName", "user_name", "userNickname"))
        .omitWhenNone(),
    field("nickname", &WordPronunciationModel::nickname, aliases("userNickname", "nickname", "user_nickname"))
        .omitWhenNone(),
    field("avatar", &WordPronunciationModel::avatar, aliases("userAvatar", "avatar", "user_avatar")).omitWhenNone(),
    field("audioUrl", &WordPronunciationModel::audioUrl, aliases("audioUrl", "audio_url")),
    field("duration", &WordPronunciationModel::duration, Integer{}).omitWhenNone(),
    field("uploadTime", &WordPronunciationModel::uploadTime, UploadTime{{"uploadTime", "upload_time"}})
        .omitWhenNone(),
    field("isApproved", &WordPronunciationModel::isApproved, aliases("isApproved", "is_approved")).omitWhenNone(),
    field("isMine", &WordPronunciationModel::isMine, aliases("isMine", "is_mine")).omitWhenNone(),
    field("wordText", &WordPronunciationModel::wordText, aliases("wordText", "word_text", "word")).omitWhenNone(),
};

// Written here; read in code from the reply's several shapes.
constexpr bean_json::BeanFields listFields{
    "WordPronunciationListResponse",
    field("pronunciations", &WordPronunciationListResponse::pronunciations),
};

} // namespace

// The table is applied first and "user" only fills what is still none, so top-level values win.
// "userNickname" is a spelling of both names: a recording with just that key gets the same text as
// username and as nickname, and the nested names are then not used.
WordPronunciationModel WordPronunciationModel::fromJson(const Json &json)
{
    if (!json.is_object())
        throw DecodeError("a recording is not an object");
    WordPronunciationModel model = bean_json::decodeFields(json, pronunciationFields);
    const auto user = json.find("user");
    // A "user" that is missing, null or not an object is ignored, but a member of the wrong type
    // inside it still throws.
    if (user != json.end() && user->is_object()) {
        if (!model.username)
            model.username = textOf(*user, std::array{"username", "userName", "user_name"});
        if (!model.nickname)
            model.nickname = textOf(*user, std::array{"nickname", "userNickname", "user_nickname"});
        if (!model.avatar)
            model.avatar = textOf(*user, std::array{"avatar", "userAvatar", "user_avatar"});
        if (!model.userId)
            model.userId = textOf(*user, std::array{"userId", "user_id", "id"});
    }
    return model;
}

Json WordPronunciationModel::toJson() const { return bean_json::encodeFields(*this, pronunciationFields); }

// An argument left at none keeps the current value, so this can replace a field but not clear one.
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
    // An empty nickname is treated like a missing one, so the user name gets its turn before the
    // fixed text.
    if (nickname && !nickname->isEmpty())
        return *nickname;
    if (username && !username->isEmpty())
        return *username;
    return QStringLiteral("匿名用户");
}

// The places are tried in order and the first array found wins, even an empty one: {"data": [],
// "list": [x]} gives no recordings, while {"data": {"list": [x]}} gives one.
WordPronunciationListResponse WordPronunciationListResponse::fromJson(const Json &json)
{
    WordPronunciationListResponse response;
    if (json.is_array()) {
        response.pronunciations = listOf(json);
        return response;
    }
    if (!json.is_object())
        return response;
    // Takes the first of the two keys that holds an array and tells whether there was one, so that
    // the caller can go on to the next place.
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
    // Reached when "data" is missing, null or holds no list. With no array here either, the
    // response stays empty and nothing is thrown.
    fromHolder(json);
    return response;
}

Json WordPronunciationListResponse::toJson() const { return bean_json::encodeFields(*this, listFields); }
