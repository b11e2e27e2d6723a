// Every feature's writes survive a restart of the zorkamo_backend program on the same database:
// each row of the table writes through the feature's endpoints in the first run and finds the
// writes in the second.
#include <gtest/gtest.h>

#include "backend_client.h"
#include "backend_data.h"
#include "backend_run.h"
#include "fixture_account.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"
#include "check_in_state.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QTemporaryDir>

#include <functional>

namespace {

const QString kFixtureBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
const QString kDroppedBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e403");
const QString kStoreBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e404");
const QString kRecordedWord = QStringLiteral("0123456789abcdef01234567");
const QByteArray kRecording = QByteArrayLiteral("OggS-a-recording-of-the-word");
const QByteArray kPicture = QByteArrayLiteral("\x89PNG\r\n\x1a\n-a-profile-photo");

// What a row's writes and checks work with: the client signed in as the fixture user, and what
// the writes noted for the checks (ids the backend gave).
struct Session
{
    zt::BackendClient &client;
    QString token;
    QJsonObject &noted;

    QJsonObject post(const QString &path, const QJsonObject &body) { return client.post(path, body, token); }
};

struct FeatureRow
{
    const char *feature;
    std::function<void(Session &)> write;
    std::function<void(Session &)> check;
    // Checks the database itself after the second run, for writes no endpoint reads back.
    std::function<void(zt::StandInStore &)> checkStore = {};
};

int code(const QJsonObject &reply) { return reply[QStringLiteral("code")].toInt(); }

QJsonArray dataList(const QJsonObject &reply) { return reply[QStringLiteral("data")].toArray(); }

QJsonValue dataOf(const QJsonObject &reply, const char *key) { return reply[QStringLiteral("data")][QLatin1String(key)]; }

// The first element of `list` whose `key` is `value`; empty when none.
QJsonObject findIn(const QJsonArray &list, const char *key, const QJsonValue &value)
{
    for (const QJsonValue &element : list)
        if (element[QLatin1String(key)] == value)
            return element.toObject();
    return {};
}

QJsonArray bookWordIds(const QString &book, int count)
{
    QJsonArray ids;
    const QJsonArray words = zt::BackendData::json(QStringLiteral("vocabulary/words.json"))[book].toArray();
    for (int i = 0; i < count && i < words.size(); ++i)
        ids.append(words.at(i)[QStringLiteral("wordId")]);
    return ids;
}

QByteArray uploadBody(const QByteArray &boundary)
{
    return "--" + boundary + "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"word.ogg\"\r\n"
           "Content-Type: audio/ogg\r\n\r\n" + kRecording + "\r\n--" + boundary + "--\r\n";
}

QList<FeatureRow> featureRows()
{
    const QJsonObject fixtureFavorite = zt::BackendData::json(QStringLiteral("favorites/favorites.json"))[QStringLiteral("favorites")][0].toObject();
    const qint64 fixtureNote = zt::BackendData::json(QStringLiteral("favorites/word_notes.json"))[QStringLiteral("notes")][0][QStringLiteral("noteId")].toInteger();
    const auto checkBody = [](const QJsonObject &favorite) {
        return QJsonObject{{"wordType", favorite["wordType"]}, {"wordId", favorite["wordId"]}};
    };
    return {
        {"favourites: a new category with a word in it, a fixture favourite removed",
         [=](Session &s) {
             const QJsonObject category = s.post("/api/favorites/categories/create", {{"categoryName", "旅行"}, {"description", "路上用"}});
             ASSERT_EQ(code(category), 2000);
             s.noted["categoryId"] = category["data"]["id"];
             ASSERT_EQ(code(s.post("/api/favorites/words/favorite",
                                   {{"categoryId", category["data"]["id"]}, {"wordType", "russian_word"}, {"wordId", "rw-kept"}})),
                       2000);
             ASSERT_EQ(code(s.post("/api/favorites/words/unfavorite", {{"favoriteId", fixtureFavorite["id"]}})), 2000);
         },
         [=](Session &s) {
             const QJsonObject category = findIn(dataList(s.post("/api/favorites/categories/list", {})), "id", s.noted["categoryId"]);
             EXPECT_EQ(category["categoryName"], "旅行");
             EXPECT_EQ(category["wordCount"], 1);
             EXPECT_TRUE(dataOf(s.post("/api/favorites/words/check", {{"wordType", "russian_word"}, {"wordId", "rw-kept"}}), "favorited").toBool());
             // The fixture is not seeded a second time over the kept state.
             EXPECT_FALSE(dataOf(s.post("/api/favorites/words/check", checkBody(fixtureFavorite)), "favorited").toBool());
             const QJsonObject next = s.post("/api/favorites/categories/create", {{"categoryName", "第二次"}});
             EXPECT_GT(next["data"]["id"].toInteger(), s.noted["categoryId"].toInteger()) << "ids given again after the restart";
         }},
        {"word notes: a note created, a fixture note changed",
         [=](Session &s) {
             const QJsonObject note = s.post("/api/word-notes/create", {{"wordId", "w-kept"}, {"title", "记住"}, {"content", "重启之后还在"}});
             ASSERT_EQ(code(note), 2000);
             s.noted["noteId"] = note["data"]["noteId"];
             ASSERT_EQ(code(s.post("/api/word-notes/update", {{"noteId", fixtureNote}, {"content", "改过的笔记"}})), 2000);
         },
         [=](Session &s) {
             const QJsonArray notes = dataList(s.post("/api/word-notes/my/list", {}));
             EXPECT_EQ(findIn(notes, "noteId", s.noted["noteId"])["content"], "重启之后还在");
             EXPECT_EQ(findIn(notes, "noteId", fixtureNote)["content"], "改过的笔记");
             // A note of the first run still has its delete route.
             EXPECT_EQ(code(s.client.remove("/api/word-notes/" + QString::number(s.noted["noteId"].toInteger()), s.token)), 2000);
             EXPECT_TRUE(findIn(dataList(s.post("/api/word-notes/my/list", {})), "noteId", s.noted["noteId"]).isEmpty());
         }},
        {"learning: answers recorded, words slashed, a book dropped",
         [=](Session &s) {
             ASSERT_EQ(code(s.post("/api/learning/updateRecords", {{"wordbookId", kFixtureBook}, {"learningMode", "combined"},
                                                                   {"wordIds", bookWordIds(kFixtureBook, 3)},
                                                                   {"correctList", QJsonArray{true, false, true}}, {"review", false}})),
                       2000);
             ASSERT_EQ(code(s.post("/api/check-in/learning-data/update", {{"learnedWordsDelta", 3}, {"learningMinutesDelta", 7}})), 2000);
             ASSERT_EQ(code(s.post("/api/wordbooks/delete", {{"wordbookId", kDroppedBook}})), 2000);
         },
         [=](Session &s) {
             const QJsonObject record = s.post("/api/learning/records/single", {{"wordbookId", kFixtureBook}, {"learningMode", "combined"}})["data"].toObject();
             EXPECT_EQ(record["learnedWordCount"], 3);
             EXPECT_EQ(record["reviewWordIds"], QJsonArray{bookWordIds(kFixtureBook, 2)[1]});
             EXPECT_TRUE(findIn(dataList(s.post("/api/wordbooks/userWordbooks", {})), "wordbookId", kDroppedBook).isEmpty());
             EXPECT_FALSE(findIn(dataList(s.post("/api/wordbooks/userWordbooks", {})), "wordbookId", kFixtureBook).isEmpty());
         },
         [](zt::StandInStore &store) {
             // The day's reported totals, kept by the check-in state.
             zt::CheckInState state(store);
             EXPECT_EQ(state.totalsOn(kFixtureUser, state.today()).learnedWords, 3);
             EXPECT_EQ(state.totalsOn(kFixtureUser, state.today()).learningMinutes, 7);
         }},
        {"word-book store: a catalogue book added",
         [=](Session &s) { ASSERT_EQ(code(s.post("/api/wordbooks/add", {{"wordbookId", kStoreBook}})), 2000); },
         [=](Session &s) {
             EXPECT_FALSE(findIn(dataList(s.post("/api/wordbooks/userWordbooks", {})), "wordbookId", kStoreBook).isEmpty());
             EXPECT_EQ(code(s.post("/api/wordbooks/add", {{"wordbookId", kStoreBook}})), 4009);
         }},
        {"custom word books: a book made, words added, put in the plan",
         [=](Session &s) {
             const QJsonObject book = s.post("/api/wordbooks/create", {{"title", "重启词书"}, {"difficulty", "中级"}, {"isPublic", 0}});
             ASSERT_EQ(code(book), 2000);
             s.noted["bookId"] = book["data"]["wordbookId"];
             ASSERT_EQ(code(s.post("/api/wordbooks/addWords", {{"wordbookId", book["data"]["wordbookId"]},
                                                               {"wordIds", bookWordIds(kFixtureBook, 20)}})),
                       2000);
             ASSERT_EQ(code(s.post("/api/wordbooks/addCustomToLearn", {{"wordbookId", book["data"]["wordbookId"]}})), 2000);
         },
         [=](Session &s) {
             const QJsonObject book = findIn(dataList(s.post("/api/wordbooks/myCustomWordbooks", {})), "wordbookId", s.noted["bookId"]);
             EXPECT_EQ(book["title"], "重启词书");
             EXPECT_EQ(book["wordCount"], 20);
             // Its pages and its place in the learning plan are served with the catalogue's.
             const QJsonObject page = s.post("/api/wordbooks/words", {{"wordbookId", s.noted["bookId"]}, {"page", 1}, {"pageSize", 5}});
             EXPECT_EQ(page["data"]["totalCount"], 20);
             EXPECT_FALSE(findIn(dataList(s.post("/api/wordbooks/userWordbooks", {})), "wordbookId", s.noted["bookId"]).isEmpty());
         }},
        {"pronunciations: a recording uploaded",
         [=](Session &s) {
             const QJsonObject reply = s.client.post("/api/word-pronunciations/upload?wordId=" + kRecordedWord + "&duration=2",
                                                     uploadBody("kept-boundary"), "multipart/form-data; boundary=kept-boundary", s.token);
             ASSERT_EQ(code(reply), 2000);
         },
         [=](Session &s) {
             const QJsonArray mine = dataOf(s.post("/api/word-pronunciations/my/list", {}), "list").toArray();
             const QJsonObject recording = findIn(mine, "wordId", kRecordedWord);
             ASSERT_FALSE(recording.isEmpty());
             EXPECT_EQ(recording["duration"], 2);
             EXPECT_EQ(s.client.bytes(recording["audioUrl"].toString()), kRecording);
         }},
        {"feedback: a submission",
         [=](Session &s) { ASSERT_EQ(code(s.post("/api/feedback", {{"content", "重启之后的反馈"}, {"category", "bug"}})), 2000); },
         [=](Session &s) {
             EXPECT_EQ(findIn(s.client.get("/api/feedback/my", s.token)["data"].toArray(), "content", "重启之后的反馈")["category"], "bug");
         }},
        {"follow reading: a score saved",
         [=](Session &s) { ASSERT_EQ(code(s.post("/api/follow-reading/save", {{"wordText", "дом"}, {"overallScore", 87}})), 2000); },
         [](Session &) {},
         [](zt::StandInStore &store) {
             const zt::StandInDocuments scores(store, QStringLiteral("follow_reading"));
             const QList<zt::StandInDocument> kept = scores.list(kFixtureUser, QStringLiteral("score/"));
             ASSERT_EQ(kept.size(), 1);
             EXPECT_EQ(kept.first().json["overallScore"], 87);
         }},
        {"avatar: a picture uploaded and made the profile photo, served again after the restart",
         [=](Session &s) {
             const QByteArray form = "--b0undary\r\nContent-Disposition: form-data; name=\"file\"; filename=\"10086_avatar.png\"\r\n"
                                     "Content-Type: image/png\r\n\r\n" + kPicture + "\r\n--b0undary\r\n"
                                     "Content-Disposition: form-data; name=\"fileDetail\"\r\n\r\n"
                                     "{\"fileName\":\"10086_avatar.png\",\"uploadCategory\":\"avatar\",\"mime\":\"image/png\"}\r\n"
                                     "--b0undary--\r\n";
             const QJsonObject uploaded =
                 s.client.post("/api/file/upload", form, "multipart/form-data; boundary=b0undary", s.token);
             ASSERT_EQ(code(uploaded), 2000);
             const QString address = uploaded["data"].toString();
             ASSERT_TRUE(address.endsWith("/files/uploads/10086_avatar.png")) << address.toStdString();
             ASSERT_EQ(code(s.post("/api/auth/updateInfo", {{"nickname", "小熊"}, {"avatar", address}})), 2000);
         },
         [=](Session &s) {
             // The photo is the path on whichever port the backend runs now.
             const QString avatar = dataOf(s.client.userInfo(s.token), "avatar").toString();
             EXPECT_EQ(avatar, "/files/uploads/10086_avatar.png");
             EXPECT_EQ(s.client.bytes(avatar, s.token), kPicture);
         }},
        {"speech synthesis: a text synthesised",
         [=](Session &s) {
             ASSERT_FALSE(dataOf(s.post("/api/tts/synthesize", {{"text", "Доброе утро"}, {"voice", "v1"}, {"languageType", "ru"}}), "fromCache").toBool());
         },
         [=](Session &s) {
             EXPECT_TRUE(dataOf(s.post("/api/tts/synthesize", {{"text", "Доброе утро"}, {"voice", "v1"}, {"languageType", "ru"}}), "fromCache").toBool());
         }},
    };
}

QString signIn(zt::BackendClient &client)
{
    return dataOf(client.login(QStringLiteral("bear@example.com"), QStringLiteral("pass-1234")), "sessionToken").toString();
}

} // namespace

