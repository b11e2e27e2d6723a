#include "adventure_game_controller.h"

#include "base/controller/assign_if_changed.h"

#include "game_random.h"
#include "game_speech.h"
#include "word_games_controller.h"
#include "word_games_pages.h"

#include "modules/vocabulary/models/learning_word_data.h"

#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const QString kTag = QStringLiteral("AdventureGameController");

LearningWordData learningRecord(const GameWord &word)
{
    LearningWordData record;
    record.id = word.id;
    record.word = word.word;
    record.translation = word.translation;
    record.pronunciation = word.pronunciation;
    record.partOfSpeech = word.partOfSpeech;
    record.distractors = word.distractors;
    return record;
}

void addOption(QStringList &options, const QString &text)
{
    if (options.size() < 4 && !options.contains(text))
        options << text;
}

} // namespace

GameEntity::GameEntity(QString emoji, int maxHp, QString id, QString name, GameSteps *steps, QObject *parent)
    : QObject(parent), m_emoji(std::move(emoji)), m_maxHp(maxHp), m_id(std::move(id)), m_name(std::move(name)),
      m_hp(maxHp), m_steps(steps)
{
}

void GameEntity::setHp(int hp) { assignIfChanged(this, m_hp, std::clamp(hp, 0, m_maxHp), &GameEntity::hpChanged); }

void GameEntity::setHurt(double progress) { assignIfChanged(this, m_hurt, progress, &GameEntity::hurtProgressChanged); }

void GameEntity::setAttack(double progress)
{
    assignIfChanged(this, m_attack, progress, &GameEntity::attackProgressChanged);
}

void GameEntity::takeDamage(int amount)
{
    assignIfChanged(this, m_hp, std::max(0, m_hp - amount), &GameEntity::hpChanged);
    setHurt(1.0);
    // The step outlives a monster that a new level replaced.
    QPointer<GameEntity> self(this);
    m_steps->after(effectDuration, [self] {
        if (self)
            self->setHurt(0.0);
    });
}

void GameEntity::attack()
{
    setAttack(1.0);
    QPointer<GameEntity> self(this);
    m_steps->after(effectDuration, [self] {
        if (self)
            self->setAttack(0.0);
    });
}

void GameEntity::endEffects()
{
    setHurt(0.0);
    setAttack(0.0);
}

AdventureGameController::AdventureGameController()
    : m_steps(this), m_monster(new GameEntity(QStringLiteral("👾"), 50, QStringLiteral("m1"), QStringLiteral("史莱姆"),
                                              &m_steps, this))
{
}

AdventureGameController::~AdventureGameController() { m_steps.close(); }

void AdventureGameController::onInit()
{
    BaseController::onInit();
    m_hero = new GameEntity(QStringLiteral("\U0001F9D9\u200D\u2642\uFE0F"), heroMaxHp, QStringLiteral("hero"), QStringLiteral("勇者"),
                            &m_steps, this);
    startNewGame();
}

void AdventureGameController::onClose()
{
    m_closed = true;
    _stopAttackTimer();
    m_steps.close();
    stopSpeaking();
    BaseController::onClose();
}

int AdventureGameController::questionTimeMs(int level) { return std::max(3000, 5000 - 200 * (level - 1)); }

QString AdventureGameController::monsterEmoji(int level)
{
    static const QStringList emojis{QStringLiteral("👾"), QStringLiteral("👻"), QStringLiteral("💀"), QStringLiteral("👹"),
                                    QStringLiteral("👺"), QStringLiteral("👽"), QStringLiteral("🤖"), QStringLiteral("🦖"),
                                    QStringLiteral("🐉"), QStringLiteral("🧟")};
    return emojis.at(((level - 1) % 10 + 10) % 10);
}

QVariantList AdventureGameController::wrongIndicesView() const
{
    QVariantList view;
    for (const int index : m_wrongIndices)
        view << index;
    return view;
}

QString AdventureGameController::statusText() const
{
    return QStringLiteral("Lv.%1 | 得分: %2").arg(m_level).arg(m_score);
}

void AdventureGameController::restart() { startNewGame(); }

