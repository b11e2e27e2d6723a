#pragma once

#include "base/api/announcement_api.h"
#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>

namespace zf {
class Binding;
}

// The detail route's controller; the page's own state does the work.
class AnnouncementDetailController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
};

// One announcement: fetched by the route's id (or "modelId"), marked read once it arrived, its
// Markdown as blocks; taps on pictures and links, and the customer-service card.
class AnnouncementDetailPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // "公告" for an empty title. The title, time and blocks come once, with the announcement.
    Q_PROPERTY(QString title READ displayTitle NOTIFY titleChanged)
    Q_PROPERTY(QString timeText READ timeText NOTIFY timeTextChanged)
    // A row per block with the roles kind, level, depth, marker, html, text, source and url (each
    // undefined where the block has none).
    Q_PROPERTY(QAbstractItemModel *blocks READ blockRows CONSTANT)

public:
    static inline const QString emptyContent = QStringLiteral("*暂无内容*");

    explicit AnnouncementDetailPageState(QObject *parent = nullptr);

    bool loading() const { return m_loading; }
    QString title() const { return m_title; }
    QString displayTitle() const { return m_title.isEmpty() ? QStringLiteral("公告") : m_title; }
    QString createdAt() const { return m_createdAt; }
    QString content() const { return m_content; }
    QString timeText() const { return m_createdAt.isEmpty() ? QString() : _formatTime(m_createdAt); }
    QVariantList blocks() const { return m_blocks; }
    QAbstractItemModel *blockRows() { return &m_blockRows; }

    // Fetches the announcement named by the route's parameters.
    Q_INVOKABLE void start(const QVariantMap &parameters);
    QCoro::Task<void> _load(QVariantMap parameters);

    Q_INVOKABLE void _onImageTap(const QString &url);
    Q_INVOKABLE void _handleLinkTap(const QString &target);
    Q_INVOKABLE void _openCustomerService();
    Q_INVOKABLE void goBack();

    // "N分钟前" within the hour, "N小时前" within the day, else "y-M-d" of the time's own fields;
    // a text that is no date-time unchanged.
    static QString _formatTime(const QString &createdAt);

signals:
    void loadingChanged();
    void titleChanged();
    void timeTextChanged();

private:
    AnnouncementApi m_api;
    bool m_loading = true;
    QString m_title;
    QString m_createdAt;
    QString m_content;
    QVariantList m_blocks;
    VariantListModel m_blockRows{{"kind", "level", "depth", "marker", "html", "text", "source", "url"}};
    bool m_started = false;
};

std::shared_ptr<zf::Binding> announcementDetailBinding();
