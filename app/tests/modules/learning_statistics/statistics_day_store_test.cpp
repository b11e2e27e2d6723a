#include <gtest/gtest.h>

#include "signed_in_feature_test.h"
#include "zone_scope.h"

#include "base/sp_service.h"
#include "services/user_statistics/learning_statistics_storage_service.h"
#include "services/user_statistics/statistics_days.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>

namespace {

using Store = LearningStatisticsStorageService;

class StatisticsDayStoreTest : public zt::SignedInFeatureTest
{
protected:
    Store &store() { return Store::instance(); }
    void save(const QString &date, int words, int minutes)
    {
        driveVoid(store().saveTodayData(LearningDayRecordDto{date, words, minutes, words > 0 || minutes > 0}));
    }
    QString key(const QString &suffix) const { return Store::storageKey(fixtureUserId, suffix); }
    static QStringList dates(const QList<LearningDayRecordDto> &records)
    {
        QStringList list;
        for (const LearningDayRecordDto &record : records)
            list << record.date;
        return list;
    }
    // `count` calendar dates from `first` backwards.
    static QStringList backFrom(const QDate &first, int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << first.addDays(-i).toString(QStringLiteral("yyyy-MM-dd"));
        return list;
    }
};

struct ZoneDay
{
    const char *zone;
    QDate date;
    const char *what;
};

// The days around both daylight-saving changes of Berlin and New York in 2026 and an ordinary
// day, and Shanghai, which has no change, on the same dates.
const ZoneDay kZoneDays[] = {
    {"Asia/Shanghai", QDate(2026, 3, 29), "ordinary"},
    {"Asia/Shanghai", QDate(2026, 10, 26), "ordinary"},
    {"Europe/Berlin", QDate(2026, 3, 29), "spring change day"},
    {"Europe/Berlin", QDate(2026, 3, 30), "day after the spring change"},
    {"Europe/Berlin", QDate(2026, 10, 25), "autumn change day"},
    {"Europe/Berlin", QDate(2026, 10, 26), "day after the autumn change"},
    {"Europe/Berlin", QDate(2026, 6, 10), "ordinary"},
    {"America/New_York", QDate(2026, 3, 8), "spring change day"},
    {"America/New_York", QDate(2026, 3, 9), "day after the spring change"},
    {"America/New_York", QDate(2026, 11, 1), "autumn change day"},
    {"America/New_York", QDate(2026, 11, 2), "day after the autumn change"},
};

// At 00:30 and 23:30 of every case the windows are consecutive calendar dates ending today: no
// day is skipped after a short day and none listed twice on a long one.
TEST_F(StatisticsDayStoreTest, WindowsAreCalendarDaysInEveryZone)
{
    for (const ZoneDay &c : kZoneDays) {
        for (const QTime wall : {QTime(0, 30), QTime(23, 30)}) {
            SCOPED_TRACE(std::string(c.zone) + " " + c.what + " " + wall.toString().toStdString());
            const ZoneScope zone(c.zone);
            time.clock.setNow(ZoneScope::at(c.zone, c.date, wall));
            ASSERT_EQ(statistics_days::today(), c.date);
            driveVoid(store().clearUserData());
            const QList<LearningDayRecordDto> empty = store().getRecentSevenDays();
            EXPECT_EQ(dates(empty), backFrom(c.date, 7));
            for (const LearningDayRecordDto &day : empty)
                EXPECT_TRUE(day.wordCount == 0 && day.durationMinutes == 0 && !day.hasLearned);
            EXPECT_EQ(dates(store().getLearningCalendar()), backFrom(c.date, 30));

            save(statistics_days::dayText(c.date), 12, 9);
            const QList<LearningDayRecordDto> seven = store().getRecentSevenDays();
            EXPECT_EQ(dates(seven), backFrom(c.date, 7));
            EXPECT_EQ(seven.first().wordCount, 12);
            const QList<LearningDayRecordDto> thirty = store().getLearningCalendar();
            EXPECT_EQ(dates(thirty), backFrom(c.date, 30));
            EXPECT_EQ(thirty.first().durationMinutes, 9);
            // What is stored has the same shape.
            const QJsonArray stored = QJsonDocument::fromJson(sp->getString(key(Store::sevenDaysSuffix)).toUtf8()).array();
            ASSERT_EQ(stored.size(), 7);
            EXPECT_EQ(stored.at(1).toObject().value(QStringLiteral("date")).toString(), backFrom(c.date, 2).last());
        }
    }
}

// A second save of the day replaces the first; days skipped between two saves come back empty;
// a day that left the 30-day window is gone.
TEST_F(StatisticsDayStoreTest, SavesReplaceFillGapsAndPrune)
{
    const ZoneScope zone("Europe/Berlin");
    // The Saturday before the spring change.
    time.clock.setNow(ZoneScope::at("Europe/Berlin", QDate(2026, 3, 28), QTime(23, 30)));
    save(QStringLiteral("2026-03-28"), 5, 4);
    save(QStringLiteral("2026-03-28"), 7, 6);
    QList<LearningDayRecordDto> seven = store().getRecentSevenDays();
    EXPECT_EQ(seven.first().wordCount, 7) << "replaced, not added up";
    EXPECT_EQ(seven.first().durationMinutes, 6);
    const QJsonObject today = QJsonDocument::fromJson(sp->getString(key(Store::todaySuffix)).toUtf8()).object();
    EXPECT_EQ(today.value(QStringLiteral("wordCount")).toInt(), 7);

    // 00:30 three calendar days later, across the short day.
    time.clock.setNow(ZoneScope::at("Europe/Berlin", QDate(2026, 3, 31), QTime(0, 30)));
    save(QStringLiteral("2026-03-31"), 3, 2);
    seven = store().getRecentSevenDays();
    EXPECT_EQ(dates(seven), backFrom(QDate(2026, 3, 31), 7));
    EXPECT_EQ(seven[0].wordCount, 3);
    EXPECT_FALSE(seven[1].hasLearned);
    EXPECT_FALSE(seven[2].hasLearned);
    EXPECT_EQ(seven[3].wordCount, 7) << "the 28th kept its figures";

    // 30 days after the 28th it has left the calendar; 29 days after it is still the oldest day.
    time.clock.setNow(ZoneScope::at("Europe/Berlin", QDate(2026, 4, 26), QTime(23, 30)));
    save(QStringLiteral("2026-04-26"), 1, 1);
    EXPECT_EQ(store().getLearningCalendar().last().date, QStringLiteral("2026-03-28"));
    EXPECT_EQ(store().getLearningCalendar().last().wordCount, 7);
    time.clock.setNow(ZoneScope::at("Europe/Berlin", QDate(2026, 4, 27), QTime(0, 30)));
    save(QStringLiteral("2026-04-27"), 1, 1);
    const QJsonArray calendar = QJsonDocument::fromJson(sp->getString(key(Store::calendarSuffix)).toUtf8()).array();
    ASSERT_EQ(calendar.size(), 30);
    for (const QJsonValue &day : calendar)
        EXPECT_NE(day.toObject().value(QStringLiteral("date")).toString(), QStringLiteral("2026-03-28"));
}

// A record of a day outside the window is kept as today's entry but takes no place of a stored
// day in the seven-day list; duplicates read as one day (the later); broken text reads as empty
// days while the other lists are still written.
TEST_F(StatisticsDayStoreTest, StrayRecordsDuplicatesAndBrokenText)
{
    time.clock.setNow(QDateTime(QDate(2026, 5, 10), QTime(12, 0)));
    for (int i = 6; i >= 0; --i)
        save(QDate(2026, 5, 10).addDays(-i).toString(QStringLiteral("yyyy-MM-dd")), 10 + i, 1);
    save(QStringLiteral("2026-01-01"), 99, 9);
    QList<LearningDayRecordDto> seven = store().getRecentSevenDays();
    EXPECT_EQ(seven.last().wordCount, 16) << "the sixth day back keeps its record";
    for (const LearningDayRecordDto &day : seven)
        EXPECT_NE(day.wordCount, 99);

    const QString duplicated = QStringLiteral(R"([{"date":"2026-05-10","wordCount":1},{"date":"2026-05-10","wordCount":2}])");
    zt::await(sp->setString(key(Store::sevenDaysSuffix), duplicated));
    seven = store().getRecentSevenDays();
    ASSERT_EQ(seven.size(), 7);
    EXPECT_EQ(seven.first().wordCount, 2);

    zt::await(sp->setString(key(Store::sevenDaysSuffix), QStringLiteral("{not json")));
    seven = store().getRecentSevenDays();
    EXPECT_EQ(dates(seven), backFrom(QDate(2026, 5, 10), 7));
    save(QStringLiteral("2026-05-10"), 42, 5);
    EXPECT_EQ(sp->getString(key(Store::sevenDaysSuffix)), QStringLiteral("{not json")) << "left as it was";
    EXPECT_EQ(store().getLearningCalendar().first().wordCount, 42) << "the calendar is still written";
}

// Clearing by id removes that user's three entries only.
TEST_F(StatisticsDayStoreTest, ClearsTheNamedUsersEntries)
{
    save(statistics_days::dayText(statistics_days::today()), 3, 3);
    const QString other = Store::storageKey(QStringLiteral("77"), Store::todaySuffix);
    zt::await(sp->setString(other, QStringLiteral("{}")));
    driveVoid(store().clearUserData(fixtureUserId));
    for (const QString &suffix : {Store::todaySuffix, Store::sevenDaysSuffix, Store::calendarSuffix})
        EXPECT_FALSE(sp->containsKey(key(suffix))) << suffix.toStdString();
    EXPECT_TRUE(sp->containsKey(other));
}

// "今天" and "昨天" compare calendar dates, also at 00:30 after a short night and at 23:30 of a
// long day; other dates show month/day, what is no date its last five characters.
TEST_F(StatisticsDayStoreTest, ChartLabelsCompareCalendarDates)
{
    for (const ZoneDay &c : kZoneDays) {
        for (const QTime wall : {QTime(0, 30), QTime(23, 30)}) {
            SCOPED_TRACE(std::string(c.zone) + " " + c.what + " " + wall.toString().toStdString());
            const ZoneScope zone(c.zone);
            time.clock.setNow(ZoneScope::at(c.zone, c.date, wall));
            EXPECT_EQ(statistics_days::chartLabel(statistics_days::dayText(c.date)), QStringLiteral("今天"));
            EXPECT_EQ(statistics_days::chartLabel(statistics_days::dayText(c.date.addDays(-1))), QStringLiteral("昨天"));
            const QDate older = c.date.addDays(-2);
            EXPECT_EQ(statistics_days::chartLabel(statistics_days::dayText(older)),
                      QStringLiteral("%1/%2").arg(older.month()).arg(older.day()));
        }
    }
    time.clock.setNow(QDateTime(QDate(2026, 3, 20), QTime(10, 0)));
    EXPECT_EQ(statistics_days::chartLabel(QStringLiteral("2026-03-05")), QStringLiteral("3/5"));
    EXPECT_EQ(statistics_days::chartLabel(QStringLiteral("2026-03-12")), QStringLiteral("3/12"));
    EXPECT_EQ(statistics_days::chartLabel(QStringLiteral("bad-date-text")), QStringLiteral("-text"));
    EXPECT_EQ(statistics_days::chartLabel(QString()), QString());
    EXPECT_EQ(statistics_days::chartLabel(QStringLiteral("2026-02-30")), QStringLiteral("02-30"));
}

} // namespace
