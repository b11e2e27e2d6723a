// The daily preview: its groups of ten, the word cards, the start that opens the session once
// with the prefetched words, the way back when it has no words, and the walk from the word-book
// tab over the stand-in's own words.
#include "learning_screens_fixture.h"

#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/vocabulary/widgets/vocabulary_page_rules.h"
#include "modules/vocabulary_learning/preview/daily_learning_preview_page_state.h"
#include "modules/vocabulary_learning/preview/daily_word_item_state.h"
#include "modules/vocabulary_learning/traditional_learning/traditional_learning_controller.h"
#include "modules/home/home_controller.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "modules/word_widgets/favorite_category_selector.h"
#include "modules/word_widgets/clickable_text.h"

#include "config/app_routes.h"

#include "router.h"
#include "widgets/app_overlay.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QQuickWindow>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

#include "large_text.h"
#include "screen_size.h"
#include "text_fit.h"

using namespace std::chrono_literals;

namespace {

const QString kWordsPath = QStringLiteral("/api/learning/words");
const QString kCheckPath = QStringLiteral("/api/favorites/words/check");

QList<TodayWordDto> someWords(int count)
{
    QList<TodayWordDto> words;
    for (int i = 0; i < count; ++i)
        words.append(TodayWordDto{.id = QStringLiteral("w%1").arg(i), .word = QStringLiteral("слово%1").arg(i)});
    return words;
}

QByteArray previewPageWordsReply(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i)
        list.append(QJsonObject{{"wordId", QStringLiteral("w%1").arg(i)},
                                {"word", QStringLiteral("слово%1").arg(i)},
                                {"translation", QStringLiteral("词义%1").arg(i)},
                                {"pronunciation", i % 2 ? QString() : QStringLiteral("ˈslova")},
                                {"partOfSpeech", QStringLiteral("名词")}});
    return QJsonDocument(QJsonObject{{"code", 2000}, {"message", "ok"}, {"data", QJsonObject{{"words", list}}}}).toJson();
}

TEST(PreviewPagingTest, GroupsOfTenAndOneStart)
{
    int starts = 0;
    DailyLearningPreviewPageState preview(someWords(25), [&] { ++starts; });
    EXPECT_EQ(preview.totalPages(), 3);
    QList<int> sizes;
    QStringList titles;
    QStringList labels;
    for (int group = 0; group < 3; ++group) {
        sizes << int(preview._currentWords().size());
        titles << preview.title();
        labels << preview.mainButtonLabel();
        EXPECT_EQ(preview.hasPrevious(), group > 0);
        preview._nextPage();
    }
    EXPECT_EQ(sizes, (QList<int>{10, 10, 5}));
    EXPECT_EQ(titles, (QStringList{"第 1 / 3 组", "第 2 / 3 组", "第 3 / 3 组"}));
    EXPECT_EQ(labels, (QStringList{"下一组", "下一组", "开始学习"}));
    EXPECT_EQ(preview.currentPage(), 2) << "the last group's button starts instead of paging";
    EXPECT_EQ(starts, 1);
    preview._nextPage();
    preview.startLearning();
    EXPECT_EQ(starts, 1) << "the session opens once";
    preview._previousPage();
    preview._previousPage();
    preview._previousPage();
    EXPECT_EQ(preview.currentPage(), 0);
    EXPECT_EQ(preview._currentWords().first().word, QStringLiteral("слово0"));

    // The pronunciation comes in one pair of brackets, whatever the server sent.
    EXPECT_EQ(DailyLearningPreviewPageState::pronunciationLabel(QStringLiteral("ˈslova")), QStringLiteral("[ˈslova]"));
    EXPECT_EQ(DailyLearningPreviewPageState::pronunciationLabel(QStringLiteral("[ˈtrʲi]")), QStringLiteral("[ˈtrʲi]"));
    EXPECT_EQ(DailyLearningPreviewPageState::pronunciationLabel(QStringLiteral("/pʲætʲ/")), QStringLiteral("[pʲætʲ]"));
    EXPECT_EQ(DailyLearningPreviewPageState::pronunciationLabel(QStringLiteral(" ")), QString());

    DailyLearningPreviewPageState ten(someWords(10), [] {});
    EXPECT_EQ(ten.totalPages(), 1);
    EXPECT_EQ(ten.mainButtonLabel(), QStringLiteral("开始学习"));
    EXPECT_FALSE(ten.hasPrevious());
}

