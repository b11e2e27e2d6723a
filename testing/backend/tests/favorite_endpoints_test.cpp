#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "fixture_account.h"
#include "harness.h"
#include "stand_in_backend.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <memory>

namespace {

// The favourite endpoints in process on the backend's in-memory store, as the fixture learner.
class FavoriteEndpointsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addEndpoints(backend, QStringLiteral("favorites"));
    }

    QJsonObject post(const QString &path, const QJsonObject &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("session-token", kFixtureToken.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson(QJsonDocument::Compact)));
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    // The listed record of the word, empty when it is not listed.
    QJsonObject listed(const QString &wordId)
    {
        const QJsonObject page = post(QStringLiteral("/api/favorites/words/list"), {{"current", 1}, {"size", 500}});
        for (const QJsonValue &record : page[QStringLiteral("data")][QStringLiteral("records")].toArray()) {
            if (record[QStringLiteral("wordId")].toString() == wordId)
                return record.toObject();
        }
        return {};
    }

    zt::StandInBackend backend;
    const bool started = backend.start();
    QNetworkAccessManager network;
};

} // namespace

// The favourite request names a word only by its type and id: the list shows the word the
// backend's own data holds for it, whichever screen favourited it (the dictionary's entry, the
// word books' star and daily list, a book of the learner's own), and the id only for a word no
// data holds.
TEST_F(FavoriteEndpointsTest, AFavouriteIsListedByTheWordTheDataHoldsForItsId)
{
    zt::vocabularyStateOf(backend).putBook({{"wordbookId", "own-book-1"}, {"title", "我的词书"}},
                                           QJsonArray{QJsonObject{{"wordId", "own-word-1"},
                                                                  {"word", "кошка"},
                                                                  {"translation", "猫"},
                                                                  {"partOfSpeech", "名词"},
                                                                  {"pronunciation", "[ˈkoʂkə]"}}},
                                           kFixtureUser);
    struct Case
    {
        const char *wordType;
        const char *wordId;
        const char *word;
        const char *translation;
        const char *partOfSpeech;
        const char *pronunciation;
    };
    const Case cases[] = {
        {"dictionary_cache", "20001", "идти", "走；去（步行）；（雨、雪）下；（电影、演出）上演", "动词", "[ɪˈtʲtʲi]"},
        {"russian_word", "c3bc72a7b72e75879970fc1f", "я", "我", "代词", "[ˈja]"},
        {"russian_word", "own-word-1", "кошка", "猫", "名词", "[ˈkoʂkə]"},
        // The other source answers when the named one has no such word.
        {"dictionary_cache", "c3bc72a7b72e75879970fc1f", "я", "我", "代词", "[ˈja]"},
        {"russian_word", "no-such-word", "no-such-word", "", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.wordType) + " " + c.wordId);
        const QJsonObject added = post(QStringLiteral("/api/favorites/words/favorite"),
                                       {{"categoryId", 1}, {"wordType", c.wordType}, {"wordId", c.wordId}});
        ASSERT_EQ(added[QStringLiteral("code")].toInt(), 2000) << QJsonDocument(added).toJson().toStdString();
        QJsonObject record = listed(QString::fromUtf8(c.wordId));
        if (QString::fromUtf8(c.wordType) != record[QStringLiteral("wordType")].toString())
            record = {};
        ASSERT_FALSE(record.isEmpty());
        EXPECT_EQ(record[QStringLiteral("wordText")].toString(), QString::fromUtf8(c.word));
        EXPECT_EQ(record[QStringLiteral("translation")].toString(), QString::fromUtf8(c.translation));
        EXPECT_EQ(record[QStringLiteral("partOfSpeech")].toString(), QString::fromUtf8(c.partOfSpeech));
        EXPECT_EQ(record[QStringLiteral("pronunciation")].toString(), QString::fromUtf8(c.pronunciation));
        post(QStringLiteral("/api/favorites/words/unfavorite"), {{"favoriteId", record[QStringLiteral("id")]}});
    }
    // The list's keyword search finds the word by its text, as the learner types it.
    post(QStringLiteral("/api/favorites/words/favorite"), {{"categoryId", 1}, {"wordType", "dictionary_cache"}, {"wordId", "20001"}});
    const QJsonObject found = post(QStringLiteral("/api/favorites/words/list"), {{"current", 1}, {"size", 20}, {"keyword", "идти"}});
    const QJsonArray records = found[QStringLiteral("data")][QStringLiteral("records")].toArray();
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records.first()[QStringLiteral("wordId")].toString(), QStringLiteral("20001"));
}
