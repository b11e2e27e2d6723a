#pragma once

#include "invite_api.h"

#include "base/controller/paged_list_model.h"

#include "container.h"
#include "reactive.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <algorithm>
#include <memory>
#include <functional>
#include <optional>

namespace zf {
class Binding;
}

// The invitation page: the signed-in user's invite code (read from the user record at each use),
// the friends who registered with it ten to a page (the list model `rows`, whose rows have the
// roles `name`, `initial` and `time`), and the invitation count.
//
// Paging is serialised: while a page is on its way no further page is asked for, and the page
// number moves on only when its page arrived and decoded, so a failed page is asked again by the
// next "加载更多" and no records are skipped. A refresh empties the list and starts again from
// page 1; a reply to a request made before it is dropped. A reply that does not decode changes
// nothing and is logged.
//
// A plain page controller: it has no loading state of its own beyond the records' paging.
class InviteController : public QObject, public zf::Lifecycle
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    Q_PROPERTY(QAbstractItemModel *rows READ rowsModel CONSTANT)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY recordsChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY recordsChanged)
    Q_PROPERTY(bool isLoadingRecords READ isLoadingRecords NOTIFY recordsChanged)
    Q_PROPERTY(int totalInvites READ totalInvites NOTIFY statsChanged)
    Q_PROPERTY(QString inviteCode READ getInviteCode NOTIFY inviteCodeChanged)
    Q_PROPERTY(QString rulesText READ rulesText CONSTANT)

public:
    static constexpr int defaultPageSize = 10;
    static inline const QString tag = QStringLiteral("InviteController");
    static inline const QString rule = QStringLiteral("请通过正当方式邀请真实好友。严禁使用设备牧场、模拟器、脚本等作弊手段。");

    explicit InviteController(QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    const QList<InviteRecord> &records() const { return m_records.items(); }
    const std::optional<InviteStats> &stats() const { return m_stats; }
    // The pages shown (1 before the first one is in).
    int pageNum() const { return std::max(1, m_records.pagesLoaded()); }
    int pageSize() const { return m_records.pageSize(); }
    int total() const { return m_total; }
    QAbstractItemModel *rowsModel() { return &m_records; }
    int recordCount() const { return m_records.count(); }
    bool hasMore() const { return m_records.count() < m_total; }
    bool isLoadingRecords() const { return m_records.isLoading() || m_records.isLoadingMore(); }
    QString rulesText() const { return rule; }
    int totalInvites() const { return m_stats ? m_stats->totalInvites : 0; }

    QCoro::Task<void> loadAll();
    QCoro::Task<void> loadRecords(bool reset = false);
    QCoro::Task<void> loadStats();
    QCoro::Task<void> loadMore();
    QString getInviteCode() const;
    QCoro::Task<void> copyInviteCode();
    // Makes and offers the invitation poster; while one is on its way a further call does nothing.
    QCoro::Task<void> shareInvite();

    // The page's actions; each runs its task tied to the controller.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void requestMore();
    Q_INVOKABLE void requestCopy();
    Q_INVOKABLE void requestShare();

signals:
    void recordsChanged();
    void statsChanged();
    void inviteCodeChanged();

private:
    // Runs `task` to its end; a failure is logged under the controller's tag as `failure` followed
    // by the error. `done` runs once it ended, either way, while the controller exists.
    static QCoro::Task<void> run(QPointer<InviteController> self, QCoro::Task<void> task, QString failure,
                                 std::function<void()> done = {});

    // One page of records; the total goes to `takeTotal` from the answer's hook, which runs while
    // the list, and so the controller, exists.
    static QCoro::Task<ListPage<InviteRecord>> loadPage(ListPageRequest request, QCoro::Task<HttpResponse<Json>> call,
                                                         std::function<void(int)> takeTotal);

    InviteApi m_api;
    // The observation of the user record, released when the route closes.
    zf::Workers m_workers;
    std::optional<InviteStats> m_stats;
    // A poster is being made or offered.
    bool m_sharing = false;
    int m_total = 0;
    // A reply to a request made before the latest refresh is dropped.
    PagedListModel<InviteRecord> m_records;
};

std::shared_ptr<zf::Binding> inviteBinding();
