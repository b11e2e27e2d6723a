// The learning result view: which sections show for which word and settings (and in which
// order), the word card's badge, type size and pronunciation badge, the content card's chip and
// example, the buttons of the two layouts, and the study settings followed while it is shown.
#include "learning_views_fixture.h"

#include "modules/word_learning/result/learning_result_widget_state.h"
#include "modules/word_learning/result/learning_study_settings.h"

#include <QColor>
#include <QCoreApplication>
#include <QQmlComponent>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "palette_names.h"
#include "text_fit.h"

#include "modules/word_learning/word_learning_palette.h"

namespace {

using ResultState = LearningResultWidgetState;

// These tests drive the view's state object directly, with no window. The study settings come from
// the shared container, so a test that registers some must also remove them.
class ResultRules : public zt::FeatureTest
{
};

// Which sections the content column holds, in order, by language, word, id and settings.
TEST_F(ResultRules, SectionTable)
{
    // The full set in its expected order. QStringList equality compares position as well as
    // content, so a row fails when sections swap places, not just when one is lacking.
    const QStringList all{"wordDetail", "content", "followReading", "pronunciationSharing", "caseRelation", "notes", "morphology"};
    // Apart from none, which registers no settings object at all, each value becomes the two
    // constructor flags below: morphologyOff gives (false, true), sharingOff gives (true, false),
    // bothOn gives (true, true).
    enum Settings { none, morphologyOff, sharingOff, bothOn };
    struct Case
    {
        const char *name;
        const char *language;
        const char *word;
        const char *wordId;
        Settings settings;
        QStringList sections;
    };
    // Each row changes one condition of the full Russian case. Losing the id drops
    // pronunciationSharing and notes; losing either the Russian language or the Russian letters
    // drops followReading, caseRelation and morphology. An id of two spaces counts as no id.
    const Case cases[] = {
        {"russian with id, no settings registered", "ru", "книга", "rw-1", none, all},
        {"russian with id, settings on", "ru", "книга", "rw-1", bothOn, all},
        {"russian without id", "ru", "книга", "", none, {"wordDetail", "content", "followReading", "caseRelation", "morphology"}},
        {"russian, blank id", "ru", "книга", "  ", none, {"wordDetail", "content", "followReading", "caseRelation", "morphology"}},
        {"chinese word", "zh", "书", "rw-1", none, {"wordDetail", "content", "pronunciationSharing", "notes"}},
        {"chinese language, russian word", "zh", "книга", "rw-1", none, {"wordDetail", "content", "pronunciationSharing", "notes"}},
        {"ru without russian letters", "ru", "book", "rw-1", none, {"wordDetail", "content", "pronunciationSharing", "notes"}},
        {"morphology off", "ru", "книга", "rw-1", morphologyOff,
         {"wordDetail", "content", "followReading", "pronunciationSharing", "caseRelation", "notes"}},
        {"sharing off", "ru", "книга", "rw-1", sharingOff,
         {"wordDetail", "content", "followReading", "caseRelation", "notes", "morphology"}},
    };
    for (const Case &c : cases) {
        // The container outlives a row, so the previous row's settings must go first. Otherwise a
        // none row would read the flags left by the row before it instead of the defaults.
        zf::Container::instance().remove<LearningStudySettings>({}, true);
        if (c.settings != none)
            zf::Container::instance().put<LearningStudySettings>(
                std::make_unique<FixedLearningStudySettings>(c.settings != morphologyOff, c.settings != sharingOff));
        // The state is built after the settings are in place and is new for every row, so no word,
        // id or language carries over.
        ResultState state;
        state.setLanguage(QString::fromUtf8(c.language));
        state.setWord(QString::fromUtf8(c.word));
        state.setWordId(QString::fromUtf8(c.wordId));
        EXPECT_EQ(state.sections(), c.sections) << c.name;
        // The gerund line has no column of its own in the table: it must show exactly where the
        // morphology section is expected, including the row that switches morphology off.
        EXPECT_EQ(state.showGerund(), c.sections.contains(QStringLiteral("morphology"))) << c.name;
    }
    // The last row leaves its settings registered, so they are removed once more for the tests
    // that follow.
    zf::Container::instance().remove<LearningStudySettings>({}, true);
}

TEST_F(ResultRules, WordCardAndContentCard)
{
    ResultState state;
    state.setWord(QStringLiteral("преподаватель"));  // 13 letters
    // The size follows the length of the word: 10 letters give 42, while 13 and 21 letters give
    // 32. The checks leave open where between 10 and 13 the switch falls. Going down, up and down
    // again on one state also shows that the size is worked out anew for each word.
    EXPECT_EQ(state.wordFontSize(), 32);
    state.setWord(QStringLiteral("университе"));
    EXPECT_EQ(state.wordFontSize(), 42);
    state.setWord(QStringLiteral("достопримечательность"));
    EXPECT_EQ(state.wordFontSize(), 32);

    state.setIsCorrect(true);
    EXPECT_EQ(state.resultLabel(), QStringLiteral("回答正确"));
    EXPECT_EQ(state.resultColor(), QColor(0xFF10B981));
    EXPECT_EQ(state.resultIcon(), QStringLiteral("checkCircle"));
    state.setIsCorrect(false);
    EXPECT_EQ(state.resultLabel(), QStringLiteral("回答错误"));
    EXPECT_EQ(state.resultColor(), QColor(0xFFEF4444));
    EXPECT_EQ(state.resultIcon(), QStringLiteral("cancel"));

    // The badge: the given pronunciation, else the IPA of a Russian word, else nothing.
    state.setLanguage(QStringLiteral("ru"));
    // The word is still the 21-letter one set above and no pronunciation has been given, so the
    // badge shows and has to compute its text.
    EXPECT_TRUE(state.showPronunciationBadge());
    EXPECT_TRUE(state.badgeComputesIpa());
    state.setPronunciation(QStringLiteral("[дом]"));
    // A given pronunciation takes precedence over the computed one and is passed on as it stands,
    // square brackets included.
    EXPECT_FALSE(state.badgeComputesIpa());
    EXPECT_EQ(state.badgePronunciation(), QStringLiteral("[дом]"));
    state.setLanguage(QStringLiteral("zh"));
    // The given pronunciation is still set, and it shows whatever the language. Once it is
    // cleared, Chinese has no computed IPA to fall back on, even though the word itself is still
    // in Russian letters.
    EXPECT_TRUE(state.showPronunciationBadge());
    state.setPronunciation({});
    EXPECT_FALSE(state.showPronunciationBadge());
    // Highlighting depends on the language too: the word is Russian, but the language is now zh.
    EXPECT_FALSE(state.highlightWord());

    // With no part of speech set, the chip falls back to a general label rather than staying
    // empty.
    EXPECT_EQ(state.partOfSpeechChip(), QStringLiteral("释义"));
    state.setPartOfSpeech(QStringLiteral("名词"));
    EXPECT_EQ(state.partOfSpeechChip(), QStringLiteral("名词"));

    // No example: no translation either, whatever is set.
    state.setExampleTranslation(QStringLiteral("这是我的书。"));
    // The translation is set before the sentence on purpose: the first two checks see a
    // translation without an example, and adding the sentence alone then brings the translation
    // out.
    EXPECT_FALSE(state.hasExample());
    EXPECT_FALSE(state.showExampleTranslation());
    state.setExampleSentence(QStringLiteral("Это моя книга."));
    EXPECT_TRUE(state.showExampleTranslation());

    // The flag picks the wider panel. The view test below meets the same two widths on screen: 320
    // at the tablet size and 360 at the desktop size.
    EXPECT_EQ(ResultState::actionPanelWidth(false), 320);
    EXPECT_EQ(ResultState::actionPanelWidth(true), 360);
}

// Settings whose every read fails: each reader falls back to its default, whatever the failure.
class FailingLearningStudySettings : public LearningStudySettings
{
public:
    // The failure is passed in as a callable, so one class can stand for a store that throws a
    // standard exception and for one that throws something else.
    explicit FailingLearningStudySettings(std::function<void()> fail) : m_fail(std::move(fail)) {}
    bool isMorphologyAnalysisEnabled() const override { return failed(); }
    bool isPronunciationSharingEnabled() const override { return failed(); }
    bool isProgressivePreviewTranslationHidden() const override { return failed(); }
    bool isFlashcardWrongWordsReviewEnabled() const override { return failed(); }
    bool isFollowReadingEnabled() const override { return failed(); }

private:
    // All five overrides end here. The callable is expected to throw, so the return is reached
    // only if it comes back normally; it is there to give the function a value.
    bool failed() const
    {
        m_fail();
        return false;
    }
    std::function<void()> m_fail;
};

TEST_F(ResultRules, AFailedSettingsReadGivesTheDefault)
{
    // One row per reader. The readers are held as plain function pointers that take the settings
    // object, which lets a single loop run them all against the same failing object.
    struct Reader
    {
        const char *name;
        bool (*read)(const LearningStudySettings *);
        // Taken from the class's own default constants, so the table keeps up when a default
        // changes.
        bool fallback;
    };
    const Reader readers[] = {
        {"morphology", &LearningStudySettings::morphologyAnalysisEnabled, LearningStudySettings::defaultMorphologyAnalysisEnabled},
        {"sharing", &LearningStudySettings::pronunciationSharingEnabled, LearningStudySettings::defaultPronunciationSharingEnabled},
        {"preview", &LearningStudySettings::progressivePreviewTranslationHidden,
         LearningStudySettings::defaultProgressivePreviewTranslationHidden},
        {"flashcard", &LearningStudySettings::flashcardWrongWordsReviewEnabled,
         LearningStudySettings::defaultFlashcardWrongWordsReviewEnabled},
        {"followReading", &LearningStudySettings::followReadingEnabled, LearningStudySettings::defaultFollowReadingEnabled},
    };
    struct Failure
    {
        const char *name;
        std::function<void()> fail;
    };
    // The second failure throws an int, which a handler for std::exception does not catch. A
    // reader passes both rows only if it also handles thrown values of other types.
    const Failure failures[] = {
        {"standard exception", [] { throw std::runtime_error("store unreadable"); }},
        {"other thrown value", [] { throw 42; }},
    };
    for (const Failure &failure : failures) {
        const FailingLearningStudySettings settings(failure.fail);
        for (const Reader &reader : readers) {
            SCOPED_TRACE(std::string(failure.name) + " / " + reader.name);
            // Starts as the opposite of the expected answer. With a fallback of true it begins as
            // false, so if the read throws and the assignment is skipped, the comparison below
            // fails too instead of passing by chance.
            bool value = !reader.fallback;
            EXPECT_NO_THROW(value = reader.read(&settings));
            EXPECT_EQ(value, reader.fallback);
        }
    }
}

// The registered settings, followed as they change and until they go.
TEST_F(ResultRules, SettingsFollowedUntilTheyGo)
{
    // The container takes ownership and hands back the base type; the cast reaches the setters of
    // the fixed settings. The pointer is good only until the remove further down and must not be
    // used after it.
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>(false, false)));
    ResultState state;
    state.setWord(QStringLiteral("книга"));
    // Sharing needs a word id. Without this line the block would stay hidden whatever the setting
    // said, and the checks below would prove nothing about the settings.
    state.setWordId(QStringLiteral("rw-1"));
    EXPECT_FALSE(state.showMorphology());
    EXPECT_FALSE(state.showPronunciationSharing());
    // Created after the word and id are set, so that it counts just the notification caused by the
    // setting and not those from preparing the state.
    QSignalSpy changes(&state, &ResultState::showPronunciationSharingChanged);
    settings->setPronunciationSharingEnabled(true);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_TRUE(state.showPronunciationSharing());
    // Gone: the defaults again.
    zf::Container::instance().remove<LearningStudySettings>({}, true);
    // No event loop runs in this test, so deletions queued through deleteLater would stay pending.
    // Sending them by hand makes sure such objects are really gone before the state is asked
    // again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Morphology was off for as long as the settings were registered, so a true here can come only
    // from the default. Sharing had already been switched on and has to stay on.
    EXPECT_TRUE(state.showMorphology());
    EXPECT_TRUE(state.showPronunciationSharing());
}

