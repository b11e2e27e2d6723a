/*
 * Checks that the quote for a local date and time is picked through a shuffled order seeded by the
 * year, that this order is reproducible, and that the parser refuses malformed tables. The
 * selection cases use a generated table whose row number can be read back from the author, so a
 * returned quote is mapped to its row and compared with yearOrder.
 */
#include <gtest/gtest.h>

#include "global/services/daily_quote_service.h"

#include <QDateTime>

#include <algorithm>
#include <set>

namespace {

// Row 7 gets the author "Автор 7". The number after the blank is what rowOf reads, so the two must
// change together.
QList<DailyQuote> numberedTable(int rows)
{
    QList<DailyQuote> table;
    for (int i = 0; i < rows; ++i)
        table << DailyQuote{QStringLiteral("Автор %1").arg(i), QStringLiteral("Цитата %1.").arg(i), QStringLiteral("名言%1").arg(i)};
    return table;
}

int rowOf(const DailyQuote &quote)
{
    return quote.author.section(QLatin1Char(' '), 1).toInt();
}

TEST(DailyQuoteServiceTest, TheYearWalksThroughOneShuffledOrder)
{
    const DailyQuoteService service(numberedTable(173));
    const QDate newYear(2026, 1, 1);
    const std::vector<int> order = DailyQuoteService::yearOrder(2026, 173);

    // Day 0 and day 173 show the same quote; the days between follow the order.
    EXPECT_EQ(service.quoteFor(QDateTime(newYear, QTime(0, 0))), service.quoteFor(QDateTime(newYear.addDays(173), QTime(12, 0))));
    // Day 172 is the last position of the first pass and 173 starts the second; 364 % 173 = 18
    // lies in the third.
    for (int day : {0, 1, 100, 172, 173, 364})
        EXPECT_EQ(rowOf(service.quoteFor(QDateTime(newYear.addDays(day), QTime(9, 0)))), order[std::size_t(day % 173)]) << day;

    // Local midnight moves to the next position.
    const QDate day(2026, 3, 14);
    // 14 March 2026 is day 72 counted from 0, so the positions are 72 and 73. On day 172 the next
    // position would wrap to 0 and the plus one below would not hold.
    const int before = rowOf(service.quoteFor(QDateTime(day, QTime(23, 59, 59))));
    const int after = rowOf(service.quoteFor(QDateTime(day.addDays(1), QTime(0, 0))));
    const auto position = [&](int row) { return std::find(order.begin(), order.end(), row) - order.begin(); };
    EXPECT_EQ(position(after), position(before) + 1);
}

TEST(DailyQuoteServiceTest, TheYearSeedsTheOrder)
{
    const std::vector<int> order2026 = DailyQuoteService::yearOrder(2026, 173);
    EXPECT_EQ(DailyQuoteService::yearOrder(2026, 173), order2026);
    EXPECT_NE(DailyQuoteService::yearOrder(2027, 173), order2026);
    // A permutation of every row.
    EXPECT_EQ(std::set<int>(order2026.begin(), order2026.end()).size(), 173u);
    EXPECT_EQ(*std::max_element(order2026.begin(), order2026.end()), 172);
    // The order is the generator's, not a library's: the same on every installation.
    EXPECT_EQ(std::vector<int>(order2026.begin(), order2026.begin() + 5), (std::vector<int>{166, 48, 42, 43, 10}));

    const DailyQuoteService service(numberedTable(173));
    // Neither year is a leap year, so 1 May is day 120 in both and only the year's order can make
    // the quotes differ.
    const QDate sameDay2026(2026, 5, 1), sameDay2027(2027, 5, 1);
    EXPECT_NE(service.quoteFor(QDateTime(sameDay2026, QTime(9, 0))), service.quoteFor(QDateTime(sameDay2027, QTime(9, 0))));
}

TEST(DailyQuoteServiceTest, TheBundledTableLoadsAndABrokenOneIsRefused)
{
    EXPECT_FALSE(DailyQuoteService::load(DailyQuoteService::resourcePath).isEmpty());
    EXPECT_EQ(DailyQuoteService().table(), DailyQuoteService::load(DailyQuoteService::resourcePath));

    // The last three rows are well-formed apart from one field; parse has to throw for them too,
    // not skip the row.
    const std::pair<const char *, const char *> cases[] = {
        {"not JSON", "[{"},
        {"an object", R"({"author": "a"})"},
        {"row not an object", R"(["Краткость — сестра таланта."])"},
        {"missing chinese", R"([{"author": "Антон Чехов", "russian": "Краткость — сестра таланта.", "group": "russian"}])"},
        {"unknown group", R"([{"author": "a", "russian": "b", "chinese": "c", "group": "poets"}])"},
        {"author not text", R"([{"author": 1, "russian": "b", "chinese": "c", "group": "world"}])"},
    };
    for (const auto &[name, json] : cases)
        EXPECT_THROW(DailyQuoteService::parse(QByteArray(json)), BundledDataError) << name;
}

TEST(DailyQuoteServiceTest, AnEmptyTableGivesAnEmptyQuote)
{
    EXPECT_EQ(DailyQuoteService(QList<DailyQuote>{}).quoteFor(QDateTime(QDate(2026, 1, 1), QTime(9, 0))), DailyQuote{});
}

} // namespace
