#include "ranking_layouts.h"

#include "base/app_utils.h"

#include <QUrl>

namespace ranking_layouts {

namespace {

bool isUser(const LeaderboardUserDto &entry, const QString &userId)
{
    return (!userId.isEmpty() && entry.userid == userId) || entry.isCurrentUser;
}

} // namespace

LeaderboardLayout leaderboardLayout(const LeaderboardResponseDto &board, const QString &userId)
{
    LeaderboardLayout layout;
    for (const LeaderboardUserDto &entry : board.topUsers)
        (entry.rank < 4 ? layout.podium : layout.rest).append(entry);
    if (board.isInTopHundred) {
        for (const LeaderboardUserDto &entry : board.topUsers) {
            if (isUser(entry, userId)) {
                layout.me = entry;
                break;
            }
        }
    }
    if (!layout.me)
        layout.me = board.currentUser;
    if (!layout.me)
        return layout;
    const LeaderboardUserDto &me = *layout.me;
    bool onPodium = false;
    for (const LeaderboardUserDto &entry : layout.podium)
        if ((!userId.isEmpty() && entry.userid == userId && me.userid == userId) || (entry.isCurrentUser && me.isCurrentUser))
            onPodium = true;
    layout.pinned = !onPodium;
    return layout;
}

InviteRankingLayout inviteRankingLayout(const QList<InviteRankingDto> &rankings, const QString &userId)
{
    InviteRankingLayout layout;
    for (const InviteRankingDto &entry : rankings) {
        (entry.rank < 4 ? layout.podium : layout.rest).append(entry);
        if (!layout.me && !userId.isEmpty() && entry.inviterUserId == userId)
            layout.me = entry;
    }
    return layout;
}

QString avatarSource(const QString &address)
{
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty())
        return QString();
    const QUrl url(AppUtils::appendHost(trimmed));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QString();
    return url.toString();
}

QVariantMap leaderboardEntryView(const LeaderboardUserDto &entry, const QString &userId)
{
    return {{QStringLiteral("userid"), entry.userid},
            {QStringLiteral("nickname"), entry.nickname},
            {QStringLiteral("avatar"), avatarSource(entry.avatar)},
            {QStringLiteral("rank"), entry.rank},
            {QStringLiteral("totalWordsLearned"), entry.totalWordsLearned},
            {QStringLiteral("continuousLearningDays"), entry.continuousLearningDays},
            {QStringLiteral("scoreText"), QString::number(entry.score, 'f', 1)},
            {QStringLiteral("podiumCaption"), QString::number(entry.score, 'f', 1) + QStringLiteral(" 分")},
            {QStringLiteral("isCurrentUser"), entry.isCurrentUser},
            {QStringLiteral("isMe"), isUser(entry, userId)}};
}

QVariantMap inviteEntryView(const InviteRankingDto &entry, const QString &userId)
{
    return {{QStringLiteral("inviterUserId"), entry.inviterUserId},
            {QStringLiteral("nickname"), entry.inviterNickname},
            {QStringLiteral("avatar"), avatarSource(entry.inviterAvatar)},
            {QStringLiteral("inviteCount"), entry.inviteCount},
            {QStringLiteral("podiumCaption"), QStringLiteral("邀请 %1 人").arg(entry.inviteCount)},
            {QStringLiteral("rank"), entry.rank},
            {QStringLiteral("isMe"), !userId.isEmpty() && entry.inviterUserId == userId}};
}

} // namespace ranking_layouts
