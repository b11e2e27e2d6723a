#pragma once

#include "container.h"

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QJSEngine;
class QQmlEngine;

namespace zf {

// Registers, when its route is entered, the controllers and services its page finds in the
// container. What it registers belongs to the route and leaves with it.
class Binding
{
public:
    virtual ~Binding() = default;
    virtual void dependencies() = 0;
};

// A binding written as a function.
std::shared_ptr<Binding> makeBinding(std::function<void()> dependencies);

// Looks at a location before its route opens and may answer another location to open instead.
class Middleware
{
public:
    virtual ~Middleware() = default;
    // nullopt: open `location` unchanged.
    virtual QCoro::Task<std::optional<QString>> redirect(const QString &location) = 0;
};

// One entry of the route table. `name` is a path whose segments may be parameters (":id").
struct RouteEntry
{
    QString name;
    QUrl page;
    std::vector<std::shared_ptr<Binding>> bindings;
    // Finds the page's controller once the bindings ran; handed to the page as `controller`.
    std::function<QObject *()> controller;
    std::vector<std::shared_ptr<Middleware>> middlewares;
    bool root = false;
};

// A page opened directly, without a table entry. Its route name is `name`, or "/" followed by the
// page file's base name ("/HomePage") when empty.
struct PageRequest
{
    QUrl page;
    std::vector<std::shared_ptr<Binding>> bindings;
    std::function<QObject *()> controller;
    QString name;
    QVariant arguments;
};

// One entry of the navigation stack, handed to its page as the property `route`.
class RouteContext : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Route contexts are made by the router")
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString location READ location CONSTANT)
    Q_PROPERTY(QVariantMap parameters READ parameters CONSTANT)
    Q_PROPERTY(QVariant arguments READ arguments CONSTANT)
    Q_PROPERTY(QUrl page READ page CONSTANT)

public:
    // The table entry's name ("/grammarTest/:id", "/404"), or the direct page's name.
    QString name() const { return m_name; }
    // What was opened, with its query ("/grammarTest/42?from=home", or an unknown name as asked).
    QString location() const { return m_location; }
    // Path parameters and query parameters together; a path parameter wins over a query key.
    QVariantMap parameters() const { return m_parameters; }
    // What the opener passed: usually a map of named values, sometimes one object.
    QVariant arguments() const { return m_arguments; }
    // One named value of a map argument (invalid when the arguments are not a map or lack it).
    Q_INVOKABLE QVariant argument(const QString &key) const { return m_arguments.toMap().value(key); }
    Q_INVOKABLE QString parameter(const QString &key) const { return m_parameters.value(key).toString(); }
    QUrl page() const { return m_page; }
    QObject *controller() const { return m_controller; }
    bool isRoot() const { return m_root; }
    Container::ScopeId scope() const { return m_scope; }

signals:
    // Emitted when the route leaves the stack; `result` is what back() was given.
    void finished(const QVariant &result);

private:
    friend class Router;
    RouteContext() = default;

    QString m_name;
    QString m_location;
    QVariantMap m_parameters;
    QVariant m_arguments;
    QUrl m_page;
    QPointer<QObject> m_controller;
    bool m_root = false;
    Container::ScopeId m_scope = Container::processScope;
    // Held while its page is still on screen after the route left (a slide out): the scope
    // closes and the context goes once the hold is released.
    bool m_held = false;
    bool m_leftWhileHeld = false;
};

struct RoutingState
{
    QString current;
    QString previous;
    QVariant arguments;
    bool isBack = false;
    RouteContext *route = nullptr;
};

// The navigation stack of the application, process-wide, and the QML singleton `Router`.
//
// A named location is resolved against the route table (first entry whose segments match, ":x"
// matching any one segment); no match opens the unknown route, whose location stays the name that
// was asked for. Before a named route opens, its middlewares may redirect it (asynchronously); the
// target's own middlewares then run too. When a route enters the stack its bindings run inside a
// container scope of its own; when it leaves (back, off, offAll, until) that scope is closed, so
// its controllers are removed unless permanent. A route under others keeps its controllers.
//
// Navigation calls return at once; a navigation whose middlewares do not suspend is done when the
// call returns, one whose middlewares wait lands later (see `navigated`).
class Router : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY routeChanged)
    Q_PROPERTY(QString previousRoute READ previousRoute NOTIFY routeChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY routeChanged)
    Q_PROPERTY(zf::RouteContext *current READ current NOTIFY routeChanged)
    Q_PROPERTY(int depth READ depth NOTIFY routeChanged)

