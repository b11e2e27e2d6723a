/*
 * Turns served words into groups and the learner's answers into uploads. Answers flow one way:
 * noteWord finds the word in the groups, has isWordCorrectlyAnswered judge it and records the
 * verdict in the ledger, and saveLearningRecord takes what is due from there and reports the
 * outcome back under a ticket. The ledger is created by the first noted answer from the session's
 * book and kind, so setSession has to come before that. Loading, saving and refreshing catch
 * exceptions and turn them into a log line and a plain result.
 */
#include "progressive_learning_data_service.h"

#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("ProgressiveLearningDataService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

QCoro::Task<std::optional<QList<LearningWordData>>> ProgressiveLearningDataService::loadLearningWords(int dailyGoal,
                                                                                                      bool isReviewMode,
                                                                                                      QString bookId)
{
    emptyReason.setValue(std::nullopt);
    try {
        // Stays false when no SpService is registered. The key is the user id followed directly by
        // the name, so each account has its own setting.
        bool random = false;
        if (auto *sp = zf::Container::instance().tryFind<SpService>())
            random = sp->getBool(UserManager::_instance().getUserid() + QStringLiteral("randomModeEnabled"), false);
        auto request = vocabularyApi.getLearningWords(dailyGoal, learningMode, random, isReviewMode, bookId);
        const auto response = co_await request;
        // A reply with code 2000 but no data counts as an empty list, so it ends as
        // noLearningContent and not as unknown.
        if (response.data && response.data->hasCode(2000)) {
            const QList<LearningWordData> words = response.data->data ? response.data->data->words : QList<LearningWordData>();
            log(QStringLiteral("成功获取 %1 个单词").arg(words.size()));
            if (words.isEmpty()) {
                emptyReason.setValue(LearningEmptyReason::noLearningContent);
                co_return std::nullopt;
            }
            co_return words;
        }
        const std::optional<int> code = response.data ? response.data->code : std::nullopt;
        const QString message = response.data ? response.data->message.value_or(QString()) : QString();
        log(QStringLiteral("API业务失败: code=%1, message=%2")
                .arg(code ? QString::number(*code) : QStringLiteral("null"),
                     message.isEmpty() ? QStringLiteral("加载学习内容失败") : message));
        // An empty optional equals no number, so a reply without a body or code fails each
        // comparison and ends as unknown.
        if (code == 6202 || code == 400)
            emptyReason.setValue(LearningEmptyReason::dailyGoalCompleted);
        else if (code == 2302)
            emptyReason.setValue(LearningEmptyReason::noReviewContent);
        else
            emptyReason.setValue(LearningEmptyReason::unknown);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("加载学习单词失败: ") + error);
        emptyReason.setValue(LearningEmptyReason::unknown);
    }
    // Reached after a refused request and after an exception; both have set emptyReason by now.
    co_return std::nullopt;
}

std::vector<ProgressiveLearningGroup> ProgressiveLearningDataService::createGroups(const QList<LearningWordData> &words,
                                                                                 int wordsPerGroup)
{
    // A size of zero or less would keep `start` from advancing, and the loop below would not end.
    const int size = std::max(1, wordsPerGroup);
    std::vector<ProgressiveLearningGroup> groups;
    for (qsizetype start = 0; start < words.size(); start += size) {
        ProgressiveWordList list;
        // The bound cuts the last group short: 7 words in groups of 3 start at 0, 3 and 6, and the
        // last runs to min(7, 9) = 7, one word. An empty list gives no group at all.
        for (qsizetype i = start; i < std::min(words.size(), start + size); ++i)
            list.append(ProgressiveLearningWord::create(words.at(i)));
        groups.emplace_back(std::move(list));
    }
    log(QStringLiteral("创建了 %1 组，共 %2 个单词").arg(groups.size()).arg(words.size()));
    return groups;
}

// A result that is not there yet is not `false`, so a stage the word has not reached does not
// count against it: `unknown` with a correct multiple choice and no spelling or matching result is
// correct so far. The order of the checks decides only which mistake is logged.
bool ProgressiveLearningDataService::isWordCorrectlyAnswered(const ProgressiveLearningWord &word)
{
    const QString name = QStringLiteral("单词 ") + word.wordData.word;
    if (!word.userChoice) {
        log(name + QStringLiteral(" 没有用户选择"));
        return false;
    }
    // Stage results are read for `unknown` alone; with another choice a wrong match leaves the
    // verdict correct.
    if (word.userChoice == UserChoice::unknown) {
        if (word.multipleChoiceCorrect == false) {
            log(name + QStringLiteral(" 四选一答错"));
            return false;
        }
        if (word.spellingCorrect == false) {
            log(name + QStringLiteral(" 拼写答错"));
            return false;
        }
        if (word.matchingCorrect == false) {
            log(name + QStringLiteral(" 对对碰答错"));
            return false;
        }
    }
    log(name + QStringLiteral(" 回答正确"));
    return true;
}

