#include <gtest/gtest.h>

#include "modules/word_pronunciation/api/word_pronunciation_api.h"
#include "backend_data.h"
#include "ink_checks.h"
#include "page_harness.h"
#include "in_reach.h"
#include "large_text.h"
#include "screen_size.h"
#include "screenshots.h"
#include "statistics_fixture.h"
#include "speech_stack.h"
#include "snackbar.h"
#include "text_fit.h"

#include "config/app_routes.h"
#include "base/sp_service.h"
#include "global/services/theme_service.h"
#include "modules/learning_statistics/learning_statistics_controller.h"
#include "modules/learning_statistics/record/learning_record_api.h"
#include "modules/learning_statistics/record/learned_word_facts.h"
#include "modules/learning_statistics/record/learning_record_controller.h"
#include "modules/learning_statistics/record/word_detail_controller.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "widgets/word_query_opener.h"
#include "widgets/refresh_control_state.h"
#include "modules/word_pronunciation/api/word_pronunciation_api.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"
#include "router.h"

#include <functional>
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QClipboard>
#include <QWheelEvent>
#include <QFont>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQuickItem>
#include <QScopeGuard>

#include <chrono>
#include <optional>
#include <stdexcept>

using namespace std::chrono_literals;

namespace {

const QString kPath = LearningRecordApi::learnedWordsPath;
const QString kBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");
// The fixture account's learned words over its three records (24 + 40 + 10).
constexpr int kFixtureWords = 74;

QDateTime at(int day, int hour, int minute, int second = 0) { return QDateTime(QDate(2026, 5, day), QTime(hour, minute, second)); }

// The record's dates compare calendar dates: just after midnight the evening before is
// "昨天", never "今天"; the card's relative time counts elapsed time.
TEST(LearningRecordDates, CalendarDatesAndElapsedTimes)
{
    using namespace learning_record_dates;
    const QDateTime midnight = at(10, 0, 30);
    struct Case
    {
        QDateTime time;
        QString text;
    };
    for (const Case &c : {Case{at(9, 23, 50), "昨天 23:50"}, Case{at(10, 0, 10), "今天 00:10"}, Case{at(8, 23, 59), "2天前"},
                          Case{at(4, 12, 0), "6天前"}, Case{at(3, 23, 0), "2026-05-03"}, Case{at(11, 8, 0), "明天 08:00"},
                          Case{at(20, 8, 0), "2026-05-20"}})
        EXPECT_EQ(formatDateTime(c.time, midnight), c.text) << c.time.toString().toStdString();
    EXPECT_EQ(formatDateTime(at(9, 9, 5), at(10, 23, 59)), "昨天 09:05") << "a day and 15 hours is still yesterday";
    EXPECT_EQ(shortDate(at(9, 23, 50), midnight), "昨天");
    EXPECT_EQ(shortDate(at(1, 8, 0), midnight), "5月1日");

    const QDateTime now = at(10, 12, 0);
    const std::optional<QDateTime> none;
    for (const Case &c : {Case{now.addSecs(-59), "刚刚"}, Case{now.addSecs(-12 * 60), "12分钟前"},
                          Case{now.addSecs(-(23 * 3600 + 59 * 60)), "23小时前"}, Case{now.addSecs(-24 * 3600), "昨天"},
                          Case{now.addSecs(-3 * 86400), "3天前"}, Case{now.addSecs(-7 * 86400), "5/3"}})
        EXPECT_EQ(relativeTime(c.time, now), c.text) << c.time.toString().toStdString();
    EXPECT_EQ(relativeTime(none, now), "");
    EXPECT_EQ(difficultyText("HaRd"), "困难");
    EXPECT_EQ(difficultyText("expert"), "expert");
    // Every mode a session records reads in Chinese; an unknown one stays as it came.
    for (const auto &[mode, text] : std::initializer_list<std::pair<const char *, const char *>>{
             {"traditional", "传统模式"}, {"flashcard", "卡片模式"}, {"combined", "句子闪卡"},
             {"progressive", "渐进式"}, {"future_mode", "future_mode"}})
        EXPECT_EQ(learningModeText(QString::fromUtf8(mode)), QString::fromUtf8(text)) << mode;
    EXPECT_TRUE(learned_word_facts::isRussianWord(" по-русски "));
    EXPECT_TRUE(learned_word_facts::isRussianWord("добрый день"));
    for (const QString &text : {QString(), QStringLiteral("   "), QStringLiteral("вода2"), QStringLiteral("mир")})
        EXPECT_FALSE(learned_word_facts::isRussianWord(text)) << text.toStdString();
}

class LearningRecordTest : public StatisticsFixture
{
protected:
    void SetUp() override
    {
        StatisticsFixture::SetUp();
        time.clock.setNow(at(10, 15, 0));
        // The stand-in on the test's clock, so the words' times read against the same now.
        backend.store().setClock([this] { return time.clock.nowMs(); });
    }
    LearningRecordController *controller() { return zf::Container::instance().tryFind<LearningRecordController>(); }
    WordDetailController *detail() { return zf::Container::instance().tryFind<WordDetailController>(); }
    zf::Observable<bool> *learningCompleted()
    {
        auto &c = zf::Container::instance();
        if (!c.tryFind<zf::Observable<bool>>("learning_completed"))
            c.put<zf::Observable<bool>>(std::make_unique<zf::Observable<bool>>(false), "learning_completed");
        return c.tryFind<zf::Observable<bool>>("learning_completed");
    }
    QQuickItem *open(const QVariant &arguments = {})
    {
        learningCompleted();
        QQuickItem *page = openRoute(Routes::learningRecord, arguments);
        EXPECT_NE(page, nullptr) << pages().errors().join(u'\n').toStdString();
        settle();
        return page;
    }
    QJsonObject lastRequest() const
    {
        const std::optional<zt::RecordedRequest> request = backend.lastFor(kPath);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    // A session's answers reach the stand-in as a learning page sends them.
    void learn(const QStringList &ids)
    {
        QJsonArray words;
        QJsonArray right;
        for (const QString &id : ids) {
            words.append(id);
            right.append(true);
        }
        zt::VocabularyState &state = zt::vocabularyStateOf(backend);
        ASSERT_EQ(state.updateRecords(fixtureUserNumber, {{"wordbookId", kBook}, {"learningMode", "traditional"}, {"review", false},
                                                           {"wordIds", words}, {"correctList", right}})["code"]
                      .toInt(),
                  2000);
    }
    QStringList bookWordIds(int from, int count)
    {
        const QJsonArray words = zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject()[kBook].toArray();
        QStringList ids;
        for (int i = from; i < from + count; ++i)
            ids << words[i].toObject()["wordId"].toString();
        return ids;
    }
};

// Each filter travels as the request says: no "learningMode" or "wordbookId" without one, the
// two flags always, the mode when chosen; mastered and review exclude each other, one request a
// change; {"filter": "review"} opens on the words due.
TEST_F(LearningRecordTest, RequestPerFilter)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    ASSERT_TRUE(c);
    QJsonObject first = lastRequest();
    EXPECT_FALSE(first.contains("learningMode"));
    EXPECT_FALSE(first.contains("wordbookId"));
    EXPECT_EQ(first, (QJsonObject{{"masteredOnly", false}, {"reviewOnly", false}, {"page", 1}, {"pageSize", 20},
                                  {"sortBy", "lastLearnedAt"}, {"sortOrder", "desc"}}));
    EXPECT_EQ(c->wordCount(), 20);
    EXPECT_EQ(c->totalCount(), kFixtureWords);

    c->setLearningModeFilter("flashcard");
    settle();
    EXPECT_EQ(lastRequest()["learningMode"].toString(), "flashcard");
    EXPECT_EQ(c->totalCount(), 10);

    c->setReviewOnly(true);
    settle();
    const int before = backend.countFor(kPath);
    c->setMasteredOnly(true);
    settle();
    EXPECT_EQ(backend.countFor(kPath), before + 1);
    EXPECT_TRUE(c->masteredOnly());
    EXPECT_FALSE(c->reviewOnly());
    EXPECT_EQ(lastRequest()["reviewOnly"].toBool(), false);
    c->setReviewOnly(true);
    settle();
    EXPECT_FALSE(c->masteredOnly());
    c->setReviewOnly(false);
    EXPECT_FALSE(c->masteredOnly()) << "turning one off leaves the other";
    c->clearFilters();
    settle();
    EXPECT_FALSE(lastRequest().contains("learningMode"));
}

TEST_F(LearningRecordTest, ReviewArgumentOpensOnTheWordsDue)
{
    ASSERT_TRUE(open(QVariantMap{{"filter", "review"}}));
    EXPECT_TRUE(lastRequest()["reviewOnly"].toBool());
    EXPECT_FALSE(lastRequest()["masteredOnly"].toBool());
    EXPECT_EQ(controller()->totalCount(), 3 + 2);
}

// Paging: one next-page request however often it is asked for while one runs, the pages appended
// in order, and nothing more once a reply says there is no further page.
TEST_F(LearningRecordTest, PagingToTheEnd)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    const QString firstId = c->learnedWords().first().wordId;
    const int start = backend.countFor(kPath);
    c->requestMore();
    c->requestMore();
    driveVoid(c->loadMore());
    settle();
    EXPECT_EQ(backend.countFor(kPath), start + 1);
    EXPECT_EQ(lastRequest()["page"].toInt(), 2);
    EXPECT_EQ(c->wordCount(), 40);
    EXPECT_EQ(c->learnedWords().first().wordId, firstId) << "a next page goes after the loaded words";
    driveVoid(c->loadMore());
    driveVoid(c->loadMore());
    EXPECT_EQ(c->wordCount(), kFixtureWords);
    EXPECT_FALSE(c->hasNext());
    const int atEnd = backend.countFor(kPath);
    driveVoid(c->loadMore());
    EXPECT_EQ(backend.countFor(kPath), atEnd);
    pages().render();
    const QQuickItem *more = find("loadMoreRow");
    EXPECT_TRUE(!more || !zt::isShown(more)) << "no \"加载更多...\" after the last page";
}

