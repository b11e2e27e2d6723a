#include "backend_data.h"
#include "endpoint_registry.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_documents.h"
#include "stand_in_store.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include <memory>

namespace zt {

namespace {

const QString kFoundation = QStringLiteral("foundation");

StandInReply accepted(const QString &message, const QJsonValue &data)
{
    return StandInReply::object({{QStringLiteral("success"), true},
                          {QStringLiteral("code"), 2000},
                          {QStringLiteral("message"), message},
                          {QStringLiteral("data"), data}});
}

StandInReply refused(const QString &message)
{
    return StandInReply::object({{QStringLiteral("success"), false},
                          {QStringLiteral("code"), 2006},
                          {QStringLiteral("message"), message},
                          {QStringLiteral("data"), QJsonValue::Null}});
}

// The optional text fields of a submission: each a text or null (or left out).
const QStringList kOptionalFields{QStringLiteral("category"), QStringLiteral("contactInfo"), QStringLiteral("username"),
                                  QStringLiteral("device"), QStringLiteral("version")};

QString categoryDescription(const QString &code)
{
    static const QHash<QString, QString> texts{{QStringLiteral("question"), QStringLiteral("问题反馈")},
                                               {QStringLiteral("suggestion"), QStringLiteral("功能建议")},
                                               {QStringLiteral("bug"), QStringLiteral("Bug 反馈")},
                                               {QStringLiteral("other"), QStringLiteral("其他")},
                                               {QStringLiteral("word_error"), QStringLiteral("单词数据错误")}};
    return texts.value(code, code);
}

QString statusDescription(const QString &status)
{
    static const QHash<QString, QString> texts{{QStringLiteral("pending"), QStringLiteral("待处理")},
                                               {QStringLiteral("processing"), QStringLiteral("处理中")},
                                               {QStringLiteral("rejected"), QStringLiteral("已驳回")},
                                               {QStringLiteral("completed"), QStringLiteral("已完成")}};
    return texts.value(status, status);
}

// The stored record of a submission, in the key order of the creation reply.
QJsonObject storedRecord(const QJsonObject &body, qint64 userId, const QString &now)
{
    auto optional = [&body](const char *key) {
        const QJsonValue value = body.value(QLatin1String(key));
        return value.isString() ? value : QJsonValue(QJsonValue::Null);
    };
    const QJsonValue category = optional("category");
    return QJsonObject{{QStringLiteral("objectId"), QUuid::createUuid().toString(QUuid::Id128)},
                       {QStringLiteral("category"), category.isString() ? category : QJsonValue(QString())},
                       {QStringLiteral("contactInfo"), optional("contactInfo")},
                       {QStringLiteral("content"), body.value(QStringLiteral("content")).toString()},
                       {QStringLiteral("username"), optional("username")},
                       {QStringLiteral("adminReply"), QJsonValue::Null},
                       {QStringLiteral("status"), QStringLiteral("pending")},
                       {QStringLiteral("userId"), QString::number(userId)},
                       {QStringLiteral("device"), optional("device")},
                       {QStringLiteral("version"), optional("version")},
                       {QStringLiteral("createdAt"), now},
                       {QStringLiteral("updatedAt"), now},
                       {QStringLiteral("adminReplyAt"), QJsonValue::Null}};
}

// A list entry: the stored record with the display texts of its category and status.
QJsonObject listEntry(QJsonObject record)
{
    record.insert(QStringLiteral("categoryDescription"), categoryDescription(record.value(QStringLiteral("category")).toString()));
    record.insert(QStringLiteral("statusDescription"), statusDescription(record.value(QStringLiteral("status")).toString()));
    return record;
}

// Why a submission body is refused; empty when it is acceptable.
QString refusal(const QJsonDocument &document)
{
    if (!document.isObject())
        return QStringLiteral("参数错误");
    const QJsonObject body = document.object();
    const QJsonValue content = body.value(QStringLiteral("content"));
    if (!content.isString() && !content.isUndefined() && !content.isNull())
        return QStringLiteral("参数错误");
    if (content.toString().trimmed().isEmpty())
        return QStringLiteral("反馈内容不能为空");
    for (const QString &key : kOptionalFields) {
        const QJsonValue value = body.value(key);
        if (!value.isString() && !value.isNull() && !value.isUndefined())
            return QStringLiteral("参数错误");
    }
    return {};
}

// The staff's answer to a submission: `replyAfterSeconds` after it was made, the first listing
// gives it the status and reply of its category ("feedback/staff_replies.json"), and keeps them.
QJsonObject withStaffReply(QJsonObject record, qint64 nowMs, bool *changed)
{
    *changed = false;
    if (record.value(QStringLiteral("status")).toString() != QStringLiteral("pending")
        || !record.value(QStringLiteral("adminReply")).isNull())
        return record;
    const QJsonObject staff = BackendData::json(QStringLiteral("feedback/staff_replies.json")).toObject();
    const QDateTime created = QDateTime::fromString(record.value(QStringLiteral("createdAt")).toString(), Qt::ISODateWithMs);
    const qint64 after = qint64(staff.value(QStringLiteral("replyAfterSeconds")).toDouble()) * 1000;
    if (!created.isValid() || nowMs < created.toMSecsSinceEpoch() + after)
        return record;
    const QJsonValue byCategory = staff.value(QStringLiteral("replies")).toObject().value(record.value(QStringLiteral("category")).toString());
    const QJsonObject reply = byCategory.isObject() ? byCategory.toObject() : staff.value(QStringLiteral("fallback")).toObject();
    const QString at = QDateTime::fromMSecsSinceEpoch(nowMs, Qt::UTC).toString(Qt::ISODateWithMs);
    record.insert(QStringLiteral("status"), reply.value(QStringLiteral("status")));
    record.insert(QStringLiteral("adminReply"), reply.value(QStringLiteral("adminReply")));
    record.insert(QStringLiteral("adminReplyAt"), at);
    record.insert(QStringLiteral("updatedAt"), at);
    *changed = true;
    return record;
}

// The submissions of every user in the store ("submission/<object id>"), newest last.
struct FeedbackState
{
    explicit FeedbackState(StandInStore &store) : accounts(store), store(store), documents(store, QStringLiteral("feedback")) {}
    StandInAccounts accounts;
    StandInStore &store;
    StandInDocuments documents;

