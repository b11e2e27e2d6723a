/*
 * Turns locations and page requests into RouteContext objects on a navigation stack and takes them
 * off again. A location is matched against the route table, passed through the entry's
 * middlewares, which may redirect it, and then opened; a page request skips both steps. Both paths
 * meet in enter(), which removes replaced routes, runs bindings and controller inside a new
 * container scope, and pushes the route. Routes taken off the stack go through leave(), which
 * closes their scope and delivers their result. The stack is updated before stackChanged is
 * emitted, so listeners see its new content.
 */
#include "router.h"

#include "fatal_signal_record.h"
#include "uncaught_errors.h"

#include <QFileInfo>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QQmlEngine>
#include <QScopeGuard>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <utility>

namespace zf {

Q_LOGGING_CATEGORY(lcRouter, "zorkamo.router")

namespace {

// A redirect chain longer than this is a loop between middlewares.
constexpr int maxRedirects = 16;

// Adapts a plain function to the Binding interface; an empty function registers nothing.
class FunctionBinding final : public Binding
{
public:
    explicit FunctionBinding(std::function<void()> fn) : m_fn(std::move(fn)) {}
    void dependencies() override
    {
        if (m_fn)
            m_fn();
    }

private:
    std::function<void()> m_fn;
};

QString decodeComponent(QString text, bool plusIsBlank)
{
    // Blanks are restored before percent-decoding, so an encoded plus survives: "a+b%2Bc" becomes
    // "a b+c". Path segments pass false and keep a literal plus.
    if (plusIsBlank)
        text.replace(QLatin1Char('+'), QLatin1Char(' '));
    return QUrl::fromPercentEncoding(text.toUtf8());
}

QString pathOf(const QString &location)
{
    const qsizetype query = location.indexOf(QLatin1Char('?'));
    return query < 0 ? location : location.left(query);
}

// Collects the parameters after the first "?". Pairs are split before they are decoded, so an
// encoded "&" or "=" stays part of its value. A key given twice keeps its last value, and a key
// without "=" gets a null string: "/a?x=1&y&x=2" gives x = "2" and y empty.
QVariantMap queryOf(const QString &location)
{
    QVariantMap parameters;
    const qsizetype start = location.indexOf(QLatin1Char('?'));
    if (start < 0)
        return parameters;
    const QStringList pairs = location.mid(start + 1).split(QLatin1Char('&'), Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        // The split is at the first "=", so "k=a=b" gives the value "a=b".
        const qsizetype equals = pair.indexOf(QLatin1Char('='));
        const QString key = decodeComponent(equals < 0 ? pair : pair.left(equals), true);
        const QString value = equals < 0 ? QString() : decodeComponent(pair.mid(equals + 1), true);
        parameters.insert(key, value);
    }
    return parameters;
}

// Matches one location path against a route name; fills the ":name" segments.
bool matches(const QString &pattern, const QString &path, QVariantMap &parameters)
{
    // Splitting keeps empty parts, so a trailing slash counts as a segment: "/item" has two parts
    // and "/item/" three, and they do not match each other.
    const QStringList want = pattern.split(QLatin1Char('/'));
    const QStringList have = path.split(QLatin1Char('/'));
    if (want.size() != have.size())
        return false;
    QVariantMap found;
    for (qsizetype i = 0; i < want.size(); ++i) {
        // A lone ":" names no parameter and is compared as ordinary text. Ordinary segments are
        // compared undecoded and case-sensitively.
        if (want[i].startsWith(QLatin1Char(':')) && want[i].size() > 1) {
            if (have[i].isEmpty())
                return false;
            found.insert(want[i].mid(1), decodeComponent(have[i], false));
        } else if (want[i] != have[i]) {
            return false;
        }
    }
    // The caller's map is touched after the whole path has matched, and path values replace query
    // values of the same name: "/item/7?id=9" against "/item/:id" gives id = "7".
    parameters.insert(found);
    return true;
}

} // namespace

std::shared_ptr<Binding> makeBinding(std::function<void()> dependencies)
{
    return std::make_shared<FunctionBinding>(std::move(dependencies));
}

Router::Router(QObject *parent) : QObject(parent) {}

Router &Router::instance()
{
    // Lives for the process; never destroyed after the application object.
    static Router *router = new Router;
    return *router;
}

Router *Router::create(QQmlEngine *, QJSEngine *)
{
    Router *router = &instance();
    // Without this the QML engine could take ownership of the singleton and delete it with itself.
    QJSEngine::setObjectOwnership(router, QJSEngine::CppOwnership);
    return router;
}

void Router::setRoutes(std::vector<RouteEntry> routes) { m_routes = std::move(routes); }

void Router::setUnknownRoute(RouteEntry entry) { m_unknown = std::move(entry); }

void Router::start()
{
    // A route opened before start() wins over the initial one, and a second call does nothing
    // while a route is open.
    if (m_stack.empty() && !m_initialRoute.isEmpty())
        offAll(m_initialRoute);
}

bool Router::hasRoute(const QString &location) const
{
    const Resolved resolved = resolve(location);
    // The unknown route also resolves, so it is told apart by address; a location that merely
    // falls back to it does not count as known.
    return resolved.entry && (!m_unknown || resolved.entry != &*m_unknown);
}

QString Router::currentRoute() const { return m_stack.empty() ? QString() : m_stack.back()->location(); }

RouteContext *Router::at(int index) const
{
    return index >= 0 && index < int(m_stack.size()) ? m_stack[std::size_t(index)] : nullptr;
}

// The first matching entry in table order wins, so "/item/new" must stand before "/item/:id" to be
// reached. The entry pointer refers into the table or the unknown route and holds until either is
// changed.
Router::Resolved Router::resolve(const QString &location) const
{
    Resolved resolved;
    const QString path = pathOf(location);
    for (const RouteEntry &entry : m_routes) {
        QVariantMap parameters = queryOf(location);
        if (matches(entry.name, path, parameters)) {
            resolved.entry = &entry;
            resolved.parameters = std::move(parameters);
            return resolved;
        }
    }
    if (m_unknown) {
        resolved.entry = &*m_unknown;
        resolved.parameters = queryOf(location);
    }
    return resolved;
}

// Location and arguments are taken by value because the coroutine may outlive its caller's
// variables while a middleware waits. Answers the opened route, or null when nothing was opened;
// in that case this navigation leaves the stack as it was.
QCoro::Task<RouteContext *> Router::navigate(QString location, QVariant arguments, Mode mode)
{
    // Each pass resolves one location, so up to 15 redirects can still end in an open route; a
    // sixteenth gives up. Arguments and mode carry over to the redirected location.
    for (int hop = 0; hop < maxRedirects; ++hop) {
        Resolved resolved = resolve(location);
        if (!resolved.entry) {
            qCWarning(lcRouter) << "No route for" << location << "and no unknown route";
            co_return nullptr;
        }
        // A copy: the table may change while a middleware waits.
        const RouteEntry entry = *resolved.entry;
        std::optional<QString> redirected;
        try {
            for (const auto &middleware : entry.middlewares) {
                if (!middleware)
                    continue;
                std::optional<QString> answer = co_await middleware->redirect(location);
                // An answer equal to the current location counts as no redirect, and the next
                // middleware is asked.
                if (answer && *answer != location) {
                    redirected = std::move(answer);
                    break;
                }
            }
        } catch (...) {
            qCWarning(lcRouter) << "A middleware of" << entry.name << "failed; navigation to" << location
                                << "cancelled";
            UncaughtErrors::report(std::current_exception());
            co_return nullptr;
        }
        if (!redirected)
            co_return open(entry, location, std::move(resolved.parameters), std::move(arguments), mode);
        location = *redirected;
    }
    qCWarning(lcRouter) << "Redirect loop; navigation to" << location << "cancelled";
    co_return nullptr;
}

RouteContext *Router::open(const RouteEntry &entry, const QString &location, QVariantMap parameters,
                           QVariant arguments, Mode mode)
{
    auto *context = new RouteContext;
    context->m_name = entry.name;
    context->m_location = location;
    context->m_parameters = std::move(parameters);
    context->m_arguments = std::move(arguments);
    context->m_page = entry.page;
    context->m_root = entry.root;
    return enter(context, entry.bindings, entry.controller, mode);
}

RouteContext *Router::openPage(PageRequest request, Mode mode)
{
    auto *context = new RouteContext;
    // An unnamed page is named after its file without the last suffix: "pages/Detail.qml" becomes
    // "/Detail". The name doubles as the location, since there is no query or path parameter to
    // record.
    context->m_name = request.name.isEmpty()
        ? QStringLiteral("/") + QFileInfo(request.page.path()).completeBaseName()
        : request.name;
    context->m_location = context->m_name;
    context->m_arguments = std::move(request.arguments);
    context->m_page = request.page;
    return enter(context, request.bindings, request.controller, mode);
}

RouteContext *Router::enter(RouteContext *context, const std::vector<std::shared_ptr<Binding>> &bindings,
                            const std::function<QObject *()> &controller, Mode mode)
{
    QJSEngine::setObjectOwnership(context, QJSEngine::CppOwnership);
    // Read before the stack is altered; afterwards the replaced route could no longer be named as
    // the previous one.
    const QString previous = currentRoute();

    // The replaced routes leave first, so the new bindings can register the same types afresh.
    std::vector<RouteContext *> leaving;
    if (mode == Mode::Replace && !m_stack.empty()) {
        leaving.push_back(m_stack.back());
        m_stack.pop_back();
    } else if (mode == Mode::ReplaceAll) {
        // Top first, so upper routes close before those they were opened over.
        leaving.assign(m_stack.rbegin(), m_stack.rend());
        m_stack.clear();
    }
    if (!leaving.empty()) {
        // Pages go before their controllers: the host releases them first.
        emit stackChanged();
        for (RouteContext *route : leaving)
            leave(route, {});
    }

    Container &container = Container::instance();
    context->m_scope = container.newScope();
    {
        Container::ScopeGuard scope(container, context->m_scope);
        // A binding that opens a route of its own hands the entering route back when it returns.
        const RouteContext *outer = std::exchange(m_entering, context);
        const auto restore = qScopeGuard([this, outer] { m_entering = outer; });
        // A failing binding is reported; the route still opens so the stack stays whole.
        UncaughtErrors::guard([&] {
            // One guard covers the whole sequence: after a failure the remaining bindings and the
            // controller are skipped, and the route is pushed regardless.
            for (const auto &binding : bindings)
                if (binding)
                    binding->dependencies();
            if (controller)
                context->m_controller = controller();
        });
    }

    // Stored after the bindings have run, because a route opened by one of them sets this field
    // too.
    m_previous = previous;
    m_stack.push_back(context);
    changed(false);
    return context;
}

void Router::leave(RouteContext *context, const QVariant &result)
{
    // A held route reports its result at once but keeps its scope and context until the function
    // from holdLeaving() is called.
    if (context->m_held) {
        context->m_leftWhileHeld = true;
        emit context->finished(result);
        return;
    }
    Container::instance().closeScope(context->m_scope);
    emit context->finished(result);
    // Deletion is deferred so that code still running in response to finished() can use the
    // context.
    context->deleteLater();
}

// Postpones the clean-up of a route, for instance while its page is still shown. The first holder
// gets the working release function; further calls while it is held get one that does nothing.
// Releasing a route still on the stack just ends the hold, and leave() later cleans up as usual.
std::function<void()> Router::holdLeaving(RouteContext *route)
{
    if (!route || route->m_held)
        return [] {};
    route->m_held = true;
    return [route = QPointer<RouteContext>(route)] {
        if (!route || !route->m_held)
            return;
        route->m_held = false;
        if (!route->m_leftWhileHeld)
            return;
        Container::instance().closeScope(route->m_scope);
        route->deleteLater();
    };
}

// Announces the new top route. Callers that had to signal the stack before their routes left pass
// `stackSignalled` to avoid a second signal.
void Router::changed(bool isBack, bool stackSignalled)
{
    if (!stackSignalled)
        emit stackChanged();
    // A crash from here on names this route in its record.
    FatalSignalRecord::setRoute(currentRoute());
    emit routeChanged();
    if (m_routing) {
        RoutingState state;
        state.current = currentRoute();
        state.previous = m_previous;
        state.isBack = isBack;
        state.route = current();
        if (state.route)
            state.arguments = state.route->arguments();
        UncaughtErrors::guard([&] { m_routing(state); });
    }
    emit navigated(currentRoute());
}

void Router::to(const QString &location, const QVariant &arguments)
{
    // The task starts running at once and continues when this handle is dropped; if no middleware
    // suspends, the route is open on return.
    auto task = navigate(location, arguments, Mode::Push);
    Q_UNUSED(task)
}

void Router::off(const QString &location, const QVariant &arguments)
{
    auto task = navigate(location, arguments, Mode::Replace);
    Q_UNUSED(task)
}

void Router::offAll(const QString &location, const QVariant &arguments)
{
    auto task = navigate(location, arguments, Mode::ReplaceAll);
    Q_UNUSED(task)
}

void Router::toPage(PageRequest request) { openPage(std::move(request), Mode::Push); }
void Router::offPage(PageRequest request) { openPage(std::move(request), Mode::Replace); }
void Router::offAllPage(PageRequest request) { openPage(std::move(request), Mode::ReplaceAll); }

QCoro::Task<QVariant> Router::toForResult(QString location, QVariant arguments)
{
    RouteContext *context = co_await navigate(std::move(location), std::move(arguments), Mode::Push);
    if (!context)
        co_return QVariant();
    // Waits until the opened route leaves: back(result) delivers its result here, while a route
    // that was replaced or closed by until() or reset() delivers an invalid QVariant.
    co_return co_await qCoro(context, &RouteContext::finished);
}

void Router::back(const QVariant &result)
{
    if (m_stack.size() <= 1) {
        qCDebug(lcRouter) << "back() on the last route ignored";
        return;
    }
    const QString previous = currentRoute();
    RouteContext *top = m_stack.back();
    m_stack.pop_back();
    // Signalled before leave() so the host drops the page while its controller still exists.
    emit stackChanged();
    leave(top, result);
    m_previous = previous;
    changed(true, true);
}

void Router::until(const QString &name)
{
    // Either the table name or the location without its query may match, so "/item/:id" and
    // "/item/7" both find the same route.
    until([name](const RouteContext &route) { return route.name() == name || pathOf(route.location()) == name; });
}

void Router::until(const std::function<bool(const RouteContext &)> &predicate)
{
    const QString previous = currentRoute();
    std::vector<RouteContext *> leaving;
    // The bottom route stays even if the predicate refuses it. With "/", "/a", "/b", "/c" open,
    // until("/a") closes "/c" and then "/b".
    while (m_stack.size() > 1 && !predicate(*m_stack.back())) {
        leaving.push_back(m_stack.back());
        m_stack.pop_back();
    }
    if (leaving.empty())
        return;
    emit stackChanged();
    for (RouteContext *route : leaving)
        leave(route, {});
    m_previous = previous;
    changed(true, true);
}

void Router::reset()
{
    // Unlike back(), this also removes the last route. The stack is emptied before anything is
    // signalled, and the routing callback is dropped before routeChanged, so it is not told of the
    // reset.
    auto leaving = std::move(m_stack);
    m_stack.clear();
    emit stackChanged();
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
        leave(*it, {});
    m_routes.clear();
    m_unknown.reset();
    m_initialRoute.clear();
    m_routing = nullptr;
    m_previous.clear();
    FatalSignalRecord::setRoute(QString());
    emit routeChanged();
}

} // namespace zf