// The next page follows the page number the reply names, and a reply that names none counts as
// the first page.
TEST_F(LearningRecordTest, TheNextPageFollowsThePageTheReplyNames)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    struct Case
    {
        const char *name;
        QJsonObject page;
        int nextAsked;
    };
    const QJsonObject base{{"learnedWords", QJsonArray()}, {"totalCount", kFixtureWords}, {"hasNext", true}};
    QJsonObject third = base;
    third["currentPage"] = 3;
    for (const Case &test : {Case{"names page 3", third, 4}, Case{"names no page", base, 2}}) {
        const QJsonObject envelope{{"success", true}, {"code", 2000}, {"data", test.page}};
        backend.setFault(kPath, zt::StandInFault{.body = QJsonDocument(envelope).toJson(QJsonDocument::Compact), .times = 1});
        driveVoid(c->refreshData());
        ASSERT_TRUE(c->hasNext()) << test.name;
        driveVoid(c->loadMore());
        EXPECT_EQ(lastRequest()["page"].toInt(), test.nextAsked) << test.name;
    }
}

// "加载更多..." is the list's last row: it scrolls in with the list while a further page exists,
// before the list reaches its end, and coming within 200 px of the end asks for that page once.
TEST_F(LearningRecordTest, TheLoadMoreRowScrollsInWithTheList)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    ASSERT_TRUE(c->hasNext());
    backend.setFault(kPath, zt::StandInFault{.hold = true, .times = 1});
    const int start = backend.countFor(kPath);
    pages().render();
    QQuickItem *list = find("recordList");
    ASSERT_TRUE(list);
    const qreal end = list->property("contentHeight").toReal() + list->property("originY").toReal()
                      + list->property("bottomMargin").toReal() - list->height();
    // A little short of the end: the last row is coming into view, the list is not at its end.
    list->setProperty("contentY", end - 20);
    pages().render();
    EXPECT_FALSE(list->property("atYEnd").toBool());
    const QQuickItem *more = find("loadMoreRow");
    ASSERT_TRUE(more);
    EXPECT_TRUE(zt::isShown(more));
    const QRectF row = more->mapRectToScene(QRectF(0, 0, more->width(), more->height()));
    const QRectF viewport = list->mapRectToScene(QRectF(0, 0, list->width(), list->height()));
    EXPECT_TRUE(viewport.intersects(row)) << "the row is within the list's view";
    list->setProperty("contentY", end);
    pages().render();
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    EXPECT_EQ(backend.countFor(kPath), start + 1) << "one request for the next page";
    EXPECT_TRUE(zt::isShown(more)) << "shown while the page loads too";
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->wordCount(), 40);
}

// A reply for filters the controller no longer holds is dropped: the list ends on the newest
// request's page, and the newest load alone clears the loading flag.
TEST_F(LearningRecordTest, AReplyForOldFiltersIsDropped)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    backend.setFault(kPath, zt::StandInFault{.hold = true, .times = 1});
    c->setLearningModeFilter("traditional");
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    c->setLearningModeFilter("flashcard");
    settle();
    EXPECT_EQ(c->totalCount(), 10);
    EXPECT_FALSE(c->isLoading());
    backend.releaseHeld();
    settle();
    EXPECT_EQ(c->totalCount(), 10) << "the traditional page came late and went";
    for (const LearnedWordDto &word : c->learnedWords())
        EXPECT_EQ(word.learningMode, "flashcard");
}

// A slow first page shows the skeleton; a failed page, the first or a next one, shows the error
// view over the words loaded, which stay, and its retry loads again.
TEST_F(LearningRecordTest, SlowAndFailingPages)
{
    backend.setReplyDelay(kPath, 300ms);
    learningCompleted();
    ASSERT_TRUE(openRoute(Routes::learningRecord));
    pages().render();
    ASSERT_TRUE(zt::runUntil([&] { return controller() && controller()->isLoading(); }, 5s));
    pages().render();
    EXPECT_TRUE(find("recordSkeleton")->isVisible());
    EXPECT_FALSE(find("recordList")->isVisible());
    ASSERT_TRUE(zt::runUntil([&] { return !controller()->isLoading(); }, 10s));
    backend.setReplyDelay(kPath, 0ms);
    pages().render();
    EXPECT_TRUE(find("recordList")->isVisible());

    LearningRecordController *c = controller();
    backend.setFault(kPath, zt::StandInFault{.status = 500, .times = 1});
    driveVoid(c->loadMore());
    pages().render();
    EXPECT_EQ(c->wordCount(), 20) << "the loaded words stay";
    EXPECT_TRUE(c->hasError()) << "a failed next page is reported as a failed first page";
    EXPECT_EQ(c->errorMessage(), "加载失败，请重试");
    EXPECT_FALSE(c->isLoadingMore());
    EXPECT_TRUE(find("recordError")->isVisible());
    pages().tap(find("retryButton"));
    settle();
    EXPECT_FALSE(c->hasError());
    EXPECT_EQ(c->wordCount(), 20);
    driveVoid(c->loadMore());
    EXPECT_EQ(c->wordCount(), 40);

    backend.setFault(kPath, zt::StandInFault{.status = 500, .times = 1});
    driveVoid(c->refreshData());
    pages().render();
    EXPECT_TRUE(c->hasError());
    EXPECT_EQ(c->errorMessage(), "加载失败，请重试");
    EXPECT_EQ(c->wordCount(), 40) << "the loaded words survive";
    EXPECT_TRUE(find("recordError")->isVisible());
    pages().tap(find("retryButton"));
    settle();
    EXPECT_FALSE(c->hasError());
    EXPECT_EQ(c->wordCount(), 20);
}

// On a short window (a phone held sideways, a low desktop window) a failed load's view, under the
// filter bar, shows from its icon and scrolls its "重试" into reach, opened there or with the
// window made short while it shows; the button still loads again.
TEST_F(LearningRecordTest, OnAShortWindowTheFailedViewsRetryComesIntoReach)
{
    learningCompleted();
    for (const QSize size : {QSize(760, 360), QSize(400, 300)}) {
        for (const bool whileOpen : {false, true}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << (whileOpen ? ", made short while open" : ""));
            zt::resizeScreen(pages(), whileOpen ? QSize(400, 800) : size);
            ASSERT_TRUE(openRoute(Routes::learningRecord));
            ASSERT_TRUE(zt::runUntil([&] { return controller() && !controller()->isLoading(); }, 10s));
            LearningRecordController *c = controller();
            backend.setFault(kPath, zt::StandInFault{.status = 500, .times = 1});
            driveVoid(c->refreshData());
            pages().render();
            ASSERT_TRUE(c->hasError());
            if (whileOpen)
                zt::resizeScreen(pages(), size);
            QQuickItem *error = zt::findShownItem(pages().window().contentItem(), QStringLiteral("recordError"));
            QQuickItem *retry = error ? zt::findShownItem(error, QStringLiteral("retryButton")) : nullptr;
            ASSERT_TRUE(error && retry);
            EXPECT_TRUE(zt::wholeInSight(error->childItems().first())) << "the view shows from its icon";
            EXPECT_TRUE(zt::dragIntoSight(pages(), error, retry, [this] { settle(); })) << "重试 comes into reach";
            pages().tap(retry);
            settle();
            EXPECT_FALSE(c->hasError()) << "and takes its tap";
        }
    }
}

// On a phone, at the normal and at the largest text size, the filter dialog keeps inside the window:
// every chip and title inside the dialog, each button's label whole and the buttons in reach (they
// go onto a second line rather than push the dialog past the window's edge), and 应用筛选 still
// applies.
TEST_F(LearningRecordTest, TheFilterDialogStaysInsideThePhoneAtTheLargestTextSize)
{
    QQuickItem *page = open();
    ASSERT_NE(page, nullptr);
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const double scale : {1.0, 1.6}) {
        SCOPED_TRACE(testing::Message() << "text at " << scale);
        zt::resizeScreen(pages(), QSize(360, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), scale));
        settle();
        QObject *dialog = page->findChild<QObject *>(QStringLiteral("filterDialog"));
        ASSERT_NE(dialog, nullptr);
        QMetaObject::invokeMethod(dialog, "open");
        settle();
        pages().render();
        QQuickItem *apply = zt::findShownItem(pages().window().contentItem(), QStringLiteral("applyFiltersButton"));
        ASSERT_NE(apply, nullptr);
        QQuickItem *card = apply;
        while (card->parentItem() && !card->inherits("QQuickPopupItem"))
            card = card->parentItem();
        const QRectF box = sceneBox(card).adjusted(-0.5, -0.5, 0.5, 0.5);
        EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(pages().window().size())).contains(box)) << "the dialog leaves the window";
        for (QQuickItem *text : zt::visibleTextItems(card)) {
            const QString shown = text->property("text").toString();
            EXPECT_FALSE(text->property("truncated").toBool()) << shown.toStdString() << " is cut";
            EXPECT_TRUE(box.contains(sceneBox(text))) << shown.toStdString() << " leaves the dialog";
        }
        for (const char *name : {"clearFiltersButton", "applyFiltersButton"})
            EXPECT_TRUE(zt::wholeInSight(zt::findShownItem(card, QString::fromLatin1(name)))) << name << " is out of reach";
        const int before = backend.countFor(kPath);
        pages().tap(apply);
        settle();
        EXPECT_FALSE(dialog->property("visible").toBool());
        EXPECT_GT(backend.countFor(kPath), before) << "应用筛选 loads the first page again";
    }
}

