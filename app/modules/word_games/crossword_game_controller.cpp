/*
 * Runs one visit to the crossword page: fetches words, has CrosswordPuzzle lay them out, and turns
 * taps and key presses into changes of the grid. The grid in m_puzzle is the state behind the
 * view; gridChanged refills the cell model from it, so a change stays invisible until that signal
 * goes out. Typing and deleting act on the word at m_selectedWordIndex, -1 meaning none. A letter
 * that solves the last open word leads to the completion dialog, whose answer deals the next
 * puzzle or closes the page.
 */
#include "crossword_game_controller.h"

#include "game_random.h"
#include "word_games_controller.h"
#include "word_games_pages.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include <QPointer>
#include <QScopeGuard>

namespace {

const QString kTag = QStringLiteral("CrosswordGameController");

} // namespace

CrosswordGameController::CrosswordGameController()
{
    connect(this, &CrosswordGameController::gridChanged, this, [this] { m_cellsModel.setRows(cellsView()); });
}

CrosswordGameController::~CrosswordGameController() = default;

void CrosswordGameController::onInit()
{
    BaseController::onInit();
    // The task is not awaited: the coroutine goes on by itself after onInit returns.
    startNewGame();
}

void CrosswordGameController::onClose()
{
    // Set before the base class closes, so a coroutine that resumes later stops at its m_closed
    // test instead of dealing a puzzle or closing the page again.
    m_closed = true;
    BaseController::onClose();
}

void CrosswordGameController::restart() { startNewGame(); }

QCoro::Task<void> CrosswordGameController::startNewGame()
{
    // A second tap on the app bar's action while the words come would fetch them again and deal
    // the board twice.
    if (m_fetchingWords)
        co_return;
    m_fetchingWords = true;
    // Clears the flag on every way out, early returns included; otherwise one failed fetch would
    // block later games. The QPointer covers a controller destroyed while the coroutine is
    // suspended.
    const auto fetched = qScopeGuard([self = QPointer<CrosswordGameController>(this)] {
        if (self)
            self->m_fetchingWords = false;
    });
    // The hub's start reports its own failures.
    const auto answer = co_await whileAlive(loadGameWords(wordCount));
    if (!answer || m_closed)
        co_return;
    const std::optional<QList<GameWord>> &words = *answer;
    if (!words) {
        closeGamePage(WordGamesPages::CrosswordGamePage);
        co_return;
    }
    generate(*words);
}

void CrosswordGameController::generate(const QList<GameWord> &words)
{
    m_puzzle = CrosswordPuzzle::generateBest(words, GameRandom::current());
    m_hasGrid = true;
    // An index from the last puzzle could lie outside the new word list. The score is left as it
    // is, so it adds up over the puzzles of a visit.
    m_selectedWordIndex = -1;
    LogUtils::printLog(kTag, QStringLiteral("最佳结果：生成了 %1 个单词").arg(m_puzzle.placedWords.size()));
    // selectWord emits gridChanged itself, so either branch refreshes the view once, before
    // puzzleDealt goes out.
    if (!m_puzzle.placedWords.isEmpty())
        selectWord(0);
    else
        emit gridChanged();
    emit puzzleDealt();
}

QVariantList CrosswordGameController::cellsView() const
{
    QVariantList view;
    if (!m_hasGrid)
        return view;
    // Flattened row by row: with twelve squares to a row, row 2, column 3 lands at index 2 * 12 +
    // 3 = 27.
    for (const QList<CrosswordCell> &row : m_puzzle.grid)
        for (const CrosswordCell &cell : row)
            view << QVariantMap{{QStringLiteral("input"), cell.input},
                                {QStringLiteral("isBlock"), cell.isBlock},
                                {QStringLiteral("isSelected"), cell.isSelected}};
    return view;
}

QString CrosswordGameController::clue() const
{
    if (m_selectedWordIndex < 0)
        return {};
    return m_puzzle.placedWords.at(m_selectedWordIndex).gameWord.translation;
}

QString CrosswordGameController::lengthText() const
{
    if (m_selectedWordIndex < 0)
        return {};
    return QStringLiteral("%1 个字母").arg(m_puzzle.placedWords.at(m_selectedWordIndex).length());
}

// The 32 keys leave out Ё; CrosswordPuzzle::matches takes Е in its place, so such words can still
// be solved.
QStringList CrosswordGameController::keyboardRows()
{
    return {QStringLiteral("ЙЦУКЕНГШЩЗХЪ"), QStringLiteral("ФЫВАПРОЛДЖЭ"), QStringLiteral("ЯЧСМИТЬБЮ")};
}

