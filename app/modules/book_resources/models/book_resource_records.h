#pragma once

#include "base/model/api_response.h"
#include "base/model/base_model.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>

// The records of the book-resource catalogue ("/api/book-resources/query"). Every toJson writes
// its keys in declaration order, optional ones only when present.

// The body of a catalogue request.
struct BookResourceQueryRequest
{
    std::optional<QString> category;
    QString status = QStringLiteral("approved");
    std::optional<QString> keyword;
    int pageNum = 1;
    int pageSize = 20;

    Json toJson() const;
};

// One sort order of a page reply; both keys are required.
struct OrderItem
{
    QString column;
    bool asc = false;

    static OrderItem fromJson(const Json &json);
    Json toJson() const;
};

// One shared resource. A required text that is missing or not a text throws DecodeError.
struct BookResourceResponse
{
    QString objectId;
    QString title;
    QString description;
    QString category;
    std::optional<QString> coverUrl;
    std::optional<QString> coverStyle;
    QString fileUrl;
    QString fileType;
    QString status;
    QString uploaderId;
    QString uploaderName;
    std::optional<QString> reviewerComment;
    QString createdAt;
    QString updatedAt;

    static BookResourceResponse fromJson(const Json &json);
    Json toJson() const;
};
Q_DECLARE_METATYPE(BookResourceResponse)

// One page of the catalogue: only `records` and `pages` drive it, the rest is carried.
struct PageBookResourceResponse
{
    QList<BookResourceResponse> records;
    int total = 0;
    int size = 0;
    int current = 0;
    QList<OrderItem> orders;
    bool optimizeCountSql = true;
    bool searchCount = true;
    bool optimizeJoinOfCountSql = true;
    std::optional<int> maxLimit;
    std::optional<QString> countId;
    int pages = 0;

    static PageBookResourceResponse fromJson(const Json &json);
    Json toJson() const;
};

// The decoder of the catalogue endpoint.
struct BookResourcesModelFactory
{
    static ApiResponse<PageBookResourceResponse> fromJson(const Json &json);
};
