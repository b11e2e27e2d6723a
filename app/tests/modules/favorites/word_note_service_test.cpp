// The word-note service against the stand-in backend: one shared list request with its
// five-minute cache, the writes that clear it, failures passed on, and the cache of one user
// never shown to the next.
#include "word_notes_fixture.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

QList<qint64> idsOf(const WordNoteListResponse &response)
{
    QList<qint64> ids;
    if (response.data && response.data->data)
        for (const WordNote &note : *response.data->data)
            ids << note.noteId.value_or(-1);
    return ids;
}

// Two blocks loading together make one request; the one that waited is served from the cache.
TEST_F(WordNotesTest, BlocksLoadingTogetherShareOneRequest)
{
    std::vector<QCoro::Task<WordNoteListResponse>> tasks;
    tasks.push_back(notes().getNotesByWordId(QStringLiteral("rw-101")));
    tasks.push_back(notes().getNotesByWordId(QStringLiteral("rw-121")));
    const auto answers = driveAll(std::move(tasks));
    ASSERT_TRUE(answers[0] && answers[1]);
    EXPECT_EQ(listRequests(), 1);
    EXPECT_EQ(idsOf(*answers[0]), (QList<qint64>{9001, 9002, 9003}));
    EXPECT_EQ(idsOf(*answers[1]), (QList<qint64>{9004}));
    EXPECT_EQ(answers[1]->statusMessage, QStringLiteral("OK (from cache)"));
    EXPECT_EQ(answers[1]->data->message, QStringLiteral("获取成功（缓存）"));
    EXPECT_EQ(lastBodyTo(WordNoteService::listPath), QJsonObject());

    // A word without notes: success and an empty list.
    const auto none = drive(notes().getNotesByWordId(QStringLiteral("rw-199")));
    EXPECT_EQ(none->data->success, true);
    EXPECT_TRUE(none->data->data->isEmpty());
}

TEST_F(WordNotesTest, CacheIsStaleAtExactlyFiveMinutes)
{
    // The clock stands still until each answer is in, so the cache's age is exactly what the test
    // moves it by (a drive may move it while a slow reply is on its way).
    const auto stillClock = [](QCoro::Task<WordNoteListResponse> call) {
        auto pending = zt::start(std::move(call));
        EXPECT_TRUE(zt::runUntil([&] { return pending->done; }, 10s));
        return pending->value;
    };
    ASSERT_TRUE(stillClock(notes().getMyNotes()));
    time.advance(299999ms);
    EXPECT_EQ(stillClock(notes().getMyNotes())->statusMessage, QStringLiteral("OK (from cache)"));
    EXPECT_EQ(listRequests(), 1);
    time.advance(1ms);
    EXPECT_NE(drive(notes().getMyNotes())->statusMessage, QStringLiteral("OK (from cache)"));
    EXPECT_EQ(listRequests(), 2);
}

// A 2xx write empties the cache even when its envelope reports a failure; a 5xx leaves it.
TEST_F(WordNotesTest, WritesWithATwoHundredStatusClearTheCache)
{
    const QByteArray refused = R"({"success":false,"code":5000,"message":"失败","data":null})";
    struct Case
    {
        const char *name;
        QString path;
        int status;
        bool cleared;
    };
    const QString deletePath = WordNoteService::deletePathPrefix + QStringLiteral("9002");
    const Case cases[] = {
        {"create refused", WordNoteService::createPath, 200, true},
        {"update refused", WordNoteService::updatePath, 200, true},
        {"delete refused", deletePath, 200, true},
        {"create 500", WordNoteService::createPath, 500, false},
        {"delete 500", deletePath, 500, false},
    };
    for (const Case &c : cases) {
        backend.clearFaults();
        drive(notes().getMyNotes());
        ASSERT_TRUE(notes()._isCacheValid()) << c.name;
        replyWith(c.path, refused, c.status);
        if (c.path == WordNoteService::createPath)
            drive(notes().createWordNote({"rw-101", std::nullopt, "c", 0}));
        else if (c.path == WordNoteService::updatePath)
            drive(notes().updateWordNote({9002, std::nullopt, "c", 0}));
        else
            drive(notes().deleteWordNote(9002));
        EXPECT_EQ(!notes()._isCacheValid(), c.cleared) << c.name;
    }
    // The delete is never repeated, whatever its status.
    EXPECT_EQ(requestsTo(deletePath), 2);
}

