/*
 * Holds the signed-in user's details in one shared record and derives from it, and from each
 * view's inputs, what an avatar shows. Derived values are not stored but computed on each read. A
 * setter emits inputsChanged(), which is passed on as changed(), the signal that makes bindings
 * read the derived values again. A change of the record is passed on as changed() too, but just
 * while the state is set to use the record.
 */
#include "avatar_state.h"

#include "utils/avatar_utils.h"
#include "utils/request_support.h"

#include <QQmlEngine>

namespace {
QString text(const QVariant &value)
{
    // Absent and empty inputs both come out as an empty text, so code that must tell them apart
    // asks isGiven().
    return DefaultAvatarState::isGiven(value) ? value.toString() : QString();
}
} // namespace

CurrentUserRecord &CurrentUserRecord::instance()
{
    // Created on first use and never deleted, so it does not depend on the order in which static
    // objects are destroyed.
    static CurrentUserRecord *record = new CurrentUserRecord;
    return *record;
}

CurrentUserRecord *CurrentUserRecord::create(QQmlEngine *, QJSEngine *)
{
    // The engine would otherwise own the singleton and delete it with itself, while the avatar
    // states still use it.
    QQmlEngine::setObjectOwnership(&instance(), QQmlEngine::CppOwnership);
    return &instance();
}

void CurrentUserRecord::setRecord(const QString &userId, const QString &nickname, const QString &avatar)
{
    if (userId == m_userId && nickname == m_nickname && avatar == m_avatar)
        return;
    // The three fields are stored before the one signal, so a listener does not read a mix of two
    // users.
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

DefaultAvatarState::DefaultAvatarState(QObject *parent) : QObject(parent)
{
    connect(this, &DefaultAvatarState::inputsChanged, this, &DefaultAvatarState::changed);
    connect(&CurrentUserRecord::instance(), &CurrentUserRecord::changed, this, [this] {
        if (followsCurrentUser())
            emit changed();
    });
}

void DefaultAvatarState::setName(const QVariant &name)
{
    // Validity is compared as well, because an undefined name is absent while an empty one is
    // present.
    if (name == m_name && name.isValid() == m_name.isValid())
        return;
    m_name = name;
    emit inputsChanged();
}

void DefaultAvatarState::setUserId(const QVariant &userId)
{
    if (userId == m_userId && userId.isValid() == m_userId.isValid())
        return;
    m_userId = userId;
    emit inputsChanged();
}

void DefaultAvatarState::setAvatarStyle(Style style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit inputsChanged();
}

bool DefaultAvatarState::followsCurrentUser()const
{
    // The icon look shows no letter, so only a missing user id makes it follow the user.
    if (m_style == Icon)
        return !isGiven(m_userId);
    // A name alone ends the following: the initial then comes from that name, and colorKey() is
    // empty as no user id is given.
    return !isGiven(m_userId) && !isGiven(m_name);
}

QString DefaultAvatarState::colorKey() const
{
    return followsCurrentUser() ? CurrentUserRecord::instance().userId() : text(m_userId);
}

QString DefaultAvatarState::fallbackText() const
{
    return followsCurrentUser() ? CurrentUserRecord::instance().nickname() : text(m_name);
}

QString DefaultAvatarState::initial() const
{
    // When the record is not followed, both arguments are the same name; when it is, the second is
    // the nickname.
    return AvatarUtils::initial(text(m_name), fallbackText());
}

int DefaultAvatarState::paletteIndex() const
{
    return AvatarUtils::paletteIndex(colorKey());
}

QColor DefaultAvatarState::gradientFrom() const
{
    return AvatarUtils::gradientPair(paletteIndex()).first;
}

QColor DefaultAvatarState::gradientTo() const
{
    return AvatarUtils::gradientPair(paletteIndex()).second;
}

QColor DefaultAvatarState::singleColor() const
{
    return AvatarUtils::singleColor(paletteIndex());
}

QColor DefaultAvatarState::shadowColor() const
{
    QColor color = gradientFrom();
    color.setAlphaF(0.3f);
    return color;
}

UserAvatarState::UserAvatarState(QObject *parent) : QObject(parent)
{
    connect(this, &UserAvatarState::inputsChanged, this, &UserAvatarState::changed);
    connect(&CurrentUserRecord::instance(), &CurrentUserRecord::changed, this, [this] {
        if (m_useCurrentUser)
            emit changed();
    });
}

void UserAvatarState::setImageUrl(const QVariant &url)
{
    if (url == m_imageUrl && url.isValid() == m_imageUrl.isValid())
        return;
    m_imageUrl = url;
    emit inputsChanged();
}

void UserAvatarState::setName(const QVariant &name)
{
    if (name == m_name && name.isValid() == m_name.isValid())
        return;
    m_name = name;
    emit inputsChanged();
}

void UserAvatarState::setUserId(const QVariant &userId)
{
    if (userId == m_userId && userId.isValid() == m_userId.isValid())
        return;
    m_userId = userId;
    emit inputsChanged();
}

void UserAvatarState::setUseCurrentUser(bool use)
{
    if (use == m_useCurrentUser)
        return;
    m_useCurrentUser = use;
    emit inputsChanged();
}

QString UserAvatarState::pictureAddress() const
{
    QString address;
    // The view's own picture comes first. The record's picture is used just when neither a name
    // nor a user id is given, so an avatar made for somebody else does not get the signed-in
    // user's picture.
    const QString own = text(m_imageUrl);
    if (!own.isEmpty())
        address = own;
    else if (!DefaultAvatarState::isGiven(m_name) && !DefaultAvatarState::isGiven(m_userId) && m_useCurrentUser)
        address = CurrentUserRecord::instance().avatar();
    // One failed address is remembered, until another one fails. If a.jpg fails and the address
    // changes to b.jpg, b.jpg is shown; going back to a.jpg gives the placeholder again.
    return address == m_failedAddress ? QString() : address;
}

bool UserAvatarState::showsImage() const
{
    return !pictureAddress().isEmpty();
}

QUrl UserAvatarState::imageSource() const
{
    const QString address = pictureAddress();
    // The host is added after the check for a failed address, so that check compares addresses as
    // they were given.
    return address.isEmpty() ? QUrl() : QUrl(AppUtils::appendHost(address));
}

QVariant UserAvatarState::placeholderName() const
{
    // Either input is enough to rule out the record: with just a user id, the name returned is
    // absent, not the nickname.
    if (DefaultAvatarState::isGiven(m_name) || DefaultAvatarState::isGiven(m_userId))
        return m_name;
    if (m_useCurrentUser)
        return CurrentUserRecord::instance().nickname();
    return {};
}

QVariant UserAvatarState::placeholderUserId() const
{
    if (DefaultAvatarState::isGiven(m_name) || DefaultAvatarState::isGiven(m_userId))
        return m_userId;
    if (m_useCurrentUser) {
        const QString userId = CurrentUserRecord::instance().userId();
        // Without a signed-in user id the installation id takes its place.
        return userId.isEmpty() ? CurrentUserRecord::instance().uuid() : userId;
    }
    return {};
}

void UserAvatarState::imageFailed()
{
    // Has to be read before the failure is stored, since pictureAddress() is empty for a failed
    // address. For the same reason a second report of the same failure ends here without a signal.
    const QString address = pictureAddress();
    if (address.isEmpty())
        return;
    m_failedAddress = address;
    emit changed();
}
