#include <gtest/gtest.h>

#include "reading_fixture.h"

#include "base/api/api.h"
#include "utils/log_utils.h"

#include <QFile>
#include <QJsonDocument>

namespace {

using ArticleServiceTest = ReadingTest;

QStringList idsOf(const QList<Article> &articles)
{
    QStringList ids;
    for (const Article &article : articles)
        ids << article.id();
    return ids;
}

// Pages come mapped from the backend, in its order, with the category it was asked for; the page
// with total brings the list's total along.
TEST_F(ArticleServiceTest, PagesComeFromTheBackend)
{
    ArticleService &service = ArticleService::instance();
    const QList<Article> all = *drive(service.getArticlesPage(1, 3));
    ASSERT_EQ(all.size(), 3);
    const auto request = backend.lastFor(ReadingApi::pagePath);
    ASSERT_TRUE(request);
    EXPECT_EQ(QJsonDocument::fromJson(request->body).object(), (QJsonObject{{"current", 1}, {"size", 3}, {"status", "published"}}));

    const QList<Article> stories = *drive(service.getArticlesPage(1, 30, ArticleCategory::story));
    ASSERT_FALSE(stories.isEmpty());
    for (const Article &article : stories)
        EXPECT_EQ(article.category(), ArticleCategory::story);

    const ArticlePageResult meta = *drive(service.getArticlesPageWithMeta(ArticleCategory::all, 1));
    EXPECT_EQ(meta.total, storedArticles().size());
    EXPECT_EQ(meta.articles.size(), std::min<qsizetype>(30, storedArticles().size()));
}

// Every failure of a list ends in the local list: the placeholder for the whole list and culture,
// nothing for the other categories; the page with total counts it as the total.
TEST_F(ArticleServiceTest, ListFailuresFallBackToTheLocalList)
{
    struct Case
    {
        const char *name;
        bool networkUp;
        std::optional<zt::StandInFault> fault;
    };
    const QByteArray undecodable = R"({"success": true, "code": 2000, "data": {"records": [{"title": 1}]}})";
    const std::vector<Case> cases{
        {"probe says down", false, std::nullopt},
        {"code other than 2000", true, zt::StandInFault{.body = QByteArray(R"({"success": false, "code": 5000, "message": "忙"})")}},
        {"no envelope", true, zt::StandInFault{.body = QByteArray("<html>")}},
        {"2000 without readable data", true, zt::StandInFault{.body = undecodable}},
        {"server error", true, zt::StandInFault{.status = 500, .body = QByteArray()}},
        {"dropped", true, zt::StandInFault{.dropConnection = true}},
    };
    ArticleService &service = ArticleService::instance();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.clearFaults();
        setNetworkUp(c.networkUp);
        if (c.fault)
            backend.setFault(ReadingApi::pagePath, *c.fault);
        EXPECT_EQ(idsOf(*drive(service.getArticlesPage(3, 30, ArticleCategory::all))), QStringList{ArticleService::mockId});
        EXPECT_EQ(idsOf(*drive(service.getArticlesPage(3, 30, ArticleCategory::culture))), QStringList{ArticleService::mockId});
        EXPECT_TRUE(drive(service.getArticlesPage(3, 30, ArticleCategory::news))->isEmpty());
        const ArticlePageResult meta = *drive(service.getArticlesPageWithMeta(ArticleCategory::all, 1));
        EXPECT_EQ(idsOf(meta.articles), QStringList{ArticleService::mockId});
        EXPECT_EQ(meta.total, 1);
    }
}