class ResultViewTest : public LearningViewTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up before anything else, because both components below are
        // created on the engine reached through pages().
        LearningViewTest::SetUp();
        heart = std::make_unique<QQmlComponent>(&pages().engine());
        heart->setData(QByteArrayLiteral(R"(
import QtQuick
import Zorkamo.WordWidgets
FavoriteWordButton { wordId: "rw-101"; word: "книга"; source: "传统学习" }
)"),
                       QUrl(QStringLiteral("qrc:/tests/heart.qml")));
        EXPECT_TRUE(heart->isReady()) << heart->errorString().toStdString();
        // A stand-in for the community pronunciation tab the page provides.
        tab = std::make_unique<QQmlComponent>(&pages().engine());
        // The implicit height of 500 is deliberate: it exceeds the 350 the view allows, so the
        // height check in the layout test really exercises the limit. The two string properties
        // let that test read back which word and id the view handed over.
        tab->setData(QByteArrayLiteral(R"(
import QtQuick
Rectangle {
    property string wordId
    property string word
    implicitHeight: 500
    radius: 16
    color: "#EEF2FF"
    Text { anchors.centerIn: parent; text: "社区发音 " + parent.word + " #" + parent.wordId }
}
)"),
                     QUrl(QStringLiteral("qrc:/tests/tab.qml")));
        EXPECT_TRUE(tab->isReady()) << tab->errorString().toStdString();
    }
    void TearDown() override
    {
        // The view goes before the components, since it was given plain pointers to them. The base
        // fixture is torn down last, after everything made on its engine has been released.
        if (view)
            delete view;
        view = nullptr;
        heart.reset();
        tab.reset();
        zf::Container::instance().remove<LearningStudySettings>({}, true);
        LearningViewTest::TearDown();
    }

    // Shows the view with a complete Russian noun, so a test names only what differs. The two
    // components are passed as plain pointers and stay owned by the fixture.
    QQuickItem *showResult(QSize size, const QVariantMap &overrides = {})
    {
        QVariantMap properties{
            {QStringLiteral("word"), QStringLiteral("книга")},
            {QStringLiteral("language"), QStringLiteral("ru")},
            {QStringLiteral("correctAnswer"), QStringLiteral("书；书籍")},
            {QStringLiteral("partOfSpeech"), QStringLiteral("名词")},
            {QStringLiteral("explanation"), QStringLiteral("用文字或图画记录知识的出版物。")},
            {QStringLiteral("exampleSentence"), QStringLiteral("Это интересная книга.")},
            {QStringLiteral("exampleTranslation"), QStringLiteral("这是一本有趣的书。")},
            {QStringLiteral("isCorrect"), true},
            {QStringLiteral("wordId"), QStringLiteral("rw-101")},
            {QStringLiteral("favoriteButton"), QVariant::fromValue(heart.get())},
            {QStringLiteral("pronunciationTab"), QVariant::fromValue(tab.get())},
        };
        for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
            properties.insert(it.key(), it.value());
        QQuickItem *result = show(WordLearningPages::result_LearningResultWidget, properties, size);
        // When the view could not be shown, the spies are left as they were. Tests assert on the
        // returned pointer before they read a spy.
        if (result) {
            // The string form looks the signals up by name at run time, because QQuickItem, the
            // type held here, does not declare them itself.
            nexts = std::make_unique<QSignalSpy>(result, SIGNAL(next()));
            slashes = std::make_unique<QSignalSpy>(result, SIGNAL(slash()));
            plays = std::make_unique<QSignalSpy>(result, SIGNAL(playAudio()));
            examples = std::make_unique<QSignalSpy>(result, SIGNAL(playExampleAudio()));
        }
        return result;
    }
    // The sections shown, top to bottom.
    QStringList shownSections()
    {
        // The order is taken from where the sections stand on screen, not from the state's list,
        // so a layout that places them differently is noticed.
        QList<QPair<qreal, QString>> found;
        for (const char *key : {"wordDetail", "content", "followReading", "pronunciationSharing", "caseRelation", "notes", "morphology"}) {
            QQuickItem *section = item(QStringLiteral("section_") + QLatin1String(key));
            if (section && section->isVisible())
                found.append({section->mapToScene(QPointF(0, 0)).y(), QLatin1String(key)});
        }
        // Only the vertical position is compared. Sections at the same height keep the order of
        // the key list above, which makes the result repeatable.
        std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        QStringList keys;
        for (const auto &entry : found)
            keys << entry.second;
        return keys;
    }
    // Counts holders that are shown and also have an item loaded, so an empty holder does not pass
    // for a heart.
    int heartsShown()
    {
        int count = 0;
        for (const char *name : {"detailFavoriteButton", "panelFavoriteButton"}) {
            QQuickItem *holder = item(QLatin1String(name));
            if (holder && zt::isShown(holder) && holder->property("item").value<QQuickItem *>())
                ++count;
        }
        return count;
    }

    // Must outlive the view, which refers to both.
    std::unique_ptr<QQmlComponent> heart, tab;
    std::unique_ptr<QSignalSpy> nexts, slashes, plays, examples;
};

