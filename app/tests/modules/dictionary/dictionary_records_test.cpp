// The dictionary's entry, hit, case-relation and morphology records: strict decoding, defaults,
// key orders and round trips.
#include "modules/dictionary/models/case_relation_result.h"
#include "modules/dictionary/models/dictionary_api_response.h"
#include "modules/dictionary/models/dictionary_data.h"
#include "modules/dictionary/models/morphology/analysis_data.h"
#include "modules/dictionary/models/morphology/morphology_records.h"
#include "modules/dictionary/models/search_result_item.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The text must be UTF-8 and well-formed JSON. The failure table further down calls this inside
// its lambdas, so a typo in a test's JSON would surface during the same call as the decode it is
// meant to check.
Json parse(const char *text) { return Json::parse(text); }

// Collects the top-level keys in iteration order. Comparing the result with a whole vector catches
// a missing key, an extra key and a changed order in one check. Keys of nested objects are not
// visited, so a nested record needs its own call, as grammar gets below.
std::vector<std::string> keysOf(const Json &object)
{
    std::vector<std::string> keys;
    for (auto it = object.begin(); it != object.end(); ++it)
        keys.push_back(it.key());
    return keys;
}

// Fills each of the entry's fifteen top-level keys, so a round trip touches all of them. It mixes
// in the edge values on purpose: tense is null, while expressions and antonyms are empty lists.
// The raw string ends at the first closing parenthesis followed by a quote, so the sample text
// must not contain that pair.
const char *kFullEntry = R"({
    "id": 42, "type": "word", "query": "книга", "original_form": "книга", "russian": "книга",
    "translation": "书", "pronunciation": {"transcription": "[ˈknʲiɡə]"},
    "grammar": {"part_of_speech": "noun", "gender": "femn", "case": "nomn", "tense": null,
                "inflections": ["книги", "книге"]},
    "usage": {"examples": [{"russian": "Это книга.", "chinese": "这是一本书。"}],
              "expressions": [], "contexts": [{"russian": "в библиотеке", "chinese": "在图书馆"}]},
    "related_words": {"synonyms": ["том"], "antonyms": [], "word_family": ["книжный"]},
    "etymology": "праслав.", "cultural_notes": "…",
    "ai_explanation": {"detailed_meaning": "a", "usage_guide": "b", "learning_tips": "c", "common_mistakes": "d"},
    "sentence_analysis": {"direct_translation": "e", "grammar_analysis": "f", "structure": "g",
                          "idioms_explained": ["h"]},
    "tables": [{"title": "падежи", "rows": [["им.", "книга"], ["род.", "книги"]]}]
})";

TEST(DictionaryRecords, EntryRoundTripsAndWritesKeysInOrder)
{
    // Decoded once, then used both for spot checks on nested values and as the reference for the
    // round trip.
    const DictionaryData entry = DictionaryData::fromJson(parse(kFullEntry));
    EXPECT_EQ(entry.grammar.inflections, QStringList({"книги", "книге"}));
    // Rows keep their order and their cells: index 1 is the second row, the one starting with
    // "род.".
    EXPECT_EQ(entry.tables->at(0).rows.at(1), QStringList({"род.", "книги"}));
    const Json written = entry.toJson();
    // The expected order is not alphabetical, so this holds only while Json keeps keys in
    // insertion order and toJson adds them in this sequence.
    EXPECT_EQ(keysOf(written),
              (std::vector<std::string>{"id", "type", "query", "original_form", "russian", "translation",
                                        "pronunciation", "grammar", "usage", "related_words", "etymology",
                                        "cultural_notes", "ai_explanation", "sentence_analysis", "tables"}));
    // tense was null in the input and its key is still expected here, so an empty grammar value
    // does not drop its key.
    EXPECT_EQ(keysOf(written["grammar"]),
              (std::vector<std::string>{"part_of_speech", "gender", "case", "tense", "inflections"}));
    // Equality after a second decode catches a field that is read but not written, or written
    // under a key the reader does not know.
    EXPECT_EQ(DictionaryData::fromJson(written), entry);

    // A sparse entry leaves out id and russian, writes null parts, and still round trips.
    const DictionaryData sparse = DictionaryData::fromJson(parse(R"({"query": "да", "translation": "是"})"));
    const Json sparseJson = sparse.toJson();
    // id and russian are the exceptions: without a value the key itself disappears, whereas usage
    // stays as a key holding null.
    EXPECT_FALSE(sparseJson.contains("id"));
    EXPECT_FALSE(sparseJson.contains("russian"));
    EXPECT_TRUE(sparseJson["usage"].is_null());
    // The input had no grammar at all, yet a grammar object is written. Its inflections are null
    // and not an empty list, so an absent list stays distinct from an empty one.
    EXPECT_TRUE(sparseJson["grammar"]["inflections"].is_null());
    // This needs a missing key and an explicit null to decode alike: usage was absent in the first
    // input and is null in this one.
    EXPECT_EQ(DictionaryData::fromJson(sparseJson), sparse);
}

