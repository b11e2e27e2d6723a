#pragma once

#include <QAbstractListModel>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <qcoro/qcorotask.h>

#include <functional>
#include <utility>
#include <vector>

// What a paged list asks its loader for: the page (from 1), its size and the search term (trimmed,
// empty for none). `refresh` marks a first page the learner asked to have fresh (refresh()): a
// loader that keeps pages (a cache) asks the source again rather than answer from what it kept.
struct ListPageRequest
{
    int page = 1;
    int pageSize = 20;
    QString searchTerm;
    bool refresh = false;
};

// One page as the loader answers it: its rows, and whether a further page exists. A source that
// answered without a page (a refusal it already reported) sets `unchanged`: the list then stays
// as it was, as after a failure, but without `loadFailed`. What else the answer brings (a total, a
// header, the message of a refusal) goes in `answered`: the list calls it when it takes the answer
// (after putting a page's rows in), never for one it drops, so it may reach the list's owner.
// An unchanged answer with `endsPaging` also ends the paging until the next reload (a further page
// that brought nothing new, or one the source refused for good).
template<typename T>
struct ListPage
{
    QList<T> items;
    bool hasMore = false;
    bool unchanged = false;
    bool endsPaging = false;
    std::function<void()> answered;
    // The page number the server says it answered; the next page follows it. 0: the one asked for.
    int page = 0;
};

// One role of a list row: its name in QML and how a row answers it.
template<typename T>
struct ListRole
{
    QByteArray name;
    std::function<QVariant(const T &)> value;
};
template<typename T>
using ListRoles = std::vector<ListRole<T>>;

// The part of a paged list that does not depend on the row type: the paging state, fetch-more,
// the search term and the bookkeeping of the loads in flight. A load started before the latest
// reload (a new search, a refresh) is dropped when it answers, so the list always ends on the
// latest request. A failed page leaves the rows and the page count as they were and is reported
// through `loadFailed`; the next fetch asks for the same page again.
class PagedListModelBase : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY stateChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY stateChanged)
    Q_PROPERTY(bool isLoadingMore READ isLoadingMore NOTIFY stateChanged)
    Q_PROPERTY(QString searchTerm READ searchTerm WRITE setSearchTerm NOTIFY searchTermChanged)
    Q_PROPERTY(int pageSize READ pageSize CONSTANT)

public:
    static constexpr int defaultPageSize = 20;

    int count() const { return rowCount(); }
    // A further page exists (true until a page says otherwise).
    bool hasMore() const { return m_hasMore; }
    // The first page of the current request is on its way.
    bool isLoading() const { return m_loading && !m_quiet && m_loadingPage == 1; }
    // A further page is on its way (not one of loadRemaining's).
    bool isLoadingMore() const { return m_loading && !m_quiet && m_loadingPage > 1; }
    // One of loadRemaining's pages is on its way.
    bool isLoadingInBackground() const { return m_loading && m_quiet; }
    QString searchTerm() const { return m_searchTerm; }
    int pageSize() const { return m_pageSize; }
    // The pages shown so far.
    int pagesLoaded() const { return m_pagesLoaded; }

    // A new (trimmed) term loads the first page for it.
    void setSearchTerm(const QString &term);

    // Whether a view pulls the next page itself, as it makes the delegate of the last row (on by
    // default). A list its owner pages on a rule of its own, or one a Repeater shows (which makes
    // every row at once), turns it off; loadMore() still works.
    void setViewFetches(bool on) { m_viewFetches = on; }
    // The next page may be asked for: one exists and no load runs.
    bool canLoadMore() const;

    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

    // Loads the first page again; the rows shown stay until it answers.
    Q_INVOKABLE void reload();
    // reload(), asking for fresh rows (the request's `refresh`).
    Q_INVOKABLE void refresh();
    // The next page, when one exists and no load runs.
    Q_INVOKABLE void loadMore();
    // What a "more" control asks for: the next page, or the first one when no page is shown (a
    // first page that failed, or a list not loaded yet), when no load runs. loadMore() and a view's
    // fetch never load a first page: a cleared list stays empty until its owner reloads it.
    Q_INVOKABLE void loadNext();
    // Empties the list and forgets the pages and the search term (a signed-out user); a load in
    // flight is dropped.
    Q_INVOKABLE void clear();
    // Forgets the pages of the rows shown, which stay until a first page answers: a further page
    // is no longer asked for after them, and loadNext() asks for the first (a new search).
    void restartPaging();
    // Empties the list and forgets its pages, and the load in flight still answers: a refresh
    // that shows nothing old from the moment its request leaves.
    void emptyRows();

    // Finishes once no load runs (at once when none does).
    QCoro::Task<void> settled();
    // Finishes once no load runs; answers true when the latest load asked for before the call
    // failed or was refused (an unchanged page), false when it was shown or a newer one took over.
    QCoro::Task<bool> lastLoadFailed();
    // Loads the pages after the ones shown, one after the other, until the last one; stops at a
    // failed page or when a newer request (a reload, a new term, clear) takes over. Answers
    // whether every page is in. It loads in the background: isLoading and isLoadingMore stay false
    // for its pages, so a view shows no loading row for them.
    QCoro::Task<bool> loadRemaining();

signals:
    void countChanged();
    void stateChanged();
    void searchTermChanged();
    // A page failed; `error` is the failure's text.
    void loadFailed(const QString &error);
    // A page arrived and its rows are in the list.
    void pageLoaded(int page);

