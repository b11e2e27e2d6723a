/*
 * Takes a group of words through the learning stages, with each word's answers deciding which
 * stages come up and which words they ask. The master list `words` holds the results: both the
 * choice of the next stage and the filter for a stage's list read them there. A stage's list is
 * built on first use and kept until moveToNextStage, while currentWordIndex counts through it.
 * Words are never changed in place, so a result from copyWith counts only once the new object is
 * stored in `words`, and it must be there before the stage is advanced.
 */
#include "progressive_learning_data.h"

#include <QRandomGenerator>

#include <algorithm>

namespace {

// A word without a rating counts as not known too, since an empty optional differs from every
// value.
bool notKnown(const ProgressiveLearningWord &word) { return word.userChoice != UserChoice::know; }

bool neitherKnownNorVague(const ProgressiveLearningWord &word)
{
    return word.userChoice != UserChoice::know && word.userChoice != UserChoice::vague;
}

// Only an explicit false is a wrong answer; an unanswered word is not.
bool answeredWrong(const std::optional<bool> &result) { return result == false; }

// False for an empty list, so a group without words goes from multipleChoice straight to
// sentenceFill.
template<typename Predicate>
bool anyWord(const ProgressiveWordList &words, Predicate predicate)
{
    return std::any_of(words.cbegin(), words.cend(), [&](const ProgressiveLearningWordPtr &word) { return predicate(*word); });
}

// Copies pointers, not words: the new list can be shuffled or trimmed without touching the master
// list, yet its entries are still the same objects.
template<typename Predicate>
ProgressiveWordListPtr wordsWhere(const ProgressiveWordList &words, Predicate predicate)
{
    auto list = std::make_shared<ProgressiveWordList>();
    for (const ProgressiveLearningWordPtr &word : words)
        if (predicate(*word))
            list->append(word);
    return list;
}

// Looks at the whole group, not only at the words the stage asked. Example: after multipleChoice
// with no wrong answer, one word rated vague is enough to lead to spelling; if all are rated know,
// the group goes on to sentenceFill. Listening and multipleChoice are entered even when their
// filter leaves no word.
LearningStage stageAfter(LearningStage stage, const ProgressiveWordList &words)
{
    const auto spellingOrSentence = [&] {
        return anyWord(words, notKnown) ? LearningStage::spelling : LearningStage::sentenceFill;
    };
    switch (stage) {
    case LearningStage::wordDetail:
        return LearningStage::listening;
    case LearningStage::listening:
        return LearningStage::multipleChoice;
    case LearningStage::multipleChoice:
        if (anyWord(words, [](const ProgressiveLearningWord &word) { return answeredWrong(word.multipleChoiceCorrect); }))
            return LearningStage::reviewWrong;
        return spellingOrSentence();
    case LearningStage::reviewWrong:
        return spellingOrSentence();
    case LearningStage::spelling:
        if (anyWord(words, [](const ProgressiveLearningWord &word) { return answeredWrong(word.spellingCorrect); }))
            return LearningStage::reviewSpellingWrong;
        return LearningStage::sentenceFill;
    case LearningStage::reviewSpellingWrong:
        return LearningStage::sentenceFill;
    case LearningStage::sentenceFill:
        return LearningStage::matching;
    // Matching is the last stage with questions, and completed leads back to itself, so advancing
    // a finished group leaves it finished.
    case LearningStage::matching:
    case LearningStage::completed:
        break;
    }
    return LearningStage::completed;
}

} // namespace

QString learningStageText(LearningStage stage)
{
    // Indexed by the enum's numeric value, so the names must stay in the order of LearningStage,
    // with one entry for each value.
    static const char *const names[] = {"wordDetail", "listening",           "multipleChoice",
                                        "reviewWrong", "spelling",           "reviewSpellingWrong",
                                        "sentenceFill", "matching",          "completed"};
    return QStringLiteral("LearningStage.") + QString::fromUtf8(names[static_cast<int>(stage)]);
}

QString userChoiceLabel(UserChoice choice)
{
    switch (choice) {
    case UserChoice::know:
        return QStringLiteral("认识");
    case UserChoice::vague:
        return QStringLiteral("模糊");
    case UserChoice::unknown:
        break;
    }
    return QStringLiteral("不认识");
}

QString userChoiceText(UserChoice choice)
{
    switch (choice) {
    case UserChoice::know:
        return QStringLiteral("UserChoice.know");
    case UserChoice::vague:
        return QStringLiteral("UserChoice.vague");
    case UserChoice::unknown:
        break;
    }
    return QStringLiteral("UserChoice.unknown");
}

ProgressiveLearningWordPtr ProgressiveLearningWord::create(LearningWordData wordData, ProgressiveWordResults results)
{
    // The results are the base class part, which aggregate initialisation takes before the
    // struct's own members.
    return std::make_shared<const ProgressiveLearningWord>(ProgressiveLearningWord{results, std::move(wordData)});
}

