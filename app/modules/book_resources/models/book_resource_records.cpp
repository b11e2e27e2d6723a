/*
 * Reads and writes the catalogue's records through constant field tables, each pairing a JSON key
 * with a struct member and, where the key is read, a rule for reading it. A record's fromJson and
 * toJson share one table, so a key changed there changes both directions. Decoding a reply starts
 * at the factory, passes the page table and reaches the single records through the list rule,
 * which calls their own fromJson. The tables are constexpr, so they are ready before any run-time
 * initialisation.
 */
#include "book_resource_records.h"

#include "base/bean/bean_fields.h"

using namespace bean_json;

namespace {

// A text or a boolean that must be there; the message names `record`.
struct Required
{
    // Put at the front of the error message; the pointer is only kept, so it must point at text
    // that outlives the rule, such as a literal.
    const char *record;

    // For a T other than bool the value is checked as a string and returned as a QString, which T
    // must accept.
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        constexpr bool isFlag = std::is_same_v<T, bool>;
        const auto found = object.find(key);
        // The end test has to come first, because the iterator is dereferenced after it. A missing
        // key, a null and a wrong type all give the same error: "asc": 1 is refused just like an
        // absent "asc". An empty string passes, since only presence and type are checked.
        if (found == object.end() || !(isFlag ? found->is_boolean() : found->is_string()))
            throw DecodeError(std::string(record) + ": \"" + key + "\" must be a " + (isFlag ? "boolean" : "text"));
        // The branches return different types, so the choice must be made at compile time; a plain
        // if would have to compile the text branch for bool too.
        if constexpr (isFlag)
            return found->get<bool>();
        else
            return QString::fromStdString(found->get<std::string>());
    }
};
// Every required text of both records is reported as the resource's.
constexpr Required requiredText{"BookResourceResponse"};

// A boolean; true when absent.
struct FlagOrTrue
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        // The fallback applies only when flag yields no value; a false that was sent stays false.
        return flag(object, key).value_or(true);
    }
};
constexpr FlagOrTrue flagOrTrue{};

// A list of records, each element handed to T::fromJson as it is (which reports one that is no
// object); absent gives an empty list.
struct EachRecord
{
    template<typename T>
    T read(const Json &object, const char *key) const
    {
        // T is the list type itself, and its value_type picks the decoder, so one rule serves both
        // `records` and `orders`.
        T records;
        if (const Json *list = member(object, key)) {
            if (!list->is_array())
                typeError(key, "a list");
            // Elements keep their order. An exception from one element leaves this loop at once,
            // so no partly filled list is returned.
            for (const Json &element : *list)
                records.append(T::value_type::fromJson(element));
        }
        return records;
    }
};
constexpr EachRecord eachRecord{};

// Only ever written.
constexpr BeanFields queryRequestFields{
    "BookResourceQueryRequest",
    field("category", &BookResourceQueryRequest::category).omitWhenNone(),
    field("status", &BookResourceQueryRequest::status),
    field("keyword", &BookResourceQueryRequest::keyword).omitWhenNone(),
    field("pageNum", &BookResourceQueryRequest::pageNum),
    field("pageSize", &BookResourceQueryRequest::pageSize),
};

// The two rules name different records: a bad "asc" is reported under OrderItem, a bad "column"
// under BookResourceResponse.
constexpr BeanFields orderItemFields{
    "OrderItem",
    field("column", &OrderItem::column, requiredText),
    field("asc", &OrderItem::asc, Required{"OrderItem"}),
};

constexpr BeanFields resourceFields{
    "BookResourceResponse",
    field("objectId", &BookResourceResponse::objectId, requiredText),
    field("title", &BookResourceResponse::title, requiredText),
    field("description", &BookResourceResponse::description, requiredText),
    field("category", &BookResourceResponse::category, requiredText),
    field("coverUrl", &BookResourceResponse::coverUrl, rule::text).omitWhenNone(),
    field("coverStyle", &BookResourceResponse::coverStyle, rule::text).omitWhenNone(),
    field("fileUrl", &BookResourceResponse::fileUrl, requiredText),
    field("fileType", &BookResourceResponse::fileType, requiredText),
    field("status", &BookResourceResponse::status, requiredText),
    field("uploaderId", &BookResourceResponse::uploaderId, requiredText),
    field("uploaderName", &BookResourceResponse::uploaderName, requiredText),
    field("reviewerComment", &BookResourceResponse::reviewerComment, rule::text).omitWhenNone(),
    field("createdAt", &BookResourceResponse::createdAt, requiredText),
    field("updatedAt", &BookResourceResponse::updatedAt, requiredText),
};

// An absent flag decodes to true and an absent list to empty, the same values the struct's member
// initialisers give.
constexpr BeanFields pageFields{
    "PageBookResourceResponse",
    field("records", &PageBookResourceResponse::records, eachRecord),
    field("total", &PageBookResourceResponse::total, rule::integerOr0),
    field("size", &PageBookResourceResponse::size, rule::integerOr0),
    field("current", &PageBookResourceResponse::current, rule::integerOr0),
    field("orders", &PageBookResourceResponse::orders, eachRecord),
    field("optimizeCountSql", &PageBookResourceResponse::optimizeCountSql, flagOrTrue),
    field("searchCount", &PageBookResourceResponse::searchCount, flagOrTrue),
    field("optimizeJoinOfCountSql", &PageBookResourceResponse::optimizeJoinOfCountSql, flagOrTrue),
    field("maxLimit", &PageBookResourceResponse::maxLimit, rule::integer).omitWhenNone(),
    field("countId", &PageBookResourceResponse::countId, rule::text).omitWhenNone(),
    field("pages", &PageBookResourceResponse::pages, rule::integerOr0),
};

} // namespace

Json BookResourceQueryRequest::toJson() const { return encodeFields(*this, queryRequestFields); }

OrderItem OrderItem::fromJson(const Json &json) { return decodeFields(json, orderItemFields); }

Json OrderItem::toJson() const { return encodeFields(*this, orderItemFields); }

BookResourceResponse BookResourceResponse::fromJson(const Json &json) { return decodeFields(json, resourceFields); }

Json BookResourceResponse::toJson() const { return encodeFields(*this, resourceFields); }

PageBookResourceResponse PageBookResourceResponse::fromJson(const Json &json) { return decodeFields(json, pageFields); }

Json PageBookResourceResponse::toJson() const { return encodeFields(*this, pageFields); }

ApiResponse<PageBookResourceResponse> BookResourcesModelFactory::fromJson(const Json &json)
{
    // The reply's outer object is left to ApiResponse; the page decoder is handed over as a
    // function for the payload inside it.
    return ApiResponse<PageBookResourceResponse>::object(json, &PageBookResourceResponse::fromJson);
}