// The display mode: a stored text of another kind starts at "none"; the cycle stores each step;
// an unknown mode changes nothing. On the cards "chinese" covers the translation until tapped,
// which does not open the word, and the same flag reveals the word after a switch to "russian".
TEST_F(LearningRecordTest, HideModes)
{
    drive(sp->setString(LearningRecordController::hideModeKey, "english"));
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    EXPECT_EQ(c->hideMode(), "none");
    for (const QString &mode : {QStringLiteral("chinese"), QStringLiteral("russian"), QStringLiteral("none")}) {
        driveVoid(c->toggleHideMode());
        EXPECT_EQ(c->hideMode(), mode);
        EXPECT_EQ(sp->getString(LearningRecordController::hideModeKey), mode);
    }
    driveVoid(c->setHideMode("sideways"));
    EXPECT_EQ(c->hideMode(), "none");

    driveVoid(c->setHideMode("chinese"));
    pages().render();
    const QString firstId = c->learnedWords().first().wordId;
    QQuickItem *card = find("learnedWordCard_" + firstId);
    ASSERT_TRUE(card);
    EXPECT_TRUE(zt::findItem(card, "translationChip")->isVisible());
    EXPECT_FALSE(zt::findItem(card, "cardTranslation")->isVisible());
    pages().tap(zt::findItem(card, "translationRevealArea"));
    EXPECT_TRUE(zt::findItem(card, "cardTranslation")->isVisible());
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::learningRecord) << "a reveal opens nothing";
    driveVoid(c->setHideMode("russian"));
    pages().render();
    EXPECT_TRUE(zt::findItem(card, "cardWord")->isVisible()) << "one flag for both";
    EXPECT_FALSE(zt::findItem(card, "wordChip")->isVisible());
}

// A card's reveal stays with its word while the list shows it: a refresh, which answers the same
// words afresh, keeps the revealed translation revealed and the others covered.
TEST_F(LearningRecordTest, ARefreshKeepsWhatTheCardsRevealed)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    driveVoid(c->setHideMode("chinese"));
    pages().render();
    ASSERT_GE(c->learnedWords().size(), 2);
    const QString first = c->learnedWords().at(0).wordId;
    const QString second = c->learnedWords().at(1).wordId;
    pages().tap(zt::findItem(find("learnedWordCard_" + first), "translationRevealArea"));
    const auto revealed = [&](const QString &wordId) {
        QQuickItem *card = find("learnedWordCard_" + wordId);
        return card && zt::findItem(card, "cardTranslation")->isVisible();
    };
    ASSERT_TRUE(revealed(first));
    driveVoid(c->loadLearnedWords(false));
    pages().render();
    EXPECT_TRUE(revealed(first));
    EXPECT_FALSE(revealed(second));
    pages().tap(zt::findItem(find("learnedWordCard_" + first), "translationRevealArea"));
    driveVoid(c->loadLearnedWords(false));
    pages().render();
    EXPECT_FALSE(revealed(first)) << "covered again, and kept covered";
}

// A pull on the list keeps its indicator until the first page it asked for has come.
TEST_F(LearningRecordTest, APullRefreshLastsUntilTheFirstPageArrives)
{
    QQuickItem *page = open();
    ASSERT_NE(page, nullptr);
    auto *refresh = page->findChild<RefreshControlState *>();
    ASSERT_NE(refresh, nullptr);
    const int before = backend.countFor(kPath);
    backend.setFault(kPath, zt::StandInFault{.hold = true, .times = 1});
    refresh->pull(120);
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() == 1; }, 5s));
    settle();
    EXPECT_TRUE(refresh->refreshing()) << "the page is still on its way";
    backend.releaseHeld();
    ASSERT_TRUE(zt::runUntil([&] { return !refresh->refreshing(); }, 5s));
    EXPECT_EQ(backend.countFor(kPath), before + 1);
    EXPECT_FALSE(controller()->isLoading());
}

// The current word: set only inside the list; none on an empty list.
// The current word's pronunciation ends with its word: on a move to another word, and on leaving.
TEST_F(LearningRecordTest, AWordStillSpokenEndsWithItsWordAndThePage)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    ASSERT_NE(c, nullptr);
    ASSERT_GT(c->wordCount(), 1);
    const auto untilPlaying = [&](bool playing) {
        return zt::runUntil([&] {
            time.advance(10ms);
            return speech.playing() == playing;
        });
    };

    c->speakCurrentWord();
    ASSERT_TRUE(untilPlaying(true));
    c->setCurrentWordIndex(1);
    EXPECT_TRUE(untilPlaying(false)) << "the old word does not go on over the next one";

    c->speakCurrentWord();
    ASSERT_TRUE(untilPlaying(true));
    c->onClose();
    EXPECT_TRUE(untilPlaying(false)) << "the word does not go on over the page below";
}

TEST_F(LearningRecordTest, CurrentWordBounds)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    c->setCurrentWordIndex(3);
    for (int index : {-1, c->wordCount()})
        c->setCurrentWordIndex(index);
    EXPECT_EQ(c->currentWordIndex(), 3);
    c->setMasteredOnly(true);
    settle();
    EXPECT_EQ(c->wordCount(), 0);
    EXPECT_FALSE(c->getCurrentWord());
    EXPECT_EQ(c->currentWordIndex(), 3) << "a reload keeps the number";
}

// Learning that ends reloads the first page with the current filters; a flag already true when
// the listener starts loads nothing.
TEST_F(LearningRecordTest, LearningCompletedReloads)
{
    learningCompleted()->setValue(true);
    ASSERT_TRUE(open());
    settle(1200ms);
    const int loads = backend.countFor(kPath);
    EXPECT_EQ(loads, 1);
    learningCompleted()->setValue(false);
    settle();
    EXPECT_EQ(backend.countFor(kPath), loads);
    controller()->setReviewOnly(true);
    settle();
    learningCompleted()->setValue(true);
    settle();
    EXPECT_EQ(backend.countFor(kPath), loads + 2);
    EXPECT_TRUE(lastRequest()["reviewOnly"].toBool());
}

// The walk on the stand-in: a session's words come first in the record, tapping one on a phone
// opens its detail page at its index, and the detail shows the same word.
TEST_F(LearningRecordTest, ASessionsWordsComeFirstAndOpenInTheDetail)
{
    ASSERT_TRUE(open());
    settle(1200ms); // the learning listener starts a second after the page
    const QStringList fresh = bookWordIds(40, 3);
    time.advance(10min);
    learn(fresh);
    learningCompleted()->setValue(true);
    settle(1400ms);
    LearningRecordController *c = controller();
    ASSERT_GE(c->wordCount(), 3);
    QStringList top;
    for (int i = 0; i < 3; ++i)
        top << c->learnedWords().at(i).wordId;
    std::sort(top.begin(), top.end());
    QStringList expected = fresh;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(top, expected);
    EXPECT_EQ(c->wordView(c->learnedWords().first())["relativeTime"].toString(), "刚刚");

    pages().render();
    pages().tap(find("learnedWordCard_" + c->learnedWords().at(3).wordId));
    settle();
    ASSERT_EQ(zf::Router::instance().current()->name(), Routes::learningRecordDetail);
    EXPECT_EQ(zf::Router::instance().current()->argument("wordIndex").toInt(), 3);
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->progressText(), "4/20");
    EXPECT_EQ(detail()->currentWord()->wordId, c->learnedWords().at(3).wordId);
    EXPECT_EQ(detail()->wordsModel(), c->learnedWordsModel()) << "one list for both pages";
}

