/*
 * Keeps invitations as store documents, one per invitee, filed under the inviter's user id. record
 * turns a code into that id and writes a document; invitees and stats read the documents back by
 * their shared key prefix. The fixture user's list is seeded from a data file through a callback
 * given to the document layer. Times are stored as milliseconds and turned into local dates when
 * read.
 */
#include "invite_state.h"

#include "backend_data.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"

#include <QDateTime>
#include <QJsonArray>

#include <algorithm>

namespace zt {

namespace {

const QString kInviteFeature = QStringLiteral("invite");
const QString kPrefix = QStringLiteral("invitee/");
const QString kCodePrefix = QStringLiteral("ZK");
constexpr int kDigits = 6;
constexpr qint64 kFixtureUser = 10086;

// Pads the id with zeros to ten digits, so that keys in text order are also in id order: 7 gives
// invitee/0000000007, which sorts before invitee/0000000012.
QString keyOf(qint64 id) { return kPrefix + QStringLiteral("%1").arg(id, 10, 10, QLatin1Char('0')); }

// The fixture account's friends: each with the days before the database met the account.
QList<StandInDocument> seedOf(StandInStore &store, qint64 userId)
{
    QList<StandInDocument> documents;
    if (userId != kFixtureUser)
        return documents;
    // Read once, so that the friends' ages are counted from the same moment.
    const qint64 now = store.nowMs();
    qint64 id = 1;
    for (const QJsonValue &value : BackendData::json(QStringLiteral("invite/invitees.json")).toArray()) {
        const QJsonObject friendOf = value.toObject();
        // daysAgo may be a fraction: 1.5 gives a time 129600000 ms before now.
        const qint64 at = now - qint64(friendOf.value(QStringLiteral("daysAgo")).toDouble() * 86400000.0);
        documents.append(StandInDocument{userId, keyOf(id),
                          QJsonObject{{QStringLiteral("id"), id},
                                      {QStringLiteral("inviteeEmail"), friendOf.value(QStringLiteral("inviteeEmail")).toString()},
                                      {QStringLiteral("inviteeNickname"), friendOf.value(QStringLiteral("inviteeNickname")).toString()},
                                      {QStringLiteral("atMs"), at}}});
        ++id;
    }
    return documents;
}

} // namespace

struct InviteState::Private
{
    // The callback refers to the store itself and may run after this constructor, so the store has
    // to outlive this object.
    Private(StandInStore &store)
        : store(store), documents(store, kInviteFeature, [&store](qint64 userId) { return seedOf(store, userId); })
    {
    }
    StandInStore &store;
    StandInDocuments documents;
};

InviteState::InviteState(StandInStore &store) : d(new Private(store)) {}

InviteState::~InviteState() { delete d; }

QString InviteState::inviteCodeOf(qint64 userId)
{
    // Base 36 writes 10086 as 7S6, since 7 * 1296 + 28 * 36 + 6 = 10086. Six digits hold ids up to
    // 2176782335.
    return kCodePrefix + QString::number(userId, 36).toUpper().rightJustified(kDigits, QLatin1Char('0'));
}

std::optional<qint64> InviteState::userOfInviteCode(const QString &code)
{
    const QString text = code.trimmed().toUpper();
    if (text.size() != kCodePrefix.size() + kDigits || !text.startsWith(kCodePrefix))
        return std::nullopt;
    bool ok = false;
    // ok is false when a character is no base 36 digit, as in ZK00-7S6. ZK000000 parses as 0 and
    // is turned down by the test below.
    const qint64 id = text.mid(kCodePrefix.size()).toLongLong(&ok, 36);
    if (!ok || id <= 0)
        return std::nullopt;
    return id;
}

bool InviteState::record(const QString &code, qint64 inviteeId, const QString &email, const QString &nickname)
{
    const auto inviter = userOfInviteCode(code);
    if (!inviter || *inviter == inviteeId)
        return false;
    const qint64 id = d->documents.nextId(QStringLiteral("invitee"), 1000);
    // Filed under the inviter, where invitees and stats look; the invitee's own id is kept inside
    // the document.
    return d->documents.put(*inviter, keyOf(id),
                            QJsonObject{{QStringLiteral("id"), id},
                                        {QStringLiteral("inviteeId"), inviteeId},
                                        {QStringLiteral("inviteeEmail"), email},
                                        {QStringLiteral("inviteeNickname"), nickname},
                                        {QStringLiteral("atMs"), d->store.nowMs()}});
}

QList<QJsonObject> InviteState::invitees(qint64 inviterId) const
{
    QList<StandInDocument> documents = d->documents.list(inviterId, kPrefix);
    // A stable sort, so invitations of the same millisecond keep the order in which the store
    // lists them.
    std::stable_sort(documents.begin(), documents.end(), [](const StandInDocument &a, const StandInDocument &b) {
        return a.json.value(QStringLiteral("atMs")).toInteger() > b.json.value(QStringLiteral("atMs")).toInteger();
    });
    QList<QJsonObject> list;
    for (const StandInDocument &document : documents) {
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(document.json.value(QStringLiteral("atMs")).toInteger());
        list.append(QJsonObject{{QStringLiteral("id"), document.json.value(QStringLiteral("id"))},
                     {QStringLiteral("inviteeEmail"), document.json.value(QStringLiteral("inviteeEmail"))},
                     {QStringLiteral("inviteeNickname"), document.json.value(QStringLiteral("inviteeNickname"))},
                     {QStringLiteral("inviteTime"), at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
    }
    return list;
}

QJsonObject InviteState::stats(qint64 inviterId) const
{
    // Calendar dates are compared, not spans of 24 hours: at 00:10 an invitation from 23:50 is no
    // longer today's.
    const QDate today = QDateTime::fromMSecsSinceEpoch(d->store.nowMs()).date();
    int total = 0, todayCount = 0, month = 0;
    for (const StandInDocument &document : d->documents.list(inviterId, kPrefix)) {
        const QDate day = QDateTime::fromMSecsSinceEpoch(document.json.value(QStringLiteral("atMs")).toInteger()).date();
        ++total;
        todayCount += day == today;
        // The year is compared too, or an invitation from the same month a year ago would count.
        month += day.year() == today.year() && day.month() == today.month();
    }
    return {{QStringLiteral("totalInvites"), total}, {QStringLiteral("todayInvites"), todayCount}, {QStringLiteral("monthInvites"), month}};
}

} // namespace zt
