#include "base/sp_service.h"

#include "utils/log_utils.h"

#include "preferences_store.h"

#include <QPointer>

namespace {

const QString kInitTag = QStringLiteral("SpService init");

[[noreturn]] void typeError(const QString &key, const char *wanted)
{
    throw SpTypeError("preference \"" + key.toStdString() + "\" does not hold " + wanted);
}

} // namespace

SpService::SpService(QObject *parent) : QObject(parent) {}
SpService::~SpService() = default;

SpService *SpService::to() { return zf::Container::instance().tryFind<SpService>(); }

QCoro::Task<SpService *> SpService::init()
{
    // The store handle is assigned once; checked before the coroutine starts so the caller gets
    // the error even when it does not await.
    if (_initStarted)
        throw SpError("SpService is already initialised");
    _initStarted = true;
    return _init();
}

QCoro::Task<SpService *> SpService::_init()
{
    QPointer<SpService> self(this);
    LogUtils::printLog(kInitTag, QStringLiteral("数据库初始化"));
    auto store = co_await zf::PreferencesStore::shared();
    if (!self)
        co_return nullptr;
    _prefs = std::move(store);
    if (_prefs->status() != zf::PreferencesStore::Status::ok)
        LogUtils::printLog(kInitTag, _prefs->lastError(), QStringLiteral("PreferencesStore"), LogLevel::error);
    LogUtils::printLog(kInitTag, QStringLiteral("数据库准备完毕"));
    co_return this;
}

zf::PreferencesStore &SpService::prefs() const
{
    if (!_prefs)
        throw SpError("SpService used before init");
    return *_prefs;
}

QString SpService::getString(const QString &key, const QString &defaultValue) const
{
    auto &store = prefs();
    if (store.kind(key) == zf::PrefKind::absent)
        return defaultValue;
    if (auto v = store.text(key))
        return *v;
    typeError(key, "a text");
}

QCoro::Task<bool> SpService::setString(const QString &key, const QString &value) { return prefs().setValue(key, value); }

bool SpService::getBool(const QString &key, bool defaultValue) const
{
    try {
        if (!_prefs)
            return defaultValue;
        if (auto v = _prefs->boolean(key))
            return *v;
        if (auto text = _prefs->text(key)) {
            if (text->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
                return true;
            if (text->compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
                return false;
        }
    } catch (...) {
    }
    return defaultValue;
}

QCoro::Task<bool> SpService::setBool(const QString &key, bool value) { return prefs().setValue(key, value); }

qint64 SpService::getInt(const QString &key, qint64 defaultValue) const
{
    auto &store = prefs();
    if (store.kind(key) == zf::PrefKind::absent)
        return defaultValue;
    if (auto v = store.integer(key))
        return *v;
    typeError(key, "an integer");
}

QCoro::Task<bool> SpService::setInt(const QString &key, qint64 value) { return prefs().setValue(key, value); }

double SpService::getDouble(const QString &key, double defaultValue) const
{
    auto &store = prefs();
    if (store.kind(key) == zf::PrefKind::absent)
        return defaultValue;
    if (auto v = store.real(key))
        return *v;
    typeError(key, "a double");
}

QCoro::Task<bool> SpService::setDouble(const QString &key, double value) { return prefs().setValue(key, value); }

QStringList SpService::getList(const QString &key) const
{
    auto &store = prefs();
    if (store.kind(key) == zf::PrefKind::absent)
        return {};
    if (auto v = store.textList(key))
        return *v;
    typeError(key, "a list of texts");
}

QCoro::Task<bool> SpService::setList(const QString &key, const QStringList &value)
{
    return prefs().setValue(key, value);
}

bool SpService::containsKey(const QString &key) const { return prefs().contains(key); }

QStringList SpService::keys() const { return prefs().keys(); }

QCoro::Task<bool> SpService::remove(const QString &key) { return prefs().remove(key); }

QCoro::Task<bool> SpService::clear() { return prefs().clear(); }
