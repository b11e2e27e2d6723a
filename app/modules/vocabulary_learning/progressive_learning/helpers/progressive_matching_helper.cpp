/*
 * Runs a matching board: it deals the cards, turns taps into pairings, judges them and writes the
 * outcome back to the group. The central state is the board's `matches`, which maps the pair index
 * of a Russian card to the pair index of the Chinese card it was joined with; card looks, counts
 * and completion are all derived from it. Methods that change the board take a _shown() snapshot
 * first, make their changes, and finish with _triggerGameRefresh(), which updates the card rows
 * and signals the differences. A wrong pairing also starts a timer that later removes it, guarded
 * by a pairing number.
 */
#include "progressive_matching_helper.h"

#include "modules/vocabulary_learning/session/device_haptics.h"
#include "modules/vocabulary_learning/session/tell_changes.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

const QString kTag = QStringLiteral("MatchingHelper");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A random permutation of 0 to n-1, read as "card position to pair index". With {2, 0, 1}, card 0
// shows pair 2 and card 1 shows pair 0.
QList<int> shuffledIndices(int n)
{
    QList<int> order;
    for (int i = 0; i < n; ++i)
        order.append(i);
    std::shuffle(order.begin(), order.end(), *QRandomGenerator::global());
    return order;
}

// Equal indices are right without a bounds check, so callers pass indices taken from the board.
// Different indices are right when the translations are the same text: if pairs 1 and 4 share one,
// joining Russian 1 with Chinese 4 counts.
bool rightPair(const MatchingGameData &board, int r, int c)
{
    if (r == c)
        return true;
    if (r < 0 || c < 0 || r >= board.pairs.size() || c >= board.pairs.size())
        return false;
    return board.pairs.at(r).chinese == board.pairs.at(c).chinese;
}

// The card index keeps two cards with the same text apart, as in "дом|0" and "дом|3", so only the
// tapped one looks selected.
QString key(const QString &text, int cardIndex) { return text + u'|' + QString::number(cardIndex); }

} // namespace

// The two models are created once and live as long as the helper; a new board only replaces their
// rows. The role names must equal the keys of the maps built in russianCards() and chineseCards().
ProgressiveMatchingHelper::ProgressiveMatchingHelper(QObject *parent)
    : QObject(parent), m_speech(LearningSpeech::make()),
      m_russianCards(new VariantListModel({"text", "look", "pair"}, this)),
      m_chineseCards(new VariantListModel({"text", "look", "pair"}, this))
{
}

ProgressiveMatchingHelper::~ProgressiveMatchingHelper() = default;

bool ProgressiveMatchingHelper::isRussianMatchedCorrectly(const MatchingGameData &board, int r)
{
    const auto found = board.matches.constFind(r);
    // Looked up with an iterator because a default value of 0 for a missing entry would be
    // mistaken for a match with pair 0.
    return found != board.matches.constEnd() && rightPair(board, r, found.value());
}

bool ProgressiveMatchingHelper::_isAllCorrectlyMatched(const MatchingGameData &board)
{
    // A quick way out while some cards are still unpaired. Equal sizes alone prove nothing, since
    // wrong pairings are entries too, hence the loop.
    if (board.matches.size() != board.pairs.size())
        return false;
    for (int i = 0; i < board.pairs.size(); ++i)
        if (!isRussianMatchedCorrectly(board, i))
            return false;
    return true;
}

int ProgressiveMatchingHelper::matchedCount() const
{
    if (!m_gameData)
        return 0;
    int count = 0;
    for (int i = 0; i < m_gameData->pairs.size(); ++i)
        count += isRussianMatchedCorrectly(*m_gameData, i) ? 1 : 0;
    return count;
}

// Needs a board: m_gameData is dereferenced unchecked, and both callers return early without one.
QString ProgressiveMatchingHelper::_cardLook(bool isRussian, int cardIndex) const
{
    const MatchingGameData &board = *m_gameData;
    const int pair = (isRussian ? board.russianOrder : board.chineseOrder).at(cardIndex);
    const QString text = isRussian ? board.pairs.at(pair).russian : board.pairs.at(pair).chinese;
    if (isRussian) {
        // An existing entry outranks the selection, so a paired card shows its result even when
        // its key is the selected one.
        if (board.matches.contains(pair))
            return isRussianMatchedCorrectly(board, pair) ? QStringLiteral("matched") : QStringLiteral("wrong");
        return m_selectedRussianKey == key(text, cardIndex) ? QStringLiteral("selected") : QStringLiteral("normal");
    }
    // A Chinese card: the first entry pointing at its pair decides whether it is matched; any
    // wrong entry pointing at it shows it as wrong.
    bool first = true;
    bool wrong = false;
    for (auto it = board.matches.constBegin(); it != board.matches.constEnd(); ++it) {
        if (it.value() != pair)
            continue;
        const bool right = rightPair(board, it.key(), pair);
        if (first && right)
            return QStringLiteral("matched");
        first = false;
        wrong = wrong || !right;
    }
    if (wrong)
        return QStringLiteral("wrong");
    // Reached only when no entry points at this pair, as the first entry found either returns
    // "matched" or sets `wrong`.
    return m_selectedChineseKey == key(text, cardIndex) ? QStringLiteral("selected") : QStringLiteral("normal");
}

