/*
 * Loads the words of one session, turns each into a choice question, records the answers and
 * uploads them. The word list filled by a load feeds the questions, the lookups by text or index
 * and the audio preloads. Answers go into two parallel lists that the statistics and the
 * wrong-word list read, and outside practice also into a ledger that hands out batches for upload.
 * A confirmed upload is followed by a refresh of the book's progress. The session fields and the
 * ledger are shared across suspended coroutines, so code after a wait has to expect that they
 * changed.
 */
#include "traditional_learning_data_service.h"

#include "letter_replacement_helper.h"

#include "base/sp_service.h"
#include "speech/tts_preload_manager.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/vocabulary_learning/session/learning_speech_language.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "error_text.h"
#include "container.h"
#include "reactive.h"

#include <QPointer>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("TraditionalLearningDataService");
// This limit counts words, while the one below is passed along with a list of texts. A word with
// an example gives two texts, so twelve words make 12 to 24 items.
constexpr int kBatchPreloadWords = 12;
constexpr int kImmediatePreloads = 5;

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// Has the same keys as the filled statistics, so readers need no special case before the first
// answer.
QVariantMap zeroStatistics()
{
    return {{QStringLiteral("totalAnswered"), 0},
            {QStringLiteral("correctCount"), 0},
            {QStringLiteral("accuracy"), 0.0},
            {QStringLiteral("progress"), 0.0}};
}

// Both an absent and an empty example count as none; callers dereference the example only after
// this check.
bool dataHasExample(const LearningWordData &word) { return word.exampleSentence && !word.exampleSentence->isEmpty(); }

} // namespace

TraditionalLearningDataService::TraditionalLearningDataService() = default;

// The key is the user id directly followed by the switch name, so accounts on one device keep
// separate settings. Without a registered settings store the default given by the caller applies.
bool TraditionalLearningDataService::_switch(const QString &name, bool defaultValue) const
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        return defaultValue;
    return sp->getBool(UserManager::_instance().getUserid() + name, defaultValue);
}

bool TraditionalLearningDataService::isRandomModeEnabled() const { return _switch(QStringLiteral("randomModeEnabled"), false); }
bool TraditionalLearningDataService::isTraditionalLetterReplacementEnabled() const
{
    return _switch(QStringLiteral("traditionalLetterReplacementEnabled"), false);
}
bool TraditionalLearningDataService::isSpellingStageEnabled() const { return _switch(QStringLiteral("isSpellingStageEnabled"), false); }
bool TraditionalLearningDataService::isWrongWordsReviewEnabled() const
{
    // This switch is on until the user turns it off; the other switches here default to off.
    return _switch(QStringLiteral("wrongWordsReviewEnabled"), true);
}
bool TraditionalLearningDataService::isTraditionalQuestionAutoplayMuted() const
{
    return _switch(QStringLiteral("traditionalMuteQuestionAutoplay"), false);
}
bool TraditionalLearningDataService::isSimultaneousAudioEnabled() const
{
    return _switch(QStringLiteral("simultaneousAudioEnabled"), false);
}