// Phone and tablet: the same sections in the same order; only the buttons move from the bottom
// bar to the action panel, and the heart shows twice on the tablet.
TEST_F(ResultViewTest, SameSectionsOnBothLayouts)
{
    // A noun has no case-government card.
    const QStringList all{"wordDetail", "content", "followReading", "pronunciationSharing", "notes", "morphology"};
    ASSERT_NE(showResult(phone), nullptr);
    // The notes block shows once it knows the word's notes.
    zt::runUntil([&] { return shown(QStringLiteral("section_notes")); }, std::chrono::seconds(3));
    settle();
    EXPECT_NE(item(QStringLiteral("phoneLayout")), nullptr);
    // The wait above does not fail by itself when the notes fail to appear within three seconds;
    // this comparison is what reports it.
    EXPECT_EQ(shownSections(), all);
    EXPECT_TRUE(shown(QStringLiteral("slashButton")));
    EXPECT_TRUE(shown(QStringLiteral("nextButton")));
    // A null result means the panel does not exist in the phone layout at all, which is stricter
    // than being hidden. The phone buttons are checked the same way after the change to the
    // tablet.
    EXPECT_EQ(item(QStringLiteral("actionPanel")), nullptr);
    EXPECT_EQ(heartsShown(), 1);
    EXPECT_EQ(textOf(QStringLiteral("resultLabel")), QStringLiteral("回答正确"));
    EXPECT_EQ(textOf(QStringLiteral("partOfSpeechChip")), QStringLiteral("名词"));
    EXPECT_EQ(textOf(QStringLiteral("correctAnswer")), QStringLiteral("书；书籍"));
    EXPECT_TRUE(texts().contains(QStringLiteral("单词例句")));
    EXPECT_TRUE(texts().contains(QStringLiteral("朗读例句")));
    EXPECT_TRUE(shown(QStringLiteral("exampleTranslation")));
    const QFont font = item(QStringLiteral("resultWord"))->property("font").value<QFont>();
    // Five letters, so the large size applies, as in the rules test above.
    EXPECT_EQ(font.pixelSize(), 42);
    EXPECT_TRUE(item(QStringLiteral("resultWord"))->property("highlight").toBool());
    EXPECT_TRUE(shown(QStringLiteral("pronunciationBadge")));
    EXPECT_TRUE(item(QStringLiteral("resultStress"))->isVisible());
    // The tab of this word, at most 350 high.
    QQuickItem *sharing = item(QStringLiteral("pronunciation_rw-101"));
    ASSERT_NE(sharing, nullptr);
    EXPECT_EQ(sharing->property("word").toString(), QStringLiteral("книга"));
    EXPECT_EQ(sharing->property("wordId").toString(), QStringLiteral("rw-101"));
    // The tab itself asks for 500, so the limit is measured on its parent, the item that confines
    // it.
    EXPECT_LE(sharing->parentItem()->height(), 350);
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-result-phone.png")));
    reveal(item(QStringLiteral("section_followReading")), QStringLiteral("resultScroll"));
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-result-phone-aids.png")));

    // The same view is resized, not shown again, so this also covers a window that changes size in
    // use. The new layout needs its own wait for the notes.
    resize(tablet);
    zt::runUntil([&] { return shown(QStringLiteral("section_notes")); }, std::chrono::seconds(3));
    settle();
    EXPECT_NE(item(QStringLiteral("tabletLayout")), nullptr);
    EXPECT_EQ(shownSections(), all);
    EXPECT_EQ(item(QStringLiteral("slashButton")), nullptr);
    EXPECT_EQ(item(QStringLiteral("nextButton")), nullptr);
    EXPECT_EQ(item(QStringLiteral("learningBottomPanel")), nullptr);
    ASSERT_NE(item(QStringLiteral("actionPanel")), nullptr);
    EXPECT_DOUBLE_EQ(item(QStringLiteral("actionPanel"))->width(), 320);
    EXPECT_EQ(textOf(QStringLiteral("tabletStatusLabel")), QStringLiteral("回答正确"));
    EXPECT_TRUE(texts().contains(QStringLiteral("继续当前学习进度")));
    EXPECT_TRUE(texts().contains(QStringLiteral("标记为已完全掌握")));
    EXPECT_TRUE(texts().contains(QStringLiteral("加入收藏夹随时复习")));
    EXPECT_EQ(heartsShown(), 2);
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-result-tablet.png")));

    resize(desktop);
    EXPECT_DOUBLE_EQ(item(QStringLiteral("actionPanel"))->width(), 360);
}

