// The heart beside a word (status with its debounce, reuse for another word, the toggle) and the
// category picker it asks, over the stand-in favourites of the fixture account (rw-101 is a
// favourite; categories 1 "默认收藏" (default), 2 "日常用语", 3 "考试必备").
#include "word_widgets_fixture.h"
#include "large_text.h"
#include "screen_size.h"
#include "utf16_text.h"

#include "app.h"
#include "config/app_routes.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "modules/word_widgets/favorite_word_button_state.h"
#include "widgets/app_overlay.h"
#include "widgets/word_query_opener.h"

#include "router.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using namespace std::chrono_literals;

const QString kType = QStringLiteral("russian_word");
const QString kFavorite = QStringLiteral("rw-101");
const QString kOther = QStringLiteral("rw-990");

using word_widgets_test::t;

class FavoriteWordButtonTest : public WordWidgetsTest
{
protected:
    std::unique_ptr<FavoriteWordButtonState> heart(const QString &wordId, const QString &source = QStringLiteral("传统学习"))
    {
        auto state = std::make_unique<FavoriteWordButtonState>();
        state->setWordId(wordId);
        state->setProperty("source", source);
        state->start();
        return state;
    }
    int checks() const { return requestsTo(FavoriteWordApi::checkPath); }
    // A window with the overlay the picker opens in.
    AppOverlay *overlay()
    {
        loadView(R"(Item { anchors.fill: parent; AppOverlay { objectName: "overlay"; anchors.fill: parent; z: 800 } })");
        return qobject_cast<AppOverlay *>(find(QStringLiteral("overlay")));
    }
    QQuickItem *picker() { return pages().findByObjectName(QStringLiteral("favoriteCategorySelector")); }
    void click(QQuickItem *item)
    {
        ASSERT_TRUE(item);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    }
};

TEST_F(FavoriteWordButtonTest, CachedStatusShowsAtOnceWithoutRequest)
{
    EXPECT_EQ(drive(service().isWordFavorited(kType, kFavorite)), true);
    const int before = checks();
    auto state = heart(kFavorite);
    EXPECT_TRUE(state->isFavorite());
    pass(2s);
    EXPECT_EQ(checks(), before);
}

TEST_F(FavoriteWordButtonTest, AsksOnlyAfterEightHundredMilliseconds)
{
    auto dropped = heart(kOther);
    auto kept = heart(kFavorite);
    pass(700ms);
    EXPECT_EQ(checks(), 0);
    dropped.reset();
    pass(300ms);
    ASSERT_TRUE(driveUntil([&] { return kept->isFavorite(); }));
    // Only the heart that stood for 800 ms asked.
    EXPECT_EQ(checks(), 1);
    EXPECT_EQ(lastBodyTo(FavoriteWordApi::checkPath).value("wordId").toString(), kFavorite);
}

TEST_F(FavoriteWordButtonTest, ReuseForAnotherWordDropsTheLateAnswer)
{
    backend.setFault(FavoriteWordApi::checkPath, zt::StandInFault{.hold = true, .times = 1});
    auto state = heart(kFavorite);
    pass(900ms);
    ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));

    state->setWordId(kOther);
    EXPECT_FALSE(state->isFavorite());
    pass(900ms);
    ASSERT_TRUE(driveUntil([&] { return checks() == 2 && service().getCachedFavoriteStatus(kType, kOther).has_value(); }));
    backend.releaseHeld();
    ASSERT_TRUE(driveUntil([&] { return service().getCachedFavoriteStatus(kType, kFavorite).has_value(); }));
    settle();
    // rw-101 is a favourite, but the heart shows rw-990 now.
    EXPECT_FALSE(state->isFavorite());
}

TEST_F(FavoriteWordButtonTest, FailedLookupLeavesTheHeartEmpty)
{
    replyWith(FavoriteWordApi::checkPath, R"({"success":false,"message":"服务器错误"})", 500);
    auto state = heart(kFavorite);
    pass(1s);
    ASSERT_TRUE(driveUntil([&] { return checks() >= 1; }));
    // Past any retry of the client.
    for (int i = 0; i < 4; ++i) {
        time.advance(2s);
        settle();
    }
    EXPECT_FALSE(state->isFavorite());
}

