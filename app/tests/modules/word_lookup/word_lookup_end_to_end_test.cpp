// A learner's walk over the stand-in backend with its authored dictionary and favourites and the
// language-analysis host: a word of an example text opens the look-up sheet with its entry, the
// heart saves it into the category chosen in the selector, and an error report reaches the
// backend through the feedback sheet.
#include "screenshots.h"
#include "../favorites/favorites_fixture.h"

#include "dictionary_standins.h"

#include "base/api/api.h"
#include "global/services/auth_service.h"
#include "modules/dictionary/dictionary_controller.h"
#include "modules/favorites/favorite_word_api.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "modules/word_lookup/word_lookup_install.h"
#include "modules/word_lookup/word_query_bottom_sheet_manager.h"
#include "modules/word_lookup/word_query_bottom_sheet_state.h"
#include "services/feedback/feedback_api_service.h"
#include "utils/toast_utils.h"

#include "container.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QQuickItem>
#include <QTest>

namespace {

using namespace std::chrono_literals;

class WordLookupEndToEndTest : public FavoritesTest
{
protected:
    void SetUp() override
    {
        FavoritesTest::SetUp();
        ASSERT_TRUE(analysis.start());
        zt::addLanguageAnalysisEndpoints(analysis);
        Api::settings().languageAnalysisBaseUrl = analysis.baseUrl();
        zf::Container::instance().put<AuthService>(std::make_unique<AuthService>())->isLoggedIn.setValue(true);
        // As the start-up does.
        installWordLookup();
    }

    QQuickItem *item(const QString &name) { return zt::findItem(pages().window().contentItem(), name); }
    void click(QPointF scenePoint)
    {
        pages().render();
        QTest::mouseClick(&pages().window(), Qt::LeftButton, {}, scenePoint.toPoint());
        pages().render();
    }
    void tap(QQuickItem *target)
    {
        ASSERT_NE(target, nullptr);
        click(target->mapToScene(QPointF(target->width() / 2, target->height() / 2)));
    }
    // Lets the clock and the loopback requests run for `span`.
    void settle(std::chrono::milliseconds span = 600ms)
    {
        for (auto passed = 0ms; passed < span; passed += 20ms) {
            zt::runUntil([] { return false; }, 15ms);
            time.advance(20ms);
        }
    }
    bool waitFor(const std::function<bool()> &done)
    {
        for (int i = 0; i < 200 && !done(); ++i)
            settle(50ms);
        return done();
    }
    // Taps the word at `wordIndex` of the tappable text's label.
    void tapWord(QQuickItem *label, int wordIndex)
    {
        ASSERT_NE(label, nullptr);
        pages().render();
        for (qreal x = 1; x < label->width(); x += 2) {
            QString link;
            QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                      Q_ARG(qreal, label->height() / 2));
            if (link == QString::number(wordIndex)) {
                click(label->mapToScene(QPointF(x + 3, label->height() / 2)));
                return;
            }
        }
        FAIL() << "word " << wordIndex << " not found";
    }
    int requestsTo(const QString &path) const { return FavoritesTest::requestsTo(path); }

    zt::StandInBackend analysis;
};