TEST_F(WordNotesTest, FailedListIsPassedOnAndNotCached)
{
    replyWith(WordNoteService::listPath, R"({"success":false,"code":5000,"data":null})");
    const auto refused = drive(notes().getNotesByWordId(QStringLiteral("rw-101")));
    EXPECT_EQ(refused->statusCode, 200);
    EXPECT_EQ(refused->data->success, false);
    EXPECT_EQ(refused->data->message, QStringLiteral("获取笔记失败"));
    EXPECT_TRUE(refused->data->data->isEmpty());
    EXPECT_FALSE(notes()._isCacheValid());

    replyWith(WordNoteService::listPath, R"({"success":false,"code":5001,"message":"服务繁忙"})", 500);
    const auto failed = drive(notes().getNotesByWordId(QStringLiteral("rw-101")));
    EXPECT_EQ(failed->statusCode, 500);
    EXPECT_EQ(failed->data->message, QStringLiteral("服务繁忙"));
    EXPECT_EQ(failed->data->code, 5001);

    // The backend's message stands whenever it sent one, an empty one too; ours fills in for none.
    const struct
    {
        const char *reply;
        const char *message;
    } messages[] = {
        {R"({"success":false,"code":5000})", "获取笔记失败"},
        {R"({"success":false,"code":5000,"message":null})", "获取笔记失败"},
        {R"({"success":false,"code":5000,"message":""})", ""},
        {R"({"success":false,"code":5000,"message":"未登录"})", "未登录"},
    };
    for (const auto &m : messages) {
        replyWith(WordNoteService::listPath, m.reply);
        const auto answer = drive(notes().getNotesByWordId(QStringLiteral("rw-101")));
        ASSERT_TRUE(answer && answer->data) << m.reply;
        EXPECT_EQ(answer->data->message, QString::fromUtf8(m.message)) << m.reply;
        EXPECT_EQ(answer->data->success, false) << m.reply;
    }

    // An empty list is a list: cached, and every word has no notes.
    replyWith(WordNoteService::listPath, R"({"success":true,"code":2000,"data":[]})");
    drive(notes().getMyNotes());
    backend.clearFaults();
    EXPECT_TRUE(drive(notes().getNotesByWordId(QStringLiteral("rw-101")))->data->data->isEmpty());
    EXPECT_TRUE(notes()._isCacheValid());
}

TEST_F(WordNotesTest, ChangeOfUserEmptiesTheCache)
{
    drive(notes().getMyNotes());
    ASSERT_TRUE(notes()._cachedNotes && notes()._cachedNotes->size() == 5);
    signIn(QStringLiteral("20001"), QStringLiteral("another-token"));
    EXPECT_FALSE(notes()._cachedNotes);
    drive(notes().getMyNotes());
    EXPECT_EQ(listRequests(), 2) << "the next user's list comes from the backend";

    // A reply for the previous user that lands after the switch is not kept.
    signIn(fixtureUserId, fixtureToken);
    backend.setFault(WordNoteService::listPath, zt::StandInFault{.hold = true});
    auto pending = zt::start(notes().getMyNotes());
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }));
    signIn(QStringLiteral("20001"), QStringLiteral("another-token"));
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return pending->done; }));
    EXPECT_FALSE(notes()._cachedNotes);
}

// Create, edit and delete on the stand-in; the delete goes to the note's own path.
TEST_F(WordNotesTest, CreateEditAndDeleteANote)
{
    const auto created = drive(notes().createWordNote({"rw-102", QStringLiteral("阴性"), "以 -а 结尾的阴性名词。", 1}));
    ASSERT_TRUE(created && created->isOk() && created->data->success == true && created->data->data);
    const qint64 id = created->data->data->noteId.value_or(0);
    ASSERT_GT(id, 0);
    EXPECT_EQ(created->data->data->wordId, QStringLiteral("rw-102"));

    auto listed = drive(notes().getNotesByWordId(QStringLiteral("rw-102")));
    ASSERT_EQ(listed->data->data->size(), 1);
    EXPECT_EQ(listed->data->data->first().content, QStringLiteral("以 -а 结尾的阴性名词。"));
    EXPECT_TRUE(listed->data->data->first().shared());

    EXPECT_EQ(drive(notes().updateWordNote({id, std::nullopt, "复数 книги。", 0}))->data->success, true);
    EXPECT_EQ(lastBodyTo(WordNoteService::updatePath),
              QJsonObject({{"noteId", id}, {"content", "复数 книги。"}, {"isShared", 0}}));
    listed = drive(notes().getNotesByWordId(QStringLiteral("rw-102")));
    EXPECT_EQ(listed->data->data->first().content, QStringLiteral("复数 книги。"));
    EXPECT_FALSE(listed->data->data->first().shared());

    const auto removed = drive(notes().deleteWordNote(id));
    EXPECT_EQ(removed->data->success, true);
    const auto request = backend.lastFor(WordNoteService::deletePathPrefix + QString::number(id));
    ASSERT_TRUE(request);
    EXPECT_EQ(request->method, QStringLiteral("DELETE"));
    EXPECT_TRUE(drive(notes().getNotesByWordId(QStringLiteral("rw-102")))->data->data->isEmpty());

    // Twice: the backend no longer knows it.
    const auto again = drive(notes().deleteWordNote(id));
    EXPECT_EQ(again->data->success, false);
    EXPECT_EQ(again->data->message, QStringLiteral("笔记不存在"));
}

// An envelope whose "success" is no boolean fails in the client and reaches the caller.
TEST_F(WordNotesTest, ClientDecodingErrorReachesTheCaller)
{
    replyWith(WordNoteService::listPath, R"({"success":"yes","code":2000,"data":[]})");
    auto pending = zt::start(notes().getMyNotes());
    ASSERT_TRUE(driveUntil([&] { return pending->done; }));
    EXPECT_FALSE(pending->error.isEmpty());
    EXPECT_FALSE(notes()._isLoading) << "the next caller is not left waiting";
}

} // namespace