void CrosswordGameController::selectWord(int index)
{
    if (index < 0 || index >= m_puzzle.placedWords.size())
        return;
    m_selectedWordIndex = index;
    for (QList<CrosswordCell> &row : m_puzzle.grid)
        for (CrosswordCell &cell : row)
            cell.isSelected = false;
    const CrosswordWordInfo &word = m_puzzle.placedWords.at(index);
    for (int k = 0; k < word.length(); ++k)
        m_puzzle.grid[word.rowAt(k)][word.colAt(k)].isSelected = true;
    emit gridChanged();
}

void CrosswordGameController::onCellTap(int row, int col)
{
    if (row < 0 || col < 0 || row >= CrosswordPuzzle::size || col >= CrosswordPuzzle::size || !m_hasGrid)
        return;
    const CrosswordCell &cell = m_puzzle.grid[row][col];
    if (cell.isBlock || cell.wordIndices.isEmpty())
        return;
    if (cell.wordIndices.contains(m_selectedWordIndex)) {
        for (const int other : cell.wordIndices)
            if (other != m_selectedWordIndex) {
                selectWord(other);
                // Needed because selectWord has just changed m_selectedWordIndex: at a crossing of
                // words 0 and 2 with 2 selected, the loop picks 0 and, going on, would pick 2
                // again.
                return;
            }
        return;
    }
    selectWord(cell.wordIndices.first());
}

void CrosswordGameController::onInputChar(const QString &letter)
{
    if (m_selectedWordIndex < 0) {
        if (m_puzzle.placedWords.isEmpty()) {
            ToastUtils::showInfo(QStringLiteral("请先点击网格选择要填写的单词"));
            return;
        }
        selectWord(0);
    }
    const CrosswordWordInfo &word = m_puzzle.placedWords.at(m_selectedWordIndex);
    const QString typed = letter.toUpper();
    CrosswordCell *target = nullptr;
    for (int k = 0; k < word.length() && !target; ++k) {
        CrosswordCell &cell = m_puzzle.grid[word.rowAt(k)][word.colAt(k)];
        if (cell.input.isEmpty())
            target = &cell;
    }
    // With no empty square left, the first wrong letter is replaced: for ДОМ filled in as ДАМ,
    // typing О overwrites the А. A full and correct word yields no target.
    for (int k = 0; k < word.length() && !target; ++k) {
        CrosswordCell &cell = m_puzzle.grid[word.rowAt(k)][word.colAt(k)];
        if (!CrosswordPuzzle::matches(cell.input, cell.letter))
            target = &cell;
    }
    if (!target) {
        ToastUtils::showInfo(QStringLiteral("当前单词已填满"));
        return;
    }
    target->input = typed;
    _checkCurrentWord();
    emit gridChanged();
}

void CrosswordGameController::onDeleteChar()
{
    if (m_selectedWordIndex < 0)
        return;
    const CrosswordWordInfo &word = m_puzzle.placedWords.at(m_selectedWordIndex);
    for (int k = word.length() - 1; k >= 0; --k) {
        CrosswordCell &cell = m_puzzle.grid[word.rowAt(k)][word.colAt(k)];
        if (!cell.input.isEmpty()) {
            cell.input.clear();
            emit gridChanged();
            return;
        }
    }
}

void CrosswordGameController::_checkCurrentWord()
{
    CrosswordWordInfo &word = m_puzzle.placedWords[m_selectedWordIndex];
    bool right = true;
    for (int k = 0; k < word.length(); ++k) {
        const CrosswordCell &cell = m_puzzle.grid[word.rowAt(k)][word.colAt(k)];
        if (cell.input.isEmpty())
            return;
        right = right && CrosswordPuzzle::matches(cell.input, cell.letter);
    }
    // isSolved stays set after a delete, so retyping a solved word earns no second wordScore.
    if (!right || word.isSolved)
        return;
    word.isSolved = true;
    m_score += wordScore;
    emit scoreChanged();
    ToastUtils::showSuccess(QStringLiteral("正确！"));
    _checkGameComplete();
}

// Called only when a word has just become solved, so the dialog comes up once per puzzle.
void CrosswordGameController::_checkGameComplete()
{
    for (const CrosswordWordInfo &word : std::as_const(m_puzzle.placedWords))
        if (!word.isSolved)
            return;
    _showCompleteDialog();
}

QCoro::Task<void> CrosswordGameController::_showCompleteDialog()
{
    emit completeDialogShown();
    const std::optional<std::optional<bool>> next = co_await whileAlive(DialogUtils::showConfirmDialog(
        QStringLiteral("下一关"), QStringLiteral("得分: %1").arg(m_score), {}, QStringLiteral("恭喜通关"),
        QStringLiteral("退出"), false, false));
    if (!next || m_closed)
        co_return;
    // A dialog that ends without a choice counts as a no and closes the page.
    if (next->value_or(false))
        co_await startNewGame();
    else
        closeGamePage(WordGamesPages::CrosswordGamePage);
}