public:
    static Router &instance();
    // The QML singleton: the process-wide instance, owned by C++.
    static Router *create(QQmlEngine *, QJSEngine *);

    void setRoutes(std::vector<RouteEntry> routes);
    void setUnknownRoute(RouteEntry entry);
    void setInitialRoute(const QString &location) { m_initialRoute = location; }
    QString initialRoute() const { return m_initialRoute; }
    // Opens the initial route when the stack is empty.
    Q_INVOKABLE void start();

    void onRouting(std::function<void(const RoutingState &)> callback) { m_routing = std::move(callback); }

    // Pushes the route of `location`.
    Q_INVOKABLE void to(const QString &location, const QVariant &arguments = {});
    // Replaces the top route.
    Q_INVOKABLE void off(const QString &location, const QVariant &arguments = {});
    // Replaces the whole stack.
    Q_INVOKABLE void offAll(const QString &location, const QVariant &arguments = {});
    // Pops the top route, handing `result` to whoever waits for it. The last route stays.
    Q_INVOKABLE void back(const QVariant &result = {});
    // Pops routes until the top one's name or location path is `name` (the last route stays).
    Q_INVOKABLE void until(const QString &name);
    void until(const std::function<bool(const RouteContext &)> &predicate);

    void toPage(PageRequest request);
    void offPage(PageRequest request);
    void offAllPage(PageRequest request);

    // Pushes `location` and completes with the result its page is left with (back's argument;
    // null when it left otherwise or never opened).
    QCoro::Task<QVariant> toForResult(QString location, QVariant arguments = {});

    // True when the path of `location` matches an entry of the route table (the unknown route
    // does not count).
    bool hasRoute(const QString &location) const;

    QString currentRoute() const;
    QString previousRoute() const { return m_previous; }
    bool canGoBack() const { return m_stack.size() > 1; }
    RouteContext *current() const { return m_stack.empty() ? nullptr : m_stack.back(); }
    // The route whose bindings are running, before it is on the stack (null otherwise): a binding
    // reads its route's arguments here.
    const RouteContext *entering() const { return m_entering; }
    int depth() const { return int(m_stack.size()); }
    Q_INVOKABLE zf::RouteContext *at(int index) const;
    const std::vector<RouteContext *> &stack() const { return m_stack; }

    // Empties the stack (closing every route's scope) and forgets the table (tests).
    void reset();

    // Keeps the scope (the controllers) of `route`, which is leaving the stack, open until the
    // answered function is called, for a page that stays on screen a little after its route left;
    // `finished` is still emitted when the route leaves. Called from a `stackChanged` handler.
    // The function may be called more than once, and after the route is gone.
    std::function<void()> holdLeaving(RouteContext *route);

signals:
    void routeChanged();
    // Routes entered or left the stack (the leaving ones have finished already).
    void stackChanged();
    void navigated(const QString &location);

private:
    explicit Router(QObject *parent = nullptr);

    enum class Mode { Push, Replace, ReplaceAll };
    struct Resolved
    {
        const RouteEntry *entry = nullptr;
        QVariantMap parameters;
    };

    QCoro::Task<RouteContext *> navigate(QString location, QVariant arguments, Mode mode);
    Resolved resolve(const QString &location) const;
    RouteContext *open(const RouteEntry &entry, const QString &location, QVariantMap parameters, QVariant arguments,
                       Mode mode);
    RouteContext *openPage(PageRequest request, Mode mode);
    RouteContext *enter(RouteContext *context, const std::vector<std::shared_ptr<Binding>> &bindings,
                        const std::function<QObject *()> &controller, Mode mode);
    void leave(RouteContext *context, const QVariant &result);
    void changed(bool isBack, bool stackSignalled = false);

    std::vector<RouteEntry> m_routes;
    std::optional<RouteEntry> m_unknown;
    QString m_initialRoute;
    std::vector<RouteContext *> m_stack;
    const RouteContext *m_entering = nullptr;
    QString m_previous;
    std::function<void(const RoutingState &)> m_routing;
};

} // namespace zf