class PreviewPageTest : public LearningScreensTest
{
protected:
    void SetUp() override
    {
        LearningScreensTest::SetUp();
        DailyLearningPreviewPageState::setPreloaderForTesting(
            [this](QList<QVariantMap> items, int immediate) -> QCoro::Task<void> {
                preloads.append(items);
                immediateCounts << immediate;
                co_return;
            });
        DailyWordItemState::setSpeakerForTesting([this](QString text, QString language) -> QCoro::Task<bool> {
            spoken << text + u'/' + language;
            co_return true;
        });
    }
    void TearDown() override
    {
        harness.reset();
        DailyLearningPreviewPageState::setPreloaderForTesting({});
        DailyWordItemState::setSpeakerForTesting({});
        LearningScreensTest::TearDown();
    }

    // The vocabulary tab's controller asks for `count` words and opens the preview over a base page.
    QQuickItem *openPreview(int count)
    {
        vocabulary = VocabularyBinding::registerController();
        vocabulary->afterNextFrame = [](std::function<void()> step) { step(); };
        EXPECT_NE(openRoute(Routes::notFound), nullptr);
        backend.setFault(kWordsPath, zt::StandInFault{.body = previewPageWordsReply(count)});
        driveVoid(vocabulary->startTraditionalLearning(QStringLiteral("b1"), false));
        EXPECT_TRUE(zt::runUntil([this] { return shown(QStringLiteral("dailyLearningPreviewPage")); }));
        events();
        return item(QStringLiteral("dailyLearningPreviewPage"));
    }
    // The cards the list has made (those in view and a few beyond), top to bottom.
    QList<QQuickItem *> cards()
    {
        QList<QQuickItem *> found;
        QQuickItem *list = item(QStringLiteral("previewWordList"));
        if (!list)
            return found;
        for (QQuickItem *child : list->property("contentItem").value<QQuickItem *>()->childItems())
            if (child->objectName().startsWith(QStringLiteral("dailyWordItem_")) && child->isVisible())
                found << child;
        std::sort(found.begin(), found.end(), [](QQuickItem *a, QQuickItem *b) { return a->y() < b->y(); });
        return found;
    }
    // How many words the shown group holds.
    int groupSize() { return item(QStringLiteral("previewWordList"))->property("count").toInt(); }
    DailyWordItemState *stateOf(QQuickItem *card) { return card->property("wordState").value<DailyWordItemState *>(); }

    VocabularyController *vocabulary = nullptr;
    QList<QList<QVariantMap>> preloads;
    QList<int> immediateCounts;
    QStringList spoken;
};

