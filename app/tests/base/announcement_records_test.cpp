// The announcement page: the request body in its key order, the page and its records with their
// defaults, the id of any kind, and the wrong types that fail the page; the map fields that never
// fail; the list's summary and creation time.
#include "base/api/announcement_api.h"

#include <gtest/gtest.h>

#include "zone_scope.h"

namespace {

TEST(AnnouncementRecords, RequestBodyInWireOrder)
{
    EXPECT_EQ(AnnouncementPageRequest{}.toJson().dump(), R"({"current":1,"size":10,"status":""})");
    EXPECT_EQ((AnnouncementPageRequest{2, 50, QStringLiteral("published")}.toJson().dump()),
              R"({"current":2,"size":50,"status":"published"})");
}

TEST(AnnouncementRecords, PageReadsRecordsWithTheirDefaults)
{
    const PageAnnouncementResponseDto page = PageAnnouncementResponseDto::fromJson(Json::parse(
        R"({"total":3,"records":[
              {"modelId":"a1","title":"T","content":"C","contentType":"text","status":"draft","priority":2,
               "viewCount":9,"createdAt":"2026-01-02 03:04:05"},
              {"modelId":42,"title":null},
              {}]})"));
    EXPECT_EQ(page.total, 3);
    ASSERT_EQ(page.records.size(), 3);
    const AnnouncementDto &full = page.records[0];
    EXPECT_EQ(full.modelId, "a1");
    EXPECT_EQ(full.title, "T");
    EXPECT_EQ(full.content, "C");
    EXPECT_EQ(full.contentType, "text");
    EXPECT_EQ(full.status, "draft");
    EXPECT_EQ(full.priority, 2);
    EXPECT_EQ(full.viewCount, 9);
    EXPECT_EQ(full.createdAt, "2026-01-02 03:04:05");
    // An id of any kind is kept as its text.
    EXPECT_EQ(page.records[1].modelId, "42");
    const AnnouncementDto &bare = page.records[2];
    EXPECT_EQ(bare.modelId, "");
    EXPECT_EQ(bare.title, "");
    EXPECT_EQ(bare.contentType, "markdown");
    EXPECT_EQ(bare.status, "published");
    EXPECT_EQ(bare.priority, 0);

    EXPECT_EQ(bare.viewCount, 0);
    EXPECT_EQ(bare.createdBy, std::nullopt);
    EXPECT_EQ(bare.updatedAt, "");

    const PageAnnouncementResponseDto empty = PageAnnouncementResponseDto::fromJson(Json::parse(R"({"records":null})"));
    EXPECT_TRUE(empty.records.isEmpty());
    EXPECT_EQ(empty.total, 0);
    EXPECT_EQ(empty.size, 0);
    EXPECT_EQ(empty.current, 0);
    const auto paged = PageAnnouncementResponseDto::fromJson(Json::parse(R"({"records":[],"size":10,"current":2})"));
    EXPECT_EQ(paged.size, 10);
    EXPECT_EQ(paged.current, 2);
    const auto detail = AnnouncementDto::fromJson(Json::parse(R"({"createdBy":"admin","updatedAt":"2026-01-03T00:00:00"})"));
    EXPECT_EQ(detail.createdBy, QStringLiteral("admin"));
    EXPECT_EQ(detail.updatedAt, "2026-01-03T00:00:00");
}

