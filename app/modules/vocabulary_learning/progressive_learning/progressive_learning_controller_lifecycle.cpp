// The session itself: construction, start, loading, the views' state, saving, close and the
// completion event.
#include "progressive_learning_controller.h"

#include "config/app_routes.h"
#include "global/services/learning_goal_service.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "modules/word_learning/result/learning_study_settings.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Takes its arguments by value, so the coroutine holds its own reference to the data service and
// its own copy of the book id. The callers start it without awaiting it, and a save begun in
// onClose() can go on after the controller is gone.
QCoro::Task<void> saveKeepingAlive(std::shared_ptr<ProgressiveLearningDataService> data, QString bookId, bool refresh)
{
    auto save = data->saveLearningRecord();
    // The vocabulary data is refreshed only after a confirmed save. With `refresh` false, or
    // without a confirmation, the coroutine ends here.
    const bool confirmed = co_await save;
    if (confirmed && refresh)
        ProgressiveLearningDataService::refreshVocabularyData(bookId);
}

} // namespace

// Sets up the parts without loading anything; that waits for onReady(). The speech object is made
// first because the audio service and the question service share it. The two helpers get the
// controller as QObject parent, which deletes them.
ProgressiveLearningController::ProgressiveLearningController(bool isReviewMode,
                                                             std::optional<QList<LearningWordData>> prefetchedWords,
                                                             QString vocabularyBookId, QObject *parent)
    : BaseController(parent), m_vocabularyBookId(std::move(vocabularyBookId)), m_prefetchedWords(std::move(prefetchedWords)),
      m_speech(LearningSpeech::make()), m_audioService(std::make_unique<ProgressiveLearningAudioService>(m_speech)),
      m_dataService(std::make_shared<ProgressiveLearningDataService>()),
      m_questionService(std::make_unique<ProgressiveLearningQuestionService>(m_speech)),
      m_spellingHelper(new ProgressiveSpellingHelper(this)), m_matchingHelper(new ProgressiveMatchingHelper(this))
{
    m_dailyGoal = LearningGoalService::getDailyGoal();
    m_wordsPerGroup = _getWordsPerGroupFromSettings();
    m_isReviewMode = isReviewMode;
    // The data service is told the book and mode here as well as in setSession(), so a session
    // that never takes its values from the route still has them.
    m_dataService->setSession(m_vocabularyBookId, m_isReviewMode);
}

ProgressiveLearningController::~ProgressiveLearningController() = default;

// Replaces the book and mode for the controller and the data service together; the two must agree,
// since records are saved through the service and loads are asked for with the controller's
// values.
void ProgressiveLearningController::setSession(QString vocabularyBookId, bool isReviewMode)
{
    m_vocabularyBookId = std::move(vocabularyBookId);
    m_isReviewMode = isReviewMode;
    // Passes the member, because the parameter was moved from above.
    m_dataService->setSession(m_vocabularyBookId, m_isReviewMode);
    update();
}

// Falls back to the default when the settings service is absent, when reading throws and when the
// stored value is not one of the accepted sizes.
int ProgressiveLearningController::_getWordsPerGroupFromSettings()
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            return defaultWordsPerGroup;
        // The key begins with the user id, so learners who share a device keep separate settings.
        const qint64 value = sp->getInt(UserManager::_instance().getUserid() + QStringLiteral("progressiveWordsPerGroup"),
                                        defaultWordsPerGroup);
        // 15 passes and is returned; 12 fails the division by 5 and 25 fails the range, so both
        // give 5. The range check also makes the narrowing to int lossless.
        if (value >= 5 && value <= 20 && value % 5 == 0)
            return int(value);
    } catch (const std::exception &error) {
        log(QStringLiteral("读取每组单词数量设置失败: ") + QString::fromUtf8(error.what()));
    }
    return defaultWordsPerGroup;
}

