/*
 * Stores JSON documents in SQL tables by feature, user and key, so several features can share one
 * store. Reads and changes of documents first call meet(), which writes a user's seed documents
 * once and marks the user as met. Lists follow the order in which rows were inserted, and nextId()
 * draws numbers from a separate counter table.
 */
#include "stand_in_documents.h"

#include "stand_in_store.h"

#include <QJsonDocument>

#include <algorithm>
#include <stdexcept>

namespace zt {

namespace {

// Text that is no JSON object gives an empty object rather than an error.
QJsonObject parsed(const QVariant &text) { return QJsonDocument::fromJson(text.toString().toUtf8()).object(); }

QString serialised(const QJsonObject &json)
{
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

// The query must select user id, key and document in this order. A failed query has no rows and so
// gives an empty list.
QList<StandInDocument> documentsOf(QSqlQuery query)
{
    QList<StandInDocument> documents;
    while (query.next())
        documents.append({query.value(0).toLongLong(), query.value(1).toString(), parsed(query.value(2))});
    return documents;
}

} // namespace

StandInDocuments::StandInDocuments(StandInStore &store, QString feature, Seed seed)
    : m_store(store), m_feature(std::move(feature)), m_seed(std::move(seed))
{
    // The chain stops at the first table that cannot be created and reports false.
    m_store.prepare(QStringLiteral("documents"), [this] {
        return m_store
                   .run("CREATE TABLE documents (feature TEXT NOT NULL, user_id INTEGER NOT NULL, key TEXT NOT NULL, "
                        "document TEXT NOT NULL, PRIMARY KEY (feature, user_id, key))")
                   .isActive()
            && m_store.run("CREATE TABLE document_users (feature TEXT NOT NULL, user_id INTEGER NOT NULL, "
                           "met_at INTEGER NOT NULL, PRIMARY KEY (feature, user_id))")
                   .isActive()
            && m_store
                   .run("CREATE TABLE document_counters (feature TEXT NOT NULL, name TEXT NOT NULL, "
                        "value INTEGER NOT NULL, PRIMARY KEY (feature, name))")
                   .isActive();
    });
}

// The mark is a row of its own, not the presence of documents, so a user who has removed all of
// them is not seeded again. It is const because the reading methods call it too.
bool StandInDocuments::meet(qint64 userId) const
{
    const auto met = [&] {
        return m_store.run("SELECT 1 FROM document_users WHERE feature = ? AND user_id = ?", {m_feature, userId}).next();
    };
    if (met())
        return true;
    // Asked again under the lock: another program on the file may have met the user meanwhile.
    return m_store.transaction([&] {
        if (met())
            return true;
        const QList<StandInDocument> seeded = m_seed ? m_seed(userId) : QList<StandInDocument>();
        // Seeds are stored under the user being met, whatever user id they carry. The mark is
        // written last, after all of them succeeded; an empty seed list still marks the user.
        return std::all_of(seeded.begin(), seeded.end(), [&](const StandInDocument &d) { return write(userId, d.key, d.json); })
            && m_store
                   .run("INSERT INTO document_users (feature, user_id, met_at) VALUES (?, ?, ?)",
                        {m_feature, userId, m_store.nowMs()})
                   .isActive();
    });
}

// Does not call meet(), which itself writes the seeds through here; callers from outside go
// through put().
bool StandInDocuments::write(qint64 userId, const QString &key, const QJsonObject &json) const
{
    // An upsert, not a replace: the row keeps its rowid and with it its place in the lists.
    return m_store
        .run("INSERT INTO documents (feature, user_id, key, document) VALUES (?, ?, ?, ?) "
             "ON CONFLICT (feature, user_id, key) DO UPDATE SET document = excluded.document",
             {m_feature, userId, key, serialised(json)})
        .isActive();
}

std::optional<QJsonObject> StandInDocuments::find(qint64 userId, const QString &key) const
{
    meet(userId);
    QSqlQuery query = m_store.run("SELECT document FROM documents WHERE feature = ? AND user_id = ? AND key = ?",
                                  {m_feature, userId, key});
    return query.next() ? std::optional<QJsonObject>(parsed(query.value(0))) : std::nullopt;
}

std::optional<StandInDocument> StandInDocuments::findAny(const QString &key) const
{
    // Meets user 0 alone, so seeds of another user who has not been met yet are not found. With
    // several matches the earliest inserted row wins.
    meet(0);
    const QList<StandInDocument> found = documentsOf(m_store.run(
        "SELECT user_id, key, document FROM documents WHERE feature = ? AND key = ? ORDER BY rowid LIMIT 1", {m_feature, key}));
    return found.isEmpty() ? std::nullopt : std::optional<StandInDocument>(found.first());
}

QList<StandInDocument> StandInDocuments::list(qint64 userId, const QString &prefix) const
{
    meet(userId);
    // substr() compares the prefix literally, where LIKE would treat "_" and "%" as wildcards:
    // "a_" finds "a_1" but not "ab1".
    return documentsOf(m_store.run("SELECT user_id, key, document FROM documents WHERE feature = ? AND user_id = ? "
                                   "AND substr(key, 1, ?) = ? ORDER BY rowid",
                                   {m_feature, userId, prefix.size(), prefix}));
}

QList<StandInDocument> StandInDocuments::listAll(const QString &prefix) const
{
    meet(0);
    return documentsOf(m_store.run("SELECT user_id, key, document FROM documents WHERE feature = ? "
                                   "AND substr(key, 1, ?) = ? ORDER BY rowid",
                                   {m_feature, prefix.size(), prefix}));
}

bool StandInDocuments::put(qint64 userId, const QString &key, const QJsonObject &json)
{
    // Meeting comes first: seeding after the write would overwrite this document if a seed has the
    // same key.
    return meet(userId) && write(userId, key, json);
}

bool StandInDocuments::remove(qint64 userId, const QString &key)
{
    // Without this, removing a seeded document of a new user would do nothing and the later
    // seeding would bring it back.
    meet(userId);
    QSqlQuery query = m_store.run("DELETE FROM documents WHERE feature = ? AND user_id = ? AND key = ?", {m_feature, userId, key});
    // False both when there was no such document and when the statement failed.
    return query.isActive() && query.numRowsAffected() > 0;
}

qint64 StandInDocuments::nextId(const QString &name, qint64 floor)
{
    // One statement reads and raises the counter, so two programs on one file never draw the
    // same number.
    QSqlQuery next = m_store.run("INSERT INTO document_counters (feature, name, value) VALUES (?, ?, ? + 1) "
                                 "ON CONFLICT (feature, name) DO UPDATE SET value = max(value, excluded.value - 1) + 1 "
                                 "RETURNING value",
                                 {m_feature, name, floor});
    // Throws instead of returning a number that could pass for a real id; in a route handler,
    // StandInBackend::handle() turns this into a server error.
    if (!next.next())
        throw std::runtime_error("the store gave no number for " + m_feature.toStdString() + '/' + name.toStdString());
    return next.value(0).toLongLong();
}

} // namespace zt