// The word of the detail page is read whole on a narrow window, at the normal text size and at
// the largest: a long word shrinks to the card on one line (at 160 % it was measured at the normal
// size and broke over two lines past the card), a short one keeps its full size, and the
// transcription's chip stays inside the card.
TEST_F(LearningRecordTest, TheDetailShowsALongWordWhole)
{
    const QString book = QStringLiteral("66f1a3c0b2d4e6f8a0c2e40b");
    const QJsonArray bookWords = zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject()[book].toArray();
    QString longId;
    for (const QJsonValue &word : bookWords)
        if (word.toObject()["word"].toString() == u"достопримечательность")
            longId = word.toObject()["wordId"].toString();
    ASSERT_FALSE(longId.isEmpty());
    zt::VocabularyState &state = zt::vocabularyStateOf(backend);
    ASSERT_TRUE(state.addUserBook(fixtureUserNumber, book));
    const QStringList shortIds = bookWordIds(0, 1);
    learn(shortIds);
    time.advance(1min);
    ASSERT_EQ(state.updateRecords(fixtureUserNumber, {{"wordbookId", book}, {"learningMode", "traditional"}, {"review", false},
                                                       {"wordIds", QJsonArray{longId}}, {"correctList", QJsonArray{true}}})["code"]
                  .toInt(),
              2000);
    struct Case
    {
        int width;
        QString wordId;
        bool fullSize;
        double scale = 1.0;
    };
    for (const Case &k : {Case{420, longId, false}, Case{360, longId, false}, Case{420, shortIds.first(), true},
                          Case{360, longId, false, 1.6}, Case{360, shortIds.first(), true, 1.6}}) {
        SCOPED_TRACE(std::to_string(k.width) + " " + k.wordId.toStdString() + " at " + std::to_string(k.scale));
        zt::resizeScreen(pages(), {k.width, 900});
        ASSERT_TRUE(zt::setTextScale(pages(), k.scale));
        ASSERT_TRUE(open());
        LearningRecordController *c = controller();
        int index = -1;
        for (int i = 0; i < c->learnedWords().size(); ++i)
            if (c->learnedWords().at(i).wordId == k.wordId)
                index = i;
        ASSERT_GE(index, 0);
        pages().tap(find("learnedWordCard_" + k.wordId));
        settle();
        ASSERT_EQ(zf::Router::instance().current()->name(), Routes::learningRecordDetail);
        pages().render();
        QQuickItem *page = find("wordPage_" + QString::number(index));
        ASSERT_TRUE(zt::isShown(page));
        QQuickItem *card = zt::findItem(page, "heroCard");
        QQuickItem *word = zt::findItem(card, "heroWord");
        ASSERT_TRUE(word);
        QQuickItem *label = zt::findItem(word, "clickableWordLabel");
        ASSERT_TRUE(label);
        EXPECT_EQ(label->property("text").toString(), c->learnedWords().at(index).word);
        EXPECT_EQ(zt::clippedTexts(card), QStringList());
        EXPECT_EQ(label->property("lineCount").toInt(), 1) << "one word on one line";
        const QRectF box = label->mapRectToItem(card, QRectF(0, 0, label->width(), label->height()));
        EXPECT_GE(box.left(), 0);
        EXPECT_LE(box.right(), card->width());
        // The transcription's chip keeps to the card as well.
        QQuickItem *chip = zt::findItem(card, "pronunciationChip");
        ASSERT_TRUE(zt::isShown(chip));
        const QRectF chipBox = chip->mapRectToItem(card, QRectF(0, 0, chip->width(), chip->height()));
        EXPECT_GE(chipBox.left(), 0);
        EXPECT_LE(chipBox.right(), card->width());
        const int size = label->property("font").value<QFont>().pixelSize();
        const int full = qRound(32 * k.scale);
        if (k.fullSize)
            EXPECT_EQ(size, full);
        else
            EXPECT_TRUE(size < full && size >= 18) << size;
        for (int open = 2; open > 0; --open) {
            zf::Router::instance().back();
            settle();
        }
    }
}

// The detail page: the next page is asked for once the shown word is one of the last five, the
// example translation's toggle resets on a word change, the hide flag is stored and moves the
// list's mode a step, and an index beyond the list shows the empty state.
TEST_F(LearningRecordTest, DetailPagingAndFlags)
{
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->progressText(), "1/20");
    const int loads = backend.countFor(kPath);
    d->setCurrentIndex(14);
    settle();
    EXPECT_EQ(backend.countFor(kPath), loads) << "six words left";
    d->toggleExampleTranslation();
    EXPECT_TRUE(d->isExampleTranslationShown());
    d->setCurrentIndex(15);
    EXPECT_FALSE(d->isExampleTranslationShown());
    settle();
    EXPECT_EQ(backend.countFor(kPath), loads + 1) << "five words left";
    EXPECT_EQ(d->totalCount(), 40);
    EXPECT_EQ(c->currentWordIndex(), 15) << "the list follows";
    for (int index : {-1, 40})
        d->setCurrentIndex(index);
    EXPECT_EQ(d->currentIndex(), 15);

    EXPECT_FALSE(d->hideTranslation());
    d->tapHideButton();
    settle();
    EXPECT_TRUE(d->hideTranslation());
    EXPECT_TRUE(sp->getBool(WordDetailController::hideTranslationKey));
    EXPECT_EQ(c->hideMode(), "chinese");
    pages().render();
    EXPECT_TRUE(find("hiddenTranslation"));
    d->tapHideButton();
    settle();
    EXPECT_FALSE(sp->getBool(WordDetailController::hideTranslationKey));

    zf::Router::instance().back();
    settle();
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 99}}));
    settle();
    EXPECT_FALSE(detail()->hasCurrentWord());
    pages().render();
    EXPECT_TRUE(find("detailEmpty")->isVisible());
}

// The pager opens on the chosen word, and a quick sideways swipe over the word page moves one word
// on or back, wherever it starts: on the word, its play button, the translation. A swipe is no
// tap: nothing is spoken.
TEST_F(LearningRecordTest, ASwipeOverTheWordPageMovesOneWord)
{
    ASSERT_TRUE(open());
    // The tapped word is the page's as soon as its route is on the stack, before the first frame
    // is drawn: the pager and the list's current word are built on it, not on the first word.
    std::optional<std::pair<int, int>> asOpened;
    const QMetaObject::Connection watch = QObject::connect(&zf::Router::instance(), &zf::Router::stackChanged, [&] {
        if (!asOpened && detail())
            asOpened = std::pair{detail()->currentIndex(), controller()->currentWordIndex()};
    });
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 3}}));
    QObject::disconnect(watch);
    ASSERT_TRUE(asOpened);
    EXPECT_EQ(asOpened->first, 3);
    EXPECT_EQ(asOpened->second, 3);
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    QStringList spoken;
    WordDetailController::setSpeakerForTesting([&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    });
    QQuickWindow *window = &pages().window();
    // It opens on the word, not sliding there from the first one (a swipe made during such a
    // slide was lost).
    pages().render();
    QQuickItem *pager = find("wordPager");
    ASSERT_NE(pager, nullptr);
    EXPECT_NEAR(pager->property("contentX").toDouble(), 3 * pager->width(), 0.5);
    struct Case
    {
        const char *over;
        int dx;
        int index;
    };
    for (const Case &move : {Case{"translationText", -200, 4}, Case{"translationText", 200, 3}, Case{"heroWord", -200, 4},
                             Case{"playButton", 200, 3}, Case{"heroWord", 200, 2}, Case{"playButton", -200, 3}}) {
        SCOPED_TRACE(move.over);
        pages().render();
        QQuickItem *page = find(QStringLiteral("wordPage_%1").arg(d->currentIndex()));
        ASSERT_NE(page, nullptr);
        QQuickItem *item = zt::findItem(page, QString::fromLatin1(move.over));
        ASSERT_NE(item, nullptr);
        spoken.clear();
        const QPoint from = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step) {
            QTest::mouseMove(window, from + QPoint(move.dx * step / 10, 0), 16);
            pages().render();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(move.dx, 0), 16);
        settle();
        EXPECT_EQ(d->currentIndex(), move.index);
        EXPECT_TRUE(spoken.isEmpty()) << spoken.join(u' ').toStdString();
    }
    WordDetailController::setSpeakerForTesting({});
}

// A speaker on a word page tapped, then the pager moved on at once: the speaker's action comes
// once its press animation is over, when another word is shown. The tap was for the word left
// and says nothing, neither that word's sound nor the new word's. A press over before the move
// speaks the word tapped.
TEST_F(LearningRecordTest, ASpeakerTappedJustBeforeTheNextWordSpeaksNoOtherWord)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 3}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    QStringList spoken;
    WordDetailController::setSpeakerForTesting([&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    });
    const auto afterThePress = [this] {
        // The press animation runs on real time.
        for (int i = 0; i < 10; ++i) {
            QTest::qWait(50);
            pages().render();
        }
    };
    struct Case
    {
        const char *what;
        int to;
        bool movesDuringThePress;
    };
    for (const Case &c : {Case{"on to the next word during the press", 4, true}, Case{"back during the press", 2, true},
                          Case{"on after the press", 4, false}}) {
        SCOPED_TRACE(c.what);
        d->setCurrentIndex(3);
        settle();
        pages().render();
        const QString tapped = d->currentWord()->word;
        QQuickItem *page = find(QStringLiteral("wordPage_3"));
        ASSERT_NE(page, nullptr);
        QQuickItem *button = zt::findItem(page, QStringLiteral("playButton"));
        ASSERT_NE(button, nullptr);
        spoken.clear();
        const QPoint centre = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, centre);
        pages().render();
        if (!c.movesDuringThePress)
            afterThePress();
        d->setCurrentIndex(c.to);
        pages().render();
        afterThePress();
        settle();
        EXPECT_EQ(spoken, c.movesDuringThePress ? QStringList{} : QStringList{tapped}) << spoken.join(u' ').toStdString();
    }
    WordDetailController::setSpeakerForTesting({});
}

// With auto-play on, the word is spoken once on opening, the opened one, and once on each move.
TEST_F(LearningRecordTest, AutoPlaySpeaksTheOpenedWordOnceAndEachNewWord)
{
    zt::SpeechStack speech;
    ASSERT_TRUE(speech.install(*sp));
    zt::await(speech.hybrid->setAutoPlay(true));
    ASSERT_TRUE(open());
    QStringList spoken;
    WordDetailController::setSpeakerForTesting([&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    });
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 3}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    const QString opened = d->currentWord()->word;
    EXPECT_EQ(spoken, QStringList{opened});
    spoken.clear();
    d->setCurrentIndex(4);
    settle();
    ASSERT_TRUE(d->currentWord());
    EXPECT_EQ(spoken, QStringList{d->currentWord()->word});
    WordDetailController::setSpeakerForTesting({});
}

// While the more sheet is open, a wheel over the sheet or over the page above it leaves the word
// page still, and Tab keeps the keys in the sheet.
TEST_F(LearningRecordTest, TheOpenMoreSheetKeepsTheWheelAndTheKeys)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    pages().render();
    QQuickItem *page = find("wordPage_0");
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(pages().tap(find("moreButton")));
    settle();
    QTest::qWait(400);
    pages().render();
    QObject *sheet = pages().root()->findChild<QObject *>(QStringLiteral("moreSheet"));
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->property("opened").toBool());
    QQuickWindow *window = &pages().window();
    for (const QPointF at : {QPointF(window->width() / 2.0, 200), QPointF(window->width() / 2.0, window->height() - 40)}) {
        QWheelEvent wheel(at, window->mapToGlobal(at), QPoint(), QPoint(0, -240), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        for (int i = 0; i < 5; ++i)
            QCoreApplication::sendEvent(window, &wheel);
        QTest::qWait(100);
        pages().render();
        EXPECT_EQ(page->property("contentY").toReal(), 0.0) << "a wheel at " << at.y() << " scrolled the word page";
    }
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem *focused = window->activeFocusItem();
        bool inPopup = false;
        for (QQuickItem *item = focused; item; item = item->parentItem())
            inPopup = inPopup || item->metaObject()->className() == QByteArray("QQuickPopupItem");
        EXPECT_TRUE(inPopup) << "Tab " << i << " took the keys to " << (focused ? focused->metaObject()->className() : "nothing");
    }
}