TEST_F(PreviewPageTest, PagesTheWordsAndStartsTheSessionOnceWithTheWordsTakenOnce)
{
    ASSERT_NE(openPreview(25), nullptr);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dailyLearningPreview);
    ASSERT_EQ(preloads.size(), 1);
    EXPECT_EQ(preloads.front().size(), 25);
    EXPECT_EQ(preloads.front().at(4), (QVariantMap{{"text", "слово4"}, {"language", "ru"}}));
    EXPECT_EQ(immediateCounts, QList<int>{3});

    EXPECT_EQ(textOf(QStringLiteral("mainPreviewButtonLabel")), QStringLiteral("下一组"));
    EXPECT_FALSE(shown(QStringLiteral("previousGroupButton")));
    EXPECT_TRUE(pages().findByText(QStringLiteral("第 1 / 3 组")));
    EXPECT_EQ(groupSize(), 10);
    EXPECT_TRUE(screenshot(QStringLiteral("daily-preview-phone.png")));

    tap(QStringLiteral("mainPreviewButton"));
    EXPECT_TRUE(pages().findByText(QStringLiteral("第 2 / 3 组")));
    EXPECT_TRUE(shown(QStringLiteral("previousGroupButton")));
    tap(QStringLiteral("mainPreviewButton"));
    EXPECT_TRUE(pages().findByText(QStringLiteral("第 3 / 3 组")));
    EXPECT_EQ(groupSize(), 5);
    EXPECT_EQ(textOf(QStringLiteral("mainPreviewButtonLabel")), QStringLiteral("开始学习"));
    tap(QStringLiteral("previousGroupButton"));
    EXPECT_TRUE(pages().findByText(QStringLiteral("第 2 / 3 组")));
    tap(QStringLiteral("mainPreviewButton"));

    const int depth = zf::Router::instance().depth();
    tap(QStringLiteral("mainPreviewButton"));
    // The preview leaves and the session opens in its place.
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::traditionalLearning);
    EXPECT_EQ(zf::Router::instance().depth(), depth);
    EXPECT_EQ(zf::Router::instance().current()->arguments().toMap(),
              (QVariantMap{{"bookId", "b1"}, {"isReviewMode", false}}));
    vocabulary->startFromPreview();
    EXPECT_EQ(zf::Router::instance().depth(), depth) << "a second start opens nothing";
    // The session took the words once.
    EXPECT_FALSE(vocabulary->consumePrefetchedWords());
    auto *session = zf::Container::instance().tryFind<TraditionalLearningController>();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->learningWords().size(), 25);
    EXPECT_EQ(backend.countFor(kWordsPath), 1);
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// A double click on "下一组" or "上一组" moves one group: the next group's words come in beside the
// button within the double click, and its second click would pass over a group the learner never
// saw (on the group before the last, start the session on it).
// On a 320 or 360 px phone with the text at its largest, the bar names the group ("第 1 / 3 组")
// whole: "跳过预览" and the help button go under the panel where they would cut it, inside the
// window and off the title.
TEST_F(PreviewPageTest, TheGroupsTitleReadsWholeOnANarrowPhoneAtTheLargestTextSize)
{
    const auto box = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {320, 360}) {
        SCOPED_TRACE(width);
        zt::resizeScreen(pages(), QSize(width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), 1.6));
        QQuickItem *page = openPreview(25);
        ASSERT_NE(page, nullptr);
        QQuickItem *bar = zt::findShownItem(page, QStringLiteral("appBar"));
        QQuickItem *title = zt::findShownItem(page, QStringLiteral("appBarTitle"));
        ASSERT_TRUE(bar && title);
        EXPECT_EQ(title->property("text").toString(), QStringLiteral("第 1 / 3 组"));
        EXPECT_EQ(zt::clippedTexts(bar).join(u'|').toStdString(), "") << "cut in the bar";
        for (const char *name : {"skipPreviewButton", "helpButton"}) {
            QQuickItem *action = zt::findShownItem(page, QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(QRectF(0, 0, width, 640).contains(box(action))) << name << " runs out of the window";
            EXPECT_FALSE(box(action).intersects(box(title))) << name << " lies over the title";
        }
    }
}

TEST_F(PreviewPageTest, ADoubleClickOnAGroupButtonMovesOneGroup)
{
    const struct
    {
        const char *button;
        int forward; // groups paged on with single taps first
        const char *shows;
    } cases[] = {
        {"mainPreviewButton", 0, "第 2 / 3 组"},
        {"mainPreviewButton", 1, "第 3 / 3 组"},
        {"previousGroupButton", 2, "第 2 / 3 组"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.button << " after " << c.forward);
        ASSERT_NE(openPreview(25), nullptr);
        for (int i = 0; i < c.forward; ++i)
            tap(QStringLiteral("mainPreviewButton"));
        QQuickItem *button = item(QString::fromLatin1(c.button));
        ASSERT_TRUE(zt::isShown(button));
        pages().render();
        const QPoint at = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        QTest::lastMouseTimestamp -= QTest::mouseDoubleClickInterval;
        settle(100ms);
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, at);
        settle(400ms);
        EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::dailyLearningPreview);
        EXPECT_TRUE(pages().findByText(QString::fromUtf8(c.shows)));
        zf::Router::instance().reset();
        settle(400ms);
    }
}

