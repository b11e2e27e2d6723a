#pragma once

#include "base/model/base_model.h"

#include <QList>
#include <QString>

#include <optional>

// The one feedback format of the application: what every sender submits, what the backend keeps,
// and the envelopes of the two feedback calls. Reply records read each key of the same name, take
// the documented default for a missing or null key and throw DecodeError for a value of another
// type; their toJson writes every key, nulls included, in declaration order.

// The categories of the feedback form, in the order the form shows them.
enum class FeedbackCategory { question, suggestion, bug, other };

// The wire code a submission sends as `category`.
QString feedbackCategoryValue(FeedbackCategory category);
// The text of the category's chip.
QString feedbackCategoryLabel(FeedbackCategory category);
const QList<FeedbackCategory> &feedbackCategories();

// One submission. `category` is a FeedbackCategory value or another sender's own code.
struct FeedbackCreateRequest
{
    QString content;
    std::optional<QString> category = std::nullopt;
    std::optional<QString> contactInfo = std::nullopt;
    std::optional<QString> username = std::nullopt;
    std::optional<QString> device = std::nullopt;
    std::optional<QString> version = std::nullopt;

    // All six keys, an absent value as null.
    Json toJson() const;
};

// A feedback as the backend stored it (the reply of a submission). Times are the server's text.
struct UserFeedback
{
    QString objectId;
    QString category;
    std::optional<QString> contactInfo;
    QString content;
    std::optional<QString> username;
    std::optional<QString> adminReply;
    QString status; // "pending", "processing", "rejected" or "completed"
    QString userId;
    std::optional<QString> device;
    std::optional<QString> version;
    QString createdAt;
    QString updatedAt;
    std::optional<QString> adminReplyAt;

    static UserFeedback fromJson(const Json &json);
    Json toJson() const;
};

// One entry of the user's own feedback list: the stored feedback with the server's display texts
// of its category and status (written after `category` and `status`).
struct FeedbackResponseDto : UserFeedback
{
    QString categoryDescription;
    QString statusDescription;

    static FeedbackResponseDto fromJson(const Json &json);
    Json toJson() const;
};

// The reply envelope of a submission. "extra" must be an object when present and is not kept.
struct ResultResponseUserFeedback
{
    bool success = false;
    QString message;
    int code = -1;
    std::optional<UserFeedback> data;

    static ResultResponseUserFeedback fromJson(const Json &json);
    // success true and code 0 or 2000.
    bool isAccepted() const;
};

// The reply envelope of the list call; `data` is none when the key is missing or null.
struct ResultResponseListFeedbackResponseDto
{
    bool success = false;
    QString message;
    int code = -1;
    std::optional<QList<FeedbackResponseDto>> data;

    static ResultResponseListFeedbackResponseDto fromJson(const Json &json);
    bool isAccepted() const;
};

// The acceptance rule every sender applies to a feedback reply.
bool isFeedbackReplyAccepted(bool success, int code);