void ProgressiveLearningController::onInit()
{
    BaseController::onInit();
    // Without a lifecycle service the session still works, but nothing is saved when the app goes
    // to the background.
    if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>())
        m_lifecycleWorker = zf::ever<AppLifecycleState>(lifecycle->lifecycleState.bindable(),
                                                        [this](const AppLifecycleState &state) {
                                                            didChangeAppLifecycleState(state);
                                                        });
    log(QStringLiteral("控制器初始化开始，词书ID: ") + m_vocabularyBookId);
}

// Starts the session: route values first, then a clean state, the tracker and the words. The book
// and mode must be settled before the load, which reads them.
void ProgressiveLearningController::onReady()
{
    BaseController::onReady();
    // A repeated call must not clear a running session or load its words again.
    if (m_started)
        return;
    m_started = true;
    if (m_takesRouteSession) {
        // Without a current route the book and mode given to the constructor stay in force.
        if (zf::RouteContext *route = zf::Router::instance().current())
            setSession(route->parameter(QStringLiteral("vocabularyBookId")),
                       route->arguments().toMap().value(QStringLiteral("isReviewMode")).toBool());
    }
    _clearAllData();
    _startTracker();
    // What an earlier session of today could not get confirmed goes out once now.
    sendLeftoverLearningAnswers(UserManager::_instance().getUserid());
    // An empty prefetched list is treated like a missing one and leads to the normal load, which
    // can also find out why there are no words.
    if (m_prefetchedWords && !m_prefetchedWords->isEmpty()) {
        log(QStringLiteral("使用预览页预取的数据，跳过API调用（%1个单词）").arg(m_prefetchedWords->size()));
        _usePrefetchedWords();
        return;
    }
    // Not awaited: onReady() returns at the load's first suspension, and the coroutine reports its
    // result through the state.
    _loadLearningWords();
}

