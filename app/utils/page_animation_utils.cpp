#include "utils/page_animation_utils.h"

#include <qcoro/qcorosignal.h>

#include <QPointer>

zf::PageTransition PageAnimationUtils::slide()
{
    return {zf::PageTransition::Kind::slideFromRight, slideDuration, QEasingCurve::OutCubic};
}

QCoro::Task<QVariant> PageAnimationUtils::navigateTo(zf::PageRequest page)
{
    const QPointer<zf::RouteContext> route = zf::PageTransitions::push(std::move(page), slide());
    if (!route)
        co_return QVariant();
    co_return co_await qCoro(route.data(), &zf::RouteContext::finished);
}

QCoro::Task<QVariant> PageAnimationUtils::navigateWithSlide(zf::PageRequest page)
{
    co_return co_await navigateTo(std::move(page));
}