TEST(DictionaryRecords, EmptyEntryTakesDefaults)
{
    // No key of an entry is required, so an empty object decodes without an error. AnalysisData
    // differs: the failure table expects it to throw when cases is missing.
    const DictionaryData entry = DictionaryData::fromJson(Json::object());
    EXPECT_TRUE(entry.type.isEmpty());
    EXPECT_TRUE(entry.query.isEmpty());
    EXPECT_TRUE(entry.originalForm.isEmpty());
    EXPECT_TRUE(entry.pronunciation.transcription.isEmpty());
    EXPECT_EQ(entry.grammar, Grammar{});
    // The chain asks whether each part holds a value, not whether that value is empty. A part
    // decoded to an empty record instead of no record would fail here.
    EXPECT_FALSE(entry.id || entry.russian || entry.usage || entry.relatedWords || entry.etymology
                 || entry.culturalNotes || entry.aiExplanation || entry.sentenceAnalysis || entry.tables);
}

// The word asked about elsewhere: the Russian word unless it is empty or missing.
TEST(DictionaryRecords, RussianWordAndHitTitles)
{
    // One hit as JSON, with the three strings expected from its accessors.
    struct Case
    {
        const char *hit;
        const char *russianWord;
        const char *title;
        const char *subtitle;
    };
    // Row one is a Chinese query: the Russian word is the title and the query 书 the subtitle. In
    // row two russian is empty, so the word falls back to queryWord and not to translation, which
    // makes title and subtitle both 书. Row three is a Russian query, so the translation becomes
    // the subtitle. Row four leaves out russian and isChinese and gives the same result, so a
    // missing isChinese counts as false.
    const Case cases[] = {
        {R"({"queryWord": "书", "translation": "книга", "russian": "книга", "isChinese": true})", "книга", "книга", "书"},
        {R"({"queryWord": "书", "translation": "книга", "russian": "", "isChinese": true})", "书", "书", "书"},
        {R"({"queryWord": "дом", "translation": "房子", "russian": "дом", "isChinese": false})", "дом", "дом", "房子"},
        {R"({"queryWord": "дом", "translation": "房子"})", "дом", "дом", "房子"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hit);
        const SearchResultItem item = SearchResultItem::fromJson(parse(c.hit));
        EXPECT_EQ(item.russianWord(), QString::fromUtf8(c.russianWord));
        EXPECT_EQ(item.displayTitle(), QString::fromUtf8(c.title));
        EXPECT_EQ(item.displaySubtitle(), QString::fromUtf8(c.subtitle));
    }
    DictionaryData entry;
    entry.originalForm = QStringLiteral("идти");
    // This stores an empty string, so the field holds a value. The fallback to originalForm
    // therefore has to test for emptiness as well as for absence.
    entry.russian = QString();
    EXPECT_EQ(entry.russianWord(), QStringLiteral("идти"));
    entry.russian = QStringLiteral("пойти");
    EXPECT_EQ(entry.russianWord(), QStringLiteral("пойти"));
}

TEST(DictionaryRecords, HitRoundTripsWithAllNineKeys)
{
    // All nine keys are given, including isSpellSuggestion as false, so the key check also shows
    // that a false flag is written and not left out.
    const SearchResultItem item = SearchResultItem::fromJson(parse(
        R"({"id": 7, "queryWord": "书", "translation": "книга", "partOfSpeech": "n", "pronunciation": "[kn]",
            "originalForm": "книга", "russian": "книга", "isChinese": true, "isSpellSuggestion": false})"));
    const Json written = item.toJson();
    EXPECT_EQ(keysOf(written), (std::vector<std::string>{"id", "queryWord", "translation", "partOfSpeech", "pronunciation",
                                                         "originalForm", "russian", "isChinese", "isSpellSuggestion"}));
    EXPECT_EQ(SearchResultItem::fromJson(written), item);
    // The text is built from the display strings, not the raw fields: with isChinese true the
    // subtitle is the query 书, not the translation.
    EXPECT_EQ(item.toString(), QStringLiteral("SearchResultItem(displayTitle: книга, displaySubtitle: 书, "
                                              "partOfSpeech: n, isChinese: true)"));
    // Compares the exact request text: keyword before chinese, no spaces, and Cyrillic written as
    // plain UTF-8 instead of escape sequences.
    EXPECT_EQ(DictionarySearchRequest({QStringLiteral("дом"), false}).toJson().dump(),
              R"({"keyword":"дом","chinese":false})");
}

