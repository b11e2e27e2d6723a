#include "stand_in_store.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QSqlError>

#include <atomic>

namespace zt {

namespace {

std::atomic<int> g_connections{0};

} // namespace

StandInStore::StandInStore(const QString &databasePath)
    : m_connection(QStringLiteral("zorkamo-stand-in-%1").arg(++g_connections))
    , m_keepsState(databasePath != QStringLiteral(":memory:"))
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(databasePath);
    if (!db.open()) {
        m_error = db.lastError().text();
        qWarning("[stand-in] cannot open the database %s: %s", qPrintable(databasePath), qPrintable(m_error));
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
        m_error = query.lastError().text();
        qWarning("[stand-in] statement failed: %s: %s", sql.text, qPrintable(m_error));
    }
    return query;
}

bool StandInStore::transaction(const std::function<bool()> &steps)
{
    if (m_transactionDepth > 0)
        return steps();
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.transaction())
        return false;
    ++m_transactionDepth;
    const bool done = steps();
    --m_transactionDepth;
    if (done && db.commit())
        return true;
    db.rollback();
    return false;
}

bool StandInStore::prepare(const QString &part, const std::function<bool()> &create)
{
    QSqlQuery known = run("SELECT 1 FROM store_parts WHERE name = ?", {part});
    if (known.next())
        return true;
    return transaction([&] {
        return create() && run("INSERT INTO store_parts (name, created_at) VALUES (?, ?)", {part, nowMs()}).isActive();
    });
}

qint64 StandInStore::nowMs() const { return m_now ? m_now() : QDateTime::currentMSecsSinceEpoch(); }

} // namespace zt
