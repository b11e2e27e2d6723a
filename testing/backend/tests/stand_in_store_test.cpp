#include <gtest/gtest.h>

#include "backend_client.h"
#include "endpoint_registry.h"
#include "fixture_account.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"

#include <QJsonArray>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Another program's connection to the same file, holding a lock until it is dropped.
class OtherProgram
{
public:
    OtherProgram(const QString &path, const char *begin) : m_name(QStringLiteral("other-program"))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QString::fromLatin1(begin)));
        // A write of its own, so that the lock is one on the file and not only announced.
        EXPECT_TRUE(query.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS other_program (n INTEGER)")));
    }
    ~OtherProgram()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

private:
    QString m_name;
};

class StandInStoreFailureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        store = std::make_unique<zt::StandInStore>(path, 100ms);
        ASSERT_TRUE(store->isOpen());
        zt::addAllEndpoints(backend, *store);
        ASSERT_TRUE(backend.start());
    }

    // The HTTP status and the envelope of a signed-in POST (a GET without a body).
    std::pair<int, QJsonObject> post(const QString &path, const std::optional<QJsonObject> &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        request.setRawHeader("session-token", kFixtureToken.toUtf8());
        std::unique_ptr<QNetworkReply> reply(body ? network.post(request, QJsonDocument(*body).toJson(QJsonDocument::Compact))
                                                  : network.get(request));
        zt::runUntil([&] { return reply->isFinished(); });
        return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
                QJsonDocument::fromJson(reply->readAll()).object()};
    }
    QStringList favouriteWords()
    {
        const auto [status, reply] = post(QStringLiteral("/api/favorites/words/list"), QJsonObject{{"current", 1}, {"size", 100}});
        QStringList words;
        for (const QJsonValue &record : reply[QStringLiteral("data")][QStringLiteral("records")].toArray())
            words << record[QStringLiteral("wordId")].toString();
        return words;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backend.sqlite"));
    std::unique_ptr<zt::StandInStore> store;
    zt::StandInBackend backend;
    QNetworkAccessManager network;
};

void expectServerError(const std::pair<int, QJsonObject> &answer)
{
    EXPECT_EQ(answer.first, 500);
    EXPECT_EQ(answer.second.value(QStringLiteral("success")), false);
    EXPECT_EQ(zt::codeOf(answer.second), 5000);
    EXPECT_EQ(answer.second.value(QStringLiteral("message")), QStringLiteral("服务器内部错误"));
}

} // namespace

// A write that another program's lock keeps out is answered as a server error and leaves nothing
// behind; once the lock is gone the same write goes through. A lock that keeps even reads out
// gives a server error too, not a session that is over (which would sign the learner out).
TEST_F(StandInStoreFailureTest, AFailedWriteOrReadIsAnsweredAsAServerError)
{
    const QJsonObject favourite{{"categoryId", 1}, {"wordType", "word"}, {"wordId", "rw-locked"}};
    ASSERT_FALSE(favouriteWords().isEmpty());
    {
        OtherProgram writer(path, "BEGIN IMMEDIATE");
        expectServerError(post(QStringLiteral("/api/favorites/words/favorite"), favourite));
        expectServerError(post(QStringLiteral("/api/favorites/categories/create"), QJsonObject{{"categoryName", "锁住时"}}));
    }
    EXPECT_FALSE(favouriteWords().contains(QStringLiteral("rw-locked")));
    {
        OtherProgram holder(path, "BEGIN EXCLUSIVE");
        expectServerError(post(QStringLiteral("/api/favorites/words/list"), QJsonObject{{"current", 1}, {"size", 100}}));
        expectServerError(post(QStringLiteral("/api/auth/userInfo"), std::nullopt));
    }
    const auto [status, reply] = post(QStringLiteral("/api/favorites/words/favorite"), favourite);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(zt::codeOf(reply), 2000);
    EXPECT_TRUE(favouriteWords().contains(QStringLiteral("rw-locked")));
}

// Two programs drawing numbers from one counter of one file, at the same time, never draw the
// same number and never fail (each waits for the other's lock).
TEST(StandInStoreTest, TwoProgramsOnOneFileNeverDrawTheSameId)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("backend.sqlite"));
    constexpr int kEach = 150;
    QList<qint64> drawn[2];
    const auto program = [&](QList<qint64> *numbers) {
        zt::StandInStore store(path);
        zt::StandInDocuments documents(store, QStringLiteral("ids"));
        for (int i = 0; i < kEach; ++i)
            numbers->append(documents.nextId(QStringLiteral("note"), 9000));
    };
    std::thread first(program, &drawn[0]);
    std::thread second(program, &drawn[1]);
    first.join();
    second.join();
    const QList<qint64> all = drawn[0] + drawn[1];
    const QSet<qint64> distinct(all.cbegin(), all.cend());
    EXPECT_EQ(distinct.size(), 2 * kEach);
    EXPECT_FALSE(distinct.contains(0));
    EXPECT_EQ(*std::min_element(all.cbegin(), all.cend()), 9001);
    EXPECT_EQ(*std::max_element(all.cbegin(), all.cend()), 9000 + 2 * kEach);
}
