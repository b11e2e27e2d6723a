#pragma once

#include "base/http_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"
#include "base/controller/while_alive.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QProperty>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <type_traits>
#include <utility>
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
    // showLoading() when `loading`, else hideLoading().
    void setLoading(bool loading);

    void onInit() override;
    void onReady() override;
    void onClose() override;

    // Runs `task`, tied to this controller's life: `then` gets the task's result (nothing for a
    // task of void) only while the controller exists, never after it is gone. A failure of the
    // task or of `then` is logged under the controller's class name as `failure` followed by the
    // error's text, and, while the controller exists and `toast` is on, shown as an error toast
    // with the same text; `afterFailure`, when given, runs next, again only while the controller
    // exists (to undo what the start did: a busy flag, a loading state). The task itself touches
    // the controller after an await only through whileAlive or whileCurrent below; whatever else
    // does goes in `then` (or `afterFailure`).
    template<typename T, typename Then, typename AfterFailure>
    void launch(QCoro::Task<T> task, Then then, QString failure, bool toast, AfterFailure afterFailure)
    {
        launched(QPointer<BaseController>(this), logTag(), std::move(task), std::move(then), std::move(failure), toast,
                 lifetime::Always{}, std::move(afterFailure));
    }
    template<typename T, typename Then>
    void launch(QCoro::Task<T> task, Then then, QString failure, bool toast = true)
    {
        launch(std::move(task), std::move(then), std::move(failure), toast, [] {});
    }
    template<typename T>
    void launch(QCoro::Task<T> task, QString failure, bool toast = true)
    {
        launch(std::move(task), [] {}, std::move(failure), toast);
    }

    // launch for a request a newer one replaces: `task` becomes the latest request of `slot` (a
    // member of this controller), and `then` runs only while it still is, and while the
    // controller exists. A failure is logged as launch logs it; the toast and `afterFailure`
    // follow only while the request is the latest: a replaced request shows nothing.
    template<typename T, typename Then, typename AfterFailure>
    void launchLatest(LatestRequest &slot, QCoro::Task<T> task, Then then, QString failure, bool toast,
                      AfterFailure afterFailure)
    {
        launched(QPointer<BaseController>(this), logTag(), std::move(task), std::move(then), std::move(failure), toast,
                 lifetime::Current{&slot, slot.begin()}, std::move(afterFailure));
    }
    template<typename T, typename Then>
    void launchLatest(LatestRequest &slot, QCoro::Task<T> task, Then then, QString failure, bool toast = true)
    {
        launchLatest(slot, std::move(task), std::move(then), std::move(failure), toast, [] {});
    }

    // The awaitable form, for a coroutine of the controller that goes on after an await:
    //
    //     const auto reply = co_await whileAlive(m_api.getActivityInfo());
    //     if (!reply)
    //         co_return;            // the controller is gone: touch nothing
    //     m_activityInfo = reply->data;
    //
    // It answers the task's result as a std::optional (a bool for a task of void), empty once the
    // controller is gone. A failure of the task reaches the caller as the task's exception while
    // the controller exists; once it is gone the failure is dropped and the answer is empty too, so
    // a catch block after it runs only for a living controller. The task itself runs on to its end
    // either way; only its answer is withheld. Nothing of the controller is read after the await
    // unless the answer holds a value, which is what makes this sound: the alternative, never
    // resuming the caller, would keep its coroutine frame (and whatever its locals own) suspended
    // for ever, since a QCoro task that is not finished is not destroyed, and a launch() awaiting
    // it would never report either.
    template<typename T>
    QCoro::Task<Guarded<T>> whileAlive(QCoro::Task<T> task)
    {
        return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Always{}, std::move(task));
    }
    // whileAlive that is empty also once `ticket` is no longer the latest request of `slot` (a
    // member of this controller): for a coroutine that began the request with slot.begin().
    template<typename T>
    QCoro::Task<Guarded<T>> whileCurrent(LatestRequest &slot, LatestRequest::Ticket ticket, QCoro::Task<T> task)
    {
        return lifetime::awaitedWhile(QPointer<QObject>(this), lifetime::Current{&slot, ticket}, std::move(task));
    }

    // The tag of this controller's log lines: its class name.
    QString logTag() const;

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
    // The failure of a launched task: the log line, and the toast while `self` exists.
    static void reportFailure(const QPointer<BaseController> &self, const QString &tag, const QString &failure,
                              bool toast);

    template<typename T, typename Then, typename Counts, typename AfterFailure>
    static QCoro::Task<void> launched(QPointer<BaseController> self, QString tag, QCoro::Task<T> task, Then then,
                                      QString failure, bool toast, Counts counts, AfterFailure afterFailure)
    {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await task;
                if (self && counts())
                    then();
            } else {
                T value = co_await task;
                if (self && counts()) {
                    if constexpr (std::is_invocable_v<Then, T &&>)
                        then(std::move(value));
                    else
                        then();
                }
            }
        } catch (...) {
            const bool shown = self && counts();
            reportFailure(shown ? self : QPointer<BaseController>(), tag, failure, toast);
            if (shown)
                afterFailure();
        }
    }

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
