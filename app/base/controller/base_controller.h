#pragma once

#include "base/http_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"

#include <QMetaObject>
#include <QObject>
#include <QProperty>
#include <QString>

#include <optional>
#include <vector>

// The ways of signing in; the login request sends the value's name as "loginType". The
// application signs in by e-mail and password.
enum class LoginType { email };

// "email"
QString loginTypeName(LoginType type);
// "LoginType.email"
QString loginTypeText(LoginType type);

// The base of the page controllers. Pages observe the loading flag and message; the controller
// keeps what it starts in `subscriptions`, `timers` and `workers`, which are released when the
// container closes it (its route left the stack), or at the latest when it is destroyed: signal
// connections, timers and reactive workers, in that order, each list in the order it was filled.
// A failure to release one is logged and the others are still released. Subclasses that override
// onInit call this one first; those that override onClose call it last.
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
    // `releaseTag` is the tag of the log lines about resources that failed to be released.
    BaseController(const QString &releaseTag, QObject *parent);

    void _disposeResources();

private:
    QString m_releaseTag;
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(BaseController, bool, m_isLoading, false, &BaseController::isLoadingChanged)
    Q_OBJECT_BINDABLE_PROPERTY(BaseController, QString, m_loadingMessage, &BaseController::loadingMessageChanged)
};

// A controller base with an error state besides the loading state (the listening training).
class OptimizedBaseController : public BaseController
{
    Q_OBJECT
    Q_PROPERTY(bool hasError READ hasError WRITE setHasError NOTIFY hasErrorChanged BINDABLE bindableHasError)
    Q_PROPERTY(QString errorMessage READ errorMessage WRITE setErrorMessage NOTIFY errorMessageChanged BINDABLE
                   bindableErrorMessage)

public:
    explicit OptimizedBaseController(QObject *parent = nullptr);

    bool hasError() const { return m_hasError; }
    void setHasError(bool value) { m_hasError = value; }
    QBindable<bool> bindableHasError() { return &m_hasError; }
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &value) { m_errorMessage = value; }
    QBindable<QString> bindableErrorMessage() { return &m_errorMessage; }

    // Loading with `message`; a pending error is cleared.
    void showLoading(const QString &message);
    void clearError();

signals:
    void hasErrorChanged();
    void errorMessageChanged();

private:
    Q_OBJECT_BINDABLE_PROPERTY_WITH_ARGS(OptimizedBaseController, bool, m_hasError, false,
                                         &OptimizedBaseController::hasErrorChanged)
    Q_OBJECT_BINDABLE_PROPERTY(OptimizedBaseController, QString, m_errorMessage,
                               &OptimizedBaseController::errorMessageChanged)
};