// Every button reports its tap once, on both layouts.
TEST_F(ResultViewTest, ButtonsReportTheirTaps)
{
    ASSERT_NE(showResult(phone), nullptr);
    tap(QStringLiteral("nextButton"));
    tap(QStringLiteral("slashButton"));
    tap(QStringLiteral("resultPlayButton"));
    // The button lies further down the scrolling column and has to be brought into sight before a
    // tap can land on it.
    reveal(item(QStringLiteral("readExampleButton")), QStringLiteral("resultScroll"));
    tap(QStringLiteral("readExampleButton"));
    EXPECT_EQ(nexts->count(), 1);
    EXPECT_EQ(slashes->count(), 1);
    EXPECT_EQ(plays->count(), 1);
    EXPECT_EQ(examples->count(), 1);
    // No haptics on the result view's buttons.
    EXPECT_TRUE(haptics->events.isEmpty());

    // The spies stay attached because the view object survives the change of layout. Counts going
    // from 1 to 2 show that the tablet buttons raise the same signals as the phone ones.
    resize(tablet);
    tap(QStringLiteral("tabletNextButton"));
    tap(QStringLiteral("tabletSlashButton"));
    EXPECT_EQ(nexts->count(), 2);
    EXPECT_EQ(slashes->count(), 2);
}

