/*
 * Checks how the study settings controller builds, loads, saves, resets and announces its values,
 * against a key-value store whose keys start with a user id. A typical test takes a loaded
 * controller from startStore(), changes a setting through toggle() or a named method, lets the
 * work finish with settle(), and then compares the controller's getters, the stored keys read
 * through sp, and the recorded toasts. Reads from sp often pass a fallback opposite to the
 * expected value, so a key that was not written makes the check fail. The later tests change the
 * signed-in user or register neighbouring services, then look at the values and signals that
 * follow.
 */
#include <gtest/gtest.h>

#include "study_settings_fixture.h"

#include "../../global/services/fake_notifications.h"

#include "global/global.h"
#include "global/services/app_badge_service.h"
#include "global/services/study_reminder_service.h"
#include "global/services/auth_service.h"
#include "modules/dictionary/managers/dictionary_study_settings.h"
#include "modules/favorites/word_note_setting.h"
#include "modules/listening_training/listening_study_settings.h"
#include "modules/study_settings/study_settings_readers.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/word_learning/result/learning_study_settings.h"

#include <QSignalSpy>

using namespace std::chrono_literals;

namespace {

// The empty subclass gives these tests a suite name of their own. GoogleTest makes a new fixture
// object for each TEST_F, so members set in one test do not carry over into the next.
class StudySettingsStoreTest : public zt::StudySettingsTest
{
};

// The thirty settings: right after construction, loaded with nothing stored, and after a reset
// (which keeps the word notes and the BKRS tab as they were).
TEST_F(StudySettingsStoreTest, BuiltDefaultAndResetValues)
{
    // One setting with its expected value at three moments: in a controller that was only
    // constructed, in one that loaded with nothing stored, and after a reset. QVariant lets
    // booleans, integers and text share the table.
    struct Row
    {
        const char *name;
        QVariant built, fallback, reset;
    };
    // The rows must stand in the same order as StudySettingsController::settings(), because the
    // first loop pairs them by index. The three columns cannot be merged: dailyGoal goes 30, 20,
    // 30 and qianyiXTabEnabled goes false, true, false, so the loading fallback is separate from
    // the construction value.
    const std::vector<Row> rows{
        {"isAutoReviewEnabled", true, true, true},
        {"isSoundEnabled", true, true, true},
        {"isVibrationEnabled", false, false, false},
        {"isSpellingStageEnabled", false, false, false},
        {"traditionalMuteQuestionAutoplay", false, false, false},
        {"flashcardFrontMuteAutoplay", false, false, false},
        {"simultaneousAudioEnabled", false, false, false},
        {"flashcardFrontShowChinese", false, false, false},
        {"progressiveSpellingSkipped", false, false, false},
        {"progressiveSentenceReconstructionSkipped", false, false, false},
        {"morphologyAnalysisEnabled", true, true, true},
        {"pronunciationSharingEnabled", true, true, true},
        {"caseRelationEnabled", true, true, true},
        {"wordNoteEnabled", true, true, false}, // kept: turned off below before the reset
        {"progressivePreviewTranslationHidden", false, false, false},
        {"progressiveWordsPerGroup", 5, 5, 5},
        {"progressiveSpellingKeyboardEnabled", false, false, false},
        {"listeningSpellingModeMeaning", false, false, false},
        {"rootAnalysisEnabled", false, false, false},
        {"qianyiXTabEnabled", false, true, false},
        {"bkrsTabEnabled", false, true, true}, // kept: true as loaded
        {"traditionalLetterReplacementEnabled", false, false, false},
        {"followReadingEnabled", true, true, true},
        {"wrongWordsReviewEnabled", true, true, true},
        {"flashcardWrongWordsReviewEnabled", true, true, true},
        {"previewPageEnabled", true, true, true},
        {"randomModeEnabled", false, false, false},
        {"dailyGoal", 30, 20, 30},
        {"reviewInterval", 1, 1, 1},
        {"difficultyLevel", QStringLiteral("medium"), QStringLiteral("medium"), QStringLiteral("medium")},
    };
    // This has to be an ASSERT: the loop below indexes settings() by row number and would read
    // past its end if the list were shorter than the table.
    ASSERT_EQ(StudySettingsController::settings().size(), rows.size());

    // A plain local object, apart from the one startStore() returns, so its values are still those
    // given at construction.
    StudySettingsController built;
    for (size_t i = 0; i < rows.size(); ++i) {
        // Compares the characters, not the pointers, and so pins the order of the settings as well
        // as their names.
        EXPECT_STREQ(StudySettingsController::settings()[i].name, rows[i].name) << i;
        EXPECT_EQ(built.value(QLatin1String(rows[i].name)), rows[i].built) << rows[i].name;
    }

    StudySettingsController *store = startStore();
    for (const Row &row : rows)
        EXPECT_EQ(store->value(QLatin1String(row.name)), row.fallback) << row.name;

    // Loaded as true, the word-note switch becomes false here. Without this step a reset that kept
    // it and one that put it back to true would look the same. The BKRS tab needs no such step,
    // since its loaded true already differs from its construction value false.
    store->toggle(QStringLiteral("wordNoteEnabled"));
    store->_resetToDefaultSettings();
    for (const Row &row : rows)
        EXPECT_EQ(store->value(QLatin1String(row.name)), row.reset) << row.name;
    // A reset saves nothing: the last save (of the word-note switch) stays.
    settle();
    // In memory the reset has made this setting false, while the toggle before it saved the loaded
    // true. Reading true with a fallback of false shows both that the key exists and that the
    // reset did not overwrite it.
    EXPECT_TRUE(sp->getBool(key(fixtureUserId, "qianyiXTabEnabled"), false));
}

// Keys begin with the user's id, or with the installation id while nobody is signed in; neither
// sees the other's values. Loading takes stored texts "true"/"false" as booleans and does not
// check a stored group size.
TEST_F(StudySettingsStoreTest, KeysFollowTheSignedInUser)
{
    StudySettingsController *store = startStore();
    // Starts as false, so one toggle makes it true, a value that differs from what the next user
    // would load by default.
    store->toggle(QStringLiteral("randomModeEnabled"));
    settle();
    EXPECT_TRUE(sp->getBool(key(fixtureUserId, "randomModeEnabled")));
    // Every change writes all thirty keys.
    for (const StudySetting &setting : StudySettingsController::settings())
        EXPECT_TRUE(sp->containsKey(fixtureUserId + QLatin1String(setting.name))) << setting.name;

    const QString uuid = UserManager::_instance().getUuid();
    // A record without a user id stands for nobody being signed in. The settle() after it lets the
    // store reload under the installation id before its values are read.
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{});
    settle();
    EXPECT_FALSE(store->boolValue(QStringLiteral("randomModeEnabled")));
    store->toggle(QStringLiteral("caseRelationEnabled"));
    settle();
    // The guest's toggle turned the default true into false, and the fallback of true rules out a
    // missing key. The signed-in user's copy, written as true when all keys were saved by the
    // first toggle, must be unaffected.
    EXPECT_FALSE(sp->getBool(key(uuid, "caseRelationEnabled"), true));
    EXPECT_TRUE(sp->getBool(key(fixtureUserId, "caseRelationEnabled"), false));

