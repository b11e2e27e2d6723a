/*
 * Keeps type-erased instances and builders in one map keyed by type and tag. The templates in the
 * header reduce to putErased, lazyPutErased, lookup and removeErased; both ways of gaining an
 * instance end in start(), and registered instances leave through close(). Hooks and builders may
 * call back into the container, so the map is updated before hooks run and checked again after a
 * builder returns. Each entry carries the scope open at its registration and a rising order
 * number, which closeScope() and reset() use to close newest first.
 */
#include "container.h"

#include "clock.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QLoggingCategory>

#include <algorithm>
#include <cstdlib>
#include <cxxabi.h>

namespace zf {

Q_LOGGING_CATEGORY(lcContainer, "zorkamo.container")

Container &Container::instance()
{
    static Container container;
    return container;
}

Container::Container() = default;

Container::~Container() { reset(); }

QString Container::demangle(const char *name)
{
    int status = 0;
    char *readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A failed demangling falls back to the raw name. The buffer comes from malloc, hence
    // std::free, which accepts null.
    QString result = QString::fromLatin1(status == 0 && readable ? readable : name);
    std::free(readable);
    return result;
}

QString Container::notFoundMessage(const QString &typeName, const QString &tag)
{
    // The application's error filter recognises these fragments; keep them as they are.
    QString message = QStringLiteral("\"%1\" not found. You need to call \"Container::put<%1>()\" or "
                                     "\"Container::lazyPut<%1>()\"")
                          .arg(typeName);
    if (!tag.isEmpty())
        message += QStringLiteral(" with the tag \"%1\"").arg(tag);
    return message;
}

void Container::releaseObject(QObject *object)
{
    // Without an event loop to run deferred deletes, delete at once.
    if (QCoreApplication::instance())
        object->deleteLater();
    else
        delete object;
}

void Container::start(const std::shared_ptr<Entry> &entry)
{
    entry->alive = std::make_shared<int>(0);
    // Keeps a QML engine's garbage collector from deleting an object the container owns.
    if (entry->instance.object)
        QJSEngine::setObjectOwnership(entry->instance.object, QJSEngine::CppOwnership);
    Lifecycle *lifecycle = entry->instance.lifecycle;
    if (!lifecycle)
        return;
    // Taken before onInit, which may remove this very entry: the token then expires and the queued
    // onReady is skipped instead of reaching a destroyed instance.
    std::weak_ptr<int> alive = entry->alive;
    lifecycle->onInit();
    Clock::instance().microtask([alive, lifecycle] {
        if (alive.lock())
            lifecycle->onReady();
    });
}

void Container::close(Instance instance)
{
    if (!instance)
        return;
    // A throwing onClose still gets its instance destroyed before the exception goes on to the
    // caller.
    try {
        if (instance.lifecycle)
            instance.lifecycle->onClose();
    } catch (...) {
        instance.destroy();
        throw;
    }
    instance.destroy();
}

void *Container::putErased(const Key &key, const QString &typeName, Instance instance, bool permanent)
{
    if (auto it = m_entries.find(key); it != m_entries.end()) {
        // The registered instance wins; the new one is dropped unstarted.
        if (instance)
            instance.destroy();
        // If the key holds only a lazy builder, this builds and starts that instance and answers
        // it.
        return lookup(key);
    }
    if (!instance)
        return nullptr;
    auto entry = std::make_shared<Entry>();
    entry->typeName = typeName;
    entry->permanent = permanent;
    entry->scope = m_scope;
    entry->order = ++m_order;
    entry->instance = std::move(instance);
    // Registered before start(), so onInit can already find its own instance.
    m_entries.emplace(key, entry);
    void *pointer = entry->instance.pointer;
    start(entry);
    return pointer;
}

void Container::lazyPutErased(const Key &key, const QString &typeName, Builder builder, bool fenix)
{
    if (m_entries.count(key))
        return;
    auto entry = std::make_shared<Entry>();
    entry->typeName = typeName;
    entry->builder = std::move(builder);
    entry->fenix = fenix;
    // The scope is fixed here, not at the first lookup, so a process-wide builder first used
    // inside a route still makes a process-wide instance.
    entry->scope = m_scope;
    entry->order = ++m_order;
    m_entries.emplace(key, std::move(entry));
}

void *Container::lookup(const Key &key)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    // This copy keeps the entry and its running builder alive even if the builder removes the key.
    std::shared_ptr<Entry> entry = it->second;
    if (entry->instance)
        return entry->instance.pointer;
    if (!entry->builder)
        return nullptr;
    // Stops circular dependencies: if A's builder looks up B and B's builder looks up A, the
    // second lookup of A throws instead of recursing forever.
    if (entry->building)
        throw std::logic_error(
            QStringLiteral("\"%1\" is looked up while it is being built").arg(entry->typeName).toStdString());
    entry->building = true;
    Instance built;
    try {
        built = entry->builder();
    } catch (...) {
        entry->building = false;
        throw;
    }
    entry->building = false;
    // The builder may have removed the entry (or the whole container) meanwhile.
    auto again = m_entries.find(key);
    // If the builder removed its key and put another instance there, the one just built is
    // destroyed without hooks and the replacement is answered; if the key is simply gone, the
    // answer is null.
    if (again == m_entries.end() || again->second != entry || entry->instance) {
        if (built)
            built.destroy();
        return again == m_entries.end() ? nullptr : lookup(key);
    }
    // The entry keeps its builder, so the next lookup tries again.
    if (!built)
        return nullptr;
    entry->instance = std::move(built);
    void *pointer = entry->instance.pointer;
    start(entry);
    return pointer;
}

