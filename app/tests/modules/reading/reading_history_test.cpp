#include <gtest/gtest.h>

#include "reading_fixture.h"
#include "toast_recorder.h"

#include "modules/reading/history/reading_history_controller.h"
#include "modules/reading/history/reading_history_service.h"

#include "base/sp_service.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "widgets/dialog_utils.h"
#include "widgets/refresh_control_state.h"

#include "container.h"
#include "clock.h"
#include "preferences_store.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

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
    // The history page with `count` records ("r0" newest), and its controller.
    ReadingHistoryController *openPage(int count)
    {
        for (int i = count - 1; i >= 0; --i)
            add(QStringLiteral("r%1").arg(i));
        attachOverlay();
        openRoute(Routes::readingHistory);
        time.advance(1s);
        pages().render();
        return zf::Container::instance().tryFind<ReadingHistoryController>();
    }
    QQuickItem *inWindow(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    // The shown row of the record `articleId` (a row taken out may stay a moment, hidden).
    QQuickItem *rowOf(const QString &articleId)
    {
        QQuickItem *list = inWindow(QStringLiteral("historyList"));
        QQuickItem *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        if (!content)
            return nullptr;
        for (QQuickItem *row : content->childItems())
            if (row->isVisible() && row->property("articleId").toString() == articleId)
                return row;
        return nullptr;
    }
    QQuickItem *cardOf(const QString &articleId)
    {
        QQuickItem *row = rowOf(articleId);
        return row ? zt::findItem(row, QStringLiteral("historyCard")) : nullptr;
    }
    // Drags the card of `articleId` to the left by `share` of its width in 20 moves `stepMs` apart;
    // answers how far the card had gone with the pointer before it was let go (in the row's width).
    double swipe(const QString &articleId, double share, int stepMs)
    {
        QQuickItem *item = rowOf(articleId);
        QQuickItem *card = item ? zt::findItem(item, QStringLiteral("historyCard")) : nullptr;
        if (!card)
            return 0;
        QQuickWindow *window = &pages().window();
        const QPoint from = item->mapToScene(QPointF(item->width() * 0.8, item->height() / 3)).toPoint();
        const int dx = int(item->width() * share);
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from - QPoint(dx * step / 20, 0), stepMs);
        const double gone = -card->x() / item->width();
        QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(dx, 0), stepMs);
        return gone;
    }
    // Waits for every write asked for so far (a write of its own is answered after them) and lets
    // the cards' moves end.
    void settleWrites()
    {
        drive(sp->setList(QStringLiteral("history_test_sync"), {QString::number(++m_writes)}));
        time.advance(1s);
        pages().render();
    }
    int m_writes = 0;
    // The log file's text from byte `from` on.
    static QString logText(qint64 from)
    {
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        file.seek(from);
        return QString::fromUtf8(file.readAll());
    }
    static qint64 logSize()
    {
        LogWriteUtils::getIns().flush();
        return QFile(LogWriteUtils::getIns().logFilePath).size();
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
    LogUtils::resetFilters();
    const qint64 logged = logSize();
    const QList<ReadingHistoryItem> items = history().loadHistory();
    // The text that is no JSON is logged with what the parser found wrong in it, in the words of
    // the translation installed now ("illegal value" untranslated).
    QJsonParseError parsed{};
    QJsonDocument::fromJson(QByteArrayLiteral("not json"), &parsed);
    ASSERT_EQ(parsed.error, QJsonParseError::IllegalValue);
    const QString log = logText(logged);
    EXPECT_TRUE(log.contains(QStringLiteral("解析历史记录失败: ") + parsed.errorString())) << log.toStdString();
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

// The learner deletes the chosen records and goes back before the store has answered: every chosen
// record still leaves the history (none is back at the next visit), and the deletion is told on
// the page the learner went back to.
TEST_F(ReadingHistoryTest, TheChosenRecordsStillGoOnceThePageIsLeft)
{
    QObject dialogHost;
    DialogCenter::instance().attach(&dialogHost);
    zt::ToastRecorder toasts;
    ASSERT_NE(openRoute(Routes::about), nullptr) << "a page to go back to";
    ReadingHistoryController *controller = openPage(4);
    ASSERT_NE(controller, nullptr);
    controller->toggleSelectionMode();
    controller->toggleSelect(QStringLiteral("r1"));
    controller->toggleSelect(QStringLiteral("r2"));
    ASSERT_EQ(controller->selectedIdList().size(), 3);
    controller->confirmDeleteSelected();
    ASSERT_TRUE(zt::runUntil([] { return !DialogCenter::instance().current().isEmpty(); }));
    DialogCenter::instance().confirm(DialogCenter::instance().current().value(QStringLiteral("id")).toInt());
    zf::Router::instance().back();
    ASSERT_TRUE(zt::runUntil([] { return !zf::Container::instance().isRegistered<ReadingHistoryController>(); }));
    settleWrites();
    EXPECT_EQ(ids(), QStringList{QStringLiteral("r3")});
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("已删除选中的阅读记录"))) << toasts.messages().join(u'\n').toStdString();
    DialogCenter::instance().detach(&dialogHost);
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

