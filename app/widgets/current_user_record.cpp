#include "current_user_record.h"

#include "container.h"
#include "qml_singleton.h"

#include <QQmlEngine>

CurrentUserRecord &CurrentUserRecord::instance()
{
    return zf::Container::instance().service<CurrentUserRecord>([] { return new CurrentUserRecord; });
}

CurrentUserRecord *CurrentUserRecord::create(QQmlEngine *, QJSEngine *)
{
    return zf::qmlSingleton(&CurrentUserRecord::instance);
}

void CurrentUserRecord::setRecord(const QString &userId, const QString &nickname, const QString &avatar)
{
    if (userId == m_userId && nickname == m_nickname && avatar == m_avatar)
        return;
    m_userId = userId;
    m_nickname = nickname;
    m_avatar = avatar;
    emit changed();
}

void CurrentUserRecord::setUuid(const QString &uuid)
{
    if (uuid == m_uuid)
        return;
    m_uuid = uuid;
    emit changed();
}
