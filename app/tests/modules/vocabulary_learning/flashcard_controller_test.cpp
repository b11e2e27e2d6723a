// The flash-card session on the stand-in: the deck's load, the swipe flow on the fake clock, the
// pass over the not-mastered cards, the slash and the uploads.
#include <gtest/gtest.h>

#include "learning_session_test.h"

#include "base/api/vocabulary_api.h"
#include "global/services/app_lifecycle_service.h"
#include "base/sp_service.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary/vocabulary_binding.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/vocabulary_learning/flashcard_learning/flashcard_controller.h"
#include "modules/vocabulary_learning/session/learning_answer_ledger.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include "container.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <functional>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace std::chrono_literals;

const QString kBook = QStringLiteral("66f1a3c0b2d4e6f8a0c2e401");

QJsonObject word(const QString &id, const QString &text, const QString &translation, const QString &example = {},
                 const QString &exampleTranslation = {})
{
    QJsonObject json{{"wordId", id}, {"word", text}, {"translation", translation}};
    if (!example.isEmpty())
        json.insert("examples", example);
    if (!exampleTranslation.isEmpty())
        json.insert("exampleTranslation", exampleTranslation);
    return json;
}

QByteArray envelope(int code, const QJsonValue &data = QJsonValue::Null, const QString &message = {})
{
    return QJsonDocument(QJsonObject{{"code", code}, {"message", message}, {"data", data}}).toJson(QJsonDocument::Compact);
}

QByteArray wordsReply(const QJsonArray &words) { return envelope(2000, QJsonObject{{"words", words}}); }

// n plain words (ids "id1".."idn"), each with its own Russian text.
QJsonArray plainWords(int n)
{
    const QStringList russian{"дом", "кот", "вода", "мир", "лес", "сад", "нос", "сок", "суп", "чай",
                              "сон", "сыр", "год", "час", "луг", "мост", "торт", "шкаф", "стол", "стул"};
    QJsonArray words;
    for (int i = 0; i < n; ++i)
        words.append(word(QStringLiteral("id%1").arg(i + 1), russian.at(i), QStringLiteral("词%1").arg(i + 1)));
    return words;
}

class FlashcardControllerTest : public LearningSessionTest
{
protected:
    void SetUp() override
    {
        LearningSessionTest::SetUp();
        completed = zf::Container::instance().putOrFind<zf::Observable<bool>>(
            [] { return std::make_unique<zf::Observable<bool>>(false); }, QStringLiteral("learning_completed"));
        setGoal(3);
    }
    void TearDown() override
    {
        zf::Container::instance().remove<FlashcardController>({}, true);
        settle(100ms);
        zf::Container::instance().remove<LearningStudySettings>({}, true);
        LearningSessionTest::TearDown();
    }
    void setGoal(int goal) { drive(sp->setInt("daily_learning_goal", goal)); }
    void serve(const QByteArray &body, int status = 200)
    {
        backend.setFault(VocabularyApi::learningWordsPath, zt::StandInFault{.status = status, .body = body});
    }
    FlashcardController *start(bool review = false, bool sentence = false)
    {
        session = zf::Container::instance().put(std::make_unique<FlashcardController>(review, sentence, kBook));
        settle(400ms);
        return session;
    }
    void close()
    {
        zf::Container::instance().remove<FlashcardController>({}, true);
        session = nullptr;
        settle(400ms);
    }
    // The fake clock in 10 ms steps, with the event loop between them.
    void pass(std::chrono::milliseconds span)
    {
        for (auto left = span; left.count() > 0; left -= std::min(left, std::chrono::milliseconds(10))) {
            time.advance(std::min(left, std::chrono::milliseconds(10)));
            zt::processEvents();
        }
        zt::processEvents();
    }
    int uploads() const { return backend.countFor(VocabularyApi::updateRecordsPath); }
    QJsonObject lastUpload() const
    {
        const auto request = backend.lastFor(VocabularyApi::updateRecordsPath);
        return request ? QJsonDocument::fromJson(request->body).object() : QJsonObject();
    }
    static QStringList texts(const QJsonValue &array)
    {
        QStringList out;
        for (const QJsonValue &v : array.toArray())
            out.append(v.isBool() ? (v.toBool() ? "true" : "false") : v.toString());
        return out;
    }
    QStringList spokenOf(const QStringList &candidates) const
    {
        QStringList out;
        for (const QString &text : speech->spoken)
            if (candidates.contains(text))
                out.append(text);
        return out;
    }

    zf::Observable<bool> *completed = nullptr;
    FlashcardController *session = nullptr;
};

} // namespace

