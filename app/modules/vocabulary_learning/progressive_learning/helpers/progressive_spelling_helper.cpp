/*
 * Checks a typed spelling against the current word, records the result in the group and keeps the
 * input and result display for the view. submitAnswer() switches to showing the result, which
 * blocks further submissions until moveToNext(), skip() or retry() clears it. A right answer calls
 * the caller's `onNext` after a pause; a wrong one calls `onWrong` at once and speaks the word a
 * little later. The counter m_wordsLeft tells that delayed speech whether the learner has left the
 * word meanwhile.
 */
#include "progressive_spelling_helper.h"

#include "base/controller/assign_if_changed.h"

#include "utils/log_utils.h"

#include "clock.h"

#include <QRegularExpression>

namespace {

const QString kTag = QStringLiteral("SpellingHelper");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The characters a spelling may carry that do not count.
const QString kRemoved = QStringLiteral(".,!?;:«»\"'\\()[]{}<>/@#$%^&*_+=~`|-");

// Both arguments are taken by value, so the coroutine owns the text and keeps the speech object
// alive until speaking ends, even if the helper is gone. Errors are dropped, since the result on
// screen does not depend on the audio.
QCoro::Task<void> speakRussian(std::shared_ptr<LearningSpeech> speech, QString text)
{
    try {
        auto speak = speech->speak(text, QStringLiteral("ru"), speech->rate());
        co_await speak;
    } catch (...) {
    }
}

} // namespace

ProgressiveSpellingHelper::ProgressiveSpellingHelper(QObject *parent) : QObject(parent), m_speech(LearningSpeech::make()) {}

ProgressiveSpellingHelper::~ProgressiveSpellingHelper() = default;

void ProgressiveSpellingHelper::setUserInput(const QString &text)
{
    // The general changed() signal follows only a real change here, unlike in _setState(), which
    // emits it every time.
    if (assignIfChanged(this, m_userInput, text, &ProgressiveSpellingHelper::userInputChanged))
        emit changed();
}

void ProgressiveSpellingHelper::setShowResult(bool show)
{
    if (assignIfChanged(this, m_showResult, show, &ProgressiveSpellingHelper::showResultChanged))
        emit changed();
}

// Drops the ignored characters, then the outer spaces, then shrinks each inner run of whitespace
// to one space. A hyphen leaves no gap, so "кто-то" becomes "ктото".
QString ProgressiveSpellingHelper::_cleanInput(const QString &text)
{
    QString kept;
    kept.reserve(text.size());
    for (const QChar ch : text)
        if (!kRemoved.contains(ch))
            kept.append(ch);
    static const QRegularExpression spaces(QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // Has to follow the removal, which can itself create double spaces: "а - б" turns into "а",
    // two spaces and "б", and only then into "а б".
    return kept.trimmed().replace(spaces, QStringLiteral(" "));
}

bool ProgressiveSpellingHelper::isRightSpelling(const QString &answer, const QString &word)
{
    // Both sides get the same cleaning and lower-casing, so "Привет!" equals "привет". Letters are
    // not folded: "ё" and "е" remain different.
    return _cleanInput(answer).trimmed().toLower() == _cleanInput(word).trimmed().toLower();
}

// Returns whether the answer was right; false also stands for a missing word or an ignored repeat,
// and in those two cases neither callback runs.
bool ProgressiveSpellingHelper::submitAnswer(ProgressiveLearningGroup &group, const ProgressiveLearningWordPtr &word,
                                             std::function<void()> onNext, std::function<void()> onWrong)
{
    if (!word)
        return false;
    // Keeps a double tap from recording the answer twice or starting a second timer.
    if (m_showResult) {
        log(QStringLiteral("拼写结果显示中，忽略重复提交"));
        return false;
    }
    const QString answer = _cleanInput(m_userInput).trimmed().toLower();
    const QString right = _cleanInput(word->wordData.word).trimmed().toLower();
    const bool correct = answer == right;
    log(QStringLiteral("拼写检查: 用户输入=%1, 正确答案=%2 %3").arg(answer, right, correct ? QStringLiteral("✓") : QStringLiteral("✗")));
    log(QStringLiteral("提交拼写答案：停止当前音频播放"));
    if (m_speech)
        m_speech->stop();

    const QString id = word->wordData.id;
    const qsizetype at = std::find_if(group.words->cbegin(), group.words->cend(),
                                      [&](const ProgressiveLearningWordPtr &w) { return w->wordData.id == id; })
        - group.words->cbegin();
    // A word missing from the group is only logged; the result is still shown and the callbacks
    // still run.
    if (at < group.words->size())
        (*group.words)[at] = group.words->at(at)->copyWith(ProgressiveWordResults{.spellingCorrect = correct});
    else
        log(QStringLiteral(" 警告：在当前组中找不到单词 ") + word->wordData.word);

    // Comes after the group is updated, so a listener woken by these signals already finds the new
    // result there. The typed text stays visible beside it.
    _setState(m_userInput, true);
    if (correct) {
        // The pause leaves the result on screen for a moment. The helper does not reset itself
        // here; the display stays until one of the methods below is called.
        zf::Clock::instance().singleShot(rightPause, this, [onNext = std::move(onNext)] {
            if (onNext)
                onNext();
        });
    } else {
        if (onWrong)
            onWrong();
        const QString text = word->wordData.word;
        // If the count is 2 now and skip() makes it 3 before the delay ends, the word is not
        // spoken. retry() leaves it at 2, so the pronunciation still comes.
        const quint64 onWord = m_wordsLeft;
        zf::Clock::instance().singleShot(wrongSpeechDelay, this, [this, text, onWord] {
            // Moved on meanwhile: the word left is not spoken over the next one.
            if (!m_speech || m_wordsLeft != onWord)
                return;
            speakRussian(m_speech, text);
            log(QStringLiteral("答错，自动播放正确发音: ") + text);
        });
    }
    return correct;
}

void ProgressiveSpellingHelper::moveToNext()
{
    _resetState();
    log(QStringLiteral("移动到下一个拼写题"));
}

void ProgressiveSpellingHelper::skip()
{
    _resetState();
    log(QStringLiteral("用户选择跳过当前拼写题"));
}

// Clears input and result but does not count as leaving the word, so it bypasses _resetState().
void ProgressiveSpellingHelper::retry()
{
    _setState(QString(), false);
    log(QStringLiteral("用户选择再次拼写"));
}

void ProgressiveSpellingHelper::_resetState()
{
    // Raised first, so speech still waiting for the old word is already out of date when the
    // signals below go out.
    ++m_wordsLeft;
    _setState(QString(), false);
}

void ProgressiveSpellingHelper::_setState(const QString &input, bool show)
{
    assignIfChanged(this, m_userInput, input, &ProgressiveSpellingHelper::userInputChanged);
    assignIfChanged(this, m_showResult, show, &ProgressiveSpellingHelper::showResultChanged);
    // Sent once both fields have their new values, even if neither of them changed.
    emit changed();
}
