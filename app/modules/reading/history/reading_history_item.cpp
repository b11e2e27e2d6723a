#include "reading_history_item.h"

#include "utils/log_utils.h"

#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

const QString kTag = QStringLiteral("ReadingHistoryItem");

QString textOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return QString();
    if (!it->is_string())
        throw std::runtime_error(std::string(key) + " is not a string");
    return QString::fromStdString(it->get<std::string>());
}

qint64 integerOf(const Json &json, const char *key)
{
    const auto it = json.find(key);
    if (it == json.end() || it->is_null())
        return 0;
    if (!it->is_number_integer())
        throw std::runtime_error(std::string(key) + " is not an integer");
    return it->get<qint64>();
}

int smallIntegerOf(const Json &json, const char *key)
{
    const qint64 value = integerOf(json, key);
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

ArticleDifficulty difficultyAt(int index)
{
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
    item.publishDate = article.publishDate().isValid() ? article.publishDate() : QDateTime::fromMSecsSinceEpoch(0);
    item.lastReadAt = readAt;
    return item;
}

std::optional<ReadingHistoryItem> ReadingHistoryItem::fromJson(const Json &json)
{
    try {
        if (!json.is_object())
            throw std::runtime_error("not an object");
        ReadingHistoryItem item;
        item.articleId = textOf(json, "articleId");
        item.title = textOf(json, "title");
        item.excerpt = textOf(json, "excerpt");
        const auto image = json.find("imageUrl");
        if (image != json.end() && !image->is_null()) {
            if (!image->is_string())
                throw std::runtime_error("imageUrl is not a string");
            item.imageUrl = QString::fromStdString(image->get<std::string>());
        }
        item.categoryIndex = smallIntegerOf(json, "categoryIndex");
        item.difficultyIndex = smallIntegerOf(json, "difficultyIndex");
        item.wordCount = smallIntegerOf(json, "wordCount");
        item.publishDate = timeOf(json, "publishDate");
        item.lastReadAt = timeOf(json, "lastReadAt");
        return item;
    } catch (const std::exception &error) {
        LogUtils::printLog(kTag, QStringLiteral("fromJson 解析失败: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

Json ReadingHistoryItem::toJson() const
{
    Json json;
    json["articleId"] = articleId.toStdString();
    json["title"] = title.toStdString();
    json["excerpt"] = excerpt.toStdString();
    json["imageUrl"] = imageUrl ? Json(imageUrl->toStdString()) : Json(nullptr);
    json["categoryIndex"] = categoryIndex;
    json["difficultyIndex"] = difficultyIndex;
    json["wordCount"] = wordCount;
    json["publishDate"] = publishDate.toMSecsSinceEpoch();
    json["lastReadAt"] = lastReadAt.toMSecsSinceEpoch();
    return json;
}

Article ReadingHistoryItem::toArticle() const
{
    Article::Fields fields;
    fields.id = articleId;
    fields.title = title;
    fields.excerpt = excerpt;
    fields.imageUrl = imageUrl;
    fields.wordCount = wordCount;
    fields.publishDate = publishDate;
    fields.category = articleCategoryAt(categoryIndex);
    fields.difficulty = difficultyAt(difficultyIndex);
    return Article(std::move(fields));
}
