/*
 * Converts wordbooks, their words and the related requests between C++ values, JSON and the
 * QVariants that QML reads. On the JSON side decodeFieldsInto and encodeFields are driven by the
 * field tables of the first unnamed namespace, and fromJson sets the id through idOf before it
 * runs the table. Decoding a book decodes its words in turn, so a word that fails takes the whole
 * book with it. Words are shared QObjects, and the lists built for QML hold bare pointers, valid
 * only while some RussianWordPtr keeps the word alive. toVariant and fromVariant are a narrower
 * path that loses the words and the dates.
 */
#include "custom_wordbook_models.h"

#include "design/palette.h"

#include "base/bean/bean_fields.h"
#include "design/design_tokens.h"
#include "modules/vocabulary/models/vocabulary_data.h"

using namespace bean_json;

namespace {

// "wordbookId"/"wordId" first, else "id"; each must be a text when present. Read by hand before
// the table: a fallback over two keys.
QString idOf(const Json &json, const char *preferred)
{
    if (auto value = text(json, preferred))
        return *value;
    return textOr(json, "id");
}

// An ISO-8601 text; absent or null is the moment of decoding. A text that is no date fails.
struct DateOrNow
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        const Json *value = member(object, key);
        // The clock is read once per field, so a book that lacks both dates can get a createdAt
        // and an updatedAt a little apart.
        if (!value)
            return QDateTime::currentDateTime();
        if (!value->is_string())
            typeError(key, "a text");
        // typeError has to leave by throwing, here and above: the code after each check uses the
        // value without testing it again.
        auto parsed = parseIsoDate(QString::fromStdString(value->get<std::string>()));
        if (!parsed)
            typeError(key, "an ISO-8601 date");
        return *parsed;
    }
};
constexpr DateOrNow dateOrNow{};

// The words of a book, or none when the key is absent; each element decoded by RussianWord.
struct Words
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        const Json *words = member(object, key);
        // None and an empty list stay distinct: a missing key gives none, while "words": [] gives
        // a list with no entries.
        if (!words)
            return std::nullopt;
        if (!words->is_array())
            typeError(key, "a list");
        RussianWordList list;
        for (const Json &element : *words)
            list.append(RussianWord::fromJson(element));
        return list;
    }
    // Dereferences the optional unchecked, so a field using this rule must be marked omitWhenNone,
    // as "words" is, to keep a book without words from getting here.
    Json write(const std::optional<RussianWordList> &words) const
    {
        Json list = Json::array();
        for (const RussianWordPtr &word : *words)
            list.push_back(word->toJson());
        return list;
    }
};
constexpr Words wordList{};

// "id" is read by idOf.
constexpr BeanFields russianWordFields{
    "RussianWord",
    field("id", &RussianWord::id),
    field("word", &RussianWord::word, rule::textOrEmpty),
    field("translation", &RussianWord::translation, rule::textOrEmpty),
    field("pronunciation", &RussianWord::pronunciation, rule::text).omitWhenNone(),
    field("explanation", &RussianWord::explanation, rule::text).omitWhenNone(),
    field("exampleSentence", &RussianWord::exampleSentence, rule::text).omitWhenNone(),
    field("exampleTranslation", &RussianWord::exampleTranslation, rule::text).omitWhenNone(),
    field("category", &RussianWord::category, rule::text).omitWhenNone(),
    field("difficulty", &RussianWord::difficulty, rule::text).omitWhenNone(),
};

// "id" is read by idOf.
constexpr BeanFields customWordbookFields{
    "CustomWordbook",
    field("id", &CustomWordbook::id),
    field("title", &CustomWordbook::title, rule::textOrEmpty),
    field("description", &CustomWordbook::description, rule::text).omitWhenNone(),
    field("difficulty", &CustomWordbook::difficulty, rule::textOr("初级")),
    field("category", &CustomWordbook::category, rule::textOr("其它")),
    field("isPublic", &CustomWordbook::isPublic, rule::integerOr0),
    field("coverImageUrl", &CustomWordbook::coverImageUrl, rule::text).omitWhenNone(),
    field("userId", &CustomWordbook::userId, rule::textOrEmpty),
    field("createdAt", &CustomWordbook::createdAt, dateOrNow),
    field("updatedAt", &CustomWordbook::updatedAt, dateOrNow),
    field("wordCount", &CustomWordbook::wordCount, rule::integerOr0),
    field("words", &CustomWordbook::words, wordList).omitWhenNone(),
};

