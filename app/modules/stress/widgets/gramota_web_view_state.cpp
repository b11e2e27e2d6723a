/*
 * Building a tab state puts a filter over the current uncaught-error handler, unless that handler
 * already is the filter. An error then reaches the filter first, which either logs it and answers
 * true or hands it to the handler captured at installation.
 */
#include "gramota_web_view_state.h"

#include "utils/log_utils.h"

#include <QStringList>

#include <utility>

namespace {

// The filter in front of the handler it found.
struct KnownWebViewErrorFilter
{
    zf::UncaughtErrors::Handler next;

    bool operator()(const QString &error, const QString &stack) const
    {
        if (GramotaWebViewState::isKnownWebViewError(error)) {
            LogUtils::printLog(GramotaWebViewState::tag,
                               QStringLiteral("捕获WebView插件已知错误（已忽略）: ") + error.section(u'\n', 0, 0));
            return true;
        }
        return next ? next(error, stack) : false;
    }
};

} // namespace

GramotaWebViewState::GramotaWebViewState(QObject *parent) : WebViewTabState(parent) { installErrorFilter(); }

void GramotaWebViewState::installErrorFilter()
{
    zf::UncaughtErrors::Handler current = zf::UncaughtErrors::currentHandler();
    // Only the outermost handler is examined, so a handler set over the filter later makes the
    // next call wrap again.
    if (current.target<KnownWebViewErrorFilter>())
        return;
    zf::UncaughtErrors::setHandler(KnownWebViewErrorFilter{std::move(current)});
}

bool GramotaWebViewState::isKnownWebViewError(const QString &error)
{
    static const QStringList fragments{QStringLiteral("arg_request != null"), QStringLiteral("arg_navigationAction != null"),
                                       QStringLiteral("arg_challenge != null")};
    // The engine's name matches in any letter case, the fragments only exactly.
    if (!error.contains(QStringLiteral("WebEngine"), Qt::CaseInsensitive))
        return false;
    for (const QString &fragment : fragments)
        if (error.contains(fragment))
            return true;
    return false;
}
