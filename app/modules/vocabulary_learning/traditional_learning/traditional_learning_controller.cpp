#include "traditional_learning_controller.h"

#include "traditional_question_view.h"
#include "traditional_timed_load.h"

#include "config/app_routes.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/services/learning_progress_tracker.h"
#include "modules/vocabulary_learning/session/leftover_answers_upload.h"
#include "modules/vocabulary_learning/session/slash_reply.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "modules/vocabulary_learning/completion/completion_rules.h"
#include "modules/vocabulary_learning/completion/learning_share_service.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "modules/mine/utils/milestone_dialog_queue.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

const QString kTag = QStringLiteral("TraditionalLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

LearningProgressTracker *traditionalTracker() { return zf::Container::instance().tryFind<LearningProgressTracker>(); }

QCoro::Task<bool> traditionalSaveKeepingAlive(std::shared_ptr<TraditionalLearningDataService> data, std::optional<QString> bookId,
                                   std::optional<QString> message)
{
    auto save = data->saveLearningRecords(bookId, message);
    co_return co_await save;
}

// The first words' speech fetched all at once and awaited together; a failure is only logged.
QCoro::Task<void> preloadWordsTogether(std::shared_ptr<LearningSpeech> speech, QList<LearningWordData> words)
{
    std::vector<QCoro::Task<bool>> preloads;
    for (const LearningWordData &word : words) {
        preloads.push_back(speech->preloadAudio(word.word, learningSpeechLanguage(word.word), speech->rate()));
        if (word.exampleSentence && !word.exampleSentence->isEmpty())
            preloads.push_back(speech->preloadAudio(*word.exampleSentence, QStringLiteral("ru"), speech->rate()));
    }
    int ready = 0;
    for (QCoro::Task<bool> &preload : preloads) {
        try {
            if (co_await preload)
                ++ready;
        } catch (...) {
            log(QStringLiteral("首批单词预加载失败: ") + zf::errorText(std::current_exception()));
        }
    }
    log(QStringLiteral("首批单词预加载完成: %1/%2").arg(ready).arg(int(preloads.size())));
}

// The check itself logs and swallows its failures; this catch is for what escapes its start.
QCoro::Task<void> checkMilestonesAfterCompletion()
{
    try {
        auto check = MilestoneChecker::checkAndShowMilestones();
        co_await check;
    } catch (...) {
        log(QStringLiteral("里程碑检测失败: ") + zf::errorText(std::current_exception()));
    }
}

// The page's close: the speech stopped (the service's own stop, then the speech service's), and
// only then the audio let go with its queued preloads. The audio service lives until the end.
QCoro::Task<void> closeTraditionalAudio(std::shared_ptr<TraditionalLearningAudioService> audio,
                                        std::shared_ptr<LearningSpeech> speech)
{
    auto stopping = audio->stopAudio();
    co_await stopping;
    try {
        auto stop = speech->stop();
        co_await stop;
    } catch (...) {
        log(QStringLiteral("关闭时停止语音失败: ") + zf::errorText(std::current_exception()));
    }
    audio->dispose();
}

} // namespace

TraditionalLearningController::TraditionalLearningController(std::optional<QList<LearningWordData>> prefetchedWords,
                                                             int dailyGoal, QObject *parent)
    : BaseController(parent), m_prefetchedWords(std::move(prefetchedWords)), m_dailyGoal(dailyGoal),
      m_totalQuestions(dailyGoal), m_speech(LearningSpeech::make()),
      m_audio(std::make_shared<TraditionalLearningAudioService>(m_speech)),
      m_data(std::make_shared<TraditionalLearningDataService>()),
      m_sentence(std::make_unique<TraditionalLearningSentenceService>()),
      m_fastSwitchManager(std::make_unique<TraditionalLearningFastSwitchManager>(m_audio.get())),
      m_audioPreloader(std::make_unique<TraditionalLearningAudioPreloader>(m_speech)), m_answer(new TraditionalAnswer(this)),
      m_resultPage(new TraditionalResultPage(m_index, [this] { return getCurrentWordId(); }, this))
{
    m_sentence->onChanged = [this] { _changed(); };
    connect(m_answer, &TraditionalAnswer::changed, this, &TraditionalLearningController::_changed);
    connect(m_resultPage, &TraditionalResultPage::changed, this, &TraditionalLearningController::_changed);
    m_shown = _shown();
}

TraditionalLearningController::~TraditionalLearningController() = default;

TraditionalLearningController::Shown TraditionalLearningController::_shown() const
{
    return {currentIndex(), shownSelectedIndex(), correctIndexValue(), answerShown(), showCompletionPage(), emptyReasonValue(), hasQuestions(), totalQuestions(), isReviewMode(), canGoBack(), progressText(), viewKey(), resultPageWordId(), questionMap(), resultMap(), statisticsMap(), m_completionSerial, emptyState(), showSentenceReconstruction(), sentenceDataMap()};
}

