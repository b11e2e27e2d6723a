#pragma once

#include "modules/book_resources/controllers/book_resources_api.h"
#include "modules/book_resources/models/book_resource_records.h"

#include "base/controller/base_controller.h"
#include "base/controller/paged_list_model.h"

#include <QAbstractItemModel>
#include <QJSValue>
#include <QSet>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace zf {
class Binding;
}

// "/book-resources": the backend's approved resources, 20 a page, narrowed by a category and a
// keyword. A new category, keyword or refresh drops whatever the earlier request still loads, so
// the grid always shows the filter on screen. The category chips gather every category seen
// since the last clear, the six fixed ones first.
class BookResourcesController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // One row per resource; its role "view" is the card's view (BookResourceLook::cardView).
    Q_PROPERTY(QAbstractItemModel *resources READ resourcesModel CONSTANT)
    Q_PROPERTY(int resourceCount READ resourceCount NOTIFY resourcesChanged)
    Q_PROPERTY(bool isLoadingResources READ isLoadingResources NOTIFY loadStateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY loadStateChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY loadStateChanged)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY loadStateChanged)
    Q_PROPERTY(QString searchKeyword READ searchKeyword NOTIFY filterChanged)
    Q_PROPERTY(QString selectedCategory READ selectedCategory NOTIFY filterChanged)
    Q_PROPERTY(QStringList categories READ categories NOTIFY categoriesChanged)

public:
    static inline const QString tag = QStringLiteral("BookResourcesController");
    static constexpr int pageSize = 20;

    BookResourcesController();
    ~BookResourcesController() override;

    void onInit() override;

    QAbstractItemModel *resourcesModel() { return &m_resources; }
    const QList<BookResourceResponse> &resources() const { return m_resources.items(); }
    int resourceCount() const { return m_resources.count(); }
    bool isLoadingResources() const { return m_resources.isLoading(); }
    bool isLoadingMore() const { return m_resources.isLoadingMore(); }
    bool hasMore() const { return m_resources.hasMore(); }
    // The page to ask for next (the last one loaded once paging ended).
    int currentPage() const;
    QString searchKeyword() const { return m_searchKeyword; }
    QString selectedCategory() const { return m_selectedCategory; }
    QStringList categories() const { return m_categories; }

    // The next page (the first when none is shown), or page 1 afresh (emptying the grid) on a
    // refresh. A load that is not a refresh does nothing while a page loads or after the last.
    void loadResources(bool isRefresh = false);
    QCoro::Task<void> refreshResources();
    Q_INVOKABLE void loadMoreResources();
    Q_INVOKABLE void filterByCategory(const QString &name);
    Q_INVOKABLE void searchResources(const QString &keyword);
    // The search bar's text changed: a text of exactly one character starts nothing.
    Q_INVOKABLE void searchTextChanged(const QString &text);
    Q_INVOKABLE void clearFilter();
    // For the page: a refresh; `done` (a function) runs when it ends.
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void openResourceDetailAt(int row);
    void openResourceDetail(const BookResourceResponse &resource);

    Q_INVOKABLE static QString getCategoryIcon(const QString &name);
    // 3 columns on narrow screens, 4 on large ones, 5 from a desktop-sized window.
    Q_INVOKABLE static int gridColumns(bool largeScreen, bool desktop) { return largeScreen ? (desktop ? 5 : 4) : 3; }
    static QString _toChinese(const QString &category);
    static QString _toEnglish(const QString &name);

signals:
    void resourcesChanged();
    void loadStateChanged();
    void filterChanged();
    void categoriesChanged();

private:
    QCoro::Task<ListPage<BookResourceResponse>> loadPage(ListPageRequest request);
    void _extractCategories();

    BookResourcesApi m_api;
    PagedListModel<BookResourceResponse> m_resources;
    QString m_searchKeyword;
    QString m_selectedCategory;
    QStringList m_categories;
    QStringList m_categorySet; // insertion order, no repeats
    // Each first-page request counts up; a failure toasts only for the latest one, and only when
    // it was a refresh.
    int m_request = 0;
    bool m_nextIsRefresh = false;
};

std::shared_ptr<zf::Binding> bookResourcesBinding();
