#pragma once

#include "reading_history_item.h"

#include "base/controller/base_controller.h"
#include "base/model/variant_list_model.h"

#include "router.h"

#include <QAbstractItemModel>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

// The reading history page: the records, a selection mode with its selected ids, and deleting one
// record, the selection or everything. A deletion the store refused shows the failure toast and
// keeps the records on the page.
class ReadingHistoryController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // The records with the roles articleId and article (the rows of historyItemsForView()).
    Q_PROPERTY(QAbstractItemModel *historyItems READ historyItemsModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY historyItemsChanged)
    Q_PROPERTY(bool isSelectionMode READ isSelectionMode NOTIFY selectionChanged)
    Q_PROPERTY(QStringList selectedIds READ selectedIdList NOTIFY selectionChanged)
    Q_PROPERTY(bool allSelected READ allSelected NOTIFY selectionChanged)

public:
    static inline const QString tag = QStringLiteral("ReadingHistoryController");
    static inline const QString itemName = QStringLiteral("浏览记录");

    ReadingHistoryController();

    void onInit() override;

    const QList<ReadingHistoryItem> &historyItems() const { return m_items; }
    QVariantList historyItemsForView() const;
    VariantListModel *historyItemsModel() { return &m_historyItemsModel; }
    int count() const { return int(m_items.size()); }
    bool isSelectionMode() const { return m_selectionMode; }
    const QSet<QString> &selectedIds() const { return m_selected; }
    QStringList selectedIdList() const;
    bool allSelected() const { return !m_items.isEmpty() && m_selected.size() == m_items.size(); }

    Q_INVOKABLE void refreshHistory() { _loadHistory(); }
    Q_INVOKABLE void toggleSelectionMode();
    Q_INVOKABLE void toggleSelect(const QString &articleId);
    Q_INVOKABLE void selectAll(bool select);
    Q_INVOKABLE void confirmDeleteSelected();
    Q_INVOKABLE void confirmClearAllHistory();
    Q_INVOKABLE void deleteHistoryItemAt(int row);
    Q_INVOKABLE void openHistoryItemAt(int row);

    QCoro::Task<void> deleteHistoryItem(ReadingHistoryItem item);
    QCoro::Task<void> _deleteSelectedInternal();
    QCoro::Task<void> _clearAllHistory();
    void openHistoryItem(const ReadingHistoryItem &item);

signals:
    void historyItemsChanged();
    void selectionChanged();
    // A record swiped away whose removal failed: its card comes back.
    void historyItemKept(const QString &articleId);

private:
    void _loadHistory();
    void removeFromPage(const QString &articleId);

    QList<ReadingHistoryItem> m_items;
    bool m_selectionMode = false;
    QSet<QString> m_selected;
    VariantListModel m_historyItemsModel{{"articleId", "article"}};
};

// The history route's binding: the history service and the page's controller.
class ReadingHistoryBinding : public zf::Binding
{
public:
    void dependencies() override;
};
