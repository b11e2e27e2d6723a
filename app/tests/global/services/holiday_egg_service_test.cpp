/*
 * Sets a fake clock to a chosen moment, starts a fresh greeting service there and checks what it
 * offers for that day. The user's start date comes from a shared user manager and the day guard
 * from the fixture's key-value store, so the tests put both in place before the service is
 * started. The last two tests need neither clock nor service: they load the bundled greeting texts
 * and feed malformed JSON to their parser.
 */
#include <gtest/gtest.h>

#include "service_fixture.h"

#include "global/services/holiday_egg_service.h"
#include "global/services/user_manager.h"

#include "container.h"

#include <QDateTime>

using namespace std::chrono_literals;

namespace {

// The user manager is a shared instance, so it is reset on both sides of a test; otherwise a start
// date set in one test could turn a plain day of the next into a milestone.
class HolidayEggServiceTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        UserManager::resetInstance();
    }
    void TearDown() override
    {
        UserManager::resetInstance();
        ServiceFixture::TearDown();
    }

    // A service started at `now`, as the deferred start-up registers it.
    HolidayEggService *startAt(const QDateTime &now)
    {
        // The clock is set before the service is made, so anything read during construction
        // already sees `now`. The container owns the new service, and the returned pointer is good
        // only until the next startAt removes it.
        time.clock.setNow(now);
        zf::Container::instance().remove<HolidayEggService>();
        return zf::Container::instance().put<HolidayEggService>(std::make_unique<HolidayEggService>());
    }
    std::optional<HolidayInfo> holidayOn(QDate date, QTime at = QTime(10, 0))
    {
        return startAt(QDateTime(date, at))->currentHoliday();
    }
    void setStartDate(const QDateTime &start)
    {
        UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("u1"), .startDate = start});
    }
};