// The reply's code decides the empty reason by the kind of session, and the toast that tells it;
// other statuses and failures. A server that answers 200 with no envelope has said nothing of its
// own: no reason of its own and no toast (a network failure it was not).
TEST_F(FlashcardControllerTest, RepliesBecomeEmptyReasonsByMode)
{
    struct Case
    {
        const char *name;
        bool review;
        int status;
        QByteArray body;
        std::optional<LearningEmptyReason> reason;
        QString toast; // the one toast shown; empty: none
    };
    const Case cases[] = {
        {"6202 learning", false, 200, envelope(6202, QJsonValue::Null, "今日学习目标已完成"), LearningEmptyReason::dailyGoalCompleted,
         "info:今日学习目标已完成"},
        {"400 learning", false, 200, envelope(400), LearningEmptyReason::dailyGoalCompleted, "info:此词书今日学习已完成"},
        {"6202 review", true, 200, envelope(6202), LearningEmptyReason::unknown, {}},
        {"400 review", true, 200, envelope(400), LearningEmptyReason::unknown, {}},
        {"2302 review", true, 200, envelope(2302), LearningEmptyReason::noReviewContent, "info:暂无到期的复习单词，稍后再来试试～"},
        {"2302 learning", false, 200, envelope(2302), LearningEmptyReason::unknown, {}},
        {"2000 without words", false, 200, wordsReply({}), LearningEmptyReason::noLearningContent, "info:暂无学习内容，请稍后再试"},
        {"another code", false, 200, envelope(5001), LearningEmptyReason::unknown, {}},
        {"200 without an envelope", false, 200, QByteArray(), LearningEmptyReason::unknown, {}},
        {"HTTP 500", false, 500, envelope(2000), LearningEmptyReason::unknown, "error:网络请求失败，请检查网络连接"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ToastUtils::resetForTest();
        toasts.clear();
        serve(c.body, c.status);
        start(c.review);
        EXPECT_FALSE(session->isLoading()) << c.name;
        EXPECT_EQ(session->emptyReason(), c.reason) << c.name;
        EXPECT_TRUE(session->flashcards().isEmpty()) << c.name;
        EXPECT_EQ(toasts.join(u'\n').toStdString(), c.toast.toStdString());
        close();
    }
}

// A review asks for up to 9999 words in the deck's learning mode; the stand-in serves the two due.
TEST_F(FlashcardControllerTest, ReviewAsks9999InTheDecksMode)
{
    start(true);
    const QJsonObject asked = QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object();
    EXPECT_EQ(asked.value("learningGoal").toInt(), 9999);
    EXPECT_EQ(asked.value("learningMode").toString(), "flashcard");
    EXPECT_EQ(session->flashcards().size(), 2);
    close();
    serve(wordsReply(plainWords(2)));
    start(false, true);
    EXPECT_EQ(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::learningWordsPath)->body).object().value("learningMode").toString(),
              "combined");
}

// Words without id or text are left out; the others keep their positions in the labels. Sentence
// cards fall back to the word and its translation where the example is missing.
TEST_F(FlashcardControllerTest, LabelsKeepGapsAndSentenceCardsFallBack)
{
    serve(wordsReply({word("a", "дом", "房子"), word("", "кот", "猫"), word("c", "вода", "水"), word("d", "", "空"),
                      word("e", "мир", "和平")}));
    start();
    QStringList labels;
    for (const FlashcardData &card : session->flashcards())
        labels << card.progressLabel;
    EXPECT_EQ(labels, (QStringList{"1/5", "3/5", "5/5"}));
    EXPECT_EQ(session->learningWords().size(), 5);
    close();

    QJsonObject emptyTranslation = word("d", "лес", "森林", "Лес густой.");
    emptyTranslation.insert("exampleTranslation", "");
    serve(wordsReply({word("a", "дом", "房子", "Мой дом.", "我的房子。"), word("b", "кот", "猫"),
                      word("c", "вода", "水", "Вода тёплая."), emptyTranslation, word("e", "мир", "和平", {}, "世界")}));
    start(false, true);
    ASSERT_EQ(session->flashcards().size(), 5);
    EXPECT_EQ(session->flashcards()[0].word, "Мой дом.");
    EXPECT_EQ(session->flashcards()[0].translation, "我的房子。");
    EXPECT_EQ(session->flashcards()[1].word, "кот") << "no example: the word on the front";
    EXPECT_EQ(session->flashcards()[1].translation, "猫") << "and its translation on the back";
    EXPECT_FALSE(session->flashcards()[1].sentence.has_value());
    EXPECT_EQ(session->flashcards()[2].translation, "水") << "an example without translation shows the word's";
    EXPECT_EQ(session->flashcards()[3].translation, "森林") << "so does one whose translation came empty";
    EXPECT_EQ(session->flashcards()[4].word, "мир");
    EXPECT_EQ(session->flashcards()[4].translation, "和平") << "no example: the word's own back, not an orphan translation";
    close();

    serve(wordsReply({word("", "кот", "猫")}));
    start();
    EXPECT_EQ(session->emptyReason(), LearningEmptyReason::noLearningContent) << "no usable word is no content, not a wait";
}

// Two swipes 299 ms apart enter fast swiping, 300 ms apart they do not; a second swipe before the
// first move has advanced is dropped rather than marking the same card twice.
TEST_F(FlashcardControllerTest, FastSwipingStartsBelow300msAndADoubleTapIsDropped)
{
    serve(wordsReply(plainWords(6)));
    start();
    session->handleSwipeRight();
    pass(300ms);
    session->handleSwipeRight();
    EXPECT_FALSE(session->isFastSwiping());
    pass(299ms);
    session->handleSwipeRight();
    EXPECT_TRUE(session->isFastSwiping());
    EXPECT_EQ(session->currentIndex(), 2);
    pass(600ms);
    EXPECT_FALSE(session->isFastSwiping());
    EXPECT_EQ(session->currentIndex(), 3);

    session->handleSwipeLeft();
    session->handleSwipeLeft();
    pass(600ms);
    EXPECT_EQ(session->currentIndex(), 4) << "the second tap came before the move";
    EXPECT_EQ(session->stats().unmasteredWordIds(), QStringList{"id4"});
    EXPECT_EQ(session->masteredCount(), 3);
}