TEST_F(FavoriteWordButtonTest, SignedOutTapOnlyAsksToSignIn)
{
    auto state = heart(kOther);
    signOut();
    backend.clearRequests();
    state->toggleFavorite();
    settle();
    EXPECT_EQ(toasts, QStringList{t(u"info:请先登录后再收藏单词")});
    EXPECT_TRUE(backend.requests().isEmpty());
    EXPECT_FALSE(state->isFavorite());
}

TEST_F(FavoriteWordButtonTest, NoCategoriesLeavesTheHeartEmpty)
{
    replyWith(FavoriteWordApi::categoriesPath, R"({"success":true,"code":2000,"data":[]})");
    auto state = heart(kOther);
    state->toggleFavorite();
    ASSERT_TRUE(driveUntil([&] { return !toasts.isEmpty(); }));
    settle();
    EXPECT_EQ(toasts, QStringList{t(u"error:没有可用的收藏分类，请先创建分类")});
    EXPECT_FALSE(state->isFavorite());
    EXPECT_FALSE(state->isLoading());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
    EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 0);
}

TEST_F(FavoriteWordButtonTest, RefusedRemovalRestoresTheHeart)
{
    EXPECT_EQ(drive(service().isWordFavorited(kType, kFavorite)), true);
    auto state = heart(kFavorite);
    ASSERT_TRUE(state->isFavorite());
    replyWith(FavoriteWordApi::unfavoritePath, R"({"success":false,"code":5000,"message":"服务器错误"})");
    const int categoryLoads = requestsTo(FavoriteWordApi::categoriesPath);
    state->toggleFavorite();
    // Emptied at once, while the removal runs; a second tap on the empty heart meanwhile starts no
    // add of the same word.
    EXPECT_FALSE(state->isFavorite());
    state->toggleFavorite();
    ASSERT_TRUE(driveUntil([&] { return !toasts.isEmpty(); }));
    settle();
    EXPECT_TRUE(state->isFavorite());
    EXPECT_FALSE(state->isLoading());
    EXPECT_EQ(requestsTo(FavoriteWordApi::categoriesPath), categoryLoads);
    EXPECT_EQ(toasts, QStringList{t(u"error:取消收藏失败，请稍后重试")});
}