// A failure here is only logged, so the session goes on without progress tracking.
void ProgressiveLearningController::_startTracker()
{
    try {
        auto &container = zf::Container::instance();
        // A tracker an earlier session left behind is stopped first: the container keeps the
        // first instance put under a type.
        if (auto *stale = container.tryFind<LearningProgressTracker>()) {
            stale->stopTracking();
            container.remove<LearningProgressTracker>({}, true);
        }
        // Put into the container before the next line looks it up through to().
        container.put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
        LearningProgressTracker::to()->startTracking();
    } catch (const std::exception &error) {
        log(QStringLiteral("启动学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
}

// Does nothing when the container has no tracker. Exceptions end here, so onClose() still gets to
// its save.
void ProgressiveLearningController::_stopTracker()
{
    try {
        auto &container = zf::Container::instance();
        if (auto *tracker = container.tryFind<LearningProgressTracker>()) {
            tracker->stopTracking();
            container.remove<LearningProgressTracker>({}, true);
        }
    } catch (const std::exception &error) {
        log(QStringLiteral("停止学习进度追踪失败: ") + QString::fromUtf8(error.what()));
    }
}

// The common path for loaded and prefetched words. The groups must exist before the stage is set,
// and the stage before the group's audio is asked for. It does not call update(); both callers do
// that once loading has been switched off.
void ProgressiveLearningController::_takeWords(const QList<LearningWordData> &words)
{
    // Works on the flat word list, so it can start before the groups are made.
    m_audioService->preloadHeadWordsDuringLoading(words);
    m_groups = ProgressiveLearningDataService::createGroups(words, m_wordsPerGroup);
    _updateCurrentStage();
    // An empty group list gives no current group, and then there is nothing to preload.
    if (ProgressiveLearningGroup *group = currentGroup()) {
        // The word the learner meets first is asked for ahead of the rest of its group.
        m_audioService->preloadFirstWordImmediately(*group);
        m_audioService->preloadCurrentGroupAudios(*group);
    }
}

// Fetches the words and ends in one of three ways: groups filled, an empty reason set, or an error
// message. The page can close during the wait, so the controller is tested before its members are
// used again.
QCoro::Task<void> ProgressiveLearningController::_loadLearningWords()
{
    // The loading flag serves as the lock against a second, overlapping load.
    if (isLoading()) {
        log(QStringLiteral("已经在加载中，忽略重复请求"));
        co_return;
    }
    // Becomes null when the controller is destroyed, which a bare `this` could not show after the
    // wait.
    QPointer<ProgressiveLearningController> self(this);
    // Keeps the service alive during the wait even if the controller that shares it is destroyed.
    std::shared_ptr<ProgressiveLearningDataService> data = m_dataService;
    setLoading(true);
    // Drops the reason of an earlier attempt, so emptyState() is empty while this load runs.
    m_emptyReason.reset();
    update();
    try {
        auto load = data->loadLearningWords(m_dailyGoal, m_isReviewMode, m_vocabularyBookId);
        const std::optional<QList<LearningWordData>> words = co_await load;
        if (!self)
            co_return;
        // No result and an empty result are handled alike; the service's reason tells them apart,
        // and without one the case counts as `unknown`.
        if (!words || words->isEmpty()) {
            m_emptyReason = data->emptyReason.value_or(LearningEmptyReason::unknown);
            switch (*m_emptyReason) {
            case LearningEmptyReason::dailyGoalCompleted:
                ToastUtils::showInfo(QStringLiteral("今日学习目标已完成"));
                break;
            case LearningEmptyReason::noReviewContent:
                ToastUtils::showInfo(QStringLiteral("当前没有需要复习的内容"));
                break;
            case LearningEmptyReason::noLearningContent:
                ToastUtils::showInfo(QStringLiteral("暂无新的学习内容"));
                break;
            case LearningEmptyReason::unknown:
                ToastUtils::showWarning(QStringLiteral("加载学习内容失败，请稍后重试"));
                break;
            }
            ProgressiveLearningDataService::refreshVocabularyData(m_vocabularyBookId);
        } else {
            _takeWords(*words);
        }
    } catch (const std::exception &error) {
        // The catch block uses nothing of the controller, since the exception may arrive after it
        // is gone. The empty reason stays unset on this path, so emptyState() returns an empty
        // map.
        log(QStringLiteral("加载学习单词失败: ") + QString::fromUtf8(error.what()));
        ToastUtils::showError(QStringLiteral("加载失败，请稍后重试"));
    }
    // Needed again because the catch block also leads here, past the first test.
    if (!self)
        co_return;
    // Loading is switched off before the views are told, so they see the groups or the empty
    // reason together with the finished load.
    setLoading(false);
    update();
}

// Needs `m_prefetchedWords` to hold a value, which onReady() checks before calling. Any exception
// while taking the words leads to a normal load instead of an error message.
void ProgressiveLearningController::_usePrefetchedWords()
{
    try {
        setLoading(true);
        m_emptyReason.reset();
        _takeWords(*m_prefetchedWords);
        log(QStringLiteral("预取数据处理完成，groups=%1").arg(m_groups.size()));
        setLoading(false);
        update();
    } catch (const std::exception &error) {
        log(QStringLiteral("使用预取数据异常: ") + QString::fromUtf8(error.what()) + QStringLiteral(", 回退到API加载"));
        // Must come before the fallback: _loadLearningWords() returns at once while the loading
        // flag is set.
        setLoading(false);
        _loadLearningWords();
    }
}

// Starts the save without waiting for it and asks for the vocabulary data to be refreshed once it
// is confirmed.
void ProgressiveLearningController::_saveLearningRecord()
{
    saveKeepingAlive(m_dataService, m_vocabularyBookId, true);
}

// `paused` is the one state that triggers a save; the others are just logged.
void ProgressiveLearningController::didChangeAppLifecycleState(AppLifecycleState state)
{
    if (state == AppLifecycleState::paused)
        _saveOnAppBackground();
    else
        log(appLifecycleStateLogText(state));
}

void ProgressiveLearningController::_saveOnAppBackground()
{
    // A practice pass records nothing; what the first pass left unconfirmed still goes.
    if (!m_dataService->hasDue()) {
        log(m_isPracticeMode ? QStringLiteral("练习复习模式：跳过保存学习记录（应用进入后台）")
                             : QStringLiteral("无交互记录，跳过保存（应用进入后台）"));
        return;
    }
    log(QStringLiteral("应用进入后台，自动保存学习记录"));
    // No refresh of the vocabulary data follows this save, unlike the one made through
    // _saveLearningRecord().
    saveKeepingAlive(m_dataService, m_vocabularyBookId, false);
}

// The order matters: the save and the completion event depend on session state that
// _clearAllData() resets, so the clearing comes last.
void ProgressiveLearningController::onClose()
{
    log(QStringLiteral("控制器开始销毁，清理数据..."));
    // Disposed of first, so that a lifecycle change can no longer start a background save while
    // the session is being taken down.
    m_lifecycleWorker.dispose();
    try {
        _stopTracker();
        m_audioService->stopAudio();
        if (m_dataService->hasDue()) {
            log(QStringLiteral("保存学习进度并发送完成事件"));
            _saveLearningRecord();
        } else if (m_isPracticeMode) {
            log(QStringLiteral("练习复习模式：跳过保存学习记录（页面退出）"));
        }
        // A session left halfway sends the event too. A completed one is excluded here, as are a
        // session that never got words and a practice pass.
        if (!m_isCompleted && !m_groups.empty() && !m_isPracticeMode)
            _emitLearningCompletedEvent();
        _clearAllData();
        log(QStringLiteral("控制器数据清理完成"));
    } catch (const std::exception &error) {
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".onClose"));
        log(QStringLiteral("控制器销毁时发生异常: ") + QString::fromUtf8(error.what()));
    }
    // Outside the try block, so the base class is closed even when the cleanup above throws.
    BaseController::onClose();
}

// Resets the position, answers and questions but not the loading flag, the empty reason, the book
// or the mode. It does not call update(), so a caller whose views stay open has to do that.
void ProgressiveLearningController::_clearAllData()
{
    m_isPracticeMode = false;
    m_currentGroupIndex = 0;
    m_isCompleted = false;
    m_currentStage = LearningStage::wordDetail;
    m_currentWordIndex = 0;
    // -1 stands for no option chosen, since 0 is a valid index.
    m_selectedListeningIndex = -1;
    m_selectedMultipleChoiceIndex = -1;
    m_groups.clear();
    m_listeningQuestion.reset();
    m_multipleChoiceQuestion.reset();
    m_sentenceReconstructionQuestion.reset();
    // The helpers are emptied and not replaced, because the page reads their pointers from
    // constant properties.
    m_spellingHelper->clear();
    m_matchingHelper->clear();
    // The completion record stays while a completion screen may still show it; a restart drops it.
    log(QStringLiteral("所有数据已清理"));
}

// The event is a shared boolean in the container, found by its tag. The first sender creates it
// and later ones reuse it. Nothing here sets it back to false.
void ProgressiveLearningController::_emitLearningCompletedEvent()
{
    try {
        log(QStringLiteral("学习完成，尝试发送完成事件"));
        auto &container = zf::Container::instance();
        const QString tag = QStringLiteral("learning_completed");
        auto *flag = container.tryFind<zf::Observable<bool>>(tag);
        if (!flag) {
            // The guard lasts to the end of this block, so it covers the put and not the
            // setValue() below.
            zf::Container::ScopeGuard process(container, zf::Container::processScope);
            // Created as false so that the setValue() below is a real change from false to true.
            flag = container.put(std::make_unique<zf::Observable<bool>>(false), tag, true);
        }
        flag->setValue(true);
        log(QStringLiteral("学习完成事件已发送"));
    } catch (const std::exception &error) {
        log(QStringLiteral("发送学习完成事件失败: ") + QString::fromUtf8(error.what()));
    }
}

// Null when there are no groups and when the index has moved past the last one. The pointer leads
// into `m_groups`, so it must not be kept across a reload or a clear.
ProgressiveLearningGroup *ProgressiveLearningController::currentGroup()
{
    return m_currentGroupIndex >= 0 && m_currentGroupIndex < int(m_groups.size()) ? &m_groups[m_currentGroupIndex] : nullptr;
}

// The cast is harmless because the other overload only reads.
const ProgressiveLearningGroup *ProgressiveLearningController::currentGroup() const
{
    return const_cast<ProgressiveLearningController *>(this)->currentGroup();
}

// The word index counts within the list the group gives for its stage, not within the whole group,
// so the same index can mean another word after a stage change.
ProgressiveLearningWordPtr ProgressiveLearningController::currentWord()
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return nullptr;
    const ProgressiveWordListPtr list = group->getWordsForCurrentStage();
    // With three words in the list, indexes 0 to 2 give a word, while 3 and negative ones give
    // null. Callers have to expect null.
    return m_currentWordIndex >= 0 && m_currentWordIndex < list->size() ? list->at(m_currentWordIndex) : nullptr;
}

