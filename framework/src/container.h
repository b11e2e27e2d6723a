#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace zf {

// Life-cycle hooks the container calls on the instances it holds: onInit right after the instance
// is registered (or, for a lazy registration, built at its first lookup), onReady once on the next
// microtask after that, onClose when the container removes it. Controllers start their async work
// from these hooks themselves; the container never waits for them.
class Lifecycle
{
public:
    virtual ~Lifecycle() = default;
    virtual void onInit() {}
    virtual void onReady() {}
    virtual void onClose() {}
};

// Thrown by Container::find when nothing is registered under the type and tag.
class NotRegistered : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The process-wide service container. Instances are registered under their type and an optional
// tag and found again by both. Three ways to register:
//   put        registers and starts an instance; a second put of a registered type + tag keeps
//              the first instance and drops the new one;
//   putOrFind  answers the registered instance, or builds one with the builder and puts it;
//   lazyPut    registers a builder; the instance is built and started at its first lookup, and
//              with `fenix` built again at the next lookup after it was removed.
// A permanent instance is only removed with `force`.
//
// Route scope: registrations made while a scope is open (the router opens one for a route while
// its bindings run and its controller is looked up) belong to that scope; closing the scope
// removes them, builders included, with their close hooks, except the permanent ones, which stay
// for the process. Registrations made outside any scope live for the process, and so do the
// instances their lazy builders make, whenever they are built.
//
// The container owns its instances. A QObject instance is released with deleteLater, so it is
// never destroyed in the middle of one of its own signal emissions; other instances are deleted
// at once after their close hook. Whoever owns the application object calls reset() before it
// goes, so every instance is closed while Qt is still there.
class Container
{
public:
    using ScopeId = quint64;
    static constexpr ScopeId processScope = 0;

    static Container &instance();

    Container();
    ~Container();
    Container(const Container &) = delete;
    Container &operator=(const Container &) = delete;

    template<typename T>
    T *put(std::unique_ptr<T> instance, const QString &tag = {}, bool permanent = false)
    {
        return static_cast<T *>(putErased(key<T>(tag), typeName<T>(), wrap(std::move(instance)), permanent));
    }
    // Takes ownership of `instance`.
    template<typename T>
    T *put(T *instance, const QString &tag = {}, bool permanent = false)
    {
        return put(std::unique_ptr<T>(instance), tag, permanent);
    }

    template<typename T>
    T *putOrFind(const std::function<std::unique_ptr<T>()> &builder, const QString &tag = {}, bool permanent = false)
    {
        if (T *found = tryFind<T>(tag))
            return found;
        return put(builder(), tag, permanent);
    }

    template<typename T>
    void lazyPut(std::function<std::unique_ptr<T>()> builder, const QString &tag = {}, bool fenix = false)
    {
        lazyPutErased(key<T>(tag), typeName<T>(), [builder = std::move(builder)] { return wrap(builder()); }, fenix);
    }

    // The process-wide instance of a service: the registered one, else the one `builder` makes,
    // registered for the process whatever scope is open (a route's scope never takes it along).
    // After reset() the next call builds a fresh one, so tests start from defaults.
    template<typename T, typename Builder>
    T &service(Builder &&builder)
    {
        if (T *found = tryFind<T>())
            return *found;
        ScopeGuard process(*this, processScope);
        return *put(std::unique_ptr<T>(builder()));
    }
    template<typename T>
    T &service()
    {
        return service<T>([] { return std::make_unique<T>(); });
    }

    // Answers the instance, building a lazy one; throws NotRegistered when there is none.
    template<typename T>
    T *find(const QString &tag = {})
    {
        if (T *found = tryFind<T>(tag))
            return found;
        throw NotRegistered(notFoundMessage(typeName<T>(), tag).toStdString());
    }

    // Answers the instance, building a lazy one, or nullptr.
    template<typename T>
    T *tryFind(const QString &tag = {})
    {
        return static_cast<T *>(lookup(key<T>(tag)));
    }