constexpr BeanFields createCustomWordbookRequestFields{
    "CreateCustomWordbookRequest",
    field("title", &CreateCustomWordbookRequest::title),
    field("description", &CreateCustomWordbookRequest::description).omitWhenNone(),
    field("difficulty", &CreateCustomWordbookRequest::difficulty),
    field("category", &CreateCustomWordbookRequest::category),
    field("isPublic", &CreateCustomWordbookRequest::isPublic),
};

// A key left out stands for a field that is not being changed. isPublic is not marked for
// omission, so even a request that only sets a new title carries a visibility, and the caller has
// to fill it in.
constexpr BeanFields updateWordbookRequestFields{
    "UpdateWordbookRequest",
    field("wordbookId", &UpdateWordbookRequest::wordbookId),
    field("title", &UpdateWordbookRequest::title).omitWhenNone(),
    field("description", &UpdateWordbookRequest::description).omitWhenNone(),
    field("difficulty", &UpdateWordbookRequest::difficulty).omitWhenNone(),
    field("category", &UpdateWordbookRequest::category).omitWhenNone(),
    field("isPublic", &UpdateWordbookRequest::isPublic),
};

constexpr BeanFields addWordbookRequestFields{"AddWordbookRequest",
                                              field("wordbookId", &custom_wordbook::AddWordbookRequest::wordbookId)};

constexpr BeanFields addWordsRequestFields{
    "AddWordsToWordbookRequest",
    field("wordbookId", &AddWordsToWordbookRequest::wordbookId),
    field("wordIds", &AddWordsToWordbookRequest::wordIds),
};

// The keys match those of the table above, but the member pointers belong to this struct, so the
// two requests cannot share one table.
constexpr BeanFields removeWordsRequestFields{
    "RemoveWordsFromWordbookRequest",
    field("wordbookId", &RemoveWordsFromWordbookRequest::wordbookId),
    field("wordIds", &RemoveWordsFromWordbookRequest::wordIds),
};

constexpr BeanFields searchRequestFields{
    "RussianWordSearchRequest",
    field("keyword", &RussianWordSearchRequest::keyword),
    field("chinese", &RussianWordSearchRequest::chinese),
};

} // namespace

// The last RussianWordPtr to go schedules the deletion instead of deleting at once, so a word
// released in the middle of a signal or a QML handler survives until control returns to the event
// loop. Create words through here, since a plain shared pointer would delete immediately.
RussianWordPtr RussianWord::make()
{
    return RussianWordPtr(new RussianWord, [](RussianWord *word) { word->deleteLater(); });
}

RussianWordPtr RussianWord::fromJson(const Json &json)
{
    // Checked first, as idOf and the table both look up members and need an object.
    requireObject(json, "RussianWord");
    RussianWordPtr word = make();
    word->id = idOf(json, "wordId");
    // Fills the object already made, because a QObject cannot be copied or returned by value.
    decodeFieldsInto(*word, json, russianWordFields);
    return word;
}

// The id is written under "id" whichever key it was read from: {"wordId": "7"} decodes to id 7 and
// encodes as "id": "7", which idOf accepts as its fallback.
Json RussianWord::toJson() const { return encodeFields(*this, russianWordFields); }

// Builds a new object on each call, so converting the same entry twice gives two words that
// containsWord treats as different. Two fields change name on the way, description to explanation
// and partOfSpeech to category, and the example sentence and its translation are not set.
RussianWordPtr RussianWordDto::toRussianWord() const
{
    RussianWordPtr converted = RussianWord::make();
    converted->id = wordId;
    converted->word = word;
    converted->translation = translation;
    converted->pronunciation = pronunciation;
    converted->explanation = description;
    converted->category = partOfSpeech;
    converted->difficulty = difficulty;
    return converted;
}

// Compares addresses, not ids: a second object decoded for the same word id is not found.
bool containsWord(const RussianWordList &list, const RussianWord *word)
{
    for (const RussianWordPtr &entry : list)
        if (entry.get() == word)
            return true;
    return false;
}

// The pointers carry no ownership, so the caller must keep `words`, or other references to its
// entries, for as long as the result is in use.
QList<QObject *> wordObjects(const RussianWordList &words)
{
    QList<QObject *> objects;
    objects.reserve(words.size());
    for (const RussianWordPtr &word : words)
        objects.append(word.get());
    return objects;
}

// Pairs each object with its id as it was when the row was built; a later change to the word does
// not reach the row. Entries must not be null, as the id is read through them.
QVariantList wordRows(const RussianWordList &words)
{
    QVariantList rows;
    rows.reserve(words.size());
    for (const RussianWordPtr &word : words)
        rows.append(QVariantMap{{QStringLiteral("item"), QVariant::fromValue(static_cast<QObject *>(word.get()))},
                                {QStringLiteral("wordId"), word->id}});
    return rows;
}

