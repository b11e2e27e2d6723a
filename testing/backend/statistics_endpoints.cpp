/*
 * Answers the statistics, leaderboard, check-in calendar, invitation ranking, learned-words and
 * gender-option routes, and gives other routes a learning streak and yearly totals. A signed-in
 * request passes through a wrapper that resolves the session token and sets the request's time
 * zone before the endpoint method runs. The methods that need a user's days start with
 * recordToday, which folds today's totals into one stored document per user and returns the whole
 * map of days. The day written there follows the zone held by the vocabulary state, so the zone
 * has to be set first. One endpoints object per backend, found again by object name, is shared by
 * the routes and the two functions at the end.
 */
#include "backend_data.h"
#include "check_in_state.h"
#include "endpoint_registry.h"
#include "learning_streak.h"
#include "signed_in_routes.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

namespace zt {

namespace {

// Part of the key of each stored document of this feature. With another text, the days already in
// a database file would no longer be found and the seed would run again.
const QString kFeature = QStringLiteral("statistics");
const QString kDaysKey = QStringLiteral("days");
// Bounds three things: the page size a leaderboard request may ask for, the ranks that can be
// paged through, and the rows of the invitation ranking.
constexpr int kTopEntries = 100;
constexpr int kMaxRangeDays = 366;

QJsonObject envelope(int code, const QString &message, const QJsonValue &data = QJsonValue::Null)
{
    return VocabularyState::envelope(code, message, data);
}

QJsonObject ok(const QJsonValue &data) { return envelope(2000, QStringLiteral("查询成功"), data); }
QJsonObject badRequest() { return envelope(4000, QStringLiteral("参数错误")); }

// Gives the key of a day in the stored document. Reading and writing must use the same format,
// since a day under any other spelling counts as one without learning.
QString dayText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }

// A tenth of a point per word and one and a half per day in a row, rounded to one decimal: 123
// words and 4 days give 12.3 + 6.0 = 18.3.
double scoreOf(qint64 words, qint64 days) { return std::round((words * 0.1 + days * 1.5) * 10.0) / 10.0; }

// One row of the boards, either from the data file or built for the signed-in user. It is filled
// by position in braces, so a field added or moved here must be matched in the constructor of
// StatisticsEndpoints and in ranking.
struct Learner
{
    QString userid;
    QString nickname;
    QString avatar;
    qint64 words = 0;
    qint64 days = 0;
    qint64 invites = 0;
    bool isCurrentUser = false;
    double score() const { return scoreOf(words, days); }
};

// The state the day's zone is read in while a request is answered.
class ZoneOfRequest
{
public:
    // Holds the zone for a scope: the destructor clears it on every way out, an exception
    // included, so one request's zone does not carry over into the next.
    ZoneOfRequest(VocabularyState &state, const RecordedRequest &request) : m_state(state)
    {
        m_state.setRequestTimeZone(request.header(QStringLiteral("timezone")));
    }
    ~ZoneOfRequest() { m_state.clearRequestTimeZone(); }
    // A copy would clear the zone at its own end while the first object still counts on it.
    ZoneOfRequest(const ZoneOfRequest &) = delete;
    ZoneOfRequest &operator=(const ZoneOfRequest &) = delete;

private:
    VocabularyState &m_state;
};

// Statistics, leaderboard, invitation ranking, gender catalogue, check-in calendar and learned words, computed
// for each user from their own learning records (the vocabulary state) and the day totals they
// reported; past days are kept per user as {date: {learnedWords, learningMinutes}}.
class StatisticsEndpoints
{
public:
    // The seed lambda keeps `this` and runs later, when a user's documents are first touched. The
    // object must therefore stay at its address, which the holder ensures by creating it in place
    // behind a shared pointer.
    StatisticsEndpoints(StandInBackend &backend, StandInStore &store)
        : m_backend(backend), m_store(store), m_accounts(store),
          m_documents(store, kFeature, [this](qint64 userId) { return seed(userId); })
    {
        // Read once, at construction. A number absent from the data file becomes 0, so a learner
        // without an invite count stays out of the invitation ranking.
        for (const QJsonValue &value : BackendData::json(QStringLiteral("statistics/learners.json")).toObject().value(QStringLiteral("learners")).toArray()) {
            const QJsonObject o = value.toObject();
            m_learners.append({o.value(QStringLiteral("userid")).toString(), o.value(QStringLiteral("nickname")).toString(),
                               o.value(QStringLiteral("avatar")).toString(), o.value(QStringLiteral("totalWordsLearned")).toInteger(),
                               o.value(QStringLiteral("continuousLearningDays")).toInteger(), o.value(QStringLiteral("inviteCount")).toInteger()});
        }
    }

