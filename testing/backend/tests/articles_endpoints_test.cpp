#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "harness.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <chrono>

using namespace std::chrono_literals;

namespace {

const QString kPage = QStringLiteral("/api/articles/page");
const QString kSearch = QStringLiteral("/api/articles/search");
const QString kDetail = QStringLiteral("/api/articles/articleId");

// The article endpoints in process, answering at once, over the data file they serve.
class ArticlesEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(backend.start());
        zt::addEndpoints(backend, QStringLiteral("articles"));
        backend.setReplyDelay(kPage, 0ms);
        backend.setReplyDelay(kSearch, 0ms);
        for (const QJsonValue &value : zt::BackendData::json(QStringLiteral("articles/articles.json")).toArray())
            stored << value.toObject();
    }

    static QStringList idsOf(const QJsonObject &reply)
    {
        QStringList ids;
        for (const QJsonValue &record : reply.value("data").toObject().value("records").toArray())
            ids << record.toObject().value("articleId").toString();
        return ids;
    }
    int countWhere(const std::function<bool(const QJsonObject &)> &matches) const
    {
        return int(std::count_if(stored.cbegin(), stored.cend(), matches));
    }

    zt::StandInBackend backend;
    QList<QJsonObject> stored;
};

// The whole list pages newest first with "total" and "pages"; the pages together hold every
// article once; a size of 30 is taken when none is sent.
TEST_F(ArticlesEndpointsTest, PagesTheWholeListNewestFirst)
{
    zt::BackendClient api(backend.baseUrl());
    const QJsonObject first = api.post(kPage, {{"current", 1}, {"status", "published"}});
    EXPECT_EQ(first.value("code").toInt(), 2000);
    const QJsonObject data = first.value("data").toObject();
    const int total = int(stored.size());
    EXPECT_EQ(data.value("total").toInt(), total);
    EXPECT_EQ(data.value("size").toInt(), 30);
    EXPECT_EQ(data.value("pages").toInt(), (total + 29) / 30);
    EXPECT_EQ(idsOf(first).size(), std::min(total, 30));

    const int size = 3;
    QStringList all;
    QString previous = QStringLiteral("9999");
    for (int page = 1; page <= (total + size - 1) / size; ++page) {
        const QJsonObject reply = api.post(kPage, {{"current", page}, {"size", size}, {"status", "published"}});
        EXPECT_EQ(reply.value("data").toObject().value("current").toInt(), page);
        for (const QJsonValue &record : reply.value("data").toObject().value("records").toArray()) {
            const QString created = record.toObject().value("createdAt").toString();
            EXPECT_LE(created, previous);
            previous = created;
            all << record.toObject().value("articleId").toString();
        }
    }
    EXPECT_EQ(all.size(), total);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), total);
    EXPECT_TRUE(idsOf(api.post(kPage, {{"current", total + 1}, {"size", size}})).isEmpty()) << "past the last page";
}

// Category and level filter the list; the totals count what matches.
TEST_F(ArticlesEndpointsTest, FiltersByCategoryAndLevel)
{
    zt::BackendClient api(backend.baseUrl());
    for (const char *category : {"news", "story", "culture", "life"}) {
        for (const char *level : {"", "beginner", "advanced"}) {
            SCOPED_TRACE(std::string(category) + " " + level);
            QJsonObject body{{"current", 1}, {"size", 100}, {"category", category}};
            if (*level)
                body.insert("level", level);
            const QJsonObject reply = api.post(kPage, body);
            const int expected = countWhere([&](const QJsonObject &a) {
                return a.value("category").toString() == QLatin1String(category)
                       && (!*level || a.value("level").toString() == QLatin1String(level));
            });
            EXPECT_EQ(reply.value("data").toObject().value("total").toInt(), expected);
            for (const QJsonValue &record : reply.value("data").toObject().value("records").toArray()) {
                EXPECT_EQ(record.toObject().value("category").toString(), QLatin1String(category));
                if (*level)
                    EXPECT_EQ(record.toObject().value("level").toString(), QLatin1String(level));
            }
        }
    }
}

// The search looks, case-blind, through the title, the content and both translations, the
// paragraph translations encoded once or twice included.
TEST_F(ArticlesEndpointsTest, SearchesTitlesTextsAndTranslationsCaseBlind)
{
    zt::BackendClient api(backend.baseUrl());
    const auto find = [&](const QString &keyword, const QString &category = QString()) {
        QJsonObject body{{"keyword", keyword}, {"current", 1}, {"size", 100}, {"status", "published"}};
        if (!category.isEmpty())
            body.insert("category", category);
        return idsOf(api.post(kSearch, body));
    };
    const QJsonObject article = stored.first();
    const QString id = article.value("articleId").toString();
    const QString word = article.value("title").toString().split(u' ').first();
    EXPECT_TRUE(find(word.toUpper()).contains(id));
    EXPECT_TRUE(find(u' ' + word.toLower() + u' ').contains(id)) << "blanks at the ends do not count";
    EXPECT_TRUE(find(article.value("content").toString().mid(10, 12)).contains(id));
    EXPECT_TRUE(find(article.value("titleTranslation").toString()).contains(id));
    const QString other = article.value("category").toString() == QLatin1String("news") ? "life" : "news";
    EXPECT_FALSE(find(word, other).contains(id)) << "the category still filters";
    EXPECT_TRUE(find(QStringLiteral("ъъъжжж")).isEmpty());

    // A paragraph translation, from an article whose paragraphs are encoded twice, and from one
    // with no paragraphs but a whole translation.
    bool twice = false;
    bool whole = false;
    for (const QJsonObject &a : stored) {
        const QString aid = a.value("articleId").toString();
        const QJsonValue paragraphs = a.value("paragraphs");
        if (paragraphs.isString() && paragraphs.toString().startsWith(u'"') && !twice) {
            const QByteArray inner = QJsonDocument::fromJson("[" + paragraphs.toString().toUtf8() + "]").array().at(0).toString().toUtf8();
            const QString translation = QJsonDocument::fromJson(inner).array().last().toObject().value("translation").toString();
            ASSERT_FALSE(translation.isEmpty());
            EXPECT_TRUE(find(translation.left(6)).contains(aid)) << aid.toStdString();
            twice = true;
        }
        if (paragraphs.isNull() && a.value("contentTranslation").isString() && !whole) {
            EXPECT_TRUE(find(a.value("contentTranslation").toString().right(6)).contains(aid)) << aid.toStdString();
            whole = true;
        }
    }
    EXPECT_TRUE(twice && whole) << "the data holds both kinds";
}

// One article by id; an unknown id is the code 6400, a body that is no JSON object a refusal.
TEST_F(ArticlesEndpointsTest, OneArticleByIdAndTheUnknownOne)
{
    zt::BackendClient api(backend.baseUrl());
    const QJsonObject article = stored.last();
    const QJsonObject found = api.post(kDetail, {{"articleId", article.value("articleId")}});
    EXPECT_EQ(found.value("code").toInt(), 2000);
    EXPECT_EQ(found.value("data").toObject(), article);

    const QJsonObject unknown = api.post(kDetail, {{"articleId", "a999"}});
    EXPECT_EQ(unknown.value("code").toInt(), 6400);
    EXPECT_FALSE(unknown.value("success").toBool());
    EXPECT_FALSE(unknown.contains("data"));

    const QJsonObject broken = api.post(kPage, QByteArrayLiteral("[1, 2]"), QByteArrayLiteral("application/json"));
    EXPECT_EQ(broken.value("code").toInt(), 4000);
}

} // namespace