TEST_F(FavoriteWordButtonTest, RemovalEmptiesTheHeart)
{
    EXPECT_EQ(drive(service().isWordFavorited(kType, kFavorite)), true);
    auto state = heart(kFavorite);
    state->toggleFavorite();
    ASSERT_TRUE(driveUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_FALSE(state->isFavorite());
    EXPECT_EQ(toasts, QStringList{t(u"success:已从收藏中移除")});
    EXPECT_EQ(drive(service().isWordFavorited(kType, kFavorite)), false);
}

// A word book's heart of перевод fills for a favourite made in the dictionary (another record of
// the word), and taking it away removes that record, so the dictionary's mark empties too.
TEST_F(FavoriteWordButtonTest, AFavouriteMadeInTheDictionaryFillsTheWordBooksHeart)
{
    const QString bookWordId = QStringLiteral("cacf492d4ad76387c4ff4fe0");
    const QString dictionaryType = QStringLiteral("dictionary_cache");
    const auto categories = drive(service().getFavoriteCategories()).value_or(QList<FavoriteCategoryResponse>());
    ASSERT_FALSE(categories.isEmpty());
    ASSERT_TRUE(drive(service().favoriteWord(categories.first().id, QStringLiteral("10121"), dictionaryType)).value_or(false));
    service().clearFavoriteStatusCache();

    auto state = std::make_unique<FavoriteWordButtonState>();
    state->setWordId(bookWordId);
    state->setProperty("word", QStringLiteral("перевод"));
    state->start();
    pass(1s);
    ASSERT_TRUE(driveUntil([&] { return state->isFavorite(); }));

    // A heart whose word is no Russian text asks nothing more.
    auto chinese = std::make_unique<FavoriteWordButtonState>();
    chinese->setWordId(bookWordId + QStringLiteral("x"));
    chinese->setProperty("word", QStringLiteral("翻译"));
    chinese->start();
    pass(1s);
    settle();
    EXPECT_FALSE(chinese->isFavorite());

    state->toggleFavorite();
    ASSERT_TRUE(driveUntil([&] { return !toasts.isEmpty(); }));
    EXPECT_FALSE(state->isFavorite());
    EXPECT_EQ(toasts, QStringList{t(u"success:已从收藏中移除")});
    EXPECT_EQ(service().getCachedFavoriteStatus(dictionaryType, QStringLiteral("10121")), false);
    const auto left = drive(service().getFavoriteWordsPage(std::nullopt, 1, 100, QStringLiteral("перевод")));
    ASSERT_TRUE(left.has_value() && left->has_value());
    EXPECT_TRUE((*left)->records.isEmpty());
}

// The whole walk on screen: tap the empty heart, pick the second category, confirm.
TEST_F(FavoriteWordButtonTest, FavouritingThroughThePicker)
{
    QQuickItem *root = loadView(R"(
Item {
    anchors.fill: parent
    FavoriteWordButton { objectName: "button"; x: 20; y: 20; wordId: "rw-990"; word: "молоко"; source: "闪卡学习" }
    AppOverlay { anchors.fill: parent; z: 800 }
})");
    ASSERT_TRUE(root);
    QQuickItem *button = find(QStringLiteral("button"));
    click(button);
    ASSERT_TRUE(driveUntil([&] { return picker() != nullptr; }));
    EXPECT_TRUE(button->property("isLoading").toBool());
    EXPECT_TRUE(FavoriteCategorySelector::isShowing());
    ASSERT_TRUE(driveUntil([&] { return pages().findByObjectName(QStringLiteral("categoryItem_2")) != nullptr; }));
    settle();
    QObject *selector = picker()->property("selector").value<QObject *>();
    EXPECT_EQ(selector->property("selectedIndex").toInt(), 0);

    click(pages().findByObjectName(QStringLiteral("categoryItem_1")));
    EXPECT_EQ(selector->property("selectedIndex").toInt(), 1);
    click(pages().findByObjectName(QStringLiteral("confirmButton")));
    ASSERT_TRUE(driveUntil([&] { return button->property("isFavorite").toBool(); }));
    settle();
    EXPECT_FALSE(button->property("isLoading").toBool());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
    EXPECT_EQ(picker(), nullptr);
    const QJsonObject body = lastBodyTo(FavoriteWordApi::favoritePath);
    EXPECT_EQ(body.value("categoryId").toInteger(), 2);
    EXPECT_EQ(body.value("wordId").toString(), kOther);
    EXPECT_EQ(body.value("wordType").toString(), kType);
    EXPECT_EQ(body.value("notes").toString(), t(u"闪卡学习收藏"));
    EXPECT_EQ(toasts, QStringList{t(u"success:已添加到收藏")});
}

// The categories come back after the learner moved on: the picker opens only while the heart
// still shows the word tapped, on the page it was tapped on; otherwise nothing opens, nothing is
// saved and the heart takes taps again.
TEST_F(FavoriteWordButtonTest, ALateCategoryListOpensNoPickerOverWhatCameMeanwhile)
{
    App::configure();
    installWordLookup();
    QQuickItem *root = loadView(R"(
Item {
    anchors.fill: parent
    FavoriteWordButton { objectName: "button"; x: 20; y: 20; wordId: "rw-990"; source: "闪卡学习" }
    AppOverlay { anchors.fill: parent; z: 800 }
})");
    ASSERT_TRUE(root);
    QQuickItem *button = find(QStringLiteral("button"));
    ASSERT_TRUE(button);

    struct Case
    {
        const char *meanwhile;
        QString wordId;
        std::function<void()> act;
        bool pickerOpens;
    };
    const Case cases[] = {
        {"the card moved on to another word", QStringLiteral("rw-990"),
         [&] { button->setProperty("wordId", QStringLiteral("rw-991")); }, false},
        {"another page was opened", QStringLiteral("rw-992"), [] { zf::Router::instance().to(Routes::notFound); }, false},
        {"a word's look-up sheet was opened", QStringLiteral("rw-994"),
         [] { WordQueryOpener::instance().open(QStringLiteral("молоко")); }, false},
        {"nothing", QStringLiteral("rw-993"), [] {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        service().clearAll();
        button->setProperty("wordId", c.wordId);
        backend.setFault(FavoriteWordApi::categoriesPath, zt::StandInFault{.hold = true, .times = 1});
        click(button);
        ASSERT_TRUE(driveUntil([&] { return backend.heldCount() == 1; }));
        c.act();
        settle();
        backend.releaseHeld();
        ASSERT_TRUE(driveUntil([&] { return picker() != nullptr || !button->property("isLoading").toBool(); }));
        pass();
        EXPECT_EQ(picker() != nullptr, c.pickerOpens);
        EXPECT_EQ(FavoriteCategorySelector::isShowing(), c.pickerOpens);
        if (picker())
            click(pages().findByObjectName(QStringLiteral("cancelButton")));
        ASSERT_TRUE(driveUntil([&] { return !button->property("isLoading").toBool(); }));
        EXPECT_FALSE(button->property("isFavorite").toBool());
        EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 0);
        EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'\n').toStdString();
        for (QQuickItem *sheet : wordQueryBottomSheetManager().openSheets())
            AppOverlay::remove(sheet);
        settle();
    }
}

TEST_F(FavoriteWordButtonTest, CancelledPickerSavesNothing)
{
    ASSERT_TRUE(overlay());
    auto state = heart(kOther);
    state->toggleFavorite();
    ASSERT_TRUE(driveUntil([&] { return picker() != nullptr; }));
    click(pages().findByObjectName(QStringLiteral("cancelButton")));
    ASSERT_TRUE(driveUntil([&] { return !state->isLoading(); }));
    EXPECT_FALSE(state->isFavorite());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
    EXPECT_EQ(requestsTo(FavoriteWordApi::favoritePath), 0);
    EXPECT_TRUE(toasts.isEmpty());
}

class FavoriteCategorySelectorTest : public FavoriteWordButtonTest
{
protected:
    static FavoriteCategoryResponse category(qint64 id, const QString &name, bool isDefault, int words)
    {
        FavoriteCategoryResponse made;
        made.id = id;
        made.categoryName = name;
        made.isDefault = isDefault;
        made.wordCount = words;
        return made;
    }
    // The default category second.
    static QList<FavoriteCategoryResponse> categories()
    {
        return {category(7, t(u"日常用语"), false, 12), category(8, t(u"默认收藏"), true, 3)};
    }
    // Starts show() and lets the dialog come up.
    std::shared_ptr<zt::Pending<std::optional<qint64>>> open(QList<FavoriteCategoryResponse> list)
    {
        auto pending = zt::start(FavoriteCategorySelector::show(std::move(list)));
        settle();
        return pending;
    }
};

TEST_F(FavoriteCategorySelectorTest, FirstCategoryIsPreselectedAndConfirmed)
{
    ASSERT_TRUE(overlay());
    auto pending = open(categories());
    ASSERT_TRUE(picker());
    QObject *selector = picker()->property("selector").value<QObject *>();
    EXPECT_EQ(selector->property("selectedIndex").toInt(), 0);
    click(pages().findByObjectName(QStringLiteral("confirmButton")));
    ASSERT_TRUE(driveUntil([&] { return pending->done; }));
    EXPECT_EQ(pending->value, std::optional<qint64>(7));
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
}

TEST_F(FavoriteCategorySelectorTest, SecondCallWhileOpenAnswersNone)
{
    ASSERT_TRUE(overlay());
    auto first = open(categories());
    auto second = open(categories());
    ASSERT_TRUE(second->done && second->value);
    EXPECT_FALSE(second->value->has_value());
    int dialogs = 0;
    for (QQuickItem *entry : AppOverlay::root()->entries())
        dialogs += entry->objectName() == QStringLiteral("favoriteCategorySelector") ? 1 : 0;
    EXPECT_EQ(dialogs, 1);
    // A tap on the barrier closes nothing.
    QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, QPoint(5, 5));
    settle();
    EXPECT_FALSE(first->done);
    click(pages().findByObjectName(QStringLiteral("cancelButton")));
    ASSERT_TRUE(driveUntil([&] { return first->done; }));
    ASSERT_TRUE(first->value);
    EXPECT_FALSE(first->value->has_value());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
}