void TraditionalLearningController::_changed()
{
    const Shown now = _shown();
    // Taken before any signal goes out: a listener that changes the session again is told anew.
    const Shown before = std::exchange(m_shown, now);
    tellChanges(this, before, now,
                Told{&Shown::currentIndex, &TraditionalLearningController::currentIndexChanged},
                Told{&Shown::selectedIndex, &TraditionalLearningController::selectedIndexChanged},
                Told{&Shown::correctIndex, &TraditionalLearningController::correctIndexChanged},
                Told{&Shown::isAnswered, &TraditionalLearningController::isAnsweredChanged},
                Told{&Shown::showCompletionPage, &TraditionalLearningController::showCompletionPageChanged},
                Told{&Shown::emptyReason, &TraditionalLearningController::emptyReasonChanged},
                Told{&Shown::hasQuestions, &TraditionalLearningController::hasQuestionsChanged},
                Told{&Shown::totalQuestions, &TraditionalLearningController::totalQuestionsChanged},
                Told{&Shown::isReviewMode, &TraditionalLearningController::isReviewModeChanged},
                Told{&Shown::canGoBack, &TraditionalLearningController::canGoBackChanged},
                Told{&Shown::progressText, &TraditionalLearningController::progressTextChanged},
                Told{&Shown::viewKey, &TraditionalLearningController::viewKeyChanged},
                Told{&Shown::resultPageWordId, &TraditionalLearningController::resultPageWordIdChanged},
                Told{&Shown::question, &TraditionalLearningController::questionChanged},
                Told{&Shown::result, &TraditionalLearningController::resultChanged},
                Told{&Shown::statistics, &TraditionalLearningController::statisticsChanged},
                Told{&Shown::completionSerial, &TraditionalLearningController::completionChanged},
                Told{&Shown::emptyState, &TraditionalLearningController::emptyStateChanged},
                Told{&Shown::showSentenceReconstruction, &TraditionalLearningController::showSentenceReconstructionChanged},
                Told{&Shown::sentenceData, &TraditionalLearningController::sentenceDataChanged});
}

void TraditionalLearningController::setSession(std::optional<QString> bookId, bool isReviewMode)
{
    m_bookId = std::move(bookId);
    m_data->bookId = m_bookId;
    m_data->isReviewMode = isReviewMode;
    _changed();
}

void TraditionalLearningController::onInit()
{
    BaseController::onInit();
    if (auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>())
        m_lifecycleWorker = zf::ever<AppLifecycleState>(lifecycle->lifecycleState.bindable(),
                                                        [this](const AppLifecycleState &state) {
                                                            didChangeAppLifecycleState(state);
                                                        });
    m_data->clearAllData();
    m_data->isPracticeReview = false;
}

void TraditionalLearningController::onReady()
{
    BaseController::onReady();
    if (zf::RouteContext *route = zf::Router::instance().current(); route && !m_bookId) {
        const QVariantMap arguments = route->arguments().toMap();
        const QVariant book = arguments.value(QStringLiteral("bookId"));
        setSession(book.isValid() && !book.isNull() ? std::optional<QString>(book.toString()) : std::nullopt,
                   arguments.value(QStringLiteral("isReviewMode")).toBool());
    }
    _start();
}

QCoro::Task<void> TraditionalLearningController::_start()
{
    if (m_started)
        co_return;
    m_started = true;
    m_totalQuestions = m_data->isReviewMode ? reviewGoal : m_dailyGoal;
    try {
        auto &container = zf::Container::instance();
        container.put<LearningProgressTracker>(std::make_unique<LearningProgressTracker>());
        LearningProgressTracker::to()->startTracking();
    } catch (...) {
        log(QStringLiteral("学习进度跟踪启动失败: ") + zf::errorText(std::current_exception()));
    }
    // What an earlier session of today could not get confirmed goes out once now.
    sendLeftoverLearningAnswers(UserManager::_instance().getUserid());
    if (m_prefetchedWords && !m_prefetchedWords->isEmpty()) {
        _usePrefetchedWords();
        co_return;
    }
    if (!m_bookId) {
        log(QStringLiteral("词书ID为空，无法加载学习内容"));
        _changed();
        co_return;
    }
    auto load = _loadLearningWords();
    co_await load;
}

void TraditionalLearningController::_usePrefetchedWords()
{
    try {
        setLoading(true);
        m_emptyReason.reset();
        m_data->learningWords = *m_prefetchedWords;
        m_questions = m_data->convertWordsToQuestions();
        m_totalQuestions = int(m_questions.size());
        _startPlay();
        setLoading(false);
        _changed();
    } catch (...) {
        log(QStringLiteral("使用预取数据异常: ") + zf::errorText(std::current_exception()) + QStringLiteral(", 回退到API加载"));
        setLoading(false);
        _loadLearningWords();
    }
}