    // The text is in capitals on purpose: the match ignores case. Since this setting loads as true
    // when nothing is stored, the false expected below can only come from this text.
    zt::await(sp->setString(key(QStringLiteral("2048"), "morphologyAnalysisEnabled"), QStringLiteral("FALSE")));
    // 7 is a size that setProgressiveWordsPerGroup() refuses, yet loading must hand it through
    // unchanged.
    zt::await(sp->setInt(key(QStringLiteral("2048"), "progressiveWordsPerGroup"), 7));
    UserManager::_instance().updateLoginUserInfo(UserInfoBean{.userId = QStringLiteral("2048")});
    settle();
    EXPECT_FALSE(store->isMorphologyAnalysisEnabled());
    EXPECT_EQ(store->progressiveWordsPerGroup(), 7);
    // Nothing is stored for user 2048 under this key, so the fallback true applies. The guest's
    // false, which the store held a moment ago, must not stay behind.
    EXPECT_TRUE(store->isCaseRelationEnabled());
}

// The three audio switches: switching one on turns its counterpart off and the speech service's
// auto-play on; switching off changes nothing else.
TEST_F(StudySettingsStoreTest, AudioSwitchesCoupleWhenSwitchedOn)
{
    HybridTtsService *speech = startSpeech();
    StudySettingsController *store = startStore();
    struct Case
    {
        const char *name;
        // Null when the switch has no counterpart; it must be tested before a string is built from
        // it.
        const char *counterpart;
    };
    // The first two rows mirror each other, so the coupling is checked in both directions. Each
    // pass ends with its own switch and the counterpart off, which is the state the next pass
    // relies on.
    for (const Case &c : {Case{"simultaneousAudioEnabled", "traditionalMuteQuestionAutoplay"},
                          Case{"traditionalMuteQuestionAutoplay", "simultaneousAudioEnabled"},
                          Case{"flashcardFrontMuteAutoplay", nullptr}}) {
        SCOPED_TRACE(c.name);
        // The counterpart is switched on first so that its going off can be seen. That toggle also
        // turns auto-play on, which is why auto-play is set to false only afterwards.
        if (c.counterpart && !store->boolValue(QLatin1String(c.counterpart)))
            store->toggle(QLatin1String(c.counterpart));
        zt::await(speech->setAutoPlay(false));
        store->toggle(QLatin1String(c.name));
        settle();
        EXPECT_TRUE(store->boolValue(QLatin1String(c.name)));
        if (c.counterpart) {
            EXPECT_FALSE(store->boolValue(QLatin1String(c.counterpart)));
            // The counterpart's new state must be saved too, not just changed in memory; the
            // fallback of true exposes a missing key.
            EXPECT_FALSE(sp->getBool(fixtureUserId + QLatin1String(c.counterpart), true));
        }
        EXPECT_TRUE(speech->autoPlay());

        // Auto-play is turned off again because the first toggle turned it on. If it is still off
        // after the second toggle, switching off did not touch it.
        zt::await(speech->setAutoPlay(false));
        store->toggle(QLatin1String(c.name));
        settle();
        EXPECT_FALSE(store->boolValue(QLatin1String(c.name)));
        EXPECT_FALSE(speech->autoPlay());
    }
    // None of the three shows a toast; a switch with a toast names its new state.
    EXPECT_TRUE(toasts.isEmpty()) << toasts.join(u'|').toStdString();
    // All three settings start as false, so each toggle announces its switched-on text. The list
    // is compared whole, which checks the order and the kind before the colon, and that no other
    // toast came in between.
    store->toggle(QStringLiteral("randomModeEnabled"));
    store->toggle(QStringLiteral("progressivePreviewTranslationHidden"));
    store->toggle(QStringLiteral("listeningSpellingModeMeaning"));
    EXPECT_EQ(toasts, (QStringList{"success:取词乱序模式已开启（随机取词）", "success:渐进式学习预览阶段翻译已隐藏",
                                   "success:已切换为看意思拼写模式"}));
}

