#pragma once

#include "base/model/variant_list_model.h"
#include "modules/vocabulary/models/progressive_learning_data.h"
#include "modules/vocabulary_learning/session/learning_speech.h"

#include <QAbstractListModel>
#include <QHash>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

// The board of a group's matching stage: the group's Russian words in one column and their
// translations in the other, each column in its own random order. A tap on one card of each
// column pairs them; a right pair stays (and its word is spoken), a wrong one shows for 1.2 s and
// is then undone. Two words with the same translation pair either way.
//
// Card i of a column shows the pair at position i of that column's order; a card's key is its
// text, "|" and its card index. The view reads the cards with their looks and passes taps on
// through the controller.
class ProgressiveMatchingHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the progressive session")
    Q_PROPERTY(bool hasBoard READ hasBoard NOTIFY hasBoardChanged)
    // One row per card, with the roles "text", "look" and "pair"; the look is "matched", "wrong",
    // "selected" or "normal". A board of as many cards changes its rows in place.
    Q_PROPERTY(QAbstractListModel *russianCards READ russianCardModel CONSTANT)
    Q_PROPERTY(QAbstractListModel *chineseCards READ chineseCardModel CONSTANT)
    Q_PROPERTY(int pairCount READ pairCount NOTIFY pairCountChanged)
    // Pairs whose Russian card is matched correctly.
    Q_PROPERTY(int matchedCount READ matchedCount NOTIFY matchedCountChanged)
    Q_PROPERTY(bool isComplete READ isComplete NOTIFY isCompleteChanged)
    Q_PROPERTY(QString selectedRussianKey READ selectedRussianKey NOTIFY selectedRussianKeyChanged)
    Q_PROPERTY(QString selectedChineseKey READ selectedChineseKey NOTIFY selectedChineseKeyChanged)

public:
    static constexpr std::chrono::milliseconds wrongPairShown{1200};

    explicit ProgressiveMatchingHelper(QObject *parent = nullptr);
    ~ProgressiveMatchingHelper() override;

    // Told of every wrong pair with (Russian card index, Chinese card index).
    std::function<void(int, int)> onWrongMatch;

    const std::optional<MatchingGameData> &gameData() const { return m_gameData; }
    const QString &selectedRussianWord() const { return m_selectedRussianWord; }
    const QString &selectedChineseWord() const { return m_selectedChineseWord; }
    int selectedRussianIndex() const { return m_selectedRussianIndex; }
    int selectedChineseIndex() const { return m_selectedChineseIndex; }
    const QString &selectedRussianKey() const { return m_selectedRussianKey; }
    const QString &selectedChineseKey() const { return m_selectedChineseKey; }

    bool hasBoard() const { return m_gameData.has_value(); }
    // The columns' cards as the models' rows: {"text", "look", "pair"} each.
    QVariantList russianCards() const;
    QVariantList chineseCards() const;
    QAbstractListModel *russianCardModel() const { return m_russianCards; }
    QAbstractListModel *chineseCardModel() const { return m_chineseCards; }
    int pairCount() const { return m_gameData ? int(m_gameData->pairs.size()) : 0; }
    int matchedCount() const;
    bool isComplete() const { return pairCount() > 0 && matchedCount() == pairCount(); }

    // A new board from the group's stage words; an empty stage leaves the board as it was.
    void prepareGame(ProgressiveLearningGroup &group);
    // A tap on card `index` of a column; true when it completed the board.
    bool handleSelection(int index, bool isRussian);
    // Records `matchingCorrect` on the group's words; the number of correctly matched pairs.
    int checkResults(ProgressiveLearningGroup &group);
    // The session's clearing: no board, no selection.
    void clear();

    // Whether the Russian pair `r` is matched correctly on `board`.
    static bool isRussianMatchedCorrectly(const MatchingGameData &board, int r);
    static bool _isAllCorrectlyMatched(const MatchingGameData &board);

signals:
    void hasBoardChanged();
    void pairCountChanged();
    void matchedCountChanged();
    void isCompleteChanged();
    void selectedRussianKeyChanged();
    void selectedChineseKeyChanged();

private:
    // What the view shows of the board, to tell after a change which of it changed.
    struct Shown
    {
        bool hasBoard;
        int pairCount;
        int matchedCount;
        bool isComplete;
        QString selectedRussianKey;
        QString selectedChineseKey;
    };
    Shown _shown() const;
    // Publishes the board as it now is: the cards' rows brought up to date, then the signal of each
    // property that differs from `before`.
    void _triggerGameRefresh(const Shown &before);
    void _handleRussianWordSelection(MatchingGameData &board, int pair);
    void _handleChineseWordSelection(MatchingGameData &board, int pair);
    void _performMatching(MatchingGameData &board);
    void _clearSelection();
    QString _cardLook(bool isRussian, int cardIndex) const;

    std::shared_ptr<LearningSpeech> m_speech;
    std::optional<MatchingGameData> m_gameData;
    QString m_selectedRussianWord;
    QString m_selectedChineseWord;
    int m_selectedRussianIndex = -1;
    int m_selectedChineseIndex = -1;
    QString m_selectedRussianKey;
    QString m_selectedChineseKey;
    VariantListModel *m_russianCards;
    VariantListModel *m_chineseCards;
    // Every pairing gets the next number, kept by its Russian pair: the delayed undo of a wrong
    // pair acts only on the pairing that set it, not on the same pair made again or on a new board.
    quint64 m_pairings = 0;
    QHash<int, quint64> m_pairingOf;
};
