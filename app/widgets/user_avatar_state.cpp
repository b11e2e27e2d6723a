/*
 * Works out what an avatar displays from four inputs: picture address, name, user id and the
 * current-user flag. A setter stores its input, emits that input's signal and calls refresh(),
 * which recomputes the derived values and emits for those that differ from the snapshot in
 * m_shown. The derived getters compute afresh on each call, so the snapshot serves comparison
 * only.
 */
#include "user_avatar_state.h"

#include "current_user_record.h"
#include "default_avatar_state.h"

#include "base/request_support.h"

#include <utility>

UserAvatarState::UserAvatarState(QObject *parent) : QObject(parent)
{
    m_shown = shown();
    connect(&CurrentUserRecord::instance(), &CurrentUserRecord::changed, this, [this] {
        // With the flag off no shown value reads the record, so its change cannot matter.
        if (m_useCurrentUser)
            refresh();
    });
}

UserAvatarState::Shown UserAvatarState::shown() const
{
    return {showsImage(), imageSource(), placeholderName(), placeholderUserId()};
}

void UserAvatarState::refresh()
{
    const Shown now = shown();
    // The snapshot is replaced before the first signal, so a slot that leads back into refresh()
    // compares with the new values and does not repeat the change.
    const Shown before = std::exchange(m_shown, now);
    if (now.showsImage != before.showsImage)
        emit showsImageChanged();
    if (now.imageSource != before.imageSource)
        emit imageSourceChanged();
    // An absent value and an empty one are told apart.
    if (now.placeholderName != before.placeholderName || now.placeholderName.isValid() != before.placeholderName.isValid())
        emit placeholderNameChanged();
    if (now.placeholderUserId != before.placeholderUserId
        || now.placeholderUserId.isValid() != before.placeholderUserId.isValid())
        emit placeholderUserIdChanged();
}

void UserAvatarState::setImageUrl(const QVariant &url)
{
    if (url == m_imageUrl && url.isValid() == m_imageUrl.isValid())
        return;
    m_imageUrl = url;
    emit imageUrlChanged();
    refresh();
}

void UserAvatarState::setName(const QVariant &name)
{
    if (name == m_name && name.isValid() == m_name.isValid())
        return;
    m_name = name;
    emit nameChanged();
    refresh();
}

void UserAvatarState::setUserId(const QVariant &userId)
{
    if (userId == m_userId && userId.isValid() == m_userId.isValid())
        return;
    m_userId = userId;
    emit userIdChanged();
    refresh();
}

void UserAvatarState::setUseCurrentUser(bool use)
{
    if (use == m_useCurrentUser)
        return;
    m_useCurrentUser = use;
    emit useCurrentUserChanged();
    refresh();
}

QString UserAvatarState::pictureAddress() const
{
    QString address;
    const QString own = DefaultAvatarState::givenText(m_imageUrl);
    // The current user's picture is used only when neither name nor user id is given: with the
    // flag on, name "Anna" and no picture, the address stays empty and Anna's placeholder shows.
    if (!own.isEmpty())
        address = own;
    else if (!DefaultAvatarState::isGiven(m_name) && !DefaultAvatarState::isGiven(m_userId) && m_useCurrentUser)
        address = CurrentUserRecord::instance().avatar();
    // Blocks only the address that failed last; a different one is shown at once.
    return address == m_failedAddress ? QString() : address;
}

bool UserAvatarState::showsImage() const
{
    return !pictureAddress().isEmpty();
}

QUrl UserAvatarState::imageSource() const
{
    const QString address = pictureAddress();
    return address.isEmpty() ? QUrl() : QUrl(AppUtils::appendHost(address));
}

QVariant UserAvatarState::placeholderName() const
{
    // One given value is enough to take both placeholder values from the inputs, so a given name
    // is never paired with the current user's id. placeholderUserId() has to keep the same
    // condition.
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
        return userId.isEmpty() ? CurrentUserRecord::instance().uuid() : userId;
    }
    return {};
}

void UserAvatarState::imageFailed()
{
    // Read before m_failedAddress changes, since afterwards this address yields an empty string.
    // Returning on empty keeps a repeated report from clearing the stored address, which would
    // bring the failed picture back.
    const QString address = pictureAddress();
    if (address.isEmpty())
        return;
    m_failedAddress = address;
    refresh();
}
