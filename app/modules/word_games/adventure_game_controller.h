#pragma once

#include "game_steps.h"
#include "game_word.h"

#include "modules/vocabulary_learning/traditional_learning/services/distractor_generator_service.h"

#include "base/controller/base_controller.h"

#include "container.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

// A combatant of the adventure: its hit points and the two short effects the view shows.
class GameEntity : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the adventure")
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString emoji READ emoji CONSTANT)
    Q_PROPERTY(int maxHp READ maxHp CONSTANT)
    Q_PROPERTY(int hp READ hp NOTIFY hpChanged)
    Q_PROPERTY(double hpPercent READ hpPercent NOTIFY hpChanged)
    Q_PROPERTY(double hurtProgress READ hurtProgress NOTIFY hurtProgressChanged)
    Q_PROPERTY(double attackProgress READ attackProgress NOTIFY attackProgressChanged)

public:
    GameEntity(QString emoji, int maxHp, QString id, QString name, GameSteps *steps, QObject *parent = nullptr);

    QString id() const { return m_id; }
    QString name() const { return m_name; }
    QString emoji() const { return m_emoji; }
    int maxHp() const { return m_maxHp; }
    int hp() const { return m_hp; }
    void setHp(int hp);
    double hpPercent() const { return m_maxHp > 0 ? double(m_hp) / m_maxHp : 0.0; }
    bool isDead() const { return m_hp < 1; }
    double hurtProgress() const { return m_hurt; }
    double attackProgress() const { return m_attack; }

    // Loses `amount` hit points (not below 0) and shows the hurt effect for 300 ms.
    void takeDamage(int amount);
    // Shows the strike effect for 300 ms.
    void attack();
    // Ends both effects now (a new game dropped their pending ends).
    void endEffects();

    static constexpr auto effectDuration = std::chrono::milliseconds(300);

signals:
    // hp and hpPercent.
    void hpChanged();
    void hurtProgressChanged();
    void attackProgressChanged();

private:
    void setHurt(double progress);
    void setAttack(double progress);

    QString m_emoji;
    int m_maxHp;
    QString m_id;
    QString m_name;
    int m_hp;
    double m_hurt = 0.0;
    double m_attack = 0.0;
    GameSteps *m_steps;
};

// The adventure: ten levels of one monster each; a right translation strikes the monster, a wrong
// one or the countdown running out lets the monster strike the hero. One controller per visit of
// the page; it reads the hub's words and fetches them again at every new game.
class AdventureGameController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the adventure page's binding")
    Q_PROPERTY(GameEntity *hero READ hero CONSTANT)
    Q_PROPERTY(GameEntity *monster READ monster NOTIFY monsterChanged)
    Q_PROPERTY(int level READ level NOTIFY stateChanged)
    Q_PROPERTY(int score READ score NOTIFY stateChanged)
    Q_PROPERTY(int combo READ combo NOTIFY stateChanged)
    Q_PROPERTY(bool isGameOver READ isGameOver NOTIFY stateChanged)
    Q_PROPERTY(bool isVictory READ isVictory NOTIFY stateChanged)
    Q_PROPERTY(bool hasWord READ hasWord NOTIFY questionChanged)
    Q_PROPERTY(QString word READ wordText NOTIFY questionChanged)
    Q_PROPERTY(QStringList options READ options NOTIFY questionChanged)
    Q_PROPERTY(int correctIndex READ correctIndex NOTIFY questionChanged)
    Q_PROPERTY(QVariantList wrongIndices READ wrongIndicesView NOTIFY questionChanged)
    Q_PROPERTY(bool isAnswered READ isAnswered NOTIFY questionChanged)
    Q_PROPERTY(double timeLeft READ timeLeft NOTIFY timeLeftChanged)
    // The page's sideways offset while it shakes at a strike; 0 at rest, and 0 again at the end.
    Q_PROPERTY(double shakeOffset READ shakeOffset NOTIFY shakeOffsetChanged)
    // "Lv.3 | 得分: 120"
    Q_PROPERTY(QString statusText READ statusText NOTIFY stateChanged)

