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

} // namespace zf
