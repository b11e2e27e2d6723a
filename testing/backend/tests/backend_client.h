#pragma once

#include "harness.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace zt {

// Plain JSON calls to a stand-in backend, with a session when a token is given, answered as the
// decoded envelope (an empty object when no JSON came back).
class BackendClient
{
public:
    explicit BackendClient(QString baseUrl) : m_baseUrl(std::move(baseUrl)) {}

    QJsonObject post(const QString &path, const QJsonObject &body, const QString &sessionToken = {})
    {
        return post(path, QJsonDocument(body).toJson(QJsonDocument::Compact), QByteArrayLiteral("application/json"), sessionToken);
    }
    QJsonObject post(const QString &path, const QByteArray &body, const QByteArray &contentType, const QString &sessionToken = {})
    {
        QNetworkRequest request = requestFor(path, sessionToken);
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
        return QJsonDocument::fromJson(finish(m_network.post(request, body))).object();
    }
    QJsonObject get(const QString &path, const QString &sessionToken = {})
    {
        return QJsonDocument::fromJson(bytes(path, sessionToken)).object();
    }
    // The body of a GET as it came.
    QByteArray bytes(const QString &path, const QString &sessionToken = {})
    {
        return finish(m_network.get(requestFor(path, sessionToken)));
    }
    QJsonObject remove(const QString &path, const QString &sessionToken = {})
    {
        return QJsonDocument::fromJson(finish(m_network.deleteResource(requestFor(path, sessionToken)))).object();
    }

    QJsonObject sendCode(const QString &email) { return post(QStringLiteral("/api/auth/sendCode"), {{"email", email}}); }
    QJsonObject login(const QString &email, const QString &password)
    {
        return post(QStringLiteral("/api/auth/login"), {{"loginType", "email"}, {"email", email}, {"password", password}});
    }
    QJsonObject registerAccount(const QString &email, const QString &password, const QJsonValue &code,
                                const QString &nickname = QStringLiteral("新同学"))
    {
        return post(QStringLiteral("/api/auth/register"),
                    {{"nickname", nickname}, {"email", email}, {"password", password}, {"registerType", "email"},
                     {"userIdentifier", QJsonValue::Null}, {"gender", 0}, {"code", code}});
    }
    QJsonObject userInfo(const QString &sessionToken) { return get(QStringLiteral("/api/auth/userInfo"), sessionToken); }

private:
    QNetworkRequest requestFor(const QString &path, const QString &sessionToken) const
    {
        QNetworkRequest request(QUrl(m_baseUrl + path));
        if (!sessionToken.isEmpty())
            request.setRawHeader("session-token", sessionToken.toUtf8());
        return request;
    }
    static QByteArray finish(QNetworkReply *sent)
    {
        std::unique_ptr<QNetworkReply> reply(sent);
        runUntil([&] { return reply->isFinished(); });
        return reply->readAll();
    }

    QString m_baseUrl;
    QNetworkAccessManager m_network;
};

inline int codeOf(const QJsonObject &envelope) { return envelope.value(QStringLiteral("code")).toInt(); }

// The last verification code the stand-in logged for `email`, empty when none.
inline QString loggedCode(const QString &log, const QString &email)
{
    const QRegularExpression line(QStringLiteral("verification code for %1: (\\d{6})").arg(QRegularExpression::escape(email)));
    QString code;
    for (auto it = line.globalMatch(log); it.hasNext();)
        code = it.next().captured(1);
    return code;
}

} // namespace zt