// A slower swipe while fast swiping is still on moves without audio and restarts the end: the
// mode ends 500 ms after it, not at the earlier swipe's end, and the card it stops on speaks once.
TEST_F(FlashcardControllerTest, ASlowerSwipeInTheFastModeRestartsItsEnd)
{
    serve(wordsReply(plainWords(8)));
    start();
    pass(1s);
    session->handleSwipeRight();
    pass(200ms);
    session->handleSwipeRight(); // fast: would end 500 ms from here
    pass(400ms);
    ASSERT_TRUE(session->isFastSwiping());
    speech->spoken.clear();
    session->handleSwipeRight(); // 400 ms on: not fast, but the mode is still on
    pass(450ms);
    EXPECT_TRUE(session->isFastSwiping()) << "450 ms after the last swipe";
    pass(100ms);
    EXPECT_FALSE(session->isFastSwiping());
    pass(3s);
    EXPECT_EQ(session->currentIndex(), 3);
    EXPECT_EQ(speech->spoken, QStringList{session->flashcards()[3].word}) << "spoken once";
}

// A burst that ends the deck ends its fast swiping with it: nothing speaks over the completion.
TEST_F(FlashcardControllerTest, ABurstThatCompletesTheDeckSpeaksNoMore)
{
    serve(wordsReply(plainWords(3)));
    start();
    pass(1s);
    speech->spoken.clear();
    for (int i = 0; i < 3; ++i) {
        session->handleSwipeRight();
        pass(150ms);
    }
    settle(800ms);
    ASSERT_TRUE(session->isCompleted());
    pass(3s);
    EXPECT_FALSE(session->isFastSwiping());
    EXPECT_TRUE(speech->spoken.isEmpty()) << speech->spoken.join(u' ').toStdString();
}

// A burst of fast swipes ends 500 ms after its last swipe, and only the card it stops on speaks.
TEST_F(FlashcardControllerTest, ABurstSpeaksOnlyItsFinalCard)
{
    serve(wordsReply(plainWords(8)));
    start();
    pass(1s);
    speech->spoken.clear();
    for (int i = 0; i < 4; ++i) {
        session->handleSwipeRight();
        pass(150ms);
    }
    EXPECT_TRUE(session->isFastSwiping());
    pass(340ms);
    EXPECT_TRUE(session->isFastSwiping()) << "490 ms after the last swipe";
    pass(20ms);
    EXPECT_FALSE(session->isFastSwiping());
    pass(2s);
    const QString final = session->flashcards()[4].word;
    EXPECT_EQ(session->currentIndex(), 4);
    EXPECT_EQ(speech->spoken, QStringList{final}) << "the cards passed on the way stay silent";
}

// A burst that ends on the last card of a deck with cards not mastered waits for the upload before
// the pass; when the burst's end comes during that upload, the swiped-away card is not spoken, and
// the pass's first card is, once the pass has started.
TEST_F(FlashcardControllerTest, ABurstIntoThePassSpeaksThePassesFirstCard)
{
    serve(wordsReply(plainWords(3)));
    start();
    pass(1s);
    speech->spoken.clear();
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.hold = true, .times = 1});
    for (int i = 0; i < 3; ++i) {
        session->handleSwipeLeft();
        pass(150ms);
    }
    ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
    pass(2s);
    ASSERT_FALSE(session->isFastSwiping()) << "the burst ended while the upload ran";
    EXPECT_TRUE(speech->spoken.isEmpty()) << speech->spoken.join(u' ').toStdString();

    backend.releaseHeld();
    settle(400ms);
    pass(2s);
    ASSERT_TRUE(session->isPracticeMode());
    ASSERT_EQ(session->currentIndex(), 3);
    EXPECT_EQ(spokenOf({"дом", "кот", "вода"}), QStringList{"дом"}) << "the pass's first card, once";
}

// The card a burst stopped on is slashed while its speech is being made ready: the step gives up,
// and nothing is played or fetched for the card that took its place or for those after it.
TEST_F(FlashcardControllerTest, ASlashWhileTheBurstsCardGetsReadyEndsTheStep)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    speech->autoPlaySwitch = false;
    serve(wordsReply(plainWords(8)));
    start();
    pass(1s);
    for (int i = 0; i < 3; ++i) {
        session->handleSwipeRight();
        pass(150ms);
    }
    speech->preloadDelay = 20s;
    pass(600ms);
    ASSERT_FALSE(session->isFastSwiping());
    ASSERT_EQ(session->currentIndex(), 3);
    ASSERT_TRUE(speech->calls.last().startsWith("preload:мир")) << "the stopped-on card is being made ready";
    driveVoid(session->slashCurrentWord());
    ASSERT_EQ(session->currentFlashcard()->word, "лес") << "the next card took the slashed one's place";
    speech->preloadDelay = 0ms;
    speech->calls.clear();
    pass(25s);
    for (const QString &after : {"сад", "нос", "сок"})
        EXPECT_FALSE(speech->calls.join(u' ').contains(QStringLiteral("preload:") + after)) << after.toStdString();
}