// The word's and the example's speech are the shown word's texts in Russian: the pronouncing flag
// is up while each speaks and down once it ends, also when it fails, and the failure reaches the
// caller after that.
TEST_F(LearningRecordTest, TheWordAndExampleSpeechLowerTheFlagAndPassOnTheirFailure)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d);
    const std::optional<LearnedWordDto> shown = d->currentWord();
    ASSERT_TRUE(shown && !shown->examples.value_or(QString()).isEmpty());

    QStringList spoken;
    bool fails = false;
    WordDetailController::setSpeakerForTesting([&](QString text, QString language) -> QCoro::Task<bool> {
        spoken << text + u'/' + language;
        co_await zf::delay(1s);
        if (fails)
            throw std::runtime_error("no voice");
        co_return true;
    });
    struct Speech
    {
        const char *name;
        std::function<QCoro::Task<void>()> play;
        QString text;
    };
    struct Case
    {
        bool fails;
        const char *error;
    };
    for (const Speech &speech : {Speech{"word", [d] { return d->playWordPronunciation(); }, shown->word},
                                 Speech{"example", [d] { return d->playExamplePronunciation(); }, *shown->examples}}) {
        for (const Case &c : {Case{false, ""}, Case{true, "no voice"}}) {
            SCOPED_TRACE(testing::Message() << speech.name << (c.fails ? " fails" : " ends"));
            fails = c.fails;
            spoken.clear();
            const auto pending = zt::start(asBool(speech.play()));
            zt::runUntil([] { return false; }, 20ms);
            EXPECT_TRUE(d->isPronouncing());
            EXPECT_FALSE(pending->done);
            time.advance(1s);
            zt::runUntil([&] { return pending->done; });
            ASSERT_TRUE(pending->done);
            EXPECT_FALSE(d->isPronouncing());
            EXPECT_TRUE(pending->error.contains(QString::fromUtf8(c.error))) << pending->error.toStdString();
            EXPECT_EQ(pending->error.isEmpty(), !c.fails);
            EXPECT_EQ(spoken, QStringList{speech.text + QStringLiteral("/ru")});
        }
    }
    WordDetailController::setSpeakerForTesting({});
}

// A first page loaded again under the open detail (learning ended meanwhile) replaces the list:
// the pager stays at the same number and the list's index with it, and the more sheet's options
// act on the word it was opened for: "复制单词" copies it and "播放发音" speaks it.
TEST_F(LearningRecordTest, AReloadUnderTheDetailKeepsItsIndexAndTheSheetsWord)
{
    ASSERT_TRUE(open());
    settle(1200ms); // the learning listener starts a second after the page
    LearningRecordController *c = controller();
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 5}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    pages().render();
    QQuickItem *pager = find("wordPager");
    ASSERT_TRUE(pager);
    EXPECT_EQ(pager->property("currentIndex").toInt(), 5);
    QStringList spoken;
    WordDetailController::setSpeakerForTesting([&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    });
    struct Case
    {
        const char *option;
        int firstLearned; // a session elsewhere puts three more words first
    };
    for (const Case &option : {Case{"moreOption_copy", 40}, Case{"moreOption_speak", 43}}) {
        SCOPED_TRACE(option.option);
        const QString opened = d->currentWord()->word;
        pages().tap(find("moreButton"));
        settle();
        pages().render();
        ASSERT_NE(find(option.option), nullptr);

        // The word at 5 is now another one.
        time.advance(10min);
        learn(bookWordIds(option.firstLearned, 3));
        const int loads = backend.countFor(kPath);
        learningCompleted()->setValue(true);
        settle(1400ms);
        ASSERT_GT(backend.countFor(kPath), loads);
        pages().render();
        EXPECT_EQ(d->currentIndex(), 5);
        EXPECT_EQ(c->currentWordIndex(), 5);
        EXPECT_EQ(pager->property("currentIndex").toInt(), 5);
        ASSERT_NE(d->currentWord()->word, opened);

        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        spoken.clear();
        pages().tap(find(option.option));
        settle();
        if (QByteArray(option.option) == "moreOption_copy") {
            EXPECT_EQ(QGuiApplication::clipboard()->text(), opened) << "the word the sheet was opened for";
        } else {
            EXPECT_EQ(spoken, QStringList{opened}) << "the word the sheet was opened for";
        }
        ASSERT_FALSE(zt::isShown(find(option.option)));
    }
    WordDetailController::setSpeakerForTesting({});
}

// The more button tapped while a swipe to another word still glides opens the sheet for the word
// the pager comes to rest on: the one the count names and the sheet speaks.
TEST_F(LearningRecordTest, TheMoreButtonDuringASwipesGlideTakesTheWordItRestsOn)
{
    const struct
    {
        const char *name;
        int towards; // -1: to the next word, 1: to the one before
    } cases[] = {
        {"a swipe on", -1},
        {"a swipe back", 1},
    };
    ASSERT_TRUE(open());
    QStringList spoken;
    WordDetailController::setSpeakerForTesting([&](QString text, QString) -> QCoro::Task<bool> {
        spoken << text;
        co_return true;
    });
    const auto guard = qScopeGuard([] { WordDetailController::setSpeakerForTesting({}); });
    QQuickWindow *window = &pages().window();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 3}}));
        settle();
        WordDetailController *d = detail();
        ASSERT_TRUE(d && d->currentWord());
        pages().render();
        QQuickItem *pager = find("wordPager");
        ASSERT_NE(pager, nullptr);
        // A quick, short flick: the pager glides on after the finger has let go.
        const QPoint from = pager->mapToScene(QPointF(pager->width() / 2, pager->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from);
        for (int step = 1; step <= 5; ++step) {
            QTest::mouseMove(window, from + QPoint(c.towards * step * 20, 0), 16);
            pages().render();
        }
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(c.towards * 100, 0), 16);
        pages().render();
        ASSERT_TRUE(pager->property("moving").toBool()) << "the swipe still glides";
        QQuickItem *more = find("moreButton");
        ASSERT_NE(more, nullptr);
        QTest::mouseClick(window, Qt::LeftButton, {}, more->mapToScene(QPointF(more->width() / 2, more->height() / 2)).toPoint());
        ASSERT_TRUE(zt::runUntil([&] {
            pages().render();
            return !pager->property("moving").toBool();
        }, 3s));
        settle();
        pages().render();
        const int resting = pager->property("currentIndex").toInt();
        EXPECT_EQ(resting, 3 - c.towards) << "the swipe went on";
        EXPECT_EQ(d->currentIndex(), resting);
        ASSERT_TRUE(zt::isShown(find("moreOption_speak")));
        spoken.clear();
        pages().tap(find("moreOption_speak"));
        settle();
        EXPECT_EQ(spoken, QStringList{d->currentWord()->word}) << "the sheet speaks the word shown";
        zf::Router::instance().back();
        settle();
    }
}

// The detail's more sheet follows a drag down that starts on one of its options: past a quarter of
// the sheet, or on a short quick swipe, it closes; a short slow drag lets it go back. A drag is no
// tap: nothing is copied.
TEST_F(LearningRecordTest, TheMoreSheetFollowsADragDown)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 1}}));
    settle();
    ASSERT_TRUE(detail() && detail()->currentWord());
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from;
        double share;
        int stepMs; // 20 steps: 0.2 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    // A drag from a band along the sheet's edges (its padding) is watched through the copy option.
    for (const Drag &d : {Drag{"moreOption_copy", 0.2, 40, false}, Drag{"moreOption_copy", 0.2, 1, true},
                          Drag{"moreOption_speak", 0.5, 5, true}, Drag{"top band", 0.2, 40, false},
                          Drag{"top band", 0.5, 5, true}, Drag{"left side", 0.5, 5, true},
                          Drag{"right side", 0.5, 5, true}, Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << d.from << ", " << d.share << " in steps of " << d.stepMs << " ms");
        pages().tap(find("moreButton"));
        settle();
        pages().render();
        const char *watched = zt::isSheetEdge(d.from) ? "moreOption_copy" : d.from;
        QQuickItem *row = find(watched);
        ASSERT_TRUE(row && zt::isShown(row));
        QQuickItem *sheet = row;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = row->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * d.share);
        const QPoint from = zt::isSheetEdge(d.from) ? zt::sheetEdgePoint(row, d.from)
                                                    : row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), d.stepMs);
        pages().render();
        EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y() - top, dy, 12) << "follows the finger";
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), d.stepMs);
        settle();
        EXPECT_EQ(zt::isShown(find(watched)), !d.closes);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before")) << "a drag copies nothing";
        if (!d.closes) {
            EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(find(watched)));
        }
    }
}

