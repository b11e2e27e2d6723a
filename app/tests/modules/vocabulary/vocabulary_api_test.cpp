#include <gtest/gtest.h>

#include "feature_test.h"

#include "base/api/check_in_api.h"
#include "base/api/vocabulary_api.h"
#include "modules/vocabulary/models/learning_word_data.h"
#include "modules/vocabulary/models/vocabulary_data.h"

#include <QByteArray>

namespace {

// Each call against a canned reply: what went out, and what came back decoded.
class VocabularyApiTest : public zt::FeatureTest
{
protected:
    void TearDown() override
    {
        // The token source is set on httpUtils(), not on the fixture, so it has to be taken away
        // here or a later test would go out signed in.
        httpUtils().identity.sessionToken = nullptr;
        zt::FeatureTest::TearDown();
    }
    void reply(const QString &path, const QByteArray &body) { backend.setFault(path, zt::StandInFault{.body = body}); }
    QByteArray sent(const QString &path) const
    {
        const auto request = backend.lastFor(path);
        return request ? request->body : QByteArray("<none>");
    }
};

} // namespace

// Bodies are compared byte for byte, so a changed key order fails as much as a changed value.
// Optional keys are left out instead of being sent as null: reviewByToday goes out only for review
// words, and an empty keyword gives the same body as no keyword.
TEST_F(VocabularyApiTest, BodiesCarryTheirKeysInOrder)
{
    VocabularyApi api;
    const struct
    {
        const char *name;
        // The calls return different types; reducing each to "a response came" lets them share one
        // table.
        std::function<bool(VocabularyApi &)> call;
        // Names both where the canned reply is set and which recorded request is read back.
        QString path;
        const char *body;
    } cases[] = {
        {"new words", [](VocabularyApi &a) { return zt::await(a.getLearningWords(20, "flashcard", true, false, "b1")).has_value(); },
         VocabularyApi::learningWordsPath,
         R"({"wordbookId":"b1","learningMode":"flashcard","learningGoal":20,"review":false,"randomMode":true})"},
        {"review words", [](VocabularyApi &a) { return zt::await(a.getLearningWords(5, "combined", false, true, "b2")).has_value(); },
         VocabularyApi::learningWordsPath,
         R"({"wordbookId":"b2","learningMode":"combined","learningGoal":5,"review":true,"randomMode":false,"reviewByToday":true})"},
        {"records", [](VocabularyApi &a) { return zt::await(a.getLearningRecords("progressive")).has_value(); },
         VocabularyApi::recordsPath, R"({"learningMode":"progressive"})"},
        {"one record", [](VocabularyApi &a) { return zt::await(a.getSingleLearningRecord("traditional", "b3")).has_value(); },
         VocabularyApi::singleRecordPath, R"({"wordbookId":"b3","learningMode":"traditional"})"},
        {"answers",
         [](VocabularyApi &a) {
             // Ids and answers go out in the order given, not sorted, so they stay paired by
             // position: w3 true, w1 false, w2 true.
             return zt::await(a.updateLearningRecords({true, false, true}, "traditional", false, {"w3", "w1", "w2"}, "b4")).has_value();
         },
         VocabularyApi::updateRecordsPath,
         R"({"wordbookId":"b4","learningMode":"traditional","wordIds":["w3","w1","w2"],"correctList":[true,false,true],"review":false})"},
        {"slash", [](VocabularyApi &a) { return zt::await(a.slashWords("flashcard", {"w9", "w8"}, "b5")).has_value(); },
         VocabularyApi::slashWordsPath, R"({"wordbookId":"b5","learningMode":"flashcard","wordIds":["w9","w8"]})"},
        {"user books", [](VocabularyApi &a) { return zt::await(a.getUserWordbooks()).has_value(); },
         VocabularyApi::userWordbooksPath, "{}"},
        {"page without keyword", [](VocabularyApi &a) { return zt::await(a.getWordbookWords(1, 20, "b6")).has_value(); },
         VocabularyApi::wordbookWordsPath, R"({"wordbookId":"b6","page":1,"pageSize":20})"},
        {"page with an empty keyword", [](VocabularyApi &a) { return zt::await(a.getWordbookWords(2, 20, "b6", QString())).has_value(); },
         VocabularyApi::wordbookWordsPath, R"({"wordbookId":"b6","page":2,"pageSize":20})"},
        {"page with a keyword",
         [](VocabularyApi &a) { return zt::await(a.getWordbookWords(3, 50, "b6", QStringLiteral("кот"))).has_value(); },
         VocabularyApi::wordbookWordsPath, R"({"wordbookId":"b6","page":3,"pageSize":50,"keyword":"кот"})"},
        {"delete", [](VocabularyApi &a) { return zt::await(a.deleteWordbook("b7")).has_value(); },
         VocabularyApi::deleteWordbookPath, R"({"wordbookId":"b7"})"},
    };
    for (const auto &c : cases) {
        reply(c.path, R"({"success":true,"code":2000,"message":"ok","data":null})");
        EXPECT_TRUE(c.call(api)) << c.name;
        // Several rows share a path. lastFor gives the latest request, which is this row's because
        // the call was awaited just before.
        EXPECT_EQ(sent(c.path), QByteArray(c.body)) << c.name;
        const auto request = backend.lastFor(c.path);
        ASSERT_TRUE(request) << c.name;
        EXPECT_EQ(request->method, "POST") << c.name;
    }
}

