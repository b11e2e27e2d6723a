#pragma once

#include "global/services/bundled_data.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <vector>

// One quotation: a short Russian saying, its author (in Russian) and its Chinese translation.
struct DailyQuote
{
    QString author;
    QString russian;
    QString chinese;

    bool operator==(const DailyQuote &) const = default;
};

// The quote of the day from a built-in table: the same on every installation on the same local
// day, walking through an order of the table that changes every year. No network, nothing stored.
class DailyQuoteService : public QObject
{
    Q_OBJECT

public:
    static inline const QString resourcePath = QStringLiteral(":/data/daily_quotes.json");

    // The table of the application's data file; a file that cannot be read is logged and leaves
    // the table empty.
    explicit DailyQuoteService(QObject *parent = nullptr);
    explicit DailyQuoteService(QList<DailyQuote> table, QObject *parent = nullptr);

    // The registered instance.
    static DailyQuoteService *to();

    const QList<DailyQuote> &table() const { return m_table; }

    // Today's quote (an empty record when the table is empty).
    DailyQuote getTodayQuote() const;
    // The quote of the local day of `now`.
    DailyQuote quoteFor(const QDateTime &now) const;

    // Row indices 0..count-1 shuffled by a generator seeded with `year`; the same year always
    // gives the same order, on every platform and standard library.
    static std::vector<int> yearOrder(int year, int count);

    // Throws BundledDataError, naming the row, when the JSON is not a list of quotes.
    static QList<DailyQuote> parse(const QByteArray &json);
    static QList<DailyQuote> load(const QString &path);

private:
    QList<DailyQuote> m_table;
};
