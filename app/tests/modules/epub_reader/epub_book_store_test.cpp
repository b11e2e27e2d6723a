// The book record's JSON form and the store of records and imported copies.
#include "epub_fixture.h"

#include "modules/epub_reader/models/epub_book_model.h"
#include "modules/epub_reader/services/epub_storage_service.h"

#include "base/sp_service.h"

#include "folders.h"

#include <QFileInfo>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

EpubBookModel sample(const QString &id, const QString &title, const QDateTime &read)
{
    EpubBookModel book;
    book.id = id;
    book.title = title;
    book.author = QStringLiteral("Анна Петрова");
    book.filePath = QStringLiteral("/books/") + id + QStringLiteral(".epub");
    book.lastReadTime = read;
    book.importTime = read;
    return book;
}

QDateTime at(int hour, int minute = 0) { return QDateTime(QDate(2024, 5, 1), QTime(hour, minute, 12, 345)); }

} // namespace

TEST(EpubBookModelTest, WritesTheTwentyKeysInOrderWithNullsAndLocalDates)
{
    EpubBookModel book = sample(QStringLiteral("42"), QStringLiteral("Лето у бабушки"), at(8, 30));
    book.subjects = {QStringLiteral("Детство")};
    const Json json = book.toJson();
    std::vector<std::string> keys;
    for (const auto &[key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "title", "author", "coverPath", "filePath", "lastReadTime",
                                             "currentChapterIndex", "currentPosition", "totalChapters", "fileSize",
                                             "importTime", "description", "publisher", "language", "subjects",
                                             "publishDate", "rights", "contributor", "identifier", "source"}));
    EXPECT_EQ(json["lastReadTime"], "2024-05-01T08:30:12.345");
    EXPECT_TRUE(json["coverPath"].is_null());
    EXPECT_EQ(json["subjects"], Json::array({"Детство"}));
    EXPECT_EQ(EpubBookModel::fromJson(json), book) << "the JSON form reads back as the same record";
}

TEST(EpubBookModelTest, DecodesWithDefaultsAndRefusesBadEntries)
{
    const std::string base = R"("id":"1","title":"Книга","filePath":"/b/1.epub","lastReadTime":"2024-05-01T08:30:12.345","importTime":"2024-05-01T08:30:12")";
    const EpubBookModel minimal = EpubBookModel::fromJson(Json::parse("{" + base + "}"));
    EXPECT_EQ(minimal.currentChapterIndex, 0);
    EXPECT_EQ(minimal.currentPosition, 0);
    EXPECT_EQ(minimal.totalChapters, 0);
    EXPECT_EQ(minimal.fileSize, 0);
    EXPECT_TRUE(minimal.subjects.isEmpty());
    EXPECT_FALSE(minimal.author.has_value());
    EXPECT_FALSE(minimal.hasMetadata());

    struct Case
    {
        const char *name;
        std::string json;
        bool decodes;
    };
    const std::vector<Case> cases{
        {"no title", R"({"id":"1","filePath":"/b","lastReadTime":"2024-05-01T08:30:12","importTime":"2024-05-01T08:30:12"})", false},
        {"bad date", "{" + base.substr(0, base.find("\"lastReadTime\"")) + R"("lastReadTime":"gestern","importTime":"2024-05-01T08:30:12"})", false},
        {"index as text", "{" + base + R"(,"currentChapterIndex":"3"})", false},
        {"index as real", "{" + base + R"(,"currentChapterIndex":2.5})", false},
        {"subject not text", "{" + base + R"(,"subjects":["a",1]})", false},
        {"author not text", "{" + base + R"(,"author":7})", false},
        {"nulls count as absent", "{" + base + R"(,"author":null,"fileSize":null,"subjects":null})", true},
        {"microseconds", "{" + base.substr(0, base.find("\"lastReadTime\"")) + R"("lastReadTime":"2024-05-01T08:30:12.345678","importTime":"2024-05-01T08:30:12"})", true},
        {"zoned time", "{" + base.substr(0, base.find("\"lastReadTime\"")) + R"("lastReadTime":"2024-05-01T08:30:12Z","importTime":"2024-05-01T08:30:12+08:00"})", true},
    };
    for (const Case &c : cases) {
        bool decoded = true;
        try {
            EpubBookModel::fromJson(Json::parse(c.json));
        } catch (const DecodeError &) {
            decoded = false;
        }
        EXPECT_EQ(decoded, c.decodes) << c.name;
    }
    const QDateTime micro = EpubBookModel::parseDateTime(QStringLiteral("2024-05-01T08:30:12.345678"));
    EXPECT_EQ(micro.time().msec(), 346) << "microseconds round to the millisecond";
    EXPECT_EQ(EpubBookModel::parseDateTime(QStringLiteral("2024-05-01T08:30:12Z")).toUTC().time().hour(), 8);

    // Both of ISO 8601's forms read, to the same instant; what is no date-time does not.
    const QDateTime utc(QDate(2024, 5, 1), QTime(0, 30, 12, 345), QTimeZone::utc());
    struct Form
    {
        const char *text;
        QDateTime expected;
    };
    const std::vector<Form> forms{
        {"2024-05-01T08:30:12.345+08:00", utc},
        {"20240501T083012.345+0800", utc},
        {"20240501T003012,345Z", utc},
        {"20240501T083012.345+08", utc},
        {"20240501T0830", QDateTime(QDate(2024, 5, 1), QTime(8, 30))},
        {"20240501 083012", QDateTime(QDate(2024, 5, 1), QTime(8, 30, 12))},
        {"2024050108", {}},
        {"20240501T08301", {}},
        {"20241301T083012", {}},
    };
    for (const Form &f : forms) {
        const QDateTime read = EpubBookModel::parseDateTime(QString::fromLatin1(f.text));
        EXPECT_EQ(read.isValid(), f.expected.isValid()) << f.text;
        if (f.expected.isValid())
            EXPECT_EQ(read.toMSecsSinceEpoch(), f.expected.toMSecsSinceEpoch()) << f.text;
    }
}