bool Container::removeErased(const Key &key, bool force)
{
    auto it = m_entries.find(key);
    if (it == m_entries.end())
        return false;
    std::shared_ptr<Entry> entry = it->second;
    if (entry->permanent && !force) {
        qCWarning(lcContainer) << "Refusing to remove the permanent" << entry->typeName << key.second;
        return false;
    }
    // Detached before onClose runs, so a lookup from that hook can't return the closing instance;
    // for a fenix entry it builds a new one.
    Instance instance = std::exchange(entry->instance, Instance{});
    entry->alive.reset();
    if (!(entry->fenix && entry->builder))
        m_entries.erase(it);
    close(std::move(instance));
    return true;
}

void Container::closeScope(ScopeId scope)
{
    if (scope == processScope)
        return;
    // Entries leave the map before any hook runs, so hooks can change the map without invalidating
    // the loop above.
    std::vector<std::pair<Key, std::shared_ptr<Entry>>> leaving;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->second->scope != scope) {
            ++it;
        } else if (it->second->permanent) {
            it->second->scope = processScope;
            ++it;
        } else {
            leaving.emplace_back(it->first, it->second);
            it = m_entries.erase(it);
        }
    }
    // Order counts registrations, not builds: entries numbered 3, 7 and 5 close as 7, 5, 3.
    std::sort(leaving.begin(), leaving.end(), [](const auto &a, const auto &b) { return a.second->order > b.second->order; });
    for (auto &[key, entry] : leaving) {
        entry->alive.reset();
        try {
            // Failures are logged and not passed on, so one throwing hook doesn't keep the
            // remaining entries from closing. A lazy entry never built has an empty instance,
            // which close() ignores.
            close(std::exchange(entry->instance, Instance{}));
        } catch (const std::exception &error) {
            qCWarning(lcContainer) << "Closing" << entry->typeName << "failed:" << error.what();
        } catch (...) {
            qCWarning(lcContainer) << "Closing" << entry->typeName << "failed";
        }
    }
}

// Takes permanent entries too, whatever their scope. The order and scope counters run on, so
// earlier scope ids aren't handed out again.
void Container::reset()
{
    std::vector<std::shared_ptr<Entry>> all;
    all.reserve(m_entries.size());
    for (auto &[key, entry] : m_entries)
        all.push_back(entry);
    m_entries.clear();
    std::sort(all.begin(), all.end(), [](const auto &a, const auto &b) { return a->order > b->order; });
    for (auto &entry : all) {
        entry->alive.reset();
        try {
            close(std::exchange(entry->instance, Instance{}));
        } catch (...) {
            qCWarning(lcContainer) << "Closing" << entry->typeName << "failed";
        }
    }
    m_scope = processScope;
}

} // namespace zf
