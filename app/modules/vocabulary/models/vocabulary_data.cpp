/*
 * Maps wordbook, word and progress records to and from JSON, and vocabulary enums to their texts.
 * Constant field tables pair each JSON key with a struct member and, for records that are read, a
 * rule for reading it. The fromJson functions decode by such a table and then handle the members
 * it does not cover; the toJson functions encode by one. The texts of a learning mode come from a
 * single function, which the lookup by server name uses as well.
 */
#include "vocabulary_data.h"

#include "base/bean/bean_fields.h"
#include "model_readers.h"


using namespace bean_json;
using vocabulary_json::optionalTextListRule;
using vocabulary_json::requiredDateRule;

namespace {

struct ModeNames
{
    const char *label;
    const char *serverName;
    const char *name;
};

// The server name can differ from the enum name: wordFlashcard is "flashcard" and
// sentenceFlashcard is "combined". A new mode needs its own case, or it silently gets the texts of
// progressive.
ModeNames modeNames(LearningMode mode)
{
    switch (mode) {
    case LearningMode::traditional:
        return {"传统模式", "traditional", "traditional"};
    case LearningMode::wordFlashcard:
        return {"单词闪卡", "flashcard", "wordFlashcard"};
    case LearningMode::sentenceFlashcard:
        return {"句子闪卡", "combined", "sentenceFlashcard"};
    case LearningMode::progressive:
        break;
    }
    return {"渐进", "progressive", "progressive"};
}

// The keys are the server's names and need not be those of LearningWordData. Tags use the local
// list rule, so absent tags stay none and can be told from an empty list.
constexpr BeanFields russianWordFields{
    "RussianWordDto",
    field("wordId", &RussianWordDto::wordId, rule::textOrEmpty),
    field("word", &RussianWordDto::word, rule::textOrEmpty),
    field("translation", &RussianWordDto::translation, rule::textOrEmpty),
    field("pronunciation", &RussianWordDto::pronunciation, rule::text),
    field("partOfSpeech", &RussianWordDto::partOfSpeech, rule::text),
    field("difficulty", &RussianWordDto::difficulty, rule::text),
    field("examples", &RussianWordDto::examples, rule::text),
    field("description", &RussianWordDto::description, rule::text),
    field("exampleTranslation", &RussianWordDto::exampleTranslation, rule::text),
    field("tags", &RussianWordDto::tags, optionalTextListRule),
};

// An absent createdAt is accepted as none, despite the rule's name; a text that is no date makes
// the decoding fail.
constexpr BeanFields wordbookInfoFields{
    "WordbookInfoDto",
    field("wordbookId", &WordbookInfoDto::wordbookId, rule::textOrEmpty),
    field("title", &WordbookInfoDto::title, rule::textOrEmpty),
    field("description", &WordbookInfoDto::description, rule::text),
    field("coverImageUrl", &WordbookInfoDto::coverImageUrl, rule::text),
    field("category", &WordbookInfoDto::category, rule::text),
    field("difficulty", &WordbookInfoDto::difficulty, rule::text),
    field("wordCount", &WordbookInfoDto::wordCount, rule::integerOr0),
    field("isPublic", &WordbookInfoDto::isPublic, rule::flagOrFalse),
    field("authorName", &WordbookInfoDto::authorName, rule::text),
    field("createdAt", &WordbookInfoDto::createdAt, requiredDateRule),
};

// A reply without paging members reads as page 1 of 1 with no neighbours. The wordbookInfo member
// is not in this table because fromJson reads it separately, with its own fallback.
constexpr BeanFields wordbookWordsFields{
    "WordbookWordsResponse",
    field("words", &WordbookWordsResponse::words, rule::records),
    field("totalCount", &WordbookWordsResponse::totalCount, rule::integerOr0),
    field("currentPage", &WordbookWordsResponse::currentPage, rule::integerOr(1)),
    field("totalPages", &WordbookWordsResponse::totalPages, rule::integerOr(1)),
    field("hasNext", &WordbookWordsResponse::hasNext, rule::flagOrFalse),
    field("hasPrevious", &WordbookWordsResponse::hasPrevious, rule::flagOrFalse),
};

// This record is only written here, so its fields have no reading rules. An empty keyword is left
// out of the body instead of being sent as an empty text.
constexpr BeanFields wordbookWordsRequestFields{
    "WordbookWordsRequest",
    field("wordbookId", &WordbookWordsRequest::wordbookId),
    field("page", &WordbookWordsRequest::page),
    field("pageSize", &WordbookWordsRequest::pageSize),
    field("keyword", &WordbookWordsRequest::keyword).omitWhenEmpty(),
};

constexpr BeanFields learningProgressFields{
    "LearningProgress",
    field("vocabularyBookId", &LearningProgress::vocabularyBookId),
    field("learnedWords", &LearningProgress::learnedWords),
    field("totalWords", &LearningProgress::totalWords),
    field("progressPercentage", &LearningProgress::progressPercentage),
    field("lastStudyTime", &LearningProgress::lastStudyTime),
    field("learnedWordIds", &LearningProgress::learnedWordIds),
    field("wordReviewCount", &LearningProgress::wordReviewCount),
};

} // namespace

QString learningModeLabel(LearningMode mode) { return QString::fromUtf8(modeNames(mode).label); }

QString learningModeServerName(LearningMode mode) { return QString::fromUtf8(modeNames(mode).serverName); }

QString learningModeText(LearningMode mode)
{
    return QStringLiteral("LearningMode.") + QString::fromUtf8(modeNames(mode).name);
}

// Compares with the server names exactly, including case. "sentenceFlashcard" therefore gives
// none, because that mode's server name is "combined".
std::optional<LearningMode> learningModeFromServerName(const QString &name)
{
    for (const LearningMode mode : allLearningModes)
        if (learningModeServerName(mode) == name)
            return mode;
    return std::nullopt;
}

