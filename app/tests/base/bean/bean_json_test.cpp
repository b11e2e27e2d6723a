/*
 * Checks the conversions for single JSON values: ISO dates from and to text, whole numbers, and
 * numbers that may be whole or real. Dates are compared by instant and by time spec, and some are
 * also sent through parse and write to see that the text survives. The number tests separate three
 * outcomes: a value, none for a missing or null key, and a DecodeError for a value of the wrong
 * kind or size.
 */
#include <gtest/gtest.h>

#include "base/bean/bean_json.h"

namespace {

// Depends on the machine's time zone, as the parser's result for a text without a zone does, so
// the comparison holds in any zone.
QDateTime local(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::LocalTime);
}
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC);
}

TEST(IsoDateTest, ParsesDatesAndDateTimes)
{
    // Fractions end up as milliseconds: .25 is 250 and .123456 is 123. An offset can move the
    // date: 23:00 at -0130 is 00:30 UTC on the next day.
    const struct
    {
        const char *text;
        QDateTime expected;
    } cases[] = {
        {"2024-05-01", local(2024, 5, 1)},
        {"2024-05-01T08:30", local(2024, 5, 1, 8, 30)},
        {"2024-05-01 08:30:15", local(2024, 5, 1, 8, 30, 15)},
        {"2024-05-01T08:30:15.25", local(2024, 5, 1, 8, 30, 15, 250)},
        {"2024-05-01T08:30:15,123456", local(2024, 5, 1, 8, 30, 15, 123)},
        {"2024-05-01T08:30:15Z", utc(2024, 5, 1, 8, 30, 15)},
        {"2024-05-01T08:30:15.123456z", utc(2024, 5, 1, 8, 30, 15, 123)},
        {"20240501T083015Z", utc(2024, 5, 1, 8, 30, 15)},
        // An offset is taken off: the value is the same instant in UTC.
        {"2024-05-01T08:30:15+08:00", utc(2024, 5, 1, 0, 30, 15)},
        {"2024-05-01T23:00:00-0130", utc(2024, 5, 2, 0, 30)},
        {"2024-05-01 08:30:15 +08", utc(2024, 5, 1, 0, 30, 15)},
    };
    for (const auto &c : cases) {
        const auto parsed = bean_json::parseIsoDate(QString::fromUtf8(c.text));
        // Ends the test at the first text that does not parse, as the lines below dereference the
        // optional.
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
        // QDateTime's equality compares instants, so a local and a UTC value can be equal; whether
        // the zone was understood needs this check of its own.
        EXPECT_EQ(parsed->timeSpec(), c.expected.timeSpec()) << c.text;
    }
}

TEST(IsoDateTest, TextsThatAreNoDateGiveNone)
{
    // Parts out of range are refused and not carried over: 2024-02-30 does not turn into 1 March.
    // A zone after a bare date and a T with no time behind it are refused too.
    for (const char *text : {"", "yesterday", "2024-13-01", "2024-02-30", "2024-05-01T25:00", "2024-05-01T08:61",
                             "2024-05-01Z", "2024/05/01", "24-05-01", "2024-05-01T08:30:15+25:00",
                             " 2024-05-01", "2024-05-01T", "1700000101", "+2024-05", "+0000000-01-01"})
        EXPECT_FALSE(bean_json::parseIsoDate(QString::fromUtf8(text))) << text;
}

TEST(IsoDateTest, WritesMillisecondsAndZForUtc)
{
    EXPECT_EQ(bean_json::writeIsoDate(local(2024, 5, 1, 8, 30, 15, 250)), QStringLiteral("2024-05-01T08:30:15.250"));
    EXPECT_EQ(bean_json::writeIsoDate(utc(2024, 5, 1)), QStringLiteral("2024-05-01T00:00:00.000Z"));
    // A year below 1000 is padded to four digits.
    EXPECT_EQ(bean_json::writeIsoDate(local(987, 3, 7, 9, 5, 3)), QStringLiteral("0987-03-07T09:05:03.000"));
    // A value with an offset is written as the same instant in UTC.
    const QDateTime offset(QDate(2024, 5, 1), QTime(9, 0), Qt::OffsetFromUTC, 3600);
    EXPECT_EQ(bean_json::writeIsoDate(offset), QStringLiteral("2024-05-01T08:00:00.000Z"));

    // Years outside 0000..9999 are written signed with six digits and read back.
    EXPECT_EQ(bean_json::writeIsoDate(utc(12024, 5, 1)), QStringLiteral("+012024-05-01T00:00:00.000Z"));
    // Starts from the text, so reading and writing must give it back character for character; .007
    // covers the leading zeros of the milliseconds.
    for (const char *text : {"2024-05-01T08:30:15.250Z", "2024-05-01T08:30:15.007", "+012024-05-01T00:00:00.000Z",
                             "-000987-03-07T09:05:03.000"}) {
        const auto parsed = bean_json::parseIsoDate(QString::fromUtf8(text));
        ASSERT_TRUE(parsed) << text;
        EXPECT_EQ(bean_json::writeIsoDate(*parsed), QString::fromUtf8(text));
    }
}

TEST(BeanJsonTest, IntegersMustBeWholeNumbersThatFit)
{
    const Json json = Json::parse(R"({"a":3,"b":2.0,"c":"3","d":4294967296,"e":-5,"n":null})");
    EXPECT_EQ(bean_json::integer<int>(json, "a"), 3);
    EXPECT_EQ(bean_json::integer<int>(json, "e"), -5);
    EXPECT_FALSE(bean_json::integer<int>(json, "n"));
    EXPECT_EQ(bean_json::integerOr<int>(json, "missing", 20), 20);
    // 4294967296 is 2^32: it fits qint64 but not a 32-bit int, so the requested type decides
    // between a value and the error expected below.
    EXPECT_EQ(bean_json::integer<qint64>(json, "d"), 4294967296LL);
    // "b" is whole but written as a real, "c" is a text that is not converted, and "d" is too
    // large for int.
    for (const char *key : {"b", "c", "d"})
        EXPECT_THROW(bean_json::integer<int>(json, key), DecodeError) << key;
}

TEST(BeanJsonTest, NumbersAreWrittenBackAsTheyCame)
{
    const Json json = Json::parse(R"({"i":7,"r":7.5,"w":2.0,"n":-3,"big":18446744073709551615,"t":"7"})");
    for (const char *key : {"i", "r", "w", "n"})
        EXPECT_EQ(bean_json::write(bean_json::number(json, key)), json[key]) << key;
    // Past qint64 an integer is kept as the nearest real, not wrapped to a negative one.
    const auto big = bean_json::number(json, "big");
    // 18446744073709551615 is 2^64 - 1, while qint64 ends at 2^63 - 1, so it can only be held as a
    // real.
    ASSERT_TRUE(big);
    EXPECT_FALSE(big->isInteger());
    EXPECT_DOUBLE_EQ(big->toDouble(), 18446744073709551615.0);
    EXPECT_FALSE(bean_json::number(json, "missing"));
    EXPECT_THROW(bean_json::number(json, "t"), DecodeError);
}

} // namespace
