/*
 * Decodes the learning-words data leniently and encodes it through field tables.
 * LearningWordsModelFactory::fromJson opens the envelope and passes its data to
 * LearningWordsResponse::fromJson, which finds the word array, decodes word by word and then fills
 * in the counts. Errors are contained at two levels: a bad word is skipped, and a failure of the
 * whole response gives an empty one. Only failures outside that decoding, such as in the envelope,
 * reach the factory's caller as exceptions.
 */
#include "learning_word_data.h"

#include "base/controller/current_error.h"

#include "base/bean/bean_fields.h"
#include "model_readers.h"
#include "utils/log_utils.h"

using namespace bean_json;

namespace {

const QString kResponseTag = QStringLiteral("LearningWordsResponse");

constexpr BeanFields optionFields{
    "LearningOption",
    field("text", &LearningOption::text),
    field("isCorrect", &LearningOption::isCorrect),
    field("explanation", &LearningOption::explanation),
    field("audioUrl", &LearningOption::audioUrl),
};

// Written only: the reading side takes its keys with fallbacks below.
constexpr BeanFields wordFields{
    "LearningWordData",
    field("id", &LearningWordData::id),
    field("word", &LearningWordData::word),
    field("translation", &LearningWordData::translation),
    field("pronunciation", &LearningWordData::pronunciation),
    field("partOfSpeech", &LearningWordData::partOfSpeech),
    field("explanation", &LearningWordData::explanation),
    field("description", &LearningWordData::description),
    field("exampleSentence", &LearningWordData::exampleSentence),
    field("exampleTranslation", &LearningWordData::exampleTranslation),
    field("audioUrl", &LearningWordData::audioUrl),
    field("options", &LearningWordData::options),
    field("isLearned", &LearningWordData::isLearned),
    field("reviewCount", &LearningWordData::reviewCount),
    field("lastReviewTime", &LearningWordData::lastReviewTime),
};

// Written only as well; decodeResponse reads the counts under either of two keys, while the output
// uses just the long names.
constexpr BeanFields responseFields{
    "LearningWordsResponse",
    field("words", &LearningWordsResponse::words),
    field("totalCount", &LearningWordsResponse::totalCount),
    field("learnedCount", &LearningWordsResponse::learnedCount),
    field("reviewCount", &LearningWordsResponse::reviewCount),
    field("progressPercentage", &LearningWordsResponse::progressPercentage),
};

// The first of two keys that is present, read as text.
std::optional<QString> textOfEither(const Json &object, const char *first, const char *second)
{
    if (member(object, first))
        return text(object, first);
    return text(object, second);
}

// The first present key of two, as an integer; `fallback` when neither is there.
int countOfEither(const Json &object, const char *first, const char *second, int fallback)
{
    if (member(object, first))
        return *integer<int>(object, first);
    return integerOr<int>(object, second, fallback);
}

// Where the word array sits in the learning-words data, or nullptr when there is none.
const Json *findWordArray(const Json &json)
{
    // Three shapes are accepted: the bare array, {"words": [...]} and {"data": {"words": [...]}}.
    // A top-level "words" wins over the nested one. For the object shapes the value found is not
    // yet known to be an array; decodeResponse checks that.
    if (json.is_array()) {
        LogUtils::printLog(kResponseTag, QStringLiteral("检测到数组格式，长度: ") + QString::number(json.size()));
        return &json;
    }
    if (!json.is_object())
        return nullptr;
    if (const Json *words = member(json, "words"))
        return words;
    const Json *data = member(json, "data");
    if (data && data->is_object())
        return member(*data, "words");
    return nullptr;
}

// Compact text for the log. The replace handler matters because dump() otherwise throws on invalid
// UTF-8, and this runs inside a catch block, where a second exception would abandon the remaining
// words.
QString dumped(const Json &json) { return QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace)); }

