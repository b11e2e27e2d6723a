/*
 * Maps the feedback records to and from JSON through compile-time field tables, and holds the
 * category codes, their labels and the acceptance rule. Each table pairs a JSON key with a member
 * and, for replies, a rule for missing or null values; bean_json walks the table to encode or
 * decode. The two stored-feedback records build their tables from one template, so their shared
 * keys can't drift apart. Reply envelopes pass through readEnvelope, which adds checks the tables
 * don't express, and nest the record decoding through their data rule.
 */
#include "feedback_records.h"

#include "base/bean/bean_fields.h"

#include <tuple>
#include <type_traits>


QString feedbackCategoryValue(FeedbackCategory category)
{
    switch (category) {
    case FeedbackCategory::question:
        return QStringLiteral("question");
    case FeedbackCategory::suggestion:
        return QStringLiteral("suggestion");
    case FeedbackCategory::bug:
        return QStringLiteral("bug");
    // `other` leaves the switch for the final return, so a value outside the enumerators also
    // yields "other" and the function has a result on every path. Without a default label,
    // compilers can warn when a new category isn't handled.
    case FeedbackCategory::other:
        break;
    }
    return QStringLiteral("other");
}

QString feedbackCategoryLabel(FeedbackCategory category)
{
    switch (category) {
    case FeedbackCategory::question:
        return QStringLiteral("问题反馈");
    case FeedbackCategory::suggestion:
        return QStringLiteral("功能建议");
    case FeedbackCategory::bug:
        return QStringLiteral("Bug 反馈");
    case FeedbackCategory::other:
        break;
    }
    return QStringLiteral("其他");
}

const QList<FeedbackCategory> &feedbackCategories()
{
    // Built once on first use and kept until the program ends, so the returned reference stays
    // valid. The order here is the order callers iterate in.
    static const QList<FeedbackCategory> all{FeedbackCategory::question, FeedbackCategory::suggestion,
                                             FeedbackCategory::bug, FeedbackCategory::other};
    return all;
}

// Both parts must hold: true with 2000 passes, while true with 500 and false with 0 both fail. An
// envelope without a code decodes to -1 and is therefore refused.
bool isFeedbackReplyAccepted(bool success, int code) { return success && (code == 0 || code == 2000); }

namespace {

using bean_json::field;
namespace rule = bean_json::rule;

constexpr bean_json::BeanFields createRequestFields{
    "FeedbackCreateRequest",
    field("content", &FeedbackCreateRequest::content),
    field("category", &FeedbackCreateRequest::category),
    field("contactInfo", &FeedbackCreateRequest::contactInfo),
    field("username", &FeedbackCreateRequest::username),
    field("device", &FeedbackCreateRequest::device),
    field("version", &FeedbackCreateRequest::version),
};

// A field of the record R, which is UserFeedback or one derived from it.
template<typename R, typename Member, typename Rule>
constexpr bean_json::Field<R, Member, Rule> of(const char *key, Member UserFeedback::*member, Rule how)
{
    // A pointer to a UserFeedback member converts implicitly to a pointer to the same member of a
    // derived record. This gives every entry of one table the same record type R, even for
    // inherited members.
    return {key, member, how};
}

// Both feedback records, in their key order: the list entry adds its two display texts after the
// category and the status.
template<typename R>
constexpr auto feedbackFieldsOf()
{
    // The shared fields are cut into three runs at the two places where the list entry inserts a
    // text of its own. Moving a field between runs changes the order of the written keys.
    constexpr auto head = std::tuple{of<R>("objectId", &UserFeedback::objectId, rule::textOrEmpty),
                                     of<R>("category", &UserFeedback::category, rule::textOrEmpty)};
    constexpr auto middle = std::tuple{of<R>("contactInfo", &UserFeedback::contactInfo, rule::text),
                                       of<R>("content", &UserFeedback::content, rule::textOrEmpty),
                                       of<R>("username", &UserFeedback::username, rule::text),
                                       of<R>("adminReply", &UserFeedback::adminReply, rule::text),
                                       of<R>("status", &UserFeedback::status, rule::textOrEmpty)};
    constexpr auto tail = std::tuple{of<R>("userId", &UserFeedback::userId, rule::textOrEmpty),
                                     of<R>("device", &UserFeedback::device, rule::text),
                                     of<R>("version", &UserFeedback::version, rule::text),
                                     of<R>("createdAt", &UserFeedback::createdAt, rule::textOrEmpty),
                                     of<R>("updatedAt", &UserFeedback::updatedAt, rule::textOrEmpty),
                                     of<R>("adminReplyAt", &UserFeedback::adminReplyAt, rule::text)};
    // std::apply unpacks the joined tuple into this lambda, whose parameter pack becomes the
    // arguments of BeanFields.
    const auto table = [](const char *name, auto... fields) { return bean_json::BeanFields{name, fields...}; };
    // The branch must be `if constexpr`: UserFeedback has no description members, so the first
    // branch wouldn't compile for it. For the list entry the order becomes objectId, category,
    // categoryDescription, contactInfo and so on, with statusDescription between status and
    // userId.
    if constexpr (std::is_same_v<R, FeedbackResponseDto>)
        return std::apply(table, std::tuple_cat(std::tuple{"FeedbackResponseDto"}, head,
                                                std::tuple{field("categoryDescription", &R::categoryDescription,
                                                                 rule::textOrEmpty)},
                                                middle,
                                                std::tuple{field("statusDescription", &R::statusDescription,
                                                                 rule::textOrEmpty)},
                                                tail));
    else
        return std::apply(table, std::tuple_cat(std::tuple{"UserFeedback"}, head, middle, tail));
}

constexpr auto userFeedbackFields = feedbackFieldsOf<UserFeedback>();
constexpr auto feedbackResponseFields = feedbackFieldsOf<FeedbackResponseDto>();

} // namespace

