/*
 * Runs AnnouncementService against the fixture's backend with a set clock, and checks which
 * announcements a check collects as unread, what it stores and what it requests. The unread list
 * and the time of the last check live in the preferences under two keys. Tests write those entries
 * first and then register the service, which takes up the stored list when it is made. A
 * successful check merges new ids into the list and moves the stored time forward, while a failed
 * one leaves both entries alone.
 */
#include <gtest/gtest.h>

#include "feature_test.h"
#include "global/services/announcement_service.h"
#include "base/sp_service.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QString kUnread = QString::fromLatin1(AnnouncementService::unreadKey);
const QString kLastCheck = QString::fromLatin1(AnnouncementService::lastCheckKey);

// The fixture's published announcements were created on 2 March 09:30 (a-103), 1 March 20:00
// (a-102), 27 February (a-101) and at no time (a-100); a-099 is a draft.
class AnnouncementServiceTest : public zt::FeatureTest
{
protected:
    void SetUp() override
    {
        zt::FeatureTest::SetUp();
        // Noon on 2 March puts the start of a 24-hour window at noon on 1 March, so a-103 and
        // a-102 fall inside it and a-101 does not.
        time.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(12, 0)));
    }
    AnnouncementService *start()
    {
        // The container takes ownership, so the returned pointer is good until the service is
        // removed from it.
        return zf::Container::instance().put<AnnouncementService>(std::make_unique<AnnouncementService>());
    }
    void storeLastCheck(const QString &text) { zt::await(sp->setString(kLastCheck, text)); }
};

TEST_F(AnnouncementServiceTest, SinceRules)
{
    struct Case
    {
        const char *name;
        // Without a value the stored entry is removed, which is different from storing a text that
        // does not parse.
        std::optional<QString> lastCheck;
        QStringList unread;
    };
    const QList<Case> cases{
        // Fresh installation: the last 24 hours.
        {"fresh", std::nullopt, {"a-103", "a-102"}},
        // Created exactly at the last check: not collected.
        {"equal", QStringLiteral("2026-03-01T20:00:00.000"), {"a-103"}},
        {"week", QStringLiteral("2026-02-23T00:00:00.000"), {"a-103", "a-102", "a-101"}},
        {"after all", QStringLiteral("2026-03-02T11:00:00.000"), {}},
        // A damaged time counts as absent.
        {"unparseable", QStringLiteral("yesterday-ish"), {"a-103", "a-102"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one preferences store, and ids left by the case before would be merged
        // into this result.
        zt::await(sp->remove(kUnread));
        if (c.lastCheck)
            storeLastCheck(*c.lastCheck);
        else
            zt::await(sp->remove(kLastCheck));
        // The old instance still holds its unread list in memory; a new one has to start from the
        // entries just prepared.
        zf::Container::instance().remove<AnnouncementService>();
        auto *service = start();
        zt::awaitVoid(service->checkUnreadAnnouncements());
        EXPECT_EQ(service->unreadIds.value(), c.unread);
        EXPECT_EQ(service->getUnreadCount(), c.unread.size());
        EXPECT_EQ(sp->getList(kUnread), c.unread);
        // The time of the check is stored even when nothing was collected, as in the "after all"
        // case.
        EXPECT_EQ(sp->getString(kLastCheck), QStringLiteral("2026-03-02T12:00:00.000"));
    }
    const auto request = backend.lastFor(AnnouncementApi::pagePath);
    ASSERT_TRUE(request);
    const QJsonObject body = QJsonDocument::fromJson(request->body).object();
    // Drafts are kept out by the status in the request. The undated a-100 is published, yet no
    // case above collects it, not even the one reaching back a week.
    EXPECT_EQ(body, (QJsonObject{{"current", 1}, {"size", 50}, {"status", "published"}}));
}

TEST_F(AnnouncementServiceTest, MergesKeepsOrderAndCollectsOnce)
{
    zt::await(sp->setList(kUnread, {QStringLiteral("old-1"), QStringLiteral("a-102")}));
    auto *service = start();
    EXPECT_EQ(service->getUnreadCount(), 2);
    zt::awaitVoid(service->checkUnreadAnnouncements());
    // With no stored check time the window yields a-103 and a-102. The latter is already listed
    // and keeps its place, a-103 goes to the end, and old-1 stays although the backend does not
    // list it.
    EXPECT_EQ(service->unreadIds.value(), (QStringList{"old-1", "a-102", "a-103"}));

    zt::awaitVoid(service->markAsRead(QStringLiteral("a-102")));
    EXPECT_FALSE(service->isUnread(QStringLiteral("a-102")));
    EXPECT_EQ(sp->getList(kUnread), (QStringList{"old-1", "a-103"}));

    // The next check starts from this one: nothing comes back.
    time.clock.setNow(QDateTime(QDate(2026, 3, 2), QTime(13, 0)));
    zt::awaitVoid(service->checkUnreadAnnouncements());
    // At 13:00 a-102 is still less than 24 hours old, so it would return if the window were not
    // counted from the check at 12:00.
    EXPECT_EQ(service->unreadIds.value(), (QStringList{"old-1", "a-103"}));
}

TEST_F(AnnouncementServiceTest, MarkingAnUnknownIdStoresNothing)
{
    auto *service = start();
    zt::awaitVoid(service->markAsRead(QStringLiteral("a-103")));
    // The backend knows a-103, but no check has collected it yet; marking it must not even create
    // an empty entry.
    EXPECT_FALSE(sp->containsKey(kUnread));
}

TEST_F(AnnouncementServiceTest, FailedCheckKeepsTheStoredState)
{
    storeLastCheck(QStringLiteral("2026-03-01T08:00:00.000"));
    auto *service = start();
    // One reply fails by its status, the other has a body that breaks off inside the JSON.
    for (const auto &fault : {zt::StandInFault{.status = 500}, zt::StandInFault{.body = QByteArray("[1, 2")}}) {
        backend.setFault(AnnouncementApi::pagePath, fault);
        zt::awaitVoid(service->checkUnreadAnnouncements());
        EXPECT_TRUE(service->unreadIds.value().isEmpty());
        EXPECT_FALSE(sp->containsKey(kUnread));
        // If a failed check moved this time forward, announcements created before it would be
        // skipped by the next successful one.
        EXPECT_EQ(sp->getString(kLastCheck), QStringLiteral("2026-03-01T08:00:00.000"));
    }
    backend.clearFaults();
    zt::awaitVoid(service->checkUnreadAnnouncements());
    EXPECT_EQ(service->unreadIds.value(), (QStringList{"a-103", "a-102"}));
}

} // namespace