// Each switch's named changer flips its own setting (and only it), and its named getter reads it.
TEST_F(StudySettingsStoreTest, NamedChangersFlipTheirOwnSetting)
{
    StudySettingsController *store = startStore();
    using C = StudySettingsController;
    // Pairs a setting's stored name with pointers to the methods that change and read it, so that
    // a method wired to the wrong setting shows up in the row that names it.
    struct Case
    {
        const char *name;
        void (C::*change)();
        bool (C::*read)() const;
    };
    // Holds the on/off settings that have a changer and getter of their own. Of the boolean
    // settings, isAutoReviewEnabled, isSoundEnabled and isVibrationEnabled have no row here.
    const Case cases[] = {
        {"isSpellingStageEnabled", &C::toggleSpellingStage, &C::isSpellingStageEnabled},
        {"traditionalMuteQuestionAutoplay", &C::toggleTraditionalQuestionAutoplayMuted, &C::isTraditionalQuestionAutoplayMuted},
        {"flashcardFrontMuteAutoplay", &C::toggleFlashcardFrontAutoplayMuted, &C::isFlashcardFrontAutoplayMuted},
        {"simultaneousAudioEnabled", &C::toggleSimultaneousAudio, &C::isSimultaneousAudioEnabled},
        {"flashcardFrontShowChinese", &C::toggleFlashcardFrontShowChinese, &C::isFlashcardFrontShowChinese},
        {"progressiveSpellingSkipped", &C::toggleProgressiveSpellingSkipped, &C::isProgressiveSpellingSkipped},
        {"progressiveSentenceReconstructionSkipped", &C::toggleProgressiveSentenceReconstructionSkipped,
         &C::isProgressiveSentenceReconstructionSkipped},
        {"morphologyAnalysisEnabled", &C::toggleMorphologyAnalysis, &C::isMorphologyAnalysisEnabled},
        {"pronunciationSharingEnabled", &C::togglePronunciationSharing, &C::isPronunciationSharingEnabled},
        {"caseRelationEnabled", &C::toggleCaseRelation, &C::isCaseRelationEnabled},
        {"wordNoteEnabled", &C::toggleWordNote, &C::isWordNoteEnabled},
        {"progressivePreviewTranslationHidden", &C::toggleProgressivePreviewTranslationHidden,
         &C::isProgressivePreviewTranslationHidden},
        {"progressiveSpellingKeyboardEnabled", &C::toggleProgressiveSpellingKeyboard, &C::isProgressiveSpellingKeyboardEnabled},
        {"listeningSpellingModeMeaning", &C::toggleListeningSpellingMode, &C::isListeningSpellingModeMeaning},
        {"rootAnalysisEnabled", &C::toggleRootAnalysis, &C::isRootAnalysisEnabled},
        {"qianyiXTabEnabled", &C::toggleQianyiXTab, &C::isQianyiXTabEnabled},
        {"bkrsTabEnabled", &C::toggleBkrsTab, &C::isBkrsTabEnabled},
        {"traditionalLetterReplacementEnabled", &C::toggleTraditionalLetterReplacement,
         &C::isTraditionalLetterReplacementEnabled},
        {"followReadingEnabled", &C::toggleFollowReading, &C::isFollowReadingEnabled},
        {"wrongWordsReviewEnabled", &C::toggleWrongWordsReview, &C::isWrongWordsReviewEnabled},
        {"flashcardWrongWordsReviewEnabled", &C::toggleFlashcardWrongWordsReview, &C::isFlashcardWrongWordsReviewEnabled},
        {"previewPageEnabled", &C::togglePreviewPage, &C::isPreviewPageEnabled},
        {"randomModeEnabled", &C::toggleRandomMode, &C::isRandomModeEnabled},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QLatin1String(c.name);
        // The audio switches turn their counterpart off when switched on; start from off.
        if (store->boolValue(name))
            store->toggle(name);
        // Taken after the switch has been brought to off, so the comparison below covers the named
        // changer alone. Since every row also leaves its switch off, no audio counterpart is on
        // that the change could turn off.
        QVariantMap before = store->values();
        (store->*c.change)();
        EXPECT_TRUE((store->*c.read)());
        // Read without a settle(), so the new value must be in sp as soon as the changer returns.
        EXPECT_TRUE(sp->getBool(fixtureUserId + name, false));
        QVariantMap after = store->values();
        // The setting under test is the one permitted difference. With it removed from both maps,
        // any other setting that moved makes them unequal.
        before.remove(name);
        after.remove(name);
        EXPECT_EQ(after, before);
        (store->*c.change)();
        // The second call proves that the changer flips rather than sets, and leaves the switch
        // off for the rows that follow.
        EXPECT_FALSE((store->*c.read)());
    }
}

