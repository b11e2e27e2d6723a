#pragma once

#include "base/http_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"

#include <QMetaObject>
#include <QObject>
#include <QProperty>
#include <QString>

#include <vector>

// The ways of signing in; the login request sends the value's name as "loginType". The
// application signs in by e-mail and password.
enum class LoginType { email };

// "email"
QString loginTypeName(LoginType type);
// "LoginType.email"
QString loginTypeText(LoginType type);

// Releases what a page controller started and must stop with it: signal connections, timers and
// reactive workers, in that order, each list in the order it was filled, and empties the lists. A
// failure to release one is logged under `tag` and the others are still released.
void releaseControllerResources(const QString &tag, std::vector<QMetaObject::Connection> &subscriptions,
                                std::vector<zf::TimerHandle> &timers, zf::Workers &workers);

// The base of the page controllers. Pages observe the loading flag and message; the controller
// keeps what it starts in `subscriptions`, `timers` and `workers`, which are released when the
// container closes it (its route left the stack). Subclasses that override onInit call this one
// first; those that override onClose call it last.
class BaseController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY loadingMessageChanged BINDABLE bindableLoadingMessage)

public:
    explicit BaseController(QObject *parent = nullptr);
    ~BaseController() override;

    bool isLoading() const { return m_isLoading; }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    QString loadingMessage() const { return m_loadingMessage; }
    QBindable<QString> bindableLoadingMessage() { return &m_loadingMessage; }

    // Loading; the message changes only when one is given.
    void showLoading(const std::optional<QString> &message = std::nullopt);
    void hideLoading();

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // The shared HTTP client, made by the time the first page controller exists.
    HttpUtils &httpUtils;

    // What the controller started: connections to signals, timers, listeners on observables.
    std::vector<QMetaObject::Connection> subscriptions;
    std::vector<zf::TimerHandle> timers;
    zf::Workers workers;

signals:
    void isLoadingChanged();
    void loadingMessageChanged();

protected:
    void _disposeResources();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(BaseController, bool, m_isLoading, false, &BaseController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(BaseController, QString, m_loadingMessage, &BaseController::loadingMessageChanged)
};

// A controller base with an error state besides the loading state (the listening training).
class OptimizedBaseController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged BINDABLE bindableIsLoading)
    Q_PROPERTY(QString loadingMessage READ loadingMessage NOTIFY loadingMessageChanged BINDABLE bindableLoadingMessage)
    Q_PROPERTY(bool hasError READ hasError WRITE setHasError NOTIFY hasErrorChanged BINDABLE bindableHasError)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged BINDABLE
                   bindableErrorMessage)

public:
    explicit OptimizedBaseController(QObject *parent = nullptr);
    ~OptimizedBaseController() override;

    bool isLoading() const { return m_isLoading; }
    QBindable<bool> bindableIsLoading() { return &m_isLoading; }
    QString loadingMessage() const { return m_loadingMessage; }
    QBindable<QString> bindableLoadingMessage() { return &m_loadingMessage; }
    bool hasError() const { return m_hasError; }
    void setHasError(bool value) { m_hasError = value; }
    QBindable<bool> bindableHasError() { return &m_hasError; }
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &value) { m_errorMessage = value; }
    QBindable<QString> bindableErrorMessage() { return &m_errorMessage; }

    // Loading with `message`; a pending error is cleared.
    void showLoading(const QString &message);
    void hideLoading();
    void clearError();

    void onInit() override;
    void onReady() override;
    void onClose() override;

    HttpUtils &httpUtils;

    // What the controller started: connections to signals, timers, listeners on observables.
    std::vector<QMetaObject::Connection> subscriptions;
    std::vector<zf::TimerHandle> timers;
    zf::Workers workers;

signals:
    void isLoadingChanged();
    void loadingMessageChanged();
    void hasErrorChanged();
    void errorMessageChanged();

protected:
    void _disposeResources();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OptimizedBaseController, bool, m_isLoading, false,
                                         &OptimizedBaseController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OptimizedBaseController, QString, m_loadingMessage,
                               &OptimizedBaseController::loadingMessageChanged)
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OptimizedBaseController, bool, m_hasError, false,
                                         &OptimizedBaseController::hasErrorChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OptimizedBaseController, QString, m_errorMessage,
                               &OptimizedBaseController::errorMessageChanged)
};