// The last card of a learning deck with cards not mastered: one upload of all answers, then
// those cards in deck order; the pass completes without another upload and raises the event.
TEST_F(FlashcardControllerTest, ThePassGoesOverTheNotMasteredCardsInDeckOrderWithOneUpload)
{
    serve(wordsReply(plainWords(4)));
    start();
    session->handleSwipeLeft();  // id1
    pass(400ms);
    session->handleSwipeRight(); // id2
    pass(400ms);
    session->handleSwipeLeft();  // id3
    pass(400ms);
    session->handleSwipeRight(); // id4, the last
    settle(800ms);
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(texts(lastUpload().value("wordIds")), (QStringList{"id2", "id4", "id1", "id3"})) << "mastered first";
    EXPECT_EQ(texts(lastUpload().value("correctList")), (QStringList{"true", "true", "false", "false"}));
    EXPECT_EQ(lastUpload().value("learningMode").toString(), "flashcard");
    ASSERT_EQ(session->flashcards().size(), 6);
    EXPECT_EQ(session->currentIndex(), 4);
    EXPECT_EQ(session->currentFlashcard()->id, "id1");
    EXPECT_EQ(session->flashcards()[5].id, "id3");
    EXPECT_TRUE(session->isPracticeMode());
    EXPECT_FALSE(session->isCompleted());

    completed->setValue(false);
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeLeft();
    settle(800ms);
    EXPECT_TRUE(session->isCompleted());
    EXPECT_EQ(uploads(), 1) << "the pass is practice";
    EXPECT_TRUE(completed->value());
    pause();
    close();
    EXPECT_EQ(uploads(), 1) << "nor do its answers go out later";
}

// A review, the setting off, or every card mastered: the last card completes at once.
TEST_F(FlashcardControllerTest, NoPassInReviewWithTheSettingOffOrAllMastered)
{
    struct Case
    {
        const char *name;
        bool review;
        bool settingOn;
        bool allMastered;
    };
    const Case cases[] = {{"review", true, true, false}, {"setting off", false, false, false}, {"all mastered", false, true, true}};
    for (const Case &c : cases) {
        zf::Container::instance().remove<LearningStudySettings>({}, true);
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>(true, true, nullptr, c.settingOn));
        serve(wordsReply(plainWords(2)));
        start(c.review);
        session->handleSwipeRight();
        pass(400ms);
        c.allMastered ? session->handleSwipeRight() : session->handleSwipeLeft();
        settle(800ms);
        EXPECT_TRUE(session->isCompleted()) << c.name;
        EXPECT_EQ(session->flashcards().size(), 2) << c.name;
        EXPECT_TRUE(session->hasSavedRecords()) << c.name;
        close();
    }
}

// Going back from the second card takes the first card's answer and its learned count back;
// at the first card going back changes nothing.
TEST_F(FlashcardControllerTest, BackFromTheSecondCardUndoesTheFirst)
{
    serve(wordsReply(plainWords(3)));
    start();
    auto *tracker = zf::Container::instance().find<LearningProgressTracker>();
    session->goToPreviousCard();
    EXPECT_EQ(session->currentIndex(), 0);
    session->handleSwipeRight();
    pass(400ms);
    EXPECT_EQ(tracker->wordsLearned(), 1);
    EXPECT_EQ(session->masteredCount(), 1);
    session->goToPreviousCard();
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_EQ(session->masteredCount(), 0);
    EXPECT_EQ(tracker->wordsLearned(), 0);
    session->handleSwipeLeft();
    pass(400ms);
    pause();
    EXPECT_EQ(texts(lastUpload().value("wordIds")), QStringList{"id1"});
    EXPECT_EQ(texts(lastUpload().value("correctList")), QStringList{"false"}) << "the taken-back answer is not sent";
}