// A value of another type than the record lists fails the whole record.
TEST(DictionaryRecords, WrongTypesFailDecoding)
{
    // Each row pairs a label with a decode wrapped in a lambda, so nothing is decoded until the
    // loop runs it under the exception check. The rows cover top-level values, list elements and
    // nested records. They also rule out coercion: "42" is not taken as an id, nor "true" as a
    // flag. The envelope rows pass the payload's decoder as a function, and fail on the envelope's
    // own keys.
    const std::vector<std::pair<const char *, std::function<void()>>> cases = {
        {"entry id as text", [] { DictionaryData::fromJson(parse(R"({"id": "42"})")); }},
        {"entry translation as number", [] { DictionaryData::fromJson(parse(R"({"translation": 1})")); }},
        {"entry grammar as text", [] { DictionaryData::fromJson(parse(R"({"grammar": "noun"})")); }},
        {"inflection as number", [] { DictionaryData::fromJson(parse(R"({"grammar": {"inflections": [1]}})")); }},
        {"example not an object", [] { DictionaryData::fromJson(parse(R"({"usage": {"examples": ["a"]}})")); }},
        {"table row not a list", [] { DictionaryData::fromJson(parse(R"({"tables": [{"rows": ["a"]}]})")); }},
        {"hit isChinese as text", [] { SearchResultItem::fromJson(parse(R"({"isChinese": "true"})")); }},
        {"relation meaning as list", [] { CaseRelation::fromJson(parse(R"({"meaning": []})")); }},
        {"relation example not an object", [] { CaseRelation::fromJson(parse(R"({"examples": ["x"]})")); }},
        {"relations under data not a list", [] { CaseRelationResult::fromJson(parse(R"({"data": {}})")); }},
        {"smart analysis confidence as text", [] { SmartAnalysisResult::fromJson(parse(R"({"confidence": "0.9"})")); }},
        {"pos tag grammemes as text", [] { PosTag::fromJson(parse(R"({"grammemes": "nomn"})")); }},
        {"conjugation short as text", [] { ConjugationCell::fromJson(parse(R"({"short": "yes"})")); }},
        {"declension cells as object", [] { DeclensionResult::fromJson(parse(R"({"cells": {}})")); }},
        {"nested noun declension as list", [] { ComprehensiveChangesData::fromJson(parse(R"({"noun_declension": []})")); }},
        {"analysis without cases", [] { AnalysisData::fromJson(parse(R"({"normal_form": "я"})")); }},
        {"analysis cases as text", [] { AnalysisData::fromJson(parse(R"({"cases": "x"})")); }},
        // Keys read for their types only.
        {"analysis original as number", [] { AnalysisData::fromJson(parse(R"({"original": 1, "cases": {}})")); }},
        {"error details as object", [] { ApiError::fromJson(parse(R"({"details": {}})")); }},
        {"stems as object", [] { StemLexemeData::fromJson(parse(R"({"stems": {}})")); }},
        {"changes language as number", [] { ComprehensiveChangesResult::fromJson(parse(R"({"language": 1})")); }},
        {"search results as object", [] { DictionarySearchResult::fromJson(parse(R"({"results": {}})")); }},
        {"envelope code as text",
         [] { dictionary::ApiResponse<DictionarySearchResult>::fromJson(parse(R"({"code": "2000"})"), &DictionarySearchResult::fromJson); }},
        {"envelope message as number",
         [] { dictionary::ApiResponse<DictionarySearchResult>::fromJson(parse(R"({"message": 3})"), &DictionarySearchResult::fromJson); }},
    };
    // Only DecodeError or a type derived from it passes; another exception, such as a raw JSON
    // library error, fails the row. The label is printed because the lambda itself says nothing
    // about which row failed.
    for (const auto &[name, decode] : cases)
        EXPECT_THROW(decode(), DecodeError) << name;
}