// Rows follow the shuffled order, while "pair" carries the unshuffled index, which is the same for
// a word and its own translation in the other column. The looks are worked out here, so matches
// and selection must be up to date before the call. Without a board the list is empty, which
// empties the model.
QVariantList ProgressiveMatchingHelper::russianCards() const
{
    QVariantList cards;
    if (!m_gameData)
        return cards;
    for (int i = 0; i < m_gameData->russianOrder.size(); ++i) {
        const int pair = m_gameData->russianOrder.at(i);
        cards.append(QVariantMap{{QStringLiteral("text"), m_gameData->pairs.at(pair).russian},
                                 {QStringLiteral("look"), _cardLook(true, i)},
                                 {QStringLiteral("pair"), pair}});
    }
    return cards;
}

QVariantList ProgressiveMatchingHelper::chineseCards() const
{
    QVariantList cards;
    if (!m_gameData)
        return cards;
    for (int i = 0; i < m_gameData->chineseOrder.size(); ++i) {
        const int pair = m_gameData->chineseOrder.at(i);
        cards.append(QVariantMap{{QStringLiteral("text"), m_gameData->pairs.at(pair).chinese},
                                 {QStringLiteral("look"), _cardLook(false, i)},
                                 {QStringLiteral("pair"), pair}});
    }
    return cards;
}

void ProgressiveMatchingHelper::prepareGame(ProgressiveLearningGroup &group)
{
    try {
        // Taken before anything changes; a snapshot taken later would hide differences from the
        // view.
        const Shown before = _shown();
        const ProgressiveWordListPtr words = group.getWordsForCurrentStage();
        if (words->isEmpty()) {
            log(QStringLiteral("当前阶段没有单词，跳过对对碰"));
            return;
        }
        // The board is built aside and moved in once complete, so an exception while reading the
        // words leaves the old board playable.
        MatchingGameData board;
        for (const ProgressiveLearningWordPtr &word : *words)
            board.pairs.append(MatchingPair{.russian = word->wordData.word, .chinese = word->wordData.translation});
        const int n = int(board.pairs.size());
        board.russianOrder = shuffledIndices(n);
        board.chineseOrder = shuffledIndices(n);
        m_gameData = std::move(board);
        // Forgetting the old numbers stops a pending undo from the previous board. m_pairings
        // itself keeps counting, so an old number cannot come up again on the new board.
        m_pairingOf.clear();
        _clearSelection();
        _triggerGameRefresh(before);
        log(QStringLiteral("对对碰游戏准备完成: %1 对单词").arg(n));
    } catch (...) {
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("准备对对碰游戏异常: ") + error, QString(), kTag + QStringLiteral(".prepareGame"));
    }
}

// Turns a card position into a pair index, applies the tap and, once both columns have a
// selection, pairs the two. With chineseOrder {2, 0, 1}, a tap on Chinese card 1 selects pair 0.
// The first tap of a couple returns false even if the board is already complete; only a tap that
// makes a pairing can return true. Taps without a board or outside the column change nothing.
bool ProgressiveMatchingHelper::handleSelection(int index, bool isRussian)
{
    if (!m_gameData || index < 0)
        return false;
    MatchingGameData &board = *m_gameData;
    const QList<int> &order = isRussian ? board.russianOrder : board.chineseOrder;
    if (index >= order.size())
        return false;
    const int pair = order.at(index);
    const Shown before = _shown();
    if (isRussian) {
        // Must come before the handler, which builds the selected key from this index.
        m_selectedRussianIndex = index;
        _handleRussianWordSelection(board, pair);
    } else {
        m_selectedChineseIndex = index;
        _handleChineseWordSelection(board, pair);
    }
    if (m_selectedRussianIndex >= 0 && m_selectedChineseIndex >= 0) {
        _performMatching(*m_gameData);
        // One refresh for the whole tap, after the pairing is recorded and the selection cleared,
        // so the rows go straight from the old state to the final one.
        _triggerGameRefresh(before);
        return _isAllCorrectlyMatched(*m_gameData);
    }
    _triggerGameRefresh(before);
    return false;
}