QCoro::Task<void> TraditionalLearningController::_loadLearningWords()
{
    if (isLoading())
        co_return;
    setLoading(true);
    m_emptyReason.reset();
    _changed();
    const auto answer = co_await whileAlive(TraditionalTimedLoad::run(m_data, m_bookId, m_totalQuestions, loadTimeout));
    if (!answer)
        co_return;
    const std::optional<bool> loaded = *answer;
    if (loaded.value_or(false)) {
        m_emptyReason.reset();
        m_questions = m_data->convertWordsToQuestions();
        m_totalQuestions = int(m_questions.size());
        _startPlay();
    } else {
        if (!loaded)
            log(QStringLiteral("加载学习单词超时"));
        if (m_data->isDailyGoalCompleted)
            m_emptyReason = LearningEmptyReason::dailyGoalCompleted;
        else if (m_data->hasNoReviewContent)
            m_emptyReason = LearningEmptyReason::noReviewContent;
        else if (m_data->hasNoLearningContent)
            m_emptyReason = LearningEmptyReason::noLearningContent;
        else
            m_emptyReason = LearningEmptyReason::unknown;
        // A late reply must not put words under the empty state.
        if (!loaded)
            m_questions.clear();
    }
    setLoading(false);
    _changed();
}

void TraditionalLearningController::_startPlay()
{
    _preloadFirstFewWordsDuringLoading();
    _autoPlayFirstQuestion();
}

void TraditionalLearningController::_preloadFirstFewWordsDuringLoading()
{
    const QList<LearningWordData> first = m_data->learningWords.mid(0, 2);
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // Not awaited: the questions show while the speech is fetched.
    zf::Clock::instance().microtask([speech, first] { preloadWordsTogether(speech, first); });
}

std::pair<QString, QString> TraditionalLearningController::_spoken(const LearningQuestion &question) const
{
    if (question.correctSpelling)
        return {*question.correctSpelling, QStringLiteral("ru")};
    return {question.questionText, question.questionLanguage};
}

void TraditionalLearningController::_autoPlayFirstQuestion() { _autoPlayQuestion(0); }

void TraditionalLearningController::_autoPlayFirstWrongQuestion(int index) { _autoPlayQuestion(index); }

void TraditionalLearningController::_autoPlayQuestion(int index)
{
    if (index < 0 || index >= m_questions.size() || !m_data->getCurrentWordData(index))
        return;
    const auto [text, language] = _spoken(m_questions.at(index));
    m_audio->autoPlayWord(text, language);
}

void TraditionalLearningController::selectAnswer(int index)
{
    if (m_answer->select(index, m_index.value()))
        _changed();
}

void TraditionalLearningController::checkAnswer()
{
    if (m_answer->isAnswered() || !m_answer->selectedIndex() || m_index.value() >= m_questions.size())
        return;
    const LearningQuestion &question = m_questions.at(m_index.value());
    m_data->recordAnswerResult(question.wordId, m_answer->check(question));
    // The count is the tracker's; missing or failing, it costs the answer nothing.
    try {
        LearningProgressTracker::to()->recordLearnedWord();
    } catch (...) {
        log(QStringLiteral("记录学习单词失败: ") + zf::errorText(std::current_exception()));
    }
    _startSentenceStepIfEnabled();
    _changed();
}

void TraditionalLearningController::_startSentenceStepIfEnabled()
{
    const auto word = m_data->getCurrentWordData(m_index.value());
    if (!word || !m_data->isSpellingStageEnabled()) {
        log(QStringLiteral("跳过句子重组，直接显示结果"));
        return;
    }
    try {
        m_sentence->startSentenceReconstruction(*word);
    } catch (...) {
        log(QStringLiteral("句子重组启动失败: ") + zf::errorText(std::current_exception()));
    }
}

void TraditionalLearningController::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result)
{
    const int number = m_sentence->exerciseNumber();
    QPointer<TraditionalLearningController> self(this);
    m_sentence->onSentenceReconstructionCompleted(result, [self, number] {
        if (!self)
            return;
        self->_ensureAnswerStateIntegrity();
        self->_changed();
        // Once more, later: only this step's exercise, never one a following question opened.
        zf::Clock::instance().singleShot(TraditionalLearningSentenceService::closeDelay, self.data(), [self, number] {
            if (self)
                self->m_sentence->closeIfCurrent(number);
        });
    });
}

void TraditionalLearningController::skipSentenceReconstruction()
{
    QPointer<TraditionalLearningController> self(this);
    m_sentence->skipSentenceReconstruction([self] {
        if (!self)
            return;
        self->_ensureAnswerStateIntegrity();
        self->_changed();
    });
}

QVariantMap TraditionalLearningController::sentenceDataMap() const
{
    if (!showSentenceReconstruction())
        return {};
    const SentenceReconstructionData &data = *m_sentence->currentSentenceData();
    QStringList words;
    for (const SentenceWord &word : data.words)
        words.append(word.text);
    return {{QStringLiteral("id"), data.id}, {QStringLiteral("translation"), data.translation}, {QStringLiteral("words"), words}};
}

