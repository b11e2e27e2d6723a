#include "sentence_reconstruction_widget_state.h"

#include "global/services/haptic_feedback_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "container.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("SentenceReconstructionWidget");

enum class Pulse { light, medium, heavy };

void pulse(Pulse kind)
{
    try {
        auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>();
        if (!haptics)
            return;
        switch (kind) {
        case Pulse::light: haptics->device().lightImpact(); break;
        case Pulse::medium: haptics->device().mediumImpact(); break;
        case Pulse::heavy: haptics->device().heavyImpact(); break;
        }
    } catch (...) {
    }
}

} // namespace

SentenceReconstructionWidgetState::SentenceReconstructionWidgetState(QObject *parent)
    : QObject(parent), m_speech(LearningSpeech::make())
{
}

SentenceReconstructionWidgetState::~SentenceReconstructionWidgetState() = default;

void SentenceReconstructionWidgetState::componentComplete()
{
    m_complete = true;
    _initData();
    _preloadAudio();
    m_startTimeMs = zf::Clock::instance().nowMs();
}

void SentenceReconstructionWidgetState::setWords(const QStringList &words)
{
    if (words == m_correctWords)
        return;
    m_correctWords = words;
    emit wordsChanged();
    // A new exercise in a view already set up starts over.
    if (m_complete)
        componentComplete();
}

void SentenceReconstructionWidgetState::setTranslation(const QString &translation)
{
    if (translation == m_translation)
        return;
    m_translation = translation;
    emit wordsChanged();
}

void SentenceReconstructionWidgetState::_initData()
{
    SentenceReconstructionData data;
    for (int i = 0; i < m_correctWords.size(); ++i)
        data.words.append(SentenceWord{.text = m_correctWords.at(i), .originalIndex = i});
    m_bankWords.clear();
    for (const SentenceWord &word : data.getShuffledWords())
        m_bankWords.append(word.text);
    m_bankUsed = QList<bool>(m_bankWords.size(), false);
    m_selectedWords.clear();
    m_isChecked = false;
    m_isCorrect = false;
    emit changed();
}

void SentenceReconstructionWidgetState::_preloadAudio()
{
    m_preload.reset();
    const QString sentence = sentenceText();
    if (sentence.isEmpty() || !m_speech)
        return;
    auto done = std::make_shared<std::optional<bool>>();
    m_preload = done;
    [](std::shared_ptr<LearningSpeech> speech, QString text, std::shared_ptr<std::optional<bool>> done) -> QCoro::Task<void> {
        bool ok = false;
        try {
            auto preload = speech->preloadAudio(text, QStringLiteral("ru"), speech->rate());
            ok = co_await preload;
        } catch (const std::exception &error) {
            LogUtils::printLog(kTag, QStringLiteral("音频预加载失败: ") + QString::fromUtf8(error.what()));
        }
        *done = ok;
    }(m_speech, sentence, done);
}

QVariantList SentenceReconstructionWidgetState::bankUsedList() const
{
    QVariantList used;
    for (bool u : m_bankUsed)
        used.append(u);
    return used;
}

void SentenceReconstructionWidgetState::selectBankWord(int bankIndex)
{
    if (m_isChecked || bankIndex < 0 || bankIndex >= m_bankWords.size() || m_bankUsed.at(bankIndex))
        return;
    pulse(Pulse::light);
    const QString word = m_bankWords.at(bankIndex);
    _playWordAudio(word);
    m_selectedWords.append(word);
    m_bankUsed[bankIndex] = true;
    emit changed();
}

void SentenceReconstructionWidgetState::removeReconstructionWord(int index)
{
    if (m_isChecked || index < 0 || index >= m_selectedWords.size())
        return;
    pulse(Pulse::light);
    const QString word = m_selectedWords.takeAt(index);
    for (int i = 0; i < m_bankWords.size(); ++i) {
        if (m_bankUsed.at(i) && m_bankWords.at(i) == word) {
            m_bankUsed[i] = false;
            break;
        }
    }
    emit changed();
}

void SentenceReconstructionWidgetState::onReorderSelectedWords(int from, int to)
{
    if (m_isChecked || from == to || from < 0 || to < 0 || from >= m_selectedWords.size() || to >= m_selectedWords.size())
        return;
    pulse(Pulse::light);
    m_selectedWords.move(from, to);
    emit changed();
}

bool SentenceReconstructionWidgetState::chipCorrect(int index) const
{
    return index >= 0 && index < m_selectedWords.size() && index < m_correctWords.size()
        && m_correctWords.at(index) == m_selectedWords.at(index);
}

bool SentenceReconstructionWidgetState::_isAnsweredCorrect() const { return m_selectedWords == m_correctWords; }

SentenceReconstructionResult SentenceReconstructionWidgetState::_getResult() const
{
    return SentenceReconstructionResult::fromElapsed(m_isCorrect, (zf::Clock::instance().nowMs() - m_startTimeMs) * 1000);
}

void SentenceReconstructionWidgetState::handleButtonPress()
{
    if (m_isChecked) {
        const SentenceReconstructionResult result = _getResult();
        emit completed(result.isCorrect, result.timeSpentSeconds);
        return;
    }
    if (canSubmit())
        _checkAnswer();
}

void SentenceReconstructionWidgetState::_checkAnswer()
{
    pulse(Pulse::medium);
    m_isCorrect = _isAnsweredCorrect();
    m_isChecked = true;
    emit changed();
    if (m_isCorrect) {
        _playSentenceAudio();
    } else {
        pulse(Pulse::heavy);
        emit shake();
    }
}

void SentenceReconstructionWidgetState::hintTapped() { pulse(Pulse::light); }

QCoro::Task<void> SentenceReconstructionWidgetState::_playSentenceAudio()
{
    const QString sentence = sentenceText();
    if (sentence.isEmpty() || !m_speech)
        co_return;
    QPointer<SentenceReconstructionWidgetState> self(this);
    std::shared_ptr<LearningSpeech> speech = m_speech;
    // Waits for the sentence's preload when one is under way.
    if (auto preload = m_preload) {
        while (!preload->has_value()) {
            co_await zf::delay(std::chrono::milliseconds(20));
            if (!self)
                co_return;
        }
    }
    try {
        auto speak = speech->speak(sentence, QStringLiteral("ru"), speech->rate());
        co_await speak;
    } catch (...) {
    }
}

void SentenceReconstructionWidgetState::_playWordAudio(const QString &word)
{
    if (!m_speech)
        return;
    [](std::shared_ptr<LearningSpeech> speech, QString text) -> QCoro::Task<void> {
        try {
            auto speak = speech->speak(text, QStringLiteral("ru"), speech->rate());
            co_await speak;
        } catch (...) {
        }
    }(m_speech, word);
}