// Returns true only when there are words to study. Of the refusals, an empty book id, a failed
// request and an exception show as a plain false, while the server's own answers also set one of
// the three flags that name the reason.
QCoro::Task<bool> TraditionalLearningDataService::loadLearningWords(std::optional<QString> bookId, int learningGoal)
{
    if (!bookId) {
        log(QStringLiteral("词书ID为空，跳过加载学习单词"));
        co_return false;
    }
    // Cleared before the request so that the reason of an earlier load can't be taken for the
    // result of this one. The held words are not cleared: they are replaced only by a non-empty
    // answer.
    isDailyGoalCompleted = false;
    hasNoReviewContent = false;
    hasNoLearningContent = false;
    // The load's notes are for the session's page: once it closed, a late answer tells nothing.
    try {
        auto request = vocabularyApi.getLearningWords(learningGoal, learningMode, isRandomModeEnabled(), isReviewMode, *bookId);
        const auto response = co_await request;
        // A missing status code reads as 0 and is refused like any other status but 200.
        if (response.statusCode.value_or(0) != 200) {
            if (!pageClosed)
                ToastUtils::showError(QStringLiteral("网络请求失败，请检查网络连接"));
            co_return false;
        }
        // An empty body carries no code: it is refused like any code other than 2000.
        const ApiResponse<LearningWordsResponse> envelope = response.data.value_or(ApiResponse<LearningWordsResponse>());
        if (envelope.hasCode(2000)) {
            // A success code with no data or an empty list falls through to the no-content result,
            // in review mode as well.
            if (envelope.data && !envelope.data->words.isEmpty()) {
                learningWords = envelope.data->words;
                _startPreloads();
                co_return true;
            }
            if (!pageClosed)
                ToastUtils::showInfo(QStringLiteral("暂无学习内容，请稍后再试"));
            hasNoLearningContent = true;
            co_return false;
        }
        if (isReviewMode) {
            if (envelope.hasCode(2302)) {
                // In a practice pass over words already held, having no reviews due is no
                // obstacle: the held list stays as it is and the load succeeds.
                if (isPracticeReview && !learningWords.isEmpty())
                    co_return true;
                if (!pageClosed)
                    ToastUtils::showInfo(QStringLiteral("暂无到期的复习单词，稍后再来试试～"));
                hasNoReviewContent = true;
                co_return false;
            }
            hasNoLearningContent = true;
            co_return false;
        }
        // Reached only in new-learning mode, because the review branch above returns in every
        // case. Either code is taken as the day's goal being done, with the server's message shown
        // when it has one.
        if (envelope.hasCode(6202) || envelope.hasCode(400)) {
            const QString message = envelope.message.value_or(QString());
            if (!pageClosed)
                ToastUtils::showInfo(message.isEmpty() ? QStringLiteral("此词书今日学习已完成") : message);
            isDailyGoalCompleted = true;
            co_return false;
        }
        hasNoLearningContent = true;
        co_return false;
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("加载学习单词异常: ") + error, QString(), kTag + QStringLiteral(".loadLearningWords"));
        if (!pageClosed)
            ToastUtils::showError(QStringLiteral("加载学习单词失败，请稍后重试"));
        co_return false;
    }
}

// Requests audio in two steps: the first word and its example at once at critical priority, then a
// batch over the leading words in a microtask, after the current call has gone on. Does nothing
// without a preload manager or words.
void TraditionalLearningDataService::_startPreloads() const
{
    auto *preloader = zf::Container::instance().tryFind<TtsPreloadManager>();
    if (!preloader || learningWords.isEmpty())
        return;
    const LearningWordData &first = learningWords.first();
    preloader->preload(first.word, learningSpeechLanguage(first.word), TtsPreloadPriority::critical);
    if (dataHasExample(first))
        preloader->preload(*first.exampleSentence, QStringLiteral("ru"), TtsPreloadPriority::critical);
    QList<QVariantMap> items;
    // The slice is simply shorter when fewer than twelve words are held. It starts at the first
    // word again, and each word's text is directly followed by its example, so the list keeps
    // study order.
    for (const LearningWordData &word : learningWords.mid(0, kBatchPreloadWords)) {
        items.append({{QStringLiteral("text"), word.word}, {QStringLiteral("language"), learningSpeechLanguage(word.word)}});
        if (dataHasExample(word))
            items.append({{QStringLiteral("text"), *word.exampleSentence}, {QStringLiteral("language"), QStringLiteral("ru")}});
    }
    // The microtask runs later, when the manager may already be destroyed; the guarded pointer
    // then reads as null. The items are captured by value, so a change to the word list meanwhile
    // doesn't affect them.
    QPointer<TtsPreloadManager> guarded(preloader);
    zf::Clock::instance().microtask([guarded, items] {
        if (!guarded || items.isEmpty())
            return;
        LogUtils::printLog(kTag, QStringLiteral("批量预加载启动: %1 个音频（前5个高优先级）").arg(items.size()));
        guarded->preloadLearningWords(items, kImmediatePreloads);
    });
}

