#pragma once

#include "base/http_utils.h"
#include "base/model/base_model.h"

#include <QString>

#include <qcoro/qcorotask.h>

// One friend who registered with the user's invite code. Numbers are truncated; a missing or null
// key gives the default; a value of another type throws DecodeError.
struct InviteRecord
{
    qint64 id = 0;
    QString inviteeEmail;
    QString inviteeNickname;
    QString inviteTime; // shown as the server wrote it

    static InviteRecord fromMap(const Json &json);
    static InviteRecord fromJson(const Json &json) { return fromMap(json); }
    // The nickname, or the e-mail address when the nickname is empty.
    QString displayName() const;
    // The display name's first character in upper case; "?" when the name is empty.
    QString initial() const;
};

// The invitation counters; the page shows only the total.
struct InviteStats
{
    int totalInvites = 0;
    int todayInvites = 0;
    int monthInvites = 0;

    static InviteStats fromMap(const Json &json);
};

// The two invitation calls. Both answer the plain HTTP reply: only its status and its `data`
// object decide, not the envelope's code.
class InviteApi
{
public:
    static inline const QString recordsPath = QStringLiteral("/api/invite/records");
    static inline const QString statsPath = QStringLiteral("/api/invite/stats");

    explicit InviteApi(HttpUtils &client = HttpUtils::_instance()) : m_client(client) {}

    QCoro::Task<HttpResponse<Json>> getRecords(int pageNum, int pageSize);
    QCoro::Task<HttpResponse<Json>> getStats();

private:
    HttpUtils &m_client;
};