TEST_F(VocabularyApiTest, RepliesAreDecodedByTheirOwnReaders)
{
    VocabularyApi api;
    reply(VocabularyApi::learningWordsPath,
          R"({"success":true,"code":2000,"message":"ok","data":{"words":[{"wordId":"w1","translation":"猫"},{"wordId":2}],"totalCount":30}})");
    const auto words = zt::await(api.getLearningWords(20, "traditional", false, false, "b"));
    // Three things can be absent in turn: the response, its decoded body and the data in it. The
    // order of the && guards each dereference, and stopping here protects the lines below.
    ASSERT_TRUE(words && words->data && words->data->data);
    // The entry {"wordId":2} is dropped alone, and the word before it survives. totalCount is the
    // server's own number, so it stays 30 and is not the length of the list.
    ASSERT_EQ(words->data->data->words.size(), 1);
    EXPECT_EQ(words->data->data->words[0].id, "w1");
    EXPECT_EQ(words->data->data->totalCount, 30);

    reply(VocabularyApi::recordsPath,
          R"({"success":true,"code":2000,"data":[{"wordbookId":"b1","learnedWordCount":4,"wordbook":{"title":"基础"}},{"totalCount":"x"},{"wordbookId":"b2"}]})");
    const auto records = zt::await(api.getLearningRecords("traditional"));
    ASSERT_TRUE(records && records->data && records->data->data);
    // The middle entry, with text where totalCount needs a number, is left out without spoiling
    // its neighbours, so "b2" moves up to index 1. An entry with little more than its id is still
    // kept.
    ASSERT_EQ(records->data->data->size(), 2);
    EXPECT_EQ(records->data->data->at(0).learnedWordCount, 4);
    EXPECT_EQ(records->data->data->at(1).wordbookId, QStringLiteral("b2"));

    reply(VocabularyApi::updateRecordsPath, R"({"success":true,"code":2000,"message":"ok"})");
    const auto updated = zt::await(api.updateLearningRecords({true}, "traditional", false, {"w"}, "b"));
    ASSERT_TRUE(updated && updated->data);
    // A successful reply without data reads as false.
    EXPECT_EQ(updated->data->data, false);

    reply(VocabularyApi::deleteWordbookPath, R"({"success":false,"code":4004,"message":"词书不存在"})");
    const auto deleted = zt::await(api.deleteWordbook("b"));
    ASSERT_TRUE(deleted && deleted->data);
    // A refusal is still a decoded reply: the caller gets the code and the server's message and
    // must look at them, since having a response does not mean success.
    EXPECT_TRUE(deleted->data->hasCode(4004));
    EXPECT_EQ(deleted->data->message, QStringLiteral("词书不存在"));

    // The word page stays the raw object for the caller to read.
    reply(VocabularyApi::wordbookWordsPath, R"({"code":2000,"message":"ok","data":{"words":[{"wordId":5}]}})");
    const auto page = zt::await(api.getWordbookWords(1, 20, "b"));
    ASSERT_TRUE(page && page->data);
    // Nothing has been converted: wordId is still the number 5 that was sent.
    EXPECT_EQ((*page->data)["data"]["words"][0]["wordId"], 5);
}