    // Empty when the session token leads to no account; the route wrapper then answers that the
    // session is over and the endpoint does not run.
    std::optional<StandInAccount> accountOf(const RecordedRequest &request) const
    {
        return m_accounts.forSession(request.header(QStringLiteral("session-token")));
    }
    VocabularyState &vocabulary() { return vocabularyStateOf(m_backend, m_store); }

    QJsonObject statistics(qint64 userId)
    {
        // Comes before the figures are read, so that today's entry in the seven days, the minute
        // total and the streak already include what was learned up to this request.
        const QJsonObject days = recordToday(userId);
        const VocabularyState::LearningTotals totals = vocabulary().learningTotals(userId);
        const QDate today = vocabulary().requestDay();
        const QJsonObject todayDay = days.value(dayText(today)).toObject();
        QJsonArray seven;
        qint64 minutes = 0;
        // Sums every stored day, not just the seven listed below.
        for (auto it = days.begin(); it != days.end(); ++it)
            minutes += it.value().toObject().value(QStringLiteral("learningMinutes")).toInteger();
        // Newest first, starting with today. A day without a record reads as an empty object, so
        // it is still listed, with zeros and hasLearned false.
        for (int i = 0; i < 7; ++i) {
            const QString date = dayText(today.addDays(-i));
            const QJsonObject day = days.value(date).toObject();
            const qint64 words = day.value(QStringLiteral("learnedWords")).toInteger();
            const qint64 dayMinutes = day.value(QStringLiteral("learningMinutes")).toInteger();
            seven.append(QJsonObject{{QStringLiteral("date"), date},
                                     {QStringLiteral("wordCount"), words},
                                     {QStringLiteral("durationMinutes"), dayMinutes},
                                     {QStringLiteral("hasLearned"), words > 0 || dayMinutes > 0}});
        }
        const qint64 learned = totals.learnedWords;
        const qint64 review = totals.reviewWords;
        QJsonArray curve;
        const QStringList stages{QStringLiteral("初识"), QStringLiteral("记忆中"), QStringLiteral("巩固"), QStringLiteral("已掌握")};
        // Words neither in review nor mastered are split between the two middle stages, the odd
        // one going to the later stage. With 100 learned, 20 in review and 15 mastered, the rest
        // is 65 and the counts are 20, 32, 33 and 15. The clamp to 0 keeps the middle stages from
        // going negative when review and mastered together exceed the learned words.
        const qint64 counts[4] = {review, std::max<qint64>(0, learned - review - totals.masteredWords) / 2,
                                  std::max<qint64>(0, learned - review - totals.masteredWords) -
                                      std::max<qint64>(0, learned - review - totals.masteredWords) / 2,
                                  totals.masteredWords};
        // Percentages keep one decimal: 1 word of 3 gives round(333.3) / 10 = 33.3. With nothing
        // learned they are 0.0, which avoids the division by zero.
        for (int i = 0; i < 4; ++i)
            curve.append(QJsonObject{{QStringLiteral("stage"), i},
                                     {QStringLiteral("stageName"), stages[i]},
                                     {QStringLiteral("wordCount"), counts[i]},
                                     {QStringLiteral("percentage"), learned == 0 ? 0.0 : std::round(counts[i] * 1000.0 / learned) / 10.0}});
        // Stays an empty list for a user who has learned nothing.
        QJsonArray slotList;
        if (learned > 0) {
            // A made-up spread over the day: most in the evening, then the morning.
            const QList<QPair<QString, int>> spread{{QStringLiteral("早晨 (6-9点)"), 20}, {QStringLiteral("上午 (9-12点)"), 15},
                                                    {QStringLiteral("下午 (12-18点)"), 20}, {QStringLiteral("晚上 (18-23点)"), 40},
                                                    {QStringLiteral("深夜 (23-6点)"), 5}};
            // Integer division rounds down, and the count is held at 1 or more. With 50 words the
            // 40 percent slot gets 20 words and a count of 2, while the 5 percent slot gets 2
            // words and a count of 1.
            for (const auto &[label, percent] : spread)
                slotList.append(QJsonObject{{QStringLiteral("timeSlot"), label},
                                         {QStringLiteral("count"), std::max<qint64>(1, learned * percent / 1000)},
                                         {QStringLiteral("wordCount"), learned * percent / 100},
                                         {QStringLiteral("percentage"), double(percent)}});
        }
        return ok(QJsonObject{{QStringLiteral("totalLearnedWords"), learned},
                              {QStringLiteral("totalReviewWords"), review},
                              {QStringLiteral("totalMasteredWords"), totals.masteredWords},
                              // Today's words are today's day record, as the check-in calendar shows it.
                              {QStringLiteral("todayLearnedWords"), todayDay.value(QStringLiteral("learnedWords")).toInteger()},
                              {QStringLiteral("totalLearningMinutes"), minutes},
                              {QStringLiteral("todayLearningMinutes"), todayDay.value(QStringLiteral("learningMinutes")).toInteger()},
                              {QStringLiteral("recentSevenDays"), seven},
                              {QStringLiteral("memoryCurve"), curve},
                              {QStringLiteral("timeSlotDistribution"), slotList},
                              {QStringLiteral("learningCalendar"), QJsonArray()},
                              {QStringLiteral("continuousLearningDays"), streak(days, today)}});
    }

    // The learner's days in a row with learning, in the zone of `timeZone` (a request's header).
    qint64 learningStreak(qint64 userId, const QString &timeZone)
    {
        // Reached through learningStreakOf and not through the route wrapper, so it sets the zone
        // itself. That has to happen before recordToday, which files today's totals under the day
        // of that zone.
        VocabularyState &state = vocabulary();
        state.setRequestTimeZone(timeZone);
        const qint64 days = streak(recordToday(userId), state.requestDay());
        state.clearRequestTimeZone();
        return days;
    }

    // Adds up the stored days of one calendar year, today's included when it falls in that year.
    // It sets no zone, so today is whatever day the vocabulary state gives at the time of the
    // call.
    LearningYear learningYear(qint64 userId, int year)
    {
        const QJsonObject days = recordToday(userId);
        LearningYear total;
        for (auto it = days.begin(); it != days.end(); ++it) {
            // A key that does not parse gives an invalid date, whose year is 0, so it is passed
            // over for any real year.
            if (QDate::fromString(it.key(), QStringLiteral("yyyy-MM-dd")).year() != year)
                continue;
            const QJsonObject day = it.value().toObject();
            const qint64 words = day.value(QStringLiteral("learnedWords")).toInteger();
            const qint64 minutes = day.value(QStringLiteral("learningMinutes")).toInteger();
            // A day counts once if it has words or minutes: 0 words and 5 minutes still make it a
            // learning day, by the same test as the streak.
            total.days += words > 0 || minutes > 0 ? 1 : 0;
            total.words += words;
            total.minutes += minutes;
        }
        return total;
    }

    // The days' statuses are the check-in's (a day is checked when it was checked in, not when
    // something was learned on it); the figures are the days' learning.
    QJsonObject calendarRange(qint64 userId, const RecordedRequest &request)
    {
        const QUrlQuery &query = request.query;
        // The range is taken from the query string although the route is a POST; the body is not
        // read.
        const QDate start = QDate::fromString(query.queryItemValue(QStringLiteral("startDate")), QStringLiteral("yyyy-MM-dd"));
        const QDate end = QDate::fromString(query.queryItemValue(QStringLiteral("endDate")), QStringLiteral("yyyy-MM-dd"));
        // Both ends are part of the range, so the limit is 366 days including them: 2024-01-01 to
        // 2024-12-31 is 365 days apart and passes, one day more is refused. A missing or malformed
        // date is refused as well.
        if (!start.isValid() || !end.isValid() || end < start || start.daysTo(end) >= kMaxRangeDays)
            return badRequest();
        const QJsonObject days = recordToday(userId);
        const QDate today = vocabulary().requestDay();
        CheckInState &checkIn = checkInStateOf(m_backend, m_store);
        // The wrapper sets the zone on the vocabulary state; the check-in state is given it
        // separately, just around the call that builds the days.
        checkIn.setRequestTimeZone(request.header(QStringLiteral("timezone")));
        QJsonArray list = checkIn.checkInDays(userId, start, end);
        checkIn.clearRequestTimeZone();
        for (QJsonValueRef value : list) {
            QJsonObject entry = value.toObject();
            const QDate date = QDate::fromString(entry.value(QStringLiteral("date")).toString(), QStringLiteral("yyyy-MM-dd"));
            // Days up to today get figures, 0 when nothing is stored for them. Later days keep the
            // entry as the check-in state made it, without the two fields.
            if (date <= today) {
                const QJsonObject day = days.value(dayText(date)).toObject();
                entry.insert(QStringLiteral("learnedWords"), day.value(QStringLiteral("learnedWords")).toInteger());
                entry.insert(QStringLiteral("learningMinutes"), day.value(QStringLiteral("learningMinutes")).toInteger());
            }
            // The entry is a copy of the list's element, so the changes reach the list only
            // through this assignment.
            value = entry;
        }
        return ok(list);
    }

    // The 100 best by score, the user among them with their own figures.
    QList<Learner> ranking(const StandInAccount &account)
    {
        const qint64 userId = account.userId;
        const QJsonObject days = recordToday(userId);
        const VocabularyState::LearningTotals totals = vocabulary().learningTotals(userId);
        QList<Learner> all = m_learners;
        // Appended behind the learners of the data file, so the stable sort below places the user
        // after a learner with the same score. The invite count is a plain 0, which the
        // leaderboard does not show.
        all.append({QString::number(userId), account.nickname, account.avatar,
                    totals.learnedWords, streak(days, vocabulary().requestDay()), 0, true});
        // The sorted list is returned uncut, which lets leaderboard find the user's rank even when
        // it lies beyond the ranks that are shown.
        std::stable_sort(all.begin(), all.end(), [](const Learner &a, const Learner &b) { return a.score() > b.score(); });
        return all;
    }

    QJsonObject leaderboard(const StandInAccount &account, const QUrlQuery &query)
    {
        bool pageOk = false;
        bool sizeOk = false;
        // Both parameters are required: a missing one or one that is no number leaves its flag
        // false and the request is refused.
        const int page = query.queryItemValue(QStringLiteral("page")).toInt(&pageOk);
        const int size = query.queryItemValue(QStringLiteral("pageSize")).toInt(&sizeOk);
        if (!pageOk || !sizeOk || page < 1 || size < 1 || size > kTopEntries)
            return badRequest();
        const QList<Learner> all = ranking(account);
        // Shared by the page's rows and the user's own row, so both have the same fields.
        const auto row = [](const Learner &learner, int rank) {
            return QJsonObject{{QStringLiteral("userid"), learner.userid},
                               {QStringLiteral("nickname"), learner.nickname},
                               {QStringLiteral("avatar"), learner.avatar},
                               {QStringLiteral("rank"), rank},
                               {QStringLiteral("totalWordsLearned"), learner.words},
                               {QStringLiteral("continuousLearningDays"), learner.days},
                               {QStringLiteral("score"), learner.score()},
                               {QStringLiteral("isCurrentUser"), learner.isCurrentUser}};
        };
        // Paging runs over at most 100 ranks, while totalUsers further down counts everyone.
        const int shown = std::min<int>(kTopEntries, int(all.size()));
        QJsonArray top;
        // Page 2 with size 30 takes indexes 30 to 59, which are ranks 31 to 60. With 100 ranks
        // shown, page 4 stops at index 99, and a page past the end gives an empty list.
        for (int i = (page - 1) * size; i < std::min(shown, page * size); ++i)
            top.append(row(all[i], i + 1));
        // ranking puts exactly one row marked as the current user into the list, so the loop
        // always sets a rank of 1 or more and the index userRank - 1 below is valid.
        int userRank = 0;
        for (int i = 0; i < all.size(); ++i)
            if (all[i].isCurrentUser)
                userRank = i + 1;
        // Rounds up, so that a partly filled last page counts: 45 ranks at 20 a page give 64 / 20
        // = 3 pages.
        const int totalPages = (shown + size - 1) / size;
        return ok(QJsonObject{{QStringLiteral("topUsers"), top},
                              {QStringLiteral("currentUser"), row(all[userRank - 1], userRank)},
                              {QStringLiteral("totalUsers"), int(all.size())},
                              {QStringLiteral("updateTime"), QDateTime::fromMSecsSinceEpoch(m_store.nowMs()).toString(Qt::ISODate)},
                              {QStringLiteral("isInTopHundred"), userRank <= kTopEntries},
                              {QStringLiteral("currentPage"), page},
                              {QStringLiteral("pageSize"), size},
                              {QStringLiteral("totalPages"), totalPages},
                              {QStringLiteral("hasMore"), page < totalPages}});
    }

    // The reply body: an envelope with a list, the bare list ("bare") or one row ("single").
    QByteArray inviteRanking(const QJsonObject &body)
    {
        const QString type = body.value(QStringLiteral("type")).toString();
        // A limit that is absent or no number means 100; others are pulled into the range, so 0
        // becomes 1 and 500 becomes 100.
        const int limit = std::clamp(body.value(QStringLiteral("limit")).toInt(kTopEntries), 1, kTopEntries);
        // Only an empty type is refused. One that is neither "bare" nor "single" gets the
        // enveloped list at the end.
        if (type.isEmpty())
            return QJsonDocument(badRequest()).toJson(QJsonDocument::Compact);
        QList<Learner> inviters;
        for (const Learner &learner : m_learners)
            if (learner.invites > 0)
                inviters.append(learner);
        // Learners with equal counts keep the order of the data file, and each still gets a rank
        // of its own.
        std::stable_sort(inviters.begin(), inviters.end(), [](const Learner &a, const Learner &b) { return a.invites > b.invites; });
        QJsonArray rows;
        for (int i = 0; i < std::min<int>(limit, int(inviters.size())); ++i) {
            const Learner &inviter = inviters[i];
            QStringList invitees;
            QStringList ids;
            // Invitees: learners further down the board, as many as fit the count shown.
            for (int j = 0; j < std::min<qint64>(3, inviter.invites); ++j) {
                const Learner &invitee = m_learners[(m_learners.size() - 1 - (i * 3 + j)) % m_learners.size()];
                invitees << invitee.nickname;
                ids << invitee.userid;
            }
            rows.append(QJsonObject{{QStringLiteral("inviterUserId"), inviter.userid},
                                    {QStringLiteral("inviterNickname"), inviter.nickname},
                                    {QStringLiteral("inviterAvatar"), inviter.avatar},
                                    {QStringLiteral("inviteCount"), inviter.invites},
                                    {QStringLiteral("rank"), i + 1},
                                    {QStringLiteral("inviteeNicknames"), invitees.join(u',')},
                                    {QStringLiteral("inviteeAvatars"), QString()},
                                    {QStringLiteral("inviteeUserIds"), ids.join(u',')},
                                    {QStringLiteral("inviteeEmails"), QString()}});
        }
        if (type == QStringLiteral("bare"))
            return QJsonDocument(rows).toJson(QJsonDocument::Compact);
        // The limit is never below 1, so the row is null only when no learner has invited anyone.
        if (type == QStringLiteral("single"))
            return QJsonDocument(ok(rows.isEmpty() ? QJsonValue::Null : rows.first())).toJson(QJsonDocument::Compact);
        return QJsonDocument(ok(rows)).toJson(QJsonDocument::Compact);
    }

private:
    // Today's totals, folded into the stored days: the words are the larger of the reported
    // check-in words and today's learned and reviewed words of the records.
    QJsonObject recordToday(qint64 userId)
    {
        // The first read for a user also runs the seed, so a new database already has the seeded
        // history here. A user without a document starts from an empty map.
        QJsonObject days = m_documents.find(userId, kDaysKey).value_or(QJsonObject());
        const CheckInState::DayTotals checkIn = checkInStateOf(m_backend, m_store).totalsOn(userId, vocabulary().requestDay());
        const VocabularyState::LearningTotals totals = vocabulary().learningTotals(userId);
        const qint64 words = std::max(checkIn.learnedWords, totals.todayLearned + totals.todayReviewed);
        const QString today = dayText(vocabulary().requestDay());
        const QJsonObject stored = days.value(today).toObject();
        // A day's figures never go down: with 12 words stored and 9 computed now, 12 stays. Words
        // and minutes are compared separately, so each keeps its own highest value.
        const QJsonObject now{{QStringLiteral("learnedWords"), std::max(words, stored.value(QStringLiteral("learnedWords")).toInteger())},
                              {QStringLiteral("learningMinutes"),
                               std::max(checkIn.learningMinutes, stored.value(QStringLiteral("learningMinutes")).toInteger())}};
        // Writes only when a figure has grown. On a day without learning the stored object is
        // empty and differs from the two zeros, so the second condition is what keeps a mere look
        // at the statistics from adding an empty day.
        if (now != stored && (words > 0 || checkIn.learningMinutes > 0)) {
            days.insert(today, now);
            m_documents.put(userId, kDaysKey, days);
        }
        return days;
    }