TEST(DictionaryRecords, CaseRelationResultShapes)
{
    // One valid relation that the rows below wrap in different containers, so the same content
    // checks work for each shape.
    const char *relation = R"({"caseDescription": "+ 四格", "meaning": "看", "examples": [{"russian": "смотреть фильм", "chinese": "看电影"}]})";
    struct Case
    {
        std::string json;
        int relations;
    };
    // The list may be the whole document or sit under caseRelations, data or relations. An object
    // without those keys, a string or a number gives an empty result and no error. In the last row
    // "x" and the relation with meaning 5 are dropped, leaving 1. Dropping applies to elements
    // only: decoding a bad relation directly throws, and so does an object under data.
    const Case cases[] = {
        {std::string("[") + relation + "]", 1},
        {std::string(R"({"caseRelations": [)") + relation + "," + relation + "]}", 2},
        {std::string(R"({"data": [)") + relation + "]}", 1},
        {std::string(R"({"relations": [)") + relation + "]}", 1},
        {R"({"other": []})", 0},
        {R"("смотреть")", 0},
        {"12", 0},
        // Elements that are no object, or do not decode, are dropped; the others stay.
        {std::string(R"({"caseRelations": ["x", {"meaning": 5}, )") + relation + "]}", 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const CaseRelationResult result = CaseRelationResult::fromJson(Json::parse(c.json));
        // A wrong count ends the test here, because the loop below would pass without checking
        // anything if the list were empty.
        ASSERT_EQ(result.caseRelations.size(), c.relations);
        for (const CaseRelation &r : result.caseRelations) {
            EXPECT_EQ(r.meaning, QStringLiteral("看"));
            // value(0) returns a default example when the list is empty, so a lost example shows
            // up as a failed comparison instead of an out-of-range access.
            EXPECT_EQ(r.examples.value(0).chineseTranslation, QStringLiteral("看电影"));
        }
    }
}

TEST(DictionaryRecords, CaseRelationExamplesReadEveryKeySpelling)
{
    struct Case
    {
        const char *json;
        const char *russian;
        const char *chinese;
    };
    // Row one gives two spellings per side and shows that russianExample and chineseTranslation
    // win over russian and chinese. The next four use one spelling per side, so they show only
    // that it is recognised. In the last, a null russianExample is skipped in favour of russian,
    // and the missing Chinese side becomes an empty string.
    const Case cases[] = {
        {R"({"russianExample": "a", "chineseTranslation": "b", "russian": "x", "chinese": "y"})", "a", "b"},
        {R"({"russianText": "a", "chineseText": "b"})", "a", "b"},
        {R"({"russian_example": "a", "chinese_example": "b"})", "a", "b"},
        {R"({"example": "a", "translation": "b"})", "a", "b"},
        {R"({"text": "a", "translate": "b"})", "a", "b"},
        {R"({"russianExample": null, "russian": "a"})", "a", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        const CaseRelationExample example = CaseRelationExample::fromJson(parse(c.json));
        EXPECT_EQ(example.russianExample, QString::fromUtf8(c.russian));
        EXPECT_EQ(example.chineseTranslation, QString::fromUtf8(c.chinese));
        // Whatever spelling came in, the written form must be one the reader accepts.
        EXPECT_EQ(CaseRelationExample::fromJson(example.toJson()), example);
    }

    // One example written inline beside the description.
    const CaseRelation inlineExample = CaseRelation::fromJson(parse(
        R"({"case_description": "+ 三格", "russianExample": "помогать другу", "chineseTranslation": "帮助朋友"})"));
    EXPECT_EQ(inlineExample.caseDescription, QStringLiteral("+ 三格"));
    ASSERT_EQ(inlineExample.examples.size(), 1);
    EXPECT_EQ(inlineExample.examples[0].russianExample, QStringLiteral("помогать другу"));
    // With neither a list nor inline keys the list stays empty, so no blank example is made up.
    EXPECT_TRUE(CaseRelation::fromJson(parse(R"({"meaning": "m"})")).examples.isEmpty());

    const CaseRelationResult result = CaseRelationResult::fromJson(parse(R"({"caseRelations": [{"caseDescription": "d",
        "meaning": "m", "examples": [{"text": "t", "translate": "u"}]}]})"));
    // Output uses one fixed spelling: text and translate come in, russian and chinese go out, and
    // the list is placed under caseRelations.
    EXPECT_EQ(result.toJson().dump(),
              R"({"caseRelations":[{"caseDescription":"d","meaning":"m","examples":[{"russian":"t","chinese":"u"}]}]})");
    EXPECT_EQ(CaseRelationResult::fromJson(result.toJson()), result);
}