// A study aid that shows nothing for its word (a noun's case government) takes no gap: the
// sections that show stand one column gap apart.
TEST_F(ResultViewTest, AnAidThatShowsNothingLeavesNoGap)
{
    struct Case
    {
        const char *name;
        const char *word;
        const char *partOfSpeech;
        // Serves both as the condition to wait for and as the expected result.
        bool caseGovernment;
    };
    const Case cases[] = {
        {"noun", "книга", "名词", false},
        {"verb", "говорить", "动词", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The pointer is cleared at once because TearDown deletes whatever it still holds; if
        // showing the next view failed, a stale pointer would be deleted a second time.
        delete view;
        view = nullptr;
        ASSERT_NE(showResult(phone, {{QStringLiteral("word"), QString::fromUtf8(c.word)},
                                     {QStringLiteral("partOfSpeech"), QString::fromUtf8(c.partOfSpeech)}}),
                  nullptr);
        // The aids load their data: the case government, the notes.
        zt::runUntil([&] { return c.caseGovernment == shown(QStringLiteral("section_caseRelation")) &&
                                  shown(QStringLiteral("section_notes")); }, std::chrono::seconds(3));
        settle();
        EXPECT_EQ(shown(QStringLiteral("section_caseRelation")), c.caseGovernment);
        ASSERT_TRUE(shown(QStringLiteral("section_notes")));
        QList<QQuickItem *> sections;
        for (const char *key : {"wordDetail", "content", "followReading", "pronunciationSharing", "caseRelation", "notes", "morphology"}) {
            QQuickItem *section = item(QStringLiteral("section_") + QLatin1String(key));
            // A section without height is left out so that its neighbours are compared directly.
            // If a hidden aid still took its gap, they would stand 40 apart instead of 20. The
            // keys are listed in column order, because the list is not sorted here.
            if (section && section->isVisible() && section->height() > 0)
                sections.append(section);
        }
        // The noun shows six sections and the verb has case government as well. The lower limit
        // also keeps the loop below from passing with nothing to compare.
        ASSERT_GE(sections.size(), 6);
        for (qsizetype i = 1; i < sections.size(); ++i) {
            // The lower edge of one section, in scene coordinates, so that it can be compared with
            // the upper edge of the next whatever their parents are.
            const qreal bottom = sections.at(i - 1)->mapToScene(QPointF(0, sections.at(i - 1)->height())).y();
            EXPECT_DOUBLE_EQ(sections.at(i)->mapToScene(QPointF(0, 0)).y() - bottom, 20)
                << sections.at(i - 1)->objectName().toStdString() << " -> " << sections.at(i)->objectName().toStdString();
        }
    }
}

// The tablet's content column bounces: pulled down at its top it follows the pointer past the
// edge, and springs back once let go.
TEST_F(ResultViewTest, TheTabletContentBouncesWhenPulledPastItsTop)
{
    ASSERT_NE(showResult(tablet), nullptr);
    QQuickItem *scroll = item(QStringLiteral("resultScroll"));
    ASSERT_NE(scroll, nullptr);
    const auto contentY = [scroll] { return scroll->property("contentY").toReal(); };
    ASSERT_DOUBLE_EQ(contentY(), 0);
    // Beside the word card's buttons, over the card's plain face.
    const QPoint from = scroll->mapToScene(QPointF(scroll->width() / 2 - 200, 120)).toPoint();
    QTest::mousePress(&pages().window(), Qt::LeftButton, {}, from);
    // Twenty moves of 10 pixels, 200 in all, rather than one jump: the scroll view has to see the
    // pointer travel before it takes the press for a drag.
    for (int step = 10; step <= 200; step += 10)
        QTest::mouseMove(&pages().window(), from + QPoint(0, step));
    // A negative contentY means the content is drawn below its top edge. Of the 200 pixels pulled,
    // more than 40 must show.
    EXPECT_LT(contentY(), -40);
    QTest::mouseRelease(&pages().window(), Qt::LeftButton, {}, from + QPoint(0, 200));
    // Position 0 alone is not enough, since the content could pass through it while still moving;
    // the view must also have come to rest.
    EXPECT_TRUE(zt::runUntil([&] { return contentY() == 0 && !scroll->property("moving").toBool(); }, std::chrono::seconds(3)));
}

// A wrong answer of a Chinese question without part of speech, example or id.
TEST_F(ResultViewTest, WrongChineseAnswerWithoutExtras)
{
    // The example translation is not overridden, so it keeps its default text while the sentence
    // is empty. The check on the example part below relies on that.
    ASSERT_NE(showResult(tablet, {{QStringLiteral("word"), QStringLiteral("书")},
                                  {QStringLiteral("language"), QStringLiteral("zh")},
                                  {QStringLiteral("correctAnswer"), QStringLiteral("книга")},
                                  {QStringLiteral("partOfSpeech"), QString()},
                                  {QStringLiteral("exampleSentence"), QString()},
                                  {QStringLiteral("isCorrect"), false},
                                  {QStringLiteral("wordId"), QString()}}),
              nullptr);
    // Two rules meet here: the Chinese language removes followReading, caseRelation and
    // morphology, and the empty id removes pronunciationSharing and notes.
    EXPECT_EQ(shownSections(), (QStringList{"wordDetail", "content"}));
    EXPECT_EQ(textOf(QStringLiteral("tabletStatusLabel")), QStringLiteral("回答错误"));
    EXPECT_EQ(item(QStringLiteral("tabletStatusLabel"))->property("color").value<QColor>(), QColor(0xFFEF4444));
    EXPECT_NE(item(QStringLiteral("statusIcon_cancel")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("resultLabel")), QStringLiteral("回答错误"));
    EXPECT_EQ(textOf(QStringLiteral("partOfSpeechChip")), QStringLiteral("释义"));
    // The translation alone does not make an example part.
    EXPECT_FALSE(shown(QStringLiteral("examplePart")));
    EXPECT_FALSE(texts().contains(QStringLiteral("单词例句")));
    EXPECT_FALSE(texts().contains(QStringLiteral("朗读例句")));
    EXPECT_FALSE(item(QStringLiteral("resultWord"))->property("highlight").toBool());
    EXPECT_FALSE(shown(QStringLiteral("pronunciationBadge")));
    EXPECT_FALSE(shown(QStringLiteral("resultStress")));
    EXPECT_FALSE(shown(QStringLiteral("resultGerund")));
    EXPECT_TRUE(screenshot(QStringLiteral("word-learning-result-wrong-tablet.png")));
}

// The result of a Chinese question shows its meaning as the word: a long one breaks into lines
// inside the word card rather than being cut, on the phone and on the tablet.
TEST_F(ResultViewTest, ALongMeaningAsTheWordWrapsInsideItsCard)
{
    const QString meaning = QStringLiteral("丢失；失去；浪费（时间）；错过（机会）；迟到（未完成体）");
    // Maps an item's box to scene coordinates, so that items nested at different depths can be
    // tested for lying inside one another.
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    };
    for (const QSize size : {phone, tablet}) {
        ASSERT_NE(showResult(size, {{QStringLiteral("word"), meaning},
                                    {QStringLiteral("language"), QStringLiteral("zh")},
                                    {QStringLiteral("correctAnswer"), QStringLiteral("терять")}}),
                  nullptr);
        QQuickItem *word = item(QStringLiteral("resultWord"));
        ASSERT_NE(word, nullptr);
        // Looked up inside the word item, so a label of the same name elsewhere in the view cannot
        // be picked up.
        QQuickItem *label = zt::findItem(word, QStringLiteral("clickableWordLabel"));
        ASSERT_NE(label, nullptr);
        // The three checks work together: the text is not cut, it really takes more than one line,
        // and the wrapped label still lies within the card. A label that simply ran out of the
        // card on one line would pass the first.
        EXPECT_FALSE(label->property("truncated").toBool()) << size.width();
        EXPECT_GE(label->property("lineCount").toInt(), 2) << size.width();
        EXPECT_TRUE(sceneBox(item(QStringLiteral("section_wordDetail"))).contains(sceneBox(label))) << size.width();
    }
}