void ProgressiveMatchingHelper::_handleRussianWordSelection(MatchingGameData &board, int pair)
{
    const auto found = board.matches.constFind(pair);
    // Tapping a wrongly paired card again frees it at once instead of waiting for the timer, which
    // then finds no entry and does nothing. An entry for the card's own translation stays.
    if (found != board.matches.constEnd() && found.value() != pair) {
        board.matches.remove(pair);
        log(QStringLiteral("清除俄语卡片的错误匹配: pair[%1]").arg(pair));
    }
    m_selectedRussianWord = board.pairs.at(pair).russian;
    m_selectedRussianKey = key(m_selectedRussianWord, m_selectedRussianIndex);
    log(QStringLiteral("选择俄语单词: %1 (卡片%2, pair[%3])").arg(m_selectedRussianWord).arg(m_selectedRussianIndex).arg(pair));
}

void ProgressiveMatchingHelper::_handleChineseWordSelection(MatchingGameData &board, int pair)
{
    // Several Russian cards can point at this Chinese card, so the whole map is searched. erase()
    // already returns the next entry; the iterator is advanced by hand only when nothing was
    // erased.
    for (auto it = board.matches.begin(); it != board.matches.end();) {
        if (it.value() == pair && it.key() != pair) {
            log(QStringLiteral("清除错误匹配: 俄语pair[%1] -> 中文pair[%2]").arg(it.key()).arg(pair));
            it = board.matches.erase(it);
        } else {
            ++it;
        }
    }
    m_selectedChineseWord = board.pairs.at(pair).chinese;
    m_selectedChineseKey = key(m_selectedChineseWord, m_selectedChineseIndex);
    log(QStringLiteral("选择中文翻译: %1 (卡片%2, pair[%3])").arg(m_selectedChineseWord).arg(m_selectedChineseIndex).arg(pair));
}

// Joins the two selected cards and judges them. Example: with russianOrder {1, 0} and chineseOrder
// {0, 1}, choosing card 0 in both columns gives r = 1 and c = 0, so the entry is 1 -> 0, which is
// wrong unless both pairs have the same translation.
void ProgressiveMatchingHelper::_performMatching(MatchingGameData &board)
{
    const int russianCard = m_selectedRussianIndex;
    const int chineseCard = m_selectedChineseIndex;
    if (russianCard < 0 || chineseCard < 0 || russianCard >= board.russianOrder.size()
        || chineseCard >= board.chineseOrder.size())
        return;
    const int r = board.russianOrder.at(russianCard);
    const int c = board.chineseOrder.at(chineseCard);
    // Replaces any entry the Russian pair already had, so it has at most one partner at a time.
    board.matches.insert(r, c);
    // Numbers start at 1, so the 0 that a lookup gives for an unknown pair never equals a real
    // pairing.
    const quint64 pairing = ++m_pairings;
    m_pairingOf.insert(r, pairing);
    const QString russian = board.pairs.at(r).russian;
    const QString chinese = board.pairs.at(c).chinese;
    if (rightPair(board, r, c)) {
        devicePulse(DevicePulse::medium);
        if (m_speech)
            [](std::shared_ptr<LearningSpeech> speech, QString text) -> QCoro::Task<void> {
                // Speech and text come in as parameters, not captures: parameters are kept in the
                // coroutine's frame, while captures would vanish with the temporary lambda. The
                // shared pointer keeps the speech object alive until speaking ends, and a speech
                // error is dropped because the match stands either way.
                try {
                    auto speak = speech->speak(text, QStringLiteral("ru"), speech->rate());
                    co_await speak;
                } catch (...) {
                }
            }(m_speech, russian);
        log(QStringLiteral(" 配对成功: %1 - %2").arg(russian, chinese));
    } else {
        devicePulse(DevicePulse::heavy);
        // Called before the selection is cleared and the rows are refreshed, so the selected
        // indices still name the wrong pair. handleSelection() reads the board again afterwards,
        // so the callback has to leave it in place.
        if (onWrongMatch)
            onWrongMatch(russianCard, chineseCard);
        log(QStringLiteral(" 配对错误: %1 - %2 (pair[%3] -> pair[%4])，1.2秒后自动清除").arg(russian, chinese).arg(r).arg(c));
        zf::Clock::instance().singleShot(wrongPairShown, this, [this, r, c, pairing] {
            // Say pair 3 was wrongly joined as number 5 and joined again as number 6 within the
            // delay: the first timer sees 6, not 5, and leaves the newer pairing its full time.
            if (!m_gameData || m_pairingOf.value(r) != pairing)
                return;
            // A tap may have removed the entry already. The number stays in m_pairingOf in that
            // case, so the entry itself has to be checked as well.
            const auto found = m_gameData->matches.constFind(r);
            if (found == m_gameData->matches.constEnd() || found.value() != c)
                return;
            // The timer runs outside any tap, so it needs its own snapshot and refresh.
            const Shown before = _shown();
            m_gameData->matches.remove(r);
            _triggerGameRefresh(before);
            log(QStringLiteral(" 已清除错误匹配: pair[%1] -> pair[%2]").arg(r).arg(c));
        });
    }
    // Right or wrong, the next pairing starts from two fresh taps.
    _clearSelection();
}

