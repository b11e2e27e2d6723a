/*
 * Orders the words into a chain, asks them one by one and judges each typed answer. A round runs
 * from initializeGame through _loadNextQuestion to submitAnswer, whose delayed step moves m_index
 * on and loads the next word, until the index reaches the end of m_chain and the results are
 * shown. Between an answer and the next word, m_isAnswered locks both typing and submitting.
 */
#include "word_chain_game.h"

#include "game_random.h"
#include "word_games_pages.h"

#include "clock.h"

namespace {

bool startsWith(const QString &word, const QString &letter)
{
    return word.left(1).toLower() == letter;
}

} // namespace

WordChainGame::WordChainGame() : SmallGame(WordGamesPages::WordChainGamePage) {}

QString WordChainGame::chainLetter(const QString &word)
{
    // Walks back from the end: "день" passes over ь and gives "н". ё is tested on its own because
    // its code lies outside the range а to я.
    for (qsizetype i = word.size() - 1; i >= 0; --i) {
        const QChar letter = word.at(i).toLower();
        const char16_t u = letter.unicode();
        const bool cyrillic = (u >= u'а' && u <= u'я') || u == u'ё';
        if (cyrillic && u != u'ь' && u != u'ъ' && u != u'ы')
            return QString(letter);
    }
    return {};
}

QList<GameWord> WordChainGame::chainOrder(const QList<GameWord> &words)
{
    QList<GameWord> left = words;
    QList<GameWord> chain;
    while (!left.isEmpty()) {
        qsizetype next = 0;
        if (!chain.isEmpty()) {
            const QString letter = chainLetter(chain.last().word);
            // An empty letter skips the search, as it would match an empty word, and next stays 0.
            // дом, кот, мама, ананас become дом, мама, ананас, кот: м and а find a word, с finds
            // none, so the first one left is taken.
            for (qsizetype i = 0; i < left.size() && !letter.isEmpty(); ++i) {
                if (startsWith(left.at(i).word, letter)) {
                    next = i;
                    break;
                }
            }
        }
        chain << left.takeAt(next);
    }
    return chain;
}

void WordChainGame::initializeGame()
{
    // A step still waiting from the round before would advance m_index in the new one and skip a
    // word.
    m_steps.cancelAll();
    m_startTime = zf::Clock::instance().now();
    m_index = 0;
    m_answered = 0;
    m_correct = 0;
    m_chain = chainOrder(words());
    emit statsChanged();
    _loadNextQuestion();
}

void WordChainGame::_loadNextQuestion()
{
    if (m_index >= m_chain.size()) {
        _showCompletionDialog();
        return;
    }
    const GameWord &word = m_chain.at(m_index);
    const bool firstLetter = GameRandom::current().coin();
    const QString previousLetter = m_index == 0 ? QString() : chainLetter(m_chain.at(m_index - 1).word);
    // Where the chain breaks, the previous letter would mislead, so the first letter is given
    // whatever the coin says.
    if (firstLetter || previousLetter.isEmpty() || !startsWith(word.word, previousLetter)) {
        m_hint = QStringLiteral("首字母: ") + word.word.left(1);
    } else {
        m_hint = QStringLiteral("前一个单词尾字母: ") + previousLetter;
    }
    m_word = word;
    m_input.clear();
    m_isAnswered = false;
    m_result.reset();
    emit inputChanged();
    emit questionChanged();
}

void WordChainGame::setInput(const QString &input)
{
    if (m_input == input || m_isAnswered)
        return;
    m_input = input;
    emit inputChanged();
}

bool WordChainGame::isRight(const QString &input, const QString &answer)
{
    return input.trimmed().toLower() == answer.toLower();
}

void WordChainGame::submitAnswer()
{
    if (!m_word || m_isAnswered || m_input.trimmed().isEmpty())
        return;
    const bool right = isRight(m_input, m_word->word);
    m_isAnswered = true;
    m_result = right;
    if (right)
        ++m_correct;
    ++m_answered;
    emit questionChanged();
    emit statsChanged();
    m_steps.after(pause, [this] {
        ++m_index;
        _loadNextQuestion();
    });
}

void WordChainGame::_showCompletionDialog()
{
    // Read before the dialog's delay, which is therefore not counted in the time shown; the pause
    // after the last answer is.
    const Elapsed time = elapsed();
    showDialog(completionDelay, QStringLiteral("🎉 游戏完成！"),
               {QStringLiteral("完成题目: %1").arg(m_answered), QStringLiteral("正确数: %1").arg(m_correct),
                QStringLiteral("准确率: %1%").arg(accuracy(m_correct, m_answered)),
                QStringLiteral("用时: %1分%2秒").arg(time.minutes).arg(time.seconds)},
               {QStringLiteral("返回"), QStringLiteral("再来一局")});
}