// The picker is modal for the keyboard too: while it is open no key reaches the page below (a
// field there stays as it was, a page going back on Escape or Back does not), and once it has
// closed the keys are the field's again.
TEST_F(FavoriteCategorySelectorTest, HoldsTheKeysWhileOpenAndGivesThemBack)
{
    QQuickItem *root = loadView(R"(
import QtQuick.Controls
Item {
    anchors.fill: parent
    property int escapes: 0
    Keys.onPressed: event => { if (event.key === Qt.Key_Escape || event.key === Qt.Key_Back) escapes++ }
    TextField { objectName: "field"; width: 200; focus: true }
    AppOverlay { anchors.fill: parent; z: 800 }
})");
    ASSERT_TRUE(root);
    QQuickItem *field = find(QStringLiteral("field"));
    ASSERT_TRUE(field);
    field->forceActiveFocus();
    ASSERT_TRUE(field->hasActiveFocus());
    auto pending = open(categories());
    ASSERT_TRUE(picker());
    for (const Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Back})
        QTest::keyClick(&pages().window(), key);
    settle();
    EXPECT_EQ(field->property("text").toString(), QString());
    EXPECT_EQ(root->property("escapes").toInt(), 0);
    EXPECT_FALSE(pending->done) << "a key closed the picker";

    click(pages().findByObjectName(QStringLiteral("cancelButton")));
    ASSERT_TRUE(driveUntil([&] { return pending->done && picker() == nullptr; }));
    settle();
    QTest::keyClick(&pages().window(), Qt::Key_B);
    EXPECT_EQ(field->property("text").toString(), QStringLiteral("b"));
}