// The card a swipe reached is left while its speech gets ready: the move's late auto-play speaks
// nothing over what the learner did meanwhile. Going back stays as silent as any back, and the
// card a slash brings is spoken by the slash once, not again when the move's wait ends.
TEST_F(FlashcardControllerTest, ACardLeftWhileItGetsReadyIsNotSpokenLate)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    struct Case
    {
        const char *name;
        std::function<void(FlashcardController *)> meanwhile;
        int index;
        QStringList spoken;
    };
    const Case cases[] = {
        {"back", [](FlashcardController *s) { s->goToPreviousCard(); }, 0, {}},
        {"a slash", [this](FlashcardController *s) { driveVoid(s->slashCurrentWord()); }, 1, {"вода"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve(wordsReply(plainWords(8)));
        start();
        pass(1s);
        speech->spoken.clear();
        speech->preloadDelay = 3s;
        session->handleSwipeRight();
        pass(400ms);
        ASSERT_EQ(session->currentIndex(), 1);
        ASSERT_TRUE(speech->spoken.isEmpty()) << "the reached card is still getting ready";
        c.meanwhile(session);
        speech->preloadDelay = 0ms;
        pass(6s);
        EXPECT_EQ(session->currentIndex(), c.index);
        EXPECT_EQ(spokenOf({"дом", "кот", "вода"}), c.spoken);
        close();
    }
}

// The card a swipe reached is left while its auto-play waits (its short pause, or its own preload
// on a slow network): the card left is not spoken over the card now shown.
TEST_F(FlashcardControllerTest, ACardLeftWhileItsAutoPlayWaitsIsNotSpoken)
{
    struct Case
    {
        const char *name;
        bool inItsPreload; // else within its pause
        std::function<void(FlashcardController *)> meanwhile;
        int index;
        QStringList spoken;
    };
    const Case cases[] = {
        {"back in its pause", false, [](FlashcardController *s) { s->goToPreviousCard(); }, 0, {}},
        {"back in its preload", true, [](FlashcardController *s) { s->goToPreviousCard(); }, 0, {}},
        {"a swipe in its preload", true, [](FlashcardController *s) { s->handleSwipeRight(); }, 2, {"вода"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        serve(wordsReply(plainWords(3)));
        start();
        pass(1s);
        speech->spoken.clear();
        session->handleSwipeRight();
        pass(100ms);
        ASSERT_EQ(session->currentIndex(), 1);
        ASSERT_TRUE(speech->spoken.isEmpty()) << "the reached card's auto-play still waits";
        if (c.inItsPreload) {
            speech->preloadDelay = 3s;
            pass(300ms);
            ASSERT_TRUE(speech->spoken.isEmpty());
        }
        c.meanwhile(session);
        pass(100ms);
        speech->preloadDelay = 0ms;
        pass(8s);
        EXPECT_EQ(session->currentIndex(), c.index);
        EXPECT_EQ(spokenOf({"дом", "кот", "вода"}), c.spoken);
        close();
    }
}

// The session's end is told to the pages with the day's figures when its upload has ended, also
// when the learner has left the completion screen while the upload was on its way, and whether
// the server confirmed it or not. The word-book tab is there, as in the app: a confirmed upload
// then refreshes only its book and does not raise the event itself.
TEST_F(FlashcardControllerTest, TheEndIsToldAfterItsUploadAlsoOnceThePageIsLeft)
{
    VocabularyBinding::registerController();
    settle(400ms);
    const struct
    {
        const char *name;
        int status;
        QByteArray reply;
    } cases[] = {
        {"confirmed", 200, envelope(2000, true)},
        {"failed", 500, QByteArray("{}")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        completed->setValue(false);
        serve(wordsReply(plainWords(2)));
        start();
        session->handleSwipeRight();
        pass(400ms);
        backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.status = c.status, .body = c.reply, .hold = true});
        session->handleSwipeRight();
        pass(400ms);
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        ASSERT_TRUE(session->isCompleted());
        EXPECT_FALSE(completed->value()) << "not before the upload has ended";
        close();
        backend.releaseHeld();
        settle(3s);
        EXPECT_TRUE(completed->value());
        backend.clearFaults();
    }
    zf::Container::instance().remove<VocabularyController>({}, true);
    settle(400ms);
}

// An upload at a pause empties what is due, not the tallies: the completion shows the session.
TEST_F(FlashcardControllerTest, APauseUploadLeavesTheCompletionFiguresWhole)
{
    zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>(true, true, nullptr, false));
    serve(wordsReply(plainWords(4)));
    start();
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeLeft();
    pass(400ms);
    pause();
    ASSERT_EQ(uploads(), 1);
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeRight();
    settle(800ms);
    ASSERT_TRUE(session->isCompleted());
    EXPECT_EQ(uploads(), 2);
    EXPECT_EQ(texts(lastUpload().value("wordIds")), (QStringList{"id3", "id4"})) << "only what the pause did not send";
    const LearningCompletionData &data = session->completion()->data();
    EXPECT_EQ(data.correctCount, 3);
    EXPECT_EQ(data.wrongCount, 1);
    EXPECT_DOUBLE_EQ(data.accuracy, 75.0);
    EXPECT_EQ(data.totalCount, 4);
    EXPECT_EQ(data.studyDuration, std::chrono::minutes(8)) << "two minutes a card";
    EXPECT_TRUE(session->hasSavedRecords());
}

// A failed upload before the pass stays due: leaving sends it, pass answers stay out; and an
// upload in flight is not sent a second time by a pause.
TEST_F(FlashcardControllerTest, AFailedPrePassUploadGoesOutOnLeaving)
{
    serve(wordsReply(plainWords(2)));
    start();
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.status = 500, .body = QByteArray("{}"), .times = 1});
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeLeft();
    settle(800ms);
    ASSERT_TRUE(session->isPracticeMode());
    EXPECT_EQ(uploads(), 1);
    EXPECT_FALSE(session->hasSavedRecords());
    session->handleSwipeRight(); // the pass: id2 now known
    settle(400ms);
    EXPECT_TRUE(session->isCompleted());
    EXPECT_EQ(uploads(), 1) << "completion of the pass sends nothing";
    EXPECT_FALSE(session->stats().isUploading());
    EXPECT_TRUE(session->stats().hasDueAnswers()) << "the failed answers are due again";

    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.delay = 300ms, .times = 1});
    lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
    zt::processEvents();
    lifecycle->lifecycleState.setValue(AppLifecycleState::resumed);
    lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
    settle(3s);
    EXPECT_EQ(uploads(), 2) << "the second pause finds the answers on their way";
    EXPECT_EQ(texts(lastUpload().value("wordIds")), (QStringList{"id1", "id2"}));
    EXPECT_EQ(texts(lastUpload().value("correctList")), (QStringList{"true", "false"})) << "the first run's verdicts";
    EXPECT_TRUE(session->hasSavedRecords());
    close();
    EXPECT_EQ(uploads(), 2);
}

