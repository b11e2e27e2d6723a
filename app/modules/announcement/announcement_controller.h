#pragma once

#include "base/api/announcement_api.h"
#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"
#include "global/services/annual_report_service.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The announcement list: published announcements ten to a page in the order received (the list
// model `rows`, whose rows have the role `announcement`: {modelId, title, summary, time, unread}),
// the next page only on a tap, unread marks from the announcement service, and the annual-report
// card when this year's report is open to the user. A page's request leaves after a quiet time
// of 500 ms; a refresh asks for page 1 again and empties the list as that request leaves.
// Opening the list records that the user has seen this year's annual-report entry.
class AnnouncementController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(int announcementCount READ announcementCount NOTIFY announcementCountChanged)
    // Both follow the list's paging state.
    Q_PROPERTY(bool isLoadingData READ isLoadingData NOTIFY isLoadingDataChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY hasMoreChanged)
    Q_PROPERTY(bool showAnnualReport READ showAnnualReport NOTIFY showAnnualReportChanged)
    Q_PROPERTY(int annualReportYear READ annualReportYear NOTIFY annualReportYearChanged)

public:
    static constexpr int pageSize = 10;
    static constexpr auto loadDebounce = std::chrono::milliseconds(500);
    static constexpr auto annualReportCheckInterval = std::chrono::milliseconds(2000);
    static constexpr auto reportSlide = std::chrono::milliseconds(300);
    static inline const QString viewedKeyPrefix = QStringLiteral("annual_report_viewed_");
    static inline const QString loadFailedToast = QStringLiteral("加载公告失败，请稍后重试");

    explicit AnnouncementController(QObject *parent = nullptr);

    void onInit() override;

    const QList<Announcement> &announcements() const { return m_announcements.items(); }
    QAbstractItemModel *rowsModel() { return &m_announcements; }
    int announcementCount() const { return m_announcements.count(); }
    // The row as a card shows it.
    static QVariantMap rowOf(const Announcement &announcement);
    bool isLoadingData() const { return m_announcements.isLoading() || m_announcements.isLoadingMore(); }
    bool hasMore() const { return m_announcements.hasMore(); }
    // The page the next tap asks for: the one after the pages shown while a further one may
    // exist, else the last one shown.
    int currentPage() const
    {
        const int pages = m_announcements.pagesLoaded();
        return hasMore() ? pages + 1 : std::max(1, pages);
    }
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
    // The page's log line each time it lays its cards out as a list.
    Q_INVOKABLE void logListView() const;

signals:
    void announcementCountChanged();
    void isLoadingDataChanged();
    void hasMoreChanged();
    void showAnnualReportChanged();
    void annualReportYearChanged();

private:
    // One page after the quiet time; none asked when the list went away meanwhile. A page that
    // fails is logged, and told in a toast when `isRefresh`.
    static QCoro::Task<ListPage<Announcement>> _loadPage(QPointer<QObject> owner, int page, bool isRefresh);
    void _markAnnualReportAsViewed();
    void hideAnnualReport();

    AnnualReportService m_annualReport;
    PagedListModel<Announcement> m_announcements;
    bool m_showAnnualReport = false;
    QString m_annualReportUrl;
    int m_annualReportYear = 0;
    std::optional<QDateTime> m_lastAnnualReportCheck;
};

std::shared_ptr<zf::Binding> announcementBinding();
