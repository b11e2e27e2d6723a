#pragma once

#include "base/bean/bean_json.h"
#include "base/bean/wordbook_beans.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// The four learning modes in their fixed order; the index of a value is its position.
enum class LearningMode { traditional, wordFlashcard, sentenceFlashcard, progressive };

inline constexpr std::array<LearningMode, 4> allLearningModes{LearningMode::traditional, LearningMode::wordFlashcard,
                                                              LearningMode::sentenceFlashcard, LearningMode::progressive};

// "传统模式", "单词闪卡", "句子闪卡", "渐进": shown on the mode tabs and in log lines.
QString learningModeLabel(LearningMode mode);
// "traditional", "flashcard", "combined", "progressive": the only mode texts sent to the server.
QString learningModeServerName(LearningMode mode);
// "LearningMode.traditional" ...: the diagnostic text form.
QString learningModeText(LearningMode mode);
// The mode whose server name is `name`, none for any other text.
std::optional<LearningMode> learningModeFromServerName(const QString &name);
// The mode at `index` (0 to 3), none outside.
std::optional<LearningMode> learningModeAt(int index);
inline int learningModeIndex(LearningMode mode) { return static_cast<int>(mode); }

enum class VocabularyLevel { beginner, intermediate, advanced };
// "初级", "中级", "高级".
QString vocabularyLevelLabel(VocabularyLevel level);
// "VocabularyLevel.beginner" ...
QString vocabularyLevelText(VocabularyLevel level);

enum class VocabularyCategory { all, other, juniorHigh, business, basicRussian };
// "全部", "其它", "初中高中", "商业外贸", "基础俄".
QString vocabularyCategoryLabel(VocabularyCategory category);
// "VocabularyCategory.all" ...
QString vocabularyCategoryText(VocabularyCategory category);

class RussianWord;

// One row of a word-book page. Every key is read as text (the tag list's elements too); a value of
// another type, or a "createdAt"/"updatedAt" that is no date, throws DecodeError.
struct RussianWordDto
{
    QString wordId;
    QString word;
    QString translation;
    std::optional<QString> pronunciation;
    std::optional<QString> partOfSpeech;
    std::optional<QString> difficulty;
    std::optional<QString> examples;
    std::optional<QString> description;
    std::optional<QString> exampleTranslation;
    std::optional<QStringList> tags;

    static RussianWordDto fromJson(const Json &json);
    // The row as a word of a custom word book: word id, word, translation, pronunciation and
    // difficulty carry over, the description becomes the explanation, the part of speech the
    // category; the example fields stay empty. Defined beside RussianWord, in the custom word-book
    // module, whose callers alone use it.
    std::shared_ptr<RussianWord> toRussianWord() const;
};

// The header of a word-book page. Throws DecodeError on a wrong type or a "createdAt" that is no
// date.
struct WordbookInfoDto
{
    QString wordbookId;
    QString title;
    std::optional<QString> description;
    std::optional<QString> coverImageUrl;
    std::optional<QString> category;
    std::optional<QString> difficulty;
    int wordCount = 0;
    bool isPublic = false;
    std::optional<QString> authorName;
    std::optional<QDateTime> createdAt;

    static WordbookInfoDto fromJson(const Json &json);
};

// One page of a word book's words. Any row that fails fails the whole page.
struct WordbookWordsResponse
{
    QList<RussianWordDto> words;
    int totalCount = 0;
    int currentPage = 1;
    int totalPages = 1;
    bool hasNext = false;
    bool hasPrevious = false;
    WordbookInfoDto wordbookInfo;

    static WordbookWordsResponse fromJson(const Json &json);
};

// The query of one page of a custom word book's words.
struct WordbookWordsRequest
{
    QString wordbookId;
    int page = 1;
    int pageSize = 20;
    std::optional<QString> keyword;

    // {"wordbookId", "page", "pageSize"} and "keyword" only when it is neither none nor empty.
    Json toJson() const;
};

// The progress of one of the user's word books in the current learning mode.
struct LearningProgress
{
    QString vocabularyBookId;
    int learnedWords = 0;
    int totalWords = 0;
    double progressPercentage = 0.0; // a fraction from 0.0 to 1.0
    QDateTime lastStudyTime;
    QStringList learnedWordIds;
    int wordReviewCount = 0;

    // The progress with its fraction learned / total (0.0 when the book has no words).
    static LearningProgress make(QString vocabularyBookId, int learnedWords, int totalWords, QDateTime lastStudyTime,
                                 int wordReviewCount);
    // {"vocabularyBookId", "learnedWords", "totalWords", "progressPercentage", "lastStudyTime",
    //  "learnedWordIds", "wordReviewCount"}
    Json toJson() const;
};

// A short summary of one of the user's word books.
struct UserWordbook
{
    QString id;
    QString title;
    QString description;
    int wordCount = 0;
    QString category;

    // Title "未知词书", category "其它", description empty and count 0 where the book has none.
    static UserWordbook fromWordbook(const Wordbook &book);
};

// A type name only: the create-vocabulary route accepts one and ignores it.
struct VocabularyBook
{
};