// A phrase on a 360-pixel phone, its pronunciation given or computed: the pronunciation and the
// stressed line wrap inside the word card, and the heart beside the result chip stays in it.
TEST_F(ResultViewTest, APhrasesPronunciationWrapsInsideTheWordCard)
{
    const auto sceneBox = [](QQuickItem *target) {
        return target->mapRectToScene(QRectF(0, 0, target->width(), target->height()));
    };
    struct Case {
        const char *word;
        // Empty means that the badge has to compute the pronunciation from the phrase itself.
        const char *pronunciation;
    };
    const Case cases[] = {
        {"Очень приятно познакомиться", ""},
        {"железнодорожный вокзал", "[ʐɨlʲɪznədɐˈroʐnɨj vɐkˈzal]"},
        {"Скажите, пожалуйста, как пройти к вокзалу", "[skɐˈʐɨtʲɪ pɐˈʐaləstə kak prɐjˈtʲi k vɐkˈzalʊ]"},
    };
    for (const Case &c : cases) {
        const QString word = QString::fromUtf8(c.word);
        ASSERT_NE(showResult(QSize(360, 760), {{QStringLiteral("word"), word},
                                               {QStringLiteral("pronunciation"), QString::fromUtf8(c.pronunciation)}}),
                  nullptr);
        const QRectF card = sceneBox(item(QStringLiteral("section_wordDetail")));
        QQuickItem *badge = item(QStringLiteral("pronunciationBadge"));
        ASSERT_TRUE(zt::isShown(badge)) << c.word;
        EXPECT_TRUE(card.contains(sceneBox(badge))) << c.word;
        // The view is 360 wide, so this catches a badge that reaches past the screen edge even if
        // the card had grown along with it.
        EXPECT_LE(sceneBox(badge).right(), 360) << c.word;
        EXPECT_TRUE(zt::clippedTexts(badge).isEmpty()) << c.word;
        QQuickItem *stress = item(QStringLiteral("resultStress"));
        ASSERT_NE(stress, nullptr);
        EXPECT_TRUE(card.contains(sceneBox(stress))) << c.word;
        QQuickItem *heart = item(QStringLiteral("detailFavoriteButton"));
        ASSERT_NE(heart, nullptr);
        EXPECT_TRUE(card.contains(sceneBox(heart))) << c.word;
    }
}

