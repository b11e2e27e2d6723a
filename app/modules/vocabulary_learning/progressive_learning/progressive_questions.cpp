// The stage questions of the current word: built by the question service, published with no
// option picked, dropped when the word is passed over or the session ends.
#include "progressive_questions.h"

#include "progressive_session_state.h"
#include "utils/log_utils.h"

namespace {

// Holds at most one question each for listening, multiple choice and sentence, and turns them into
// maps for the views. Each preparation reads the current word from the shared session state, asks
// the question service for a question, and stores it only if one came back. The result tells the
// caller whether something was published, the word has no such question, or there was no word to
// ask about. A published question stays until it is replaced or dropped, even if the session's
// current word changes.
const QString kTag = QStringLiteral("ProgressiveLearningController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A question without a word gives an empty "word" entry, so the map always has its three keys.
QVariantMap questionMap(const ProgressiveLearningWordPtr &word, const QStringList &options, int correctIndex)
{
    return {{QStringLiteral("word"), word ? word->wordData.word : QString()},
            {QStringLiteral("options"), options},
            {QStringLiteral("correctIndex"), correctIndex}};
}

} // namespace

// The state is kept by reference and must outlive this object; the question service is owned here.
ProgressiveQuestions::ProgressiveQuestions(ProgressiveSessionState &state, std::shared_ptr<LearningSpeech> speech)
    : m_state(state), m_service(std::make_unique<ProgressiveLearningQuestionService>(std::move(speech)))
{
}

ProgressiveQuestions::Prepared ProgressiveQuestions::prepareListening()
{
    const ProgressiveLearningWordPtr word = m_state.currentWord();
    if (!word || !m_state.currentGroup())
        return Prepared::noWord;
    if (auto question = m_service->prepareListeningQuestion(word)) {
        m_listening = std::move(question);
        // -1 means nothing picked. It is reset together with the new question, otherwise the pick
        // made on the previous word would show on this one.
        m_selectedListeningIndex = -1;
        m_service->autoPlayListeningQuestion(word->wordData.word);
        return Prepared::published;
    }
    log(QStringLiteral("听音选词题目准备失败，自动跳过: ") + word->wordData.word);
    // Nothing is changed on this path: a question published earlier and its pick stay until clear
    // or one of the drops is called.
    return Prepared::unavailable;
}

void ProgressiveQuestions::cancelListeningPlay() { m_service->cancelListeningPlay(); }

ProgressiveQuestions::Prepared ProgressiveQuestions::prepareMultipleChoice()
{
    const ProgressiveLearningWordPtr word = m_state.currentWord();
    if (!word) {
        log(QStringLiteral("准备四选一题目失败：当前单词为空"));
        return Prepared::noWord;
    }
    if (!m_state.currentGroup())
        return Prepared::noWord;
    // Unlike the other two preparations, this one hands over all the session's groups, not just
    // the word.
    if (auto question = m_service->prepareMultipleChoiceQuestion(word, m_state.groups)) {
        m_multipleChoice = std::move(question);
        m_selectedMultipleChoiceIndex = -1;
        return Prepared::published;
    }
    log(QStringLiteral("四选一题目准备失败，自动跳过: ") + word->wordData.word);
    return Prepared::unavailable;
}

ProgressiveQuestions::Prepared ProgressiveQuestions::prepareSentence()
{
    const ProgressiveLearningWordPtr word = m_state.currentWord();
    if (!word || !m_state.currentGroup())
        return Prepared::noWord;
    if (auto question = m_service->prepareSentenceReconstructionQuestion(word)) {
        m_sentence = std::move(question);
        // Counts publications and is never reset, not even by clearAll. A first sentence gets 1;
        // if it is cleared and the same sentence is published again, that one gets 2, so a view
        // can tell the two apart although the words are equal.
        ++m_sentenceSerial;
        return Prepared::published;
    }
    log(QStringLiteral("当前单词没有例句，自动跳过: ") + word->wordData.word);
    return Prepared::unavailable;
}

void ProgressiveQuestions::clear(LearningStage stage)
{
    switch (stage) {
    case LearningStage::listening:
        m_listening.reset();
        m_selectedListeningIndex = -1;
        break;
    case LearningStage::multipleChoice:
        m_multipleChoice.reset();
        m_selectedMultipleChoiceIndex = -1;
        break;
    // Every other stage lands here, including those that have no question of their own. The
    // sentence has no pick to reset.
    default:
        m_sentence.reset();
        break;
    }
}

// After this the maps are empty while the selected indexes can still be read; clearAll resets
// those as well.
void ProgressiveQuestions::dropQuestions()
{
    m_listening.reset();
    m_multipleChoice.reset();
    m_sentence.reset();
}

void ProgressiveQuestions::clearAll()
{
    m_selectedListeningIndex = -1;
    m_selectedMultipleChoiceIndex = -1;
    dropQuestions();
}

// The index is stored as given, without a check against the options or that a question is
// published.
void ProgressiveQuestions::pick(LearningStage stage, int index)
{
    (stage == LearningStage::listening ? m_selectedListeningIndex : m_selectedMultipleChoiceIndex) = index;
}

QVariantMap ProgressiveQuestions::listeningMap() const
{
    if (!m_listening)
        return {};
    return questionMap(m_listening->word, m_listening->options, m_listening->correctIndex);
}

QVariantMap ProgressiveQuestions::multipleChoiceMap() const
{
    if (!m_multipleChoice)
        return {};
    return questionMap(m_multipleChoice->word, m_multipleChoice->options, m_multipleChoice->correctIndex);
}

QVariantMap ProgressiveQuestions::sentenceMap() const
{
    if (!m_sentence)
        return {};
    const SentenceReconstructionQuestion &question = *m_sentence;
    QVariantMap map{{QStringLiteral("words"), question.correctWords},
                    {QStringLiteral("shuffledWords"), question.shuffledWords},
                    {QStringLiteral("serial"), m_sentenceSerial}};
    // The key is left out when there is no translation, so a view must test for it rather than
    // expect an empty string.
    if (question.word && question.word->wordData.exampleTranslation)
        map.insert(QStringLiteral("translation"), *question.word->wordData.exampleTranslation);
    return map;
}