QString ProgressiveLearningController::stageTitleOf(LearningStage stage)
{
    switch (stage) {
    case LearningStage::wordDetail:
        return QStringLiteral("单词预览");
    case LearningStage::listening:
        return QStringLiteral("听音选词");
    case LearningStage::multipleChoice:
        return QStringLiteral("四选一测试");
    case LearningStage::reviewWrong:
        return QStringLiteral("复习答错单词");
    case LearningStage::spelling:
        return QStringLiteral("单词拼写");
    case LearningStage::reviewSpellingWrong:
        return QStringLiteral("复习拼写错误");
    case LearningStage::sentenceFill:
        return QStringLiteral("例句重组");
    case LearningStage::matching:
        return QStringLiteral("单词对对碰");
    // Leaves the switch for the shared return below, which also serves a value outside the enum.
    case LearningStage::completed:
        break;
    }
    return QStringLiteral("学习完成");
}

QString ProgressiveLearningController::groupProgressText() const
{
    if (m_groups.empty())
        return QString();
    // Once every group is done the index equals the count: the chip stays at n/n.
    const int total = int(m_groups.size());
    // Index 2 of 4 groups gives "第3/4组". At index 4, min(5, 4) keeps the text at "第4/4组".
    return QStringLiteral("第%1/%2组").arg(std::min(m_currentGroupIndex + 1, total)).arg(total);
}