// "复制单词" puts the shown word on the clipboard and says so in a snackbar over the bottom of the
// window for two seconds, titled "已复制" over the word.
TEST_F(LearningRecordTest, CopyingTheWordShowsASnackbarAtTheBottom)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 1}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    Snackbar::instance().resetForTest();
    const int toastsBefore = int(toasts.size());
    d->copyWord();
    const QString word = d->currentWord()->word;
    EXPECT_EQ(QGuiApplication::clipboard()->text(), word);
    ASSERT_TRUE(Snackbar::instance().last());
    const SnackbarRequest &snackbar = *Snackbar::instance().last();
    EXPECT_EQ(snackbar.title, "已复制");
    EXPECT_EQ(snackbar.message, word);
    EXPECT_EQ(snackbar.position, SnackPosition::bottom);
    EXPECT_EQ(snackbar.duration, std::chrono::milliseconds(2000));
    EXPECT_EQ(int(toasts.size()), toastsBefore) << "a snackbar, not a toast";
}

// "反馈错误" in the more sheet hands the error sheet the word and its two context entries in
// order, the word book and then the mastery.
TEST_F(LearningRecordTest, AReportCarriesTheWordBookAndTheMastery)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 1}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    const LearnedWordDto word = *d->currentWord();
    QVariantMap reported;
    WordQueryOpener::instance().setReportHandler([&reported](const QVariant &feedback) { reported = feedback.toMap(); });
    pages().tap(find("moreButton"));
    settle();
    pages().render();
    ASSERT_NE(find("moreOption_report"), nullptr);
    pages().tap(find("moreOption_report"));
    settle();
    WordQueryOpener::instance().setReportHandler({});
    EXPECT_EQ(reported.value("word").toString(), word.word);
    EXPECT_EQ(reported.value("wordId").toString(), word.wordId);
    EXPECT_EQ(reported.value("translation").toString(), word.translation);
    const WordFeedbackExtraInfo context = WordFeedback::extraInfoFrom(reported.value("context").toList());
    const WordFeedbackExtraInfo expected{{"词书", word.wordbookTitle}, {"掌握状态", word.isMastered ? "已掌握" : "学习中"}};
    EXPECT_EQ(context, expected);
}

// Each word page carries the word's shared pronunciations; only the page on screen builds the
// panel, and it asks for that word's recordings.
TEST_F(LearningRecordTest, TheDetailShowsTheWordsCommunityPronunciations)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    WordDetailController *d = detail();
    ASSERT_TRUE(d && d->currentWord());
    const auto asked = [this](const QString &wordId) {
        for (const zt::RecordedRequest &request : backend.requests())
            if (request.path == WordPronunciationApi::wordQueryPath && request.body.contains(wordId.toUtf8()))
                return true;
        return false;
    };
    pages().render();
    ASSERT_TRUE(find("communityPronunciationSection"));
    EXPECT_TRUE(find("communityPronunciationTab"));
    EXPECT_TRUE(zt::runUntil([&] { return asked(d->currentWord()->wordId); }, 5s));

    d->setCurrentIndex(1);
    settle();
    pages().render();
    const QString second = d->currentWord()->wordId;
    EXPECT_TRUE(zt::runUntil([&] { return asked(second); }, 5s));
    const std::function<int(QQuickItem *)> tabsIn = [&tabsIn](QQuickItem *item) {
        int count = item->objectName() == QLatin1String("communityPronunciationTab") ? 1 : 0;
        for (QQuickItem *child : item->childItems())
            count += tabsIn(child);
        return count;
    };
    EXPECT_EQ(tabsIn(pages().window().contentItem()), 1) << "one panel, on the page shown";
}

// The tablet layout shows the current word beside the list; a tap only changes that word.
TEST_F(LearningRecordTest, TabletShowsTheWordBesideTheList)
{
    zt::resizeScreen(pages(), {1280, 800});
    ASSERT_TRUE(open());
    pages().render();
    LearningRecordController *c = controller();
    EXPECT_TRUE(find("detailPane")->isVisible());
    EXPECT_EQ(find("panelWord")->property("text").toString(), c->learnedWords().first().word);
    pages().tap(find("learnedWordCard_" + c->learnedWords().at(2).wordId));
    settle();
    EXPECT_EQ(zf::Router::instance().current()->name(), Routes::learningRecord);
    EXPECT_EQ(find("panelWord")->property("text").toString(), c->learnedWords().at(2).word);
}

// On a tablet at every text size the pane beside the list shows a long word whole (shrunk to the
// pane, not cut) and its transcription broken into lines, as on the word's own page.
TEST_F(LearningRecordTest, TheTabletPaneShowsALongWordAndItsTranscriptionWhole)
{
    const QString book = QStringLiteral("66f1a3c0b2d4e6f8a0c2e40b");
    QString longId;
    for (const QJsonValue &word : zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject()[book].toArray())
        if (word.toObject()["word"].toString() == u"достопримечательность")
            longId = word.toObject()["wordId"].toString();
    ASSERT_FALSE(longId.isEmpty());
    zt::VocabularyState &state = zt::vocabularyStateOf(backend);
    ASSERT_TRUE(state.addUserBook(fixtureUserNumber, book));
    ASSERT_EQ(state.updateRecords(fixtureUserNumber, {{"wordbookId", book}, {"learningMode", "traditional"}, {"review", false},
                                                       {"wordIds", QJsonArray{longId}}, {"correctList", QJsonArray{true}}})["code"]
                  .toInt(),
              2000);
    zt::resizeScreen(pages(), QSize(1024, 768));
    ASSERT_TRUE(open());
    ASSERT_EQ(controller()->learnedWords().first().wordId, longId) << "the word learned last comes first";
    for (const QSize size : {QSize(1024, 768), QSize(1280, 800)}) {
        for (const double scale : {1.0, 1.6}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " text at " << scale);
            zt::resizeScreen(pages(), size);
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            settle();
            pages().render();
            QQuickItem *pane = find("detailPane");
            ASSERT_TRUE(zt::isShown(pane));
            QQuickItem *word = find("panelWord");
            EXPECT_EQ(word->property("text").toString(), u"достопримечательность");
            EXPECT_EQ(zt::clippedTexts(pane), QStringList());
            const QRectF box = word->mapRectToItem(pane, QRectF(0, 0, word->property("contentWidth").toReal(), word->height()));
            EXPECT_GE(box.left(), 0);
            EXPECT_LE(box.right(), pane->width());
        }
    }
}

// A long word's card in the list on a 320 and a 360 px phone. At the largest text size the word
// reads whole inside its card (smaller, and with the stage badge under it where it does not fit
// beside); at the normal size it keeps its 20 px beside the badge.
TEST_F(LearningRecordTest, TheCardShowsALongWordWholeOnAPhone)
{
    const QString book = QStringLiteral("66f1a3c0b2d4e6f8a0c2e40b");
    QString longId;
    for (const QJsonValue &word : zt::BackendData::json(QStringLiteral("vocabulary/words.json")).toObject()[book].toArray())
        if (word.toObject()["word"].toString() == u"достопримечательность")
            longId = word.toObject()["wordId"].toString();
    ASSERT_FALSE(longId.isEmpty());
    zt::VocabularyState &state = zt::vocabularyStateOf(backend);
    ASSERT_TRUE(state.addUserBook(fixtureUserNumber, book));
    ASSERT_EQ(state.updateRecords(fixtureUserNumber, {{"wordbookId", book}, {"learningMode", "traditional"}, {"review", false},
                                                       {"wordIds", QJsonArray{longId}}, {"correctList", QJsonArray{true}}})["code"]
                  .toInt(),
              2000);
    zt::resizeScreen(pages(), QSize(360, 640));
    ASSERT_TRUE(open());
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    for (const int width : {320, 360}) {
        for (const double scale : {1.0, 1.6}) {
            SCOPED_TRACE(testing::Message() << width << " px, text at " << scale);
            zt::resizeScreen(pages(), QSize(width, 640));
            ASSERT_TRUE(zt::setTextScale(pages(), scale));
            settle();
            pages().render();
            QQuickItem *card = zt::findShownItem(pages().window().contentItem(), "learnedWordCard_" + longId);
            ASSERT_NE(card, nullptr);
            QQuickItem *word = zt::findShownItem(card, "cardWord");
            QQuickItem *badge = zt::findShownItem(card, "stageBadge");
            ASSERT_TRUE(word && badge);
            EXPECT_EQ(word->property("text").toString(), u"достопримечательность");
            const QRectF cardBox = sceneBox(card);
            EXPECT_TRUE(cardBox.contains(sceneBox(badge))) << "the badge leaves the card";
            if (scale == 1.0) {
                EXPECT_EQ(word->property("font").value<QFont>().pixelSize(), 20);
                const qreal middle = sceneBox(badge).center().y();
                EXPECT_TRUE(middle > sceneBox(word).top() && middle < sceneBox(word).bottom()) << "the badge left the word's line";
                continue;
            }
            EXPECT_FALSE(word->property("truncated").toBool()) << "the word is cut with an ellipsis";
            EXPECT_LE(word->property("contentWidth").toReal(), word->width() + 0.5) << "the word runs past its box";
            EXPECT_TRUE(cardBox.contains(sceneBox(word))) << "the word leaves the card";
            EXPECT_FALSE(sceneBox(word).intersects(sceneBox(badge))) << "the badge lies over the word";
        }
    }
}