LearningWordsResponse decodeResponse(const Json &json)
{
    LearningWordsResponse response;
    if (const Json *array = findWordArray(json)) {
        // A missing list simply leaves the response without words, but one of the wrong type is an
        // error for the whole response.
        if (!array->is_array())
            typeError("words", "a list");
        for (const Json &element : *array) {
            // Elements that are no objects, such as null, are passed over without a log line.
            if (!element.is_object())
                continue;
            // The try sits inside the loop so that one unreadable word costs only itself and the
            // following ones are still decoded.
            try {
                response.words.append(LearningWordData::fromJson(element));
            } catch (...) {
                LogUtils::printLog(kResponseTag, QStringLiteral("跳过解析失败的单词: ") + dumped(element) + QStringLiteral(", 错误: ")
                                                     + currentErrorText());
            }
        }
    }
    // Counts the words that survived, not the elements received: three elements with one
    // unreadable give 2, which becomes the total when the data names none.
    const int decoded = int(response.words.size());
    if (json.is_object()) {
        // With {"total": 40} and no "totalCount" the result is 40, however many words were
        // decoded; "totalCount" wins when both are there.
        response.totalCount = countOfEither(json, "totalCount", "total", decoded);
        response.learnedCount = countOfEither(json, "learnedCount", "learned", 0);
        response.reviewCount = countOfEither(json, "reviewCount", "review", 0);
        response.progressPercentage =
            member(json, "progressPercentage") ? realOr0(json, "progressPercentage") : realOr0(json, "progress");
    } else {
        // A bare array has no room for counts, so only the total is set and the other figures keep
        // their defaults.
        response.totalCount = decoded;
    }
    LogUtils::printLog(kResponseTag, QStringLiteral("解析完成: words数量=") + QString::number(decoded)
                                         + QStringLiteral(", totalCount=") + QString::number(response.totalCount));
    return response;
}

} // namespace

Json LearningOption::toJson() const { return encodeFields(*this, optionFields); }

LearningWordData LearningWordData::fromJson(const Json &json)
{
    requireObject(json, "LearningWordData");
    LearningWordData word;
    // "wordId" goes before "id", so where both are present the word's own id is kept. toJson()
    // writes it back as "id".
    word.id = textOfEither(json, "wordId", "id").value_or(QString());
    word.word = textOr(json, "word");
    word.translation = textOr(json, "translation");
    word.pronunciation = text(json, "pronunciation");
    word.partOfSpeech = text(json, "partOfSpeech");
    word.explanation = text(json, "explanation");
    word.description = text(json, "description");
    // Read from "examples" although toJson() writes the same member as "exampleSentence"; the
    // incoming and outgoing keys differ on purpose of neither table being shared.
    word.exampleSentence = text(json, "examples");
    word.exampleTranslation = text(json, "exampleTranslation");
    word.audioUrl = textOfEither(json, "audioUrl", "imageUrl");
    // Kept beside the options and absent from wordFields, so toJson() does not write them.
    word.distractors = vocabulary_json::optionalTextList(json, "distractors");
    word.isLearned = flagOrFalse(json, "isLearned");
    word.reviewCount = integerOr<int>(json, "reviewCount");
    word.lastReviewTime = vocabulary_json::requiredDate(json, "lastReviewTime");
    // The data's own options are not read; the one option made here is the correct answer, with
    // the translation as its text. A part of speech "n." gives the explanation "词性: n.", and
    // without one the explanation keeps its default.
    LearningOption right;
    right.text = word.translation;
    right.isCorrect = true;
    if (word.partOfSpeech)
        right.explanation = QStringLiteral("词性: ") + *word.partOfSpeech;
    // Replaces the list with this single entry; wrong answers have to be added from elsewhere, for
    // which the distractors are at hand.
    word.options = {right};
    return word;
}

Json LearningWordData::toJson() const { return encodeFields(*this, wordFields); }

LearningWordsResponse LearningWordsResponse::fromJson(const Json &json)
{
    try {
        return decodeResponse(json);
    } catch (...) {
        LogUtils::printLog(kResponseTag, QStringLiteral("LearningWordsResponse.fromJson 解析失败: ")
                                             + currentErrorText());
        LogUtils::printLog(kResponseTag, QStringLiteral("原始数据: ") + envelope_detail::rawText(json));
        // The caller cannot tell this from a response that really had no words; the log entries
        // above are the only trace of the failure.
        return {};
    }
}

Json LearningWordsResponse::toJson() const { return encodeFields(*this, responseFields); }

ApiResponse<LearningWordsResponse> LearningWordsModelFactory::fromJson(const Json &json)
{
    const QString tag = QStringLiteral("LearningWordsModelFactory");
    try {
        ApiResponse<LearningWordsResponse> response =
            ApiResponse<LearningWordsResponse>::object(json, &LearningWordsResponse::fromJson);
        LogUtils::printLog(tag, QStringLiteral("LearningWordsModel解析成功"));
        return response;
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("LearningWordsModelFactory.fromJson 失败: ") + zf::errorText(std::current_exception()));
        LogUtils::printLog(tag, QStringLiteral("原始数据: ") + envelope_detail::rawText(json));
        // Rethrows the same exception after logging, so the caller still sees the original type
        // and message.
        throw;
    }
}
