#include "book_resource_records.h"

#include "base/bean/bean_json.h"

namespace bj = bean_json;

namespace {

QString requiredText(const Json &json, const char *key)
{
    const auto found = json.find(key);
    if (found == json.end() || !found->is_string())
        throw DecodeError(std::string("BookResourceResponse: \"") + key + "\" must be a text");
    return QString::fromStdString(found->get<std::string>());
}

void putOptional(Json &json, const char *key, const std::optional<QString> &value)
{
    if (value)
        json[key] = value->toStdString();
}

} // namespace

Json BookResourceQueryRequest::toJson() const
{
    Json json = Json::object();
    putOptional(json, "category", category);
    json["status"] = status.toStdString();
    putOptional(json, "keyword", keyword);
    json["pageNum"] = pageNum;
    json["pageSize"] = pageSize;
    return json;
}

OrderItem OrderItem::fromJson(const Json &json)
{
    bj::requireObject(json, "OrderItem");
    OrderItem item;
    item.column = requiredText(json, "column");
    const auto asc = json.find("asc");
    if (asc == json.end() || !asc->is_boolean())
        throw DecodeError("OrderItem: \"asc\" must be a boolean");
    item.asc = asc->get<bool>();
    return item;
}

Json OrderItem::toJson() const
{
    Json json = Json::object();
    json["column"] = column.toStdString();
    json["asc"] = asc;
    return json;
}

BookResourceResponse BookResourceResponse::fromJson(const Json &json)
{
    bj::requireObject(json, "BookResourceResponse");
    BookResourceResponse r;
    r.objectId = requiredText(json, "objectId");
    r.title = requiredText(json, "title");
    r.description = requiredText(json, "description");
    r.category = requiredText(json, "category");
    r.coverUrl = bj::text(json, "coverUrl");
    r.coverStyle = bj::text(json, "coverStyle");
    r.fileUrl = requiredText(json, "fileUrl");
    r.fileType = requiredText(json, "fileType");
    r.status = requiredText(json, "status");
    r.uploaderId = requiredText(json, "uploaderId");
    r.uploaderName = requiredText(json, "uploaderName");
    r.reviewerComment = bj::text(json, "reviewerComment");
    r.createdAt = requiredText(json, "createdAt");
    r.updatedAt = requiredText(json, "updatedAt");
    return r;
}

Json BookResourceResponse::toJson() const
{
    Json json = Json::object();
    json["objectId"] = objectId.toStdString();
    json["title"] = title.toStdString();
    json["description"] = description.toStdString();
    json["category"] = category.toStdString();
    putOptional(json, "coverUrl", coverUrl);
    putOptional(json, "coverStyle", coverStyle);
    json["fileUrl"] = fileUrl.toStdString();
    json["fileType"] = fileType.toStdString();
    json["status"] = status.toStdString();
    json["uploaderId"] = uploaderId.toStdString();
    json["uploaderName"] = uploaderName.toStdString();
    putOptional(json, "reviewerComment", reviewerComment);
    json["createdAt"] = createdAt.toStdString();
    json["updatedAt"] = updatedAt.toStdString();
    return json;
}

PageBookResourceResponse PageBookResourceResponse::fromJson(const Json &json)
{
    bj::requireObject(json, "PageBookResourceResponse");
    PageBookResourceResponse page;
    if (const Json *records = bj::member(json, "records")) {
        if (!records->is_array())
            bj::typeError("records", "a list");
        for (const Json &record : *records)
            page.records.append(BookResourceResponse::fromJson(record));
    }
    page.total = bj::integerOr<int>(json, "total");
    page.size = bj::integerOr<int>(json, "size");
    page.current = bj::integerOr<int>(json, "current");
    if (const Json *orders = bj::member(json, "orders")) {
        if (!orders->is_array())
            bj::typeError("orders", "a list");
        for (const Json &order : *orders)
            page.orders.append(OrderItem::fromJson(order));
    }
    page.optimizeCountSql = bj::flag(json, "optimizeCountSql").value_or(true);
    page.searchCount = bj::flag(json, "searchCount").value_or(true);
    page.optimizeJoinOfCountSql = bj::flag(json, "optimizeJoinOfCountSql").value_or(true);
    page.maxLimit = bj::integer<int>(json, "maxLimit");
    page.countId = bj::text(json, "countId");
    page.pages = bj::integerOr<int>(json, "pages");
    return page;
}

Json PageBookResourceResponse::toJson() const
{
    Json json = Json::object();
    Json list = Json::array();
    for (const BookResourceResponse &record : records)
        list.push_back(record.toJson());
    json["records"] = list;
    json["total"] = total;
    json["size"] = size;
    json["current"] = current;
    Json orderList = Json::array();
    for (const OrderItem &order : orders)
        orderList.push_back(order.toJson());
    json["orders"] = orderList;
    json["optimizeCountSql"] = optimizeCountSql;
    json["searchCount"] = searchCount;
    json["optimizeJoinOfCountSql"] = optimizeJoinOfCountSql;
    if (maxLimit)
        json["maxLimit"] = *maxLimit;
    putOptional(json, "countId", countId);
    json["pages"] = pages;
    return json;
}

ApiResponse<PageBookResourceResponse> BookResourcesModelFactory::fromJson(const Json &json)
{
    return ApiResponse<PageBookResourceResponse>::object(json, &PageBookResourceResponse::fromJson);
}