// Swiping stays on for listening, both review stages, sentence reconstruction, matching and the
// completed stage.
bool ProgressiveLearningController::swipeEnabled() const
{
    return m_currentStage != LearningStage::wordDetail && m_currentStage != LearningStage::multipleChoice
        && m_currentStage != LearningStage::spelling;
}

// Optional fields that are not set become empty strings, so with a word present the views find
// every key.
QVariantMap ProgressiveLearningController::currentWordMap() const
{
    const ProgressiveLearningWordPtr word = const_cast<ProgressiveLearningController *>(this)->currentWord();
    if (!word)
        return {};
    const LearningWordData &data = word->wordData;
    const QString description = data.description.value_or(QString());
    return {{QStringLiteral("id"), data.id},
            {QStringLiteral("word"), data.word},
            {QStringLiteral("translation"), data.translation},
            {QStringLiteral("partOfSpeech"), data.partOfSpeech.value_or(QString())},
            {QStringLiteral("pronunciation"), data.pronunciation.value_or(QString())},
            {QStringLiteral("explanation"), description.isEmpty() ? data.explanation.value_or(QString()) : description},
            {QStringLiteral("exampleSentence"), data.exampleSentence.value_or(QString())},
            {QStringLiteral("exampleTranslation"), data.exampleTranslation.value_or(QString())}};
}

QString ProgressiveLearningController::wordKey() const
{
    // The third word of the first group gives "0_2_" followed by the stage's text. The stage is
    // part of the key because the same group and word index come up again in later stages.
    return QStringLiteral("%1_%2_%3").arg(m_currentGroupIndex).arg(m_currentWordIndex).arg(learningStageText(m_currentStage));
}

namespace {

// Shared by the listening and multiple-choice maps, so both have the same shape. A question
// without a word still gets its options, with an empty "word".
QVariantMap questionMap(const ProgressiveLearningWordPtr &word, const QStringList &options, int correctIndex)
{
    return {{QStringLiteral("word"), word ? word->wordData.word : QString()},
            {QStringLiteral("options"), options},
            {QStringLiteral("correctIndex"), correctIndex}};
}

} // namespace