// Builds one of two forms. With letter replacement on, a Russian word is asked by its translation
// and the options are spellings of it. Otherwise the word itself is shown and the options builder
// picks the answers from the whole session list, so the result depends on the other held words
// too.
LearningQuestion TraditionalLearningDataService::questionFor(const LearningWordData &word) const
{
    LearningQuestion question;
    question.wordId = word.id;
    const bool russian = isRussianLearningText(word.word);
    if (russian && isTraditionalLetterReplacementEnabled()) {
        for (const QString &variant : LetterReplacementHelper::generateOptionsWithVariants(word.word)) {
            // An option is correct when it equals the word exactly, and only that option carries
            // the translation as its explanation.
            const bool correct = variant == word.word;
            question.options.append(LearningOption{
                .text = variant, .isCorrect = correct,
                .explanation = correct ? std::optional<QString>(word.translation) : std::nullopt});
        }
        question.questionText = word.translation;
        question.questionLanguage = QStringLiteral("zh");
        question.instruction = QStringLiteral("选择正确的俄语拼写");
        // Set only for spelling questions; the other form leaves it at its default.
        question.correctSpelling = word.word;
        return question;
    }
    question.options = _optionsBuilder.buildOptionsForWord(learningWords, word);
    question.questionText = word.word;
    question.questionLanguage = russian ? QStringLiteral("ru") : QStringLiteral("zh");
    question.instruction = russian ? QStringLiteral("选择正确的中文翻译") : QStringLiteral("选择正确的俄语单词");
    return question;
}

QList<LearningQuestion> TraditionalLearningDataService::convertWordsToQuestions() const
{
    return convertWrongWordsToQuestions(learningWords);
}

// Gives one question per word in the same order, so an index into the result is also an index into
// the given list.
QList<LearningQuestion> TraditionalLearningDataService::convertWrongWordsToQuestions(const QList<LearningWordData> &words) const
{
    QList<LearningQuestion> questions;
    questions.reserve(words.size());
    for (const LearningWordData &word : words)
        questions.append(questionFor(word));
    return questions;
}

// Keeps one entry per word, at the position of its first answer. For wrong then right, a review
// session computes false && true and stays wrong, while a new-learning session overwrites the
// entry and ends up right.
void TraditionalLearningDataService::recordAnswerResult(const QString &wordId, bool correct)
{
    // The two lists are parallel: the position of an id is the position of its verdict. Add to or
    // clear both together.
    const qsizetype at = answeredWordIds.indexOf(wordId);
    bool verdict = correct;
    if (at < 0) {
        answeredWordIds.append(wordId);
        answerResults.append(correct);
    } else {
        if (isReviewMode)
            verdict = answerResults.at(at) && correct;
        answerResults[at] = verdict;
    }
    // The ledger gets the merged verdict, not the raw answer, so the upload agrees with the
    // statistics. Practice answers change the lists only.
    if (!isPracticeReview)
        _ledgerFor().record(wordId, verdict);
}

// Created on the first recorded answer, from the book, mode and user set at that moment. These
// must therefore be in place before answering starts; a later change to them does not rebuild the
// ledger.
LearningAnswerLedger &TraditionalLearningDataService::_ledgerFor()
{
    if (!m_ledger)
        m_ledger = std::make_unique<LearningAnswerLedger>(learningMode, bookId.value_or(QString()), isReviewMode,
                                                          UserManager::_instance().getUserid());
    return *m_ledger;
}

QList<LearningWordData> TraditionalLearningDataService::getWrongAnsweredWords() const
{
    QList<LearningWordData> wrong;
    for (qsizetype i = 0; i < answeredWordIds.size(); ++i) {
        // A missing verdict reads as false, so its word would count as wrong.
        if (answerResults.value(i, false))
            continue;
        const QString &id = answeredWordIds.at(i);
        const auto found = std::find_if(learningWords.begin(), learningWords.end(),
                                        [&](const LearningWordData &word) { return word.id == id; });
        // Answers refer to words by id only, so a word taken out of the list since its answer has
        // nothing to return and is skipped.
        if (found == learningWords.end()) {
            log(QStringLiteral("警告：找不到错题对应的单词数据: wordId=") + id);
            continue;
        }
        wrong.append(*found);
    }
    return wrong;
}