TEST_F(PreviewPageTest, TenWordsOfferTheStartAtOnceAndSkipStartsFromAnyGroup)
{
    ASSERT_NE(openPreview(10), nullptr);
    EXPECT_TRUE(pages().findByText(QStringLiteral("第 1 / 1 组")));
    EXPECT_EQ(textOf(QStringLiteral("mainPreviewButtonLabel")), QStringLiteral("开始学习"));
    EXPECT_FALSE(shown(QStringLiteral("previousGroupButton")));
    // The main button takes the whole bar.
    const QRectF bar = sceneRect(item(QStringLiteral("previewBottomBar")));
    EXPECT_NEAR(sceneRect(item(QStringLiteral("mainPreviewButton"))).width(), bar.width() - 32, 1.0);

    // The help dialog: four questions, closed by its button.
    tap(QStringLiteral("helpButton"));
    const QStringList help = zt::shownTexts(pages().window().contentItem());
    EXPECT_TRUE(help.contains(QStringLiteral("常见问题")));
    EXPECT_TRUE(help.contains(QStringLiteral("如何收藏单词？")));
    EXPECT_TRUE(help.contains(QStringLiteral("点击卡片底部的爱心图标即可收藏。您可以在“收藏”模块中查看所有收藏的单词。")));
    tap(QStringLiteral("faqCloseButton"));
    zt::runUntil([] { return false; }, 400ms);
    EXPECT_FALSE(zt::shownTexts(pages().window().contentItem()).contains(QStringLiteral("常见问题")));

    tap(QStringLiteral("skipPreviewButton"));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::traditionalLearning);
}

// On a short window (a phone held sideways, a low desktop window) the help dialog stays inside it:
// its questions scroll, "我知道了" stays in reach and closes it, and it opens again at its first
// question.
TEST_F(PreviewPageTest, OnAShortWindowTheHelpDialogsButtonStaysInReach)
{
    struct Case
    {
        const char *name;
        QSize size;
        bool scrolls;
    };
    const Case cases[] = {
        {"a phone held sideways", QSize(760, 360), true},
        {"a low desktop window", QSize(1280, 520), true},
        {"a phone upright", phone, false},
    };
    ASSERT_NE(openPreview(10), nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        pages().resize(c.size);
        events();
        pages().render();
        const QRectF window(QPointF(), QSizeF(pages().window().size()));
        const auto inSight = [&](const QString &name) {
            QQuickItem *target = item(name);
            return target && zt::isShown(target) && window.contains(sceneRect(target));
        };
        tap(QStringLiteral("helpButton"));
        zt::runUntil([] { return false; }, 400ms);
        pages().render();
        ASSERT_TRUE(shown(QStringLiteral("faqItem_0")));
        EXPECT_TRUE(inSight(QStringLiteral("faqCloseButton")));

        // A drag up the questions brings in the last answer.
        QQuickItem *body = item(QStringLiteral("faqBody"));
        ASSERT_NE(body, nullptr);
        pages().flickUp(body, 2);
        const QRectF sight = sceneRect(body);
        EXPECT_EQ(body->property("contentY").toReal() > body->property("originY").toReal(), c.scrolls);
        EXPECT_TRUE(sight.contains(sceneRect(item(QStringLiteral("faqItem_3")))));

        ASSERT_TRUE(inSight(QStringLiteral("faqCloseButton")));
        tap(QStringLiteral("faqCloseButton"));
        zt::runUntil([] { return false; }, 400ms);
        EXPECT_FALSE(shown(QStringLiteral("faqItem_0"))) << "我知道了 closes it";
        tap(QStringLiteral("helpButton"));
        zt::runUntil([] { return false; }, 400ms);
        pages().render();
        EXPECT_TRUE(sight.contains(sceneRect(item(QStringLiteral("faqItem_0"))))) << "opened again at its first question";
        tap(QStringLiteral("faqCloseButton"));
        zt::runUntil([] { return false; }, 400ms);
        ASSERT_FALSE(shown(QStringLiteral("faqItem_0")));
    }
}