bool ProgressiveLearningDataService::isInteracted(const ProgressiveLearningWord &word)
{
    // Tests whether a result exists, not its value: a wrong answer is an interaction too.
    return word.userChoice || word.multipleChoiceCorrect || word.spellingCorrect || word.matchingCorrect;
}

void ProgressiveLearningDataService::setSession(QString bookId, bool isReviewMode)
{
    // The ledger takes both values when noteWord creates it and each upload request reads them
    // again, so set them before the first answer is noted.
    m_bookId = std::move(bookId);
    m_isReviewMode = isReviewMode;
}

void ProgressiveLearningDataService::noteWord(const std::vector<ProgressiveLearningGroup> &groups, const QString &wordId)
{
    // An empty id would match an entry that has none either and record its verdict under no id.
    if (wordId.isEmpty())
        return;
    for (const ProgressiveLearningGroup &group : groups) {
        for (const ProgressiveLearningWordPtr &word : *group.words) {
            // Goes on searching instead of giving up: if the id stands unanswered in group 1 and
            // answered in group 2, the verdict comes from group 2.
            if (word->wordData.id != wordId || !isInteracted(*word))
                continue;
            // Created only once there is an answer, which is why the other methods test the
            // pointer first. The user id is the one at this moment.
            if (!m_ledger)
                m_ledger = std::make_unique<LearningAnswerLedger>(learningMode, m_bookId, m_isReviewMode,
                                                                  UserManager::_instance().getUserid());
            // The verdict is worked out anew from all results at each call, so a word noted as
            // correct turns wrong when a later stage goes wrong.
            m_ledger->record(wordId, isWordCorrectlyAnswered(*word));
            return;
        }
    }
}

void ProgressiveLearningDataService::forgetWord(const QString &wordId)
{
    if (m_ledger)
        m_ledger->forget(wordId);
}

QCoro::Task<bool> ProgressiveLearningDataService::saveLearningRecord()
{
    // The batch is taken before the first wait: the upload is what the session held at the call.
    std::optional<LearningAnswerLedger::Batch> batch = m_ledger ? m_ledger->beginUpload() : std::nullopt;
    log(QStringLiteral("保存学习记录：本次会话交互单词=%1").arg(m_ledger ? m_ledger->answerCount() : 0));
    // Empty both when no answer was ever noted and when the ledger has nothing due.
    if (!batch) {
        log(QStringLiteral("没有有效的单词ID，跳过保存"));
        co_return false;
    }
    LearningAnswerLedger *ledger = m_ledger.get();
    // Words may be noted while the request is out; the ticket tells the ledger which upload the
    // reply belongs to.
    const int ticket = batch->ticket;
    bool confirmed = false;
    try {
        auto request = vocabularyApi.updateLearningRecords(batch->correctList, learningMode, m_isReviewMode,
                                                           batch->wordIds, m_bookId);
        const auto response = co_await request;
        // Confirmation is the flag in the reply's data; a missing body or a missing flag counts as
        // not confirmed.
        confirmed = response.data && response.data->data.value_or(false);
        // The ledger is told before the log and the toast, so its state does not wait on them.
        ledger->finishUpload(ticket, confirmed);
        if (confirmed) {
            log(QStringLiteral("学习记录保存成功：%1 个单词").arg(batch->wordIds.size()));
            ToastUtils::showSuccess(QStringLiteral("学习进度已保存"));
        } else {
            log(QStringLiteral("学习记录保存失败: ")
                + (response.data ? response.data->message.value_or(QString()) : response.statusMessage));
            ToastUtils::showWarning(QStringLiteral("学习进度保存失败，但不影响学习"));
        }
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        // Closes the batch as unconfirmed, as a refusal does. Here the learner sees no toast; the
        // failure is only logged.
        ledger->finishUpload(ticket, false);
        log(QStringLiteral("保存学习记录失败: ") + error);
    }
    co_return confirmed;
}

void ProgressiveLearningDataService::refreshVocabularyData(const QString &bookId)
{
    try {
        auto &container = zf::Container::instance();
        // With the controller registered only this one book is updated, and an empty id ends the
        // method without raising the event.
        if (auto *vocabulary = container.tryFind<VocabularyController>()) {
            if (bookId.isEmpty()) {
                log(QStringLiteral(" 无词书ID，跳过刷新（可能是空学习记录）"));
                return;
            }
            log(QStringLiteral("轻量级刷新：只更新词书 %1 的进度").arg(bookId));
            vocabulary->updateSingleBookProgress(bookId);
            return;
        }
        log(QStringLiteral("VocabularyController 未注册，使用事件机制刷新"));
        // This route carries no book id: listeners learn only that learning was completed.
        if (auto *completed = container.tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed")))
            completed->setValue(true);
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        log(QStringLiteral("刷新数据失败: ") + error);
    }
}