// A name look-up that fails counts as no network and is logged with the resolver's error; the list
// then comes from the local list without a request.
TEST_F(ArticleServiceTest, AFailedProbeIsLoggedWithItsError)
{
    Api::settings().connectivityProbeHost = QStringLiteral("a..b"); // fails at once, without leaving the machine
    LogUtils::resetFilters();
    LogWriteUtils::getIns().flush();
    const qint64 before = QFile(LogWriteUtils::getIns().logFilePath).size();
    const int asked = backend.countFor(ReadingApi::pagePath);
    EXPECT_EQ(idsOf(*drive(ArticleService::instance().getArticlesPage(1))), QStringList{ArticleService::mockId});
    EXPECT_EQ(backend.countFor(ReadingApi::pagePath), asked);
    LogWriteUtils::getIns().flush();
    QFile file(LogWriteUtils::getIns().logFilePath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    file.seek(before);
    const QString log = QString::fromUtf8(file.readAll());
    const qsizetype at = log.indexOf(QStringLiteral("网络连接检测失败: "));
    ASSERT_GE(at, 0) << log.toStdString();
    EXPECT_FALSE(log.mid(at + 10, 1).trimmed().isEmpty()) << "the resolver's error follows: " << log.toStdString();
}

// A failed search filters the local list by the keyword (case-blind, title or excerpt); no probe
// is asked.
TEST_F(ArticleServiceTest, SearchFailuresFilterTheLocalList)
{
    setNetworkUp(false);
    ArticleService &service = ArticleService::instance();
    const QString word = storedArticles().at(0).toObject().value("title").toString().split(u' ').first();
    EXPECT_FALSE(drive(service.searchArticles(ArticleCategory::all, 1, word))->isEmpty())
        << "the backend answers searches whatever the probe says";

    backend.setFault(ReadingApi::searchPath, zt::StandInFault{.status = 503, .body = QByteArray()});
    EXPECT_EQ(idsOf(*drive(service.searchArticles(ArticleCategory::culture, 1, QStringLiteral("服务器")))),
              QStringList{ArticleService::mockId});
    EXPECT_TRUE(drive(service.searchArticles(ArticleCategory::story, 1, QStringLiteral("服务器")))->isEmpty());
    EXPECT_TRUE(drive(service.searchArticles(ArticleCategory::all, 1, word))->isEmpty());
}

// One article: found, not found (HTTP 404, code 404 or 6400: none, even for the placeholder's id),
// other failures (the local article with that id, or none).
TEST_F(ArticleServiceTest, SingleArticleByIdAndItsFailures)
{
    ArticleService &service = ArticleService::instance();
    const QString stored = storedArticles().at(0).toObject().value("articleId").toString();
    const std::optional<Article> found = *drive(service.getArticleByIdAsync(stored));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->title(), storedArticles().at(0).toObject().value("title").toString());
    EXPECT_FALSE(*drive(service.getArticleByIdAsync(QStringLiteral("a999")))) << "the stand-in answers 6400";

    struct Case
    {
        const char *name;
        zt::StandInFault fault;
        bool placeholder;
    };
    const std::vector<Case> cases{
        {"HTTP 404", {.status = 404, .body = QByteArray()}, false},
        {"code 404", {.body = QByteArray(R"({"success": false, "code": 404})")}, false},
        {"code 6400", {.body = QByteArray(R"({"success": false, "code": 6400})")}, false},
        {"code 5000", {.body = QByteArray(R"({"success": false, "code": 5000})")}, true},
        {"2000 without readable data", {.body = QByteArray(R"({"success": true, "code": 2000, "data": {"title": []}})")}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend.setFault(ReadingApi::detailPath, c.fault);
        const std::optional<Article> mock = *drive(service.getArticleByIdAsync(ArticleService::mockId));
        EXPECT_EQ(mock.has_value(), c.placeholder);
        EXPECT_FALSE(*drive(service.getArticleByIdAsync(stored))) << "no local article has that id";
    }
}

// The local filter: the placeholder for all and culture, by any-case piece of its title.
TEST(ArticleServiceLocal, FilterAndLookUp)
{
    EXPECT_EQ(ArticleService::filterArticles(ArticleCategory::all).size(), 1);
    EXPECT_EQ(ArticleService::filterArticles(ArticleCategory::culture, QStringLiteral("服务器连接")).size(), 1);
    EXPECT_TRUE(ArticleService::filterArticles(ArticleCategory::story).isEmpty());
    EXPECT_TRUE(ArticleService::filterArticles(ArticleCategory::all, QStringLiteral("Москва")).isEmpty());
    EXPECT_TRUE(ArticleService::getArticleById(ArticleService::mockId));
    EXPECT_FALSE(ArticleService::getArticleById(QStringLiteral("a001")));
    EXPECT_TRUE(ArticleService::_isNetworkTimeoutException(QStringLiteral("Operation Timed Out")));
    EXPECT_FALSE(ArticleService::_isNetworkTimeoutException(QStringLiteral("connection refused")));
    EXPECT_TRUE(ArticleService::_isNetworkTimeoutException(QStringLiteral("套接字操作超时")));
    EXPECT_FALSE(ArticleService::_isNetworkTimeoutException(QStringLiteral("连接被拒绝")));
}

} // namespace
