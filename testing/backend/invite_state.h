#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace zt {

class StandInStore;

// The invitations of the stand-in: which new account registered with whose invite code. Every
// account has an invite code made from its user id ("ZK" and the id in base 36 upper case, padded
// to six: user 10086 has "ZK0007S6"), so a code names its user without a table. The fixture
// account starts with the friends of "invite/invitees.json".
class InviteState
{
public:
    explicit InviteState(StandInStore &store);
    ~InviteState();

    static QString inviteCodeOf(qint64 userId);
    // The user whose code this is (letter case and surrounding blanks aside); none for any other text.
    static std::optional<qint64> userOfInviteCode(const QString &code);

    // Records that the new account `inviteeId` registered with `code`; false when the code names
    // no user or the invitee's own id.
    bool record(const QString &code, qint64 inviteeId, const QString &email, const QString &nickname);

    // The inviter's friends, newest first: {id, inviteeEmail, inviteeNickname, inviteTime}, the
    // time as "yyyy-MM-dd HH:mm:ss" local time.
    QList<QJsonObject> invitees(qint64 inviterId) const;
    // {totalInvites, todayInvites, monthInvites}, days and months in local time on the store's clock.
    QJsonObject stats(qint64 inviterId) const;

private:
    struct Private;
    Private *d;
};

} // namespace zt
