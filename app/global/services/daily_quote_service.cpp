#include "daily_quote_service.h"

#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"

#include <cstdint>
#include <random>

namespace {

const QString kTag = QStringLiteral("DailyQuoteService");
const QStringList kGroups{QStringLiteral("russian"), QStringLiteral("world"), QStringLiteral("chinese"),
                          QStringLiteral("communist")};

QList<DailyQuote> fromJson(const QJsonValue &root)
{
    if (!root.isArray())
        throw BundledDataError("daily quotes: not a list");
    QList<DailyQuote> table;
    const QJsonArray rows = root.toArray();
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString where = QStringLiteral("daily quotes row %1").arg(i + 1);
        if (!rows.at(i).isObject())
            throw BundledDataError((where + QStringLiteral(": not an object")).toStdString());
        const QJsonObject row = rows.at(i).toObject();
        DailyQuote quote{BundledData::requireString(row, QStringLiteral("author"), where),
                         BundledData::requireString(row, QStringLiteral("russian"), where),
                         BundledData::requireString(row, QStringLiteral("chinese"), where)};
        // Each row of the file names its kind of author ("russian", "world", "chinese" or
        // "communist") so the table's mix can be checked; the record itself does not carry it.
        const QString group = BundledData::requireString(row, QStringLiteral("group"), where);
        if (!kGroups.contains(group))
            throw BundledDataError((where + QStringLiteral(": unknown group \"") + group + QLatin1Char('"')).toStdString());
        table << quote;
    }
    return table;
}

QList<DailyQuote> loadBundledTable()
{
    try {
        return DailyQuoteService::load(DailyQuoteService::resourcePath);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载每日名言失败: ") + zf::errorText(std::current_exception()), {}, LogLevel::error);
        return {};
    }
}

} // namespace

DailyQuoteService::DailyQuoteService(QObject *parent) : DailyQuoteService(loadBundledTable(), parent) {}

DailyQuoteService::DailyQuoteService(QList<DailyQuote> table, QObject *parent) : QObject(parent), m_table(std::move(table)) {}

DailyQuoteService *DailyQuoteService::to()
{
    return zf::Container::instance().find<DailyQuoteService>();
}

QList<DailyQuote> DailyQuoteService::parse(const QByteArray &json)
{
    return fromJson(BundledData::parseJson(json, QStringLiteral("daily quotes")));
}

QList<DailyQuote> DailyQuoteService::load(const QString &path)
{
    return fromJson(BundledData::readJson(path));
}

std::vector<int> DailyQuoteService::yearOrder(int year, int count)
{
    std::vector<int> order(std::size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        order[std::size_t(i)] = i;
    // mt19937's output is fixed by the standard; the distributions and std::shuffle are not, so
    // the Fisher-Yates steps are our own.
    std::mt19937 generator(static_cast<std::uint32_t>(year));
    for (int i = count - 1; i > 0; --i) {
        const auto j = static_cast<int>(generator() % static_cast<std::uint32_t>(i + 1));
        std::swap(order[std::size_t(i)], order[std::size_t(j)]);
    }
    return order;
}

DailyQuote DailyQuoteService::quoteFor(const QDateTime &now) const
{
    if (m_table.isEmpty())
        return {};
    const QDate today = now.date();
    // Calendar days since 1 January, so the quote changes at local midnight whatever the
    // length of the days in between.
    const qint64 day = QDate(today.year(), 1, 1).daysTo(today);
    const std::vector<int> order = yearOrder(today.year(), int(m_table.size()));
    return m_table.at(order[std::size_t(day % qint64(order.size()))]);
}

DailyQuote DailyQuoteService::getTodayQuote() const
{
    return quoteFor(zf::Clock::instance().now());
}