// A card follows a swipe to the left; past 40 % of its width, or in a quick swipe, it goes with its
// record. A short slow swipe slides it back; in selection mode a swipe does nothing.
TEST_F(ReadingHistoryTest, ACardFollowsASwipeAndGoesWithItsRecord)
{
    struct Swipe
    {
        const char *what;
        double share;
        int stepMs; // 20 moves: 0.2 of the width in 0.8 s is slow, in 20 ms a swipe
        bool selecting;
        bool deletes;
    };
    zt::ToastRecorder toasts;
    ReadingHistoryController *controller = openPage(4);
    ASSERT_NE(controller, nullptr);
    ASSERT_EQ(controller->count(), 4);
    for (const Swipe &s : {Swipe{"short and slow", 0.2, 40, false, false}, Swipe{"short and quick", 0.2, 1, false, true},
                           Swipe{"slow past 40 %", 0.6, 40, false, true}, Swipe{"in selection mode", 0.6, 5, true, false}}) {
        SCOPED_TRACE(s.what);
        const QStringList before = ids();
        if (s.selecting)
            controller->toggleSelectionMode();
        pages().render();
        QQuickItem *card = cardOf(before.first());
        ASSERT_NE(card, nullptr);

        toasts.reset();
        const double gone = swipe(before.first(), s.share, s.stepMs);
        EXPECT_NEAR(gone, s.selecting ? 0 : s.share, 0.05) << "the card follows the pointer";
        settleWrites();
        const QStringList expected = s.deletes ? before.mid(1) : before;
        EXPECT_EQ(ids(), expected);
        EXPECT_EQ(controller->count(), expected.size());
        EXPECT_EQ(toasts.messages().count(QStringLiteral("已删除该条阅读记录")), s.deletes ? 1 : 0)
            << toasts.messages().join(u',').toStdString();
        if (!s.deletes)
            EXPECT_TRUE(zt::runUntil([card] { return qAbs(card->x()) < 0.5; })) << "back in place";
        if (s.selecting)
            controller->toggleSelectionMode();
    }
}

// A swiped card whose removal the store refuses comes back; pulling the list down past its top
// reads the history again.
TEST_F(ReadingHistoryTest, ARefusedSwipeBringsTheCardBackAndAPullReloads)
{
    zt::ToastRecorder toasts;
    ReadingHistoryController *controller = openPage(2);
    ASSERT_NE(controller, nullptr);

    QQuickItem *control = inWindow(QStringLiteral("historyRefresh"));
    auto *refresh = control ? control->findChild<RefreshControlState *>() : nullptr;
    ASSERT_NE(refresh, nullptr) << "the list pulls with the app's refresh control";
    add(QStringLiteral("later"));
    EXPECT_EQ(controller->count(), 2) << "no reload by itself";
    QQuickItem *list = inWindow(QStringLiteral("historyList"));
    ASSERT_NE(list, nullptr);
    const double top = list->property("originY").toDouble() - list->property("topMargin").toDouble();
    list->setProperty("contentY", top - 120);
    settleWrites();
    list->setProperty("contentY", top);
    EXPECT_EQ(controller->count(), 3);
    EXPECT_EQ(controller->historyItems().first().articleId, QStringLiteral("later"));

    breakTheStore();
    swipe(QStringLiteral("later"), 0.6, 5);
    settleWrites();
    EXPECT_EQ(controller->count(), 3);
    EXPECT_TRUE(toasts.messages().contains(QStringLiteral("删除失败，请稍后重试")));
    QQuickItem *card = cardOf(QStringLiteral("later"));
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(zt::runUntil([card] { return qAbs(card->x()) < 0.5; })) << "the card is back";
}

// A card swiped away far down the list leaves the list where it was (it jumped back to the top).
TEST_F(ReadingHistoryTest, RemovingACardKeepsTheListWhereItWas)
{
    ReadingHistoryController *controller = openPage(10);
    ASSERT_NE(controller, nullptr);
    QQuickItem *list = inWindow(QStringLiteral("historyList"));
    ASSERT_NE(list, nullptr);
    QMetaObject::invokeMethod(list, "positionViewAtEnd");
    pages().render();
    const double scrolled = list->property("contentY").toDouble();
    ASSERT_GT(scrolled, list->height() / 2) << "ten cards do not fit";
    swipe(controller->historyItems().last().articleId, 0.6, 5);
    settleWrites();
    EXPECT_EQ(controller->count(), 9);
    EXPECT_GT(list->property("contentY").toDouble(), scrolled - list->height() / 2);
}

} // namespace
