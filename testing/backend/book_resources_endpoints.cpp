// The book-resource catalogue: POST "/api/book-resources/query" over the records of
// data/book_resources/resources.json, their files on a host of their own (book_resource_files.h).
#include "backend_data.h"
#include "book_resource_files.h"
#include "endpoint_registry.h"
#include "stand_in_backend.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace zt {

namespace {

const QString kQueryPath = QStringLiteral("/api/book-resources/query");

bool matchesKeyword(const QJsonObject &record, const QString &keyword)
{
    for (const char *key : {"title", "description", "uploaderName"})
        if (record.value(QLatin1String(key)).toString().contains(keyword, Qt::CaseInsensitive))
            return true;
    return false;
}

StandInReply query(const QJsonArray &records, const RecordedRequest &request)
{
    const QJsonObject body = request.jsonBody();
    const QString status = body.value(QStringLiteral("status")).toString();
    const QString category = body.value(QStringLiteral("category")).toString();
    const QString keyword = body.value(QStringLiteral("keyword")).toString().trimmed();
    const int pageNum = std::max(1, body.value(QStringLiteral("pageNum")).toInt(1));
    const int pageSize = std::clamp(body.value(QStringLiteral("pageSize")).toInt(20), 1, 100);

    QJsonArray matching;
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        if (!status.isEmpty() && record.value(QStringLiteral("status")).toString() != status)
            continue;
        if (!category.isEmpty() && record.value(QStringLiteral("category")).toString().compare(category, Qt::CaseInsensitive) != 0)
            continue;
        if (!keyword.isEmpty() && !matchesKeyword(record, keyword))
            continue;
        matching.append(record);
    }
    const int total = int(matching.size());
    const int pages = (total + pageSize - 1) / pageSize;
    QJsonArray page;
    for (int i = (pageNum - 1) * pageSize; i < std::min(total, pageNum * pageSize); ++i)
        page.append(matching.at(i));
    const QJsonObject data{{QStringLiteral("records"), page},
                           {QStringLiteral("total"), total},
                           {QStringLiteral("size"), pageSize},
                           {QStringLiteral("current"), pageNum},
                           {QStringLiteral("orders"), QJsonArray{}},
                           {QStringLiteral("optimizeCountSql"), true},
                           {QStringLiteral("searchCount"), true},
                           {QStringLiteral("optimizeJoinOfCountSql"), true},
                           {QStringLiteral("maxLimit"), QJsonValue::Null},
                           {QStringLiteral("countId"), QJsonValue::Null},
                           {QStringLiteral("pages"), pages}};
    const QJsonObject envelope{{QStringLiteral("success"), true},
                               {QStringLiteral("code"), 2000},
                               {QStringLiteral("message"), QStringLiteral("操作成功")},
                               {QStringLiteral("data"), data}};
    return StandInReply::object(envelope);
}

void addBookResourceRoutes(StandInBackend &backend, StandInStore &)
{
    auto *files = new BookResourceFileHost(&backend);
    if (!files->start())
        qWarning("[stand-in] cannot listen on 127.0.0.1 for the book-resource files");
    QByteArray text = BackendData::bytes(QStringLiteral("book_resources/resources.json"));
    text.replace("{files}", files->baseUrl().toUtf8());
    const QJsonArray records = QJsonDocument::fromJson(text).array();
    backend.addRoute(QStringLiteral("POST"), kQueryPath,
                     [records](const RecordedRequest &request) { return query(records, request); });
    // A catalogue across the internet takes a moment; tests that want it at once set 0.
    backend.setReplyDelay(kQueryPath, std::chrono::milliseconds(350));
}

const EndpointRegistry bookResourcesEndpoints{"book_resources", &addBookResourceRoutes};

} // namespace

} // namespace zt
