#pragma once

#include "page_transition.h"
#include "router.h"

#include <QVariant>

#include <qcoro/qcorotask.h>

#include <chrono>

// Pushes of pages opened directly (no route name) that slide in from the right edge.
class PageAnimationUtils
{
public:
    static constexpr std::chrono::milliseconds slideDuration{350};

    // The slide: from the right edge, 350 ms, ease-out cubic.
    static zf::PageTransition slide();

    // Pushes `page` with the slide and completes with the value the page is closed with (null
    // when it is closed without one).
    static QCoro::Task<QVariant> navigateTo(zf::PageRequest page);
    // The same push, by way of navigateTo.
    static QCoro::Task<QVariant> navigateWithSlide(zf::PageRequest page);
};
