#pragma once

#include "small_game.h"

#include "base/model/variant_list_model.h"

#include <QList>
#include <QSet>
#include <QVariantList>

#include <optional>

// One card of match pairs: the Russian side or the Chinese side of a word, paired by the word's id
// (and by the translation's text, so that a word matches every card that reads its meaning).
struct GameCard
{
    GameWord word;
    bool isRussian = true;
    QString pairKey;

    QString text() const { return isRussian ? word.word : word.translation; }
};

// Match pairs: six words a level, each as a Russian card and a Chinese card, face down in a
// shuffled grid; two turned cards of one id stay matched, others turn back after a second. Words
// that share a meaning never meet in one level, so no Chinese card can be read as two words'.
class MatchPairsGame : public SmallGame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the match pairs page's binding")
    // {text, isRussian, faceUp, matched, selected} per card, in the grid's order.
    // Rows: text, isRussian, faceUp, matched, selected.
    Q_PROPERTY(QAbstractItemModel *cards READ cardsModel CONSTANT)
    Q_PROPERTY(int level READ level NOTIFY boardChanged)
    Q_PROPERTY(int moves READ moves NOTIFY boardChanged)
    Q_PROPERTY(int totalMoves READ totalMoves NOTIFY boardChanged)
    // "第1关", "3", "2/12"
    Q_PROPERTY(QString levelText READ levelText NOTIFY boardChanged)
    Q_PROPERTY(QString pairsText READ pairsText NOTIFY boardChanged)

public:
    MatchPairsGame();

    void initializeGame() override;
    void loadLevel(int level);
    Q_INVOKABLE void tapCard(int index);

    const QList<GameCard> &cards() const { return m_cards; }
    QVariantList cardsView() const;
    QAbstractItemModel *cardsModel() { return &m_cardsModel; }
    int level() const { return m_level; }
    int moves() const { return m_moves; }
    int totalMoves() const { return m_totalMoves; }
    int matchedCount() const { return int(m_matched.size()); }
    const QSet<int> &matched() const { return m_matched; }
    std::optional<int> firstSelected() const { return m_first; }
    std::optional<int> secondSelected() const { return m_second; }
    QString levelText() const { return QStringLiteral("第%1关").arg(m_level); }
    QString pairsText() const { return QStringLiteral("%1/%2").arg(m_matched.size() / 2).arg(wordCount()); }
    // The number of levels for `words` words (6 a level) that share no meaning.
    static int levelCount(int words) { return words <= 0 ? 0 : (words + wordsPerLevel - 1) / wordsPerLevel; }
    // The words dealt into levels: in list order, six a level, a word that shares a meaning with one
    // already in the level going on to the first later level where it shares none.
    static QList<QList<GameWord>> dealLevels(const QList<GameWord> &words);
    // Whether the two cards are the two sides of one word or of words with the same translation.
    static bool isPair(const GameCard &a, const GameCard &b);
    const QList<QList<GameWord>> &levels() const { return m_levels; }

    static constexpr int wordsPerLevel = 6;
    static constexpr auto matchPause = std::chrono::milliseconds(500);
    static constexpr auto mismatchPause = std::chrono::milliseconds(1000);
    static constexpr auto levelDialogDelay = std::chrono::milliseconds(500);
    static constexpr auto finalDialogDelay = std::chrono::milliseconds(300);

signals:
    void boardChanged();
    // A level's cards were dealt: the next level's, or level 1's of a new game.
    void boardDealt();

protected:
    void onDialogAction(const QString &action) override;

private:
    VariantListModel m_cardsModel{{"text", "isRussian", "faceUp", "matched", "selected"}};
    void _speakCard(int index);
    void _showLevelCompleteDialog();
    void _showAllLevelsCompletedDialog();

    int m_level = 1;
    QList<QList<GameWord>> m_levels;
    QList<GameWord> m_levelWords;
    QList<GameCard> m_cards;
    std::optional<int> m_first;
    std::optional<int> m_second;
    QSet<int> m_matched;
    int m_moves = 0;
    int m_totalMoves = 0;
};