    QString now() const
    {
        return QDateTime::fromMSecsSinceEpoch(store.nowMs(), Qt::UTC).toString(Qt::ISODateWithMs);
    }
};

void addFeedbackRoutes(StandInBackend &backend, StandInStore &store)
{
    auto state = std::make_shared<FeedbackState>(store);

    backend.addRoute(QStringLiteral("POST"), QStringLiteral("/api/feedback"), [state](const RecordedRequest &request) {
        const auto account = state->accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return BackendData::reply(kFoundation, QStringLiteral("sessionOver"));
        const QJsonDocument document = QJsonDocument::fromJson(request.body);
        if (const QString reason = refusal(document); !reason.isEmpty())
            return refused(reason);
        const QJsonObject record = storedRecord(document.object(), account->userId, state->now());
        state->documents.put(account->userId, QStringLiteral("submission/") + record.value(QStringLiteral("objectId")).toString(),
                             record);
        return accepted(QStringLiteral("提交成功"), record);
    });

    backend.addRoute(QStringLiteral("GET"), QStringLiteral("/api/feedback/my"), [state](const RecordedRequest &request) {
        const auto account = state->accounts.forSession(request.header(QStringLiteral("session-token")));
        if (!account)
            return BackendData::reply(kFoundation, QStringLiteral("sessionOver"));
        QJsonArray list;
        const QList<StandInDocument> mine = state->documents.list(account->userId, QStringLiteral("submission/"));
        for (auto it = mine.crbegin(); it != mine.crend(); ++it) {
            bool answered = false;
            const QJsonObject record = withStaffReply(it->json, state->store.nowMs(), &answered);
            if (answered)
                state->documents.put(account->userId, it->key, record);
            list.append(listEntry(record));
        }
        return accepted(QStringLiteral("获取成功"), list);
    });
}

const EndpointRegistry feedbackEndpoints{"feedback", &addFeedbackRoutes};

} // namespace

} // namespace zt
