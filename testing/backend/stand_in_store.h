#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <chrono>
#include <functional>

namespace zt {

// A statement text fixed in the source. The constructor runs at compile time, so a statement
// can never be put together from outside input: values go through the bound parameters.
struct Sql
{
    consteval Sql(const char *statement) : text(statement) {}
    const char *text;
};

// The stand-in backend's state in SQLite (Qt SQL, QSQLITE driver). Each store has its own
// connection; ":memory:" keeps the state for the store's life only (tests), a file path keeps it
// across runs (the program). Endpoint files keep their state here, seeded from their data files
// the first time the database meets them: as documents per feature and user (StandInDocuments),
// or, for the accounts, in tables of their own.
//
// Several programs may share one file: a statement waits up to the busy timeout for another's
// lock, and a transaction takes the write lock when it begins, so what it reads stays true until
// it commits. A store whose file is damaged does not open.
class StandInStore
{
public:
    static constexpr std::chrono::milliseconds defaultBusyTimeout{5000};

    explicit StandInStore(const QString &databasePath = QStringLiteral(":memory:"),
                          std::chrono::milliseconds busyTimeout = defaultBusyTimeout);
    ~StandInStore();
    StandInStore(const StandInStore &) = delete;
    StandInStore &operator=(const StandInStore &) = delete;

    bool isOpen() const;
    // False for ":memory:": the state ends with the store.
    bool keepsState() const { return m_keepsState; }
    // Whether the store did not open because the file is no SQLite database or a damaged one.
    bool isDamaged() const { return m_damaged; }
    // The last failure (opening or a statement), empty when none.
    QString errorText() const { return m_error; }
    // How many statements of any store in this process have failed so far: a request during
    // which the number grew met a failure of the store, whatever its handler made of it.
    static quint64 failureCount();

    // Runs one statement with `values` bound to its "?" placeholders in order. A failing
    // statement is logged with its text and the driver's error, never with the values.
    QSqlQuery run(Sql sql, const QVariantList &values = {});
    // Runs `steps` in one transaction: committed when they answer true, rolled back otherwise (or
    // when they throw, passing the exception on). Inside another transaction the steps are part of
    // that one.
    bool transaction(const std::function<bool()> &steps);
    // Creates the tables of `part` once per database: when the database has no record of it yet,
    // `create` runs in a transaction and the record is written with it.
    bool prepare(const QString &part, const std::function<bool()> &create);

    // Milliseconds since the epoch, from the system clock unless a test sets its own.
    qint64 nowMs() const;
    void setClock(std::function<qint64()> now) { m_now = std::move(now); }

private:
    void failed(const QString &error);

    QString m_connection;
    bool m_keepsState = false;
    bool m_damaged = false;
    QString m_error;
    int m_transactionDepth = 0;
    std::function<qint64()> m_now;
};

} // namespace zt