TEST_F(VocabularyApiTest, CheckInIncrementsAreSentOnlyWhenGiven)
{
    // Whether a value is given decides, not whether it is zero: {0, 1} sends learnedWordsDelta as
    // 0, while nullopt leaves the key out, down to an empty object when both are absent.
    const struct
    {
        std::optional<int> words;
        std::optional<int> minutes;
        const char *body;
    } cases[] = {
        {std::nullopt, std::nullopt, "{}"},
        {std::nullopt, 3, R"({"learningMinutesDelta":3})"},
        {12, std::nullopt, R"({"learnedWordsDelta":12})"},
        {0, 1, R"({"learnedWordsDelta":0,"learningMinutesDelta":1})"},
    };
    CheckInApi checkIn;
    for (const auto &c : cases) {
        reply(CheckInApi::updateLearningDataPath, R"({"success":true,"code":2000,"message":"ok","data":null})");
        const auto response = zt::await(checkIn.updateLearningData(c.words, c.minutes));
        ASSERT_TRUE(response && response->data) << c.body;
        EXPECT_EQ((*response->data)["code"], 2000) << c.body;
        EXPECT_EQ(sent(CheckInApi::updateLearningDataPath), QByteArray(c.body));
    }
}

// The stand-in's own replies, signed in as the fixture user, read by the app's strict decoders.
TEST_F(VocabularyApiTest, TheStandInRepliesDecodeWithoutLoss)
{
    httpUtils().identity.sessionToken = [] { return QStringLiteral("tok-secret-123"); };
    VocabularyApi api;

    const auto books = zt::await(api.getUserWordbooks());
    ASSERT_TRUE(books && books->data && books->data->data);
    ASSERT_EQ(books->data->data->size(), 3);
    // The later calls all use this book, so the pages, words and records checked below belong
    // together.
    const QString bookId = books->data->data->at(0).wordbookId.value_or(QString());
    EXPECT_TRUE(books->data->data->at(0).isAdded);

    for (const LearningMode mode : allLearningModes) {
        const auto records = zt::await(api.getLearningRecords(learningModeServerName(mode)));
        ASSERT_TRUE(records && records->data && records->data->data);
        ASSERT_EQ(records->data->data->size(), 3) << learningModeText(mode).toStdString();
        for (const LearningRecordBean &record : *records->data->data) {
            // The record must carry the mode that was asked for, and the nested book the same id
            // as the record around it.
            EXPECT_EQ(record.learningMode, learningModeServerName(mode));
            ASSERT_TRUE(record.wordbook);
            EXPECT_EQ(record.wordbook->wordbookId, record.wordbookId);
            // The && keeps an absent date from being dereferenced, so a missing date and an
            // unreadable one both fail here.
            EXPECT_TRUE(record.updatedAt && bean_json::parseIsoDate(*record.updatedAt));
        }
    }

    const auto words = zt::await(api.getLearningWords(8, "progressive", false, false, bookId));
    ASSERT_TRUE(words && words->data && words->data->data);
    EXPECT_TRUE(words->data->hasCode(2000));
    ASSERT_EQ(words->data->data->words.size(), 8);
    for (const LearningWordData &word : words->data->data->words) {
        EXPECT_FALSE(word.id.isEmpty());
        EXPECT_FALSE(word.translation.isEmpty());
        ASSERT_TRUE(word.distractors);
        EXPECT_EQ(word.distractors->size(), 3);
        // A distractor equal to the translation would give a choice question two right answers.
        EXPECT_FALSE(word.distractors->contains(word.translation));
    }

    // A keyword of blanks must not narrow the search. Page 2 is still full with 20 words, and
    // totalCount equals the book's own wordCount, as it would not if words had been filtered out.
    const auto page = zt::await(api.getWordbookWords(2, 20, bookId, QStringLiteral("  ")));
    ASSERT_TRUE(page && page->data);
    EXPECT_EQ((*page->data)["code"], 2000);
    // The page call returns the raw object, so its data part is decoded here by hand, which is the
    // step left to callers.
    const WordbookWordsResponse decoded = WordbookWordsResponse::fromJson((*page->data)["data"]);
    EXPECT_EQ(decoded.currentPage, 2);
    EXPECT_TRUE(decoded.hasPrevious);
    EXPECT_EQ(decoded.words.size(), 20);
    EXPECT_EQ(decoded.wordbookInfo.wordCount, decoded.totalCount);
    EXPECT_FALSE(decoded.wordbookInfo.title.isEmpty());

    const auto slashed = zt::await(api.slashWords("progressive", {words->data->data->words[0].id}, bookId));
    ASSERT_TRUE(slashed && slashed->data);
    EXPECT_TRUE(slashed->data->hasCode(2000));
    const auto record = zt::await(api.getSingleLearningRecord("progressive", bookId));
    ASSERT_TRUE(record && record->data && record->data->data);
    // The one word slashed above counts as learned in that mode and book.
    EXPECT_EQ(record->data->data->learnedWordCount, 1);
}