// Accuracy is measured against the answered words, progress against the given total. With 4
// answered, 3 of them right and a total of 10, accuracy is 3/4 = 0.75 and progress 4/10 = 0.4.
QVariantMap TraditionalLearningDataService::_statistics(int total) const
{
    if (answeredWordIds.isEmpty())
        return zeroStatistics();
    const int answered = int(answeredWordIds.size());
    const int correct = int(std::count(answerResults.begin(), answerResults.end(), true));
    return {{QStringLiteral("totalAnswered"), answered},
            {QStringLiteral("correctCount"), correct},
            {QStringLiteral("accuracy"), answerResults.isEmpty() ? 0.0 : double(correct) / double(answerResults.size())},
            // Every question may have been slashed after its answer: no total, no progress.
            {QStringLiteral("progress"), total > 0 ? double(answered) / double(total) : 0.0}};
}

// Once first-pass figures are saved they are returned unchanged and the total is ignored, so a
// practice pass can't alter them.
QVariantMap TraditionalLearningDataService::getLearningStatistics(int total) const
{
    return firstLearningStatistics ? *firstLearningStatistics : _statistics(total);
}

// Computes from the current lists even when a snapshot exists, and replaces it. Call it before the
// practice reset, which empties those lists.
void TraditionalLearningDataService::saveFirstLearningStatistics(int total) { firstLearningStatistics = _statistics(total); }

bool TraditionalLearningDataService::hasUnsavedAnswers() const { return m_ledger && m_ledger->hasDue(); }

// Takes a batch from the ledger, sends it and reports the outcome under the batch's ticket. The
// parameter hides the member of the same name, so the upload goes to the book the caller names.
// False means either that nothing was sent or that the server did not confirm.
QCoro::Task<bool> TraditionalLearningDataService::saveLearningRecords(std::optional<QString> bookId,
                                                                     std::optional<QString> customSuccessMessage)
{
    std::optional<LearningAnswerLedger::Batch> batch;
    // The book id is tested first so that no batch is marked as on its way when it can't be sent.
    if (bookId && m_ledger)
        batch = m_ledger->beginUpload();
    if (!batch) {
        log(QStringLiteral("跳过保存学习记录: bookId=%1, 已答=%2, 练习模式=%3, 待上传=无")
                .arg(bookId.value_or(QStringLiteral("null")))
                .arg(answeredWordIds.size())
                .arg(isPracticeReview));
        pendingRefreshBookId.reset();
        co_return false;
    }
    LearningAnswerLedger *ledger = m_ledger.get();
    const int ticket = batch->ticket;
    bool confirmed = false;
    // Read by the progress refresh after the upload, which has no parameter of its own for the
    // book.
    pendingRefreshBookId = bookId;
    try {
        auto request = vocabularyApi.updateLearningRecords(batch->correctList, learningMode, isReviewMode, batch->wordIds, *bookId);
        const auto response = co_await request;
        // Confirmation needs a body whose data is true; a missing body or value counts as a
        // failure.
        confirmed = response.data && response.data->data.value_or(false);
        // The session may have started afresh while the upload was on its way.
        if (ledger == m_ledger.get())
            ledger->finishUpload(ticket, confirmed);
        if (confirmed) {
            log(QStringLiteral("学习记录保存成功"));
            ToastUtils::showSuccess(customSuccessMessage.value_or(QStringLiteral("学习进度已保存")));
            auto refresh = _refreshBookProgress();
            co_await refresh;
        } else {
            log(QStringLiteral("学习记录保存失败: ")
                + (response.data ? response.data->message.value_or(QString()) : response.statusMessage));
            ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
        }
    } catch (...) {
        // Ends the batch as unconfirmed, so its answers don't stay marked as on their way.
        if (ledger == m_ledger.get())
            ledger->finishUpload(ticket, false);
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("保存学习记录异常: ") + error, QString(), kTag + QStringLiteral(".saveLearningRecords"));
        ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
    }
    co_return confirmed;
}

