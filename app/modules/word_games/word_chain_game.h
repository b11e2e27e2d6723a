#pragma once

#include "small_game.h"

#include <optional>

// Word chain: the Russian word for each translation of the hub's list in turn, typed, helped by
// its first letter or the last letter of the word before; judged at the first try. The words are
// asked in chain order, each where it can be starting with the letter the word before ends on, and
// the last letter is only given as the hint when the answer does start with it.
class WordChainGame : public SmallGame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word chain page's binding")
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY questionChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY questionChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY questionChanged)
    Q_PROPERTY(QString answer READ answer NOTIFY questionChanged)
    Q_PROPERTY(QString input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY questionChanged)
    // "right", "wrong" or "" before the answer.
    Q_PROPERTY(QString result READ result NOTIFY questionChanged)
    Q_PROPERTY(QString answeredText READ answeredText NOTIFY statsChanged)
    Q_PROPERTY(int correct READ correct NOTIFY statsChanged)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY statsChanged)

public:
    WordChainGame();

    void initializeGame() override;
    Q_INVOKABLE void submitAnswer();

    // Right when the trimmed input equals the answer, letter case aside; inner spaces count.
    static bool isRight(const QString &input, const QString &answer);
    // The letter a word ends on for the chain, in lower case: its last Cyrillic letter other than
    // ь, ъ and ы (stress marks, spaces and punctuation passed over); empty when it has none.
    static QString chainLetter(const QString &word);
    // The words in chain order: the list's first word, then each time the first word left (in list
    // order) that starts with the chain letter of the word before, or the first word left when
    // none does.
    static QList<GameWord> chainOrder(const QList<GameWord> &words);

    bool hasQuestion() const { return m_word.has_value(); }
    QString hint() const { return m_hint; }
    QString translation() const { return m_word ? m_word->translation : QString(); }
    QString answer() const { return m_word ? m_word->word : QString(); }
    QString input() const { return m_input; }
    void setInput(const QString &input);
    bool isAnswered() const { return m_isAnswered; }
    QString result() const { return m_result ? (*m_result ? QStringLiteral("right") : QStringLiteral("wrong")) : QString(); }
    int answered() const { return m_answered; }
    int correct() const { return m_correct; }
    int index() const { return m_index; }
    // The words as they are asked.
    const QList<GameWord> &chain() const { return m_chain; }
    QString answeredText() const { return QStringLiteral("%1/%2").arg(m_answered).arg(wordCount()); }
    QString accuracyText() const { return QStringLiteral("%1%").arg(accuracy(m_correct, m_answered)); }

    static constexpr auto pause = std::chrono::milliseconds(1500);
    static constexpr auto completionDelay = std::chrono::milliseconds(500);

signals:
    void questionChanged();
    void inputChanged();
    void statsChanged();

private:
    void _loadNextQuestion();
    void _showCompletionDialog();

    int m_index = 0;
    QList<GameWord> m_chain;
    std::optional<GameWord> m_word;
    QString m_hint;
    QString m_input;
    bool m_isAnswered = false;
    std::optional<bool> m_result;
    int m_answered = 0;
    int m_correct = 0;
};