// A confirmed upload refreshes its book on the word-book tab (or raises the event without the
// tab) also when the page has gone while it was on its way, and when a save that found nothing
// due ran meanwhile.
TEST_F(FlashcardControllerTest, AConfirmedUploadRefreshesItsBookWhateverHappenedMeanwhile)
{
    struct Case
    {
        const char *name;
        bool withTab;   // the word-book tab's controller registered
        bool closePage; // else a further save finds everything on its way
    };
    for (const Case &c : {Case{"page gone, no tab", false, true}, Case{"page gone, tab", true, true},
                          Case{"a further save, tab", true, false}}) {
        SCOPED_TRACE(c.name);
        VocabularyController *tab = c.withTab ? VocabularyBinding::registerController() : nullptr;
        settle(400ms);
        const int refreshesBefore = backend.countFor(VocabularyApi::singleRecordPath);
        serve(wordsReply(plainWords(2)));
        start();
        session->handleSwipeRight();
        pass(400ms);
        completed->setValue(false);
        backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.delay = 300ms, .times = 1});
        lifecycle->lifecycleState.setValue(AppLifecycleState::paused);
        zt::processEvents();
        lifecycle->lifecycleState.setValue(AppLifecycleState::resumed);
        ASSERT_TRUE(session->stats().isUploading());
        if (c.closePage)
            close();
        else
            session->stats().saveLearningRecord(false, false, kBook);
        settle(2s);
        EXPECT_EQ(uploads(), 1);
        if (c.withTab)
            EXPECT_EQ(backend.countFor(VocabularyApi::singleRecordPath), refreshesBefore + 1) << "the book's progress asked again";
        else
            EXPECT_TRUE(completed->value());
        if (session)
            close();
        if (tab)
            zf::Container::instance().remove<VocabularyController>({}, true);
        settle(400ms);
        backend.clearRequests();
    }
}

// Answers a crashed session left in the pending file: sent at the next start of the same day,
// dropped on a later day.
TEST_F(FlashcardControllerTest, CrashLeftoversGoOutTheSameDayOnly)
{
    const QDate today = zf::Clock::instance().now().toLocalTime().date();
    PendingLearningAnswers::put(fixtureUserId, {.sessionId = "crashed", .learningMode = "flashcard", .bookId = kBook,
                                                .day = today, .wordIds = {"w9"}, .correctList = {true}});
    start();
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(texts(lastUpload().value("wordIds")), QStringList{"w9"});
    close();
    PendingLearningAnswers::put(fixtureUserId, {.sessionId = "old", .learningMode = "flashcard", .bookId = kBook,
                                                .day = today.addDays(-1), .wordIds = {"w8"}, .correctList = {false}});
    start();
    EXPECT_EQ(uploads(), 1) << "yesterday's answers would count as today's";
    EXPECT_TRUE(PendingLearningAnswers::read(fixtureUserId).isEmpty());
}

// The slash removes the card it was asked for by id and uploads it as mastered on leaving; the
// last card slashed completes without an upload.
TEST_F(FlashcardControllerTest, SlashRemovesByIdAndTheLastSlashCompletes)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    serve(wordsReply(plainWords(2)));
    start();
    driveVoid(session->slashCurrentWord());
    ASSERT_EQ(session->flashcards().size(), 1);
    EXPECT_EQ(session->currentFlashcard()->id, "id2");
    EXPECT_EQ(session->currentFlashcard()->progressLabel, "2/2") << "labels keep their positions";
    EXPECT_EQ(texts(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::slashWordsPath)->body).object().value("wordIds")),
              QStringList{"id1"});
    driveVoid(session->slashCurrentWord());
    EXPECT_TRUE(session->isCompleted());
    EXPECT_EQ(uploads(), 0);
    driveVoid(session->backAndSaveRecords());
    ASSERT_EQ(uploads(), 1);
    EXPECT_EQ(texts(lastUpload().value("wordIds")), (QStringList{"id1", "id2"}));
}

// A slash the server does not take leaves the deck as it was and says why: another status is the
// network's fault; an answer of 200 without code 2000, an envelope or not, is the server's refusal.
TEST_F(FlashcardControllerTest, ARefusedSlashKeepsTheCardAndSaysWhy)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    const struct
    {
        const char *name;
        int status;
        QByteArray body;
        QString toast;
    } cases[] = {
        {"HTTP 500", 500, envelope(2000, true), "error:网络请求失败，请检查网络连接"},
        {"another code with its message", 200, envelope(5001, QJsonValue::Null, "单词不存在"), "error:单词不存在"},
        {"another code without a message", 200, envelope(5001), "error:斩词失败"},
        {"200 without an envelope", 200, QByteArray(), "error:斩词失败"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve(wordsReply(plainWords(2)));
        start();
        backend.setFault(VocabularyApi::slashWordsPath, zt::StandInFault{.status = c.status, .body = c.body});
        ToastUtils::resetForTest();
        toasts.clear();
        driveVoid(session->slashCurrentWord());
        EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
        EXPECT_EQ(session->flashcards().size(), 2);
        EXPECT_EQ(session->currentFlashcard()->id, "id1");
        EXPECT_EQ(toasts.join(u'\n').toStdString(), c.toast.toStdString());
        close();
        backend.clearFaults();
        backend.clearRequests();
    }
}

// In the pass over the not-mastered cards a word is in the deck twice: the slash takes the card
// shown, not its first showing, so the slashed word leaves the screen.
TEST_F(FlashcardControllerTest, ASlashInThePassTakesTheCardShown)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    serve(wordsReply(plainWords(3)));
    start();
    session->handleSwipeLeft(); // id1
    pass(400ms);
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeRight();
    settle(800ms);
    ASSERT_EQ(session->currentIndex(), 3);
    ASSERT_EQ(session->currentFlashcard()->id, "id1") << "the pass shows id1 again";
    driveVoid(session->slashCurrentWord());
    QStringList left;
    for (const FlashcardData &card : session->flashcards())
        left << card.id;
    EXPECT_EQ(left, (QStringList{"id1", "id2", "id3"})) << "the pass's card went";
    EXPECT_EQ(session->currentIndex(), 2) << "past the end: the last card";
    EXPECT_NE(session->currentFlashcard()->id, "id1") << "the slashed word is off the screen";
}