// Updates the book through the vocabulary controller when one is registered, otherwise raises a
// shared flag if that exists. Exceptions are logged and go no further, so a failed refresh doesn't
// turn a confirmed upload into a failed one.
QCoro::Task<void> TraditionalLearningDataService::_refreshBookProgress()
{
    try {
        auto &container = zf::Container::instance();
        if (auto *vocabulary = container.tryFind<VocabularyController>()) {
            if (pendingRefreshBookId && !pendingRefreshBookId->isEmpty()) {
                auto update = vocabulary->updateSingleBookProgress(*pendingRefreshBookId);
                co_await update;
            } else {
                log(QStringLiteral("没有需要刷新的词书进度"));
            }
        } else {
            log(QStringLiteral("VocabularyController 未注册，使用事件机制刷新"));
            if (auto *completed = container.tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
                completed->setValue(true);
        }
    } catch (...) {
        LogUtils::printErrorStack(zf::errorText(std::current_exception()), QString(), kTag + QStringLiteral("._refreshBookProgress"));
    }
    // Runs after success and failure alike; a failed refresh is not kept for another try.
    pendingRefreshBookId.reset();
}

// Empties the answer lists but keeps the words, the saved first-pass statistics and the ledger, so
// first-pass answers still waiting can be uploaded during practice.
void TraditionalLearningDataService::resetForPracticeReview()
{
    answeredWordIds.clear();
    answerResults.clear();
    isPracticeReview = true;
}

void TraditionalLearningDataService::clearAllData()
{
    answeredWordIds.clear();
    answerResults.clear();
    learningWords.clear();
    firstLearningStatistics.reset();
    // Unconfirmed answers stay in the pending-answers file for the next session start.
    m_ledger.reset();
}

// An index outside the list gives no value, which also covers an empty list. The word is returned
// as a copy and stays valid when the list changes.
std::optional<LearningWordData> TraditionalLearningDataService::getCurrentWordData(int index) const
{
    if (index < 0 || index >= learningWords.size())
        return std::nullopt;
    return learningWords.at(index);
}

QString TraditionalLearningDataService::getCurrentWordId(int index) const
{
    const auto word = getCurrentWordData(index);
    return word ? word->id : QString();
}

// Compares the text exactly, case included, and takes the first of several equal words. The
// pointer leads into the held list and is valid only until that list changes, so use it at once
// and don't keep it across a wait.
const LearningWordData *TraditionalLearningDataService::_wordByText(const QString &word) const
{
    const auto found = std::find_if(learningWords.begin(), learningWords.end(),
                                    [&](const LearningWordData &w) { return w.word == word; });
    return found == learningWords.end() ? nullptr : &*found;
}

// No value means either that the word isn't held or that it has no pronunciation; the three
// lookups below work alike.
std::optional<QString> TraditionalLearningDataService::getPronunciationFromAPI(const QString &word) const
{
    const LearningWordData *w = _wordByText(word);
    return w ? w->pronunciation : std::nullopt;
}
std::optional<QString> TraditionalLearningDataService::getExampleSentenceFromAPI(const QString &word) const
{
    const LearningWordData *w = _wordByText(word);
    return w ? w->exampleSentence : std::nullopt;
}
std::optional<QString> TraditionalLearningDataService::getExampleTranslationFromAPI(const QString &word) const
{
    const LearningWordData *w = _wordByText(word);
    return w ? w->exampleTranslation : std::nullopt;
}
std::optional<QString> TraditionalLearningDataService::getPartOfSpeechFromAPI(const QString &word) const
{
    const LearningWordData *w = _wordByText(word);
    return w ? w->partOfSpeech : std::nullopt;
}

// Falls back from the description to the explanation, then to a sentence made from the part of
// speech and the translation. For 名词 and 书 that gives 这是一个名词，表示"书"。 An unknown word, or one with
// none of the three, gets the fixed text.
QString TraditionalLearningDataService::getExplanationFromAPI(const QString &word) const
{
    const LearningWordData *w = _wordByText(word);
    if (!w)
        return QStringLiteral("暂无详细解释");
    if (w->description)
        return *w->description;
    if (w->explanation)
        return *w->explanation;
    if (w->partOfSpeech)
        return QStringLiteral("这是一个") + *w->partOfSpeech + QStringLiteral("，表示\"") + w->translation + QStringLiteral("\"。");
    return QStringLiteral("暂无详细解释");
}
