#pragma once

#include "base/controller/while_alive.h"
#include "small_game.h"

#include <QStringList>

#include <optional>

// The word puzzle: the translation of each word of the hub's list in turn, its characters as
// shuffled tiles to tap in order; a full wrong answer is reshuffled after a second, a hint
// places the next right character.
class PuzzleGame : public SmallGame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word puzzle page's binding")
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY wordChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY wordChanged)
    Q_PROPERTY(QString partOfSpeech READ partOfSpeech NOTIFY wordChanged)
    Q_PROPERTY(int slotCount READ slotCount NOTIFY wordChanged)
    Q_PROPERTY(int tileSize READ tileSize NOTIFY wordChanged)
    Q_PROPERTY(QStringList tiles READ tiles NOTIFY lettersChanged)
    Q_PROPERTY(QStringList placed READ placed NOTIFY lettersChanged)
    // "撤销" takes a letter back: one is placed and the word is not solved.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)
    Q_PROPERTY(int solvedWords READ solvedWords NOTIFY statsChanged)
    Q_PROPERTY(int hintsUsed READ hintsUsed NOTIFY statsChanged)
    // "3/10"
    Q_PROPERTY(QString solvedText READ solvedText NOTIFY statsChanged)
    // The snack bar: "" when none.
    Q_PROPERTY(QString feedback READ feedback NOTIFY feedbackChanged)
    Q_PROPERTY(bool feedbackRight READ feedbackRight NOTIFY feedbackChanged)

public:
    PuzzleGame();

    void initializeGame() override;
    Q_INVOKABLE void selectLetter(int position);
    Q_INVOKABLE void removeLastLetter();
    Q_INVOKABLE void useHint();

    bool hasWord() const { return m_word.has_value(); }
    QString translation() const { return m_word ? m_word->translation : QString(); }
    QString partOfSpeech() const { return m_word ? m_word->partOfSpeech.value_or(QString()) : QString(); }
    int slotCount() const { return m_word ? int(m_word->word.size()) : 0; }
    // 52, 46, 40 or 36 by the word's length.
    int tileSize() const { return tileSizeFor(slotCount()); }
    static int tileSizeFor(int length);
    const QStringList &tiles() const { return m_tiles; }
    const QStringList &placed() const { return m_placed; }
    bool canUndo() const { return !m_placed.isEmpty() && !m_solvedPending; }
    int solvedWords() const { return m_solved; }
    int hintsUsed() const { return m_hints; }
    int index() const { return m_index; }
    QString solvedText() const { return QStringLiteral("%1/%2").arg(m_solved).arg(wordCount()); }
    QString feedback() const { return m_feedback; }
    bool feedbackRight() const { return m_feedbackRight; }

    static constexpr auto pause = std::chrono::milliseconds(1000);
    static constexpr auto rightFeedback = std::chrono::milliseconds(500);
    static constexpr auto wrongFeedback = std::chrono::milliseconds(1000);
    static constexpr auto completionDelay = std::chrono::milliseconds(500);

signals:
    void wordChanged();
    void lettersChanged();
    void canUndoChanged();
    void statsChanged();
    void feedbackChanged();

private:
    void _loadNextWord();
    void _setSolvedPending(bool pending);
    void _checkCompletion();
    void _shuffleTiles();
    void _showFeedback(const QString &text, bool right, std::chrono::milliseconds duration);
    void _showCompletionDialog();

    int m_index = 0;
    std::optional<GameWord> m_word;
    // A word is solved and the next one comes after the pause, or the last one was and the game is
    // over: the tiles, undo and hints take nothing, so that no word is counted twice nor the next
    // one skipped.
    bool m_solvedPending = false;
    QStringList m_tiles;
    QStringList m_placed;
    int m_solved = 0;
    int m_hints = 0;
    QString m_feedback;
    bool m_feedbackRight = false;
    // The feedback shown last: only its own pause clears it.
    LatestRequest m_feedbacks;
    // The reshuffle of the latest full wrong answer; a later answer or a solve retires it.
    LatestRequest m_reshuffles;
};
