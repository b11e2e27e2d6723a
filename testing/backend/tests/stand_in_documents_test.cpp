/*
 * Pins down how per-user JSON documents and numbered counters behave on top of a shared store.
 * Each test makes its own store and then one or more document objects bound to a feature name.
 * Objects with the same name on one store see the same seeding state and counters, while another
 * name is kept apart.
 */
#include <gtest/gtest.h>

#include "stand_in_documents.h"
#include "stand_in_store.h"

#include <QStringList>

namespace {

// Keeps the order of the list, so comparing the result checks the order too.
QStringList keysOf(const QList<zt::StandInDocument> &documents)
{
    QStringList keys;
    for (const zt::StandInDocument &document : documents)
        keys << document.key;
    return keys;
}

} // namespace

TEST(StandInDocumentsTest, ASeedRunsOncePerUserAndNeverOverWhatTheUserChanged)
{
    zt::StandInStore store;
    // Records each run of a seed, across both document objects below.
    QList<qint64> seeded;
    zt::StandInDocuments documents(store, QStringLiteral("notes"), [&](qint64 userId) {
        seeded << userId;
        return QList<zt::StandInDocument>{{userId, QStringLiteral("note/1"), {{"text", "from the data"}}}};
    });

    // The first access for user 7 runs the seed, without a separate call.
    EXPECT_EQ(documents.find(7, QStringLiteral("note/1"))->value("text"), "from the data");
    ASSERT_TRUE(documents.remove(7, QStringLiteral("note/1")));
    // A second seeding would bring the note back. It stays removed, and the seed has still run
    // once.
    EXPECT_FALSE(documents.find(7, QStringLiteral("note/1")));
    EXPECT_EQ(seeded, QList<qint64>{7});

    // Another feature object on the same database has met the user too; another user is new.
    zt::StandInDocuments again(store, QStringLiteral("notes"), [&](qint64 userId) {
        seeded << userId;
        return QList<zt::StandInDocument>{};
    });
    EXPECT_TRUE(again.list(7, QStringLiteral("note/")).isEmpty());
    EXPECT_TRUE(again.list(8, QStringLiteral("note/")).isEmpty());
    // The 7 comes from the first object and the 8 from the second. An empty seed counts as a run
    // too.
    EXPECT_EQ(seeded, (QList<qint64>{7, 8}));
}

TEST(StandInDocumentsTest, ListsKeepTheFirstWrittenOrderAndStayWithinFeatureUserAndPrefix)
{
    zt::StandInStore store;
    zt::StandInDocuments books(store, QStringLiteral("books"));
    zt::StandInDocuments other(store, QStringLiteral("other"));
    books.put(1, QStringLiteral("book/b"), {{"n", 1}});
    books.put(1, QStringLiteral("book/a"), {{"n", 1}});
    books.put(1, QStringLiteral("record/a"), {});
    books.put(2, QStringLiteral("book/c"), {});
    other.put(1, QStringLiteral("book/z"), {});
    // Written again: the new content in the old place.
    books.put(1, QStringLiteral("book/b"), {{"n", 2}});

    const QList<zt::StandInDocument> mine = books.list(1, QStringLiteral("book/"));
    // Sorted by key, "book/a" would come first.
    EXPECT_EQ(keysOf(mine), (QStringList{"book/b", "book/a"}));
    EXPECT_EQ(mine.first().json.value("n"), 2);
    EXPECT_EQ(keysOf(books.listAll(QStringLiteral("book/"))), (QStringList{"book/b", "book/a", "book/c"}));
    EXPECT_EQ(books.findAny(QStringLiteral("book/c"))->userId, 2);
    EXPECT_FALSE(books.findAny(QStringLiteral("book/z")));
    // The key exists, but it belongs to user 1, so nothing is removed for user 2.
    EXPECT_FALSE(books.remove(2, QStringLiteral("book/a")));
}

TEST(StandInDocumentsTest, CountersStartAboveTheirFloorAndNeverGiveANumberTwice)
{
    zt::StandInStore store;
    zt::StandInDocuments documents(store, QStringLiteral("ids"));
    EXPECT_EQ(documents.nextId(QStringLiteral("note"), 9000), 9001);
    EXPECT_EQ(documents.nextId(QStringLiteral("note"), 9000), 9002);
    // A floor raised later (a data file with higher ids) moves the counter above it.
    EXPECT_EQ(documents.nextId(QStringLiteral("note"), 9500), 9501);
    // Each counter name counts on its own.
    EXPECT_EQ(documents.nextId(QStringLiteral("other"), 0), 1);
    zt::StandInDocuments sameFeature(store, QStringLiteral("ids"));
    // The next number is one above the larger of the last number and the floor: 9501 and 9000 give
    // 9502.
    EXPECT_EQ(sameFeature.nextId(QStringLiteral("note"), 9000), 9502);
}
