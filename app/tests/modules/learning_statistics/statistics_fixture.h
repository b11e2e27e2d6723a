#pragma once

#include "signed_in_feature_test.h"

#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

// A signed-in feature test whose backend replies the test may replace path by path.
class StatisticsFixture : public zt::SignedInFeatureTest
{
protected:
    void answer(const QString &method, const QString &path, std::function<QJsonValue(const zt::RecordedRequest &)> reply)
    {
        // The callback is copied into the route and runs per request, so it can check the query
        // there. Anything but an array goes out as an object, so a null or scalar value becomes
        // {}.
        backend.replaceRoute(method, path, [reply](const zt::RecordedRequest &request) {
            const QJsonValue value = reply(request);
            return zt::StandInReply::json(value.isArray() ? QJsonDocument(value.toArray()).toJson() : QJsonDocument(value.toObject()).toJson());
        });
    }
    void answer(const QString &method, const QString &path, const QJsonValue &value)
    {
        answer(method, path, [value](const zt::RecordedRequest &) { return value; });
    }
    static QJsonObject ok(const QJsonValue &data)
    {
        return {{"success", true}, {"code", 2000}, {"message", "ok"}, {"data", data}};
    }
    void setRecord(const UserInfoBean &user) { UserManager::_instance().updateLoginUserInfo(user); }
    static QString logText()
    {
        // Without the flush, lines still buffered would be missing from the file.
        LogWriteUtils::getIns().flush();
        QFile file(LogWriteUtils::getIns().logFilePath);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};