ProgressiveLearningWordPtr ProgressiveLearningWord::copyWith(const ProgressiveWordResults &changes) const
{
    // The copy can be written to only here; the return turns it into a pointer to const. The old
    // object keeps its results for whoever still holds it.
    auto copy = std::make_shared<ProgressiveLearningWord>(*this);
    const auto keepOrTake = [](auto &field, const auto &change) {
        if (change)
            field = change;
    };
    keepOrTake(copy->userChoice, changes.userChoice);
    keepOrTake(copy->listeningCorrect, changes.listeningCorrect);
    keepOrTake(copy->multipleChoiceCorrect, changes.multipleChoiceCorrect);
    keepOrTake(copy->spellingCorrect, changes.spellingCorrect);
    keepOrTake(copy->sentenceFillCorrect, changes.sentenceFillCorrect);
    keepOrTake(copy->matchingCorrect, changes.matchingCorrect);
    return copy;
}

ProgressiveLearningGroup::ProgressiveLearningGroup(ProgressiveWordList words)
    : words(std::make_shared<ProgressiveWordList>(std::move(words)))
{
}

// On a filtered stage the list holds the word objects as they were when it was built. A copy
// stored later into `words` alone does not show up here, and a new result does not change which
// words the stage asks.
ProgressiveWordListPtr ProgressiveLearningGroup::getWordsForCurrentStage()
{
    if (_stageWords)
        return _stageWords;
    const auto all = [](const ProgressiveLearningWord &) { return true; };
    ProgressiveWordListPtr list;
    switch (currentStage) {
    case LearningStage::wordDetail:
        // The master list itself, so that copies stored during this stage show at once.
        _stageWords = words;
        return _stageWords;
    case LearningStage::listening:
    case LearningStage::spelling:
        list = wordsWhere(*words, notKnown);
        break;
    case LearningStage::multipleChoice:
        list = wordsWhere(*words, neitherKnownNorVague);
        break;
    case LearningStage::reviewWrong:
        list = wordsWhere(*words, [](const ProgressiveLearningWord &word) { return answeredWrong(word.multipleChoiceCorrect); });
        break;
    case LearningStage::reviewSpellingWrong:
        list = wordsWhere(*words, [](const ProgressiveLearningWord &word) { return answeredWrong(word.spellingCorrect); });
        break;
    case LearningStage::sentenceFill:
    case LearningStage::matching:
        list = wordsWhere(*words, all);
        break;
    case LearningStage::completed:
        list = std::make_shared<ProgressiveWordList>();
        break;
    }
    // Reached by the filtered stages only: wordDetail has returned above, because shuffling its
    // list would reorder the master list.
    std::shuffle(list->begin(), list->end(), *QRandomGenerator::global());
    _stageWords = list;
    return _stageWords;
}

ProgressiveLearningWordPtr ProgressiveLearningGroup::currentWord()
{
    const ProgressiveWordListPtr list = getWordsForCurrentStage();
    // The index is public and moveToNextWord sets no upper limit, so both ends are checked before
    // the access.
    return currentWordIndex >= 0 && currentWordIndex < list->size() ? list->at(currentWordIndex) : nullptr;
}

// An empty stage list is completed at index 0, as in listening when every word is rated know.
bool ProgressiveLearningGroup::isCurrentStageCompleted() { return currentWordIndex >= getWordsForCurrentStage()->size(); }

void ProgressiveLearningGroup::moveToNextWord() { ++currentWordIndex; }

void ProgressiveLearningGroup::moveToPreviousWord()
{
    if (currentWordIndex > 0)
        --currentWordIndex;
}

void ProgressiveLearningGroup::moveToNextStage()
{
    // The cached list must go together with the stage, or getWordsForCurrentStage would go on
    // returning the words of the stage just left.
    currentStage = stageAfter(currentStage, *words);
    _stageWords.reset();
    currentWordIndex = 0;
}

void ProgressiveLearningGroup::removeWord(const QString &wordId)
{
    const auto isIt = [&wordId](const ProgressiveLearningWordPtr &word) { return word->wordData.id == wordId; };
    if (_stageWords) {
        // Counts the removed entries before the current one, with a limit for an index past the
        // end. Example: in A, B, C, D at index 2, removing A gives index 1 in B, C, D, which is
        // still C; removing C leaves index 2, now D.
        const qsizetype passed = std::min<qsizetype>(currentWordIndex, _stageWords->size());
        currentWordIndex -= int(std::count_if(_stageWords->cbegin(), _stageWords->cbegin() + passed, isIt));
        // A new list, not the kept one changed: whoever holds the old list keeps what it had.
        if (_stageWords != words) {
            auto kept = std::make_shared<ProgressiveWordList>(*_stageWords);
            kept->removeIf(isIt);
            _stageWords = std::move(kept);
        }
    }
    // On wordDetail this is the stage's list as well, so it must come after the count above, which
    // would otherwise find nothing and leave the index too far on.
    words->removeIf(isIt);
}