TEST(DictionaryRecords, SmartAnalysisDecodesNestedAnalysesAndDefaults)
{
    // An empty object still yields the whole tree of nested records. Language falls back to "ru"
    // at the top and again inside the nested changes, while the noun declension stays unset.
    const SmartAnalysisResult empty = SmartAnalysisResult::fromJson(Json::object());
    EXPECT_EQ(empty.language, QStringLiteral("ru"));
    EXPECT_EQ(empty.analysis.comprehensiveChanges.language, QStringLiteral("ru"));
    EXPECT_FALSE(empty.analysis.comprehensiveChanges.nounDeclension);

    // confidence is the integer 1 here and must still decode as a floating-point number. The
    // nested parts go several levels deep, down to the forms inside a lexeme.
    const SmartAnalysisResult result = SmartAnalysisResult::fromJson(parse(R"({
        "input": "книги", "is_known": true, "primary_pos": "NOUN", "confidence": 1,
        "analysis": {
            "pos_tagging": {"pos_tags": [{"word": "книги", "pos": "NOUN", "grammemes": ["femn", "gent"], "score": 0.5}]},
            "normal_forms": {"normal_forms": ["книга"], "count": 1},
            "stem_lexeme": {"stems": [{"word": "книг", "stem": "книг"}],
                            "lexemes": [{"word": "книга", "total_forms": 2, "lexeme_forms": [{"word": "книга"}, {"word": "книги"}]}]},
            "spell_check": {"suggestions": ["книга", {"word": "книжка"}, {"suggestion": "кинга"}, 5, {"other": "x"}]},
            "comprehensive_changes": {"pos": "NOUN", "noun_declension": {"cells": [{"case": "gent", "number": "sing", "form": "книги"}]}}
        }})"));
    EXPECT_DOUBLE_EQ(result.confidence, 1.0);
    EXPECT_EQ(result.analysis.posTagging.posTags[0].grammemes, QStringList({"femn", "gent"}));
    EXPECT_EQ(result.analysis.normalForms.normalForms, QStringList({"книга"}));
    EXPECT_EQ(result.analysis.stemLexeme.lexemes[0].lexemeForms[1].word, QStringLiteral("книги"));
    // Five suggestions go in and three come out: the plain string, the object with word and the
    // object with suggestion. The number 5 and the object with neither key are skipped without an
    // error, and the order is kept.
    EXPECT_EQ(result.analysis.spellCheck.suggestions, QStringList({"книга", "книжка", "кинга"}));
    // The JSON key is case, a C++ keyword that cannot name a member, so the value is read from
    // grammaticalCase.
    EXPECT_EQ(result.analysis.comprehensiveChanges.nounDeclension->cells[0].grammaticalCase, QStringLiteral("gent"));
}

TEST(DictionaryRecords, AspectNameIsPerfectiveOnlyForPerf)
{
    // The match is exact and case-sensitive: "Perf" gets the imperfective name just like "impf". A
    // null aspect gives no name at all, so callers must handle the empty optional.
    const std::pair<const char *, std::optional<QString>> cases[] = {
        {R"({"aspect": "perf"})", QStringLiteral("完成体")},
        {R"({"aspect": "impf"})", QStringLiteral("未完成体")},
        {R"({"aspect": "Perf"})", QStringLiteral("未完成体")},
        {R"({"aspect": null})", std::nullopt},
    };
    for (const auto &[json, name] : cases)
        EXPECT_EQ(RootAspectAnalysis::fromJson(parse(json)).aspectName(), name) << json;

    // The pair is a nested record with its own aspect and word, reached through a pointer-like
    // member; here the imperfective делать leads to сделать.
    const RootAspectAnalysisResult result = RootAspectAnalysisResult::fromJson(parse(R"({"input": "делать", "is_known": true,
        "root_analysis": [{"word": "делать", "aspect": "impf", "aspect_pair": {"aspect": "perf", "word": "сделать"}}]})"));
    EXPECT_EQ(result.rootAnalysis[0].aspectPair->word, QStringLiteral("сделать"));
}

} // namespace
