#include "loading_views.h"

#include "design/design_tokens.h"
#include "global/services/haptic_feedback_service.h"

#include "container.h"

#include <QJSEngine>
#include <QQmlEngine>

#include <algorithm>

namespace {
QColor rgba(QRgb value, double opacity)
{
    return withOpacity(QColor::fromRgba(value), opacity);
}
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFF9E9E9E;
constexpr QRgb kGrey100 = 0xFFF5F5F5;
constexpr QRgb kGrey300 = 0xFFE0E0E0;
constexpr QRgb kGrey700 = 0xFF616161;
constexpr QRgb kGrey800 = 0xFF424242;
} // namespace

QColor SkeletonStyle::shimmerBase(bool dark)
{
    return dark ? rgba(kWhite, 0.05) : rgba(kGrey, 0.10);
}

QColor SkeletonStyle::shimmerHighlight(bool dark)
{
    return dark ? rgba(kWhite, 0.10) : rgba(kGrey, 0.20);
}

SkeletonStyle::Card SkeletonStyle::card(Kind kind, bool dark)
{
    const QColor none = Qt::transparent;
    switch (kind) {
    case favoriteWords:
        return {8, 12, 8, 12, 12, 12, dark ? rgba(kWhite, 0.03) : rgba(kWhite, 0.5),
                dark ? rgba(kWhite, 0.08) : rgba(kGrey, 0.10), none, 12, 8};
    case favoriteCategory:
        return {6, 16, 12, 16, 24, 20, QColor::fromRgba(dark ? 0xFF2C2C2E : kWhite), none,
                rgba(0xFF000000, dark ? 0.30 : 0.04), 20, 12};
    case learningRecord:
        break;
    }
    return {8, 16, 8, 16, 8, 16, dark ? rgba(kWhite, 0.05) : rgba(kWhite, 0.9),
            dark ? rgba(kWhite, 0.10) : rgba(kGrey, 0.15), none, 16, 12};
}

QColor LoadingBoxStyle::searchFill(bool dark)
{
    return dark ? rgba(kGrey800, 0.3) : rgba(kGrey100, 0.8);
}

QColor LoadingBoxStyle::searchBorder(bool dark)
{
    return dark ? rgba(kGrey700, 0.3) : rgba(kGrey300, 0.5);
}

QColor LoadingBoxStyle::searchText(bool dark)
{
    return QColor::fromRgba(dark ? kGrey300 : kGrey700);
}

QColor LoadingBoxStyle::searchSpinner(bool dark)
{
    return QColor::fromRgba(dark ? 0xFF6C5CE7 : 0xFF2196F3);
}

double adaptiveContentWidth(double available, double maxWidth, bool largeScreen)
{
    return largeScreen ? std::min(available, maxWidth) : available;
}

LoadingStyles *LoadingStyles::create(QQmlEngine *engine, QJSEngine *)
{
    return new LoadingStyles(engine);
}

QVariantMap LoadingStyles::skeleton(const QString &kind, bool dark) const
{
    SkeletonStyle::Kind k = SkeletonStyle::learningRecord;
    if (kind == QLatin1String("favoriteWords"))
        k = SkeletonStyle::favoriteWords;
    else if (kind == QLatin1String("favoriteCategory"))
        k = SkeletonStyle::favoriteCategory;
    const SkeletonStyle::Card c = SkeletonStyle::card(k, dark);
    return {{QStringLiteral("count"), c.count},   {QStringLiteral("left"), c.left},
            {QStringLiteral("top"), c.top},       {QStringLiteral("right"), c.right},
            {QStringLiteral("bottom"), c.bottom}, {QStringLiteral("radius"), c.radius},
            {QStringLiteral("fill"), c.fill},     {QStringLiteral("border"), c.border},
            {QStringLiteral("shadow"), c.shadow}, {QStringLiteral("padding"), c.padding},
            {QStringLiteral("gap"), c.gap}};
}

QColor LoadingStyles::buttonColor() const
{
    return AppColor::colors().accent;
}

void RefreshControlState::setRefreshAction(const QJSValue &action)
{
    m_action = action;
    emit refreshActionChanged();
}

double RefreshControlState::indicatorOpacity() const
{
    return std::clamp(m_pulled / triggerDistance, 0.0, 1.0);
}

void RefreshControlState::pull(double distance)
{
    distance = std::max(0.0, distance);
    if (distance == m_pulled)
        return;
    m_pulled = distance;
    if (distance == 0)
        m_armed = true;
    emit changed();
    if (distance > triggerDistance && m_armed && !m_refreshing)
        start();
}

void RefreshControlState::start()
{
    m_armed = false;
    m_refreshing = true;
    emit changed();
    // Straight to the device: the user's haptics switch does not silence this one.
    if (auto *haptics = zf::Container::instance().tryFind<HapticFeedbackService>())
        haptics->device().lightImpact();

    QJSValue result;
    if (m_action.isCallable())
        result = m_action.call();
    QJSEngine *engine = qjsEngine(this);
    const QJSValue then = result.isObject() ? result.property(QStringLiteral("then")) : QJSValue();
    if (engine && then.isCallable()) {
        const QJSValue done = engine->newQObject(this).property(QStringLiteral("finish"));
        then.callWithInstance(result, {done, done});
        return;
    }
    finish();
}

void RefreshControlState::finish()
{
    if (!m_refreshing)
        return;
    m_refreshing = false;
    emit changed();
}
