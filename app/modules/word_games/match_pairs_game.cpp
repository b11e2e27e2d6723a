/*
 * Deals the words into levels, turns cards over and compares them two at a time. The board is the
 * card list plus the matched set and up to two selected indices; a card's face is derived from
 * these and never stored. A tap changes that state, emits the change that rebuilds the card model,
 * and leaves a delayed step to release the selection. A fully matched level leads to a dialog,
 * whose button loads the next level or shows the final result.
 */
#include "match_pairs_game.h"

#include "game_random.h"
#include "game_speech.h"
#include "word_games_pages.h"

#include "utils/log_utils.h"

#include "clock.h"

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("MatchPairsGame");

} // namespace

MatchPairsGame::MatchPairsGame() : SmallGame(WordGamesPages::MatchPairsGamePage)
{
    // Rows are rebuilt from the current state on each signal, so the state must be complete before
    // boardChanged is emitted.
    connect(this, &MatchPairsGame::boardChanged, this, [this] { m_cardsModel.setRows(cardsView()); });
}

void MatchPairsGame::initializeGame()
{
    // Comes first: a turn-back step left from the previous game would otherwise clear a selection
    // made in the new one.
    m_steps.cancelAll();
    m_startTime = zf::Clock::instance().now();
    m_level = 1;
    m_totalMoves = 0;
    m_levels = dealLevels(words());
    loadLevel(1);
}

void MatchPairsGame::loadLevel(int level)
{
    m_level = level;
    m_moves = 0;
    m_matched.clear();
    m_first.reset();
    m_second.reset();
    // With no words there are no levels, so level 1 is already out of range and the game goes
    // straight to the final dialog.
    if (level < 1 || level > m_levels.size()) {
        emit boardChanged();
        _showAllLevelsCompletedDialog();
        return;
    }
    m_levelWords = m_levels.at(level - 1);
    QList<GameCard> cards;
    for (const GameWord &word : std::as_const(m_levelWords)) {
        cards << GameCard{word, true, word.id};
        cards << GameCard{word, false, word.id};
    }
    GameRandom::current().shuffle(cards);
    m_cards = cards;
    // Emitted before boardDealt, so the model already holds the new cards when listeners hear of
    // the deal.
    emit boardChanged();
    emit boardDealt();
}

QList<QList<GameWord>> MatchPairsGame::dealLevels(const QList<GameWord> &words)
{
    QList<QList<GameWord>> levels;
    QList<GameWord> waiting = words;
    while (!waiting.isEmpty()) {
        QList<GameWord> level;
        QList<GameWord> later;
        // The first waiting word always enters the empty level, so the list shrinks each round and
        // the loop ends. With seven words where the second shares a sense with the first, level 1
        // takes words 1, 3, 4, 5, 6 and 7, and word 2 makes up level 2.
        for (const GameWord &word : std::as_const(waiting)) {
            const bool clash = std::any_of(level.cbegin(), level.cend(),
                                           [&word](const GameWord &dealt) { return dealt.sharesSenseWith(word); });
            if (level.size() < wordsPerLevel && !clash)
                level << word;
            else
                later << word;
        }
        levels << level;
        waiting = later;
    }
    return levels;
}

bool MatchPairsGame::isPair(const GameCard &a, const GameCard &b)
{
    if (a.isRussian == b.isRussian)
        return false;
    // Equal translations count as well as equal ids, because the player cannot tell two Chinese
    // cards with the same text apart.
    return a.pairKey == b.pairKey || a.word.translation == b.word.translation;
}

QVariantList MatchPairsGame::cardsView() const
{
    QVariantList view;
    for (int i = 0; i < m_cards.size(); ++i) {
        const bool matched = m_matched.contains(i);
        // An unset optional equals no index, so no card is selected by default.
        const bool selected = m_first == i || m_second == i;
        view << QVariantMap{{QStringLiteral("text"), m_cards.at(i).text()},
                            {QStringLiteral("isRussian"), m_cards.at(i).isRussian},
                            {QStringLiteral("faceUp"), matched || selected},
                            {QStringLiteral("matched"), matched},
                            {QStringLiteral("selected"), selected}};
    }
    return view;
}

