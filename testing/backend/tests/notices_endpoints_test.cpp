#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "russian_spelling.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

// The announcements, annual report and posters of the stand-in, and the authored announcements.
class NoticesEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addFoundationEndpoints(backend);
        zt::addEndpoints(backend, QStringLiteral("notices"));
    }

    zt::StandInBackend backend;
    const bool started = backend.start();
    zt::BackendClient client{backend.baseUrl()};
};

TEST_F(NoticesEndpointsTest, DetailByIdIsTheRecordItself)
{
    const QJsonObject detail = client.post(QStringLiteral("/api/announcements/modelId"), {{"modelId", "a-103"}});
    EXPECT_FALSE(detail.contains(QStringLiteral("code")));
    EXPECT_EQ(detail.value(QStringLiteral("title")).toString(), QStringLiteral("寒假学习计划"));
    EXPECT_TRUE(client.post(QStringLiteral("/api/announcements/modelId"), {{"modelId", "nope"}}).isEmpty());
    // Its pictures are on this backend.
    EXPECT_TRUE(client.bytes(QStringLiteral("/static/announcements/winter-plan.png")).startsWith("\x89PNG"));
    EXPECT_TRUE(client.bytes(QStringLiteral("/static/marketing/poster.jpg")).startsWith("\xFF\xD8"));
}

TEST_F(NoticesEndpointsTest, AnnualReportWantsASession)
{
    const QString token = QStringLiteral("tok-secret-123");
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/annual-report/available/2026"), QJsonObject())), 2001);
    const QJsonObject open = client.post(QStringLiteral("/api/annual-report/available/2026"), QJsonObject(), token);
    EXPECT_EQ(zt::codeOf(open), 2000);
    EXPECT_EQ(open.value(QStringLiteral("data")), QJsonValue(true));
    // The configuration also wants the session's user id, which this client does not send.
    EXPECT_EQ(zt::codeOf(client.get(QStringLiteral("/api/annual-report/config/2026"), token)), 2001);
    EXPECT_TRUE(client.bytes(QStringLiteral("/static/annual-report/2026.html")).contains("年度学习报告"));
}

TEST_F(NoticesEndpointsTest, PosterAndItsClick)
{
    const QJsonObject latest = client.post(QStringLiteral("/api/marketing/posterLatest"), QByteArray(), "application/x-www-form-urlencoded");
    EXPECT_EQ(zt::codeOf(latest), 2000);
    EXPECT_EQ(latest[QStringLiteral("data")][QStringLiteral("status")].toString(), QStringLiteral("active"));
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/marketing/posterClick"), {{"posterId", "p-7"}})), 2000);
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/marketing/posterClick"), {{"posterId", 7}})), 4000);
}

// Enough published announcements for two pages, Markdown with pictures, links and code, every id
// once, and every Russian word spelled right.
TEST(NoticesData, AnnouncementsAreAuthoredForTwoPages)
{
    const QJsonArray all = zt::BackendData::json(QStringLiteral("global/announcements.json")).toArray();
    QSet<QString> ids;
    int published = 0;
    bool pictures = false, links = false, code = false;
    QSet<QString> russian;
    static const QRegularExpression word(QStringLiteral("[А-Яа-яЁё]+(?:-[А-Яа-яЁё]+)*"));
    for (const QJsonValue &value : all) {
        const QJsonObject record = value.toObject();
        const QString id = record.value(QStringLiteral("modelId")).toString();
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
        published += record.value(QStringLiteral("status")).toString() == QStringLiteral("published");
        const QString content = record.value(QStringLiteral("content")).toString();
        pictures = pictures || content.contains(QStringLiteral("!["));
        links = links || content.contains(QStringLiteral("](http"));
        code = code || content.contains(QStringLiteral("```"));
        for (const QString &text : {content, record.value(QStringLiteral("title")).toString()})
            for (auto it = word.globalMatch(text); it.hasNext();)
                russian.insert(it.next().captured());
        EXPECT_TRUE(zt::mixedScriptWords(content).isEmpty()) << id.toStdString();
    }
    EXPECT_GE(published, 15);
    EXPECT_TRUE(pictures && links && code);
    ASSERT_FALSE(russian.isEmpty());
    const zt::SpellingCheck check = zt::checkRussianSpelling(russian);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace
