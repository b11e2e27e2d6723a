/*
 * Checks that learning statistics, the check-in calendar, the leaderboard, the invite ranking and
 * the learned-words list agree with the learning data held by one backend. The fixture tests run
 * on a clock that reads a member of the fixture, so a test can move time forward by changing it.
 * Learning is entered through the vocabulary state directly or through HTTP, and the results are
 * then read back over HTTP. Expected values build on the fixture account's history, whose days end
 * yesterday. One further test checks the authored learner data without a server.
 */
#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "endpoint_registry.h"
#include "fixture_account.h"
#include "russian_spelling.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QDateTime>
#include <QJsonArray>
#include <QRegularExpression>
#include <QSet>

namespace {

// The statistics endpoints over the vocabulary state of the same backend, on a clock of the test.
class StatisticsEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        // The lambda reads the member on each call instead of copying its value, so a later change
        // to it moves the backend's clock as well. It is set before the features are added, so
        // that they never see the real time.
        backend.store().setClock([this] { return now; });
        zt::addEndpoints(backend, QStringLiteral("foundation"));
        zt::addEndpoints(backend, QStringLiteral("vocabulary"));
        zt::addEndpoints(backend, QStringLiteral("statistics"));
        zt::addEndpoints(backend, QStringLiteral("check_in"));
    }
    // These helpers sign each request with the fixture account's token. Tests that need a request
    // without a session call the client directly.
    QJsonObject get(const QString &path) { return client.get(path, kFixtureToken); }
    QJsonObject post(const QString &path, const QJsonObject &body = {}) { return client.post(path, body, kFixtureToken); }
    // Counts back from the test's clock, and a negative number looks ahead: day(0) is 2026-05-10,
    // day(3) is 2026-05-07 and day(-1) is 2026-05-11.
    QString day(int back) const
    {
        return QDateTime::fromMSecsSinceEpoch(now).date().addDays(-back).toString(QStringLiteral("yyyy-MM-dd"));
    }

    // Noon in local time leaves room on both sides of midnight, so moving the clock by an hour
    // does not change the day.
    qint64 now = QDateTime(QDate(2026, 5, 10), QTime(12, 0)).toMSecsSinceEpoch();
    zt::StandInBackend backend;
    // Has to stay between the backend and the client: members are initialised in the order of
    // declaration, and the client takes its address from a started backend.
    const bool started = backend.start();
    zt::BackendClient client{backend.baseUrl()};
};

// The figures are the user's own: learning today moves today's words, the check-in report moves
// the minutes, and the days the fixture account started with stand in the calendar.
TEST_F(StatisticsEndpointsTest, FiguresComeFromTheUsersOwnLearning)
{
    const QJsonObject before = get(QStringLiteral("/api/learning/statistics"));
    ASSERT_EQ(before["code"].toInt(), 2000);
    const QJsonObject s0 = before["data"].toObject();
    EXPECT_EQ(s0["todayLearnedWords"].toInt(), 0);
    EXPECT_EQ(s0["recentSevenDays"].toArray().size(), 7);
    // Index 1 is yesterday, so the list counts back from today.
    EXPECT_EQ(s0["recentSevenDays"][1]["wordCount"].toInt(), 24) << "yesterday from the fixture history";

    // This is the state the endpoints of this backend work on, so words recorded through it show
    // up in the HTTP replies below.
    zt::VocabularyState &state = zt::vocabularyStateOf(backend);
    const QJsonObject words = state.learningWords(kFixtureUser, {{"wordbookId", "66f1a3c0b2d4e6f8a0c2e401"}, {"learningMode", "traditional"},
                                                                 {"learningGoal", 3}, {"review", false}, {"randomMode", false}});
    QJsonArray ids;
    QJsonArray correct;
    // The two arrays run in parallel: the entry at one position of the correct list is the answer
    // for the word id at the same position.
    for (const QJsonValue &w : words["data"]["words"].toArray()) {
        ids.append(w["wordId"]);
        correct.append(true);
    }
    // With no words the later comparisons would hold trivially, zero against zero.
    ASSERT_FALSE(ids.isEmpty()) << QJsonDocument(words).toJson().toStdString();
    state.updateRecords(kFixtureUser, {{"wordbookId", "66f1a3c0b2d4e6f8a0c2e401"}, {"learningMode", "traditional"},
                                       {"review", false}, {"wordIds", ids}, {"correctList", correct}});
    // Only minutes are reported here, so the word count checked below can come from the learning
    // records alone.
    ASSERT_EQ(post(QStringLiteral("/api/check-in/learning-data/update"), {{"learningMinutesDelta", 6}})["code"].toInt(), 2000);

    const QJsonObject s1 = get(QStringLiteral("/api/learning/statistics"))["data"].toObject();
    EXPECT_EQ(s1["todayLearnedWords"].toInt(), ids.size());
    EXPECT_EQ(s1["totalLearnedWords"].toInt(), s0["totalLearnedWords"].toInt() + ids.size());
    EXPECT_EQ(s1["todayLearningMinutes"].toInt(), 6);
    // The fixture history gives a run of two days that ends yesterday. Today's learning makes it
    // three.
    EXPECT_EQ(s1["continuousLearningDays"].toInt(), 3) << "today, yesterday and the day before";

    const QJsonObject range = post(QStringLiteral("/api/check-in/calendar/range?startDate=") + day(3) + QStringLiteral("&endDate=") + day(-1));
    ASSERT_EQ(range["code"].toInt(), 2000);
    const QJsonArray days = range["data"].toArray();
    // Both ends of the range are included: 7 to 11 May is five days, with today at index 3 and
    // tomorrow at index 4.
    ASSERT_EQ(days.size(), 5);
    // The figures are the learning; the statuses the check-in's (no challenge joined: nothing to do).
    EXPECT_EQ(days[0]["status"].toString(), "PAST");
    EXPECT_EQ(days[3]["status"].toString(), "PAST");
    EXPECT_EQ(days[3]["learningMinutes"].toInt(), 6);
    EXPECT_EQ(days[4]["status"].toString(), "FUTURE");
    // A day to come has no learnedWords field at all, which differs from a past day with zero
    // words.
    EXPECT_FALSE(days[4].toObject().contains("learnedWords"));

    // The three refused queries are an end before its start, a date that cannot be parsed, and a
    // span of more than six years.
    for (const QString &query : {QStringLiteral("?startDate=2026-05-10&endDate=2026-05-01"), QStringLiteral("?startDate=x&endDate=2026-05-01"),
                                 QStringLiteral("?startDate=2020-01-01&endDate=2026-05-01")})
        EXPECT_EQ(post(QStringLiteral("/api/check-in/calendar/range") + query)["code"].toInt(), 4000) << query.toStdString();
    EXPECT_EQ(client.get(QStringLiteral("/api/learning/statistics"))["code"].toInt(), 2001) << "no session";
}

// A day has one record: the statistics' today, the calendar's today and the user record's streak
// all read it, whether the words came from the learning records or from the check-in's report.
TEST_F(StatisticsEndpointsTest, EveryFigureOfADayComesFromItsOneRecord)
{
    // Takes one snapshot of the same day from three endpoints: words from the statistics and the
    // calendar, then the streak from the statistics and the user record. It is called after each
    // change, so the figures can be compared with one another at every step.
    const auto figures = [this] {
        const QJsonObject s = get(QStringLiteral("/api/learning/statistics"))["data"].toObject();
        const QJsonArray range =
            post(QStringLiteral("/api/check-in/calendar/range?startDate=") + day(0) + QStringLiteral("&endDate=") + day(0))["data"].toArray();
        const QJsonObject user = client.userInfo(kFixtureToken)["data"].toObject();
        // An ASSERT cannot be used here, since it returns without a value and this lambda returns
        // a tuple. If the range were empty, at(0) would give an undefined value that reads as 0.
        EXPECT_EQ(range.size(), 1);
        return std::tuple{s["todayLearnedWords"].toInt(), range.at(0)["learnedWords"].toInt(), s["continuousLearningDays"].toInt(),
                          user["continuousLearning"].toInt()};
    };
    const auto [words0, calendar0, streak0, user0] = figures();
    EXPECT_EQ(words0, 0);
    EXPECT_EQ(calendar0, 0);
    // Today has no learning yet, and still the run that ended yesterday is not broken.
    EXPECT_EQ(streak0, 2) << "yesterday and the day before, from the fixture history";
    EXPECT_EQ(user0, streak0);

    // Review words count for the day as well as new ones; the check-in's report may say more.
    zt::VocabularyState &state = zt::vocabularyStateOf(backend);
    const QJsonObject words = state.learningWords(kFixtureUser, {{"wordbookId", "66f1a3c0b2d4e6f8a0c2e401"}, {"learningMode", "traditional"},
                                                                 {"learningGoal", 4}, {"review", false}, {"randomMode", false}});
    QJsonArray ids;
    QJsonArray correct;
    for (const QJsonValue &w : words["data"]["words"].toArray()) {
        ids.append(w["wordId"]);
        correct.append(true);
    }
    // An empty list would make the word checks below compare zero with zero.
    ASSERT_FALSE(ids.isEmpty());
    state.updateRecords(kFixtureUser, {{"wordbookId", "66f1a3c0b2d4e6f8a0c2e401"}, {"learningMode", "traditional"},
                                       {"review", false}, {"wordIds", ids}, {"correctList", correct}});
    const auto [words1, calendar1, streak1, user1] = figures();
    EXPECT_EQ(words1, ids.size());
    EXPECT_EQ(calendar1, words1);
    EXPECT_EQ(streak1, 3) << "today joins the run";
    EXPECT_EQ(user1, streak1);

    ASSERT_EQ(post(QStringLiteral("/api/check-in/learning-data/update"), {{"learnedWordsDelta", 95}})["code"].toInt(), 2000);
    const auto [words2, calendar2, streak2, user2] = figures();
    // The reported 95 is not added to the words already recorded today: the day reads 95, not 95
    // plus the number of ids.
    EXPECT_EQ(words2, 95);
    EXPECT_EQ(calendar2, 95);
    EXPECT_EQ(user2, streak2);
}

// A day of the calendar range is checked when the check-in endpoints recorded a check-in on it,
// not when something was learned: yesterday's learning of the fixture history stays unchecked,
// today is open until the check-in and checked after it, in the zone of the request.
TEST_F(StatisticsEndpointsTest, CalendarRangeMarksTheCheckedInDaysNotTheLearnedOnes)
{
    // Asks for yesterday to tomorrow, so index 0 is yesterday, 1 is today and 2 is tomorrow. It is
    // called again after each step because the returned array is a snapshot.
    const auto range = [this] {
        const QJsonObject reply =
            post(QStringLiteral("/api/check-in/calendar/range?startDate=") + day(1) + QStringLiteral("&endDate=") + day(-1));
        EXPECT_EQ(reply["code"].toInt(), 2000);
        return reply["data"].toArray();
    };
    QJsonArray days = range();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(0)["learnedWords"].toInt(), 24) << "yesterday from the fixture history";
    EXPECT_EQ(days.at(0)["status"].toString(), "PAST");

    // In the first test of this fixture neither this call nor a report of words is made, and today
    // reads PAST there instead of AVAILABLE.
    ASSERT_EQ(post(QStringLiteral("/api/check-in/activity/info"))["code"].toInt(), 2000);
    // Learning alone, even when reported through the check-in endpoint, leaves the day open. Only
    // the separate check-in request below turns it to CHECKED.
    ASSERT_EQ(post(QStringLiteral("/api/check-in/learning-data/update"), {{"learnedWordsDelta", 30}, {"learningMinutesDelta", 20}})["code"].toInt(),
              2000);
    days = range();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(1)["status"].toString(), "AVAILABLE") << "learned today, not yet checked in";
    EXPECT_EQ(days.at(1)["learningMinutes"].toInt(), 20);

    ASSERT_EQ(post(QStringLiteral("/api/check-in/check-in"))["code"].toInt(), 2000);
    days = range();
    ASSERT_EQ(days.size(), 3);
    EXPECT_EQ(days.at(0)["status"].toString(), "PAST");
    EXPECT_EQ(days.at(1)["status"].toString(), "CHECKED");
    EXPECT_TRUE(days.at(1)["checkInTime"].isString());
    EXPECT_EQ(days.at(2)["status"].toString(), "FUTURE");
    // The same days as the month calendar of the check-in page shows them.
    const QJsonArray month = post(QStringLiteral("/api/check-in/calendar?year=2026&month=5"))["data"].toArray();
    // The month has one entry for each day of May, so the index is the day less one: index 9 is 10
    // May (today) and index 8 is 9 May (yesterday).
    ASSERT_EQ(month.size(), 31);
    EXPECT_EQ(month.at(9)["status"], days.at(1)["status"]);
    EXPECT_EQ(month.at(8)["status"], days.at(0)["status"]);
}

// The board pages through the top hundred, the user among them by score with their own row.
TEST_F(StatisticsEndpointsTest, LeaderboardPagesTheTopHundred)
{
    QSet<QString> seen;
    int pages = 0;
    bool more = true;
    // The loop follows the server's own hasMore flag instead of a fixed number of pages, so the
    // flag is tested along with the rows. A missing flag reads as false and ends the loop.
    for (int page = 1; more; ++page) {
        const QJsonObject data = get(QStringLiteral("/api/leaderboard?page=%1&pageSize=30").arg(page))["data"].toObject();
        for (const QJsonValue &row : data["topUsers"].toArray()) {
            // A user who appeared on two pages would be caught here, which also makes the size of
            // the set a true count of the rows.
            EXPECT_FALSE(seen.contains(row["userid"].toString()));
            seen.insert(row["userid"].toString());
        }
        more = data["hasMore"].toBool();
        // A hundred rows at 30 a page fill three pages and leave 10 for the fourth. The total of
        // 101 is one more than the board shows, so the page count follows the top hundred and not
        // the total.
        EXPECT_EQ(data["totalPages"].toInt(), 4);
        EXPECT_EQ(data["totalUsers"].toInt(), 101);
        // The user's own row comes with every page, whether or not that page lists the user.
        ASSERT_TRUE(data["currentUser"].isObject());
        EXPECT_TRUE(data["currentUser"]["isCurrentUser"].toBool());
        ++pages;
    }
    EXPECT_EQ(pages, 4);
    EXPECT_EQ(seen.size(), 100);
    const QJsonArray first = get(QStringLiteral("/api/leaderboard?page=1&pageSize=3"))["data"].toObject()["topUsers"].toArray();
    ASSERT_EQ(first.size(), 3);
    EXPECT_GE(first[0]["score"].toDouble(), first[1]["score"].toDouble());
    EXPECT_EQ(first[0]["rank"].toInt(), 1);
    // Pages count from 1, and a page size of 500 is refused outright, not cut down to a permitted
    // one.
    EXPECT_EQ(get(QStringLiteral("/api/leaderboard?page=0&pageSize=3"))["code"].toInt(), 4000);
    EXPECT_EQ(get(QStringLiteral("/api/leaderboard?page=1&pageSize=500"))["code"].toInt(), 4000);
}

TEST_F(StatisticsEndpointsTest, InviteRankingInItsThreeForms)
{
    // The usual form: an envelope whose data is an array, with as many rows as the limit asks for.
    const QJsonObject listed = post(QStringLiteral("/api/invite/ranking"), {{"type", "registration"}, {"limit", 5}});
    ASSERT_EQ(listed["code"].toInt(), 2000);
    const QJsonArray rows = listed["data"].toArray();
    ASSERT_EQ(rows.size(), 5);
    EXPECT_GE(rows[0]["inviteCount"].toInt(), rows[1]["inviteCount"].toInt());
    QNetworkAccessManager network;
    QNetworkRequest request(QUrl(backend.baseUrl() + QStringLiteral("/api/invite/ranking")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("session-token", kFixtureToken.toUtf8());
    // The bare form answers with a JSON array and no envelope around it. The client's helpers
    // return an object, so this request is sent by hand and the raw body is examined.
    std::unique_ptr<QNetworkReply> reply(network.post(request, QByteArray(R"({"type":"bare"})")));
    zt::runUntil([&] { return reply->isFinished(); });
    EXPECT_TRUE(QJsonDocument::fromJson(reply->readAll()).isArray());
    // The single form has the envelope again, but with one object as its data. Leaving the type
    // out is an error, as the next check shows.
    EXPECT_TRUE(post(QStringLiteral("/api/invite/ranking"), {{"type", "single"}})["data"].isObject());
    EXPECT_EQ(post(QStringLiteral("/api/invite/ranking"), {})["code"].toInt(), 4000);
}

// The made-up learners: a hundred, unique, with natural Simplified Chinese nicknames.
TEST(StatisticsData, LearnersAreAHundredWithSimplifiedNicknames)
{
    const QJsonArray learners = zt::BackendData::json(QStringLiteral("statistics/learners.json"))["learners"].toArray();
    ASSERT_EQ(learners.size(), 100);
    QSet<QString> ids;
    QSet<QString> names;
    QStringList lines;
    // Permits two to seven characters from U+4E00 to U+9FFF and nothing else, so Latin letters,
    // digits and spaces fail. The block holds traditional characters as well as simplified ones,
    // which is why the conversion at the end is still needed.
    static const QRegularExpression chinese(QStringLiteral("^[\\x{4e00}-\\x{9fff}]{2,7}$"));
    for (const QJsonValue &value : learners) {
        const QString name = value["nickname"].toString();
        ids.insert(value["userid"].toString());
        names.insert(name);
        lines << name;
        EXPECT_TRUE(chinese.match(name).hasMatch()) << name.toStdString();
        EXPECT_GT(value["totalWordsLearned"].toInt(), 0);
        EXPECT_GT(value["continuousLearningDays"].toInt(), 0);
    }
    // The sets drop duplicates, so a size of 100 for 100 learners means that no id and no nickname
    // is repeated.
    EXPECT_EQ(ids.size(), 100);
    EXPECT_EQ(names.size(), 100);
    // The names and categories of the gender options are shown to learners too, so they join the
    // nicknames in the same conversion.
    const QJsonObject genders = zt::BackendData::json(QStringLiteral("statistics/gender_options.json"))["data"].toObject();
    for (const QString &group : genders.keys())
        for (const QJsonValue &option : genders[group].toArray())
            lines << option["name"].toString() << option["category"].toString();
    const zt::Conversion conversion = zt::simplifiedByOpenCc(lines);
    // Skips only the character check when the converter is unavailable. The checks above have
    // already run, and a failure among them still fails the test.
    if (!conversion.unavailable.isEmpty())
        GTEST_SKIP() << conversion.unavailable.toStdString();
    // Text that is already simplified comes through the conversion unchanged, so any difference
    // points at a traditional character.
    EXPECT_EQ(conversion.converted, lines) << "no traditional characters";
}

// The learning record: every learned word of the user's records, the words just answered first
// (with their times as local text), filtered by mode, mastery and review, a page at a time.
TEST_F(StatisticsEndpointsTest, LearnedWordsComeFromTheRecordsNewestFirst)
{
    const QString path = QStringLiteral("/api/learning/learned-words");
    // The base request. The cases further down copy it and change single fields.
    const QJsonObject query{{"page", 1}, {"pageSize", 20}, {"masteredOnly", false}, {"reviewOnly", false},
                            {"sortBy", "lastLearnedAt"}, {"sortOrder", "desc"}};
    const QJsonObject first = post(path, query)["data"].toObject();
    EXPECT_EQ(first["totalCount"].toInt(), 24 + 40 + 10) << "the fixture account's records";
    EXPECT_EQ(first["learnedWords"].toArray().size(), 20);
    // 74 records at 20 a page leave more to fetch after the first page.
    EXPECT_TRUE(first["hasNext"].toBool());

    const QString book = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
    const QJsonArray bookWords = zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject()[book].toArray();
    // Words 30 and 31 of the book have no record yet: answering them raises the total from 74 to
    // 76, which the last page below depends on.
    const QString fresh = bookWords[30].toObject()["wordId"].toString();
    const QString wrong = bookWords[31].toObject()["wordId"].toString();
    // One hour in milliseconds, added before the answers are sent so that their time is later than
    // the fixture's records. The clock goes from 12:00 to 13:00 on the same day.
    now += 3600'000;
    ASSERT_EQ(post(QStringLiteral("/api/learning/updateRecords"),
                   {{"wordbookId", book}, {"learningMode", "traditional"}, {"review", false},
                    {"wordIds", QJsonArray{fresh, wrong}}, {"correctList", QJsonArray{true, false}}})["code"].toInt(),
              2000);
    const QJsonArray after = post(path, query)["data"].toObject()["learnedWords"].toArray();
    ASSERT_GE(after.size(), 2);
    // Both words were answered in one request and carry the same time, so their order between
    // themselves is not fixed. They are compared as a set.
    const QSet<QString> newest{after[0].toObject()["wordId"].toString(), after[1].toObject()["wordId"].toString()};
    EXPECT_EQ(newest, (QSet<QString>{fresh, wrong}));
    const QJsonObject top = after[0].toObject();
    // The time is local and written without a zone, for example 2026-05-10T13:00:00.
    EXPECT_EQ(top["lastLearnedAt"].toString(), QDateTime::fromMSecsSinceEpoch(now).toString("yyyy-MM-ddTHH:mm:ss"));
    EXPECT_EQ(top["wordbookTitle"].toString(), "基础俄语入门");
    EXPECT_EQ(top["learningMode"].toString(), "traditional");

    struct Case
    {
        const char *name;
        QJsonObject filter;
        int total;
    };
    for (const Case &c : {Case{"flash cards", {{"learningMode", "flashcard"}}, 10},
                          Case{"due for review", {{"reviewOnly", true}}, 3 + 2 + 1},
                          Case{"mastered", {{"masteredOnly", true}}, 0}}) {
        // The cases share one EXPECT line, so the name is needed to tell which of them failed.
        SCOPED_TRACE(c.name);
        QJsonObject body = query;
        // Inserting replaces a field that is already there, such as reviewOnly going from false to
        // true, and adds one that is not, such as learningMode.
        for (auto it = c.filter.begin(); it != c.filter.end(); ++it)
            body.insert(it.key(), it.value());
        const QJsonObject data = post(path, body)["data"].toObject();
        EXPECT_EQ(data["totalCount"].toInt(), c.total);
    }
    QJsonObject last = query;
    // 76 records at 20 a page fill three pages with 60. The fourth holds the remaining 16 and is
    // the last.
    last["page"] = 4;
    const QJsonObject end = post(path, last)["data"].toObject();
    EXPECT_EQ(end["learnedWords"].toArray().size(), 76 - 60);
    EXPECT_FALSE(end["hasNext"].toBool());
    // Refused are a page below 1, an oversized page, an unknown sort order and an unknown learning
    // mode. This endpoint answers bad input with 2006, where the calendar range and the
    // leaderboard answer with 4000.
    for (const QJsonObject &bad : {QJsonObject{{"page", 0}, {"pageSize", 20}}, QJsonObject{{"page", 1}, {"pageSize", 500}},
                                   QJsonObject{{"page", 1}, {"pageSize", 20}, {"sortOrder", "sideways"}},
                                   QJsonObject{{"page", 1}, {"pageSize", 20}, {"learningMode", "telepathy"}}})
        EXPECT_EQ(post(path, bad)["code"].toInt(), 2006);
}

} // namespace