public:
    AdventureGameController();
    ~AdventureGameController() override;

    void onInit() override;
    void onClose() override;

    // Fetches the words and deals a new game; a call again while the words are on their way does
    // nothing.
    QCoro::Task<void> startNewGame();
    Q_INVOKABLE void restart();
    // A new game on `words` (what startNewGame does once the hub has fetched them).
    void beginGame(const QList<GameWord> &words);
    // The four options of a question on `word`: its translation, the server's wrong
    // translations, the generator's, other words' and at last "选项N" placeholders, shuffled.
    QStringList buildOptions(const GameWord &word);
    // The player's answer: option `index` of the question. Done once its first effects show; the
    // blow and what follows it come by the game's own delays.
    QCoro::Task<void> attack(int index);
    // attack(), from the page.
    Q_INVOKABLE void answer(int index);

    GameEntity *hero() const { return m_hero; }
    GameEntity *monster() const { return m_monster; }
    int level() const { return m_level; }
    int score() const { return m_score; }
    int combo() const { return m_combo; }
    bool isGameOver() const { return m_isGameOver; }
    bool isVictory() const { return m_isVictory; }
    const std::optional<GameWord> &currentWord() const { return m_currentWord; }
    bool hasWord() const { return m_currentWord.has_value(); }
    QString wordText() const { return m_currentWord ? m_currentWord->word : QString(); }
    const QStringList &options() const { return m_options; }
    int correctIndex() const { return m_correctIndex; }
    const QSet<int> &wrongIndices() const { return m_wrongIndices; }
    QVariantList wrongIndicesView() const;
    bool isAnswered() const { return m_isAnswered; }
    double timeLeft() const { return m_ticksLeft / double(countdownTicks); }
    double shakeOffset() const { return m_shakeOffset; }
    QString statusText() const;
    bool isCountdownRunning() const { return m_attackTimer.isActive(); }
    const QList<GameWord> &words() const { return m_words; }

    // The question's time at `level`, in ms, and the countdown's tick.
    static int questionTimeMs(int level);
    static std::chrono::milliseconds tickInterval(int level) { return std::chrono::milliseconds(questionTimeMs(level) / countdownTicks); }
    static int monsterMaxHp(int level) { return 30 * level + 20; }
    static int heroDamage(int level) { return 15 + 2 * level; }
    static int monsterDamage(int combo) { return 20 + 5 * combo; }
    static QString monsterEmoji(int level);

    static constexpr int maxLevel = 10;
    static constexpr int countdownTicks = 100;
    static constexpr int heroMaxHp = 100;
    static constexpr int levelHeal = 20;
    static constexpr int wordCount = 30;
    static constexpr auto strikeDelay = std::chrono::milliseconds(200);
    static constexpr auto nextQuestionDelay = std::chrono::milliseconds(300);
    static constexpr auto levelClearDelay = std::chrono::milliseconds(500);
    static constexpr auto shakeDuration = std::chrono::milliseconds(500);
    static constexpr auto shakeFrame = std::chrono::milliseconds(16);

signals:
    void monsterChanged();
    void stateChanged();
    void questionChanged();
    void timeLeftChanged();
    void shakeOffsetChanged();
    // A dialog of the game's end is up (tests).
    void endDialogShown(const QString &title);

private:
    void _setMonster(GameEntity *monster);
    void _startLevel();
    void _nextQuestion();
    void _speak(const QString &text);
    void _startAttackTimer();
    void _stopAttackTimer();
    void _monsterAttack();
    void _levelClear();
    void _gameOver();
    void _victory();
    QCoro::Task<void> _showEndDialog(QString title, QString message, QString confirm);
    void _shake();

    GameSteps m_steps;
    GameEntity *m_hero = nullptr;
    GameEntity *m_monster = nullptr;
    int m_level = 1;
    int m_score = 0;
    int m_combo = 0;
    bool m_isGameOver = false;
    bool m_isVictory = false;
    bool m_fetchingWords = false;
    std::optional<GameWord> m_currentWord;
    QStringList m_options;
    int m_correctIndex = -1;
    QSet<int> m_wrongIndices;
    bool m_isAnswered = false;
    QList<GameWord> m_words;
    zf::TimerHandle m_attackTimer;
    int m_ticksLeft = countdownTicks;
    zf::TimerHandle m_shakeTimer;
    QDateTime m_shakeStart;
    double m_shakeOffset = 0.0;
    word_games::DistractorGeneratorService m_distractorService;
    bool m_closed = false;
};
