#include "paged_list_model.h"

#include <coroutine>

PagedListModelBase::PagedListModelBase(int pageSize, QObject *parent)
    : QAbstractListModel(parent), m_pageSize(pageSize > 0 ? pageSize : defaultPageSize)
{
}

void PagedListModelBase::setSearchTerm(const QString &term)
{
    const QString trimmed = term.trimmed();
    if (trimmed == m_searchTerm)
        return;
    m_searchTerm = trimmed;
    emit searchTermChanged();
    reload();
}

bool PagedListModelBase::canLoadMore() const
{
    return m_hasMore && !m_loading && m_pagesLoaded > 0;
}

bool PagedListModelBase::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_viewFetches && canLoadMore();
}

void PagedListModelBase::fetchMore(const QModelIndex &parent)
{
    if (canFetchMore(parent))
        load(m_pagesLoaded + 1);
}

void PagedListModelBase::loadMore()
{
    if (canLoadMore())
        load(m_pagesLoaded + 1);
}

void PagedListModelBase::reload()
{
    load(1);
}

void PagedListModelBase::refresh()
{
    load(1, true);
}

void PagedListModelBase::loadNext()
{
    if (m_loading)
        return;
    if (m_pagesLoaded == 0)
        load(1);
    else
        loadMore();
}

void PagedListModelBase::clear()
{
    ++m_generation;
    loadEnded();
    m_pagesLoaded = 0;
    m_hasMore = true;
    if (!m_searchTerm.isEmpty()) {
        m_searchTerm.clear();
        emit searchTermChanged();
    }
    const int before = rowCount();
    takeRows(true, nullptr);
    if (before != 0)
        emit countChanged();
    emit stateChanged();
}

void PagedListModelBase::restartPaging()
{
    m_pagesLoaded = 0;
    m_hasMore = true;
    emit stateChanged();
}

void PagedListModelBase::emptyRows()
{
    const int before = rowCount();
    takeRows(true, nullptr);
    m_pagesLoaded = 0;
    m_hasMore = true;
    if (before != 0)
        emit countChanged();
    emit stateChanged();
}

void PagedListModelBase::loadEnded()
{
    m_loading = false;
    m_quiet = false;
    m_loadingPage = 0;
}

void PagedListModelBase::load(int page, bool refresh, bool quiet)
{
    const int generation = ++m_generation;
    m_loading = true;
    m_quiet = quiet;
    m_loadingPage = page;
    emit stateChanged();
    startLoad(ListPageRequest{page, m_pageSize, m_searchTerm, refresh}, generation);
}

void PagedListModelBase::pageArrived(int generation, int page, int reportedPage, bool hasMore, void *rows,
                                     const std::function<void()> &answered)
{
    if (generation != m_generation)
        return;
    const int before = rowCount();
    takeRows(page == 1, rows);
    m_pagesLoaded = reportedPage > 0 ? reportedPage : page;
    m_hasMore = hasMore;
    loadEnded();
    // The hook sees the list as it now is; the signals come after what it changed.
    if (answered)
        answered();
    if (rowCount() != before)
        emit countChanged();
    emit stateChanged();
    emit pageLoaded(page);
}

void PagedListModelBase::pagesRestored(int pages, bool hasMore, void *rows)
{
    ++m_generation;
    const int before = rowCount();
    takeRows(true, rows);
    m_pagesLoaded = pages;
    m_hasMore = hasMore;
    loadEnded();
    if (rowCount() != before)
        emit countChanged();
    emit stateChanged();
}

void PagedListModelBase::pageUnchanged(int generation, bool endsPaging, const std::function<void()> &answered)
{
    if (generation != m_generation)
        return;
    m_failedGeneration = generation;
    if (endsPaging)
        m_hasMore = false;
    loadEnded();
    if (answered)
        answered();
    emit stateChanged();
}

namespace {

// Resumes a wait after the list's next state change, from the event loop. One queued call per
// wait: the connection goes as the signal fires, so a second change before the event loop runs
// posts nothing more for a wait that may be over by then. A list destroyed before the call comes
// leaves the wait suspended, as nothing of it may run any more.
struct NextStateChange
{
    QPointer<PagedListModelBase> list;

    bool await_ready() const noexcept { return !list; }
    void await_suspend(std::coroutine_handle<> waiting) const
    {
        QObject::connect(list.data(), &PagedListModelBase::stateChanged, list.data(), [waiting] { waiting.resume(); },
                         Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    }
    void await_resume() const noexcept {}
};

} // namespace

QCoro::Task<void> PagedListModelBase::settled()
{
    QPointer<PagedListModelBase> self(this);
    while (self && self->m_loading)
        co_await NextStateChange{self};
}

QCoro::Task<bool> PagedListModelBase::lastLoadFailed()
{
    QPointer<PagedListModelBase> self(this);
    const int generation = m_generation;
    auto waiting = settled();
    co_await waiting;
    co_return self && self->m_failedGeneration == generation;
}

QCoro::Task<bool> PagedListModelBase::loadRemaining()
{
    QPointer<PagedListModelBase> self(this);
    auto waiting = settled();
    co_await waiting;
    if (!self)
        co_return false;
    // A page that fails or a newer request ends the run: either one leaves a generation past the
    // one this run last started.
    while (self->m_hasMore && self->m_pagesLoaded > 0) {
        const int pages = self->m_pagesLoaded;
        self->load(pages + 1, false, true);
        const int generation = self->m_generation;
        auto loaded = self->settled();
        co_await loaded;
        if (!self || self->m_generation != generation || self->m_pagesLoaded != pages + 1)
            co_return false;
    }
    co_return self && !self->m_hasMore;
}

void PagedListModelBase::pageFailed(int generation, const QString &error)
{
    if (generation != m_generation)
        return;
    m_failedGeneration = generation;
    loadEnded();
    emit stateChanged();
    emit loadFailed(error);
}
