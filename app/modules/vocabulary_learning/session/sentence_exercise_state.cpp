/*
 * Runs a sentence exercise from the filled bank through the single check to `_continue`. Each
 * change of the answer follows one pattern: take a `_shown` snapshot, alter the fields, then let
 * `_notifySince` refresh the bank model and emit the signals of what differs. `m_bankUsed` runs
 * parallel to `m_bankWords`, and a checked answer stays locked until `_start` resets it. Speech
 * runs in coroutines that the exercise does not wait for.
 */
#include "sentence_exercise_state.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "modules/vocabulary_learning/session/device_haptics.h"
#include "modules/vocabulary_learning/session/paced_task.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QPointer>

SentenceExerciseState::SentenceExerciseState(QObject *parent)
    : QObject(parent), m_speech(LearningSpeech::make()), m_bank(new VariantListModel({"word", "used"}, this))
{
}

SentenceExerciseState::~SentenceExerciseState() = default;

// QML has assigned the initial property values by now, so the exercise starts once with them;
// before this, `setWords` only stores the words.
void SentenceExerciseState::componentComplete()
{
    m_complete = true;
    _restart();
}

void SentenceExerciseState::setWords(const QStringList &words)
{
    if (words == m_correctWords)
        return;
    m_correctWords = words;
    emit wordsChanged();
    // New words in an exercise already set up start it over.
    if (m_complete)
        _restart();
}

// Unlike `setWords` it does not call `_restart`, so an override of `_restart` can use it without
// recursing.
void SentenceExerciseState::_takeWords(const QStringList &words)
{
    if (words == m_correctWords)
        return;
    m_correctWords = words;
    emit wordsChanged();
}

void SentenceExerciseState::setTranslation(const QString &translation)
{
    assignIfChanged(this, m_translation, translation, &SentenceExerciseState::wordsChanged);
}

void SentenceExerciseState::_start(const QStringList &bank)
{
    const Shown before = _shown();
    // Emptied before `_notifySince` fills it again, so no row of the previous exercise carries
    // over.
    m_bank->clear();
    m_bankWords = bank;
    m_bankUsed = QList<bool>(m_bankWords.size(), false);
    m_selectedWords.clear();
    m_isChecked = false;
    m_isCorrect = false;
    m_sentencePlays.drop();
    _notifySince(before);
    _preloadAudio();
}

void SentenceExerciseState::_preloadAudio()
{
    m_preload.reset();
    const QString sentence = sentenceText();
    if (sentence.isEmpty() || !m_speech)
        return;
    // Empty while the preload runs, then true or false; it is set after a failure too, since
    // `_playSentenceAudio` waits for a value. Being shared, it can still be written when the
    // exercise is gone or a newer preload has replaced it.
    auto done = std::make_shared<std::optional<bool>>();
    m_preload = done;
    // Everything is passed as a parameter because parameters are copied into the coroutine's
    // frame, whereas captures would die with the temporary lambda at the first suspension.
    [](std::shared_ptr<LearningSpeech> speech, QString text, std::shared_ptr<std::optional<bool>> done, QString tag) -> QCoro::Task<void> {
        bool ok = false;
        try {
            auto preload = speech->preloadAudio(text, QStringLiteral("ru"), speech->rate());
            ok = co_await preload;
        } catch (...) {
            const QString error = zf::errorText(std::current_exception());
            LogUtils::printLog(tag, QStringLiteral("音频预加载失败: ") + error);
        }
        *done = ok;
    }(m_speech, sentence, done, _logTag());
}

SentenceExerciseState::Shown SentenceExerciseState::_shown() const
{
    return {m_bankWords, m_selectedWords, m_isChecked, m_isCorrect, canSubmit(), buttonEnabled(), buttonText()};
}

void SentenceExerciseState::_notifySince(const Shown &before)
{
    QVariantList bank;
    for (int i = 0; i < m_bankWords.size(); ++i)
        bank.append(QVariantMap{{QStringLiteral("word"), m_bankWords.at(i)}, {QStringLiteral("used"), m_bankUsed.at(i)}});
    // The rows go in first, so handlers of the signals below find the model in step with the
    // answer.
    m_bank->setRows(bank);
    const Shown now = _shown();
    tellChanges(this, before, now,
                Told{&Shown::bankWords, &SentenceExerciseState::bankWordsChanged},
                Told{&Shown::selectedWords, &SentenceExerciseState::selectedWordsChanged},
                Told{&Shown::isChecked, &SentenceExerciseState::isCheckedChanged},
                Told{&Shown::isCorrect, &SentenceExerciseState::isCorrectChanged},
                Told{&Shown::canSubmit, &SentenceExerciseState::canSubmitChanged},
                Told{&Shown::buttonEnabled, &SentenceExerciseState::buttonEnabledChanged},
                Told{&Shown::buttonText, &SentenceExerciseState::buttonTextChanged});
}

