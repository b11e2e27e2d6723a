#include "custom_wordbook_models.h"

#include "base/bean/bean_json.h"
#include "design/design_tokens.h"
#include "modules/vocabulary/models/vocabulary_data.h"

using namespace bean_json;

namespace {

Json writeText(const QString &value) { return Json(value.toStdString()); }

void putOptional(Json &json, const char *key, const std::optional<QString> &value)
{
    if (value)
        json[key] = writeText(*value);
}

Json writeIds(const QStringList &ids)
{
    Json list = Json::array();
    for (const QString &id : ids)
        list.push_back(writeText(id));
    return list;
}

// "wordbookId"/"wordId" first, else "id"; each must be a text when present.
QString idOf(const Json &json, const char *preferred)
{
    if (auto value = text(json, preferred))
        return *value;
    return textOr(json, "id");
}

// An ISO-8601 text; absent or null is the moment of decoding. A text that is no date fails.
QDateTime dateOrNow(const Json &json, const char *key)
{
    const Json *value = member(json, key);
    if (!value)
        return QDateTime::currentDateTime();
    if (!value->is_string())
        typeError(key, "a text");
    auto parsed = parseIsoDate(QString::fromStdString(value->get<std::string>()));
    if (!parsed)
        typeError(key, "an ISO-8601 date");
    return *parsed;
}

} // namespace

RussianWordPtr RussianWord::make()
{
    return RussianWordPtr(new RussianWord, [](RussianWord *word) { word->deleteLater(); });
}

RussianWordPtr RussianWord::fromJson(const Json &json)
{
    requireObject(json, "RussianWord");
    RussianWordPtr word = make();
    word->id = idOf(json, "wordId");
    word->word = textOr(json, "word");
    word->translation = textOr(json, "translation");
    word->pronunciation = text(json, "pronunciation");
    word->explanation = text(json, "explanation");
    word->exampleSentence = text(json, "exampleSentence");
    word->exampleTranslation = text(json, "exampleTranslation");
    word->category = text(json, "category");
    word->difficulty = text(json, "difficulty");
    return word;
}

Json RussianWord::toJson() const
{
    Json json = Json::object();
    json["id"] = writeText(id);
    json["word"] = writeText(word);
    json["translation"] = writeText(translation);
    putOptional(json, "pronunciation", pronunciation);
    putOptional(json, "explanation", explanation);
    putOptional(json, "exampleSentence", exampleSentence);
    putOptional(json, "exampleTranslation", exampleTranslation);
    putOptional(json, "category", category);
    putOptional(json, "difficulty", difficulty);
    return json;
}

RussianWordPtr toRussianWord(const RussianWordDto &dto)
{
    RussianWordPtr word = RussianWord::make();
    word->id = dto.wordId;
    word->word = dto.word;
    word->translation = dto.translation;
    word->pronunciation = dto.pronunciation;
    word->explanation = dto.description;
    word->category = dto.partOfSpeech;
    word->difficulty = dto.difficulty;
    return word;
}

bool containsWord(const RussianWordList &list, const RussianWord *word)
{
    for (const RussianWordPtr &entry : list)
        if (entry.get() == word)
            return true;
    return false;
}

QList<QObject *> wordObjects(const RussianWordList &words)
{
    QList<QObject *> objects;
    objects.reserve(words.size());
    for (const RussianWordPtr &word : words)
        objects.append(word.get());
    return objects;
}

QVariantList wordVariants(const RussianWordList &words)
{
    QVariantList list;
    list.reserve(words.size());
    for (const RussianWordPtr &word : words)
        list.append(QVariant::fromValue(static_cast<QObject *>(word.get())));
    return list;
}

CustomWordbook CustomWordbook::fromJson(const Json &json)
{
    requireObject(json, "CustomWordbook");
    CustomWordbook book;
    book.id = idOf(json, "wordbookId");
    book.title = textOr(json, "title");
    book.description = text(json, "description");
    book.difficulty = textOr(json, "difficulty", QStringLiteral("初级"));
    book.category = textOr(json, "category", QStringLiteral("其它"));
    book.isPublic = integerOr<int>(json, "isPublic", 0);
    book.coverImageUrl = text(json, "coverImageUrl");
    book.userId = textOr(json, "userId");
    book.createdAt = dateOrNow(json, "createdAt");
    book.updatedAt = dateOrNow(json, "updatedAt");
    book.wordCount = integerOr<int>(json, "wordCount", 0);
    if (const Json *words = member(json, "words")) {
        if (!words->is_array())
            typeError("words", "a list");
        RussianWordList list;
        for (const Json &element : *words)
            list.append(RussianWord::fromJson(element));
        book.words = list;
    }
    return book;
}

