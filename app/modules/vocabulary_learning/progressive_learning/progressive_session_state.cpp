/*
 * Answers where the session stands and swaps answered words for changed copies. Lookups go through
 * currentGroup and currentWord, which turn an index outside its list into null, so callers test
 * the pointer and not the index. replaceWord writes a result into the current group; the display
 * readers see it on their next call, because they compute from the state each time and cache
 * nothing.
 */
#include "progressive_session_state.h"

#include "modules/vocabulary_learning/progressive_learning/services/progressive_learning_data_service.h"

#include <algorithm>

// Null when there are no groups and also after the last one, when the index equals the group
// count. The pointer leads into the `groups` vector, so it must not be kept across a change of
// that vector's size.
ProgressiveLearningGroup *ProgressiveSessionState::currentGroup()
{
    return currentGroupIndex >= 0 && currentGroupIndex < int(groups.size()) ? &groups[currentGroupIndex] : nullptr;
}

const ProgressiveLearningGroup *ProgressiveSessionState::currentGroup() const
{
    return const_cast<ProgressiveSessionState *>(this)->currentGroup();
}

ProgressiveLearningWordPtr ProgressiveSessionState::currentWord()
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group)
        return nullptr;
    // The index belongs to the stage's own list. replaceWord therefore searches `group->words` for
    // the word instead of reusing this index there.
    const ProgressiveWordListPtr list = group->getWordsForCurrentStage();
    return currentWordIndex >= 0 && currentWordIndex < list->size() ? list->at(currentWordIndex) : nullptr;
}

ProgressiveLearningWordPtr ProgressiveSessionState::currentWord() const
{
    return const_cast<ProgressiveSessionState *>(this)->currentWord();
}

ProgressiveLearningWordPtr ProgressiveSessionState::replaceWord(const ProgressiveLearningWordPtr &word,
                                                                const ProgressiveWordResults &changes,
                                                                ProgressiveLearningDataService &data)
{
    ProgressiveLearningGroup *group = currentGroup();
    if (!group || !word)
        return nullptr;
    // The search compares pointers, so a word can be replaced only once through the same pointer:
    // afterwards the list holds the copy, and a call with the old pointer returns null. Callers
    // that go on changing the word need the returned copy.
    const qsizetype at = group->words->indexOf(word);
    if (at < 0)
        return nullptr;
    ProgressiveLearningWordPtr copy = word->copyWith(changes);
    (*group->words)[at] = copy;
    // The verdict the next upload sends follows every change (never in a practice pass).
    if (!isPracticeMode)
        data.noteWord(groups, copy->wordData.id);
    return copy;
}

QString ProgressiveSessionState::stageTitleOf(LearningStage stage)
{
    // There is no default case, so a compiler can warn when a new stage lacks a title. `completed`
    // leaves the switch and shares the final return.
    switch (stage) {
    case LearningStage::wordDetail:
        return QStringLiteral("单词预览");
    case LearningStage::listening:
        return QStringLiteral("听音选词");
    case LearningStage::multipleChoice:
        return QStringLiteral("四选一测试");
    case LearningStage::reviewWrong:
        return QStringLiteral("复习答错单词");
    case LearningStage::spelling:
        return QStringLiteral("单词拼写");
    case LearningStage::reviewSpellingWrong:
        return QStringLiteral("复习拼写错误");
    case LearningStage::sentenceFill:
        return QStringLiteral("例句重组");
    case LearningStage::matching:
        return QStringLiteral("单词对对碰");
    case LearningStage::completed:
        break;
    }
    return QStringLiteral("学习完成");
}

QString ProgressiveSessionState::groupProgressText() const
{
    if (groups.empty())
        return QString();
    // Once every group is done the index equals the count: the chip stays at n/n.
    const int total = int(groups.size());
    // With three groups, index 0 shows 1/3 and index 2 shows 3/3; after the end, index 3 gives
    // min(4, 3) and still shows 3/3.
    return QStringLiteral("第%1/%2组").arg(std::min(currentGroupIndex + 1, total)).arg(total);
}

bool ProgressiveSessionState::swipeEnabled() const
{
    return currentStage != LearningStage::wordDetail && currentStage != LearningStage::multipleChoice
        && currentStage != LearningStage::spelling;
}

QVariantMap ProgressiveSessionState::currentWordMap() const
{
    const ProgressiveLearningWordPtr word = currentWord();
    if (!word)
        return {};
    const LearningWordData &data = word->wordData;
    // An absent description and an empty one count the same: both let the explanation take its
    // place. Absent optional fields become empty strings, so a found word has every key.
    const QString description = data.description.value_or(QString());
    return {{QStringLiteral("id"), data.id},
            {QStringLiteral("word"), data.word},
            {QStringLiteral("translation"), data.translation},
            {QStringLiteral("partOfSpeech"), data.partOfSpeech.value_or(QString())},
            {QStringLiteral("pronunciation"), data.pronunciation.value_or(QString())},
            {QStringLiteral("explanation"), description.isEmpty() ? data.explanation.value_or(QString()) : description},
            {QStringLiteral("exampleSentence"), data.exampleSentence.value_or(QString())},
            {QStringLiteral("exampleTranslation"), data.exampleTranslation.value_or(QString())}};
}

QString ProgressiveSessionState::wordKey() const
{
    // The stage is part of the key because two stages can stand at the same group and word index.
    // Replacing the word by a copy leaves the key as it was.
    return QStringLiteral("%1_%2_%3").arg(currentGroupIndex).arg(currentWordIndex).arg(learningStageText(currentStage));
}

bool ProgressiveSessionState::isWordCorrectForDisplay(const ProgressiveLearningWord &word)
{
    if (word.userChoice == UserChoice::know)
        return true;
    // Unset results are left out of both counts. With three results at most, the threshold asks
    // for all of them: 2 of 3 gives 20 against 21 and 1 of 2 gives 10 against 14, so both fail.
    int set = 0;
    int right = 0;
    for (const std::optional<bool> &result : {word.multipleChoiceCorrect, word.spellingCorrect, word.matchingCorrect}) {
        if (!result)
            continue;
        ++set;
        right += *result ? 1 : 0;
    }
    // At least 70 % in whole numbers: 10 × right ≥ 7 × set.
    return set > 0 && 10 * right >= 7 * set;
}

QVariantMap ProgressiveSessionState::completionStatistics() const
{
    int total = 0;
    int correct = 0;
    for (const ProgressiveLearningGroup &group : groups)
        for (const ProgressiveLearningWordPtr &word : *group.words) {
            ++total;
            correct += isWordCorrectForDisplay(*word) ? 1 : 0;
        }
    // Words without any result count as wrong, as `wrong` is simply the rest. With 6 of 8 correct,
    // wrong is 2 and accuracy 75.0; a session without words gives 0.0 instead of dividing by zero.
    return {{QStringLiteral("total"), total},
            {QStringLiteral("correct"), correct},
            {QStringLiteral("wrong"), total - correct},
            {QStringLiteral("accuracy"), total > 0 ? correct * 100.0 / total : 0.0}};
}