void SentenceExerciseState::selectBankWord(int bankIndex)
{
    if (m_isChecked || bankIndex < 0 || bankIndex >= m_bankWords.size() || m_bankUsed.at(bankIndex))
        return;
    devicePulse(DevicePulse::light);
    const QString word = m_bankWords.at(bankIndex);
    _playWordAudio(word);
    const Shown before = _shown();
    m_selectedWords.append(word);
    m_bankUsed[bankIndex] = true;
    _notifySince(before);
}

void SentenceExerciseState::removeReconstructionWord(int index)
{
    if (m_isChecked || index < 0 || index >= m_selectedWords.size())
        return;
    devicePulse(DevicePulse::light);
    const Shown before = _shown();
    const QString word = m_selectedWords.takeAt(index);
    // Equal words are interchangeable: with the bank "и", "он", "и" all placed, removing either
    // "и" frees slot 0. One slot is freed per removed word, so used slots and answer words stay
    // equal in number.
    for (int i = 0; i < m_bankWords.size(); ++i) {
        if (m_bankUsed.at(i) && m_bankWords.at(i) == word) {
            m_bankUsed[i] = false;
            break;
        }
    }
    _notifySince(before);
}

void SentenceExerciseState::onReorderSelectedWords(int from, int to)
{
    if (m_isChecked || from == to || from < 0 || to < 0 || from >= m_selectedWords.size() || to >= m_selectedWords.size())
        return;
    devicePulse(DevicePulse::light);
    const Shown before = _shown();
    // `to` is the index after the move: moving 0 to 2 in a, b, c gives b, c, a.
    m_selectedWords.move(from, to);
    _notifySince(before);
}

// Compares place by place: for the sentence "я иду домой" and the answer "я домой иду" only chip 0
// is right.
bool SentenceExerciseState::chipCorrect(int index) const
{
    return index >= 0 && index < m_selectedWords.size() && index < m_correctWords.size()
        && m_correctWords.at(index) == m_selectedWords.at(index);
}

void SentenceExerciseState::handleButtonPress()
{
    if (m_isChecked) {
        _continue();
        return;
    }
    if (canSubmit())
        _checkAnswer();
}

void SentenceExerciseState::_checkAnswer()
{
    devicePulse(DevicePulse::medium);
    const Shown before = _shown();
    // Words are compared as text, so it does not matter which of two equal bank words was placed
    // first.
    m_isCorrect = _isAnsweredCorrect();
    m_isChecked = true;
    _notifySince(before);
    if (m_isCorrect) {
        _playSentenceAudio();
    } else {
        devicePulse(DevicePulse::heavy);
        emit shake();
    }
}

void SentenceExerciseState::hintTapped() { devicePulse(DevicePulse::light); }

QCoro::Task<void> SentenceExerciseState::_playSentenceAudio()
{
    const QString sentence = sentenceText();
    if (sentence.isEmpty() || !m_speech)
        co_return;
    // The local copy keeps the speech object alive to the end of playback, even if the exercise is
    // destroyed meanwhile.
    std::shared_ptr<LearningSpeech> speech = m_speech;
    const LatestRequest::Ticket play = m_sentencePlays.begin();
    // Waits for the sentence's preload when one is under way. A failed preload still speaks: it
    // only fetches ahead, and the button would otherwise stay mute for the whole question. A next
    // sentence set up meanwhile leaves this one unspoken.
    if (auto preload = m_preload) {
        while (!preload->has_value()) {
            // The order of the two tests matters: `m_sentencePlays` is a member and may be read
            // only once `whileAlive` has reported that the exercise still exists.
            if (!co_await whileAlive(this, pauseFor(std::chrono::milliseconds(20))) || !m_sentencePlays.isCurrent(play))
                co_return;
        }
    }
    try {
        auto speak = speech->speak(sentence, QStringLiteral("ru"), speech->rate());
        co_await speak;
    } catch (...) {
    }
}

void SentenceExerciseState::_playWordAudio(const QString &word)
{
    if (!m_speech)
        return;
    // Works on its own copies of the speech object and the text, so it can finish after the
    // exercise is gone; a failure to speak is ignored and the word stays placed.
    [](std::shared_ptr<LearningSpeech> speech, QString text) -> QCoro::Task<void> {
        try {
            auto speak = speech->speak(text, QStringLiteral("ru"), speech->rate());
            co_await speak;
        } catch (...) {
        }
    }(m_speech, word);
}