void TraditionalLearningController::_ensureAnswerStateIntegrity()
{
    m_answer->ensureIntegrity(m_index.value() < m_questions.size() ? &m_questions.at(m_index.value()) : nullptr);
}

void TraditionalLearningController::resultPageShown()
{
    if (!m_answer->selectedIndex() || !m_answer->correctIndex()) {
        log(QStringLiteral("警告：检测到null值，这不应该发生"));
        try {
            _ensureAnswerStateIntegrity();
        } catch (...) {
            log(QStringLiteral("恢复状态失败: ") + zf::errorText(std::current_exception()));
        }
        _changed();
    }
    // After the page's build: what changes here rebuilds it.
    QPointer<TraditionalLearningController> self(this);
    zf::Clock::instance().microtask([self] {
        if (!self)
            return;
        self->autoPlayOnResultPageIfNeeded();
        self->startResultPageIndexListener();
    });
}

void TraditionalLearningController::_setCurrentIndex(int index)
{
    m_index.setValue(index);
}

void TraditionalLearningController::startResultPageIndexListener() { m_resultPage->startListening(); }

void TraditionalLearningController::stopResultPageIndexListener() { m_resultPage->stopListening(); }

QCoro::Task<void> TraditionalLearningController::autoPlayOnResultPageIfNeeded()
{
    if (!m_audio->speaksOnResultPage() || m_index.value() >= m_questions.size())
        co_return;
    const auto [text, language] = _spoken(m_questions.at(m_index.value()));
    auto play = m_audio->autoPlayWord(text, language, false);
    co_await play;
}

void TraditionalLearningController::handleNextFromResult()
{
    if (m_isProcessingNext)
        return;
    m_nextTimer.cancel();
    m_nextTimer = zf::Clock::instance().singleShot(nextDebounce, this, [this] {
        if (m_isProcessingNext)
            return;
        m_isProcessingNext = true;
        if (m_index.value() < m_questions.size() - 1)
            nextQuestion();
        else
            _completeLearning();
        zf::Clock::instance().singleShot(nextDebounce, this, [this] { m_isProcessingNext = false; });
    });
}

void TraditionalLearningController::_resetQuestionState()
{
    // The sentence step closes at once, not with the answer 100 ms later: the page shows a step in
    // place of the question, so a step left open would stand over the question moved to.
    m_sentence->dispose();
    m_answer->scheduleReset();
}

void TraditionalLearningController::_clearAnswerState()
{
    m_answer->cancelReset();
    m_sentence->dispose();
    m_answer->clear();
}

QCoro::Task<void> TraditionalLearningController::nextQuestion()
{
    if (m_fastSwitchManager->detectFastSwitch())
        m_fastSwitchManager->markFastSwitchingStart();
    if (m_fastSwitchManager->isProcessing()) {
        log(QStringLiteral("正在处理下一题，跳过重复操作"));
        co_return;
    }
    m_fastSwitchManager->markProcessingStart();
    // A failed step still clears the flag: left set, it would drop every later 下一题 of the session.
    try {
        if (!co_await whileAlive(thenPause(m_audio->stopAudio(), std::chrono::milliseconds(50))))
            co_return;
        _resetQuestionState();
        if (m_index.value() < m_questions.size() - 1) {
            _setCurrentIndex(m_index.value() + 1);
            // Spoken at the end of the burst of taps, not by an earlier move still getting ready.
            m_spokenMoves.drop();
            _changed();
            if (m_fastSwitchManager->isFastSwitching()) {
                QPointer<TraditionalLearningController> self(this);
                m_fastSwitchManager->setDebounceTimer([self] { return self ? self->m_index.value() : -1; },
                                                      [self] {
                                                          if (self)
                                                              self->_handlePendingAudioRequests();
                                                      },
                                                      m_index.value());
            } else {
                _handlePendingAudioRequests();
            }
        } else {
            _completeLearning();
        }
    } catch (...) {
        log(QStringLiteral("下一题处理异常: ") + zf::errorText(std::current_exception()));
    }
    m_fastSwitchManager->markProcessingEnd();
}

QCoro::Task<void> TraditionalLearningController::_handlePendingAudioRequests()
{
    if (m_fastSwitchManager->isHandlingAudio()) {
        log(QStringLiteral("正在处理待处理音频请求，跳过重复调用"));
        co_return;
    }
    if (m_index.value() < 0 || m_index.value() >= m_questions.size())
        co_return;
    m_fastSwitchManager->markHandlingAudioStart();
    try {
        const auto [text, language] = _spoken(m_questions.at(m_index.value()));
        if (m_speech->autoPlay()) {
            const LatestRequest::Ticket move = m_spokenMoves.begin();
            if (!co_await whileAlive(thenPause(m_audio->stopAudio(), std::chrono::milliseconds(100))))
                co_return;
            if (m_spokenMoves.isCurrent(move) && !co_await whileAlive(m_audio->autoPlayWord(text, language)))
                co_return;
            _preloadNextTwoWords();
        } else {
            log(QStringLiteral("自动播放已禁用，跳过播放"));
        }
    } catch (...) {
        log(QStringLiteral("处理待处理音频请求异常: ") + zf::errorText(std::current_exception()));
    }
    m_fastSwitchManager->markHandlingAudioEnd();
}

