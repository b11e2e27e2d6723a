#pragma once

#include "base/bean/statistics_beans.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

// How the two ranking tabs place their entries: the first three on the podium (rank 3 or less,
// 0 and negative ranks included), the others as rows, and the signed-in user's own entry pinned
// at the bottom.
namespace ranking_layouts {

struct LeaderboardLayout
{
    QList<LeaderboardUserDto> podium;
    QList<LeaderboardUserDto> rest;
    std::optional<LeaderboardUserDto> me;
    // The user's card lies over the bottom of the list: the user has an entry and is not on the
    // podium.
    bool pinned = false;
};

// An entry is the user's when its id is the user's (a non-empty id) or it carries the flag. In
// the top hundred the first such entry of the list (else the reply's own entry) is the user's;
// outside it the reply's own entry.
LeaderboardLayout leaderboardLayout(const LeaderboardResponseDto &board, const QString &userId);

struct InviteRankingLayout
{
    QList<InviteRankingDto> podium;
    QList<InviteRankingDto> rest;
    // The first entry of the user (pinned also when on the podium).
    std::optional<InviteRankingDto> me;
};

InviteRankingLayout inviteRankingLayout(const QList<InviteRankingDto> &rankings, const QString &userId);

// The address an avatar loads from: a relative address on the backend's base address, a full
// http(s) address as it stands; empty (the placeholder) for no address or any other scheme.
QString avatarSource(const QString &address);

// The views' maps: {userid, nickname, avatar (see avatarSource), rank, totalWordsLearned,
// continuousLearningDays, scoreText (one decimal), isCurrentUser, isMe}.
QVariantMap leaderboardEntryView(const LeaderboardUserDto &entry, const QString &userId);
// {inviterUserId, nickname, avatar, inviteCount, rank, isMe}
QVariantMap inviteEntryView(const InviteRankingDto &entry, const QString &userId);

} // namespace ranking_layouts