// The word page's bar on a 320 and a 360 px phone at the normal and the largest text size: the
// title "单词详情" reads whole; where the position and the two buttons would cut it they go to a
// line under the bar, inside the window, and the word's card starts below them.
TEST_F(LearningRecordTest, TheWordPagesTitleReadsWholeOnAPhone)
{
    const auto sceneBox = [](const QQuickItem *item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); };
    const struct
    {
        int width;
        double scale;
        bool beside; // the actions stay on the title's line
    } looks[] = {{360, 1.0, true}, {320, 1.0, false}, {360, 1.6, false}, {320, 1.6, false}};
    for (const auto &look : looks) {
        SCOPED_TRACE(testing::Message() << look.width << " px, text at " << look.scale);
        zt::resizeScreen(pages(), QSize(look.width, 640));
        ASSERT_TRUE(zt::setTextScale(pages(), look.scale));
        ASSERT_TRUE(open());
        pages().tap(zt::findShownItem(pages().window().contentItem(), "learnedWordCard_" + controller()->learnedWords().first().wordId));
        settle();
        ASSERT_EQ(zf::Router::instance().current()->name(), Routes::learningRecordDetail);
        pages().render();
        QQuickItem *page = zt::findShownItem(pages().window().contentItem(), "wordDetailPage");
        ASSERT_NE(page, nullptr);
        QQuickItem *title = zt::findShownItem(page, "appBarTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->property("text").toString(), u"单词详情");
        EXPECT_FALSE(title->property("truncated").toBool()) << "the title is cut to " << title->width() << " px";
        EXPECT_GE(title->width() + 0.5, title->implicitWidth()) << "the title is cut to " << title->width() << " px";
        const QRectF window(QPointF(0, 0), QSizeF(pages().window().size()));
        for (const char *name : {"progressPill", "hideButton", "moreButton"}) {
            QQuickItem *action = zt::findShownItem(page, QString::fromLatin1(name));
            ASSERT_NE(action, nullptr) << name;
            EXPECT_TRUE(window.contains(sceneBox(action))) << name << " runs out of the window";
            EXPECT_FALSE(sceneBox(action).intersects(sceneBox(title))) << name << " lies over the title";
            const qreal middle = sceneBox(action).center().y();
            EXPECT_EQ(middle > sceneBox(title).top() && middle < sceneBox(title).bottom(), look.beside)
                << name << (look.beside ? " left the title's line" : " stayed beside the title");
        }
        QQuickItem *card = zt::findShownItem(page, "heroCard");
        ASSERT_NE(card, nullptr);
        EXPECT_GE(sceneBox(card).top(), sceneBox(zt::findShownItem(page, "appBarActions")).bottom()) << "the word's card lies under the actions";
        for (int back = 2; back > 0; --back) {
            zf::Router::instance().back();
            settle();
        }
    }
}

// The pane beside the list is kept from word to word: a word tapped after the last one's facts
// were read down shows its own from the top, on a low and on a wider window, whether the next word
// is the one after or further down the list.
TEST_F(LearningRecordTest, AnotherWordTappedShowsItsDetailFromTheTop)
{
    struct Case
    {
        QSize size;
        int next;
    };
    const Case cases[] = {{QSize(1000, 600), 1}, {QSize(1000, 600), 2}, {QSize(1280, 640), 2}};
    zt::resizeScreen(pages(), cases[0].size);
    ASSERT_TRUE(open());
    LearningRecordController *c = controller();
    ASSERT_GE(c->learnedWords().size(), 3);
    for (const Case &each : cases) {
        SCOPED_TRACE(std::to_string(each.size.width()) + "x" + std::to_string(each.size.height()) + " word " + std::to_string(each.next));
        zt::resizeScreen(pages(), each.size);
        pages().tap(find("learnedWordCard_" + c->learnedWords().at(0).wordId));
        settle();
        pages().render();
        QQuickItem *panel = find("detailPanel");
        ASSERT_TRUE(zt::isShown(panel));
        ASSERT_EQ(find("panelWord")->property("text").toString(), c->learnedWords().at(0).word);
        const qreal top = panel->property("originY").toReal();
        ASSERT_GT(panel->property("contentHeight").toReal(), panel->height() + 100) << "the facts reach past the pane";

        // The learner drags the facts up to read down to the next review.
        pages().dragUp(panel, 300, 20);
        for (int i = 0; i < 50 && panel->property("moving").toBool(); ++i)
            settle(100ms);
        pages().render();
        ASSERT_FALSE(panel->property("moving").toBool());
        ASSERT_GT(panel->property("contentY").toReal(), top + 100) << "the drag scrolled the pane";

        pages().tap(find("learnedWordCard_" + c->learnedWords().at(each.next).wordId));
        settle();
        pages().render();
        EXPECT_EQ(find("panelWord")->property("text").toString(), c->learnedWords().at(each.next).word);
        EXPECT_EQ(panel->property("contentY").toReal(), top) << "the next word shows from its top";
        EXPECT_FALSE(panel->property("moving").toBool());
    }
    EXPECT_TRUE(pages().errors().isEmpty()) << pages().errors().join(u'\n').toStdString();
}

// On a low window the filter dialog stays inside it: the title and the buttons show, and the
// chips scroll between them.
TEST_F(LearningRecordTest, TheFilterDialogFitsALowWindowAndItsChipsScroll)
{
    zt::resizeScreen(pages(), {640, 320});
    ASSERT_TRUE(open());
    pages().tap(find("filterButton"));
    settle();
    pages().render();
    QQuickItem *apply = find("applyFiltersButton");
    ASSERT_NE(apply, nullptr);
    ASSERT_TRUE(apply->isVisible());
    const QRectF shown = apply->mapRectToScene(QRectF(0, 0, apply->width(), apply->height()));
    EXPECT_LE(shown.bottom(), pages().window().height()) << "the buttons stay on screen";
    QQuickItem *sections = find("filterSections");
    ASSERT_NE(sections, nullptr);
    EXPECT_GT(sections->property("contentHeight").toReal(), sections->height()) << "the chips scroll";
    QQuickItem *chip = find("reviewChip_true");
    ASSERT_NE(chip, nullptr);
    sections->setProperty("contentY", sections->property("contentHeight").toReal() - sections->height());
    pages().render();
    pages().tap(chip);
    settle();
    EXPECT_TRUE(controller()->reviewOnly()) << "the last section's chip is reached by scrolling";

    // Opened again, the dialog starts at its first section.
    QTest::keyClick(&pages().window(), Qt::Key_Escape);
    settle();
    ASSERT_FALSE(zt::isShown(apply));
    pages().tap(find("filterButton"));
    settle();
    pages().render();
    EXPECT_EQ(sections->property("contentY").toReal(), sections->property("originY").toReal());
}

// The filter bar's chips: the one tapped shows selected at once, alone, and every tap asks for
// the first page again with its flags, the chip already selected and "全部" over no filter too.
TEST_F(LearningRecordTest, EveryFilterChipTapSelectsItAloneAndAsksForTheFirstPage)
{
    ASSERT_TRUE(open());
    QQuickItem *count = find("totalCountText");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->property("text").toString(), QStringLiteral("共 ") + QString::number(kFixtureWords) + " 个单词");
    struct Tap
    {
        const char *chip;
        bool mastered;
        bool review;
    };
    for (const Tap &step : {Tap{"filterChip_review", false, true}, Tap{"filterChip_mastered", true, false},
                            Tap{"filterChip_mastered", true, false}, Tap{"filterChip_all", false, false},
                            Tap{"filterChip_all", false, false}}) {
        SCOPED_TRACE(step.chip);
        const int before = backend.countFor(kPath);
        pages().tap(find(step.chip));
        EXPECT_EQ(find("filterChip_all")->property("chosen").toBool(), !step.mastered && !step.review);
        EXPECT_EQ(find("filterChip_mastered")->property("chosen").toBool(), step.mastered);
        EXPECT_EQ(find("filterChip_review")->property("chosen").toBool(), step.review);
        settle();
        EXPECT_EQ(backend.countFor(kPath), before + 1);
        const QJsonObject request = lastRequest();
        EXPECT_EQ(request["page"].toInt(), 1);
        EXPECT_EQ(request["masteredOnly"].toBool(), step.mastered);
        EXPECT_EQ(request["reviewOnly"].toBool(), step.review);
        EXPECT_EQ(count->property("text").toString(),
                  QStringLiteral("共 ") + QString::number(controller()->totalCount()) + " 个单词");
    }
}

// The bar's actions draw symbols of the icon font: the record's display settings and filter, the
// detail's hide switch (crossed out while the translation is hidden) and its more button.
TEST_F(LearningRecordTest, BarActionsDrawIconFontSymbols)
{
    const auto symbolOf = [this](const char *button) {
        QQuickItem *icon = zt::findItem(find(QString::fromLatin1(button)), QStringLiteral("appBarButtonIcon"));
        EXPECT_NE(icon, nullptr) << button;
        if (!icon)
            return QStringList();
        return QStringList{icon->property("font").value<QFont>().family(), icon->property("text").toString()};
    };
    ASSERT_TRUE(open());
    EXPECT_EQ(symbolOf("displaySettingsButton"), (QStringList{"Material Icons", "tune"}));
    EXPECT_EQ(symbolOf("filterButton"), (QStringList{"Material Icons", "filter_list"}));

    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    EXPECT_EQ(symbolOf("moreButton"), (QStringList{"Material Icons", "more_vert"}));
    const QString shown = detail()->hideTranslation() ? "visibility_off" : "visibility";
    EXPECT_EQ(symbolOf("hideButton"), (QStringList{"Material Icons", shown}));
    pages().tap(find("hideButton"));
    settle();
    EXPECT_EQ(symbolOf("hideButton").value(1), shown == "visibility" ? "visibility_off" : "visibility");
}

// The statistics page's two cards open the record, the review card on the words due.
TEST_F(LearningRecordTest, StatisticsCardsOpenTheRecord)
{
    learningCompleted();
    ASSERT_TRUE(openRoute(Routes::learningStatistics));
    settle();
    pages().tap(find("reviewCard"));
    settle();
    ASSERT_EQ(zf::Router::instance().current()->name(), Routes::learningRecord);
    EXPECT_TRUE(controller()->reviewOnly());
    zf::Router::instance().back();
    settle();
    pages().tap(find("todayCard"));
    settle();
    ASSERT_EQ(zf::Router::instance().current()->name(), Routes::learningRecord);
    EXPECT_FALSE(controller()->reviewOnly());
}