// A refused size must leave the value and the stored keys alone and show an error; an accepted one
// is saved and confirmed.
TEST_F(StudySettingsStoreTest, GroupSizeIsFiveTenFifteenOrTwenty)
{
    StudySettingsController *store = startStore();
    // 4 and 21 lie just outside the range, 7 lies inside it but is not one of the four sizes, and
    // 25 is a multiple of five that is too large. After each, the size must still be the loaded 5.
    for (int size : {4, 7, 21, 25, 0}) {
        // Both the toast helper's state and the recorded list are cleared, so each pass sees just
        // its own message.
        ToastUtils::resetForTest();
        toasts.clear();
        store->setProgressiveWordsPerGroup(size);
        EXPECT_EQ(toasts, QStringList{"error:每组单词数量必须是 5、10、15 或 20"}) << size;
        EXPECT_EQ(store->progressiveWordsPerGroup(), 5);
    }
    settle();
    // Any save writes the keys of all settings, so a missing key here shows that none of the
    // refused calls led to a save.
    EXPECT_FALSE(sp->containsKey(key(fixtureUserId, "progressiveWordsPerGroup")));
    // Begins with 10 to move away from the default. The final 5 repeats the size already in force
    // and must still be confirmed with a success toast.
    for (int size : {10, 15, 20, 5, 5}) {
        ToastUtils::resetForTest();
        toasts.clear();
        store->setProgressiveWordsPerGroup(size);
        settle();
        EXPECT_EQ(toasts, QStringList{QStringLiteral("success:已设置为每组 %1 个单词").arg(size)});
        EXPECT_EQ(sp->getInt(key(fixtureUserId, "progressiveWordsPerGroup")), size);
    }
}

