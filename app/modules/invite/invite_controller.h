#pragma once

#include "invite_api.h"

#include "base/controller/base_controller.h"

#include <QJSValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The invitation page: the signed-in user's invite code (read from the user record at each use),
// the friends who registered with it ten to a page, and the invitation count.
//
// Paging is serialised: while a page is on its way no further page is asked for, and the page
// number moves on only when its page arrived and decoded, so a failed page is asked again by the
// next "加载更多" and no records are skipped. A refresh starts again from page 1; a reply to a
// request made before it is dropped. A reply that does not decode changes nothing and is logged.
class InviteController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // [{name, initial, time}], in the order received.
    Q_PROPERTY(QVariantList rows READ rows NOTIFY recordsChanged)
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

    const QList<InviteRecord> &records() const { return m_records; }
    const std::optional<InviteStats> &stats() const { return m_stats; }
    int pageNum() const { return m_pageNum; }
    int pageSize() const { return m_pageSize; }
    int total() const { return m_total; }
    QVariantList rows() const;
    bool hasMore() const { return m_records.size() < m_total; }
    bool isLoadingRecords() const { return m_loadingRecords; }
    QString rulesText() const { return rule; }
    int totalInvites() const { return m_stats ? m_stats->totalInvites : 0; }

    QCoro::Task<void> loadAll();
    QCoro::Task<void> loadRecords(bool reset = false);
    QCoro::Task<void> loadStats();
    QCoro::Task<void> loadMore();
    QString getInviteCode() const;
    QCoro::Task<void> copyInviteCode();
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
    // Asks for `page`; applies the reply when it still belongs to the current list.
    QCoro::Task<void> loadPage(int page);

    InviteApi m_api;
    QList<InviteRecord> m_records;
    std::optional<InviteStats> m_stats;
    int m_pageNum = 1;
    int m_pageSize = defaultPageSize;
    int m_total = 0;
    bool m_loadingRecords = false;
    // Counts the resets: a reply to a request of an earlier list is dropped.
    int m_listGeneration = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::shared_ptr<zf::Binding> inviteBinding();
