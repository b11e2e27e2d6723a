#pragma once

#include <QEasingCurve>

#include <chrono>

namespace zf {

class RouteContext;
struct PageRequest;

// How a pushed page enters: at once, or sliding in from the right edge over the page below,
// which stays in view until the slide ends.
struct PageTransition
{
    enum class Kind { none, slideFromRight };
    Kind kind = Kind::none;
    std::chrono::milliseconds duration{0};
    QEasingCurve::Type easing = QEasingCurve::Linear;
};

// The transitions of the routes on the navigation stack that did not come in at once, kept
// beside the router: a page opener pushes with one, the navigation host asks for it when the
// page enters. A route's entry goes with the route.
class PageTransitions
{
public:
    // Pushes `request` (as Router::toPage does) so that its page comes in with `transition`;
    // answers the route it opened.
    static RouteContext *push(PageRequest request, PageTransition transition);
    // The transition `route` came in with (none for routes pushed without one).
    static PageTransition of(const RouteContext *route);
};

} // namespace zf
