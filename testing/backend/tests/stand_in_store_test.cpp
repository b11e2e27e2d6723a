#include <gtest/gtest.h>

#include "backend_client.h"
#include "build_paths.h"
#include "dictionary_standins.h"
#include "endpoint_registry.h"
#include "fixture_account.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"
#include "tts_standins.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <optional>
#include <stdexcept>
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

// A second route for a method and path is refused, so that no endpoint silently answers in
// another's place; a test or endpoint that means to take a route's place says so.
TEST(StandInBackendRoutes, ASecondRouteIsRefusedAndAReplacementSaysSo)
{
    zt::StandInBackend backend;
    const auto answer = [](int code) {
        return [code](const zt::RecordedRequest &) { return zt::StandInReply::object({{"code", code}}); };
    };
    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/x"), answer(1));
    EXPECT_THROW(backend.addRoute(QStringLiteral("post"), QStringLiteral("/api/x"), answer(2)), std::logic_error);
    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/x"), answer(3));
    ASSERT_TRUE(backend.start());
    zt::BackendClient client(backend.baseUrl());
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/x"), {})), 1) << "the first route still answers";
    backend.replaceRoute(QStringLiteral("POST"), QStringLiteral("/api/x"), answer(4));
    EXPECT_EQ(zt::codeOf(client.post(QStringLiteral("/api/x"), {})), 4);
    EXPECT_EQ(zt::codeOf(client.get(QStringLiteral("/api/x"))), 3);

    // Every feature together registers each route once, and a feature installed again over its
    // own routes replaces them.
    zt::StandInBackend all;
    EXPECT_NO_THROW(zt::addAllEndpoints(all));
    EXPECT_THROW(zt::addEndpoints(all, QStringLiteral("favorites")), std::logic_error);
    EXPECT_NO_THROW(zt::replaceEndpoints(all, QStringLiteral("favorites")));
}

// Every path the application asks for ("/api/…" in its sources) has a route on the stand-in
// backend or on its language-analysis host; a path written with a trailing "/" is the start of
// paths with an id after it.
TEST(StandInBackendRoutes, EveryPathTheClientAsksForHasAStandInRoute)
{
    zt::StandInBackend backend;
    zt::addAllEndpoints(backend);
    zt::addEdgeTtsProxyRoutes(backend);
    zt::addEdgeTtsV2ProxyRoutes(backend);
    zt::StandInBackend analysis;
    zt::addLanguageAnalysisEndpoints(analysis);
    QStringList served;
    for (const QString &route : backend.routes() + analysis.routes())
        served << route.section(u' ', 1);

    static const QRegularExpression literal(QStringLiteral("\"(/api/[A-Za-z0-9_./-]*)\""));
    const QString app = QString::fromUtf8(zorkamoSourceDir()) + QStringLiteral("/app");
    QMap<QString, QString> asked; // path -> a file that asks for it
    QDirIterator files(app, {QStringLiteral("*.cpp"), QStringLiteral("*.h"), QStringLiteral("*.qml")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        if (file.startsWith(app + QStringLiteral("/tests/")))
            continue;
        QFile source(file);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(source.readAll());
        for (auto match = literal.globalMatch(text); match.hasNext();)
            asked.insert(match.next().captured(1), QDir(app).relativeFilePath(file));
    }
    ASSERT_GT(asked.size(), 80) << "the scan found the client's paths";
    for (auto it = asked.cbegin(); it != asked.cend(); ++it) {
        const QString &path = it.key();
        const bool found = path.endsWith(u'/')
            ? std::any_of(served.cbegin(), served.cend(), [&](const QString &route) { return route.startsWith(path); })
            : served.contains(path);
        EXPECT_TRUE(found) << path.toStdString() << " (" << it.value().toStdString() << ") has no stand-in route";
    }
}
