/*
 * Converts a history record between three shapes: the struct, its JSON object and the Article that
 * the pages pass around. One field table drives both directions of the JSON, so a key is written
 * under the name it is read by. The readers throw on a value of the wrong type or range, and
 * fromJson turns a throw into a log line and an empty result, so one bad value drops its whole
 * record. Category and level travel as plain indexes and become enum values again only in
 * toArticle.
 */
#include "reading_history_item.h"

#include "base/bean/bean_fields.h"
#include "utils/log_utils.h"

#include "error_text.h"

#include <exception>
#include <stdexcept>

namespace {

const QString kTag = QStringLiteral("ReadingHistoryItem");

qint64 integerOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return 0;
    // The stored type counts, not the value: 3 passes, while 3.0 is a float and throws.
    if (!it->is_number_integer())
        throw std::runtime_error(std::string(key) + " is not an integer");
    return it->get<qint64>();
}

int smallIntegerOf(const Json &json, const char *key)
{
    const qint64 value = integerOf(json, key);
    // Compared while still 64 bits wide, so 2147483648 throws instead of wrapping to a negative
    // int.
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        throw std::runtime_error(std::string(key) + " is out of range");
    return int(value);
}

QDateTime timeOf(const Json &json, const char *key)
{
    // Within ±8.64e15 ms, the range of a date the history can show.
    constexpr qint64 limit = 8'640'000'000'000'000;
    const qint64 ms = integerOf(json, key);
    if (ms < -limit || ms > limit)
        throw std::runtime_error(std::string(key) + " is out of range");
    return QDateTime::fromMSecsSinceEpoch(ms);
}

// The history's own readers: their messages go to the log as they are.
struct HistoryText
{
    // Absent or null gives the empty text, or none for an optional one.
    template<typename T>
    T read(const Json &json, const char *key) const
    {
        const auto it = json.find(key);
        if (it == json.end() || it->is_null())
            return T();
        if (!it->is_string())
            throw std::runtime_error(std::string(key) + " is not a string");
        // For an optional T the text is wrapped on return, so "" stays a set but empty value while
        // null gives none.
        return QString::fromStdString(it->get<std::string>());
    }
};

constexpr bean_json::rule::Reader<&smallIntegerOf> historyInteger{};

// Milliseconds since the epoch.
struct HistoryTime : bean_json::rule::Reader<&timeOf>
{
    Json write(const QDateTime &time) const { return time.toMSecsSinceEpoch(); }
};

using bean_json::field;

constexpr bean_json::BeanFields historyFields{
    "ReadingHistoryItem",
    field("articleId", &ReadingHistoryItem::articleId, HistoryText{}),
    field("title", &ReadingHistoryItem::title, HistoryText{}),
    field("excerpt", &ReadingHistoryItem::excerpt, HistoryText{}),
    field("imageUrl", &ReadingHistoryItem::imageUrl, HistoryText{}),
    field("categoryIndex", &ReadingHistoryItem::categoryIndex, historyInteger),
    field("difficultyIndex", &ReadingHistoryItem::difficultyIndex, historyInteger),
    field("wordCount", &ReadingHistoryItem::wordCount, historyInteger),
    field("publishDate", &ReadingHistoryItem::publishDate, HistoryTime{}),
    field("lastReadAt", &ReadingHistoryItem::lastReadAt, HistoryTime{}),
};

ArticleDifficulty difficultyAt(int index)
{
    // The bound 3 is the position of advanced, the last level, and has to move when a level is
    // added: 2 gives intermediate, 4 and -1 give all.
    return index >= 0 && index <= 3 ? ArticleDifficulty(index) : ArticleDifficulty::all;
}

} // namespace

ReadingHistoryItem ReadingHistoryItem::fromArticle(const Article &article, const QDateTime &readAt)
{
    ReadingHistoryItem item;
    item.articleId = article.id();
    item.title = article.title();
    item.excerpt = article.excerpt();
    item.imageUrl = article.imageUrl();
    item.categoryIndex = article.categoryIndex();
    item.difficultyIndex = article.difficultyIndex();
    item.wordCount = article.wordCount();
    // An invalid QDateTime has no defined millisecond value to write, so it is replaced by the
    // epoch, which is also what an absent key reads back as.
    item.publishDate = article.publishDate().isValid() ? article.publishDate() : QDateTime::fromMSecsSinceEpoch(0);
    item.lastReadAt = readAt;
    return item;
}

std::optional<ReadingHistoryItem> ReadingHistoryItem::fromJson(const Json &json)
{
    try {
        // find() on an array or a number matches no key, so the readers alone would take such a
        // value for a record with everything missing.
        if (!json.is_object())
            throw std::runtime_error("not an object");
        return bean_json::decodeFields(json, historyFields);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("fromJson 解析失败: ") + zf::errorText(std::current_exception()));
        return std::nullopt;
    }
}

Json ReadingHistoryItem::toJson() const { return bean_json::encodeFields(*this, historyFields); }

Article ReadingHistoryItem::toArticle() const
{
    Article::Fields fields;
    fields.id = articleId;
    fields.title = title;
    fields.excerpt = excerpt;
    fields.imageUrl = imageUrl;
    fields.wordCount = wordCount;
    fields.publishDate = publishDate;
    // Both enums are set even for an index out of range, since Fields would otherwise leave the
    // article as culture and beginner.
    fields.category = articleCategoryAt(categoryIndex);
    fields.difficulty = difficultyAt(difficultyIndex);
    return Article(std::move(fields));
}
