/*
 * Drives the wordbook endpoints over HTTP against a backend started for each test: adding a book,
 * listing a user's books, reading the catalogue and paging through words. The fixture's post
 * carries the requests, add and booksOf build on it, and flatten turns the grouped catalogue into
 * one list of books. The tests cross-check the endpoints, for example the catalogue's "isAdded"
 * marks against the user's own list, and its word counts against the words served. A second user,
 * created in SetUp without any books, shows that additions stay with the account that made them.
 */
#include <gtest/gtest.h>

#include "endpoint_registry.h"
#include "fixture_account.h"
#include "harness.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

#include <algorithm>
#include <memory>

namespace {

const QString kAdd = QStringLiteral("/api/wordbooks/add");
// In the catalogue, not among the fixture user's starting books.
const QString kNewBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e404");
// One of the fixture user's starting books.
const QString kOwnedBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

class WordbookStoreEndpointsTest : public ::testing::Test
{
protected:
    // Only the vocabulary endpoints are registered. Accounts are created straight in the backend's
    // store, so no sign-up or sign-in endpoint is needed to get a token.
    void SetUp() override
    {
        ASSERT_TRUE(started);
        zt::addEndpoints(backend, QStringLiteral("vocabulary"));
        zt::StandInAccounts accounts(backend.store());
        const auto other = accounts.create(QStringLiteral("fox@example.com"), QStringLiteral("pass-5678"),
                                           QStringLiteral("小狐"), QString(), 1);
        ASSERT_TRUE(other);
        otherToken = accounts.openSession(*other);
    }