TEST(EpubBookModelTest, CopyWithKeepsIdentityAndHasMetadataCountsSubjects)
{
    const EpubBookModel book = sample(QStringLiteral("1"), QStringLiteral("Книга"), at(9));
    EXPECT_EQ(book.copyWith(), book);
    EpubBookChanges changes;
    changes.currentChapterIndex = 3;
    changes.subjects = QStringList{QStringLiteral("Деревня")};
    const EpubBookModel changed = book.copyWith(changes);
    EXPECT_EQ(changed.currentChapterIndex, 3);
    EXPECT_EQ(changed.id, book.id);
    EXPECT_EQ(changed.author, book.author) << "an unset field keeps its value";
    EXPECT_TRUE(changed.hasMetadata()) << "subjects alone count as metadata";
    EXPECT_FALSE(book.hasMetadata()) << "title and author do not";
}

class EpubStoreTest : public EpubTest
{
protected:
    EpubStorageService store;
    void seed(const QStringList &texts) { ASSERT_TRUE(drive(sp->setList(EpubStorageService::storageKey, texts)).value_or(false)); }
    QList<EpubBookModel> all() { return drive(store.getAllBooks()).value_or(QList<EpubBookModel>{}); }
};

TEST_F(EpubStoreTest, ListsLatestReadFirstSkipsBrokenEntriesAndKeepsThemOnEveryWrite)
{
    seed({sample(QStringLiteral("a"), QStringLiteral("Первая"), at(8)).toJsonText(), QStringLiteral("{\"id\":\"x\"}"),
          QStringLiteral("not json"), sample(QStringLiteral("b"), QStringLiteral("Вторая"), at(10)).toJsonText()});
    QList<EpubBookModel> books = all();
    ASSERT_EQ(books.size(), 2);
    EXPECT_EQ(books[0].id, QStringLiteral("b"));
    EXPECT_EQ(books[1].id, QStringLiteral("a"));
    EXPECT_EQ(sp->getList(EpubStorageService::storageKey).size(), 4) << "a read writes nothing";

    // Replacing keeps the place; an unknown id is appended.
    EpubBookModel renamed = books[1];
    renamed.totalChapters = 9;
    EXPECT_TRUE(drive(store.saveBook(renamed)).value_or(false));
    EXPECT_TRUE(drive(store.saveBook(sample(QStringLiteral("c"), QStringLiteral("Третья"), at(7)))).value_or(false));
    QStringList stored = sp->getList(EpubStorageService::storageKey);
    ASSERT_EQ(stored.size(), 5) << "the entries that do not read are kept";
    EXPECT_TRUE(stored[1].contains(QStringLiteral("\"totalChapters\":9")));
    EXPECT_TRUE(stored[2].contains(QStringLiteral("\"id\":\"c\"")));
    EXPECT_EQ(stored.mid(3), (QStringList{QStringLiteral("{\"id\":\"x\"}"), QStringLiteral("not json")})) << "as they were";

    // Deleting and saving progress keep them too.
    EXPECT_TRUE(drive(store.deleteBook(QStringLiteral("c"))).value_or(false));
    EXPECT_TRUE(drive(store.updateReadingProgress(QStringLiteral("a"), 2, 3)).value_or(false));
    stored = sp->getList(EpubStorageService::storageKey);
    ASSERT_EQ(stored.size(), 4);
    EXPECT_EQ(stored.mid(2), (QStringList{QStringLiteral("{\"id\":\"x\"}"), QStringLiteral("not json")}));
    EXPECT_EQ(all().size(), 2);
}