QCoro::Task<void> TraditionalLearningController::_preloadNextTwoWords()
{
    QPointer<TraditionalLearningController> self(this);
    const int generation = m_fastSwitchManager->incrementPreloadGeneration();
    // The chain asks through the controller, so it ends quietly once the page has closed.
    auto words = [self] { return self ? self->m_data->learningWords : QList<LearningWordData>(); };
    auto fastSwitching = [self] { return !self || self->m_fastSwitchManager->isFastSwitching(); };
    auto valid = [self](int g) { return self && self->m_fastSwitchManager->isPreloadGenerationValid(g); };
    auto chain = m_audioPreloader->dynamicPreloadWords(words, m_index.value(), fastSwitching, generation, valid);
    co_await chain;
}

QCoro::Task<void> TraditionalLearningController::previousQuestion()
{
    if (m_index.value() <= 0) {
        ToastUtils::showInfo(QStringLiteral("已经是第一题了"));
        co_return;
    }
    if (!co_await whileAlive(thenPause(m_audio->stopAudio(), std::chrono::milliseconds(50))))
        co_return;
    // A second quick tap waited beside the first one, which may have reached the first question
    // meanwhile: one more step would leave the questions.
    if (m_index.value() <= 0)
        co_return;
    _clearAnswerState();
    _setCurrentIndex(m_index.value() - 1);
    // Its answer will be checked again and counted again.
    if (m_index.value() < m_questions.size() && m_data->answeredWordIds.contains(m_questions.at(m_index.value()).wordId))
        if (auto *t = traditionalTracker())
            t->undoLearnedWord();
    _changed();
    const LatestRequest::Ticket move = m_spokenMoves.begin();
    const auto word = m_data->getCurrentWordData(m_index.value());
    if (word && !co_await whileCurrent(m_spokenMoves, move, m_audio->preloadFirstWordImmediately(*word)))
        co_return;
    if (m_spokenMoves.isCurrent(move) && m_index.value() < m_questions.size()) {
        const LearningQuestion &question = m_questions.at(m_index.value());
        m_audio->autoPlayWord(question.questionText, question.questionLanguage);
    }
}

