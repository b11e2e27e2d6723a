#pragma once

#include "modules/quest/data/quest_data_provider.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <stdexcept>

// The six providers of the built-in levels, in the catalogue's order. Each takes the random source
// of its option shuffles (default: unseeded).

// level_0 … level_2: the language, its alphabet and the sounds of its letters.
class IntroLevelsProvider : public QuestDataProvider
{
public:
    explicit IntroLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

    std::unique_ptr<QuestLevelModel> _getLevel0() const;
    std::unique_ptr<QuestLevelModel> _getLevel1() const;
    std::unique_ptr<QuestLevelModel> _getLevel2() const;
    std::unique_ptr<QuestLevelModel> _shuffleOptions(const QuestLevelModel &level) const;

private:
    QuestRandomSource m_random;
};

// level_3 (vowels) and level_4 (consonants and the two signs).
class AlphabetLevelsProvider : public QuestDataProvider
{
public:
    explicit AlphabetLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

    std::unique_ptr<QuestLevelModel> _getLevel3() const;
    std::unique_ptr<QuestLevelModel> _getLevel4() const;
    std::unique_ptr<QuestLevelModel> _shuffleOptions(const QuestLevelModel &level) const;

private:
    QuestRandomSource m_random;
};

// level_5 … level_8: the alphabet as a system, pronunciation rules, stress, a grammar overview.
class BasicsLevelsProvider : public QuestDataProvider
{
public:
    explicit BasicsLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

    std::unique_ptr<QuestLevelModel> _getLevel5() const;
    std::unique_ptr<QuestLevelModel> _getLevel6() const;
    std::unique_ptr<QuestLevelModel> _getLevel7() const;
    std::unique_ptr<QuestLevelModel> _getLevel8() const;
    std::unique_ptr<QuestLevelModel> _shuffleOptions(const QuestLevelModel &level) const;

private:
    QuestRandomSource m_random;
};

// Raised for a level number a provider does not build: "Unknown level: <n>".
class QuestUnknownLevel : public std::runtime_error
{
public:
    explicit QuestUnknownLevel(int level);
};

// level_9 … level_17: greetings, numbers, weekdays, pronouns, nouns, verbs, adjectives, sentences.
class VocabularyLevelsProvider : public QuestDataProvider
{
public:
    // The fixed description of one level.
    struct LevelData
    {
        QString name;
        QString description;
        int icon = 0;
        quint32 color = 0;
        QList<KnowledgePointModel> knowledgePoints;
        QList<QuestQuestionData> questionData;
    };

    explicit VocabularyLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

    std::unique_ptr<QuestLevelModel> _createVocabularyLevel(int level) const;
    // Throws QuestUnknownLevel outside 9 … 17.
    static LevelData _getLevelData(int level);
    QList<QuestionModel> _generateQuestions(int level, const QList<QuestQuestionData> &data) const;

private:
    QuestRandomSource m_random;
};

// level_18 … level_32: everyday conversations. 18 … 22 are written out; 23 … 32 are generated
// from 20 question/answer pairs each.
class ConversationLevelsProvider : public QuestDataProvider
{
public:
    struct QuestionMap
    {
        QString question;
        QStringList options;
        QString correctAnswer;
    };
    // The level-data map: the intermediate form of one level.
    struct LevelData
    {
        QString name;
        QString description;
        int icon = 0;
        quint32 color = 0;
        QList<KnowledgePointModel> knowledgePoints;
        QList<QuestionMap> questions;
    };
    // A question/answer pair of a generated level: "q" the question text, "a" its answer.
    struct Pair
    {
        QString q;
        QString a;
    };

    // The generator's filler words, used when a level has too few other answers.
    static const QStringList fillerWords;

    explicit ConversationLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

    std::unique_ptr<QuestLevelModel> _createLevel(int level) const;
    // Throws QuestUnknownLevel outside 18 … 32.
    LevelData _getLevelData(int level) const;
    LevelData _createBasicLevel(int knowledgePointNumber, const QString &name, int icon, quint32 color,
                                const QList<Pair> &pairs) const;

    // The written-out levels.
    LevelData _getLevel18() const;
    LevelData _getLevel19() const;
    LevelData _getLevel20() const;
    LevelData _getLevel21() const;
    LevelData _getLevel22() const;
    // The generated levels: _createBasicLevel with knowledge-point number n − 2 and 20 pairs.
    LevelData _getLevel23() const;
    LevelData _getLevel24() const;
    LevelData _getLevel25() const;
    LevelData _getLevel26() const;
    LevelData _getLevel27() const;
    LevelData _getLevel28() const;
    LevelData _getLevel29() const;
    LevelData _getLevel30() const;
    LevelData _getLevel31() const;
    LevelData _getLevel32() const;

private:
    QuestRandomSource m_random;
};

// level_21 … level_35: the six cases, stress, conjugation, aspect, adjectives, comparison,
// numerals, pronouns, negation. The data write the right answer first.
class LevelsGrammarDeepProvider
{
public:
    // The fifteen levels with the options in their written order.
    // _getLevel21 … _getLevel35 in ascending order.
    static QuestLevelList getAllLevels();
    // The builder of `level`; throws QuestUnknownLevel outside 21 … 35.
    static std::unique_ptr<QuestLevelModel> _getLevel(int level);

    static std::unique_ptr<QuestLevelModel> _getLevel21();
    static std::unique_ptr<QuestLevelModel> _getLevel22();
    static std::unique_ptr<QuestLevelModel> _getLevel23();
    static std::unique_ptr<QuestLevelModel> _getLevel24();
    static std::unique_ptr<QuestLevelModel> _getLevel25();
    static std::unique_ptr<QuestLevelModel> _getLevel26();
    static std::unique_ptr<QuestLevelModel> _getLevel27();
    static std::unique_ptr<QuestLevelModel> _getLevel28();
    static std::unique_ptr<QuestLevelModel> _getLevel29();
    static std::unique_ptr<QuestLevelModel> _getLevel30();
    static std::unique_ptr<QuestLevelModel> _getLevel31();
    static std::unique_ptr<QuestLevelModel> _getLevel32();
    static std::unique_ptr<QuestLevelModel> _getLevel33();
    static std::unique_ptr<QuestLevelModel> _getLevel34();
    static std::unique_ptr<QuestLevelModel> _getLevel35();
};

class GrammarDeepLevelsProvider : public QuestDataProvider
{
public:
    explicit GrammarDeepLevelsProvider(QuestRandomSource random = defaultQuestRandom());
    // LevelsGrammarDeepProvider::getAllLevels with the options of every question shuffled, so the
    // right answer does not always stand first.
    QuestLevelList getLevels() const override;
    QString getDescription() const override;

private:
    QuestRandomSource m_random;
};
