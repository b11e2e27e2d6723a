#include <gtest/gtest.h>

#include "harness.h"

#include "modules/reading/models/article.h"
#include "modules/reading/models/article_records.h"

#include "fake_clock.h"

#include <QString>

namespace {

Json object(const char *text) { return Json::parse(text); }

Article mapped(const Json &json) { return ApiArticle::fromJson(json).toArticle(); }

// The excerpt stops at 100 code units; the word count splits at runs of any Unicode white space
// and counts the empty pieces at the ends, as the backend's other clients do.
TEST(ArticleMapping, ExcerptAndWordCount)
{
    const QString hundred(100, u'ж');
    EXPECT_EQ(ApiArticle::excerptOf(hundred), hundred);
    const QString excerpt = ApiArticle::excerptOf(hundred + u'ы');
    EXPECT_EQ(excerpt.size(), 103);
    EXPECT_EQ(excerpt, hundred + QStringLiteral("..."));
    // A character outside the basic plane is two code units; the cut never splits it.
    EXPECT_EQ(ApiArticle::excerptOf(QString(98, u'a') + QStringLiteral("😀")), QString(98, u'a') + QStringLiteral("😀"));
    EXPECT_EQ(ApiArticle::excerptOf(QString(99, u'a') + QStringLiteral("😀")), QString(99, u'a') + QStringLiteral("..."));

    struct Case
    {
        QString content;
        int words;
    };
    for (const Case &c : {Case{QString(), 1}, Case{QStringLiteral("Москва готовится к зиме"), 4},
                          Case{QStringLiteral("Я\u00A0читаю\u2003книгу\u3000сейчас"), 4},
                          Case{QStringLiteral("абзац один\n\nабзац\tдва"), 4},
                          Case{QStringLiteral("  два слова "), 4}}) {
        SCOPED_TRACE(c.content.toStdString());
        EXPECT_EQ(ApiArticle::wordCountOf(c.content), c.words);
    }
}

// Category and level compare case-blind; anything else falls back to culture and beginner.
TEST(ArticleMapping, CategoryAndLevelFallBack)
{
    struct Case
    {
        const char *json;
        ArticleCategory category;
        ArticleDifficulty difficulty;
    };
    for (const Case &c : {Case{R"({"category": "Culture", "level": "Advanced"})", ArticleCategory::culture, ArticleDifficulty::advanced},
                          Case{R"({"category": "STORY", "level": "intermediate"})", ArticleCategory::story, ArticleDifficulty::intermediate},
                          Case{R"({"category": "news", "level": "BEGINNER"})", ArticleCategory::news, ArticleDifficulty::beginner},
                          Case{R"({"category": "sport", "level": "expert"})", ArticleCategory::culture, ArticleDifficulty::beginner},
                          Case{R"({"category": "all", "level": "all"})", ArticleCategory::culture, ArticleDifficulty::beginner},
                          Case{R"({})", ArticleCategory::culture, ArticleDifficulty::beginner}}) {
        SCOPED_TRACE(c.json);
        const Article article = mapped(object(c.json));
        EXPECT_EQ(article.category(), c.category);
        EXPECT_EQ(article.difficulty(), c.difficulty);
    }
}

// The paragraph translations win over "contentTranslation" when they decode, once or twice
// encoded, to a list holding at least one translation; otherwise the reply's own text stays.
TEST(ArticleMapping, ParagraphTranslations)
{
    const std::string list =
        R"([{"text": "Один.", "translation": "一。"}, {"text": "Два."}, {"text": "Три.", "translation": null},)"
        R"( {"text": "Четыре.", "translation": "四。"}])";
    struct Case
    {
        const char *name;
        Json paragraphs;
        Json contentTranslation;
        std::optional<QString> expected;
    };
    const std::vector<Case> cases{
        {"once", Json(list), Json("整篇"), QStringLiteral("一。\n\n四。")},
        {"twice", Json(Json(list).dump()), Json("整篇"), QStringLiteral("一。\n\n四。")},
        {"not JSON", Json("[{\"translation\": "), Json("整篇"), QStringLiteral("整篇")},
        {"no translation", Json(R"([{"text": "Один."}, 7, "x"])"), Json("整篇"), QStringLiteral("整篇")},
        {"an object, not a list", Json(R"({"translation": "一"})"), Json("整篇"), QStringLiteral("整篇")},
        {"empty", Json(""), Json(), std::nullopt},
        {"null", Json(), Json("整篇"), QStringLiteral("整篇")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Json json = Json::object();
        json["paragraphs"] = c.paragraphs;
        json["contentTranslation"] = c.contentTranslation;
        EXPECT_EQ(mapped(json).contentTranslation(), c.expected);
    }
}

// Ids of any type become text; an unparsable creation time is now; a value of the wrong type
// fails the record, and with it the whole page (the envelope's code stays readable).
TEST(ArticleMapping, IdsDatesAndWrongTypes)
{
    zf::FakeClock clock(QDateTime(QDate(2026, 12, 17), QTime(10, 0)));
    zf::ClockScope scope(clock);
    EXPECT_EQ(mapped(object(R"({"articleId": 42})")).id(), QStringLiteral("42"));
    EXPECT_EQ(mapped(object(R"({})")).id(), QString());
    EXPECT_EQ(mapped(object(R"({"createdAt": "2026-03-12T08:10:00+08:00"})")).publishDate(),
              QDateTime(QDate(2026, 3, 12), QTime(0, 10), Qt::UTC));
    EXPECT_EQ(mapped(object(R"({"createdAt": "вчера"})")).publishDate(), clock.now());
    EXPECT_FALSE(mapped(object(R"({})")).imageUrl().has_value());

    EXPECT_THROW(ApiArticle::fromJson(object(R"({"title": 5})")), DecodeError);
    EXPECT_THROW(ApiArticle::fromJson(object(R"({"author": {"name": "x"}})")), DecodeError);
    const ApiResponse<ArticlePageResponse> page = ArticlePageModelFactory::fromJson(
        object(R"({"success": true, "code": 2000, "data": {"records": [{"title": "ok"}, {"title": 5}], "total": 2}})"));
    EXPECT_TRUE(page.hasCode(2000));
    EXPECT_FALSE(page.data.has_value()) << "one bad record loses the page";
}

// A page without paging members is page 1 of 30 with no articles; an envelope that cannot be
// read gives the constant empty page (page decoder) or nothing (detail decoder).
TEST(ArticleMapping, PageAndEnvelopeDefaults)
{
    const ApiResponse<ArticlePageResponse> bare = ArticlePageModelFactory::fromJson(object(R"({"code": 2000, "data": {"total": 3}})"));
    ASSERT_TRUE(bare.data.has_value());
    EXPECT_EQ(bare.data->current, 1);
    EXPECT_EQ(bare.data->size, 30);
    EXPECT_EQ(bare.data->total, 3);
    EXPECT_TRUE(bare.data->toArticles().isEmpty());

    const ApiResponse<ArticlePageResponse> broken = ArticlePageModelFactory::fromJson(object(R"({"code": "2000", "message": "坏了"})"));
    EXPECT_EQ(broken.success, false);
    EXPECT_EQ(broken.message, QStringLiteral("坏了"));
    EXPECT_EQ(broken.code, -1);
    ASSERT_TRUE(broken.data.has_value());
    EXPECT_EQ(broken.data->pages, 0);
    EXPECT_TRUE(broken.data->records.isEmpty());

    const ApiResponse<ArticleDetailResponse> detail = ArticleDetailModelFactory::fromJson(Json("no envelope"));
    EXPECT_EQ(detail.success, false);
    EXPECT_EQ(detail.message, QStringLiteral("文章详情解析失败"));
    EXPECT_FALSE(detail.data.has_value());
}

// The request bodies keep their key order; "category" only for a named category, never "level".
TEST(ArticleRequests, BodiesInOrder)
{
    ArticlePageRequest all;
    EXPECT_EQ(all.toJson().dump(), R"({"current":1,"size":30,"status":"published"})");
    ArticlePageRequest story;
    story.current = 2;
    story.size = 10;
    story.category = articleCategoryWireText(ArticleCategory::story);
    EXPECT_EQ(story.toJson().dump(), R"({"current":2,"size":10,"category":"story","status":"published"})");
    ArticleSearchRequest search;
    search.keyword = QStringLiteral(" Москва ");
    search.category = articleCategoryWireText(ArticleCategory::life);
    EXPECT_EQ(search.toJson().dump(),
              R"({"keyword":" Москва ","current":1,"size":30,"category":"life","status":"published"})");
    EXPECT_EQ(ArticleIdRequest{QStringLiteral("a001")}.toJson().dump(), R"({"articleId":"a001"})");
}

// Whole days truncated: 23 h is today, 25 h yesterday, then days, weeks and months.
TEST(ArticleTimeAgo, DaysWeeksMonths)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0));
    struct Case
    {
        qint64 hoursAgo;
        const char *text;
    };
    for (const Case &c : {Case{23, "今天"}, Case{25, "昨天"}, Case{6 * 24, "6天前"}, Case{7 * 24, "1周前"},
                          Case{29 * 24, "4周前"}, Case{30 * 24, "1个月前"}, Case{365 * 24, "12个月前"},
                          Case{-3 * 24, "今天"}}) {
        SCOPED_TRACE(c.hoursAgo);
        EXPECT_EQ(Article::timeAgo(now.addSecs(-c.hoursAgo * 3600), now), QString::fromUtf8(c.text));
    }
}

} // namespace