TEST_F(FavoriteCategorySelectorTest, EveryWayOutClearsTheOpenFlag)
{
    // An empty list: the toast, no dialog.
    auto empty = open({});
    ASSERT_TRUE(empty->done);
    EXPECT_EQ(toasts, QStringList{t(u"info:暂无可用的收藏分类，请先创建分类")});
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());

    // No window to show it in.
    auto nowhere = open(categories());
    ASSERT_TRUE(nowhere->done);
    EXPECT_FALSE(nowhere->value->has_value());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());

    // The window's overlay goes away while the dialog is open.
    QPointer<AppOverlay> host = overlay();
    ASSERT_TRUE(host);
    auto closing = open(categories());
    ASSERT_TRUE(picker());
    EXPECT_TRUE(FavoriteCategorySelector::isShowing());
    delete host.data();
    ASSERT_TRUE(driveUntil([&] { return closing->done; }));
    EXPECT_FALSE(closing->value->has_value());
    EXPECT_FALSE(FavoriteCategorySelector::isShowing());
}

} // namespace

// On a phone each category of the picker keeps its texts inside its row and the row inside the
// dialog, whatever the learner named and described it (a name of twenty characters, a description
// of fifty, the most the category form takes): the name and the description end in an ellipsis,
// the word count and the mark stay at the row's right edge.
TEST_F(FavoriteCategorySelectorTest, LongNamesAndDescriptionsStayInsideTheirRows)
{
    pages().resize(QSize(400, 800));
    ASSERT_TRUE(overlay());
    FavoriteCategoryResponse described = category(9, t(u"旅行"), false, 128);
    described.description = t(u"出国旅行时在机场、火车站、酒店、餐厅和博物馆里最常用的单词和短语，附有例句和发音");
    FavoriteCategoryResponse named = category(10, t(u"достопримечательность"), false, 5);
    FavoriteCategoryResponse both = category(11, t(u"俄罗斯文学名著中的高级词汇与固定搭配表达"), false, 1024);
    both.description = t(u"从普希金、托尔斯泰到契诃夫：名著里的难词、固定搭配和它们在现代俄语中的用法");
    auto pending = open({category(8, t(u"默认收藏"), true, 3), described, named, both});
    ASSERT_TRUE(picker());
    QQuickItem *card = pages().findByObjectName(QStringLiteral("selectorCard"));
    ASSERT_NE(card, nullptr);
    const QRectF dialog = card->mapRectToScene(QRectF(0, 0, card->width(), card->height()));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        QQuickItem *row = pages().findByObjectName(QStringLiteral("categoryItem_%1").arg(i));
        ASSERT_NE(row, nullptr);
        const QRectF box = row->mapRectToScene(QRectF(0, 0, row->width(), row->height()));
        EXPECT_GE(box.left(), dialog.left());
        EXPECT_LE(box.right(), dialog.right());
        QList<QQuickItem *> texts;
        const std::function<void(QQuickItem *)> collect = [&](QQuickItem *item) {
            if (item->inherits("QQuickText") && zt::isShown(item))
                texts << item;
            for (QQuickItem *child : item->childItems())
                collect(child);
        };
        collect(row);
        ASSERT_GE(texts.size(), 2);
        for (QQuickItem *item : std::as_const(texts)) {
            const QRectF drawn = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
            EXPECT_GE(drawn.left(), box.left()) << item->property("text").toString().toStdString();
            EXPECT_LE(drawn.right(), box.right()) << item->property("text").toString().toStdString() << " runs out of its row";
        }
        QQuickItem *mark = zt::findItem(row, QStringLiteral("selectionMark"));
        ASSERT_NE(mark, nullptr);
        EXPECT_LE(mark->mapRectToScene(QRectF(0, 0, mark->width(), mark->height())).right(), box.right()) << "the mark stays in the row";
    }
    click(pages().findByObjectName(QStringLiteral("cancelButton")));
    ASSERT_TRUE(driveUntil([&] { return pending->done; }));
}