// A second tap on 斩 while the first slash is on its way (the confirmation remembered) slashes
// nothing more: in the pass over the not-mastered cards it would take the word's twin card too.
TEST_F(FlashcardControllerTest, ASlashTappedAgainWhileItRunsSlashesOnce)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    serve(wordsReply(plainWords(3)));
    start();
    session->handleSwipeLeft(); // id1
    pass(400ms);
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeRight();
    settle(800ms);
    ASSERT_EQ(session->currentFlashcard()->id, "id1") << "the pass shows id1 again";
    toasts.clear();
    session->slashCurrentWord();
    session->slashCurrentWord();
    settle(800ms);
    EXPECT_EQ(backend.countFor(VocabularyApi::slashWordsPath), 1);
    EXPECT_EQ(session->flashcards().size(), 3) << "only the card shown went";
    EXPECT_EQ(toasts.filter(QStringLiteral("斩词成功")).size(), 1) << toasts.join(u'\n').toStdString();
}

// While the slash's dialog is open the loop moves the deck on: the card asked about goes, and the
// card the loop shows stays on screen.
TEST_F(FlashcardControllerTest, ASlashWhileTheLoopMovesRemovesTheCardAskedAbout)
{
    attachDialogHost();
    serve(wordsReply(plainWords(3)));
    start();
    session->startBrainwash({});
    ASSERT_EQ(session->currentIndex(), 0);
    auto slash = zt::start(asBool(session->slashCurrentWord()));
    zt::processEvents();
    const QVariantMap dialog = DialogCenter::instance().current();
    ASSERT_FALSE(dialog.isEmpty()) << "the first slash asks";
    session->stopBrainwash();
    session->startBrainwash({2});
    ASSERT_EQ(session->currentIndex(), 2) << "the loop moved on to the third card";
    DialogCenter::instance().confirm(dialog.value("id").toInt());
    ASSERT_TRUE(zt::runUntil([&] { return slash->done; }, 5s));
    EXPECT_EQ(texts(QJsonDocument::fromJson(backend.lastFor(VocabularyApi::slashWordsPath)->body).object().value("wordIds")),
              QStringList{"id1"});
    QStringList left;
    for (const FlashcardData &card : session->flashcards())
        left << card.id;
    EXPECT_EQ(left, (QStringList{"id2", "id3"}));
    EXPECT_EQ(session->currentFlashcard()->id, "id3") << "the card on screen stays";
    session->stopBrainwash();
}

// A card slashed while the loop plays: the loop goes on over the cards it was started with, and
// each card it reaches afterwards is the one on screen, never the card after it; the slashed
// card is not shown again.
TEST_F(FlashcardControllerTest, TheLoopAfterASlashShowsTheCardItReaches)
{
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    attachDialogHost();
    serve(wordsReply(plainWords(3)));
    start();
    session->startBrainwash({});
    ASSERT_EQ(session->currentIndex(), 0);
    auto slash = zt::start(asBool(session->slashCurrentWord()));
    ASSERT_TRUE(zt::runUntil([&] { return slash->done; }, 5s));
    ASSERT_EQ(session->flashcards().size(), 2);
    QStringList shown{session->currentFlashcard()->id};
    // The loop reaches its second, third, first and second card again.
    for (const int place : {1, 2, 0, 1}) {
        emit session->brainwash()->currentCardChanged(place);
        zt::processEvents();
        shown << session->currentFlashcard()->id;
    }
    EXPECT_EQ(shown, (QStringList{"id2", "id2", "id3", "id3", "id2"}));
    session->stopBrainwash();
}

// Twenty cards give forty minutes on the completion screen; a restart is practice and sends
// nothing at its end, on leaving or at a pause.
TEST_F(FlashcardControllerTest, TwentyCardsFortyMinutesAndARestartIsPractice)
{
    setGoal(20);
    serve(wordsReply(plainWords(20)));
    start();
    for (int i = 0; i < 20; ++i) {
        session->handleSwipeRight();
        pass(400ms);
    }
    settle(400ms);
    ASSERT_TRUE(session->isCompleted());
    EXPECT_EQ(session->completion()->data().studyDuration, std::chrono::minutes(40));
    EXPECT_TRUE(session->completion()->hasLearnAgain());
    EXPECT_FALSE(session->completion()->hasReviewAgain());
    EXPECT_EQ(uploads(), 1);
    driveVoid(session->restartLearningPractice());
    EXPECT_FALSE(session->isCompleted());
    EXPECT_EQ(session->currentIndex(), 0);
    EXPECT_EQ(session->flashcards().size(), 20);
    session->handleSwipeLeft();
    pass(400ms);
    pause();
    close();
    EXPECT_EQ(uploads(), 1);
}

