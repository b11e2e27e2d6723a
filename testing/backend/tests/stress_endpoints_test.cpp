// The stress-service stand-in over the dictionary data and the authored stress table.
#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "backend_data.h"
#include "harness.h"
#include "russian_spelling.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <memory>

namespace {

const QChar kAcute(0x0301);

// What a test sees of one reply. The status stays 0 when no HTTP status arrived, and the body is
// an empty object when the reply was not a JSON object, so a failed exchange shows up in the
// status checks.
struct StressAnswer
{
    int status = 0;
    QJsonObject body;
};

class StressEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here leaves SetUp, and GoogleTest then skips the test body, so no
        // request goes to a server that did not start.
        ASSERT_TRUE(backend.start());
        zt::addEndpoints(backend, QStringLiteral("stress"));
    }

    // Sends one request and waits for it to end, which makes the asynchronous network call look
    // synchronous to the tests. Status and body are read whatever the outcome, so a 400 answer can
    // be inspected just like a 200.
    StressAnswer post(const QString &path, const QByteArray &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        // The caller of QNetworkAccessManager::post owns the reply; the unique_ptr deletes it once
        // the returned values have been read out of it.
        std::unique_ptr<QNetworkReply> reply(m_network.post(request, body));
        zt::runUntil([&] { return reply->isFinished(); });
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }
    StressAnswer single(const QString &word)
    {
        return post(QStringLiteral("/api/stress"), QJsonDocument(QJsonObject{{"word", word}}).toJson());
    }

    // Members are destroyed in reverse order, so the network manager declared below goes before
    // the server it talks to.
    zt::StandInBackend backend;

private:
    QNetworkAccessManager m_network;
};

// "'" marks the accent in the expectations.
QString marked(const char *text) { return QString::fromUtf8(text).replace(QChar(u'\''), kAcute); }

TEST_F(StressEndpointsTest, HeadwordsFormsAndYoWordsAreStressed)
{
    struct Case
    {
        const char *word;
        const char *stressed; // ' after the stressed vowel
        // 0.95 for a stress taken from the data, 1.0 where the letter ё itself settles it.
        double confidence;
    };
    const Case cases[] = {
        // Headwords, from their transcription.
        {"книга", "кни'га", 0.95},
        {"читать", "чита'ть", 0.95},
        {"прочитать", "прочита'ть", 0.95},
        {"новый", "но'вый", 0.95},
        {"друг", "дру'г", 0.95},
        // Other forms, from the table; the spelling of the request is kept.
        {"книгу", "кни'гу", 0.95},
        {"Друзей", "Друзе'й", 0.95},
        {"прочитан", "прочи'тан", 0.95},
        {"новая", "но'вая", 0.95},
        // ё is the stress.
        {"ребёнок", "ребёнок", 1.0},
        {"ребёнка", "ребёнка", 1.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const StressAnswer answer = single(QString::fromUtf8(c.word));
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.body.value("success").toBool());
        EXPECT_EQ(answer.body.value("original_word").toString(), QString::fromUtf8(c.word));
        EXPECT_EQ(answer.body.value("stressed_word").toString(), marked(c.stressed));
        EXPECT_TRUE(answer.body.value("has_stress").toBool());
        EXPECT_DOUBLE_EQ(answer.body.value("confidence").toDouble(), c.confidence);
        EXPECT_FALSE(answer.body.value("is_multi_stress").toBool());
        EXPECT_EQ(answer.body.value("stress_options_count").toInt(), 1);
    }
}

TEST_F(StressEndpointsTest, AWordOfTwoStressingsListsBoth)
{
    const StressAnswer answer = single(QStringLiteral("творог"));
    EXPECT_TRUE(answer.body.value("has_stress").toBool());
    EXPECT_TRUE(answer.body.value("is_multi_stress").toBool());
    EXPECT_EQ(answer.body.value("stress_options_count").toInt(), 2);
    EXPECT_EQ(answer.body.value("stressed_word").toString(), marked("тво'рог"));
    // Array equality is sensitive to order, so this also fixes which stressing comes first; that
    // one is the stressed_word above.
    EXPECT_EQ(answer.body.value("alternatives").toArray(), QJsonArray({marked("тво'рог"), marked("творо'г")}));
}

TEST_F(StressEndpointsTest, UnknownWordsAndEWrittenForYoHaveNoStress)
{
    // A known form the table does not hold, a word outside the data, ребёнок spelt with е.
    for (const char *word : {"читавшему", "абракадабра", "ребенок"}) {
        SCOPED_TRACE(word);
        const StressAnswer answer = single(QString::fromUtf8(word));
        EXPECT_EQ(answer.status, 200);
        EXPECT_TRUE(answer.body.value("success").toBool());
        EXPECT_FALSE(answer.body.value("has_stress").toBool());
        // Without a known stress the word comes back exactly as sent, with no mark added.
        EXPECT_EQ(answer.body.value("stressed_word").toString(), QString::fromUtf8(word));
        EXPECT_EQ(answer.body.value("stress_options_count").toInt(), 0);
        EXPECT_TRUE(answer.body.value("alternatives").toArray().isEmpty());
    }
}