// Sign-out removes the store; the next one (the page's) holds the guest's values; 500 ms after
// the next sign-in it holds that user's, and the first user's stored values are untouched.
TEST_F(StudySettingsStoreTest, SignOutAndSignInReloadForTheNewUser)
{
    onlyStudySettingsSteps();
    StudySettingsController *store = startStore();
    store->toggle(QStringLiteral("rootAnalysisEnabled"));
    settle();
    ASSERT_TRUE(sp->getBool(key(fixtureUserId, "rootAnalysisEnabled")));

    // From here the old pointer must not be used, since sign-out removes the store it points to.
    // The variable is given a new one from startStore() before the next read.
    auth->signOut();
    EXPECT_FALSE(zf::Container::instance().isRegistered<StudySettingsController>());
    EXPECT_TRUE(logText().contains(QStringLiteral("学习设置控制器已清理")));
    store = startStore();
    // The user had switched this on; the guest has nothing stored and gets the fallback false.
    EXPECT_FALSE(store->isRootAnalysisEnabled());

    // Stored before the sign-in so that the first load for this user finds it. True differs from
    // the fallback, so seeing it proves that the load used the 4096 keys.
    zt::await(sp->setBool(key(QStringLiteral("4096"), "rootAnalysisEnabled"), true));
    auth->login(fixtureToken);
    // The sign-in and user-record notices load under the id the record has when they arrive.
    UserManager::_instance().userInfo.setValue(UserInfoBean{.userId = QStringLiteral("4096")});
    // The clock has not been moved since the sign-in, so the value read next comes from the load
    // started by the notices and not from the delayed one.
    zt::processEvents();
    EXPECT_TRUE(store->isRootAnalysisEnabled());
    // A value stored behind the store's back arrives with the reload 500 ms after the sign-in.
    zt::await(sp->setBool(key(QStringLiteral("4096"), "bkrsTabEnabled"), false));
    // At 400 ms the delayed reload is not yet due and the tab still shows its loaded true. Another
    // 100 ms reaches 500 ms, and the stored false arrives.
    time.advance(400ms);
    zt::processEvents();
    EXPECT_TRUE(store->isBkrsTabEnabled());
    time.advance(100ms);
    zt::processEvents();
    EXPECT_FALSE(store->isBkrsTabEnabled());
    // The new user has the BKRS tab off, while the first user's keys must still hold true for both
    // settings.
    EXPECT_TRUE(sp->getBool(key(fixtureUserId, "rootAnalysisEnabled")));
    EXPECT_TRUE(sp->getBool(key(fixtureUserId, "bkrsTabEnabled"), true));
}

// A store registered as permanent lives through a sign-out: it resets, then loads the guest's.
TEST_F(StudySettingsStoreTest, PermanentStoreEndsWithTheGuestValues)
{
    onlyStudySettingsSteps();
    // The last argument registers the store as permanent.
    auto *store = zf::Container::instance().put(std::make_unique<StudySettingsController>(), {}, true);
    // Works only because registration has already loaded the store: the loaded true becomes false.
    // From the construction value false the toggle would give true, and the assertion after it
    // would stop the test.
    store->toggle(QStringLiteral("qianyiXTabEnabled"));
    ASSERT_FALSE(store->isQianyiXTabEnabled());
    auth->signOut();
    settle();
    ASSERT_TRUE(zf::Container::instance().isRegistered<StudySettingsController>());
    EXPECT_TRUE(logText().contains(QStringLiteral("用户退出登录，重置学习设置")));
    // The reset sets this to false and loading with nothing stored gives true. Seeing true
    // therefore proves the order: reset first, then the guest's load.
    EXPECT_TRUE(store->isQianyiXTabEnabled());
}