Json CustomWordbook::toJson() const
{
    Json json = Json::object();
    json["id"] = writeText(id);
    json["title"] = writeText(title);
    putOptional(json, "description", description);
    json["difficulty"] = writeText(difficulty);
    json["category"] = writeText(category);
    json["isPublic"] = isPublic;
    putOptional(json, "coverImageUrl", coverImageUrl);
    json["userId"] = writeText(userId);
    json["createdAt"] = writeText(writeIsoDate(createdAt));
    json["updatedAt"] = writeText(writeIsoDate(updatedAt));
    json["wordCount"] = wordCount;
    if (words) {
        Json list = Json::array();
        for (const RussianWordPtr &word : *words)
            list.push_back(word->toJson());
        json["words"] = list;
    }
    return json;
}

QColor CustomWordbook::categoryColorOf(const QString &category)
{
    if (category == QStringLiteral("用户分享"))
        return DesignTokens::primary();
    if (category == QStringLiteral("日常用语"))
        return QColor::fromRgba(0xFF3498DB);
    if (category == QStringLiteral("商务用语"))
        return QColor::fromRgba(0xFF9B59B6);
    if (category == QStringLiteral("学术用语"))
        return QColor::fromRgba(0xFF34495E);
    if (category == QStringLiteral("旅游用语"))
        return QColor::fromRgba(0xFF16A085);
    return QColor::fromRgba(0xFF95A5A6);
}

QColor CustomWordbook::categoryColor() const { return categoryColorOf(category); }

QVariantMap CustomWordbook::toVariant() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("wordbookId"), id},
            {QStringLiteral("title"), title},
            {QStringLiteral("description"), description ? QVariant(*description) : QVariant()},
            {QStringLiteral("difficulty"), difficulty},
            {QStringLiteral("category"), category},
            {QStringLiteral("isPublic"), isPublic},
            {QStringLiteral("coverImageUrl"), coverImageUrl ? QVariant(*coverImageUrl) : QVariant()},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("wordCount"), wordCount},
            {QStringLiteral("categoryColor"), categoryColor()}};
}

CustomWordbook CustomWordbook::fromVariant(const QVariantMap &map)
{
    CustomWordbook book;
    book.id = map.value(QStringLiteral("id")).toString();
    book.title = map.value(QStringLiteral("title")).toString();
    const QVariant description = map.value(QStringLiteral("description"));
    if (description.isValid() && !description.isNull())
        book.description = description.toString();
    if (map.contains(QStringLiteral("difficulty")))
        book.difficulty = map.value(QStringLiteral("difficulty")).toString();
    if (map.contains(QStringLiteral("category")))
        book.category = map.value(QStringLiteral("category")).toString();
    book.isPublic = map.value(QStringLiteral("isPublic")).toInt();
    const QVariant cover = map.value(QStringLiteral("coverImageUrl"));
    if (cover.isValid() && !cover.isNull())
        book.coverImageUrl = cover.toString();
    book.userId = map.value(QStringLiteral("userId")).toString();
    book.wordCount = map.value(QStringLiteral("wordCount")).toInt();
    book.createdAt = book.updatedAt = QDateTime::currentDateTime();
    return book;
}

Json CreateCustomWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["title"] = writeText(title);
    putOptional(json, "description", description);
    json["difficulty"] = writeText(difficulty);
    json["category"] = writeText(category);
    json["isPublic"] = isPublic;
    return json;
}

Json UpdateWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["wordbookId"] = writeText(wordbookId);
    putOptional(json, "title", title);
    putOptional(json, "description", description);
    putOptional(json, "difficulty", difficulty);
    putOptional(json, "category", category);
    json["isPublic"] = isPublic;
    return json;
}

Json custom_wordbook::AddWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["wordbookId"] = writeText(wordbookId);
    return json;
}

Json AddWordsToWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["wordbookId"] = writeText(wordbookId);
    json["wordIds"] = writeIds(wordIds);
    return json;
}

Json RemoveWordsFromWordbookRequest::toJson() const
{
    Json json = Json::object();
    json["wordbookId"] = writeText(wordbookId);
    json["wordIds"] = writeIds(wordIds);
    return json;
}

Json RussianWordSearchRequest::toJson() const
{
    Json json = Json::object();
    json["keyword"] = writeText(keyword);
    json["chinese"] = chinese;
    return json;
}
