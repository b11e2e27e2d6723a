#pragma once

#include "base/bean/statistics_beans.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <array>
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

// The address an avatar loads from: an address beginning "http://" or "https://" as it stands; a
// path (a leading "file://" dropped, a "/" put in front where missing) joined to the backend's
// base address; empty (the placeholder) for no address, for any other scheme and for anything
// that does not end up an http(s) address with a host.
QString fullAvatarUrl(const QString &path, const QString &baseUrl);
// fullAvatarUrl on the backend's address of the moment.
QString avatarSource(const QString &address);

// The "我" mark of a leaderboard entry: the signed-in user's id is not empty, equals the entry's
// and the entry says it is the current user's.
bool isSignedInUser(const LeaderboardUserDto &entry, const QString &userId);

// The podium's places 1 to 3 as positions in `entries`: the first entry ranked 1, else the first
// entry; place 2 (only with two entries or more) the first ranked 2, else the second; place 3
// (only with three or more) the first ranked 3, else the third. Absent places stay empty.
template<typename Entry>
std::array<std::optional<int>, 3> podiumPlaces(const QList<Entry> &entries)
{
    std::array<std::optional<int>, 3> places;
    for (int place = 1; place <= 3; ++place) {
        if (entries.size() < place)
            break;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].rank == place) {
                places[place - 1] = i;
                break;
            }
        if (!places[place - 1])
            places[place - 1] = place - 1;
    }
    return places;
}

// The podium's three places for the views, [place 1, place 2, place 3], each an entry view with
// its "place" and "placeColor", or null for an empty place.
QVariantList leaderboardPodiumView(const QList<LeaderboardUserDto> &entries, const QString &userId);
QVariantList invitePodiumView(const QList<InviteRankingDto> &entries, const QString &userId);

// The rank's colour for ranks 1 to 3 (gold, silver, bronze), none otherwise.
std::optional<QColor> getRankColor(int rank);

// The views' maps: {userid, nickname, avatar (see avatarSource), rank, totalWordsLearned,
// continuousLearningDays, scoreText (one decimal), podiumCaption, isCurrentUser, isMe (the
// pinning's test: the id or the flag), isSelf (the "我" mark: see isSignedInUser), rankColor
// (or null), topThree (rank below 4)}.
QVariantMap leaderboardEntryView(const LeaderboardUserDto &entry, const QString &userId);
// {inviterUserId, nickname, avatar, inviteCount, rank, isMe}
QVariantMap inviteEntryView(const InviteRankingDto &entry, const QString &userId);

} // namespace ranking_layouts