    // Days in a row with learning, ending today (or yesterday while today has none yet).
    static qint64 streak(const QJsonObject &days, const QDate &today)
    {
        const auto learned = [&](const QDate &date) {
            const QJsonObject day = days.value(dayText(date)).toObject();
            return day.value(QStringLiteral("learnedWords")).toInteger() > 0 || day.value(QStringLiteral("learningMinutes")).toInteger() > 0;
        };
        // A day still without learning does not break the row. If today is the 10th with nothing
        // yet and the 8th and 9th have learning, the count starts at the 9th and gives 2; if the
        // 9th is empty too, it is 0.
        QDate date = learned(today) ? today : today.addDays(-1);
        qint64 count = 0;
        // Ends at the first day with no record or with zeros in it, so a single gap closes the
        // row.
        while (learned(date)) {
            ++count;
            date = date.addDays(-1);
        }
        return count;
    }

    // Runs at the first use of a user's documents and turns the data file's history into that
    // user's stored days.
    QList<StandInDocument> seed(qint64 userId)
    {
        const QJsonObject history = BackendData::json(QStringLiteral("statistics/check_in_history.json")).toObject();
        // The history belongs to one user; for anyone else no document is made and the days begin
        // empty.
        if (history.value(QStringLiteral("userId")).toInteger() != userId)
            return {};
        const QDate today = vocabulary().requestDay();
        QJsonObject days;
        for (const QJsonValue &value : history.value(QStringLiteral("days")).toArray()) {
            const QJsonObject day = value.toObject();
            // The file counts days back from the seeding day, so the history is recent whenever a
            // database is first used: seeded on 2024-03-10, an entry with daysBack 1 becomes
            // 2024-03-09. From then on the stored dates are fixed.
            days.insert(dayText(today.addDays(-day.value(QStringLiteral("daysBack")).toInteger())),
                        QJsonObject{{QStringLiteral("learnedWords"), day.value(QStringLiteral("learnedWords"))},
                                    {QStringLiteral("learningMinutes"), day.value(QStringLiteral("learningMinutes"))}});
        }
        return {StandInDocument{userId, kDaysKey, days}};
    }

