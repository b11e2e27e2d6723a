#pragma once

#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>

namespace zf {

struct MethodCall
{
    QString method;
    QVariant arguments;
};

// The answer to a method call: a value, an error with a code, or "not implemented" (the other
// side does not know the method). A call on a channel that nobody serves ends as the error
// `MethodResult::missingPluginCode`.
struct MethodResult
{
    enum class Kind { Success, Error, NotImplemented };
    Kind kind = Kind::Success;
    QVariant value;
    QString errorCode;
    QString errorMessage;
    QVariant errorDetails;

    static constexpr const char *missingPluginCode = "MISSING_PLUGIN";

    static MethodResult success(QVariant value = {}) { return {Kind::Success, std::move(value), {}, {}, {}}; }
    static MethodResult error(QString code, QString message = {}, QVariant details = {})
    {
        return {Kind::Error, {}, std::move(code), std::move(message), std::move(details)};
    }
    static MethodResult notImplemented() { return {Kind::NotImplemented, {}, {}, {}, {}}; }

    bool isSuccess() const { return kind == Kind::Success; }
};

using MethodHandler = std::function<QCoro::Task<MethodResult>(MethodCall)>;

// One end of a named, two-way message channel between the application and the in-process
// plugins of the host program. A call is delivered to the handler of the other end on a later
// turn of the UI loop (never re-entrantly), and its result comes back as a task.
class MethodChannel
{
public:
    enum class Side { Application, Platform };

    explicit MethodChannel(QString name, Side side = Side::Application);
    ~MethodChannel();
    MethodChannel(const MethodChannel &) = delete;
    MethodChannel &operator=(const MethodChannel &) = delete;

    const QString &name() const { return m_name; }
    Side side() const { return m_side; }

    // Calls `method` on the other end.
    QCoro::Task<MethodResult> invokeMethod(QString method, QVariant arguments = {}) const;

    // Serves calls from the other end; an empty handler stops serving. A channel stops serving
    // when it is destroyed.
    void setMethodCallHandler(MethodHandler handler);

    // Whether the other end currently serves calls.
    bool otherSideServes() const;

private:
    QString m_name;
    Side m_side;
    quint64 m_handlerId = 0;
};

} // namespace zf