// An object, or a text holding one, is a map; anything else none, and never a failure.
TEST(AnnouncementRecords, MapFieldsTakeObjectsAndObjectTextsOnly)
{
    struct Case
    {
        const char *images;
        std::optional<const char *> map;
    };
    for (const Case &c : {Case{R"({"cover":"a.png"})", R"({"cover":"a.png"})"},
                          Case{R"("{\"cover\": \"a.png\"}")", R"({"cover":"a.png"})"},
                          Case{R"("[1,2]")", std::nullopt}, Case{R"("   ")", std::nullopt}, Case{R"("")", std::nullopt},
                          Case{R"("not json")", std::nullopt}, Case{"7", std::nullopt}, Case{"[]", std::nullopt},
                          Case{"null", std::nullopt}}) {
        SCOPED_TRACE(c.images);
        const AnnouncementDto dto =
            AnnouncementDto::fromJson(Json::parse(std::string(R"({"images":)") + c.images + R"(,"links":)" + c.images + "}"));
        if (c.map) {
            ASSERT_TRUE(dto.images.has_value());
            EXPECT_EQ(dto.images->dump(), *c.map);
            EXPECT_EQ(dto.links->dump(), *c.map);
        } else {
            EXPECT_FALSE(dto.images.has_value());
            EXPECT_FALSE(dto.links.has_value());
        }
    }
    EXPECT_FALSE(AnnouncementDto::fromJson(Json::parse("{}")).images.has_value());
}

TEST(AnnouncementRecords, SummaryStripsMarkdownAndCutsAt120)
{
    struct Case
    {
        const char *name;
        QString content;
        QString summary;
    };
    const QString exact(120, u'字');
    const QList<Case> cases{
        {"heading and bullet", QStringLiteral("# Title\n\n- one **two**"), QStringLiteral("Title one two")},
        {"link keeps its text", QStringLiteral("see [the guide](https://x.example/a) now"), QStringLiteral("see the guide now")},
        {"an image leaves nothing", QStringLiteral("# 寒假\n\n![封面](/static/a.png)\n\n每天 **20** 个"), QStringLiteral("寒假 每天 20 个")},
        {"a link beside an image keeps its text", QStringLiteral("![](/a.png)见[活动页面](https://x.example/e)。"),
         QStringLiteral("见活动页面。")},
        {"fenced code goes", QStringLiteral("before\n```\nint a;\nint b;\n```\nafter `inline` end"),
         QStringLiteral("before after inline end")},
        {"numbers and quotes", QStringLiteral("1. first\n  2. second\n> quoted\n>> deeper"),
         QStringLiteral("first second quoted deeper")},
        {"emphasis marks", QStringLiteral("_a_ *b* snake_case"), QStringLiteral("a b snakecase")},
        {"exactly 120", exact, exact},
        {"121 is cut", exact + u'尾', exact + QStringLiteral("...")},
        {"full-width space folds", QStringLiteral("甲\u3000\u3000乙"), QStringLiteral("甲 乙")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AnnouncementDto dto;
        dto.content = c.content;
        EXPECT_EQ(Announcement::fromDto(dto).summary, c.summary);
    }
    // Plain text keeps its marks; only its white space folds.
    EXPECT_EQ(Announcement::plainSummary(QStringLiteral("# a *b*\n`c`_d"), false), QStringLiteral("# a *b* `c`_d"));
}

// As written, in the time's own zone; none for none, the text as sent for anything else.
TEST(AnnouncementRecords, FormattedCreateTime)
{
    ZoneScope zone("Asia/Shanghai");
    const auto formatted = [](const char *createdAt) {
        return Announcement{QString(), QString(), QString(), QString::fromUtf8(createdAt)}.formattedCreateTime();
    };
    EXPECT_EQ(formatted(""), "");
    EXPECT_EQ(formatted("2026-03-05T08:07:00"), "2026-03-05 08:07");
    EXPECT_EQ(formatted("2026-03-05T23:30:00Z"), "2026-03-05 23:30");
    EXPECT_EQ(formatted("yesterday"), "yesterday");
}

TEST(AnnouncementRecords, AWrongTypeFailsThePage)
{
    for (const char *bad : {R"([])", R"({"total":"3"})", R"({"total":1.5})", R"({"records":{}})", R"({"records":["a"]})",
                            R"({"records":[{"title":1}]})", R"({"records":[{"priority":"high"}]})",
                            R"({"records":[{"status":false}]})"}) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(PageAnnouncementResponseDto::fromJson(Json::parse(bad)), DecodeError);
    }
}

} // namespace