TEST_F(WordLookupEndToEndTest, TapAWordHeartItAndReportAnError)
{
    // The fixture account keeps книга among its word-book favourites (record 1002), which would
    // fill the sheet's heart for the same word: it goes first, so the heart starts empty here.
    ASSERT_TRUE(drive(FavoriteWordService::registerOnce().unfavoriteWord(1002)).value_or(false));
    loadSnippet(R"(
        import Zorkamo.WordWidgets
        Item {
            anchors.fill: parent
            ClickableText {
                objectName: "example"
                x: 16; y: 40; width: parent.width - 32
                text: "Я читаю интересную книгу."
                onWordTapped: word => WordQueryOpener.open(word)
            }
            AppOverlay { objectName: "overlay"; anchors.fill: parent; z: 800 }
        })");
    settle(40ms);

    // The example's fourth word opens the sheet with the entry of its headword.
    tapWord(item(QStringLiteral("clickableTextLabel")), 3);
    ASSERT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1);
    auto *sheet = qvariant_cast<WordQueryBottomSheetState *>(wordQueryBottomSheetManager().openSheets().first()->property("sheetState"));
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->word(), QStringLiteral("книгу"));
    ASSERT_TRUE(waitFor([&] { return sheet->controller()->hasDictionaryData() && !sheet->controller()->isCheckingFavorite(); }));
    EXPECT_EQ(sheet->controller()->dictionaryData()->russianWord(), QStringLiteral("книга"));
    EXPECT_EQ(sheet->contentKind(), QStringLiteral("tabs"));
    EXPECT_TRUE(zt::shownTexts(pages().window().contentItem()).contains(QStringLiteral("书；书籍")));
    // The tab bar names every tab; the entry's own tab is the one selected.
    QStringList labels;
    for (const QVariant &tab : sheet->tabs())
        labels << tab.toMap().value(QStringLiteral("label")).toString();
    ASSERT_GT(labels.size(), 1);
    const QStringList barTexts = zt::shownTexts(item(QStringLiteral("sheetTabBar")));
    for (const QString &label : labels)
        EXPECT_TRUE(barTexts.contains(label)) << label.toStdString();
    ASSERT_NE(item(QStringLiteral("sheetTab1")), nullptr);
    EXPECT_TRUE(item(QStringLiteral("sheetTab0"))->property("selected").toBool());
    EXPECT_FALSE(item(QStringLiteral("sheetTab1"))->property("selected").toBool());
    EXPECT_FALSE(sheet->controller()->isFavorited());
    settle();
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-lookup-sheet-entry-420.png"))));

    // The heart asks for the category in the selector; the second category is chosen.
    tap(item(QStringLiteral("favoriteButton")));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("favoriteCategorySelector")) != nullptr; }));
    tap(item(QStringLiteral("categoryItem_1")));
    EXPECT_TRUE(pages().screenshot(zt::screenshotPath(QStringLiteral("word-lookup-sheet-category-420.png"))));
    tap(item(QStringLiteral("confirmButton")));
    ASSERT_TRUE(waitFor([&] { return requestsTo(FavoriteWordApi::favoritePath) == 1 && sheet->controller()->isFavorited(); }));
    const QJsonObject favorite = lastBodyTo(FavoriteWordApi::favoritePath);
    EXPECT_EQ(favorite.value(QStringLiteral("wordId")).toVariant().toString(), QStringLiteral("11001"));

    // The entry's error report goes through the feedback sheet to the backend.
    tap(item(QStringLiteral("reportButton")));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("wordFeedbackSheet")) != nullptr; }));
    tap(item(QStringLiteral("errorType_例句错误")));
    item(QStringLiteral("feedbackDetails"))->setProperty("text", QStringLiteral("第一个例句缺少重音标注"));
    tap(item(QStringLiteral("feedbackSubmit")));
    ASSERT_TRUE(waitFor([&] { return item(QStringLiteral("wordFeedbackSheet")) == nullptr; }));
    ASSERT_EQ(requestsTo(FeedbackApiService::createPath), 1);

    auto &feedback = zf::Container::instance().service<FeedbackApiService>([] { return std::make_unique<FeedbackApiService>(httpUtils()); });
    const auto mine = drive(feedback.getMyFeedbacks()).value_or(std::nullopt);
    ASSERT_TRUE(mine && mine->data && !mine->data->isEmpty());
    const FeedbackResponseDto &stored = mine->data->first();
    EXPECT_EQ(stored.category, QStringLiteral("word_error"));
    EXPECT_TRUE(stored.content.startsWith(QStringLiteral("【单词数据错误反馈】\n单词：книга\n单词ID：11001\n翻译：书；书籍\n")));
    EXPECT_TRUE(stored.content.contains(QStringLiteral("【错误类型】\n例句错误\n")));
    EXPECT_EQ(wordQueryBottomSheetManager().openSheetCount(), 1) << "the look-up sheet stays under the closed feedback sheet";
}

} // namespace