// Writes true or false to the group for each pair, so unpaired cards are recorded as not correct.
// Without a board it returns 0 and leaves the group untouched.
int ProgressiveMatchingHelper::checkResults(ProgressiveLearningGroup &group)
{
    if (!m_gameData)
        return 0;
    const MatchingGameData &board = *m_gameData;
    int count = 0;
    for (int i = 0; i < board.pairs.size(); ++i) {
        const bool matched = isRussianMatchedCorrectly(board, i);
        // Counted before the word is looked up: a correct pair still counts when its word is not
        // found in the group and its update is skipped.
        count += matched ? 1 : 0;
        const QString &russian = board.pairs.at(i).russian;
        // The position of the first word with this Russian text. When there is none, find_if gives
        // the end and `at` equals the list size, which the next check catches.
        const qsizetype at = std::find_if(group.words->cbegin(), group.words->cend(),
                                          [&](const ProgressiveLearningWordPtr &w) { return w->wordData.word == russian; })
            - group.words->cbegin();
        if (at >= group.words->size()) {
            log(QStringLiteral(" 找不到对应的单词: %1，跳过更新").arg(russian));
            continue;
        }
        (*group.words)[at] = group.words->at(at)->copyWith(ProgressiveWordResults{.matchingCorrect = matched});
    }
    log(QStringLiteral("对对碰结果: %1/%2 正确").arg(count).arg(board.pairs.size()));
    return count;
}

void ProgressiveMatchingHelper::clear()
{
    const Shown before = _shown();
    // An undo still pending stops at its check for a board.
    m_gameData.reset();
    m_pairingOf.clear();
    _clearSelection();
    _triggerGameRefresh(before);
}

// Emits nothing itself, so callers have to follow it with _triggerGameRefresh(). An index of -1
// means no card is selected in that column.
void ProgressiveMatchingHelper::_clearSelection()
{
    m_selectedRussianWord.clear();
    m_selectedChineseWord.clear();
    m_selectedRussianKey.clear();
    m_selectedChineseKey.clear();
    m_selectedRussianIndex = -1;
    m_selectedChineseIndex = -1;
}

ProgressiveMatchingHelper::Shown ProgressiveMatchingHelper::_shown() const
{
    return {hasBoard(), pairCount(), matchedCount(), isComplete(), m_selectedRussianKey, m_selectedChineseKey};
}

void ProgressiveMatchingHelper::_triggerGameRefresh(const Shown &before)
{
    // Rows first, signals second: a handler that reacts to matchedCountChanged or
    // isCompleteChanged already finds the cards in their new looks.
    m_russianCards->setRows(russianCards());
    m_chineseCards->setRows(chineseCards());
    const Shown now = _shown();
    tellChanges(this, before, now,
                Told{&Shown::hasBoard, &ProgressiveMatchingHelper::hasBoardChanged},
                Told{&Shown::pairCount, &ProgressiveMatchingHelper::pairCountChanged},
                Told{&Shown::matchedCount, &ProgressiveMatchingHelper::matchedCountChanged},
                Told{&Shown::isComplete, &ProgressiveMatchingHelper::isCompleteChanged},
                Told{&Shown::selectedRussianKey, &ProgressiveMatchingHelper::selectedRussianKeyChanged},
                Told{&Shown::selectedChineseKey, &ProgressiveMatchingHelper::selectedChineseKeyChanged});
}
