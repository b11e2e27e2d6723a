// The readers of the dictionary and morphology replies over any body: a search reply and each of
// its hits adapted to an entry (the body also as a hit's "contentJson" text), the fallback
// envelope, the case relations, and the language-analysis host's reply object with every record
// decoded from it. Crashes, sanitizer reports and uncaught exceptions other than DecodeError are
// findings.
#include "modules/dictionary/models/dictionary_api_response.h"
#include "modules/dictionary/services/dictionary_service.h"
#include "modules/dictionary/services/morphology_service.h"

#include "base/api/json_input.h"
#include "base/bean/bean_json.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

template<typename Read>
void tolerate(Read read)
{
    try {
        read();
    } catch (const DecodeError &) {
        // A reply of the wrong shape: the services log it and give their failure result.
    }
}

void dump(const Json &json) { (void)json.dump(-1, ' ', false, Json::error_handler_t::replace); }

void readHits(const Json &reply)
{
    const Json *data = reply.is_object() ? bean_json::member(reply, "data") : nullptr;
    if (!data || !data->is_array())
        return;
    for (const Json &element : *data) {
        (void)DictionaryService::_hasDetailedContent(element);
        if (const auto entry = DictionaryService::_adaptApiDataToModel(element))
            dump(entry->toJson());
        if (element.is_object()) {
            Json copy = element;
            copy["isChinese"] = false;
            tolerate([&] { dump(SearchResultItem::fromJson(copy).toJson()); });
        }
    }
}

template<typename R>
void readRecord(const Json &reply)
{
    tolerate([&] {
        const R record = R::fromJson(reply);
        (void)(record == record);
    });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char *>(data), size);
    // As the client hands a body on: parsed within the nesting bound, else as text.
    const std::optional<Json> parsed = JsonInput::parse(body);
    const Json value = parsed ? *parsed : Json(std::string(body));

    readHits(value);
    if (const auto entry = DictionaryService::_adaptApiDataToModel(value))
        dump(entry->toJson());
    const Json hit = {{"queryWord", "слово"}, {"translation", "词"}, {"contentJson", std::string(body)}};
    if (const auto entry = DictionaryService::_adaptApiDataToModel(hit))
        dump(entry->toJson());
    tolerate([&] {
        const auto envelope = dictionary::ApiResponse<DictionarySearchResult>::fromJson(value, &DictionarySearchResult::fromJson);
        if (envelope.data)
            for (const DictionaryData &entry : envelope.data->results)
                dump(entry.toJson());
    });
    tolerate([&] { dump(CaseRelationResult::fromJson(value).toJson()); });

    const QString text = QString::fromUtf8(body.data(), qsizetype(body.size()));
    std::optional<Json> reply;
    tolerate([&] { reply = MorphologyService::_decodeJsonMap(value, text); });
    if (reply) {
        readRecord<SmartAnalysisResult>(*reply);
        readRecord<RootAspectAnalysisResult>(*reply);
        readRecord<VerbConjugationResult>(*reply);
        readRecord<AdjectiveDeclensionResult>(*reply);
        readRecord<SpellCheckResult>(*reply);
        readRecord<ComprehensiveChangesResult>(*reply);
        readRecord<DeclensionResult>(*reply);
    }
    return 0;
}
