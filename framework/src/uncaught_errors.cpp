#include "uncaught_errors.h"

#include "error_text.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcUncaught, "zorkamo.uncaught")

namespace zf {

namespace {
UncaughtErrors::Handler &handler()
{
    static UncaughtErrors::Handler h;
    return h;
}
} // namespace

void UncaughtErrors::setHandler(Handler h) { handler() = std::move(h); }

UncaughtErrors::Handler UncaughtErrors::currentHandler() { return handler(); }

void UncaughtErrors::report(const QString &error, const QString &stack)
{
    if (auto &h = handler()) {
        try {
            if (h(error, stack))
                return;
        } catch (...) {
            // A failing handler must not take the loop down with it.
        }
    }
    qCWarning(lcUncaught).noquote() << error << stack;
}

void UncaughtErrors::report(const std::exception_ptr &error) { report(errorText(error)); }

namespace {
UiErrors::Handler &uiHandler()
{
    static UiErrors::Handler h;
    return h;
}
} // namespace

void UiErrors::setHandler(Handler h) { uiHandler() = std::move(h); }

void UiErrors::report(const QString &error, const QString &stack)
{
    if (auto &h = uiHandler()) {
        try {
            h(error, stack);
        } catch (...) {
            // A failing handler must not take the page's caller down with it.
        }
        return;
    }
    qCWarning(lcUncaught).noquote() << error << stack;
}

} // namespace zf