// Every reader that took the defaults before follows the store now, and a change reaches it.
TEST_F(StudySettingsStoreTest, TheReadersFollowTheStore)
{
    // The spies are attached before any store exists, so the readers must pick up a store that is
    // registered later.
    QSignalSpy learning(LearningStudySettings::registered(), &LearningStudySettings::changed);
    QSignalSpy listening(ListeningStudySettings::registered(), &ListeningStudySettings::changed);
    QSignalSpy dictionary(DictionaryStudySettings::registered(), &DictionaryStudySettings::changed);
    QSignalSpy notes(&WordNoteSetting::instance(), &WordNoteSetting::isWordNoteEnabledChanged);
    VocabularyController vocabulary;
    // The setting is a callable member that must have been filled in, so this is checked before it
    // is called.
    ASSERT_TRUE(vocabulary.previewPageSetting);

    // Before any store: the stored values of the user.
    zt::await(sp->setBool(key(fixtureUserId, "qianyiXTabEnabled"), false));
    // With nothing stored this would read true, so false shows that the reader looks at the user's
    // stored value even without a store. The preview page has nothing stored and gives its default
    // true.
    EXPECT_FALSE(DictionaryStudySettings::qianyiXTabEnabled());
    EXPECT_EQ(vocabulary.previewPageSetting(), std::optional<bool>(true));

    StudySettingsController *store = startStore();
    struct Case
    {
        const char *name;
        // A std::function, because the last row has to capture the local vocabulary controller
        // while the others call static or singleton getters.
        std::function<bool()> read;
    };
    const std::vector<Case> cases{
        {"morphologyAnalysisEnabled", [] { return LearningStudySettings::morphologyAnalysisEnabled(); }},
        {"pronunciationSharingEnabled", [] { return LearningStudySettings::pronunciationSharingEnabled(); }},
        {"progressivePreviewTranslationHidden", [] { return LearningStudySettings::progressivePreviewTranslationHidden(); }},
        {"flashcardWrongWordsReviewEnabled", [] { return LearningStudySettings::flashcardWrongWordsReviewEnabled(); }},
        {"followReadingEnabled", [] { return LearningStudySettings::followReadingEnabled(); }},
        {"caseRelationEnabled", [] { return DictionaryStudySettings::caseRelationEnabled(); }},
        {"rootAnalysisEnabled", [] { return DictionaryStudySettings::rootAnalysisEnabled(); }},
        {"qianyiXTabEnabled", [] { return DictionaryStudySettings::qianyiXTabEnabled(); }},
        {"bkrsTabEnabled", [] { return DictionaryStudySettings::bkrsTabEnabled(); }},
        {"listeningSpellingModeMeaning", [] { return ListeningStudySettings::spellingModeMeaning(); }},
        {"wordNoteEnabled", [] { return WordNoteSetting::instance().isWordNoteEnabled(); }},
        {"previewPageEnabled", [&vocabulary] { return vocabulary.previewPageSetting().value_or(true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The starting value is taken from the store, since it differs by row: qianyiXTabEnabled,
        // for instance, begins as false because of the value stored above.
        const bool before = store->boolValue(QLatin1String(c.name));
        EXPECT_EQ(c.read(), before);
        // Clearing the spies ties the counts below to this one toggle.
        learning.clear();
        listening.clear();
        dictionary.clear();
        notes.clear();
        store->toggle(QLatin1String(c.name));
        EXPECT_EQ(c.read(), !before);
        // These three readers must signal on every toggle, whichever setting changed and whether
        // or not it is one of theirs. The checks ask for at least one signal and leave repeats
        // open.
        EXPECT_GE(learning.count(), 1);
        EXPECT_GE(listening.count(), 1);
        EXPECT_GE(dictionary.count(), 1);
        // The word-note signal is required for its own setting only; the other rows neither demand
        // nor forbid it.
        if (QLatin1String(c.name) == QLatin1String("wordNoteEnabled"))
            EXPECT_GE(notes.count(), 1);
    }
}

// The deferred start-up list registers the store in its place (after the milestones).
TEST_F(StudySettingsStoreTest, DeferredStartUpRegistersTheStore)
{
    // Makes sure that the store found below was registered by the starter and not by the fixture.
    ASSERT_FALSE(zf::Container::instance().isRegistered<StudySettingsController>());
    // The starter is itself a callable: it is checked for being set here and run on the next line.
    ASSERT_TRUE(Global::studySettingsStarter());
    Global::studySettingsStarter()();
    // qianyiXTabEnabled, checked below, tells a loaded store from a merely built one: it is false
    // after construction and true after loading with nothing stored.
    StudySettingsController *store = StudySettingsController::registered();
    ASSERT_NE(store, nullptr);
    // Registration loads at once: readers never see the construction values.
    EXPECT_TRUE(store->isQianyiXTabEnabled());
    // The page's binding keeps the registered one.
    EXPECT_EQ(ensureStudySettings(), store);
}

// Without the reminder or badge services the getters give their defaults and every operation
// reports the missing service.
TEST_F(StudySettingsStoreTest, MissingReminderAndBadgeServices)
{
    StudySettingsController *store = startStore();
    EXPECT_FALSE(store->studyReminderEnabled());
    EXPECT_EQ(store->studyReminderTimeText(), QStringLiteral("20:00"));
    // Toasts are not cleared between the three calls, only the toast helper is reset. The list
    // therefore collects one entry per call, and the two equal reminder messages show that both
    // reminder operations reported.
    driveVoid(store->toggleStudyReminder());
    ToastUtils::resetForTest();
    driveVoid(store->setStudyReminderTime(7, 5));
    ToastUtils::resetForTest();
    driveVoid(store->toggleBadgeNotification());
    EXPECT_EQ(toasts, (QStringList{"error:学习提醒服务未初始化", "error:学习提醒服务未初始化", "error:角标服务未初始化"}));
}

// The reminder and badge rows show the services' own values: the store tells its views as soon
// as a service's value changes, through the store's own switches or anywhere else.
TEST_F(StudySettingsStoreTest, ReminderAndBadgeRowsFollowTheirServices)
{
    FakePermission permission;
    FakeNotifications notifications;
    auto &container = zf::Container::instance();
    // Both services are registered and settled before the store starts, so it finds them in place.
    StudyReminderService *reminder = container.put(std::make_unique<StudyReminderService>());
    AppBadgeService *badge = container.put(std::make_unique<AppBadgeService>());
    settle();
    StudySettingsController *store = startStore();
    // Created after the store has started, so signals sent during start-up are not counted.
    QSignalSpy told(store, &StudySettingsController::servicesChanged);

    // A change made directly on a service, and a check that reads the result through the store.
    // Because run returns the task only when it is called, no change begins before its own pass.
    struct Change
    {
        const char *what;
        std::function<QCoro::Task<void>()> run;
        std::function<bool()> shown;
    };
    // The time row also checks the padding: 7 and 5 must appear as "07:05". The rows leave the
    // reminder on and the badge off, which the steps after the loop depend on.
    const std::vector<Change> elsewhere{
        {"reminder on", [&] { return reminder->setReminderEnabled(true); }, [&] { return store->studyReminderEnabled(); }},
        {"reminder time", [&] { return reminder->setReminderTime(7, 5); },
         [&] { return store->studyReminderTimeText() == QStringLiteral("07:05"); }},
        {"badge off", [&] { return badge->setBadgeEnabled(false); }, [&] { return !store->badgeEnabled(); }},
    };
    for (const Change &change : elsewhere) {
        SCOPED_TRACE(change.what);
        told.clear();
        driveVoid(change.run());
        EXPECT_GE(told.count(), 1);
        EXPECT_TRUE(change.shown());
    }

    // Through the store: told when the service takes the change, before its saving ends.
    told.clear();
    // The loop left the reminder on, so this toggle must show it as off. Both checks come before
    // settle(), so the signal and the new value have to be there when the call returns.
    store->startToggleStudyReminder();
    EXPECT_GE(told.count(), 1);
    EXPECT_FALSE(store->studyReminderEnabled());
    settle();
    told.clear();
    // The badge was left off by the loop and must read as on right after this call, again before
    // the saving is allowed to finish.
    store->startToggleBadgeNotification();
    EXPECT_GE(told.count(), 1);
    EXPECT_TRUE(store->badgeEnabled());
    settle();
}

} // namespace
