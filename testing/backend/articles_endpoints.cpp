// The article endpoints: pages of the published articles of data/articles/articles.json, newest
// first, filtered by category and level; a case-blind search over the titles, the texts and
// their translations; one article by id. The list answers come a few hundred milliseconds late,
// as a real backend's would, so the reading tab's placeholder list shows (tests set 0).
#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <memory>

namespace zt {

namespace {

using namespace std::chrono_literals;

const QString kPage = QStringLiteral("/api/articles/page");
const QString kSearch = QStringLiteral("/api/articles/search");
const QString kDetail = QStringLiteral("/api/articles/articleId");
constexpr auto kListDelay = 400ms;
constexpr int kDefaultSize = 30;
constexpr int kMaxSize = 100;
// The backend's code for an article id it does not know.
constexpr int kNotFound = 6400;

StandInReply ok(const QJsonValue &data)
{
    return StandInReply::object({{"success", true}, {"code", 2000}, {"message", QStringLiteral("操作成功")}, {"data", data}});
}

StandInReply refused(const QString &message, int code, int status = 400)
{
    return StandInReply::object({{"success", false}, {"code", code}, {"message", message}}, status);
}

// The paragraph translations of an article: its "paragraphs" text decoded once, or twice when
// it holds a JSON string; none when it does not decode to a list.
QStringList paragraphTranslations(const QJsonObject &article)
{
    QJsonValue value = article.value(QStringLiteral("paragraphs"));
    for (int pass = 0; pass < 2 && value.isString(); ++pass) {
        const QByteArray text = value.toString().toUtf8();
        const QJsonDocument document = QJsonDocument::fromJson(text);
        if (document.isArray()) {
            value = document.array();
            break;
        }
        // A JSON string holding the list: decode what it holds next.
        const QJsonDocument wrapped = QJsonDocument::fromJson("[" + text + "]");
        value = wrapped.isArray() ? wrapped.array().at(0) : QJsonValue();
    }
    QStringList translations;
    for (const QJsonValue &paragraph : value.toArray())
        if (paragraph.toObject().value(QStringLiteral("translation")).isString())
            translations << paragraph.toObject().value(QStringLiteral("translation")).toString();
    return translations;
}

struct ArticleShelf
{
    // Published articles, newest first, each with the texts a search looks through.
    QList<QJsonObject> articles;
    QList<QStringList> searchable;

    ArticleShelf()
    {
        const QJsonArray all = BackendData::json(QStringLiteral("articles/articles.json")).toArray();
        for (const QJsonValue &value : all) {
            const QJsonObject article = value.toObject();
            if (article.value(QStringLiteral("status")).toString(QStringLiteral("published")) == QLatin1String("published"))
                articles << article;
        }
        std::stable_sort(articles.begin(), articles.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QStringLiteral("createdAt")).toString() > b.value(QStringLiteral("createdAt")).toString();
        });
        for (const QJsonObject &article : articles) {
            QStringList texts;
            for (const char *key : {"title", "titleTranslation", "content", "contentTranslation"})
                texts << article.value(QLatin1String(key)).toString();
            texts << paragraphTranslations(article);
            searchable << texts;
        }
    }

    std::optional<QJsonObject> byId(const QString &id) const
    {
        for (const QJsonObject &article : articles)
            if (article.value(QStringLiteral("articleId")).toString() == id)
                return article;
        return std::nullopt;
    }
};

// The shelf never changes, so one process builds it once, at the first article request.
const ArticleShelf &shelf()
{
    static const ArticleShelf built;
    return built;
}

// The request's paging and filters; a value of the wrong type counts as missing.
struct Query
{
    int current = 1;
    int size = kDefaultSize;
    QString category;
    QString level;
    QString keyword;

    static Query of(const QJsonObject &body)
    {
        Query query;
        query.current = std::max(1, body.value(QStringLiteral("current")).toInt(1));
        query.size = std::clamp(body.value(QStringLiteral("size")).toInt(kDefaultSize), 1, kMaxSize);
        query.category = body.value(QStringLiteral("category")).toString().trimmed().toLower();
        query.level = body.value(QStringLiteral("level")).toString().trimmed().toLower();
        query.keyword = body.value(QStringLiteral("keyword")).toString().trimmed();
        return query;
    }
};

StandInReply page(const ArticleShelf &shelf, const Query &query)
{
    QJsonArray matching;
    for (qsizetype i = 0; i < shelf.articles.size(); ++i) {
        const QJsonObject &article = shelf.articles.at(i);
        if (!query.category.isEmpty() && article.value(QStringLiteral("category")).toString() != query.category)
            continue;
        if (!query.level.isEmpty() && article.value(QStringLiteral("level")).toString() != query.level)
            continue;
        if (!query.keyword.isEmpty()
            && std::none_of(shelf.searchable.at(i).cbegin(), shelf.searchable.at(i).cend(), [&](const QString &text) {
                   return text.contains(query.keyword, Qt::CaseInsensitive);
               }))
            continue;
        matching.append(article);
    }
    const int total = int(matching.size());
    const int pages = (total + query.size - 1) / query.size;
    QJsonArray records;
    const qint64 first = qint64(query.current - 1) * query.size;
    for (qint64 i = first; i < std::min<qint64>(first + query.size, total); ++i)
        records.append(matching.at(i));
    return ok(QJsonObject{{"records", records},
                          {"total", total},
                          {"size", query.size},
                          {"current", query.current},
                          {"pages", pages}});
}

void addArticleRoutes(StandInBackend &backend, StandInStore &)
{
    backend.setReplyDelay(kPage, kListDelay);
    backend.setReplyDelay(kSearch, kListDelay);
    const auto bodyOf = [](const RecordedRequest &request) -> std::optional<QJsonObject> {
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (!document.isObject())
            return std::nullopt;
        return document.object();
    };
    backend.addRoute(QStringLiteral("POST"), kPage, [bodyOf](const RecordedRequest &request) {
        const auto body = bodyOf(request);
        if (!body)
            return refused(QStringLiteral("请求体不是 JSON 对象"), 4000);
        Query query = Query::of(*body);
        query.keyword.clear();
        return page(shelf(), query);
    });
    backend.addRoute(QStringLiteral("POST"), kSearch, [bodyOf](const RecordedRequest &request) {
        const auto body = bodyOf(request);
        if (!body)
            return refused(QStringLiteral("请求体不是 JSON 对象"), 4000);
        return page(shelf(), Query::of(*body));
    });
    backend.addRoute(QStringLiteral("POST"), kDetail, [bodyOf](const RecordedRequest &request) {
        const auto body = bodyOf(request);
        if (!body)
            return refused(QStringLiteral("请求体不是 JSON 对象"), 4000);
        const QJsonValue id = body->value(QStringLiteral("articleId"));
        const std::optional<QJsonObject> article = shelf().byId(id.isString() ? id.toString() : id.toVariant().toString());
        if (!article)
            return refused(QStringLiteral("文章不存在"), kNotFound, 200);
        return ok(*article);
    });
}

const EndpointRegistry articlesEndpoints{"articles", &addArticleRoutes};

} // namespace

} // namespace zt