    // True when an instance or a lazy builder is registered under the type and tag.
    template<typename T>
    bool isRegistered(const QString &tag = {}) const
    {
        return m_entries.count(key<T>(tag)) > 0;
    }

    // Removes the instance (running its close hook, then destroying it). A permanent entry is
    // kept unless `force`. A lazy entry with re-creation keeps its builder. Answers whether an
    // entry was removed.
    template<typename T>
    bool remove(const QString &tag = {}, bool force = false)
    {
        return removeErased(key<T>(tag), force);
    }

    // Removes every entry, newest first, with close hooks (tests, and the application's exit).
    void reset();

    // Opens a scope for the lifetime of the guard; registrations made meanwhile belong to it.
    class ScopeGuard
    {
    public:
        ScopeGuard(Container &container, ScopeId scope) : m_container(container), m_previous(container.m_scope)
        {
            container.m_scope = scope;
        }
        ~ScopeGuard() { m_container.m_scope = m_previous; }
        ScopeGuard(const ScopeGuard &) = delete;
        ScopeGuard &operator=(const ScopeGuard &) = delete;

    private:
        Container &m_container;
        ScopeId m_previous;
    };

    ScopeId newScope() { return ++m_lastScope; }
    ScopeId currentScope() const { return m_scope; }
    // Removes the scope's entries, newest first, with their close hooks; permanent ones move to
    // the process scope.
    void closeScope(ScopeId scope);

    // The readable name of a type, as error messages show it.
    template<typename T>
    static QString typeName()
    {
        return demangle(typeid(T).name());
    }

private:
    using Key = std::pair<std::type_index, QString>;

    struct Instance
    {
        void *pointer = nullptr;
        Lifecycle *lifecycle = nullptr;
        QObject *object = nullptr;
        std::function<void()> destroy;
        explicit operator bool() const { return pointer != nullptr; }
    };
    using Builder = std::function<Instance()>;

    struct Entry
    {
        QString typeName;
        Builder builder;
        bool fenix = false;
        bool permanent = false;
        bool building = false;
        ScopeId scope = processScope;
        quint64 order = 0;
        Instance instance;
        // Cleared when the instance goes, so its pending onReady never runs.
        std::shared_ptr<int> alive;
    };

    template<typename T>
    static Key key(const QString &tag)
    {
        return Key(std::type_index(typeid(T)), tag);
    }

    template<typename T>
    static Instance wrap(std::unique_ptr<T> owned)
    {
        Instance instance;
        if (!owned)
            return instance;
        T *raw = owned.release();
        instance.pointer = raw;
        QObject *object = nullptr;
        if constexpr (std::is_base_of_v<QObject, T>)
            object = raw;
        else if constexpr (std::is_polymorphic_v<T>)
            object = dynamic_cast<QObject *>(raw);
        if constexpr (std::is_base_of_v<Lifecycle, T>)
            instance.lifecycle = raw;
        else if constexpr (std::is_polymorphic_v<T>)
            instance.lifecycle = dynamic_cast<Lifecycle *>(raw);
        instance.object = object;
        if (object)
            instance.destroy = [object] { releaseObject(object); };
        else
            instance.destroy = [raw] { delete raw; };
        return instance;
    }

    static QString demangle(const char *name);
    static QString notFoundMessage(const QString &typeName, const QString &tag);
    static void releaseObject(QObject *object);

    void *putErased(const Key &key, const QString &typeName, Instance instance, bool permanent);
    void lazyPutErased(const Key &key, const QString &typeName, Builder builder, bool fenix);
    void *lookup(const Key &key);
    bool removeErased(const Key &key, bool force);
    void start(const std::shared_ptr<Entry> &entry);
    static void close(Instance instance);

    std::map<Key, std::shared_ptr<Entry>> m_entries;
    ScopeId m_scope = processScope;
    ScopeId m_lastScope = processScope;
    quint64 m_order = 0;
};

} // namespace zf
