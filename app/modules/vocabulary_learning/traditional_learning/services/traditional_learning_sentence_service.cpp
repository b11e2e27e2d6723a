/*
 * Runs the step in which the words of an example sentence are put back in order. A start splits
 * the sentence and opens the exercise, the first result is held on show for a delay, and closing
 * clears the state before the caller's callback runs. Each start takes a new number, by which
 * delayed or outside close requests for an earlier exercise are recognised and ignored.
 */
#include "traditional_learning_sentence_service.h"

#include "utils/log_utils.h"

#include "error_text.h"

namespace {

const QString kTag = QStringLiteral("TraditionalLearningSentenceService");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

} // namespace

// Splits at spaces and numbers only the pieces it keeps, so the indexes have no gaps. "Я  люблю
// чай" with a double space gives Я 0, люблю 1, чай 2.
SentenceReconstructionData TraditionalLearningSentenceService::buildExercise(const QString &sentence,
                                                                             const QString &translation)
{
    SentenceReconstructionData data;
    data.id = QStringLiteral("reconstruction_%1").arg(zf::Clock::instance().nowMs());
    data.originalSentence = sentence;
    data.translation = translation;
    int index = 0;
    for (const QString &piece : sentence.split(u' ', Qt::SkipEmptyParts)) {
        const QString text = piece.trimmed();
        // A piece of other white space only (a tab between two spaces) is no word either.
        if (text.isEmpty())
            continue;
        data.words.append(SentenceWord{.text = text, .originalIndex = index++});
    }
    return data;
}

// True means the exercise is open; false tells the caller to go on without it.
bool TraditionalLearningSentenceService::startSentenceReconstruction(const LearningWordData &word)
{
    if (!word.exampleSentence || word.exampleSentence->isEmpty()) {
        log(QStringLiteral("当前单词没有例句，跳过句子重组"));
        return false;
    }
    try {
        SentenceReconstructionData data = buildExercise(*word.exampleSentence, word.exampleTranslation.value_or(QString()));
        // A sentence of white space only gives nothing to put in order: no step, the result page follows.
        if (data.words.isEmpty()) {
            log(QStringLiteral("例句没有可重组的单词，跳过句子重组"));
            return false;
        }
        // The old timer is stopped and the number raised before the new data goes in, so a close
        // meant for the previous exercise can't end this one.
        m_closeTimer.cancel();
        ++m_number;
        m_data = std::move(data);
        m_result.reset();
        m_show = true;
        log(QStringLiteral("开始句子重组练习"));
        if (onChanged)
            onChanged();
        return true;
    } catch (...) {
        log(QStringLiteral("开始句子重组练习失败: ") + zf::errorText(std::current_exception()));
        // Nothing of a failed start stays: the controller shows the result page.
        _clearFields();
        return false;
    }
}

// Stores the result, then closes and calls back after the delay. A result ignored because the
// exercise is closed or already answered does not get its callback called.
void TraditionalLearningSentenceService::onSentenceReconstructionCompleted(const SentenceReconstructionResult &result,
                                                                           std::function<void()> done)
{
    if (!m_show || !m_data) {
        log(QStringLiteral("句子重组练习已关闭，忽略完成结果"));
        return;
    }
    // The first result counts; a second tap within the delay changes nothing.
    if (m_result)
        return;
    try {
        m_result = result;
        log(QStringLiteral("句子重组练习完成: 正确=%1, 用时=%2秒")
                .arg(result.isCorrect ? QStringLiteral("true") : QStringLiteral("false"))
                .arg(result.timeSpentSeconds));
        if (onChanged)
            onChanged();
    } catch (...) {
        log(QStringLiteral("处理句子重组结果失败: ") + zf::errorText(std::current_exception()));
        // If announcing the result throws, the exercise closes at once instead of after the delay,
        // so the session still moves on.
        _close(done);
        return;
    }
    const int number = m_number;
    m_closeTimer = zf::Clock::instance().singleShot(closeDelay, [this, number, done = std::move(done)] {
        if (number != m_number || !m_data)
            return;
        _close(done);
    });
}

void TraditionalLearningSentenceService::skipSentenceReconstruction(std::function<void()> done)
{
    log(QStringLiteral("用户跳过句子重组练习"));
    // Stops a close already scheduled by a result, so that its callback doesn't run in addition to
    // this one.
    m_closeTimer.cancel();
    _close(done);
}

void TraditionalLearningSentenceService::closeIfCurrent(int number)
{
    // The number changes only at a start and still matches after a close, so the data is checked
    // as well.
    if (number != m_number || !m_data)
        return;
    dispose();
}

void TraditionalLearningSentenceService::dispose()
{
    // Noted before clearing, so listeners are told only if something was open and a repeated call
    // stays silent. They are told afterwards and see the cleared state.
    const bool had = m_show || m_data || m_result;
    _clearFields();
    if (had && onChanged)
        onChanged();
}

void TraditionalLearningSentenceService::_clearFields()
{
    m_closeTimer.cancel();
    m_show = false;
    m_data.reset();
    m_result.reset();
}

// The callback runs last, when the fields are already empty, so it can start the next exercise
// without having it cleared here.
void TraditionalLearningSentenceService::_close(const std::function<void()> &done)
{
    // The controller gets its callback whatever the clearing does.
    try {
        dispose();
    } catch (...) {
        log(QStringLiteral("关闭句子重组失败: ") + zf::errorText(std::current_exception()));
        _clearFields();
    }
    if (done)
        done();
}