// The cast makes each variant hold a plain QObject pointer, not a RussianWord one. As in
// wordObjects, nothing here keeps the words alive.
QVariantList wordVariants(const RussianWordList &words)
{
    QVariantList list;
    list.reserve(words.size());
    for (const RussianWordPtr &word : words)
        list.append(QVariant::fromValue(static_cast<QObject *>(word.get())));
    return list;
}

// wordCount comes from its own key and is not checked against the list, so a book can report 120
// words while `words` is none.
CustomWordbook CustomWordbook::fromJson(const Json &json)
{
    requireObject(json, "CustomWordbook");
    CustomWordbook book;
    book.id = idOf(json, "wordbookId");
    decodeFieldsInto(book, json, customWordbookFields);
    return book;
}

Json CustomWordbook::toJson() const { return encodeFields(*this, customWordbookFields); }

namespace {

// A category's colour in the module's palette (palette.json).
QColor categoryPaletteColor(const QString &name)
{
    // Looked up on the first call and kept by reference, so the shared palette must outlive every
    // later call.
    static const Palette &palette = Palette::shared(QStringLiteral(":/custom_wordbook/palette.json"));
    return palette.color(name);
}

} // namespace

// These must stay in step with the names categoryColorOf asks the palette for; a new category
// colour needs an entry in both. The user-shared category is absent because its colour comes from
// the design tokens.
const QStringList &CustomWordbook::categoryColorNames()
{
    static const QStringList names{QStringLiteral("dailyCategory"), QStringLiteral("businessCategory"),
                                   QStringLiteral("academicCategory"), QStringLiteral("travelCategory"),
                                   QStringLiteral("otherCategory")};
    return names;
}

// Matches the exact category text. Anything else, including an empty text and the "其它" that
// decoding fills in by default, falls through to otherCategory.
QColor CustomWordbook::categoryColorOf(const QString &category)
{
    if (category == QStringLiteral("用户分享"))
        return DesignTokens::primary();
    if (category == QStringLiteral("日常用语"))
        return categoryPaletteColor(QStringLiteral("dailyCategory"));
    if (category == QStringLiteral("商务用语"))
        return categoryPaletteColor(QStringLiteral("businessCategory"));
    if (category == QStringLiteral("学术用语"))
        return categoryPaletteColor(QStringLiteral("academicCategory"));
    if (category == QStringLiteral("旅游用语"))
        return categoryPaletteColor(QStringLiteral("travelCategory"));
    return categoryPaletteColor(QStringLiteral("otherCategory"));
}

QColor CustomWordbook::categoryColor() const { return categoryColorOf(category); }

// The id appears under two keys, but fromVariant reads back only "id". A missing description or
// cover keeps its key with an invalid QVariant, which QML sees as undefined.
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

// Not a full inverse of toVariant: a book of 120 words comes back with wordCount 120, no word list
// and new dates.
CustomWordbook CustomWordbook::fromVariant(const QVariantMap &map)
{
    CustomWordbook book;
    book.id = map.value(QStringLiteral("id")).toString();
    book.title = map.value(QStringLiteral("title")).toString();
    const QVariant description = map.value(QStringLiteral("description"));
    // An absent key, undefined and null all leave the description as none, so a none written by
    // toVariant survives the round trip.
    if (description.isValid() && !description.isNull())
        book.description = description.toString();
    // Tested for presence so that a map without the key keeps the struct's own default instead of
    // an empty text; the same goes for category.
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
    // One reading of the clock serves both, so the two dates are equal here, unlike those fromJson
    // fills in.
    book.createdAt = book.updatedAt = QDateTime::currentDateTime();
    return book;
}

Json CreateCustomWordbookRequest::toJson() const { return encodeFields(*this, createCustomWordbookRequestFields); }

Json UpdateWordbookRequest::toJson() const { return encodeFields(*this, updateWordbookRequestFields); }

Json custom_wordbook::AddWordbookRequest::toJson() const { return encodeFields(*this, addWordbookRequestFields); }

Json AddWordsToWordbookRequest::toJson() const { return encodeFields(*this, addWordsRequestFields); }

Json RemoveWordsFromWordbookRequest::toJson() const { return encodeFields(*this, removeWordsRequestFields); }

Json RussianWordSearchRequest::toJson() const { return encodeFields(*this, searchRequestFields); }
