#pragma once

#include "base/model/variant_list_model.h"
#include "small_game.h"

#include <QList>
#include <QStringList>
#include <QVariantList>

#include <optional>

class GameRandom;

// Word spot: the right form of each word among three misspellings (one character moved one code
// up or down); finding a misspelt one counts as correct. A clock ticks once a second for the
// timer chip for as long as the page is open.
class WordSpotGame : public SmallGame
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the word spot page's binding")
    Q_PROPERTY(bool hasQuestion READ hasQuestion NOTIFY questionChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY questionChanged)
    // {text, letter, misspelt} per option, in shown order.
    // Rows: text, letter, misspelt.
    Q_PROPERTY(QAbstractItemModel *options READ optionsModel CONSTANT)
    Q_PROPERTY(int chosen READ chosen NOTIFY questionChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY questionChanged)
    Q_PROPERTY(int answered READ answered NOTIFY statsChanged)
    Q_PROPERTY(int correct READ correct NOTIFY statsChanged)
    Q_PROPERTY(QString answeredText READ answeredText NOTIFY statsChanged)
    Q_PROPERTY(QString accuracyText READ accuracyText NOTIFY statsChanged)
    // "03:07", from the game's start to the clock.
    Q_PROPERTY(QString timerText READ timerText NOTIFY clockChanged)

public:
    WordSpotGame();

    void onInit() override;
    void onClose() override;
    void initializeGame() override;
    Q_INVOKABLE void selectAnswer(int position);

    // One misspelling of `text`: one character, picked with the same chance, moved one code up
    // or down; a text of at most one character comes back unchanged.
    static QString generateWrongWord(const QString &text, GameRandom &random);
    // "mm:ss", the minutes in full past an hour.
    static QString formatElapsed(qint64 milliseconds);

    bool hasQuestion() const { return !m_options.isEmpty(); }
    QString translation() const { return m_translation; }
    const QStringList &options() const { return m_options; }
    const QList<int> &misspelt() const { return m_misspelt; }
    QVariantList optionsView() const;
    QAbstractItemModel *optionsModel() { return &m_optionsModel; }
    int chosen() const { return m_chosen.value_or(-1); }
    bool isAnswered() const { return m_isAnswered; }
    int answered() const { return m_answered; }
    int correct() const { return m_correct; }
    int index() const { return m_index; }
    QString answeredText() const { return QStringLiteral("%1/%2").arg(m_answered).arg(wordCount()); }
    QString accuracyText() const { return QStringLiteral("%1%").arg(accuracy(m_correct, m_answered)); }
    QString timerText() const;

    static constexpr auto pause = std::chrono::milliseconds(1500);
    static constexpr auto tick = std::chrono::milliseconds(1000);
    static constexpr auto completionDelay = std::chrono::milliseconds(500);

signals:
    void questionChanged();
    void statsChanged();
    void clockChanged();

private:
    VariantListModel m_optionsModel{{"text", "letter", "misspelt"}};
    void _loadNextQuestion();
    void _showCompletionDialog();

    int m_index = 0;
    QStringList m_options;
    QList<int> m_misspelt;
    QString m_translation;
    std::optional<int> m_chosen;
    bool m_isAnswered = false;
    int m_answered = 0;
    int m_correct = 0;
    qint64 m_clock = 0;
    zf::TimerHandle m_clockTimer;
};
