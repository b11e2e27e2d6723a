// The announcement page: the request body in its key order, the page and its records with their
// defaults, the id of any kind, and the wrong types that fail the page.
#include "base/api/announcement_api.h"

#include <gtest/gtest.h>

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

    const PageAnnouncementResponseDto empty = PageAnnouncementResponseDto::fromJson(Json::parse(R"({"records":null})"));
    EXPECT_TRUE(empty.records.isEmpty());
    EXPECT_EQ(empty.total, 0);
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
