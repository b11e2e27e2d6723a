#include "web_view_page.h"

#include "modules/web_page/url_launcher.h"
#include "web_page_pages.h"
#include "utils/toast_utils.h"

#include "error_text.h"
#include "router.h"

WebViewPage::WebViewPage(QString linkUrl, QString title, bool flag, QObject *parent)
    : WebViewTabState(parent), m_linkUrl(std::move(linkUrl)), m_title(std::move(title)), m_flag(flag)
{
    setUrl(m_linkUrl.trimmed());
}

void WebViewPage::openInExternalBrowser()
{
    try {
        const QUrl url(m_linkUrl, QUrl::StrictMode);
        if (!url.isValid()) {
            ToastUtils::showError(QStringLiteral("打开链接失败: ") + url.errorString());
            return;
        }
        // Refused either by the launcher (a scheme it never hands on) or by the desktop itself.
        if (!UrlLauncher::instance().launch(url)) {
            ToastUtils::showError(QStringLiteral("无法打开链接，请使用外部浏览器打开"));
            return;
        }
        ToastUtils::showSuccess(QStringLiteral("已在浏览器中打开"));
    } catch (...) {
        // Whatever fails on the way (the launcher included) is told, and the page stays.
        ToastUtils::showError(QStringLiteral("打开链接失败: ") + zf::errorText(std::current_exception()));
    }
}

void WebViewPage::open(const QString &linkUrl, const QString &title, bool flag)
{
    zf::Router::instance().toPage(request(linkUrl, title, flag));
}

zf::PageRequest WebViewPage::request(const QString &linkUrl, const QString &title, bool flag)
{
    // Each push has a page object of its own in its route's scope, so two web pages on the
    // stack never share one.
    static quint64 opened = 0;
    const QString tag = QStringLiteral("web-page-") + QString::number(++opened);
    zf::PageRequest request;
    request.page = WebPagePages::WebViewPage;
    request.bindings = {zf::makeBinding([tag, linkUrl, title, flag] {
        zf::Container::instance().put<WebViewPage>(std::make_unique<WebViewPage>(linkUrl, title, flag), tag);
    })};
    request.controller = [tag] { return static_cast<QObject *>(zf::Container::instance().find<WebViewPage>(tag)); };
    return request;
}
