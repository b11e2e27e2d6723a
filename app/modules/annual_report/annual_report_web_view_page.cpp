/*
 * Shows an annual report in a web page of its own: open() builds a route request whose binding
 * puts a new page object into the container and whose controller finds it under the same tag, so
 * the binding has to run before the lookup.
 */
#include "annual_report_web_view_page.h"

#include "annual_report_pages.h"

#include "container.h"
#include "router.h"

AnnualReportWebViewPage::AnnualReportWebViewPage(QString reportUrl, int year, QObject *parent)
    : WebViewTabState(parent), m_year(year),
      m_annualReportService(zf::Container::instance().tryFind<AnnualReportService>())
{
    setUrl(reportUrl.trimmed());
}

void AnnualReportWebViewPage::goBack() { zf::Router::instance().back(); }

void AnnualReportWebViewPage::open(const QString &reportUrl, int year, zf::PageTransition transition)
{
    // Each push has its own page object in its route's scope.
    static quint64 opened = 0;
    // The counter gives annual-report-1, annual-report-2 and so on, so two opened reports do not
    // share a container entry.
    const QString pageTag = QStringLiteral("annual-report-") + QString::number(++opened);
    zf::PageRequest request;
    request.page = AnnualReportPages::AnnualReportWebViewPage;
    // Captured by value, so the binding does not depend on the locals and references of open().
    request.bindings = {zf::makeBinding([pageTag, reportUrl, year] {
        zf::Container::instance().put<AnnualReportWebViewPage>(std::make_unique<AnnualReportWebViewPage>(reportUrl, year), pageTag);
    })};
    request.controller = [pageTag] {
        return static_cast<QObject *>(zf::Container::instance().find<AnnualReportWebViewPage>(pageTag));
    };
    if (transition.kind == zf::PageTransition::Kind::none)
        zf::Router::instance().toPage(request);
    else
        zf::PageTransitions::push(std::move(request), transition);
}