// On a phone, at the normal and at the largest text size, a category name that reads whole at the
// normal size reads whole at every size: it breaks into lines in the room the icon, the word count
// and the mark leave, the default badge after it, and no text of a row runs into another.
TEST_F(FavoriteCategorySelectorTest, ShortNamesReadWholeAtTheLargestTextSize)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    // Where a text's letters are: the row's texts all start at their box's top left.
    const auto drawn = [](const QQuickItem *text) {
        return text->mapRectToScene(QRectF(0, 0, std::min(text->property("contentWidth").toReal(), text->width()),
                                           std::min(text->property("contentHeight").toReal(), text->height())));
    };
    const QString names[] = {t(u"日常用语"), t(u"默认收藏"), t(u"考试必备")};
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(overlay());
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        auto pending = open({category(7, names[0], false, 12), category(8, names[1], true, 3), category(9, names[2], false, 1024)});
        ASSERT_TRUE(picker());
        pages().render();
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(names[i].toStdString());
            QQuickItem *row = pages().findByObjectName(QStringLiteral("categoryItem_%1").arg(i));
            ASSERT_NE(row, nullptr);
            QQuickItem *name = zt::findItem(row, QStringLiteral("categoryName"));
            ASSERT_NE(name, nullptr);
            EXPECT_EQ(name->property("text").toString(), names[i]);
            EXPECT_FALSE(name->property("truncated").toBool()) << "the name is cut";
            EXPECT_LE(name->property("contentWidth").toDouble(), name->width() + 0.5) << "the name runs past its box";
            const QList<QQuickItem *> texts = zt::visibleTextItems(row);
            const QRectF box = sceneBox(row).adjusted(-0.5, -0.5, 0.5, 0.5);
            for (QQuickItem *text : texts) {
                const QString shown = text->property("text").toString();
                EXPECT_TRUE(box.contains(sceneBox(text))) << shown.toStdString() << " leaves its row";
                for (QQuickItem *other : texts)
                    if (other != text && drawn(text).adjusted(0.5, 0.5, -0.5, -0.5).intersects(drawn(other)))
                        ADD_FAILURE() << shown.toStdString() << " runs into " << other->property("text").toString().toStdString();
            }
        }
        click(pages().findByObjectName(QStringLiteral("cancelButton")));
        ASSERT_TRUE(driveUntil([&] { return pending->done; }));
    }
}
