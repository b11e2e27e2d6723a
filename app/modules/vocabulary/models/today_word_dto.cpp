/*
 * Flattens a learning word into a study-plan row, where missing pronunciation and examples become
 * empty texts but partOfSpeech and distractors stay optional.
 */
#include "today_word_dto.h"

TodayWordDto TodayWordDto::fromLearningWord(const LearningWordData &word)
{
    return {word.id,
            word.word,
            word.translation,
            word.pronunciation.value_or(QString()),
            word.exampleSentence.value_or(QString()),
            word.exampleTranslation.value_or(QString()),
            word.partOfSpeech,
            word.distractors};
}
