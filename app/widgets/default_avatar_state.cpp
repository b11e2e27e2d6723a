/*
 * Derives an avatar's letter and colours from two optional inputs, a style and the current user's
 * record, and announces only the results that changed. Getters compute afresh on each call; the
 * stored snapshot serves just to tell what was last announced. Setters and the record's change
 * signal lead to refresh(), which compares a new snapshot with it. The colours follow from one
 * key, turned into a palette index.
 */
#include "default_avatar_state.h"

#include "current_user_record.h"

#include "utils/avatar_utils.h"

#include <utility>

DefaultAvatarState::DefaultAvatarState(QObject *parent) : QObject(parent)
{
    // A silent baseline, so that the first refresh() signals only real differences.
    m_shown = shown();
    connect(&CurrentUserRecord::instance(), &CurrentUserRecord::changed, this, [this] {
        // Whether the avatar follows depends on its inputs and style alone, so a record change can
        // be skipped while it does not.
        if (followsCurrentUser())
            refresh();
    });
}

DefaultAvatarState::Shown DefaultAvatarState::shown() const
{
    return {followsCurrentUser(), initial(), paletteIndex(), gradientFrom(), gradientTo(), singleColor(), shadowColor()};
}

void DefaultAvatarState::refresh()
{
    const Shown now = shown();
    // Stored before any signal goes out: a handler that sets a property re-enters refresh() and
    // must compare with the new values.
    const Shown before = std::exchange(m_shown, now);
    if (now.followsCurrentUser != before.followsCurrentUser)
        emit followsCurrentUserChanged();
    if (now.initial != before.initial)
        emit initialChanged();
    if (now.paletteIndex != before.paletteIndex)
        emit paletteIndexChanged();
    if (now.gradientFrom != before.gradientFrom)
        emit gradientFromChanged();
    if (now.gradientTo != before.gradientTo)
        emit gradientToChanged();
    if (now.singleColor != before.singleColor)
        emit singleColorChanged();
    if (now.shadowColor != before.shadowColor)
        emit shadowColorChanged();
}

void DefaultAvatarState::setName(const QVariant &name)
{
    // Validity is compared too, so an undefined input never passes for a valid one.
    if (name == m_name && name.isValid() == m_name.isValid())
        return;
    m_name = name;
    emit nameChanged();
    refresh();
}

void DefaultAvatarState::setUserId(const QVariant &userId)
{
    if (userId == m_userId && userId.isValid() == m_userId.isValid())
        return;
    m_userId = userId;
    emit userIdChanged();
    refresh();
}

void DefaultAvatarState::setStyle(DefaultAvatarStyle style)
{
    if (style == m_style)
        return;
    m_style = style;
    emit styleChanged();
    refresh();
}

QString DefaultAvatarState::styleText(DefaultAvatarStyle style)
{
    switch (style) {
    case Gradient:
        return QStringLiteral("DefaultAvatarStyle.gradient");
    case DefaultColor:
        return QStringLiteral("DefaultAvatarStyle.defaultColor");
    case Pattern:
        return QStringLiteral("DefaultAvatarStyle.pattern");
    case Icon:
        return QStringLiteral("DefaultAvatarStyle.icon");
    }
    return QString();
}

bool DefaultAvatarState::followsCurrentUser()const
{
    // The icon look shows no letter, so only a missing user id makes it follow the user.
    if (m_style == Icon)
        return !isGiven(m_userId);
    // A name without a user id is enough to stop following, and colorKey() then no longer takes
    // the signed-in user's id.
    return !isGiven(m_userId) && !isGiven(m_name);
}

QString DefaultAvatarState::colorKey() const
{
    return followsCurrentUser() ? CurrentUserRecord::instance().userId() : givenText(m_userId);
}

QString DefaultAvatarState::fallbackText() const
{
    // Following in the icon style can yield the nickname although a name is given; initial() still
    // passes that name first.
    return followsCurrentUser() ? CurrentUserRecord::instance().nickname() : givenText(m_name);
}

QString DefaultAvatarState::initial() const
{
    return AvatarUtils::initial(givenText(m_name), fallbackText());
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