QCoro::Task<void> TraditionalLearningController::slashCurrentWord()
{
    if (!m_bookId) {
        ToastUtils::showError(QStringLiteral("词书ID为空，无法斩词"));
        co_return;
    }
    if (m_questions.isEmpty() || m_index.value() >= m_questions.size() || m_showCompletionPage) {
        ToastUtils::showInfo(QStringLiteral("当前没有单词可斩"));
        co_return;
    }
    // One slash at a time: with the confirmation remembered, a second tap on 斩 while the request
    // is on its way would send the same word again and repeat the success and the move on.
    if (m_isSlashing) {
        log(QStringLiteral("正在斩词，跳过重复操作"));
        co_return;
    }
    // 下一题 on the last question has started the completion, whose upload may still run under the
    // result card: the word is done with, and the wrong words to ask again are already taken.
    if (m_isCompleting) {
        log(QStringLiteral("正在完成学习，跳过斩词"));
        co_return;
    }
    m_isSlashing = true;
    const auto slashEnded = qScopeGuard([self = QPointer<TraditionalLearningController>(this)] {
        if (self)
            self->m_isSlashing = false;
    });
    // The word is fixed before the dialog: whatever moves meanwhile, this one is slashed.
    const LearningQuestion question = m_questions.at(m_index.value());
    const QString bookId = *m_bookId;
    try {
        const auto confirmed = co_await whileAlive(DialogUtils::showSlashWordDialog(question.questionText));
        if (!confirmed || *confirmed != true)
            co_return;
        VocabularyApi api;
        const auto response =
            co_await whileAlive(api.slashWords(TraditionalLearningDataService::learningMode, {question.wordId}, bookId));
        if (!response || !acceptSlashReply(*response))
            co_return;
        ToastUtils::showSuccess(QStringLiteral("斩词成功"));
        if (!co_await whileAlive(pauseFor(std::chrono::milliseconds(300))))
            co_return;
        // Every question of the word goes with its words (the wrong-word review asks a word a
        // second time), so that question i stays made from word i; the index keeps to the
        // question that followed the slashed one.
        int before = 0;
        for (int i = 0; i < m_index.value() && i < m_questions.size(); ++i)
            if (m_questions.at(i).wordId == question.wordId)
                ++before;
        m_questions.removeIf([&](const LearningQuestion &q) { return q.wordId == question.wordId; });
        m_data->learningWords.removeIf([&](const LearningWordData &w) { return w.id == question.wordId; });
        m_totalQuestions = int(m_questions.size());
        if (before > 0)
            _setCurrentIndex(m_index.value() - before);
        if (m_questions.isEmpty()) {
            _changed();
            _completeLearning();
            co_return;
        }
        if (m_index.value() >= m_questions.size()) {
            // The slashed question was the last: the new last one is shown unanswered, open to a
            // choice, as going back to it shows it.
            _setCurrentIndex(int(m_questions.size()) - 1);
            _clearAnswerState();
            _changed();
            co_return;
        }
        // The question moved to is spoken by this slash, unless the learner moves on first.
        const LatestRequest::Ticket move = m_spokenMoves.begin();
        const quint64 picks = m_answer->picks();
        m_answer->reopen();
        _changed();
        if (!co_await whileAlive(pauseFor(std::chrono::milliseconds(100))))
            co_return;
        // A pick on the question moved to, taken meanwhile, is the learner's: neither it nor the
        // step its check opened is dropped with the slashed question's answer.
        if (m_answer->picks() == picks)
            _resetQuestionState();
        if (!co_await whileAlive(pauseFor(std::chrono::milliseconds(100))) || !m_spokenMoves.isCurrent(move))
            co_return;
        if (const auto word = m_data->getCurrentWordData(m_index.value()); word && m_index.value() < m_questions.size()) {
            if (!co_await whileCurrent(m_spokenMoves, move, m_audio->preloadFirstWordImmediately(*word))
                || m_index.value() >= m_questions.size())
                co_return;
            const LearningQuestion &now = m_questions.at(m_index.value());
            m_audio->autoPlayWord(now.questionText, now.questionLanguage);
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(error, QString(), kTag + QStringLiteral(".slashCurrentWord"));
        ToastUtils::showError(QStringLiteral("斩词失败，请稍后重试"));
    }
}

QCoro::Task<void> TraditionalLearningController::_completeLearning()
{
    // One completion at a time: the last question stays on screen while the upload runs, and a
    // second 下一题 there would append the wrong words again (or build the completion twice).
    if (m_isCompleting) {
        log(QStringLiteral("正在完成学习，跳过重复操作"));
        co_return;
    }
    m_isCompleting = true;
    const auto completingEnded = qScopeGuard([self = QPointer<TraditionalLearningController>(this)] {
        if (self)
            self->m_isCompleting = false;
    });
    try {
        if (!m_data->isReviewMode && !m_data->isPracticeReview) {
            const bool enabled = m_data->isWrongWordsReviewEnabled();
            QList<LearningWordData> wrong = m_data->getWrongAnsweredWords();
            std::optional<QString> message;
            if (!wrong.isEmpty() && enabled)
                message = QStringLiteral("学习进度已保存！发现 %1 道错题，请继续学习").arg(wrong.size());
            const auto confirmed = co_await whileAlive(traditionalSaveKeepingAlive(m_data, m_bookId, message));
            if (!confirmed)
                co_return;
            // A slash sent before 下一题 may have ended during the upload: its word is not asked again.
            wrong.removeIf([&](const LearningWordData &word) {
                return std::none_of(m_data->learningWords.begin(), m_data->learningWords.end(),
                                    [&](const LearningWordData &kept) { return kept.id == word.id; });
            });
            m_recordsSaved = *confirmed;
            m_data->saveFirstLearningStatistics(m_totalQuestions);
            if (wrong.isEmpty() || !enabled) {
                displayCompletionPage();
                co_return;
            }
            m_data->isPracticeReview = true;
            const QList<LearningQuestion> added = m_data->convertWrongWordsToQuestions(wrong);
            m_data->learningWords += wrong;
            m_questions += added;
            m_totalQuestions = int(m_questions.size());
            const int start = m_totalQuestions - int(wrong.size());
            _setCurrentIndex(start);
            _resetQuestionState();
            m_audio->startImmediatePreloading(wrong);
            _changed();
            const LatestRequest::Ticket move = m_spokenMoves.begin();
            zf::Clock::instance().singleShot(std::chrono::milliseconds(300), this, [this, start, move] {
                if (m_spokenMoves.isCurrent(move))
                    _autoPlayFirstWrongQuestion(start);
            });
            co_return;
        }
        const auto confirmed = co_await whileAlive(traditionalSaveKeepingAlive(m_data, m_bookId, std::nullopt));
        if (!confirmed)
            co_return;
        m_recordsSaved = m_recordsSaved || *confirmed;
        displayCompletionPage();
    } catch (...) {
        log(QStringLiteral("完成学习异常: ") + zf::errorText(std::current_exception()));
        displayCompletionPage();
    }
}

void TraditionalLearningController::displayCompletionPage()
{
    const QVariantMap stats = getLearningStatistics();
    const int correct = stats.value(QStringLiteral("correctCount")).toInt();
    const int answered = stats.value(QStringLiteral("totalAnswered")).toInt();
    const bool review = m_data->isReviewMode;
    QPointer<TraditionalLearningController> self(this);
    LearningCompletionInputs inputs;
    inputs.totalCount = int(m_questions.size());
    // The count is of the questions, a word answered wrong once more for each time it came back:
    // the card says so rather than call them words.
    inputs.countLabel = CompletionRules::questionsLabel();
    inputs.correctCount = correct;
    inputs.wrongCount = answered >= 1 ? answered - correct : 0;
    inputs.accuracy = answered >= 1 ? correct * 100.0 / answered : 0.0;
    inputs.studyDuration = std::chrono::minutes(2 * m_questions.size());
    inputs.isReview = review;
    inputs.onFinish = [review] {
        if (!review)
            if (auto *completed = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
                completed->setValue(true);
        zf::Router::instance().back();
    };
    const auto restart = [self] {
        if (self)
            self->restartReview();
    };
    if (review)
        inputs.onReviewAgain = restart;
    else
        inputs.onLearnAgain = restart;
    inputs.onAdjustTarget = [] { zf::Router::instance().to(Routes::studySettings); };
    inputs.onShare = [self, total = inputs.totalCount, correct, review, accuracy = inputs.accuracy] {
        if (self)
            self->shareTraditionalLearningAchievement(total, correct, review, accuracy);
    };
    replaceCompletion(m_completion, std::make_unique<LearningCompletion>(LearningCompletionData::create(std::move(inputs))));
    ++m_completionSerial;
    m_showCompletionPage = true;
    _changed();
    // Milestones the session reached are celebrated over the completion page, once it is up. Not
    // tied to the session: a page left within the half second still gets its milestones shown.
    zf::Clock::instance().singleShot(milestoneDelay, [] { checkMilestonesAfterCompletion(); });
}

void TraditionalLearningController::_saveInBackground()
{
    if (!m_data->hasUnsavedAnswers())
        return;
    // The upload logs and shows its own outcome; the page only notes a confirmation.
    launch(
        traditionalSaveKeepingAlive(m_data, m_bookId, std::nullopt),
        [this](bool confirmed) {
            if (confirmed)
                m_recordsSaved = true;
        },
        QStringLiteral("后台保存学习记录失败: "), false);
}

QCoro::Task<void> TraditionalLearningController::backAndSaveRecords()
{
    _saveInBackground();
    zf::Router::instance().back();
    co_return;
}

void TraditionalLearningController::didChangeAppLifecycleState(AppLifecycleState state)
{
    log(QStringLiteral("应用生命周期变化: ") + appLifecycleStateName(state));
    if (state == AppLifecycleState::paused)
        _saveOnAppBackground();
}

void TraditionalLearningController::_saveOnAppBackground()
{
    if (!m_data->hasUnsavedAnswers()) {
        log(m_data->isPracticeReview ? QStringLiteral("练习复习模式：跳过保存学习记录（应用进入后台）")
                                     : QStringLiteral("无答题记录，跳过保存（应用进入后台）"));
        return;
    }
    _saveInBackground();
}

QCoro::Task<void> TraditionalLearningController::restartReview()
{
    auto practice = restartPractice();
    co_await practice;
}

QCoro::Task<void> TraditionalLearningController::restartPractice()
{
    try {
        m_data->resetForPracticeReview();
        _resetLearningState();
        if (!m_data->learningWords.isEmpty()) {
            _regenerateQuestionsAndPreload();
            _changed();
        } else {
            auto load = _loadLearningWords();
            co_await load;
        }
    } catch (...) {
        log(QStringLiteral("重新开始失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("重新开始失败，请稍后重试"));
    }
}

void TraditionalLearningController::_resetLearningState()
{
    _setCurrentIndex(0);
    m_answer->reset();
    m_showCompletionPage = false;
}

void TraditionalLearningController::_regenerateQuestionsAndPreload()
{
    m_questions = m_data->convertWordsToQuestions();
    m_totalQuestions = int(m_questions.size());
    m_audio->startImmediatePreloading(m_data->learningWords);
    _autoPlayFirstQuestion();
}

QCoro::Task<void> TraditionalLearningController::playAudio()
{
    if (m_index.value() >= m_questions.size())
        co_return;
    const auto [text, language] = _spoken(m_questions.at(m_index.value()));
    _keepLearnersPlay();
    auto play = m_audio->playWordAudio(text, language);
    co_await play;
}

void TraditionalLearningController::_keepLearnersPlay()
{
    // A speaker tapped while the question's auto-play still gets ready (its pause, its fetch):
    // that auto-play would stop what the learner started and say the word again.
    m_spokenMoves.drop();
    m_audio->cancelPendingAutoPlay();
}

QCoro::Task<void> TraditionalLearningController::playExampleAudio()
{
    const auto word = m_data->getCurrentWordData(m_index.value());
    if (!word || !word->exampleSentence || word->exampleSentence->isEmpty())
        co_return;
    _keepLearnersPlay();
    auto play = m_audio->playExampleAudio(*word->exampleSentence);
    co_await play;
}

void TraditionalLearningController::onClose()
{
    m_data->pageClosed = true;
    m_lifecycleWorker.dispose();
    try {
        if (auto *t = traditionalTracker()) {
            t->stopTracking();
            zf::Container::instance().remove<LearningProgressTracker>();
        }
    } catch (...) {
        log(QStringLiteral("停止学习进度跟踪失败: ") + zf::errorText(std::current_exception()));
    }
    m_fastSwitchManager->dispose();
    m_nextTimer.cancel();
    m_answer->cancelReset();
    stopResultPageIndexListener();
    _saveLearningRecordsOnExitIfNeeded();
    // The data is not cleared here: the upload on its way still marks its answers confirmed in
    // the session's answer ledger (and so in the pending-answers file); cleared, the ledger would
    // be gone and the next start would send the same answers again. It goes with the upload.
    // The speech stops at once, not after the upload: a slow network must not keep the word
    // sounding over the page the learner went back to.
    closeTraditionalAudio(m_audio, m_speech);
    m_sentence->dispose();
    BaseController::onClose();
}

void TraditionalLearningController::_saveLearningRecordsOnExitIfNeeded()
{
    // The upload outlives the page; what it cannot get confirmed stays in the pending file.
    if (m_data->hasUnsavedAnswers())
        traditionalSaveKeepingAlive(m_data, m_bookId, std::nullopt);
    else if (m_recordsSaved)
        log(QStringLiteral("退出路径已保存过学习记录，跳过重复保存"));
}

QString TraditionalLearningController::progressText() const
{
    return QStringLiteral("%1/%2").arg(m_index.value() + 1).arg(std::min(int(m_questions.size()), m_totalQuestions));
}

QVariantMap TraditionalLearningController::questionMap() const
{
    if (m_index.value() < 0 || m_index.value() >= m_questions.size())
        return {};
    return TraditionalQuestionView::question(currentQuestion(), *this);
}

QVariantMap TraditionalLearningController::resultMap() const
{
    if (m_index.value() < 0 || m_index.value() >= m_questions.size())
        return {};
    const LearningQuestion &q = currentQuestion();
    // An answer state that cannot be restored shows as wrong, with the option the question marks
    // correct as the answer (the first only when none is marked): never a wrong option as the right one.
    const int selected = m_answer->selectedIndex().value_or(-1);
    const int correct = m_answer->correctIndex() ? *m_answer->correctIndex() : TraditionalAnswer::correctOptionOf(q, 0);
    return TraditionalQuestionView::result(q, *this, selected, correct,
                                           m_resultPage->wordId().isEmpty() ? getCurrentWordId() : m_resultPage->wordId());
}

QVariantMap TraditionalLearningController::statisticsMap() const { return getLearningStatistics(); }

QVariantMap TraditionalLearningController::emptyState() const { return TraditionalQuestionView::emptyState(m_emptyReason); }

void TraditionalLearningController::openStudySettings()
{
    // From the goal-reached page: back from the settings, a raised goal brings today's next words.
    const bool goalReached = m_emptyReason == LearningEmptyReason::dailyGoalCompleted && !m_data->isReviewMode;
    launch(
        zf::Router::instance().toForResult(Routes::studySettings),
        [this, goalReached](const QVariant &) {
            if (!goalReached || m_emptyReason != LearningEmptyReason::dailyGoalCompleted)
                return;
            const int goal = LearningGoalService::getDailyGoal();
            if (goal == m_dailyGoal)
                return;
            log(QStringLiteral("每日学习目标已调整为 %1，重新加载学习内容").arg(goal));
            m_dailyGoal = goal;
            m_totalQuestions = goal;
            launch(_loadLearningWords(), QStringLiteral("重新加载学习内容失败: "), false);
        },
        QStringLiteral("打开学习设置失败: "), false);
}

QCoro::Task<void> TraditionalLearningController::shareTraditionalLearningAchievement(int total, int correctCount,
                                                                                      bool isReview, double accuracy)
{
    try {
        auto shared = LearningShareService::sharePoster(correctCount, isReview, QStringLiteral("俄语学习成就"), total, accuracy);
        co_await shared;
    } catch (...) {
        log(QStringLiteral("分享失败: ") + zf::errorText(std::current_exception()));
        ToastUtils::showError(QStringLiteral("分享失败，请稍后重试"));
    }
}

void TraditionalLearningController::showQuestionFeedback()
{
    if (m_index.value() < 0 || m_index.value() >= m_questions.size())
        return;
    TraditionalQuestionView::showQuestionFeedback(currentQuestion(), isReviewMode());
}

void TraditionalLearningController::showResultFeedback()
{
    if (m_index.value() < 0 || m_index.value() >= m_questions.size())
        return;
    TraditionalQuestionView::showResultFeedback(currentQuestion(), *this, isReviewMode(), progressText());
}