QVariantMap ProgressiveLearningController::listeningQuestionMap() const
{
    if (!m_listeningQuestion)
        return {};
    return questionMap(m_listeningQuestion->word, m_listeningQuestion->options, m_listeningQuestion->correctIndex);
}

QVariantMap ProgressiveLearningController::multipleChoiceQuestionMap() const
{
    if (!m_multipleChoiceQuestion)
        return {};
    return questionMap(m_multipleChoiceQuestion->word, m_multipleChoiceQuestion->options, m_multipleChoiceQuestion->correctIndex);
}

QVariantMap ProgressiveLearningController::sentenceQuestionMap() const
{
    if (!m_sentenceReconstructionQuestion)
        return {};
    const SentenceReconstructionQuestion &question = *m_sentenceReconstructionQuestion;
    // The serial lets a view notice a new question even when its words equal those of the one
    // before.
    QVariantMap map{{QStringLiteral("words"), question.correctWords},
                    {QStringLiteral("shuffledWords"), question.shuffledWords},
                    {QStringLiteral("serial"), m_sentenceQuestionSerial}};
    if (question.word && question.word->wordData.exampleTranslation)
        map.insert(QStringLiteral("translation"), *question.word->wordData.exampleTranslation);
    return map;
}

// Judges one word for the completion figures. A word marked `know` counts as correct whatever its
// later results are. Otherwise only the stages with a result count, and a word with none is not
// correct.
bool ProgressiveLearningController::isWordCorrectForDisplay(const ProgressiveLearningWord &word)
{
    if (word.userChoice == UserChoice::know)
        return true;
    int set = 0;
    int right = 0;
    // Listening is not among the results weighed here.
    for (const std::optional<bool> &result : {word.multipleChoiceCorrect, word.spellingCorrect, word.matchingCorrect}) {
        if (!result)
            continue;
        ++set;
        right += *result ? 1 : 0;
    }
    // At least 70 % in whole numbers: 10 × right ≥ 7 × set.
    return set > 0 && 10 * right >= 7 * set;
}

// Counts the words of all groups, reached or not. A word without a result or a `know` choice
// therefore adds to "wrong".
QVariantMap ProgressiveLearningController::completionStatistics() const
{
    int total = 0;
    int correct = 0;
    for (const ProgressiveLearningGroup &group : m_groups)
        for (const ProgressiveLearningWordPtr &word : *group.words) {
            ++total;
            correct += isWordCorrectForDisplay(*word) ? 1 : 0;
        }
    // Nine correct words of twelve give 75.0. The factor 100.0 keeps the division in floating
    // point, and a session without words gives 0.0 instead of dividing by zero.
    return {{QStringLiteral("total"), total},
            {QStringLiteral("correct"), correct},
            {QStringLiteral("wrong"), total - correct},
            {QStringLiteral("accuracy"), total > 0 ? correct * 100.0 / total : 0.0}};
}

// Has to run while the groups still hold the finished session, since every figure is taken from
// them.
void ProgressiveLearningController::_buildCompletion()
{
    const QVariantMap stats = completionStatistics();
    // The restart callbacks can be called after the controller has gone; the guarded pointer then
    // makes them do nothing.
    QPointer<ProgressiveLearningController> self(this);
    LearningCompletionInputs inputs;
    inputs.totalCount = stats.value(QStringLiteral("total")).toInt();
    inputs.correctCount = stats.value(QStringLiteral("correct")).toInt();
    inputs.wrongCount = stats.value(QStringLiteral("wrong")).toInt();
    inputs.accuracy = stats.value(QStringLiteral("accuracy")).toDouble();
    // An estimate of two minutes a word, not a measured time: ten words give 20 minutes.
    inputs.studyDuration = std::chrono::minutes(2 * inputs.totalCount);
    inputs.isReview = m_isReviewMode;
    inputs.onFinish = [] { zf::Router::instance().back(); };
    // Only the callback that fits the mode is set; the other keeps its default.
    if (m_isReviewMode)
        inputs.onReviewAgain = [self] {
            if (self)
                self->restartReview();
        };
    else
        inputs.onLearnAgain = [self] {
            if (self)
                self->restartLearningPractice();
        };
    inputs.onAdjustTarget = [] { zf::Router::instance().to(Routes::studySettings); };
    // Copied before `onShare` is set, so the share callback holds the figures and the other
    // callbacks but not itself.
    LearningCompletionInputs shared = inputs;
    inputs.onShare = [shared] { LearningShareService::shareAchievement(LearningCompletionData::create(shared)); };
    // Replaces and deletes the completion of an earlier pass.
    m_completion = std::make_unique<LearningCompletion>(LearningCompletionData::create(std::move(inputs)));
}