// The index is a position in allLearningModes, so reordering that array changes which mode an
// index stands for.
std::optional<LearningMode> learningModeAt(int index)
{
    // The test for a negative index has to come before the cast to an unsigned type, which would
    // turn -1 into a huge position.
    if (index < 0 || index >= int(allLearningModes.size()))
        return std::nullopt;
    return allLearningModes[std::size_t(index)];
}

QString vocabularyLevelLabel(VocabularyLevel level)
{
    switch (level) {
    case VocabularyLevel::beginner:
        return QStringLiteral("初级");
    case VocabularyLevel::intermediate:
        return QStringLiteral("中级");
    case VocabularyLevel::advanced:
        break;
    }
    // The last level leaves the switch by break, so the function has a return on every path, even
    // for a value outside the enum.
    return QStringLiteral("高级");
}

QString vocabularyLevelText(VocabularyLevel level)
{
    switch (level) {
    case VocabularyLevel::beginner:
        return QStringLiteral("VocabularyLevel.beginner");
    case VocabularyLevel::intermediate:
        return QStringLiteral("VocabularyLevel.intermediate");
    case VocabularyLevel::advanced:
        break;
    }
    return QStringLiteral("VocabularyLevel.advanced");
}

QString vocabularyCategoryLabel(VocabularyCategory category)
{
    switch (category) {
    case VocabularyCategory::all:
        return QStringLiteral("全部");
    case VocabularyCategory::other:
        return QStringLiteral("其它");
    case VocabularyCategory::juniorHigh:
        return QStringLiteral("初中高中");
    case VocabularyCategory::business:
        return QStringLiteral("商业外贸");
    case VocabularyCategory::basicRussian:
        break;
    }
    // As with the levels, a value without a case of its own would get this label.
    return QStringLiteral("基础俄");
}

QString vocabularyCategoryText(VocabularyCategory category)
{
    switch (category) {
    case VocabularyCategory::all:
        return QStringLiteral("VocabularyCategory.all");
    case VocabularyCategory::other:
        return QStringLiteral("VocabularyCategory.other");
    case VocabularyCategory::juniorHigh:
        return QStringLiteral("VocabularyCategory.juniorHigh");
    case VocabularyCategory::business:
        return QStringLiteral("VocabularyCategory.business");
    case VocabularyCategory::basicRussian:
        break;
    }
    return QStringLiteral("VocabularyCategory.basicRussian");
}

RussianWordDto RussianWordDto::fromJson(const Json &json)
{
    RussianWordDto row = decodeFields(json, russianWordFields);
    // Nothing keeps these, but a row whose values have the wrong type is refused all the same.
    text(json, "imageUrl");
    textList(json, "distractors");
    // Both dates may be absent, but a text that does not parse throws and the whole row is lost,
    // although the row has no field for either.
    vocabulary_json::requiredDate(json, "createdAt");
    vocabulary_json::requiredDate(json, "updatedAt");
    return row;
}

WordbookInfoDto WordbookInfoDto::fromJson(const Json &json) { return decodeFields(json, wordbookInfoFields); }

WordbookWordsResponse WordbookWordsResponse::fromJson(const Json &json)
{
    WordbookWordsResponse page = decodeFields(json, wordbookWordsFields);
    // The value is dropped, so the call matters only for refusing a pageSize of the wrong type.
    integerOr<int>(json, "pageSize", 20);
    // The argument of value_or is built on every call, even when wordbookInfo is present. Decoding
    // an empty object must therefore keep working: a field in wordbookInfoFields that refused to
    // be absent would make every page fail.
    page.wordbookInfo = record<WordbookInfoDto>(json, "wordbookInfo").value_or(WordbookInfoDto::fromJson(Json::object()));
    return page;
}

Json WordbookWordsRequest::toJson() const { return encodeFields(*this, wordbookWordsRequestFields); }

LearningProgress LearningProgress::make(QString vocabularyBookId, int learnedWords, int totalWords,
                                        QDateTime lastStudyTime, int wordReviewCount)
{
    LearningProgress progress;
    progress.vocabularyBookId = std::move(vocabularyBookId);
    progress.learnedWords = learnedWords;
    progress.totalWords = totalWords;
    // A fraction, not a number out of 100: 30 of 120 words give 0.25. The casts prevent an integer
    // division, which would give 0 here, and a total below 1 gives 0.0 instead of a division by
    // zero. The result is not capped, so 12 of 10 gives 1.2.
    progress.progressPercentage = totalWords < 1 ? 0.0 : double(learnedWords) / double(totalWords);
    progress.lastStudyTime = std::move(lastStudyTime);
    // The learnedWordIds are not set here and keep their default; a caller that wants them in the
    // JSON fills them in afterwards.
    progress.wordReviewCount = wordReviewCount;
    return progress;
}

Json LearningProgress::toJson() const { return encodeFields(*this, learningProgressFields); }

// Replaces each missing value of the book by a plain one, so the summary can be shown without
// checks for none.
UserWordbook UserWordbook::fromWordbook(const Wordbook &book)
{
    UserWordbook summary;
    summary.id = book.wordbookId.value_or(QString());
    summary.title = book.title.value_or(QStringLiteral("未知词书"));
    summary.description = book.description.value_or(QString());
    // An absent count becomes 0, so the summary cannot tell it from a book without words.
    summary.wordCount = book.wordCount ? int(book.wordCount->toInteger()) : 0;
    // The fallback is the same text that vocabularyCategoryLabel gives for
    // VocabularyCategory::other.
    summary.category = book.category.value_or(QStringLiteral("其它"));
    return summary;
}
