#include <gtest/gtest.h>

#include "reading_fixture.h"
#include "toast_recorder.h"

#include "modules/reading/history/reading_history_controller.h"
#include "modules/reading/history/reading_history_service.h"

#include "base/sp_service.h"

#include "container.h"
#include "clock.h"
#include "preferences_store.h"

#include <QDir>
#include <QFile>

using namespace std::chrono_literals;

namespace {

Article articleNamed(const QString &id, ArticleCategory category = ArticleCategory::news)
{
    Article::Fields fields;
    fields.id = id;
    fields.title = QStringLiteral("Статья ") + id;
    fields.excerpt = QStringLiteral("Кратко.");
    fields.content = QStringLiteral("Длинный текст, которого история не хранит.");
    fields.category = category;
    fields.difficulty = ArticleDifficulty::advanced;
    fields.wordCount = 42;
    fields.publishDate = QDateTime::fromMSecsSinceEpoch(1'700'000'000'000);
    return Article(std::move(fields));
}

class ReadingHistoryTest : public ReadingTest
{
protected:
    ReadingHistoryService &history() { return ReadingHistoryService::to(); }
    void add(const QString &id)
    {
        driveVoid(history().addArticle(articleNamed(id)));
        time.advance(1s);
    }
    QStringList ids()
    {
        QStringList out;
        for (const ReadingHistoryItem &item : history().loadHistory())
            out << item.articleId;
        return out;
    }
    // Every later save of the preferences store fails: its file's place is taken by a folder.
    void breakTheStore()
    {
        auto store = zt::await(zf::PreferencesStore::shared());
        ASSERT_TRUE(store && *store);
        const QString path = (*store)->path();
        QFile::remove(path);
        ASSERT_TRUE(QDir().mkpath(path));
    }
};

TEST_F(ReadingHistoryTest, RecordsEachArticleOnceNewestFirstAndKeepsAHundred)
{
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    add(QStringLiteral("a"));
    EXPECT_EQ(ids(), (QStringList{"a", "b"}));

    const ReadingHistoryItem first = history().loadHistory().first();
    EXPECT_EQ(first.title, QStringLiteral("Статья a"));
    EXPECT_EQ(first.wordCount, 42);
    EXPECT_EQ(first.categoryIndex, int(ArticleCategory::news));
    EXPECT_EQ(first.difficultyIndex, int(ArticleDifficulty::advanced));
    EXPECT_EQ(first.lastReadAt, zf::Clock::instance().now().addSecs(-1));
    // The stored form: one JSON text a record, the nine keys in order, no content.
    const QString stored = sp->getList(ReadingHistoryService::storageKey).first();
    EXPECT_TRUE(stored.startsWith(QStringLiteral(R"({"articleId":"a","title":"Статья a","excerpt":"Кратко.","imageUrl":null,)")))
        << stored.toStdString();
    EXPECT_FALSE(stored.contains(QStringLiteral("Длинный")));

    for (int i = 0; i < 100; ++i)
        driveVoid(history().addArticle(articleNamed(QStringLiteral("n%1").arg(i))));
    const QStringList all = ids();
    ASSERT_EQ(all.size(), 100);
    EXPECT_EQ(all.first(), QStringLiteral("n99"));
    EXPECT_FALSE(all.contains(QStringLiteral("b")));
    EXPECT_FALSE(all.contains(QStringLiteral("a")));
}

TEST_F(ReadingHistoryTest, SkipsWhatCannotBeReadAndDefaultsWhatIsMissing)
{
    const QStringList stored{
        QStringLiteral(R"({"articleId":"old","lastReadAt":1000})"),
        QStringLiteral("not json"),
        QStringLiteral(R"({"articleId":"bad","wordCount":"12","lastReadAt":3000})"),
        QStringLiteral(R"({"articleId":"huge","lastReadAt":99999999999999999})"),
        QStringLiteral(R"({"articleId":"new","categoryIndex":7,"difficultyIndex":-1,"lastReadAt":2000})"),
        QStringLiteral(R"({"title":"无编号","lastReadAt":500})"),
    };
    ASSERT_TRUE(drive(sp->setList(ReadingHistoryService::storageKey, stored)).value_or(false));
    const QList<ReadingHistoryItem> items = history().loadHistory();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].articleId, QStringLiteral("new"));
    EXPECT_EQ(items[1].articleId, QStringLiteral("old"));
    EXPECT_EQ(items[1].title, QString());
    EXPECT_EQ(items[1].publishDate.toMSecsSinceEpoch(), 0);
    EXPECT_EQ(items[2].articleId, QString());
    const Article shown = items[0].toArticle();
    EXPECT_EQ(shown.category(), ArticleCategory::all);
    EXPECT_EQ(shown.difficulty(), ArticleDifficulty::all);
    EXPECT_TRUE(shown.content().isEmpty());
}

// The stored form: the nine keys in their order, no picture as null, times in milliseconds.
TEST(ReadingHistoryItemTest, WritesItsNineKeysInOrder)
{
    ReadingHistoryItem item;
    item.articleId = QStringLiteral("a1");
    item.wordCount = 12;
    item.publishDate = QDateTime::fromMSecsSinceEpoch(0);
    item.lastReadAt = QDateTime::fromMSecsSinceEpoch(2000);
    EXPECT_EQ(item.toJson().dump(), R"({"articleId":"a1","title":"","excerpt":"","imageUrl":null,"categoryIndex":0,)"
                                    R"("difficultyIndex":0,"wordCount":12,"publishDate":0,"lastReadAt":2000})");
}

TEST_F(ReadingHistoryTest, SelectionAndDeletionOnThePage)
{
    for (const char *id : {"a", "b", "c"})
        add(QString::fromLatin1(id));
    zt::ToastRecorder toasts;
    ReadingHistoryController controller;
    controller.onInit();
    ASSERT_EQ(controller.count(), 3);

    controller.toggleSelectionMode();
    EXPECT_EQ(controller.selectedIdList(), QStringList{"c"});
    controller.selectAll(true);
    EXPECT_TRUE(controller.allSelected());
    controller.selectAll(false);
    controller.confirmDeleteSelected();
    EXPECT_EQ(toasts.messages(), QStringList{"请先选择要删除的记录"});
    controller.toggleSelect(QStringLiteral("a"));
    controller.toggleSelect(QStringLiteral("b"));
    driveVoid(controller._deleteSelectedInternal());
    EXPECT_FALSE(controller.isSelectionMode());
    EXPECT_EQ(ids(), QStringList{"c"});
    EXPECT_EQ(controller.count(), 1);
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("已删除选中的阅读记录")));

    driveVoid(controller.deleteHistoryItem(controller.historyItems().first()));
    EXPECT_TRUE(ids().isEmpty());
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("已删除该条阅读记录")));
}

TEST_F(ReadingHistoryTest, AFailedRemovalOrClearIsReportedAsAFailure)
{
    add(QStringLiteral("a"));
    add(QStringLiteral("b"));
    zt::ToastRecorder toasts;
    ReadingHistoryController controller;
    controller.onInit();
    breakTheStore();

    driveVoid(controller.deleteHistoryItem(controller.historyItems().first()));
    EXPECT_EQ(controller.count(), 2);
    driveVoid(controller._clearAllHistory());
    EXPECT_EQ(controller.count(), 2);
    EXPECT_EQ(toasts.messages(), (QStringList{"删除失败，请稍后重试", "清空失败，请稍后重试"}));
}

} // namespace
