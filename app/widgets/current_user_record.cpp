#include "current_user_record.h"

#include "base/controller/assign_if_changed.h"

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
    // All three are in place before any is told.
    const bool userIdDiffers = userId != m_userId;
    const bool nicknameDiffers = nickname != m_nickname;
    const bool avatarDiffers = avatar != m_avatar;
    if (!userIdDiffers && !nicknameDiffers && !avatarDiffers)
        return;
    m_userId = userId;
    m_nickname = nickname;
    m_avatar = avatar;
    if (userIdDiffers)
        emit userIdChanged();
    if (nicknameDiffers)
        emit nicknameChanged();
    if (avatarDiffers)
        emit avatarChanged();
    emit changed();
}

void CurrentUserRecord::setUuid(const QString &uuid)
{
    if (assignIfChanged(this, m_uuid, uuid, &CurrentUserRecord::uuidChanged))
        emit changed();
}