TEST_F(StressEndpointsTest, ABatchAnswersEveryWordInOrder)
{
    const StressAnswer answer = post(QStringLiteral("/api/stress/batch"), R"({"words": ["друга", "xyz", "творог"]})");
    EXPECT_EQ(answer.status, 200);
    EXPECT_TRUE(answer.body.value("success").toBool());
    EXPECT_EQ(answer.body.value("total_count").toInt(), 3);
    // The unknown "xyz" counts as processed too, so both counts are 3 although only two words get
    // a stress.
    EXPECT_EQ(answer.body.value("processed_count").toInt(), 3);
    const QJsonArray results = answer.body.value("results").toArray();
    // Fatal, because the checks below index the rows by position.
    ASSERT_EQ(results.size(), 3);
    EXPECT_EQ(results[0]["stressed_word"].toString(), marked("дру'га"));
    EXPECT_FALSE(results[1]["has_stress"].toBool());
    EXPECT_TRUE(results[2]["is_multi_stress"].toBool());
}

TEST_F(StressEndpointsTest, MalformedRequestsAreRefused)
{
    QJsonArray tooMany;
    // 101 words is one more than a batch may hold; the end of this test takes one away and expects
    // the remaining 100 to be accepted.
    for (int i = 0; i < 101; ++i)
        tooMany.append(QStringLiteral("друг"));
    const struct
    {
        const char *path;
        // A QByteArray rather than a literal, since the oversized batch is serialised at run time.
        QByteArray body;
    } cases[] = {
        {"/api/stress", R"({"word": 5})"},
        {"/api/stress", R"({"word": "   "})"},
        {"/api/stress", "not json"},
        {"/api/stress/batch", R"({"words": "друг"})"},
        {"/api/stress/batch", R"({"words": []})"},
        {"/api/stress/batch", R"({"words": ["друг", 3]})"},
        {"/api/stress/batch", QJsonDocument(QJsonObject{{"words", tooMany}}).toJson()},
    };
    for (const auto &c : cases) {
        // Shortened so that a failure in the 101-word case does not print the whole body.
        SCOPED_TRACE(c.body.left(60).toStdString());
        const StressAnswer answer = post(QString::fromUtf8(c.path), c.body);
        EXPECT_EQ(answer.status, 400);
        // The default of true makes a reply without a "success" key fail, so a refusal has to say
        // false explicitly.
        EXPECT_FALSE(answer.body.value("success").toBool(true));
    }
    QJsonArray hundred = tooMany;
    hundred.removeLast();
    // The 100 words are all the same, so this also shows that repeats within a batch are accepted.
    EXPECT_EQ(post(QStringLiteral("/api/stress/batch"), QJsonDocument(QJsonObject{{"words", hundred}}).toJson()).status, 200);
}

TEST_F(StressEndpointsTest, HomographsListEveryStressingAndPunctuationStaysOutside)
{
    struct Case
    {
        const char *word;
        // In the order the service must list them; the first is also the expected stressed_word.
        std::vector<const char *> stressings;
    };
    const Case cases[] = {
        {"замок", {"за'мок", "замо'к"}}, {"мука", {"му'ка", "мука'"}},     {"атлас", {"а'тлас", "атла'с"}},
        {"города", {"го'рода", "города'"}}, {"стоит", {"сто'ит", "стои'т"}}, {"реки.", {"реки'.", "ре'ки."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.word);
        const StressAnswer answer = single(QString::fromUtf8(c.word));
        QJsonArray expected;
        for (const char *stressing : c.stressings)
            expected.append(marked(stressing));
        EXPECT_TRUE(answer.body.value("is_multi_stress").toBool());
        EXPECT_EQ(answer.body.value("alternatives").toArray(), expected);
        EXPECT_EQ(answer.body.value("stressed_word").toString(), marked(c.stressings.front()));
        EXPECT_LT(answer.body.value("confidence").toDouble(), 0.7) << "the first stressing is only a candidate";
    }
    // The mark belongs after the last vowel of the word, inside the closing quotation mark, and
    // the quotation marks and comma survive in both returned fields.
    const StressAnswer comma = single(QStringLiteral("«Молоко»,"));
    EXPECT_EQ(comma.body.value("stressed_word").toString(), marked("«Молоко'»,"));
    EXPECT_EQ(comma.body.value("original_word").toString(), QStringLiteral("«Молоко»,"));
}

// Every authored form is a Russian word once its marks are taken out, and each stressing marks
// one vowel of that very word.
TEST(StressDataTest, FormsAreSpelledRightAndMarkedOnAVowel)
{
    const QJsonObject forms =
        zt::BackendData::json(QStringLiteral("stress/stress.json")).toObject().value(QStringLiteral("forms")).toObject();
    // A missing file or "forms" key also ends up as an empty object through the chained
    // conversions, so this stops the test from passing without having checked anything.
    ASSERT_FALSE(forms.isEmpty());
    QSet<QString> words;
    for (auto it = forms.begin(); it != forms.end(); ++it) {
        words.insert(it.key());
        for (const QJsonValue &value : it.value().toArray()) {
            const QString stressing = value.toString();
            // Together with the next check: for the key "замок", "замо'к" with its apostrophe as
            // U+0301 has one mark and gives back the key when it is removed, while a stressing of
            // another word or with two marks fails.
            EXPECT_EQ(stressing.count(kAcute), 1) << stressing.toStdString();
            EXPECT_EQ(QString(stressing).remove(kAcute), it.key()) << stressing.toStdString();
            EXPECT_TRUE(zt::misplacedStressMarks(stressing).isEmpty()) << stressing.toStdString();
        }
    }
    // All keys are gathered first and checked in one call. If the check cannot run here the test
    // is skipped, but only after the mark checks above have been made.
    const zt::SpellingCheck check = zt::checkRussianSpelling(words);
    if (!check.unavailable.isEmpty())
        GTEST_SKIP() << check.unavailable.toStdString();
    EXPECT_TRUE(check.unknown.isEmpty()) << check.unknown.join(u' ').toStdString();
}

} // namespace