// The record on a phone (light and dark), on a tablet with the detail pane, and the word detail.
TEST_F(LearningRecordTest, Screenshots)
{
    learn(bookWordIds(40, 2));
    struct Shot
    {
        const char *name;
        QSize size;
        bool dark;
        bool detail;
    };
    for (const Shot &shot : {Shot{"learning-record-phone-light.png", {420, 860}, false, false},
                             Shot{"learning-record-phone-dark.png", {420, 860}, true, false},
                             Shot{"learning-record-tablet-light.png", {1280, 800}, false, false},
                             Shot{"word-detail-light.png", {420, 1100}, false, true},
                             Shot{"word-detail-dark.png", {420, 1100}, true, true}}) {
        SCOPED_TRACE(shot.name);
        if (theme->isDarkMode() != shot.dark)
            theme->toggleTheme();
        zt::resizeScreen(pages(), shot.size);
        ASSERT_TRUE(open());
        if (shot.detail) {
            ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
            settle();
        }
        pages().render();
        EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QString::fromLatin1(shot.name))));
        for (int pagesOpen = shot.detail ? 2 : 1; pagesOpen > 0; --pagesOpen) {
            zf::Router::instance().back();
            settle();
        }
    }
}


// A drag down on the display-settings sheet, starting on one of its rows, moves the sheet with
// the finger: past a quarter of its height, or on a short quick swipe, it closes; a short slow
// drag lets it go back in place. A drag is no tap: the display mode stays as it was.
TEST_F(LearningRecordTest, TheDisplaySheetFollowsADragDown)
{
    zt::resizeScreen(pages(), {420, 1000});
    ASSERT_TRUE(open());
    QQuickWindow *window = &pages().window();
    struct Drag
    {
        const char *from; // a row, or a band along the sheet's edges (its padding)
        double share;
        int stepMs; // 20 steps: 0.2 of the sheet in 0.8 s is slow, in 20 ms a swipe
        bool closes;
    };
    for (const auto &[from_, share, stepMs, closes] :
         {Drag{"hideOption_chinese", 0.2, 40, false}, Drag{"hideOption_chinese", 0.2, 1, true},
          Drag{"hideOption_chinese", 0.5, 5, true}, Drag{"top band", 0.2, 40, false}, Drag{"top band", 0.5, 5, true},
          Drag{"left side", 0.5, 5, true}, Drag{"right side", 0.5, 5, true}, Drag{"bottom band", 0.5, 5, true}}) {
        SCOPED_TRACE(testing::Message() << "from " << from_ << ", " << share << " in steps of " << stepMs << " ms");
        pages().tap(find("displaySettingsButton"));
        settle();
        pages().render();
        QQuickItem *row = find("hideOption_chinese");
        ASSERT_TRUE(row && zt::isShown(row));
        QQuickItem *sheet = row;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        const qreal top = row->mapToScene(QPointF(0, 0)).y();
        const int dy = int(sheet->height() * share);
        const QPoint from = zt::isSheetEdge(from_) ? zt::sheetEdgePoint(row, from_)
                                                   : row->mapToScene(QPointF(row->width() / 2, row->height() / 2)).toPoint();
        QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
        for (int step = 1; step <= 10; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        pages().render();
        EXPECT_GT(row->mapToScene(QPointF(0, 0)).y(), top + dy / 4) << "follows the finger";
        for (int step = 11; step <= 20; ++step)
            QTest::mouseMove(window, from + QPoint(0, dy * step / 20), stepMs);
        QTest::mouseRelease(window, Qt::LeftButton, {}, from + QPoint(0, dy), stepMs);
        settle();
        EXPECT_EQ(zt::isShown(find("hideOption_chinese")), !closes);
        EXPECT_EQ(controller()->hideMode(), "none") << "a drag chooses no row";
        if (!closes) {
            EXPECT_NEAR(row->mapToScene(QPointF(0, 0)).y(), top, 0.5) << "back in place";
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
            ASSERT_FALSE(zt::isShown(find("hideOption_chinese")));
        }
    }
    // Opened again, the sheet stands at rest and a tap on a row still chooses it.
    pages().tap(find("displaySettingsButton"));
    settle();
    pages().tap(find("hideOption_chinese"));
    settle();
    EXPECT_EQ(controller()->hideMode(), "chinese");
    EXPECT_FALSE(zt::isShown(find("hideOption_chinese")));
}

// On a short window (a phone held sideways, a low desktop window) the display sheet stays inside
// it: its choices scroll under its title, the last one comes into reach and takes its tap, and a
// drag down from its margin still takes it away.
TEST_F(LearningRecordTest, OnAShortWindowTheDisplaySheetKeepsItsChoicesInReach)
{
    zt::resizeScreen(pages(), {760, 360});
    ASSERT_TRUE(open());
    QQuickWindow *window = &pages().window();
    for (const QSize size : {QSize(760, 360), QSize(1280, 520)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        zt::resizeScreen(pages(), size);
        settle();
        pages().tap(find("displaySettingsButton"));
        settle();
        pages().render();
        const QRectF sight(QPointF(), QSizeF(window->size()));
        const auto rectOf = [](QQuickItem *target) { return target->mapRectToScene(QRectF(0, 0, target->width(), target->height())); };
        QQuickItem *last = find("hideOption_russian");
        ASSERT_TRUE(zt::isShown(last));
        QQuickItem *sheet = last;
        while (sheet->parentItem() && !sheet->inherits("QQuickPopupItem"))
            sheet = sheet->parentItem();
        EXPECT_TRUE(sight.contains(rectOf(sheet))) << "the sheet stands inside the window";
        // Drags up the middle of the sheet bring its last choice in.
        for (int drag = 0; drag < 3 && !sight.contains(rectOf(last)); ++drag) {
            const QPoint from = sheet->mapToScene(QPointF(sheet->width() / 2, sheet->height() / 2)).toPoint();
            QTest::mousePress(window, Qt::LeftButton, {}, from, 20);
            for (int step = 1; step <= 10; ++step)
                QTest::mouseMove(window, from - QPoint(0, step * 10), 16);
            QTest::mouseRelease(window, Qt::LeftButton, {}, from - QPoint(0, 100), 16);
            settle();
            pages().render();
        }
        ASSERT_TRUE(sight.contains(rectOf(last))) << "the last choice comes into reach";
        pages().tap(last);
        settle();
        EXPECT_EQ(controller()->hideMode(), "russian") << "and takes its tap";
        driveVoid(controller()->setHideMode("none"));
        // A drag down from the sheet's side margin still takes it away.
        pages().tap(find("displaySettingsButton"));
        settle();
        pages().render();
        ASSERT_TRUE(zt::isShown(last));
        const QPoint at = zt::sheetEdgePoint(last, "left side");
        const int dy = std::min(int(sheet->height() * 0.4), window->height() - 2 - at.y());
        QTest::mousePress(window, Qt::LeftButton, {}, at, 20);
        for (int step = 1; step <= 20; ++step)
            QTest::mouseMove(window, at + QPoint(0, dy * step / 20), 5);
        QTest::mouseRelease(window, Qt::LeftButton, {}, at + QPoint(0, dy), 5);
        settle();
        EXPECT_FALSE(zt::isShown(last)) << "a drag from the margin takes it away";
        if (zt::isShown(last)) {
            QTest::keyClick(window, Qt::Key_Escape);
            settle();
        }
    }
}


// A word's stage badge reads on its card in either theme.
TEST_F(LearningRecordTest, TheStageBadgeReadsInBothThemes)
{
    ASSERT_TRUE(open());
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        settle();
        pages().render();
        QQuickItem *badge = zt::findShownItem(pages().window().contentItem(), QStringLiteral("stageBadge"));
        ASSERT_NE(badge, nullptr);
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString fault = zt::readingFault(badge, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// A word's part of speech reads on its tag on the word's page in either theme.
TEST_F(LearningRecordTest, TheWordPagesPartOfSpeechReadsInBothThemes)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        settle();
        pages().render();
        QQuickItem *tag = zt::findShownItem(pages().window().contentItem(), QStringLiteral("partOfSpeechTag"));
        ASSERT_NE(tag, nullptr);
        SCOPED_TRACE(dark ? "dark" : "light");
        const QString fault = zt::readingFault(tag, dark);
        EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    }
}

// In either theme the learner reads the rows of a word's more sheet.
TEST_F(LearningRecordTest, TheMoreSheetReadsInBothThemes)
{
    ASSERT_TRUE(open());
    ASSERT_TRUE(openRoute(Routes::learningRecordDetail, QVariantMap{{"wordIndex", 0}}));
    settle();
    for (const bool dark : {false, true}) {
        if (theme->isDarkMode() != dark)
            theme->toggleTheme();
        pages().render();
        ASSERT_TRUE(pages().tap(find("moreButton")));
        settle();
        QTest::qWait(400);
        pages().render();
        for (const char *name : {"moreOption_speak", "moreOption_copy", "moreOption_report"}) {
            SCOPED_TRACE(testing::Message() << (dark ? "dark: " : "light: ") << name);
            QQuickItem *row = find(name);
            ASSERT_TRUE(zt::isShown(row));
            const QString fault = zt::readingFault(row, dark);
            EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
        }
        QTest::keyClick(&pages().window(), Qt::Key_Escape);
        settle();
        QTest::qWait(400);
        ASSERT_FALSE(zt::isShown(find("moreOption_copy")));
    }
}

} // namespace