    StandInBackend &m_backend;
    StandInStore &m_store;
    StandInAccounts m_accounts;
    // Holds one document per user, with all days under a single key, so recording today rewrites
    // the whole map.
    StandInDocuments m_documents;
    // Unchanged after construction. ranking adds the user to a copy, so users do not appear on
    // each other's boards.
    QList<Learner> m_learners;
};

// One set of endpoints per backend, owned by it, so that other routes read the same days.
class StatisticsHolder : public QObject
{
public:
    // The object name under which statisticsOf finds the holder again; no other direct child of
    // the backend may carry it.
    static inline const QString name = QStringLiteral("zorkamoStatistics");
    // Being a child of the backend, the holder is deleted with it.
    StatisticsHolder(StandInBackend &backend, StandInStore &store)
        : QObject(&backend), endpoints(std::make_shared<StatisticsEndpoints>(backend, store))
    {
        setObjectName(name);
    }
    // The route handlers hold copies of this pointer, so the endpoints live until the last of them
    // is gone, even after the holder.
    std::shared_ptr<StatisticsEndpoints> endpoints;
};

std::shared_ptr<StatisticsEndpoints> statisticsOf(StandInBackend &backend, StandInStore &store)
{
    // The search is by name and plain QObject because the holder declares no meta-object of its
    // own; the cast relies on that name belonging to a StatisticsHolder.
    auto *holder = static_cast<StatisticsHolder *>(backend.findChild<QObject *>(StatisticsHolder::name, Qt::FindDirectChildrenOnly));
    // The store counts only on the first call for a backend. Later calls return the endpoints
    // built then, whatever store they pass.
    if (!holder)
        holder = new StatisticsHolder(backend, store);
    return holder->endpoints;
}

void addStatisticsRoutes(StandInBackend &backend, StandInStore &store)
{
    std::shared_ptr<StatisticsEndpoints> endpoints = statisticsOf(backend, store);
    // Wraps an endpoint so that it runs only for a signed-in user, with the account already looked
    // up and the zone set.
    const auto signedIn = [endpoints](std::function<StandInReply(const StandInAccount &, const RecordedRequest &)> answer) {
        return [endpoints, answer](const RecordedRequest &request) {
            const std::optional<StandInAccount> account = endpoints->accountOf(request);
            if (!account)
                return StandInReply::object(sessionOver<VocabularyState>());
            // A named object, so the zone lasts until the answer has been built; an unnamed one
            // would clear it before the endpoint ran.
            const ZoneOfRequest zone(endpoints->vocabulary(), request);
            return answer(*account, request);
        };
    };
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/learning/statistics"),
                     signedIn([endpoints](const StandInAccount &account, const RecordedRequest &) {
                         return StandInReply::object(endpoints->statistics(account.userId));
                     }));
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/leaderboard"), signedIn([endpoints](const StandInAccount &account, const RecordedRequest &request) {
                         return StandInReply::object(endpoints->leaderboard(account, request.query));
                     }));
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/check-in/calendar/range"),
                     signedIn([endpoints](const StandInAccount &account, const RecordedRequest &request) {
                         return StandInReply::object(endpoints->calendarRange(account.userId, request));
                     }));
    // The account is not used, but the wrapper still demands a session.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/invite/ranking"), signedIn([endpoints](const StandInAccount &, const RecordedRequest &request) {
                         return StandInReply::json(endpoints->inviteRanking(request.jsonBody()));
                     }));
    // The learning record: the words of the user's own learning records, a page at a time.
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/learning/learned-words"),
                     signedIn([endpoints](const StandInAccount &account, const RecordedRequest &request) {
                         return StandInReply::object(endpoints->vocabulary().learnedWords(account.userId, request.jsonBody()));
                     }));
    // Registered without the wrapper, so it answers without a session, with the bytes of the data
    // file as they are.
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/gender/options"), [](const RecordedRequest &) {
        return StandInReply::json(BackendData::bytes(QStringLiteral("statistics/gender_options.json")));
    });
}

// Hands over the function that adds the routes, under the feature's name; nothing else here refers
// to addStatisticsRoutes.
const EndpointRegistry statisticsEndpoints{"statistics", &addStatisticsRoutes};

} // namespace

// Uses the same endpoints as the routes, so the streak matches the one in the statistics. The call
// can also write, since it records today's totals first.
qint64 learningStreakOf(StandInBackend &backend, StandInStore &store, qint64 userId, const QString &timeZone)
{
    return statisticsOf(backend, store)->learningStreak(userId, timeZone);
}

// Like the streak, this records today's totals before it counts. It takes no zone, so a caller
// that needs the user's own day must have set one on the vocabulary state.
LearningYear learningYearOf(StandInBackend &backend, StandInStore &store, qint64 userId, int year)
{
    return statisticsOf(backend, store)->learningYear(userId, year);
}

} // namespace zt