QCoro::Task<void> AdventureGameController::startNewGame()
{
    // A second tap on the app bar's action while the words come would fetch them again and deal
    // the board twice.
    if (m_fetchingWords)
        co_return;
    m_fetchingWords = true;
    const auto fetched = qScopeGuard([self = QPointer<AdventureGameController>(this)] {
        if (self)
            self->m_fetchingWords = false;
    });
    // The game being left stands still while the new words come: its countdown or a blow on its
    // way would otherwise fell the hero and open "游戏结束" over the new game.
    _stopAttackTimer();
    m_steps.cancelAll();
    m_shakeTimer = {};
    m_shakeOffset = 0.0;
    emit shakeOffsetChanged();
    if (m_hero)
        m_hero->endEffects();
    if (m_monster)
        m_monster->endEffects();
    // The hub's start reports its own failures.
    const auto answer = co_await whileAlive(loadGameWords(wordCount));
    if (!answer || m_closed)
        co_return;
    const std::optional<QList<GameWord>> &words = *answer;
    if (!words) {
        closeGamePage(WordGamesPages::AdventureGamePage);
        co_return;
    }
    beginGame(*words);
}

void AdventureGameController::beginGame(const QList<GameWord> &words)
{
    m_steps.cancelAll();
    m_attackTimer = {};
    m_shakeTimer = {};
    m_shakeOffset = 0.0;
    emit shakeOffsetChanged();
    m_words = words;
    m_distractorService.clearSessionDistractors();
    m_level = 1;
    m_score = 0;
    m_combo = 0;
    m_isGameOver = false;
    m_isVictory = false;
    m_hero->setHp(m_hero->maxHp());
    // The hero outlives the game: a blow or a strike of the last one ends with it.
    m_hero->endEffects();
    emit stateChanged();
    _startLevel();
}

void AdventureGameController::_setMonster(GameEntity *monster)
{
    GameEntity *old = m_monster;
    m_monster = monster;
    emit monsterChanged();
    if (old)
        old->deleteLater();
}

void AdventureGameController::_startLevel()
{
    _setMonster(new GameEntity(monsterEmoji(m_level), monsterMaxHp(m_level), QStringLiteral("m_%1").arg(m_level),
                               QStringLiteral("怪物 Lv.%1").arg(m_level), &m_steps, this));
    _nextQuestion();
}

void AdventureGameController::_nextQuestion()
{
    if (m_words.isEmpty())
        return;
    GameRandom &random = GameRandom::current();
    m_wrongIndices.clear();
    m_isAnswered = false;
    const GameWord word = m_words.at(random.bounded(int(m_words.size())));
    m_currentWord = word;
    _speak(word.word);

    m_options = buildOptions(word);
    m_correctIndex = int(m_options.indexOf(word.translation));
    emit questionChanged();
    _startAttackTimer();
}

QStringList AdventureGameController::buildOptions(const GameWord &word)
{
    GameRandom &random = GameRandom::current();
    QStringList options{word.translation};
    QList<LearningWordData> records;
    for (const GameWord &each : std::as_const(m_words))
        records << learningRecord(each);
    const LearningWordData record = learningRecord(word);
    if (word.distractors && !word.distractors->isEmpty()) {
        m_distractorService.registerUsedDistractors(*word.distractors);
        for (const QString &text : std::as_const(*word.distractors))
            addOption(options, text);
    }
    if (options.size() < 4) {
        const QStringList generated = m_distractorService.generateDistractors(
            records, QSet<QString>{word.translation}, int(4 - options.size()), record);
        for (const QString &text : generated)
            addOption(options, text);
    }
    if (options.size() < 4) {
        QList<GameWord> others;
        for (const GameWord &each : std::as_const(m_words))
            if (each.id != word.id)
                others << each;
        random.shuffle(others);
        for (const GameWord &other : std::as_const(others))
            addOption(options, other.translation);
    }
    while (options.size() < 4)
        options << QStringLiteral("选项%1").arg(options.size() + 1);
    random.shuffle(options);
    return options;
}

void AdventureGameController::_speak(const QString &text) { speakWithoutWaiting(text, QStringLiteral("ru"), kTag); }

void AdventureGameController::_startAttackTimer()
{
    _stopAttackTimer();
    m_ticksLeft = countdownTicks;
    emit timeLeftChanged();
    m_attackTimer = m_steps.every(tickInterval(m_level), [this] {
        if (m_isGameOver || m_isVictory) {
            _stopAttackTimer();
            return;
        }
        --m_ticksLeft;
        emit timeLeftChanged();
        if (m_ticksLeft <= 0) {
            _stopAttackTimer();
            _monsterAttack();
        }
    });
}

void AdventureGameController::_stopAttackTimer()
{
    m_attackTimer.cancel();
    m_attackTimer = {};
}

