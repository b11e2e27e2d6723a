/*
 * Takes the words one by one, splits each into shuffled tiles and compares the placed ones with
 * the word. Tiles and placed letters together always hold the word's characters, as each move
 * shifts one from one list to the other. Taps and hints end in the same check, which either counts
 * the word and loads the next after a pause, or schedules a reshuffle. A flag blocks input between
 * a solve and the next word, and tickets make outdated reshuffles and feedback timers do nothing.
 */
#include "puzzle_game.h"

#include "game_random.h"
#include "word_games_pages.h"

#include "clock.h"

PuzzleGame::PuzzleGame() : SmallGame(WordGamesPages::PuzzleGamePage)
{
    // canUndo depends on the placed letters as well as the solved flag, so each letter change must
    // announce it too.
    connect(this, &PuzzleGame::lettersChanged, this, &PuzzleGame::canUndoChanged);
}

void PuzzleGame::_setSolvedPending(bool pending)
{
    if (m_solvedPending == pending)
        return;
    m_solvedPending = pending;
    emit canUndoChanged();
}

int PuzzleGame::tileSizeFor(int length)
{
    if (length <= 5)
        return 52;
    if (length <= 8)
        return 46;
    if (length <= 11)
        return 40;
    return 36;
}

void PuzzleGame::initializeGame()
{
    m_steps.cancelAll();
    _setSolvedPending(false);
    m_startTime = zf::Clock::instance().now();
    m_index = 0;
    m_solved = 0;
    m_hints = 0;
    m_feedback.clear();
    emit feedbackChanged();
    emit statsChanged();
    _loadNextWord();
}

void PuzzleGame::_shuffleTiles()
{
    m_tiles.clear();
    // One tile per UTF-16 unit, so a space, hyphen or combining stress mark in the word gets its
    // own tile and must be placed as well.
    for (const QChar c : m_word->word)
        m_tiles << QString(c);
    GameRandom::current().shuffle(m_tiles);
    m_placed.clear();
    emit lettersChanged();
}

void PuzzleGame::_loadNextWord()
{
    if (m_index >= words().size()) {
        // The last word stays solved on the board under the dialog, and after it is dismissed.
        _showCompletionDialog();
        return;
    }
    // Lifted only once another word is sure to follow; after the last word the flag stays set and
    // the board takes no input.
    _setSolvedPending(false);
    m_word = words().at(m_index);
    emit wordChanged();
    _shuffleTiles();
}

void PuzzleGame::selectLetter(int position)
{
    if (!m_word || m_solvedPending || position < 0 || position >= m_tiles.size() || m_placed.size() >= m_word->word.size())
        return;
    m_placed << m_tiles.takeAt(position);
    emit lettersChanged();
    _checkCompletion();
}

void PuzzleGame::_checkCompletion()
{
    const QString answer = m_placed.join(QString());
    if (answer == m_word->word) {
        // Undone and put right in the pause of a wrong answer: its reshuffle no longer applies.
        m_reshuffles.drop();
        _setSolvedPending(true);
        ++m_solved;
        // Advanced at once and not in the delayed step, so the step only has to load whatever the
        // index points to.
        ++m_index;
        emit statsChanged();
        _showFeedback(QStringLiteral("✅ 正确！"), true, rightFeedback);
        m_steps.after(pause, [this] { _loadNextWord(); });
        return;
    }
    // A shorter answer is merely unfinished and passes without feedback: for "дом", "дм" does
    // nothing while "дмо" is reported as wrong.
    if (answer.size() == m_word->word.size()) {
        _showFeedback(QStringLiteral("❌ 错误，请重试"), false, wrongFeedback);
        // Undo in the pause does not stop the reshuffle; a new full answer in it takes the pause
        // over, so only the answer that stands is reshuffled, a full pause after it was given.
        const LatestRequest::Ticket reshuffle = m_reshuffles.begin();
        m_steps.after(pause, [this, reshuffle] {
            if (m_reshuffles.isCurrent(reshuffle))
                _shuffleTiles();
        });
    }
}

void PuzzleGame::removeLastLetter()
{
    if (m_placed.isEmpty() || m_solvedPending)
        return;
    // The letter returns to the end of the tiles, not to the place it was taken from.
    m_tiles << m_placed.takeLast();
    emit lettersChanged();
}

void PuzzleGame::useHint()
{
    if (!m_word || m_solvedPending || m_placed.size() >= m_word->word.size())
        return;
    ++m_hints;
    // The next character is chosen by the number of letters placed: with "м" placed for "мама",
    // the hint needs index 1, "а", and takes the first such tile.
    const QString needed(m_word->word.at(m_placed.size()));
    const qsizetype tile = m_tiles.indexOf(needed);
    if (tile >= 0) {
        m_placed << m_tiles.takeAt(tile);
        emit lettersChanged();
    }
    emit statsChanged();
    // A hint can place the last letter, so it must be able to finish the word like a tap.
    _checkCompletion();
}

void PuzzleGame::_showFeedback(const QString &text, bool right, std::chrono::milliseconds duration)
{
    m_feedback = text;
    m_feedbackRight = right;
    // Starting a new ticket retires the earlier message's timer, which would otherwise clear this
    // text too soon.
    const LatestRequest::Ticket shown = m_feedbacks.begin();
    emit feedbackChanged();
    m_steps.after(duration, [this, shown] {
        if (!m_feedbacks.isCurrent(shown))
            return;
        m_feedback.clear();
        emit feedbackChanged();
    });
}

void PuzzleGame::_showCompletionDialog()
{
    // The time is fixed before the dialog's delay, but the pause after the last solve has already
    // passed by then.
    const Elapsed time = elapsed();
    showDialog(completionDelay, QStringLiteral("🎉 恭喜完成！"),
               {QStringLiteral("完成单词: %1").arg(m_solved), QStringLiteral("用时: %1分%2秒").arg(time.minutes).arg(time.seconds),
                QStringLiteral("使用提示: %1 次").arg(m_hints)},
               {QStringLiteral("返回"), QStringLiteral("再来一局")});
}