TEST(FeatureStateRestartTest, EachFeaturesWritesAreFoundAfterTheProgramRestarts)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("backend.sqlite"));
    const QList<FeatureRow> rows = featureRows();
    QList<QJsonObject> noted(rows.size());
    {
        zt::BackendRun run({QStringLiteral("--database"), database});
        const QString url = run.waitUntilListening();
        ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();
        zt::BackendClient client(url);
        const QString token = signIn(client);
        ASSERT_FALSE(token.isEmpty());
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].feature);
            Session session{client, token, noted[i]};
            rows[i].write(session);
        }
        ASSERT_TRUE(run.stop()) << run.output().toStdString();
    }
    {
        zt::BackendRun run({QStringLiteral("--database"), database});
        const QString url = run.waitUntilListening();
        ASSERT_FALSE(url.isEmpty()) << run.output().toStdString();
        zt::BackendClient client(url);
        const QString token = signIn(client);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            SCOPED_TRACE(rows[i].feature);
            Session session{client, token, noted[i]};
            rows[i].check(session);
        }
        ASSERT_TRUE(run.stop()) << run.output().toStdString();
    }
    zt::StandInStore store(database);
    ASSERT_TRUE(store.isOpen());
    for (const FeatureRow &row : rows) {
        SCOPED_TRACE(row.feature);
        if (row.checkStore)
            row.checkStore(store);
    }
}
