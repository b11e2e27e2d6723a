/*
 * Converts word books, store categories and learning records between JSON and structs, and encodes
 * the request that adds a book. Each type has a constant field table, shared by its fromJson and
 * toJson where both exist. The reading rules are lenient for most texts, turning other kinds of
 * value into text, and stricter where a plain text or an integer is required.
 */
#include "wordbook_beans.h"

#include "bean_fields.h"

using namespace bean_json;

namespace {

// With anyAsText a numeric wordbookId of 42 is held as the text "42", and toJson writes it back as
// a text, not a number. coverImageUrl is held as raw JSON and so keeps its kind. isAdded is a
// plain bool, so unlike the other members it can't show that its key was missing.
constexpr BeanFields wordbookFields{
    "Wordbook",
    field("title", &Wordbook::title, rule::anyAsText),
    field("isPublic", &Wordbook::isPublic, rule::number),
    field("createdAt", &Wordbook::createdAt, rule::anyAsText),
    field("updatedAt", &Wordbook::updatedAt, rule::anyAsText),
    field("wordCount", &Wordbook::wordCount, rule::number),
    field("authorName", &Wordbook::authorName, rule::text),
    field("difficulty", &Wordbook::difficulty, rule::anyAsText),
    field("wordbookId", &Wordbook::wordbookId, rule::anyAsText),
    field("description", &Wordbook::description, rule::anyAsText),
    field("coverImageUrl", &Wordbook::coverImageUrl, rule::rawValue),
    field("category", &Wordbook::category, rule::anyAsText),
    field("reviewStatus", &Wordbook::reviewStatus, rule::anyAsText),
    field("userId", &Wordbook::userId, rule::anyAsText),
    field("isAdded", &Wordbook::isAdded, rule::flagOneOrTrue),
};

// The list is optional: an empty list is still present and gets written, while an unset one drops
// its key.
constexpr BeanFields wordbooksFields{
    "WordbooksBean",
    field("wordbooks", &WordbooksBean::wordbooks, rule::records).omitWhenNone(),
    field("category", &WordbooksBean::category, rule::text),
};

// The wordbook row stands last, although the struct declares that member earlier, because toJson
// is to put the nested book at the end. reviewWordIds is a plain list, so the struct has no
// separate state for a missing one.
constexpr BeanFields learningRecordFields{
    "LearningRecordBean",
    field("learningId", &LearningRecordBean::learningId, rule::integer),
    field("userid", &LearningRecordBean::userid, rule::anyAsText),
    field("wordbookId", &LearningRecordBean::wordbookId, rule::anyAsText),
    field("learningMode", &LearningRecordBean::learningMode, rule::anyAsText),
    field("reviewWordIds", &LearningRecordBean::reviewWordIds, rule::textList),
    field("totalCount", &LearningRecordBean::totalCount, rule::integer),
    field("createdAt", &LearningRecordBean::createdAt, rule::anyAsText),
    field("updatedAt", &LearningRecordBean::updatedAt, rule::anyAsText),
    field("todayLearnedCount", &LearningRecordBean::todayLearnedCount, rule::integer),
    field("todayReviewCount", &LearningRecordBean::todayReviewCount, rule::integer),
    field("learnedWordCount", &LearningRecordBean::learnedWordCount, rule::integer),
    field("wordbook", &LearningRecordBean::wordbook, rule::record).omitWhenNone(),
};

// Write-only, hence no reading rule. The key isn't marked omitWhenNone, so it is written even
// without an id.
constexpr BeanFields addWordbookFields{
    "AddWordbookRequest",
    field("wordbookId", &AddWordbookRequest::wordbookId),
};

} // namespace

Wordbook Wordbook::fromJson(const Json &json) { return decodeFields(json, wordbookFields); }

Json Wordbook::toJson() const { return encodeFields(*this, wordbookFields); }

WordbooksBean WordbooksBean::fromJson(const Json &json) { return decodeFields(json, wordbooksFields); }

Json WordbooksBean::toJson() const { return encodeFields(*this, wordbooksFields); }

LearningRecordBean LearningRecordBean::fromJson(const Json &json) { return decodeFields(json, learningRecordFields); }

Json LearningRecordBean::toJson() const { return encodeFields(*this, learningRecordFields); }

// Callers should set wordbookId first; nothing here checks that it is present.
Json AddWordbookRequest::toJson() const { return encodeFields(*this, addWordbookFields); }
