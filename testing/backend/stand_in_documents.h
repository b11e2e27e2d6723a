#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace zt {

class StandInStore;

// One document of a feature: the user it belongs to, its key and its JSON.
struct StandInDocument
{
    qint64 userId = 0;
    QString key;
    QJsonObject json;
};

// The state of one feature's endpoints in the backend's store: JSON documents keyed by feature,
// user and key, in one table every feature shares. User 0 holds the feature's own documents,
// which belong to no user (a catalogue the users add to, recordings of the fixture data).
//
// A feature's seed gives the documents a user starts with (from the feature's data files). It runs
// once per user and database, the first time the feature reads or writes that user's documents,
// and its documents are written with the record that the user was met. Lists come in the order the
// documents were first written; writing a document again keeps its place.
class StandInDocuments
{
public:
    using Seed = std::function<QList<StandInDocument>(qint64 userId)>;

    StandInDocuments(StandInStore &store, QString feature, Seed seed = {});

    const QString &feature() const { return m_feature; }

    std::optional<QJsonObject> find(qint64 userId, const QString &key) const;
    // The document `key` of whichever user holds it (the first written when several do).
    std::optional<StandInDocument> findAny(const QString &key) const;
    // The user's documents whose keys start with `prefix`.
    QList<StandInDocument> list(qint64 userId, const QString &prefix) const;
    // The documents of every user met so far whose keys start with `prefix` (user 0's included).
    QList<StandInDocument> listAll(const QString &prefix) const;

    bool put(qint64 userId, const QString &key, const QJsonObject &json);
    bool remove(qint64 userId, const QString &key);

    // The next number of the feature's counter `name`: one above the last it gave, and above
    // `floor`. Numbers stay unique across runs and programs on the same database. Throws
    // std::runtime_error when the store fails, so no record is written under a number not drawn
    // (the backend answers the request with a server error).
    qint64 nextId(const QString &name, qint64 floor);

private:
    // Runs the seed of a user the feature has not met in this database.
    bool meet(qint64 userId) const;
    bool write(qint64 userId, const QString &key, const QJsonObject &json) const;

    StandInStore &m_store;
    QString m_feature;
    Seed m_seed;
};

} // namespace zt
