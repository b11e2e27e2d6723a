#pragma once

#include "base/api/announcement_api.h"
#include "base/controller/base_controller.h"
#include "global/services/annual_report_service.h"

#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The announcement list: published announcements ten to a page in the order received, the next
// page only on a tap, unread marks from the announcement service, and the annual-report card when
// this year's report is open to the user. Opening the list records that the user has seen this
// year's annual-report entry.
class AnnouncementController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // [{modelId, title, summary, time, unread}], in the order received.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool isLoadingData READ isLoadingData NOTIFY changed)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed)
    Q_PROPERTY(bool showAnnualReport READ showAnnualReport NOTIFY changed)
    Q_PROPERTY(int annualReportYear READ annualReportYear NOTIFY changed)

public:
    static constexpr int pageSize = 10;
    static constexpr auto loadDebounce = std::chrono::milliseconds(500);
    static constexpr auto annualReportCheckInterval = std::chrono::milliseconds(2000);
    static inline const QString viewedKeyPrefix = QStringLiteral("annual_report_viewed_");
    static inline const QString loadFailedToast = QStringLiteral("加载公告失败，请稍后重试");

    explicit AnnouncementController(QObject *parent = nullptr);

    void onInit() override;

    const QList<Announcement> &announcements() const { return m_announcements; }
    QVariantList rows() const;
    bool isLoadingData() const { return m_isLoading; }
    bool hasMore() const { return m_hasMore; }
    int currentPage() const { return m_currentPage; }
    bool showAnnualReport() const { return m_showAnnualReport; }
    QString annualReportUrl() const { return m_annualReportUrl; }
    int annualReportYear() const { return m_annualReportYear; }

    QCoro::Task<void> loadAnnouncements(bool isRefresh = false);
    QCoro::Task<void> refreshAnnouncements();
    QCoro::Task<void> checkAnnualReport();

    Q_INVOKABLE void loadMoreAnnouncements();
    // The pull gesture and the refresh button; `done` runs once both the page and the report
    // check have ended.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void navigateToDetail(const QString &modelId);
    Q_INVOKABLE void openAnnualReport();
    Q_INVOKABLE void openPastActivityRecords();
    Q_INVOKABLE void goBack();

signals:
    void changed();

private:
    QCoro::Task<bool> _load(bool isRefresh);
    void _markAnnualReportAsViewed();
    void hideAnnualReport();

    AnnouncementApi m_api;
    AnnualReportService m_annualReport;
    QList<Announcement> m_announcements;
    bool m_isLoading = false;
    int m_currentPage = 1;
    bool m_hasMore = true;
    bool m_showAnnualReport = false;
    QString m_annualReportUrl;
    int m_annualReportYear = 0;
    std::optional<QDateTime> m_lastAnnualReportCheck;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::shared_ptr<zf::Binding> announcementBinding();