TEST_F(PreviewPageTest, TappingTheMeaningRevealsAndSpeaksThenHidesSilently)
{
    ASSERT_NE(openPreview(12), nullptr);
    QQuickItem *card = cards().at(0);
    QQuickItem *meaning = zt::findItem(card, QStringLiteral("meaningContent"));
    ASSERT_TRUE(meaning);
    EXPECT_DOUBLE_EQ(meaning->opacity(), 0);
    EXPECT_TRUE(zt::isShown(meaning)) << "hidden content keeps its place";
    EXPECT_TRUE(zt::isShown(zt::findItem(card, QStringLiteral("meaningOverlay"))));
    const double height = card->height();

    tap(zt::findItem(card, QStringLiteral("meaningTapArea")));
    EXPECT_DOUBLE_EQ(meaning->opacity(), 1);
    EXPECT_FALSE(zt::isShown(zt::findItem(card, QStringLiteral("meaningOverlay"))));
    EXPECT_EQ(zt::findItem(card, QStringLiteral("translationText"))->property("text").toString(), QStringLiteral("词义0"));
    EXPECT_EQ(zt::findItem(card, QStringLiteral("partOfSpeechBadge"))->property("visible").toBool(), true);
    EXPECT_EQ(spoken, QStringList{"слово0/ru"});
    EXPECT_DOUBLE_EQ(card->height(), height);
    EXPECT_TRUE(screenshot(QStringLiteral("daily-preview-revealed.png")));

    tap(zt::findItem(card, QStringLiteral("meaningTapArea")));
    EXPECT_DOUBLE_EQ(meaning->opacity(), 0);
    EXPECT_EQ(spoken.size(), 1);

    // Paging away and back shows every meaning hidden again.
    tap(QStringLiteral("mainPreviewButton"));
    tap(QStringLiteral("previousGroupButton"));
    EXPECT_DOUBLE_EQ(zt::findItem(cards().at(0), QStringLiteral("meaningContent"))->opacity(), 0);
    // Backend texts are plain, the Russian in the Russian face.
    QQuickItem *word = zt::findItem(cards().at(0), QStringLiteral("wordText"));
    EXPECT_EQ(word->property("textFormat").toInt(), int(Qt::PlainText));
    EXPECT_EQ(word->property("font").value<QFont>().family(), WordWidgetRules::russianFontFamily());
}