void AdventureGameController::_shake()
{
    // Swings left and right, dying away, and comes to rest where it started: a page left 10 px
    // aside after a strike would sit off its place, cut at one edge, until the next one.
    m_shakeTimer.cancel();
    m_shakeStart = zf::Clock::instance().now();
    m_shakeTimer = m_steps.every(shakeFrame, [this] {
        const qint64 elapsed = m_shakeStart.msecsTo(zf::Clock::instance().now());
        const double v = std::min(1.0, double(elapsed) / double(shakeDuration.count()));
        m_shakeOffset = v >= 1.0 ? 0.0 : -10.0 * std::sin(v * 4 * std::numbers::pi) * (1.0 - v);
        emit shakeOffsetChanged();
        if (v >= 1.0)
            m_shakeTimer.cancel();
    });
}

void AdventureGameController::_monsterAttack()
{
    if (m_isGameOver || m_isVictory)
        return;
    m_combo = 0;
    emit stateChanged();
    _shake();
    m_monster->attack();
    m_steps.after(strikeDelay, [this] {
        if (m_isGameOver || m_isVictory)
            return;
        m_hero->takeDamage(heroDamage(m_level));
        if (m_hero->isDead())
            _gameOver();
        else if (!m_isAnswered)
            _startAttackTimer(); // a question answered during the blow waits for the next one's countdown
    });
}

void AdventureGameController::answer(int index) { attack(index); }

QCoro::Task<void> AdventureGameController::attack(int index)
{
    if (m_isGameOver || m_isVictory || m_isAnswered || m_fetchingWords || !m_currentWord || m_wrongIndices.contains(index)
        || index < 0 || index >= m_options.size())
        co_return;
    if (index == m_correctIndex) {
        _stopAttackTimer();
        m_isAnswered = true;
        ++m_combo;
        emit questionChanged();
        emit stateChanged();
        m_hero->attack();
        const int damage = monsterDamage(m_combo);
        // A time-out's blow may fell the hero during this wait: a finished game takes no blow
        // and moves on to no question or level behind its end dialog.
        m_steps.after(strikeDelay, [this, damage] {
            if (m_isGameOver || m_isVictory)
                return;
            m_monster->takeDamage(damage);
            m_score += damage;
            emit stateChanged();
            if (!m_monster->isDead())
                m_steps.after(nextQuestionDelay, [this] {
                    if (!m_isGameOver)
                        _nextQuestion();
                });
            else
                m_steps.after(levelClearDelay, [this] {
                    if (!m_isGameOver)
                        _levelClear();
                });
        });
        co_return;
    }
    m_wrongIndices.insert(index);
    m_combo = 0;
    emit questionChanged();
    emit stateChanged();
    _shake();
    heavyHapticImpact();
    m_monster->attack();
    m_steps.after(strikeDelay, [this] {
        if (m_isGameOver || m_isVictory)
            return;
        m_hero->takeDamage(heroDamage(m_level));
        if (m_hero->isDead()) {
            _stopAttackTimer();
            _gameOver();
        }
    });
}

void AdventureGameController::_levelClear()
{
    if (m_level >= maxLevel) {
        _victory();
        return;
    }
    ++m_level;
    emit stateChanged();
    ToastUtils::showSuccess(QStringLiteral("击败怪物！进入下一层"));
    m_hero->setHp(std::min(m_hero->maxHp(), m_hero->hp() + levelHeal));
    _startLevel();
}

void AdventureGameController::_gameOver()
{
    // A time-out and a wrong answer can strike together: one dialog only.
    if (m_isGameOver || m_isVictory)
        return;
    m_isGameOver = true;
    _stopAttackTimer();
    emit stateChanged();
    _showEndDialog(QStringLiteral("游戏结束"),
                   QStringLiteral("勇者倒下了...\n最终得分: %1\n到达层数: %2").arg(m_score).arg(m_level),
                   QStringLiteral("重试"));
}

void AdventureGameController::_victory()
{
    if (m_isGameOver || m_isVictory)
        return;
    m_isVictory = true;
    _stopAttackTimer();
    emit stateChanged();
    _showEndDialog(QStringLiteral("通关胜利！"), QStringLiteral("你击败了所有怪物！\n最终得分: %1").arg(m_score),
                   QStringLiteral("再来一局"));
}

QCoro::Task<void> AdventureGameController::_showEndDialog(QString title, QString message, QString confirm)
{
    emit endDialogShown(title);
    const std::optional<std::optional<bool>> again = co_await whileAlive(
        DialogUtils::showConfirmDialog(confirm, message, {}, title, QStringLiteral("退出"), false, false));
    if (!again || m_closed)
        co_return;
    if (again->value_or(false))
        co_await startNewGame();
    else
        closeGamePage(WordGamesPages::AdventureGamePage);
}