    // Takes the body as raw bytes, so that a test can send malformed JSON or a wrongly typed id;
    // the overload with a QString wraps a book id in a proper body.
    QJsonObject add(const QString &token, const QByteArray &body) { return post(kAdd, token, body); }
    // Waits in the event loop until the reply has finished. An empty token sends no session
    // header, and a reply that is not a JSON object gives an empty object.
    QJsonObject post(const QString &path, const QString &token, const QByteArray &body)
    {
        QNetworkRequest request(QUrl(backend.baseUrl() + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        if (!token.isEmpty())
            request.setRawHeader("session-token", token.toUtf8());
        std::unique_ptr<QNetworkReply> reply(network.post(request, body));
        zt::runUntil([&] { return reply->isFinished(); });
        return QJsonDocument::fromJson(reply->readAll()).object();
    }
    QJsonObject add(const QString &token, const QString &bookId)
    {
        return add(token, QJsonDocument(QJsonObject{{QStringLiteral("wordbookId"), bookId}}).toJson(QJsonDocument::Compact));
    }
    // A missing code reads as 0, which none of the tests expects.
    static int codeOf(const QJsonObject &reply) { return reply.value(QStringLiteral("code")).toInt(); }
    // Keeps the order of the reply, which the tests compare along with the ids.
    QStringList booksOf(const QString &token)
    {
        QStringList ids;
        const QJsonObject reply = post(QStringLiteral("/api/wordbooks/userWordbooks"), token, "{}");
        for (const QJsonValue &book : reply.value(QStringLiteral("data")).toArray())
            ids << book.toObject().value(QStringLiteral("wordbookId")).toString();
        return ids;
    }

    zt::StandInBackend backend;
    // Initialised in declaration order, so it has to follow the backend it starts.
    const bool started = backend.start();
    QNetworkAccessManager network;
    QString otherToken;
};

TEST_F(WordbookStoreEndpointsTest, AddsACatalogueBookOncePerUser)
{
    const QJsonObject first = add(kFixtureToken, kNewBook);
    EXPECT_EQ(codeOf(first), 2000);
    EXPECT_EQ(first.value(QStringLiteral("message")).toString(), QStringLiteral("添加成功"));
    // The second add of the same book by the same user is refused with 4009, not silently
    // accepted.
    EXPECT_EQ(codeOf(add(kFixtureToken, kNewBook)), 4009);
    // A starting book counts as added; another user's list is their own.
    EXPECT_EQ(codeOf(add(kFixtureToken, kOwnedBook)), 4009);
    // The book that was just refused for the fixture user is accepted here, so the duplicate check
    // is made per user.
    EXPECT_EQ(codeOf(add(otherToken, kOwnedBook)), 2000);
    EXPECT_EQ(codeOf(add(otherToken, kNewBook)), 2000);
    // The added books are the user's books from then on.
    EXPECT_EQ(booksOf(otherToken), (QStringList{kOwnedBook, kNewBook}));
    // The fixture user has starting books as well, so only the presence of the new one is checked,
    // not the whole list.
    EXPECT_TRUE(booksOf(kFixtureToken).contains(kNewBook));
}

TEST_F(WordbookStoreEndpointsTest, RefusesBadRequests)
{
    struct Case { const char *name; QString token; QByteArray body; int code; };
    // The two session cases carry a valid body, so 2001 can only come from the token. Missing,
    // blank and non-text ids share 2006 with a body that is not JSON; a well-formed id that
    // matches no book gets 4004.
    const Case cases[] = {
        {"no session", QString(), R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e404"})", 2001},
        {"unknown session", QStringLiteral("not-a-session"), R"({"wordbookId":"66f1a3c0b2d4e6f8a0c2e404"})", 2001},
        {"no id", kFixtureToken, "{}", 2006},
        {"blank id", kFixtureToken, R"({"wordbookId":"  "})", 2006},
        {"id not a text", kFixtureToken, R"({"wordbookId":404})", 2006},
        {"not JSON", kFixtureToken, "wordbookId=1", 2006},
        {"unknown book", kFixtureToken, R"({"wordbookId":"no-such-book"})", 4004},
    };
    // Expectations are not fatal, so one wrong answer does not hide the remaining cases; the name
    // tells them apart in the output.
    for (const Case &c : cases)
        EXPECT_EQ(codeOf(add(c.token, c.body)), c.code) << c.name;
}

} // namespace

namespace {

const QString kAll = QStringLiteral("/api/wordbooks/allWordbooks");

// Every book of the catalogue reply, with its group's category.
QList<QJsonObject> flatten(const QJsonObject &reply)
{
    QList<QJsonObject> books;
    for (const QJsonValue &bean : reply.value(QStringLiteral("data")).toArray())
        for (const QJsonValue &book : bean.toObject().value(QStringLiteral("wordbooks")).toArray()) {
            // The group's category goes into a copy under a key of its own, next to the book's own
            // "category", so that a test can compare the two.
            QJsonObject copy = book.toObject();
            copy.insert(QStringLiteral("group"), bean.toObject().value(QStringLiteral("category")));
            books.append(copy);
        }
    return books;
}

bool listed(const QJsonObject &book)
{
    // QJsonValue compares type as well as value: a true or a text "1" differs from the number 1,
    // so such books count as hidden. A missing review state reads as an empty text and fails the
    // second test.
    return book.value(QStringLiteral("isPublic")) == QJsonValue(1)
        && book.value(QStringLiteral("reviewStatus")).toString() == QLatin1String("approved");
}

TEST_F(WordbookStoreEndpointsTest, CatalogueGroupsEveryBookByCategory)
{
    const QJsonObject reply = post(kAll, kFixtureToken, "{}");
    ASSERT_EQ(codeOf(reply), 2000);
    // One group per category; a book with a malformed "isPublic" comes alone in a group of its own.
    QStringList categories;
    for (const QJsonValue &value : reply.value(QStringLiteral("data")).toArray()) {
        const QJsonObject bean = value.toObject();
        const QJsonArray books = bean.value(QStringLiteral("wordbooks")).toArray();
        // Finds a group with a book whose "isPublic" is not a number; a missing field counts too.
        const bool odd = std::any_of(books.begin(), books.end(),
                                     [](const QJsonValue &b) { return !b.toObject().value(QStringLiteral("isPublic")).isDouble(); });
        // Groups of malformed books are left out of the category list, since their category may
        // repeat that of an ordinary group and would break the uniqueness check below.
        if (odd)
            EXPECT_EQ(books.size(), 1);
        else
            categories << bean.value(QStringLiteral("category")).toString();
    }
    // The set drops repeats, so the sizes match only when no category heads two ordinary groups.
    EXPECT_EQ(categories.size(), QSet<QString>(categories.begin(), categories.end()).size());
    EXPECT_GE(categories.size(), 8);
    EXPECT_TRUE(categories.contains(QStringLiteral("其它")));

    const QList<QJsonObject> books = flatten(reply);
    int shown = 0;
    int hidden = 0;
    QSet<QString> ids;
    for (const QJsonObject &book : books) {
        const QString id = book.value(QStringLiteral("wordbookId")).toString();
        // The ids are gathered across all groups, so a book that stands in two categories is
        // caught here.
        EXPECT_FALSE(ids.contains(id)) << id.toStdString();
        ids.insert(id);
        EXPECT_EQ(book.value(QStringLiteral("group")), book.value(QStringLiteral("category"))) << id.toStdString();
        // The catalogue must not carry the word lists; it gives a "wordCount", and the words come
        // from their own endpoint.
        EXPECT_FALSE(book.contains(QStringLiteral("wordIds")));
        // The catalogue returns hidden books as well, so telling them apart is left to whoever
        // reads it.
        listed(book) ? ++shown : ++hidden;
    }
    EXPECT_GE(shown, 45);
    // Private, unreviewed, without a review state, and public as true or as the text "1".
    EXPECT_EQ(hidden, 5);
    // Each malformed kind is looked for by itself, because the total of five alone would not show
    // that all of them are present.
    const auto hasHidden = [&](auto test) { return std::any_of(books.begin(), books.end(), test); };
    EXPECT_TRUE(hasHidden([](const QJsonObject &b) { return b.value(QStringLiteral("isPublic")) == QJsonValue(true); }));
    EXPECT_TRUE(hasHidden([](const QJsonObject &b) { return b.value(QStringLiteral("isPublic")) == QJsonValue(QStringLiteral("1")); }));
    EXPECT_TRUE(hasHidden([](const QJsonObject &b) { return !b.contains(QStringLiteral("reviewStatus")); }));
}

TEST_F(WordbookStoreEndpointsTest, CatalogueMarksTheUsersBooksAdded)
{
    // Collects the marked books in catalogue order. An empty token asks for the catalogue without
    // a session.
    const auto addedIds = [&](const QString &token) {
        QStringList ids;
        for (const QJsonObject &book : flatten(post(kAll, token, "{}")))
            if (book.value(QStringLiteral("isAdded")).toBool())
                ids << book.value(QStringLiteral("wordbookId")).toString();
        return ids;
    };
    // Compares ordered lists, so the catalogue and the user's own list must agree in order as well
    // as in content.
    EXPECT_EQ(addedIds(kFixtureToken), booksOf(kFixtureToken));
    EXPECT_TRUE(addedIds(otherToken).isEmpty());
    EXPECT_TRUE(addedIds(QString()).isEmpty());
    const QString storeBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e501");
    ASSERT_EQ(codeOf(add(otherToken, storeBook)), 2000);
    // The mark is worked out per user and follows an addition at the next request.
    EXPECT_EQ(addedIds(otherToken), QStringList{storeBook});
}

TEST_F(WordbookStoreEndpointsTest, StoreBooksServeTheirWordsAndHiddenOnesCannotBeAdded)
{
    for (const QJsonObject &book : flatten(post(kAll, kFixtureToken, "{}"))) {
        const QString id = book.value(QStringLiteral("wordbookId")).toString();
        // A hidden book is visible in the catalogue, yet adding it gets the same 4004 as an id
        // that does not exist.
        if (!listed(book)) {
            EXPECT_EQ(codeOf(add(kFixtureToken, id)), 4004) << book.value(QStringLiteral("title")).toString().toStdString();
            continue;
        }
        const QJsonObject page = post(QStringLiteral("/api/wordbooks/words"), kFixtureToken,
                                      QJsonDocument(QJsonObject{{"wordbookId", id}, {"page", 1}, {"pageSize", 100}}).toJson());
        // Fatal, because the counts below mean nothing without a valid page; the first failing
        // book ends the test.
        ASSERT_EQ(codeOf(page), 2000) << id.toStdString();
        const QJsonObject data = page.value(QStringLiteral("data")).toObject();
        const int count = book.value(QStringLiteral("wordCount")).toInt();
        EXPECT_GT(count, 0) << id.toStdString();
        // The total is the size of the whole book, not of the page.
        EXPECT_EQ(data.value(QStringLiteral("totalCount")).toInt(), count) << id.toStdString();
        // Counts only entries with a non-empty word, so blank placeholders cannot make up the
        // number.
        int served = 0;
        for (const QJsonValue &word : data.value(QStringLiteral("words")).toArray())
            served += word.toObject().value(QStringLiteral("word")).toString().isEmpty() ? 0 : 1;
        // One page holds at most 100 words: a book of 250 has to serve 100 here, a book of 40 all
        // 40.
        EXPECT_EQ(served, std::min(100, count)) << id.toStdString();
    }
}

} // namespace