// The completion screen stands while its upload is on its way: a restart tapped meanwhile deals a
// deck that takes swipes at once, and the upload still goes out once.
TEST_F(FlashcardControllerTest, ARestartWhileTheCompletionUploadRunsTakesSwipes)
{
    serve(wordsReply(plainWords(3)));
    start();
    session->handleSwipeRight();
    pass(400ms);
    session->handleSwipeRight();
    pass(400ms);
    backend.setFault(VocabularyApi::updateRecordsPath, zt::StandInFault{.delay = 5s, .times = 1});
    session->handleSwipeRight();
    pass(400ms);
    ASSERT_TRUE(session->isCompleted());
    driveVoid(session->restartLearningPractice());
    ASSERT_FALSE(session->isCompleted());
    session->handleSwipeLeft();
    pass(400ms);
    EXPECT_EQ(session->currentIndex(), 1) << "the swipe moved on while the upload ran";
    settle(6s);
    EXPECT_EQ(session->currentIndex(), 1) << "the upload's end moves nothing";
    EXPECT_FALSE(session->isCompleted());
    session->handleSwipeLeft();
    pass(400ms);
    EXPECT_EQ(session->currentIndex(), 2);
    EXPECT_EQ(uploads(), 1);
    close();
    EXPECT_EQ(uploads(), 1) << "the practice run sends nothing";
}

// While the loop is on the deck shows the card it speaks, from the moment it turns on; after it
// stops the deck stays where it is.
TEST_F(FlashcardControllerTest, TheDeckFollowsTheLoop)
{
    serve(wordsReply(plainWords(3)));
    start();
    session->startBrainwash({2});
    EXPECT_TRUE(session->brainwash()->isBrainwashMode());
    EXPECT_EQ(session->currentIndex(), 2);
    session->stopBrainwash();
    EXPECT_EQ(session->currentIndex(), 2);
    EXPECT_EQ(session->getBrainwashSelectedIndices(), (QVariantList{2}));
    session->setBrainwashSelectedIndices({});
    EXPECT_EQ(session->getBrainwashSelectedIndices(), (QVariantList{0, 1, 2})) << "none chosen is all";
}

// The page left while one of its requests runs: the answer that comes afterwards finds the
// controller gone and shows nothing, touches nothing (under ASan a touch is a use after free).
TEST_F(FlashcardControllerTest, AnAnswerAfterThePageIsLeftShowsNothing)
{
    attachDialogHost();
    drive(sp->setBool(QString::fromLatin1(DialogUtils::slashWordShownKey), true));
    const struct
    {
        const char *name;
        QString path;
        QByteArray reply;
        std::function<void(FlashcardController *)> act;
    } cases[] = {
        {"the deck's load", VocabularyApi::learningWordsPath, envelope(6202, QJsonValue::Null, "今日已学完"), {}},
        {"the slash", VocabularyApi::slashWordsPath, envelope(2000, true), [](FlashcardController *c) { c->slashCurrentWord(); }},
        {"the upload on leaving", VocabularyApi::updateRecordsPath, envelope(2000, true),
         [](FlashcardController *c) { c->backAndSaveRecords(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        serve(wordsReply(plainWords(3)));
        if (c.act)
            start()->handleSwipeRight();
        pass(400ms);
        backend.setFault(c.path, zt::StandInFault{.status = 200, .body = c.reply, .hold = true});
        if (c.act)
            c.act(session);
        else
            start();
        ASSERT_TRUE(zt::runUntil([&] { return backend.heldCount() >= 1; }));
        toasts.clear();
        close();
        backend.releaseHeld();
        settle(400ms);
        EXPECT_TRUE(toasts.filter(QStringLiteral("今日已学完")).isEmpty()) << toasts.join(u'\n').toStdString();
        EXPECT_TRUE(toasts.filter(QStringLiteral("斩词成功")).isEmpty()) << toasts.join(u'\n').toStdString();
        backend.clearFaults();
    }
}

// Each property of the session tells its own change: a swipe tells the card's move and not the
// session's kind; the completion tells each new completion, also one made after a restart.
TEST_F(FlashcardControllerTest, ASwipeTellsTheMoveAndACompletionTellsItself)
{
    serve(wordsReply(plainWords(2)));
    start();
    const struct
    {
        const char *name;
        void (FlashcardController::*signal)();
        bool told;
    } table[] = {
        {"currentIndex", &FlashcardController::currentIndexChanged, true},
        {"progress", &FlashcardController::progressChanged, true},
        {"canGoBack", &FlashcardController::canGoBackChanged, true},
        {"currentCard", &FlashcardController::currentCardChanged, true},
        {"masteredCount", &FlashcardController::masteredCountChanged, true},
        {"isReviewMode", &FlashcardController::isReviewModeChanged, false},
        {"cardCount", &FlashcardController::cardCountChanged, false},
        {"completion", &FlashcardController::completionChanged, false},
    };
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &row : table)
        spies.push_back(std::make_unique<QSignalSpy>(session, row.signal));
    session->handleSwipeRight();
    pass(400ms);
    ASSERT_EQ(session->currentIndex(), 1);
    for (size_t i = 0; i < std::size(table); ++i)
        EXPECT_EQ(spies[i]->count() > 0, table[i].told) << table[i].name;

    QSignalSpy completion(session, &FlashcardController::completionChanged);
    session->handleSwipeRight();
    pass(400ms);
    ASSERT_NE(session->completion(), nullptr);
    EXPECT_EQ(completion.count(), 1);
    driveVoid(session->restartLearningPractice());
    EXPECT_EQ(session->completion(), nullptr);
    EXPECT_EQ(completion.count(), 2) << "the restart drops the completion";
}
