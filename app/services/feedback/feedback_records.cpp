#include "feedback_records.h"

#include "base/bean/bean_json.h"

#include <type_traits>

using bean_json::text;
using bean_json::textOr;
using bean_json::write;

QString feedbackCategoryValue(FeedbackCategory category)
{
    switch (category) {
    case FeedbackCategory::question:
        return QStringLiteral("question");
    case FeedbackCategory::suggestion:
        return QStringLiteral("suggestion");
    case FeedbackCategory::bug:
        return QStringLiteral("bug");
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
    static const QList<FeedbackCategory> all{FeedbackCategory::question, FeedbackCategory::suggestion,
                                             FeedbackCategory::bug, FeedbackCategory::other};
    return all;
}

bool isFeedbackReplyAccepted(bool success, int code) { return success && (code == 0 || code == 2000); }

Json FeedbackCreateRequest::toJson() const
{
    Json json = Json::object();
    json["content"] = write(content);
    json["category"] = write(category);
    json["contactInfo"] = write(contactInfo);
    json["username"] = write(username);
    json["device"] = write(device);
    json["version"] = write(version);
    return json;
}

namespace {

template<typename R>
constexpr bool hasDescriptions = std::is_same_v<R, FeedbackResponseDto>;

// Both feedback records, in their key order: the list entry adds its two display texts.
template<typename R>
R readFeedback(const Json &json, const char *what)
{
    bean_json::requireObject(json, what);
    R f;
    f.objectId = textOr(json, "objectId");
    f.category = textOr(json, "category");
    if constexpr (hasDescriptions<R>)
        f.categoryDescription = textOr(json, "categoryDescription");
    f.contactInfo = text(json, "contactInfo");
    f.content = textOr(json, "content");
    f.username = text(json, "username");
    f.adminReply = text(json, "adminReply");
    f.status = textOr(json, "status");
    if constexpr (hasDescriptions<R>)
        f.statusDescription = textOr(json, "statusDescription");
    f.userId = textOr(json, "userId");
    f.device = text(json, "device");
    f.version = text(json, "version");
    f.createdAt = textOr(json, "createdAt");
    f.updatedAt = textOr(json, "updatedAt");
    f.adminReplyAt = text(json, "adminReplyAt");
    return f;
}

template<typename R>
Json writeFeedback(const R &f)
{
    Json json = Json::object();
    json["objectId"] = write(f.objectId);
    json["category"] = write(f.category);
    if constexpr (hasDescriptions<R>)
        json["categoryDescription"] = write(f.categoryDescription);
    json["contactInfo"] = write(f.contactInfo);
    json["content"] = write(f.content);
    json["username"] = write(f.username);
    json["adminReply"] = write(f.adminReply);
    json["status"] = write(f.status);
    if constexpr (hasDescriptions<R>)
        json["statusDescription"] = write(f.statusDescription);
    json["userId"] = write(f.userId);
    json["device"] = write(f.device);
    json["version"] = write(f.version);
    json["createdAt"] = write(f.createdAt);
    json["updatedAt"] = write(f.updatedAt);
    json["adminReplyAt"] = write(f.adminReplyAt);
    return json;
}

} // namespace

UserFeedback UserFeedback::fromJson(const Json &json) { return readFeedback<UserFeedback>(json, "UserFeedback"); }

Json UserFeedback::toJson() const { return writeFeedback(*this); }

FeedbackResponseDto FeedbackResponseDto::fromJson(const Json &json)
{
    return readFeedback<FeedbackResponseDto>(json, "FeedbackResponseDto");
}

Json FeedbackResponseDto::toJson() const { return writeFeedback(*this); }

namespace {

// The keys both envelopes share; "extra" is checked and dropped.
template<typename Envelope>
Envelope readEnvelope(const Json &json, const char *what)
{
    bean_json::requireObject(json, what);
    if (const Json *extra = bean_json::member(json, "extra"); extra && !extra->is_object())
        bean_json::typeError("extra", "an object");
    Envelope envelope;
    envelope.success = bean_json::flagOrFalse(json, "success");
    envelope.message = textOr(json, "message");
    envelope.code = bean_json::integerOr<int>(json, "code", -1);
    return envelope;
}

} // namespace

ResultResponseUserFeedback ResultResponseUserFeedback::fromJson(const Json &json)
{
    auto envelope = readEnvelope<ResultResponseUserFeedback>(json, "ResultResponseUserFeedback");
    envelope.data = bean_json::record<UserFeedback>(json, "data");
    return envelope;
}

bool ResultResponseUserFeedback::isAccepted() const { return isFeedbackReplyAccepted(success, code); }

ResultResponseListFeedbackResponseDto ResultResponseListFeedbackResponseDto::fromJson(const Json &json)
{
    auto envelope = readEnvelope<ResultResponseListFeedbackResponseDto>(json, "ResultResponseListFeedbackResponseDto");
    envelope.data = bean_json::optionalRecordList<FeedbackResponseDto>(json, "data");
    return envelope;
}

bool ResultResponseListFeedbackResponseDto::isAccepted() const { return isFeedbackReplyAccepted(success, code); }