Json FeedbackCreateRequest::toJson() const { return bean_json::encodeFields(*this, createRequestFields); }

UserFeedback UserFeedback::fromJson(const Json &json) { return bean_json::decodeFields(json, userFeedbackFields); }

Json UserFeedback::toJson() const { return bean_json::encodeFields(*this, userFeedbackFields); }

FeedbackResponseDto FeedbackResponseDto::fromJson(const Json &json)
{
    return bean_json::decodeFields(json, feedbackResponseFields);
}

Json FeedbackResponseDto::toJson() const { return bean_json::encodeFields(*this, feedbackResponseFields); }

namespace {

// The keys both envelopes share, then their data; only read. "extra" is checked by hand and
// dropped: no member keeps it.
template<typename Envelope, typename DataRule>
constexpr auto envelopeFields(const char *name, DataRule data)
{
    // A missing flag reads as false and a missing code as -1, so an empty object decodes without
    // error but is never accepted. The data rule is a parameter because it is the only field whose
    // shape differs between the envelopes.
    return bean_json::BeanFields{name,
                                 field("success", &Envelope::success, rule::flagOrFalse),
                                 field("message", &Envelope::message, rule::textOrEmpty),
                                 field("code", &Envelope::code, rule::integerOr(-1)),
                                 field("data", &Envelope::data, data)};
}

template<typename Envelope, typename... F>
Envelope readEnvelope(const Json &json, const bean_json::BeanFields<F...> &table)
{
    // The object check comes first, so a reply that is an array or plain text is reported under
    // the envelope's name before any key is looked up.
    bean_json::requireObject(json, table.name);
    // An absent "extra" passes. Since the table doesn't list the key, this is the only place where
    // its type is enforced.
    if (const Json *extra = bean_json::member(json, "extra"); extra && !extra->is_object())
        bean_json::typeError("extra", "an object");
    return bean_json::decodeFields(json, table);
}

// `record` decodes one nested feedback and `records` a list of them; otherwise the two tables are
// built alike.
constexpr auto userFeedbackEnvelopeFields =
    envelopeFields<ResultResponseUserFeedback>("ResultResponseUserFeedback", rule::record);
constexpr auto feedbackListEnvelopeFields =
    envelopeFields<ResultResponseListFeedbackResponseDto>("ResultResponseListFeedbackResponseDto", rule::records);

} // namespace

ResultResponseUserFeedback ResultResponseUserFeedback::fromJson(const Json &json)
{
    return readEnvelope<ResultResponseUserFeedback>(json, userFeedbackEnvelopeFields);
}

bool ResultResponseUserFeedback::isAccepted() const { return isFeedbackReplyAccepted(success, code); }

ResultResponseListFeedbackResponseDto ResultResponseListFeedbackResponseDto::fromJson(const Json &json)
{
    return readEnvelope<ResultResponseListFeedbackResponseDto>(json, feedbackListEnvelopeFields);
}

bool ResultResponseListFeedbackResponseDto::isAccepted() const { return isFeedbackReplyAccepted(success, code); }