// The recordings sheet follows a drag down that starts by its handle: a short slow one lets it go
// back, past a quarter of it, or on a short quick swipe, it closes.
TEST_F(PreviewPageTest, TheRecordingsSheetFollowsADragDown)
{
    QQuickItem *page = openPreview(12);
    ASSERT_NE(page, nullptr);
    QObject *popup = page->findChild<QObject *>(QStringLiteral("pronunciationSheet"));
    ASSERT_NE(popup, nullptr);
    QQuickWindow *window = &pages().window();
    for (const auto &[share, stepMs, closes] : {std::tuple{0.1, 40, false}, std::tuple{0.1, 1, true}, std::tuple{0.4, 5, true}}) {
        SCOPED_TRACE(testing::Message() << share << " in steps of " << stepMs << " ms");
        QMetaObject::invokeMethod(page, "_openPronunciationDrawer", Q_ARG(QString, QStringLiteral("w0")),
                                  Q_ARG(QString, QStringLiteral("слово0")));
        ASSERT_TRUE(zt::runUntil([&] { return popup->property("opened").toBool(); }));
        auto *content = popup->property("contentItem").value<QQuickItem *>();
        ASSERT_NE(content, nullptr);
        pages().render();
        const qreal top = content->mapToScene(QPointF(0, 0)).y();
        const int dy = int(popup->property("height").toReal() * share);
        const QPoint from = content->mapToScene(QPointF(content->width() / 2, 8)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_NEAR(content->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        zt::runUntil([&] { return !popup->property("visible").toBool(); }, std::chrono::milliseconds(500));
        EXPECT_EQ(popup->property("visible").toBool(), !closes);
        if (!closes) {
            EXPECT_NEAR(content->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QMetaObject::invokeMethod(popup, "close");
            ASSERT_TRUE(zt::runUntil([&] { return !popup->property("visible").toBool(); }));
        }
    }
}

TEST_F(PreviewPageTest, ACardRemovedBeforeItsFavouriteAnswerIsLeftAlone)
{
    backend.setFault(kCheckPath,
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok","data":{"favorited":true}})"),
                                      .hold = true});
    ASSERT_NE(openPreview(20), nullptr);
    const qsizetype made = cards().size();
    ASSERT_GT(made, 0);
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() > 0; }));
    QPointer<DailyWordItemState> gone = stateOf(cards().at(0));
    ASSERT_TRUE(gone);
    // The next group replaces every card before the first answers arrive.
    tap(QStringLiteral("mainPreviewButton"));
    EXPECT_TRUE(gone.isNull());
    const qsizetype next = cards().size();
    ASSERT_TRUE(zt::runUntil([this] {
        backend.releaseHeld();
        const auto shownCards = cards();
        return !shownCards.isEmpty() && std::all_of(shownCards.begin(), shownCards.end(), [this](QQuickItem *card) {
            return stateOf(card)->isFavorited();
        });
    }));
    EXPECT_EQ(backend.countFor(kCheckPath), made + next);
    EXPECT_TRUE(zt::findItem(cards().at(0), QStringLiteral("favoriteHeart"))->property("filled").toBool());
}

// The heart tapped while the card's first favourite check is still on its way: the check's late
// answer, asked before the change, does not empty the heart the learner has just filled.
TEST_F(PreviewPageTest, ALateFavouriteCheckLeavesTheHeartAsTheLearnerSetIt)
{
    backend.setFault(kCheckPath,
                     zt::StandInFault{.body = QByteArray(R"({"code":2000,"message":"ok","data":{"favorited":false}})"),
                                      .hold = true});
    ASSERT_NE(openPreview(12), nullptr);
    attachOverlay();
    ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() > 0; }));
    QQuickItem *card = cards().value(0);
    ASSERT_NE(card, nullptr);
    QQuickItem *heart = zt::findItem(card, QStringLiteral("favoriteHeart"));
    ASSERT_NE(heart, nullptr);
    tap(zt::findItem(card, QStringLiteral("favoriteButton")));
    settle(400ms);
    ASSERT_TRUE(shown(QStringLiteral("favoriteCategorySelector")));
    tap(QStringLiteral("confirmButton"));
    settle(800ms);
    ASSERT_TRUE(toasts.contains(QStringLiteral("success:收藏成功")));
    ASSERT_TRUE(heart->property("filled").toBool());

    backend.releaseHeld();
    settle(400ms);
    EXPECT_EQ(backend.heldCount(), 0);
    EXPECT_TRUE(heart->property("filled").toBool()) << "the answer to the check made before the change";
    EXPECT_TRUE(stateOf(card)->isFavorited());
}