// Turns the empty reason into the texts the page shows. Without a reason the map is empty, which
// covers loading and a session that has words.
QVariantMap ProgressiveLearningController::emptyState() const
{
    if (!m_emptyReason)
        return {};
    switch (*m_emptyReason) {
    case LearningEmptyReason::dailyGoalCompleted:
        // This case alone has a primary button and the offer to adjust the goal; the other maps
        // leave these keys out.
        return {{QStringLiteral("type"), 0},
                {QStringLiteral("title"), QStringLiteral("今日学习目标已达上限")},
                {QStringLiteral("subtitle"), QStringLiteral("您已经完成今日的学习计划\n休息一下或先去复习巩固。🌸\n可前往学习设置调整每日学习目标💗")},
                {QStringLiteral("primaryButtonText"), QStringLiteral("先去复习")},
                {QStringLiteral("hasAdjustTarget"), true}};
    case LearningEmptyReason::noReviewContent:
        return {{QStringLiteral("type"), 2},
                {QStringLiteral("title"), QStringLiteral("当前没有需要复习的内容")},
                {QStringLiteral("subtitle"), QStringLiteral("系统会在合适的时间提醒你复习，耐心等待即可～")}};
    case LearningEmptyReason::noLearningContent:
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("暂无新的学习内容")},
                {QStringLiteral("subtitle"), QStringLiteral("该词书暂无可学习单词，试试切换其他词书或稍后再来。")}};
    case LearningEmptyReason::unknown:
        // Uses the same type as the case without new content, so just the texts tell a failed load
        // apart.
        return {{QStringLiteral("type"), 1},
                {QStringLiteral("title"), QStringLiteral("学习内容加载失败")},
                {QStringLiteral("subtitle"), QStringLiteral("可能是网络波动导致，请稍后重试或返回学习计划页面。")}};
    }
    return {};
}

bool ProgressiveLearningController::previewTranslationHidden() const
{
    // Read from the study settings at every call; the session keeps no copy that could go stale.
    return LearningStudySettings::progressivePreviewTranslationHidden();
}

void ProgressiveLearningController::speak(const QString &text) { m_audioService->speak(text); }

// Names the language explicitly, while speak() leaves it to the audio service.
void ProgressiveLearningController::speakRussian(const QString &text) { m_audioService->speak(text, QStringLiteral("ru")); }

void ProgressiveLearningController::openStudySettings() { zf::Router::instance().to(Routes::studySettings); }

void ProgressiveLearningController::showFeedback()
{
    const ProgressiveLearningWordPtr word = m_groups.empty() ? nullptr : currentWord();
    // There is no word before the load is done or after the last group, and then no sheet opens.
    if (!word)
        return;
    const LearningWordData &data = word->wordData;
    // A missing part of speech is shown as "未知" here, whereas currentWordMap() gives an empty
    // string.
    WordFeedbackBottomSheet::show({{QStringLiteral("学习模式"), m_isReviewMode ? QStringLiteral("复习模式") : QStringLiteral("新学模式")},
                                   {QStringLiteral("学习阶段"), stageTitle()},
                                   {QStringLiteral("词性"), data.partOfSpeech.value_or(QStringLiteral("未知"))}},
                                  data.pronunciation, data.translation, data.id, data.word);
}