TEST_F(HolidayEggServiceTest, EachDateGetsItsGreetingFromTheCorrectedTables)
{
    struct Case
    {
        QDate date;
        const char *name; // empty: no greeting
        HolidayEffectType effect;
    };
    using E = HolidayEffectType;
    const Case cases[] = {
        // Lunar holidays on their exact dates, before any other rule.
        {{2026, 2, 17}, "春节", E::fireworks},
        {{2027, 2, 5}, "除夕", E::fireworks},
        {{2027, 2, 6}, "春节", E::fireworks},
        {{2030, 2, 2}, "除夕", E::fireworks},
        {{2030, 2, 3}, "春节", E::fireworks},
        {{2026, 6, 19}, "端午节", E::none},
        {{2025, 8, 29}, "七夕节", E::heartRain},
        {{2026, 8, 19}, "七夕节", E::heartRain},
        {{2025, 10, 29}, "重阳节", E::none},
        {{2026, 10, 18}, "重阳节", E::none}, // a Sunday
        {{2026, 2, 10}, "小年", E::fireworks},
        {{2026, 2, 11}, "小年", E::fireworks},
        // The 端午 of 2026 is no longer on 5-20, so that day is the fixed "5-20" row.
        {{2026, 5, 20}, "情人节", E::heartRain},
        {{2027, 5, 20}, "情人节", E::heartRain},
        // A lunar holiday's month-day in another year greets with nothing, not with a rule.
        {{2027, 2, 17}, "", E::none},
        {{2028, 8, 19}, "", E::none},  // 2026's 七夕; a Saturday
        {{2029, 6, 19}, "", E::none},  // 2026's 端午
        // The old, wrong dates are plain days again.
        {{2030, 2, 1}, "月初新开始", E::none},
        {{2026, 7, 25}, "周末快乐", E::none},
        // Fixed-date holidays.
        {{2026, 1, 1}, "新年快乐", E::fireworks},
        {{2026, 12, 25}, "圣诞节", E::snowRain},
        {{2027, 1, 7}, "东正教圣诞节", E::snowRain},
        {{2026, 4, 1}, "愚人节", E::none},
        // Calendar rules, first match wins.
        {{2026, 5, 2}, "周末快乐", E::none},  // Saturday, also day 2
        {{2027, 3, 3}, "月初新开始", E::none}, // also symmetric
        {{2026, 7, 7}, "对称日", E::none},    // also lucky
        {{2026, 12, 17}, "幸运日", E::none},
        {{2026, 12, 21}, "年末冲刺", E::none},
        {{2026, 6, 10}, "夏日学习", E::none},
        {{2026, 5, 14}, "", E::none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const auto holiday = holidayOn(c.date);
        if (QString::fromUtf8(c.name).isEmpty()) {
            // The name is read only when the expectation fails, which is just when there is a
            // holiday to read it from.
            EXPECT_FALSE(holiday.has_value()) << holiday->name.toStdString();
            continue;
        }
        // An ASSERT ends the whole test, not just this row, because the lines below dereference
        // the holiday.
        ASSERT_TRUE(holiday.has_value());
        EXPECT_EQ(holiday->name, QString::fromUtf8(c.name));
        EXPECT_EQ(holiday->effectType, c.effect);
        EXPECT_FALSE(holiday->greeting.isEmpty());
    }
}

TEST_F(HolidayEggServiceTest, GreetingsCarryTheirStructureAndTheFileTexts)
{
    const auto spring = holidayOn({2027, 2, 6});
    ASSERT_TRUE(spring);
    EXPECT_EQ(spring->emoji, QStringLiteral("🧧"));
    EXPECT_EQ(spring->color, 0xFFFF0000u);
    EXPECT_EQ(spring->displayDuration, 5s);
    EXPECT_TRUE(spring->greeting.startsWith(QStringLiteral("🧧 С праздником весны! 春节快乐！")));
    EXPECT_EQ(spring->alternativeGreetings.size(), 5);

    const auto eve = holidayOn({2026, 12, 31});
    ASSERT_TRUE(eve);
    EXPECT_EQ(eve->name, QStringLiteral("跨年"));
    EXPECT_TRUE(eve->greeting.endsWith(QStringLiteral("再见2026，你好2027！"))) << eve->greeting.toStdString();
    EXPECT_TRUE(eve->alternativeGreetings.isEmpty());
}

TEST_F(HolidayEggServiceTest, MilestonesCountWholeDaysFromTheStartDate)
{
    // No start date: no milestone (2026-03-10 is a Tuesday, otherwise nothing).
    EXPECT_FALSE(holidayOn({2026, 3, 10}));

    // From 3 March 9:00 to 10 March 10:00 is seven days and one hour, so seven whole days have
    // passed.
    setStartDate(QDateTime(QDate(2026, 3, 3), QTime(9, 0)));
    const auto week = holidayOn({2026, 3, 10}, QTime(10, 0));
    ASSERT_TRUE(week);
    EXPECT_EQ(week->name, QStringLiteral("一周里程碑"));
    EXPECT_EQ(week->displayDuration, 4s);

    // One hour short of seven days.
    setStartDate(QDateTime(QDate(2026, 3, 3), QTime(11, 0)));
    // From 11:00 it is six days and 23 hours. Counting calendar dates would still give seven, so
    // this case tells the two ways apart.
    EXPECT_FALSE(holidayOn({2026, 3, 10}, QTime(10, 0)));

    // The 28th is the month's end whatever milestone falls on it.
    setStartDate(QDateTime(QDate(2026, 4, 21), QTime(9, 0)));
    // Seven days and one hour again, since holidayOn asks at 10:00 by default, yet the month's end
    // is matched first.
    EXPECT_EQ(holidayOn({2026, 4, 28})->name, QStringLiteral("月末冲刺"));
}

TEST_F(HolidayEggServiceTest, TheDayGuardHoldsForTheDayAndAcrossRestarts)
{
    HolidayEggService *service = startAt(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    EXPECT_TRUE(service->shouldShowEgg());
    service->markEggAsShown();
    EXPECT_FALSE(service->shouldShowEgg());
    // markEggAsShown is not awaited, so the store is read only after settle().
    settle();
    // Month and day carry no leading zeros, so a comparison with a padded 2026-01-01 would never
    // match.
    EXPECT_EQ(sp->getString(HolidayEggService::lastShownDateKey), QStringLiteral("2026-1-1"));
    EXPECT_TRUE(sp->getBool(HolidayEggService::hasShownTodayKey));

    // The next run the same day reads the guard back; the next day starts afresh.
    restart();
    EXPECT_FALSE(startAt(QDateTime(QDate(2026, 1, 1), QTime(20, 0)))->shouldShowEgg());
    // The guard was stored for 2026-1-1, so it does not hold on 2026-1-2.
    EXPECT_TRUE(startAt(QDateTime(QDate(2026, 1, 2), QTime(8, 0)))->shouldShowEgg());
}

TEST_F(HolidayEggServiceTest, SwitchedOffStillComputesTheHoliday)
{
    // The switch is written and awaited before the service is made, so the service starts with it
    // off.
    zt::await(sp->setBool(HolidayEggService::enabledKey, false));
    HolidayEggService *service = startAt(QDateTime(QDate(2026, 1, 1), QTime(8, 0)));
    EXPECT_FALSE(service->shouldShowEgg());
    ASSERT_TRUE(service->currentHoliday());
    EXPECT_TRUE(service->isNewYear());
    EXPECT_FALSE(service->isSpringFestivalSeason());
}

TEST_F(HolidayEggServiceTest, AnOverrideReplacesTheDateOnlyInDebugMode)
{
    HolidayEggService *service = startAt(QDateTime(QDate(2026, 5, 14), QTime(8, 0)));
    EXPECT_FALSE(service->currentHoliday());
    const HolidayInfo forced{QStringLiteral("圣诞节"), QStringLiteral("🎄 test"), QStringLiteral("🎄"), 0xFF228B22, 4s,
                             HolidayEffectType::snowRain, {}};
    // Stored but without effect while debug mode is off; switching the mode on below brings it in
    // without setting it again.
    service->setOverrideHoliday(forced);
    EXPECT_FALSE(service->currentHoliday());
    service->setDebugMode(true);
    EXPECT_EQ(service->currentHoliday(), forced);
    EXPECT_TRUE(service->isChristmas());
    // Clearing the override with debug mode still on gives the day back to the normal rules, which
    // have nothing for 14 May 2026.
    service->setOverrideHoliday(std::nullopt);
    EXPECT_FALSE(service->currentHoliday());
}

TEST_F(HolidayEggServiceTest, MorningSpecialTimeIsTwoMinutes)
{
    // The window is half-open, from 5:20:00 up to but not including 5:22:00; 17:20 shows that the
    // afternoon hour does not count.
    const std::pair<QTime, bool> cases[] = {
        {QTime(5, 19, 59), false}, {QTime(5, 20), true}, {QTime(5, 21, 59), true}, {QTime(5, 22), false}, {QTime(17, 20), false}};
    HolidayEggService *service = startAt(QDateTime(QDate(2026, 5, 14), QTime(5, 0)));
    for (const auto &[at, expected] : cases) {
        // Only the clock moves between cases and the service stays the same, so the time must be
        // read on each call.
        time.clock.setNow(QDateTime(QDate(2026, 5, 14), at));
        EXPECT_EQ(service->isMorningSpecialTime(), expected) << at.toString().toStdString();
    }
}

TEST(HolidayGreetingsTest, TheBundledFileLoads)
{
    const HolidayGreetings texts = HolidayGreetings::load(HolidayGreetings::resourcePath);
    EXPECT_TRUE(texts.fixed.contains(QStringLiteral("2-14")));
    EXPECT_TRUE(texts.lunar.contains(QStringLiteral("春节")));
}

TEST(HolidayGreetingsTest, AMalformedFileIsRefusedNamingTheEntry)
{
    // Both sections must be objects, and each entry needs a text greeting and a list of texts as
    // alternatives; one bad entry refuses the whole file.
    const std::pair<const char *, const char *> cases[] = {
        {"not JSON", "{"},
        {"a list", "[]"},
        {"no lunar section", R"({"fixed": {}})"},
        {"section not an object", R"({"fixed": [], "lunar": {}})"},
        {"greeting missing", R"({"fixed": {"1-1": {"alternatives": []}}, "lunar": {}})"},
        {"greeting not text", R"({"fixed": {"1-1": {"greeting": 1, "alternatives": []}}, "lunar": {}})"},
        {"alternatives missing", R"({"fixed": {}, "lunar": {"春节": {"greeting": "x"}}})"},
        {"alternative not text", R"({"fixed": {}, "lunar": {"春节": {"greeting": "x", "alternatives": [2]}}})"},
    };
    for (const auto &[name, json] : cases)
        EXPECT_THROW(HolidayGreetings::parse(QByteArray(json)), BundledDataError) << name;
    EXPECT_THROW(HolidayGreetings::load(QStringLiteral(":/data/no_such_file.json")), BundledDataError);
}

} // namespace
