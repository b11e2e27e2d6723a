#include "stand_in_store.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

namespace zt {

namespace {

std::atomic<int> g_connections{0};
std::atomic<quint64> g_failures{0};

} // namespace

StandInStore::StandInStore(const QString &databasePath, std::chrono::milliseconds busyTimeout)
    : m_connection(QStringLiteral("zorkamo-stand-in-%1").arg(++g_connections))
    , m_keepsState(databasePath != QStringLiteral(":memory:"))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databasePath);
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout.count()));
    if (!db.open()) {
        m_error = db.lastError().text();
        qWarning("[stand-in] cannot open the database %s: %s", qPrintable(databasePath), qPrintable(m_error));
        return;
    }
    // SQLite reads a file only at the first statement: one that is no database, or a damaged
    // one, is found here and not by the first request.
    QSqlQuery check = run("PRAGMA quick_check");
    const QString verdict = check.next() ? check.value(0).toString() : QString();
    // SQLITE_BUSY or SQLITE_LOCKED: another program holds the file, which says nothing of its state.
    const QString code = check.lastError().nativeErrorCode();
    check.finish();
    if (verdict != QLatin1String("ok")) {
        if (!verdict.isEmpty())
            m_error = verdict;
        m_damaged = code != QLatin1String("5") && code != QLatin1String("6");
        qWarning("[stand-in] the database %s %s: %s", qPrintable(databasePath),
                 m_damaged ? "is damaged" : "stayed locked by another program", qPrintable(m_error));
        db.close();
        return;
    }
    run("PRAGMA foreign_keys = ON");
    run("CREATE TABLE IF NOT EXISTS store_parts (name TEXT PRIMARY KEY, created_at INTEGER NOT NULL)");
}

StandInStore::~StandInStore()
{
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
}

bool StandInStore::isOpen() const { return QSqlDatabase::database(m_connection, false).isOpen(); }

QSqlQuery StandInStore::run(Sql sql, const QVariantList &values)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    bool ok = query.prepare(QString::fromUtf8(sql.text));
    for (const QVariant &value : values)
        query.addBindValue(value);
    ok = ok && query.exec();
    if (!ok) {
        qWarning("[stand-in] statement failed: %s: %s", sql.text, qPrintable(query.lastError().text()));
        failed(query.lastError().text());
    }
    return query;
}

void StandInStore::failed(const QString &error)
{
    m_error = error;
    ++g_failures;
}

quint64 StandInStore::failureCount() { return g_failures; }

bool StandInStore::transaction(const std::function<bool()> &steps)
{
    if (m_transactionDepth > 0)
        return steps();
    // IMMEDIATE: the write lock from the start (waiting the busy timeout for it), so no other
    // program writes between what the steps read and what they write.
    if (!run("BEGIN IMMEDIATE").isActive())
        return false;
    ++m_transactionDepth;
    bool done = false;
    try {
        done = steps();
    } catch (...) {
        --m_transactionDepth;
        run("ROLLBACK");
        throw;
    }
    --m_transactionDepth;
    if (done && run("COMMIT").isActive())
        return true;
    run("ROLLBACK");
    return false;
}

bool StandInStore::prepare(const QString &part, const std::function<bool()> &create)
{
    const auto known = [&] { return run("SELECT 1 FROM store_parts WHERE name = ?", {part}).next(); };
    if (known())
        return true;
    // Asked again under the lock: another program on the file may have made the part meanwhile.
    return transaction([&] {
        return known()
            || (create() && run("INSERT INTO store_parts (name, created_at) VALUES (?, ?)", {part, nowMs()}).isActive());
    });
}

qint64 StandInStore::nowMs() const { return m_now ? m_now() : QDateTime::currentMSecsSinceEpoch(); }

} // namespace zt