void MatchPairsGame::tapCard(int index)
{
    if (index < 0 || index >= m_cards.size() || m_matched.contains(index) || m_first == index || m_second == index)
        return;
    // Spoken ahead of the selection checks, so a card tapped while two others are up is still
    // heard.
    _speakCard(index);
    if (!m_first) {
        m_first = index;
        emit boardChanged();
        return;
    }
    if (m_second)
        return; // a wrong pair is still face up: the card is only spoken
    m_second = index;
    // A move is a pair of turned cards, right or wrong: a level of 12 cards without a miss takes 6
    // moves.
    ++m_moves;
    const GameCard &a = m_cards.at(*m_first);
    const GameCard &b = m_cards.at(index);
    if (isPair(a, b)) {
        m_matched.insert(*m_first);
        m_matched.insert(index);
        // The last pair needs no release step, since loadLevel resets the selection. The total
        // grows only here, so an unfinished level adds nothing to it.
        if (m_matched.size() == m_cards.size()) {
            m_totalMoves += m_moves;
            emit boardChanged();
            _showLevelCompleteDialog();
            return;
        }
        emit boardChanged();
        // The selection is held during the pause, which keeps a third card from being turned; the
        // matched cards stay face up afterwards through the matched set.
        m_steps.after(matchPause, [this] {
            m_first.reset();
            m_second.reset();
            emit boardChanged();
        });
        return;
    }
    emit boardChanged();
    // These two are not in the matched set, so clearing the selection is what turns them face
    // down.
    m_steps.after(mismatchPause, [this] {
        m_first.reset();
        m_second.reset();
        emit boardChanged();
    });
}

void MatchPairsGame::_speakCard(int index)
{
    const GameCard &card = m_cards.at(index);
    const QString language = card.isRussian ? QStringLiteral("ru") : QStringLiteral("zh");
    const QString text = card.text();
    if (text.isEmpty())
        return;
    LogUtils::printLog(kTag, QStringLiteral("播放卡片发音: %1, 语言: %2").arg(text, language));
    speakWithoutWaiting(text, language, kTag, QStringLiteral("播放卡片发音失败: "), QStringLiteral("播放卡片发音异常: "));
}

void MatchPairsGame::_showLevelCompleteDialog()
{
    QStringList lines{QStringLiteral("本关移动次数: %1").arg(m_moves)};
    // The total already includes this level; on level 1 it would only repeat the line above.
    if (m_level >= 2)
        lines << QStringLiteral("总移动次数: %1").arg(m_totalMoves);
    const QString action = m_level < m_levels.size() ? QStringLiteral("下一关") : QStringLiteral("完成");
    showDialog(levelDialogDelay, QStringLiteral("🎉 第 %1 关完成！").arg(m_level), lines, {action});
}

void MatchPairsGame::_showAllLevelsCompletedDialog()
{
    // Read before the dialog's delay, so that the delay does not count as playing time.
    const Elapsed time = elapsed();
    showDialog(finalDialogDelay, QStringLiteral("🎉 恭喜完成所有关卡！"),
               {QStringLiteral("总用时: %1分%2秒").arg(time.minutes).arg(time.seconds),
                QStringLiteral("总移动次数: %1").arg(m_totalMoves), QStringLiteral("完成关卡数: %1").arg(m_level)},
               {QStringLiteral("返回"), QStringLiteral("再来一局")});
}

void MatchPairsGame::onDialogAction(const QString &action)
{
    // Actions are told apart by their button text, so these strings must equal those passed to
    // showDialog; other labels do nothing here.
    if (action == QStringLiteral("下一关"))
        loadLevel(m_level + 1);
    else if (action == QStringLiteral("完成"))
        _showAllLevelsCompletedDialog();
}
