#pragma once

#include "global/services/annual_report_service.h"
#include "widgets/web_view_tab_state.h"

#include "page_transition.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The annual report of a year: its web page full screen (http and https addresses only), a
// loading veil with the progress until the page has loaded, a back button. Pushed directly.
class AnnualReportWebViewPage : public WebViewTabState
{
    Q_OBJECT
    QML_NAMED_ELEMENT(AnnualReportWebViewPageState)
    QML_UNCREATABLE("pushed with AnnualReportWebViewPage::open")
    Q_PROPERTY(int year READ year CONSTANT)

public:
    static inline const QString tag = QStringLiteral("AnnualReportWebViewPage");

    AnnualReportWebViewPage(QString reportUrl, int year, QObject *parent = nullptr);

    int year() const { return m_year; }
    // The registered report client, found when the page starts (none outside a started run).
    AnnualReportService *service() const { return m_annualReportService; }

    Q_INVOKABLE void goBack();

    // Pushes the page; it comes in as `transition` says (at once by default).
    static void open(const QString &reportUrl, int year, zf::PageTransition transition = {});
    static bool isReportAddress(const QString &address) { return WebViewTabState::isAllowedAddress(QUrl(address.trimmed())); }

protected:
    QString logTag() const override { return tag; }

private:
    int m_year;
    AnnualReportService *m_annualReportService = nullptr;
};