// The settings switched while the view shows: the sharing block and the morphology section come
// and go without a new view.
TEST_F(ResultViewTest, FollowsTheStudySettingsLive)
{
    // Registered before the view is made, with morphology on and sharing off. TearDown removes the
    // settings again.
    auto *settings = static_cast<FixedLearningStudySettings *>(
        zf::Container::instance().put<LearningStudySettings>(std::make_unique<FixedLearningStudySettings>(true, false)));
    ASSERT_NE(showResult(phone), nullptr);
    EXPECT_FALSE(shown(QStringLiteral("section_pronunciationSharing")));
    // The switched-off section still exists in the column and is collapsed to no height, which is
    // why it can be looked up here.
    EXPECT_DOUBLE_EQ(item(QStringLiteral("section_pronunciationSharing"))->height(), 0);
    EXPECT_TRUE(shownSections().contains(QStringLiteral("morphology")));

    // The two settings change in opposite directions, so one pass covers both a section that
    // appears and one that goes away.
    settings->setPronunciationSharingEnabled(true);
    settings->setMorphologyAnalysisEnabled(false);
    settle();
    EXPECT_TRUE(shown(QStringLiteral("section_pronunciationSharing")));
    EXPECT_FALSE(shownSections().contains(QStringLiteral("morphology")));
    EXPECT_FALSE(item(QStringLiteral("resultGerund"))->isVisible());
}

} // namespace

TEST(WordLearningPalette, TheFileHoldsEveryNameTheModuleAsksForAndNoOther)
{
    // The names the C++ asks for, and those the learning pages read themselves.
    const QStringList pages{"disabledFrom", "disabledTo", "favoriteSoft", "materialRecording", "slashDeep", "quietButtonFrom", "quietButtonTo", "sheetHandle", "slashBorder", "slashFrom", "slashText", "slashTo", "sheetField", "slash"};
    // The match is exact in both directions: a name missing from the file fails, and so does an
    // entry that neither the C++ list nor the pages list contains.
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/word_learning/palette.json"), WordLearningPalette::colorNames() + pages));
}