// The categories the heart waits for come back after the learner opened the card's look-up
// sheet: the sheet stays on top and no picker opens behind the learner's back; with nothing opened
// meanwhile the picker comes.
TEST_F(PreviewPageTest, ALateCategoryListOpensNoPickerOverTheLookUpOpenedMeanwhile)
{
    ASSERT_NE(openPreview(12), nullptr);
    attachOverlay();
    installWordLookup();
    settle(1s);
    struct Case
    {
        const char *meanwhile;
        int card;
        bool lookUp;
    };
    const Case cases[] = {
        {"the word's look-up sheet", 0, true},
        {"nothing", 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.meanwhile);
        FavoriteWordService::registerOnce().clearAll();
        QQuickItem *card = cards().value(c.card);
        ASSERT_NE(card, nullptr);
        backend.setFault(FavoriteWordApi::categoriesPath, zt::StandInFault{.hold = true, .times = 1});
        tap(zt::findItem(card, QStringLiteral("favoriteButton")));
        ASSERT_TRUE(zt::runUntil([this] { return backend.heldCount() == 1; }));
        if (c.lookUp)
            tap(zt::findItem(card, QStringLiteral("lookupButton")));
        settle(400ms);
        ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), c.lookUp ? 1 : 0);
        backend.releaseHeld();
        settle(800ms);
        EXPECT_EQ(FavoriteCategorySelector::isShowing(), !c.lookUp);
        EXPECT_EQ(shown(QStringLiteral("favoriteCategorySelector")), !c.lookUp);
        if (c.lookUp) {
            EXPECT_EQ(AppOverlay::topEntry(), wordQueryBottomSheetManager().openSheets().value(0)) << "the sheet stays on top";
            EXPECT_FALSE(stateOf(card)->isFavorited());
            for (QQuickItem *sheet : wordQueryBottomSheetManager().openSheets())
                AppOverlay::remove(sheet);
        } else {
            tap(QStringLiteral("cancelButton"));
        }
        settle(400ms);
        EXPECT_FALSE(FavoriteCategorySelector::isShowing());
    }
}

// The card's heart favourites its word and fills at once, and a second tap takes it away again.
TEST_F(PreviewPageTest, TheHeartFillsOnceTheWordIsFavourited)
{
    ASSERT_NE(openPreview(12), nullptr);
    attachOverlay();
    settle(1s);
    QQuickItem *card = cards().value(0);
    ASSERT_NE(card, nullptr);
    QQuickItem *heart = zt::findItem(card, QStringLiteral("favoriteHeart"));
    ASSERT_NE(heart, nullptr);
    EXPECT_FALSE(heart->property("filled").toBool());
    tap(zt::findItem(card, QStringLiteral("favoriteButton")));
    settle(400ms);
    ASSERT_TRUE(shown(QStringLiteral("favoriteCategorySelector")));
    tap(QStringLiteral("confirmButton"));
    settle(800ms);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:收藏成功")));
    EXPECT_TRUE(heart->property("filled").toBool()) << "the heart follows the toast";

    tap(zt::findItem(card, QStringLiteral("favoriteButton")));
    settle(800ms);
    EXPECT_TRUE(toasts.contains(QStringLiteral("success:取消收藏成功")));
    EXPECT_FALSE(heart->property("filled").toBool());

    // Favourited elsewhere while the card shows (another heart of the same word): the card follows.
    QQuickItem *other = cards().value(1);
    ASSERT_NE(other, nullptr);
    const QString otherId = stateOf(other)->property("wordId").toString();
    ASSERT_FALSE(otherId.isEmpty());
    const auto categories = drive(FavoriteWordService::registerOnce().getFavoriteCategories());
    ASSERT_FALSE(categories.isEmpty());
    ASSERT_TRUE(drive(FavoriteWordService::registerOnce().favoriteWord(categories.first().id, otherId,
                                                                        DailyWordItemState::wordType)));
    events();
    EXPECT_TRUE(zt::findItem(other, QStringLiteral("favoriteHeart"))->property("filled").toBool());
}

