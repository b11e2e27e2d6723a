/*
 * Sorts ranking entries into podium, rows and the user's own entry, and turns entries into the
 * maps the views read. The two layout functions split by rank and keep the incoming order. The
 * podium views then go through podiumView, which takes the seats from podiumPlaces, calls back
 * into an entry view for the map and adds the place and its colour. Both entry views pass avatars
 * through avatarSource, which reads the base address at call time, so a map built earlier keeps
 * the address it was built with.
 */
#include "ranking_layouts.h"

#include "base/api/api.h"
#include "statistics_style.h"

#include <QRegularExpression>
#include <QUrl>

namespace ranking_layouts {

namespace {

// The looser of the two identity tests: the id or the flag is enough, while isSignedInUser wants
// both. The empty check keeps an entry with an empty id from matching when there is no user id.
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
    // Reached outside the top hundred, and also inside it when no listed entry matched. The
    // reply's entry may be absent too; the layout then returns with pinned still false.
    if (!layout.me)
        layout.me = board.currentUser;
    if (!layout.me)
        return layout;
    const LeaderboardUserDto &me = *layout.me;
    // Both sides must match by the same criterion: both by id, or both by flag. An own entry from
    // the reply that lacks the flag is still found on the podium by its id.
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
        // Entries are matched by id alone here, and the first match is kept. The entry also stays
        // in podium or rest, so a user ranked 2 appears in podium and in me.
        if (!layout.me && !userId.isEmpty() && entry.inviterUserId == userId)
            layout.me = entry;
    }
    return layout;
}

QString fullAvatarUrl(const QString &path, const QString &baseUrl)
{
    if (path.isEmpty())
        return QString();
    QString address;
    if (path.startsWith(QStringLiteral("http://")) || path.startsWith(QStringLiteral("https://"))) {
        address = path;
    } else {
        QString rest = path.startsWith(QStringLiteral("file://")) ? path.mid(7) : path;
        // Another scheme ("javascript:", "ftp://", "data:") never loads: the placeholder shows.
        static const QRegularExpression otherScheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:"));
        const QRegularExpressionMatch scheme = otherScheme.match(rest);
        // The pattern needs a letter first and then a colon, so "/a:b.png" counts as a plain path.
        // "http:a.png" passes as well and is joined to the base like a path.
        if (scheme.hasMatch() && scheme.captured(0).compare(QStringLiteral("http:"), Qt::CaseInsensitive) != 0 &&
            scheme.captured(0).compare(QStringLiteral("https:"), Qt::CaseInsensitive) != 0)
            return QString();
        if (!rest.startsWith(u'/'))
            rest.prepend(u'/');
        // Plain concatenation: rest begins with exactly the slash it had or was given, so the base
        // is expected to end without one.
        address = baseUrl + rest;
    }
    // The parsed QUrl serves as a check and the text itself is returned unnormalised. With an
    // empty base, "/a.png" has no host and gives the empty result.
    const QUrl url(address);
    const QString urlScheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty() || (urlScheme != u"http" && urlScheme != u"https"))
        return QString();
    return address;
}

QString avatarSource(const QString &address) { return fullAvatarUrl(address.trimmed(), Api::settings().baseUrl); }

bool isSignedInUser(const LeaderboardUserDto &entry, const QString &userId)
{
    return !userId.isEmpty() && entry.userid == userId && entry.isCurrentUser;
}

// podiumView dereferences the result for places 1 to 3, so these three cases must keep returning a
// colour.
std::optional<QColor> getRankColor(int rank)
{
    switch (rank) {
    case 1:
        return StatisticsStyle::color(QStringLiteral("rankGold"));
    case 2:
        return StatisticsStyle::color(QStringLiteral("rankSilver"));
    case 3:
        return StatisticsStyle::color(QStringLiteral("rankBronze"));
    default:
        return std::nullopt;
    }
}

namespace {

// The place and its colour follow the seat, not the entry's rank. With ranks 0 and 2, place 1
// falls back to the first entry: its map keeps rank 0 but gets place 1 and the gold colour, place
// 2 takes the second entry, and place 3 is null. The list has three elements even for no entries,
// so views can index it by place.
template<typename Entry, typename View>
QVariantList podiumView(const QList<Entry> &entries, View view)
{
    QVariantList list;
    const std::array<std::optional<int>, 3> places = podiumPlaces(entries);
    for (int place = 1; place <= 3; ++place) {
        const std::optional<int> index = places[place - 1];
        if (!index) {
            // A JavaScript null (an empty QVariant would reach the views as undefined).
            list.append(QVariant::fromValue(nullptr));
            continue;
        }
        QVariantMap map = view(entries[*index]);
        map.insert(QStringLiteral("place"), place);
        map.insert(QStringLiteral("placeColor"), *getRankColor(place));
        list.append(map);
    }
    return list;
}

} // namespace

QVariantList leaderboardPodiumView(const QList<LeaderboardUserDto> &entries, const QString &userId)
{
    return podiumView(entries, [&userId](const LeaderboardUserDto &e) { return leaderboardEntryView(e, userId); });
}

QVariantList invitePodiumView(const QList<InviteRankingDto> &entries, const QString &userId)
{
    return podiumView(entries, [&userId](const InviteRankingDto &e) { return inviteEntryView(e, userId); });
}

// An id match without the flag gives isMe true and isSelf false. A rank of 0 gives topThree true
// but an invalid rankColor, as the colours start at 1. A score of 12 reads "12.0" in scoreText and
// "12.0 分" in podiumCaption, while baseCaption holds the word total.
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
            {QStringLiteral("baseCaption"), QString::number(entry.totalWordsLearned)},
            {QStringLiteral("streakText"), QString::number(entry.continuousLearningDays) + u'天'},
            {QStringLiteral("wordsText"), QString::number(entry.totalWordsLearned) + u'次'},
            {QStringLiteral("isCurrentUser"), entry.isCurrentUser},
            {QStringLiteral("isMe"), isUser(entry, userId)},
            {QStringLiteral("isSelf"), isSignedInUser(entry, userId)},
            {QStringLiteral("rankColor"), getRankColor(entry.rank) ? QVariant(*getRankColor(entry.rank)) : QVariant()},
            {QStringLiteral("topThree"), entry.rank < 4}};
}

// podiumCaption and baseCaption reuse the keys of leaderboardEntryView, here both filled from the
// invite count: 5 gives "5 人" and "5人". These entries have no flag test, so isMe rests on a
// non-empty matching id.
QVariantMap inviteEntryView(const InviteRankingDto &entry, const QString &userId)
{
    return {{QStringLiteral("inviterUserId"), entry.inviterUserId},
            {QStringLiteral("nickname"), entry.inviterNickname},
            {QStringLiteral("avatar"), avatarSource(entry.inviterAvatar)},
            {QStringLiteral("inviteCount"), entry.inviteCount},
            {QStringLiteral("podiumCaption"), QString::number(entry.inviteCount) + QStringLiteral(" 人")},
            {QStringLiteral("baseCaption"), QString::number(entry.inviteCount) + u'人'},
            {QStringLiteral("rank"), entry.rank},
            {QStringLiteral("isMe"), !userId.isEmpty() && entry.inviterUserId == userId}};
}

} // namespace ranking_layouts
