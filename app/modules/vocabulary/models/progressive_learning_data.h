#pragma once

#include "learning_word_data.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// The stages a progressive-learning group passes, in order.
enum class LearningStage {
    wordDetail,
    listening,
    multipleChoice,
    reviewWrong,
    spelling,
    reviewSpellingWrong,
    sentenceFill,
    matching,
    completed,
};
// "LearningStage.wordDetail" ...
QString learningStageText(LearningStage stage);

// The learner's self-rating on the word-detail stage.
enum class UserChoice { know, vague, unknown };
// "认识", "模糊", "不认识".
QString userChoiceLabel(UserChoice choice);
// "UserChoice.know" ...
QString userChoiceText(UserChoice choice);

struct ProgressiveLearningWord;
// Words are immutable and shared: the session finds a word in its group by identity, so a change
// is a new object made by copyWith.
using ProgressiveLearningWordPtr = std::shared_ptr<const ProgressiveLearningWord>;
using ProgressiveWordList = QList<ProgressiveLearningWordPtr>;
using ProgressiveWordListPtr = std::shared_ptr<ProgressiveWordList>;

// The results of one word, and the changes copyWith makes: a field left none keeps the old value.
struct ProgressiveWordResults
{
    std::optional<UserChoice> userChoice;
    std::optional<bool> listeningCorrect;
    std::optional<bool> multipleChoiceCorrect;
    std::optional<bool> spellingCorrect;
    std::optional<bool> sentenceFillCorrect;
    std::optional<bool> matchingCorrect;
};

// One word of a progressive-learning group with its results so far (the members of
// ProgressiveWordResults). None means not answered yet, which is not the same as a wrong answer
// (false).
struct ProgressiveLearningWord : ProgressiveWordResults
{
    LearningWordData wordData;

    static ProgressiveLearningWordPtr create(LearningWordData wordData, ProgressiveWordResults results = {});
    // A new word with the same data and the given results set; a result is never cleared.
    ProgressiveLearningWordPtr copyWith(const ProgressiveWordResults &changes = {}) const;
};

// A group of words that passes the stages together. Not copyable: a copy would share the word
// list and the cached stage list with its original; sessions hold groups by pointer.
class ProgressiveLearningGroup
{
public:
    explicit ProgressiveLearningGroup(ProgressiveWordList words);
    ProgressiveLearningGroup(const ProgressiveLearningGroup &) = delete;
    ProgressiveLearningGroup &operator=(const ProgressiveLearningGroup &) = delete;
    ProgressiveLearningGroup(ProgressiveLearningGroup &&) = default;
    ProgressiveLearningGroup &operator=(ProgressiveLearningGroup &&) = default;

    // The master list, in served order; the session stores updated copies into it.
    ProgressiveWordListPtr words;
    LearningStage currentStage = LearningStage::wordDetail;
    // Never below 0; at or past the end of the stage's list the stage is completed.
    int currentWordIndex = 0;

    // The current stage's words, built once per stage and then the same list object until
    // moveToNextStage. On wordDetail it is `words` itself; on the other stages a filtered copy,
    // shuffled.
    ProgressiveWordListPtr getWordsForCurrentStage();
    // The word at currentWordIndex in the stage's list, or null past its end.
    ProgressiveLearningWordPtr currentWord();
    bool isCurrentStageCompleted();
    void moveToNextWord();
    void moveToPreviousWord();
    // Advances the stage by the group's whole word list, drops the cached stage list and puts the
    // index back to 0.
    void moveToNextStage();
    // Takes every entry of the word out of the group. The stage's list keeps its order and the
    // index stays on the word it was on (on the word after, when it was on this one), so the
    // words already answered in the stage are not asked again and none is passed over.
    void removeWord(const QString &wordId);

private:
    ProgressiveWordListPtr _stageWords;
};

// Pick the right translation among at least four options.
struct MultipleChoiceQuestion
{
    ProgressiveLearningWordPtr word;
    QStringList options;
    int correctIndex = 0;
};

// Pick the heard word among look-alike forms (at most four options).
struct ListeningQuestion
{
    ProgressiveLearningWordPtr word;
    QStringList options;
    int correctIndex = 0;
};

// Rebuild the word's example sentence from its shuffled words.
struct SentenceReconstructionQuestion
{
    ProgressiveLearningWordPtr word;
    QStringList correctWords;
    QStringList shuffledWords;
};

// One pair of the matching stage: the Russian word and its translation.
struct MatchingPair
{
    QString russian;
    QString chinese;
};

// The matching stage: pairs in the stage list's order, the display order of each column and the
// choices made (Russian pair index -> translation pair index). Judging them is the session's work.
struct MatchingGameData
{
    QList<MatchingPair> pairs;
    QList<int> russianOrder;
    QList<int> chineseOrder;
    QMap<int, int> matches;
};