TEST_F(PreviewPageTest, OpenedWithoutWordsGoesBackAtOnce)
{
    vocabulary = VocabularyBinding::registerController();
    ASSERT_NE(openRoute(Routes::notFound), nullptr);
    ASSERT_FALSE(vocabulary->prefetchedWords());
    zf::Router::instance().to(Routes::dailyLearningPreview);
    zt::runUntil([] { return zf::Router::instance().depth() == 1; }, 5s);
    events();
    EXPECT_EQ(zf::Router::instance().depth(), 1);
    EXPECT_NE(zf::Router::instance().currentRoute(), Routes::dailyLearningPreview);
    EXPECT_TRUE(preloads.isEmpty());
}

// The word-book tab on the stand-in's own state: a traditional start with the preview on shows
// the words the stand-in chose, and its start opens the session; a failed load opens the session
// directly.
class PreviewWalkTest : public PreviewPageTest
{
protected:
    void openTab()
    {
        VocabularyPageRules::completeGuide();
        vocabulary = VocabularyBinding::registerController();
        vocabulary->afterNextFrame = [](std::function<void()> step) { step(); };
        ASSERT_NE(openRoute(Routes::home), nullptr) << pages().errors().join(u'\n').toStdString();
        ScreenUtils::_instance().setWindow(&pages().window());
        ScreenUtils::_instance().didChangeMetrics();
        zf::Container::instance().find<HomeController>()->changeTabIndex(2);
        settle(1200ms);
        pages().render();
    }
    void startFirstBook()
    {
        QQuickItem *card = item(QStringLiteral("firstBookCard"));
        ASSERT_NE(card, nullptr);
        tap(zt::findItem(card, QStringLiteral("startButton")));
        settle(1200ms);
        pages().render();
    }
};

TEST_F(PreviewWalkTest, TheTabShowsTheStandInsWordsAndTheStartOpensTheSession)
{
    openTab();
    startFirstBook();
    ASSERT_EQ(zf::Router::instance().currentRoute(), Routes::dailyLearningPreview);
    const auto prefetched = vocabulary->prefetchedWords();
    ASSERT_TRUE(prefetched && !prefetched->isEmpty());
    const QList<QQuickItem *> shownCards = cards();
    EXPECT_EQ(groupSize(), std::min<qsizetype>(10, prefetched->size()));
    ASSERT_FALSE(shownCards.isEmpty());
    EXPECT_EQ(zt::findItem(shownCards.at(0), QStringLiteral("wordText"))->property("text").toString(),
              prefetched->first().word);
    EXPECT_TRUE(screenshot(QStringLiteral("daily-preview-stand-in.png")));

    tap(QStringLiteral("skipPreviewButton"));
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::traditionalLearning);
    EXPECT_FALSE(pages().findByText(QStringLiteral("跳过预览")));
    settle(400ms);
    // The session took the words once: no second request, none left on the tab.
    EXPECT_FALSE(vocabulary->consumePrefetchedWords());
    auto *session = zf::Container::instance().tryFind<TraditionalLearningController>();
    ASSERT_NE(session, nullptr);
    EXPECT_EQ(session->learningWords().size(), prefetched->size());
    EXPECT_EQ(backend.countFor(kWordsPath), 1);
}

TEST_F(PreviewWalkTest, AFailedLoadStartsTheSessionWithoutAPreview)
{
    openTab();
    backend.setFault(kWordsPath, zt::StandInFault{.status = 500, .body = QByteArray("{}")});
    QQuickItem *card = item(QStringLiteral("firstBookCard"));
    ASSERT_NE(card, nullptr);
    tap(zt::findItem(card, QStringLiteral("startButton")));
    // The client retries after 2 and 4 s before the tab gives up on the preview.
    settle(8s);
    EXPECT_EQ(zf::Router::instance().currentRoute(), Routes::traditionalLearning);
    EXPECT_FALSE(vocabulary->prefetchedWords());
    EXPECT_TRUE(preloads.isEmpty());
    for (const auto &step : zf::Router::instance().stack())
        EXPECT_NE(step->name(), Routes::dailyLearningPreview);
}

} // namespace