TEST_F(EpubStoreTest, ProgressLookupAndDeletion)
{
    seed({sample(QStringLiteral("a"), QStringLiteral("Первая"), at(8)).toJsonText()});
    time.clock.setNow(at(12));
    EXPECT_FALSE(drive(store.updateReadingProgress(QStringLiteral("zz"), 1, 1)).value_or(true));
    EXPECT_TRUE(drive(store.updateReadingProgress(QStringLiteral("a"), 4, 2)).value_or(false));
    const std::optional<EpubBookModel> book = drive(store.getBookById(QStringLiteral("a"))).value_or(std::nullopt);
    ASSERT_TRUE(book.has_value());
    EXPECT_EQ(book->currentChapterIndex, 4);
    EXPECT_EQ(book->currentPosition, 2);
    EXPECT_EQ(book->lastReadTime, at(12));
    EXPECT_FALSE(drive(store.getBookById(QStringLiteral("zz"))).value_or(std::nullopt).has_value());

    EXPECT_TRUE(drive(store.deleteBook(QStringLiteral("zz"))).value_or(false)) << "an unknown id is no error";
    EXPECT_EQ(all().size(), 1);
    EXPECT_TRUE(drive(store.deleteBook(QStringLiteral("a"))).value_or(false));
    EXPECT_TRUE(all().isEmpty());
}

TEST_F(EpubStoreTest, AnEntryThatIsNoListFailsEveryOperationWithoutThrowingOrBeingOverwritten)
{
    ASSERT_TRUE(drive(sp->setString(EpubStorageService::storageKey, QStringLiteral("damaged"))).value_or(false));
    // drive() fails the test when a call throws.
    EXPECT_TRUE(all().isEmpty());
    EXPECT_EQ(drive(store.saveBook(sample(QStringLiteral("a"), QStringLiteral("Первая"), at(8)))), std::optional(false));
    EXPECT_EQ(drive(store.deleteBook(QStringLiteral("a"))), std::optional(false));
    EXPECT_EQ(drive(store.updateReadingProgress(QStringLiteral("a"), 1, 1)), std::optional(false));
    const auto lookup = drive(store.getBookById(QStringLiteral("a")));
    ASSERT_TRUE(lookup.has_value());
    EXPECT_FALSE(lookup->has_value());
    EXPECT_EQ(sp->getString(EpubStorageService::storageKey), QStringLiteral("damaged")) << "no write replaced it";
}

TEST_F(EpubStoreTest, CopiesRenameOnceWhenTheNameIsTaken)
{
    time.clock.setNow(QDateTime::fromMSecsSinceEpoch(1714552212345));
    const QString picked = folders.root() + QStringLiteral("/picked");
    QDir().mkpath(picked);
    struct Case
    {
        QString name;
        QString second;
    };
    for (const Case &c : {Case{QStringLiteral("novel.epub"), QStringLiteral("novel_1714552212345.epub")},
                          Case{QStringLiteral("novel"), QStringLiteral("novel_1714552212345")}}) {
        QFile source(picked + u'/' + c.name);
        ASSERT_TRUE(source.open(QIODevice::WriteOnly));
        source.write("PK");
        source.close();
        const auto first = drive(store.copyEpubFile(source.fileName())).value_or(std::nullopt);
        const auto second = drive(store.copyEpubFile(source.fileName())).value_or(std::nullopt);
        ASSERT_TRUE(first && second) << c.name.toStdString();
        EXPECT_EQ(QFileInfo(*first).fileName(), c.name);
        EXPECT_EQ(QFileInfo(*second).fileName(), c.second);
        EXPECT_EQ(QFileInfo(*first).absolutePath(), EpubStorageService::booksFolder());
        EXPECT_FALSE(drive(store.copyEpubFile(source.fileName())).value_or(std::nullopt).has_value())
            << "only one renaming is tried";
    }
    EXPECT_FALSE(drive(store.copyEpubFile(picked + QStringLiteral("/missing.epub"))).value_or(std::nullopt).has_value());
}

TEST_F(EpubStoreTest, OwnFilesAreOnlyThoseInsideTheBookFolders)
{
    const QString inside = EpubStorageService::coversFolder() + QStringLiteral("/1.jpg");
    const QString outside = folders.root() + QStringLiteral("/elsewhere.jpg");
    for (const QString &path : {inside, outside}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    const QString link = EpubStorageService::booksFolder() + QStringLiteral("/link.epub");
    ASSERT_TRUE(QFile::link(outside, link));
    EXPECT_TRUE(EpubStorageService::isOwnFile(inside));
    EXPECT_FALSE(EpubStorageService::isOwnFile(outside));
    EXPECT_FALSE(EpubStorageService::isOwnFile(link)) << "a link in the folder to a file outside it";
    EXPECT_FALSE(EpubStorageService::isOwnFile(EpubStorageService::booksFolder() + QStringLiteral("/../elsewhere.jpg")));
}