protected:
    PagedListModelBase(int pageSize, QObject *parent);

    // Starts loading `request.page`; answers by calling pageArrived or pageFailed with `generation`.
    virtual void startLoad(ListPageRequest request, int generation) = 0;
    // Puts the rows of a page (a QList of the row type; none for an empty list) in: in place of
    // the list for the first page, after it for the others.
    virtual void takeRows(bool replace, void *rows) = 0;

    void pageArrived(int generation, int page, int reportedPage, bool hasMore, void *rows,
                     const std::function<void()> &answered);
    void pageUnchanged(int generation, bool endsPaging, const std::function<void()> &answered);
    // Shows `pages` pages already at hand in place of the list: loads in flight are dropped.
    void pagesRestored(int pages, bool hasMore, void *rows);
    void pageFailed(int generation, const QString &error);
    void emitCountChanged() { emit countChanged(); }

private:
    void load(int page, bool refresh = false, bool quiet = false);
    void loadEnded();

    int m_pageSize;
    bool m_viewFetches = true;
    QString m_searchTerm;
    bool m_hasMore = true;
    bool m_loading = false;
    // The load running is one of loadRemaining's.
    bool m_quiet = false;
    int m_loadingPage = 0;
    int m_pagesLoaded = 0;
    int m_generation = 0;
    // The generation of the latest load that failed or was refused.
    int m_failedGeneration = -1;
};

// A list of `T` rows that loads itself a page at a time through `loader`, with fetch-more (a view
// asks for the next page as it scrolls to the end), a search term and a page size. Its roles come
// from `roles`, or from `T::listRoles()` when `T` declares them; the role "index" is the row.
template<typename T>
class PagedListModel : public PagedListModelBase
{
public:
    using Loader = std::function<QCoro::Task<ListPage<T>>(ListPageRequest)>;

    PagedListModel(Loader loader, ListRoles<T> roles, int pageSize = defaultPageSize, QObject *parent = nullptr)
        : PagedListModelBase(pageSize, parent), m_loader(std::move(loader)), m_roles(std::move(roles))
    {
    }
    explicit PagedListModel(Loader loader, int pageSize = defaultPageSize, QObject *parent = nullptr)
        requires requires { T::listRoles(); }
        : PagedListModel(std::move(loader), T::listRoles(), pageSize, parent)
    {
    }

    const QList<T> &items() const { return m_items; }
    const T &at(int row) const { return m_items.at(row); }

    // Shows rows kept from earlier (a saved list, a cache) as the first `pages` pages, in place of
    // the list; a load in flight is dropped and the next fetch asks for page `pages` + 1.
    void restore(QList<T> rows, int pages, bool hasMore) { pagesRestored(pages, hasMore, &rows); }

    // Changes the rows `matches` picks in place through `change` (a row the server updated).
    template<typename Predicate, typename Change>
    void updateIf(Predicate matches, Change change)
    {
        for (int row = 0; row < int(m_items.size()); ++row) {
            if (!matches(m_items.at(row)))
                continue;
            change(m_items[row]);
            emit dataChanged(index(row), index(row));
        }
    }

    // Removes the rows `matches` picks (a deletion the server confirmed).
    template<typename Predicate>
    void removeIf(Predicate matches)
    {
        const qsizetype before = m_items.size();
        for (int row = int(m_items.size()) - 1; row >= 0; --row) {
            if (!matches(m_items.at(row)))
                continue;
            int first = row;
            while (first > 0 && matches(m_items.at(first - 1)))
                --first;
            beginRemoveRows(QModelIndex(), first, row);
            m_items.remove(first, row - first + 1);
            endRemoveRows();
            row = first;
        }
        if (m_items.size() != before)
            emitCountChanged();
    }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(m_items.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return QVariant();
        const int slot = role - firstRole;
        if (slot == int(m_roles.size()))
            return index.row();
        if (slot < 0 || slot > int(m_roles.size()))
            return QVariant();
        return m_roles[std::size_t(slot)].value(m_items.at(index.row()));
    }

    QHash<int, QByteArray> roleNames() const override
    {
        QHash<int, QByteArray> names;
        for (std::size_t slot = 0; slot < m_roles.size(); ++slot)
            names.insert(firstRole + int(slot), m_roles[slot].name);
        names.insert(firstRole + int(m_roles.size()), QByteArrayLiteral("index"));
        return names;
    }

protected:
    void startLoad(ListPageRequest request, int generation) override
    {
        run(QPointer<PagedListModel>(this), m_loader, request, generation);
    }

    void takeRows(bool replace, void *rows) override
    {
        QList<T> none;
        QList<T> &fresh = rows ? *static_cast<QList<T> *>(rows) : none;
        if (replace) {
            beginResetModel();
            m_items = std::move(fresh);
            endResetModel();
        } else if (!fresh.isEmpty()) {
            const int first = int(m_items.size());
            beginInsertRows(QModelIndex(), first, first + int(fresh.size()) - 1);
            m_items.append(std::move(fresh));
            endInsertRows();
        }
    }

private:
    static constexpr int firstRole = Qt::UserRole + 1;

    // The loader's answer reaches the model only while it exists.
    static QCoro::Task<void> run(QPointer<PagedListModel> self, Loader loader, ListPageRequest request, int generation)
    {
        QString error;
        try {
            auto call = loader(request);
            ListPage<T> page = co_await call;
            if (self && page.unchanged)
                self->pageUnchanged(generation, page.endsPaging, page.answered);
            else if (self)
                self->pageArrived(generation, request.page, page.page, page.hasMore, &page.items, page.answered);
            co_return;
        } catch (const std::exception &failure) {
            error = QString::fromUtf8(failure.what());
        } catch (...) {
            error = QStringLiteral("unknown error");
        }
        if (self)
            self->pageFailed(generation, error);
    }

    Loader m_loader;
    ListRoles<T> m_roles;
    QList<T> m_items;
};
