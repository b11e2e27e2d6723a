#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include "container.h"

#include <qcoro/qcorotask.h>

#include <memory>
#include <stdexcept>

namespace zf {
class PreferencesStore;
}

// Raised by SpService when it is used before init, or initialised twice.
class SpError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// Raised by a typed read when the key holds a value of another kind.
class SpTypeError : public SpError
{
public:
    using SpError::SpError;
};

// The application's one wrapper around the typed preferences store. Reads answer from memory at
// once; writes answer, asynchronously, whether the value reached the disk. Callers may drop the
// write's task. UI thread only. A service of the container, registered once init has finished;
// it adds nothing to the container's lifecycle hooks.
class SpService : public QObject, public zf::Lifecycle
{
    Q_OBJECT
public:
    explicit SpService(QObject *parent = nullptr);
    ~SpService() override;

    // The registered instance, or nullptr before the start-up sequence has put it.
    static SpService *to();

    // Opens the store; answers the service itself. A second call raises SpError.
    QCoro::Task<SpService *> init();

    QString getString(const QString &key, const QString &defaultValue = QString()) const;
    QCoro::Task<bool> setString(const QString &key, const QString &value);

    // A stored boolean, or a stored text "true"/"false" in any case; the default in every other
    // case. Never raises, not even before init.
    bool getBool(const QString &key, bool defaultValue = false) const;
    QCoro::Task<bool> setBool(const QString &key, bool value);

    qint64 getInt(const QString &key, qint64 defaultValue = 0) const;
    QCoro::Task<bool> setInt(const QString &key, qint64 value);

    double getDouble(const QString &key, double defaultValue) const;
    QCoro::Task<bool> setDouble(const QString &key, double value);

    // A copy of the stored list, or a new empty list.
    QStringList getList(const QString &key) const;
    QCoro::Task<bool> setList(const QString &key, const QStringList &value);

    bool containsKey(const QString &key) const;
    // The names of every stored value.
    QStringList keys() const;
    QCoro::Task<bool> remove(const QString &key);
    // Removes every stored value of the application.
    QCoro::Task<bool> clear();

private:
    QCoro::Task<SpService *> _init();
    zf::PreferencesStore &prefs() const;

    std::shared_ptr<zf::PreferencesStore> _prefs;
    bool _initStarted = false;
};
