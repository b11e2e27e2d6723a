/*
 * Loads the resource catalogue page by page into a grid and keeps the filter and the category
 * chips beside it. A changed category or keyword is stored first, then `loadResources(true)`
 * empties the list and reloads it; the list model calls back into `loadPage`, which reads the
 * stored filter and queries the backend. Each loaded page passes through `_extractCategories`,
 * which extends the chips. `m_nextIsRefresh` and `m_request` carry between these calls whether a
 * first page was a refresh and which one is the latest, and so decide about error toasts.
 */
#include "book_resources_controller.h"

#include "modules/book_resources/controllers/book_resource_detail_controller.h"
#include "modules/book_resources/widgets/book_resource_look.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "book_resources_pages.h"

#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>

#include <array>

namespace {

struct Category
{
    const char *key;
    const char *name;
    const char *icon;
};

// The English keys, their Chinese names and the chips' icons (icon-font ligature names).
const std::array<Category, 11> &categoryTable()
{
    // Keys and names are each unique, so the lookups in both directions undo each other.
    // `_toChinese` lowers its input before comparing, so the keys must be lower case.
    static const std::array<Category, 11> table{{
        {"grammar", "语法", "school"},
        {"vocabulary", "词汇", "menu_book"},
        {"literature", "文学", "auto_stories"},
        {"textbook", "教材", "book"},
        {"exercise", "练习", "edit_note"},
        {"other", "其它", "more_horiz"},
        {"dictionary", "词典", "book"},
        {"reading", "阅读", "auto_stories"},
        {"listening", "听力", "library_books"},
        {"speaking", "口语", "library_books"},
        {"writing", "写作", "library_books"},
    }};
    return table;
}

const QStringList &fixedOrder()
{
    // Must be spelled as in the table above, because `_extractCategories` compares these with the
    // names `_toChinese` gives.
    static const QStringList names{QStringLiteral("语法"), QStringLiteral("词汇"), QStringLiteral("文学"),
                                   QStringLiteral("教材"), QStringLiteral("练习"), QStringLiteral("其它")};
    return names;
}

ListRoles<BookResourceResponse> resourceRoles()
{
    return {{QByteArrayLiteral("view"), [](const BookResourceResponse &r) { return QVariant(BookResourceLook::cardView(r)); }}};
}

} // namespace

BookResourcesController::BookResourcesController()
    : m_api(httpUtils),
      m_resources([this](ListPageRequest request) { return loadPage(request); }, resourceRoles(), pageSize)
{
    // The page asks for the next page once the grid is scrolled near the end of its range, not
    // the grid as it makes the last row's cards.
    m_resources.setViewFetches(false);
    connect(&m_resources, &PagedListModelBase::stateChanged, this, &BookResourcesController::loadStateChanged);
    connect(&m_resources, &PagedListModelBase::countChanged, this, &BookResourcesController::resourcesChanged);
    // A reset is passed on as well as a count change, so the page hears of new rows even when
    // their number stays the same.
    connect(&m_resources, &QAbstractItemModel::modelReset, this, &BookResourcesController::resourcesChanged);
    connect(&m_resources, &PagedListModelBase::pageLoaded, this, [this] { _extractCategories(); });
}

BookResourcesController::~BookResourcesController() = default;

void BookResourcesController::onInit()
{
    BaseController::onInit();
    // Not a refresh, so a failure of this first load is logged but shows no toast.
    loadResources(false);
    _extractCategories();
}

int BookResourcesController::currentPage() const
{
    // With two pages loaded and more to come this is 3; with three loaded and no more it stays 3;
    // with nothing loaded and nothing to come it is 1, not 0.
    const int loaded = m_resources.pagesLoaded();
    return m_resources.hasMore() ? loaded + 1 : std::max(1, loaded);
}

QString BookResourcesController::_toChinese(const QString &category)
{
    // "Grammar" and "grammar" both give "语法". A category outside the table is returned unchanged
    // and so becomes a chip under its own name.
    const QString lower = category.toLower();
    for (const Category &c : categoryTable())
        if (lower == QLatin1String(c.key))
            return QString::fromUtf8(c.name);
    return category;
}

QString BookResourcesController::_toEnglish(const QString &name)
{
    for (const Category &c : categoryTable())
        if (name == QString::fromUtf8(c.name))
            return QString::fromLatin1(c.key);
    // An unknown name goes back as it is, so filtering by such a chip sends the backend its own
    // word again.
    return name;
}

QString BookResourcesController::getCategoryIcon(const QString &name)
{
    for (const Category &c : categoryTable())
        if (name == QString::fromUtf8(c.name))
            return QString::fromUtf8(c.icon);
    // The general icon for a category outside the table.
    return QStringLiteral("library_books");
}

void BookResourcesController::loadResources(bool isRefresh)
{
    // A refresh passes even while a page loads, since a new filter must replace the old request.
    if (!isRefresh && m_resources.isLoading())
        return;
    // Has to be set before the list is told to load, because `loadPage` reads it for the first
    // page.
    m_nextIsRefresh = isRefresh;
    if (!isRefresh) {
        // The page after those shown (the first when none is), and nothing while a further page
        // is on its way or once the last is in: the same page asked twice would show twice.
        m_resources.loadNext();
        return;
    }
    m_resources.clear(); // the grid empties and shows the loading view
    m_resources.reload();
}

QCoro::Task<ListPage<BookResourceResponse>> BookResourcesController::loadPage(ListPageRequest request)
{
    // What this request asks for is fixed now; a later filter makes the list drop its answer.
    QPointer<BookResourcesController> self(this);
    // The filter, the serial and the refresh flag are copied before the await, as the user may
    // change the filter meanwhile. After it the controller may be gone, so it is reached through
    // `self` alone.
    const bool firstPage = request.page == 1;
    const bool refresh = firstPage && m_nextIsRefresh;
    if (firstPage) {
        // If two quick searches take the serials 2 and 3, a failure of the first finds `m_request`
        // at 3 and shows no toast. The refresh flag is used up here, so that it cannot mark a
        // later first page.
        ++m_request;
        m_nextIsRefresh = false;
    }
    // A further page does not count up; it shares the serial of the first page it follows.
    const int serial = m_request;
    // An empty text means no filter and is passed as absent; a chosen category goes out under its
    // English key.
    const std::optional<QString> category = m_selectedCategory.isEmpty() ? std::nullopt : std::optional(_toEnglish(m_selectedCategory));
    const std::optional<QString> keyword = m_searchKeyword.isEmpty() ? std::nullopt : std::optional(m_searchKeyword);
    auto failed = [self, refresh, serial] {
        if (refresh && self && self->m_request == serial)
            ToastUtils::showError(QStringLiteral("加载图书资源失败，请稍后重试"));
    };
    ListPage<BookResourceResponse> page;
    try {
        auto querying = m_api.queryBookResources(category, keyword, request.page);
        const HttpResponse<ApiResponse<PageBookResourceResponse>> response = co_await std::move(querying);
        // The order matters: the outer data must be known to exist before its inner `data` is
        // looked at.
        if (!response.isOk() || !response.data || !response.data->data) {
            // Only a failed first page says so; a failed further page is quietly asked for again.
            if (firstPage) {
                LogUtils::printLog(tag, QStringLiteral("加载图书资源失败: ") + response.statusMessage);
                failed();
            }
            page.unchanged = true;
            co_return page;
        }
        const PageBookResourceResponse &data = *response.data->data;
        page.items = data.records;
        // Page 2 of 3 has more and page 3 of 3 has not. An empty page ends the paging even if the
        // page count promises more, so the grid does not go on asking for pages without rows.
        page.hasMore = !data.records.isEmpty() && request.page < data.pages;
    } catch (...) {
        // Caught here, so the list gets a page marked unchanged, as after a refused answer,
        // instead of an exception.
        const QString error = zf::errorText(std::current_exception());
        LogUtils::printErrorStack((firstPage ? QStringLiteral("加载图书资源异常: ") : QStringLiteral("加载更多资源异常: ")) + error,
                                  QString(), tag);
        if (firstPage)
            failed();
        page.unchanged = true;
    }
    co_return page;
}

QCoro::Task<void> BookResourcesController::refreshResources()
{
    loadResources(true);
    // Awaited after the reload was started, so the task ends with that load and the refresh
    // indicator can follow it.
    auto settling = m_resources.settled();
    co_await std::move(settling);
}

void BookResourcesController::refresh(const QJSValue &done)
{
    // `done` runs however the refresh ends, so the page's refresh indicator always stops.
    const auto ended = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    launch(refreshResources(), ended, QStringLiteral("刷新图书资源失败"), false, ended);
}

void BookResourcesController::loadMoreResources()
{
    if (m_resources.canLoadMore())
        m_resources.loadMore();
}

void BookResourcesController::filterByCategory(const QString &name)
{
    // Stored before the reload, which reads it; the signal comes between them so that the page
    // marks the new chip without waiting for the answer. An empty name lifts the filter.
    m_selectedCategory = name;
    emit filterChanged();
    loadResources(true);
}

void BookResourcesController::searchResources(const QString &keyword)
{
    m_searchKeyword = keyword;
    emit filterChanged();
    loadResources(true);
}

void BookResourcesController::searchTextChanged(const QString &text)
{
    // The grid keeps its former results at one character, which is also the size of a single
    // Chinese one. An empty text does search, without a keyword, and so brings back the unsearched
    // list.
    if (text.size() == 1)
        return;
    searchResources(text);
}

void BookResourcesController::clearFilter()
{
    m_selectedCategory.clear();
    m_searchKeyword.clear();
    // A mere change of category or keyword leaves this set alone, so the chips of the wider list
    // remain while a narrower one is shown.
    m_categorySet.clear();
    emit filterChanged();
    // The chips seen so far stay until the cleared catalogue's first page names them again.
    loadResources(true);
}

void BookResourcesController::_extractCategories()
{
    // Goes through all rows held, not just the new page's; the check against the set keeps repeats
    // out.
    for (const BookResourceResponse &record : m_resources.items()) {
        if (record.category.isEmpty())
            continue;
        const QString name = _toChinese(record.category);
        if (!m_categorySet.contains(name))
            m_categorySet.append(name);
    }
    QStringList ordered;
    // Fixed names come first in their own order, the rest in the order they were first seen: "写作",
    // "词汇", "语法" become "语法", "词汇", "写作".
    for (const QString &name : fixedOrder())
        if (m_categorySet.contains(name))
            ordered.append(name);
    for (const QString &name : m_categorySet)
        if (!fixedOrder().contains(name))
            ordered.append(name);
    // Further pages often bring no new category; comparing first spares the page a rebuild of
    // equal chips.
    if (ordered != m_categories) {
        m_categories = ordered;
        emit categoriesChanged();
    }
}

void BookResourcesController::openResourceDetailAt(int row)
{
    // The row comes from the page and may be out of range once a refresh has emptied the list; it
    // is then ignored.
    if (row >= 0 && row < m_resources.count())
        openResourceDetail(m_resources.at(row));
}

void BookResourcesController::openResourceDetail(const BookResourceResponse &resource)
{
    BookResourceDetailController::openPage(resource);
}

std::shared_ptr<zf::Binding> bookResourcesBinding()
{
    return zf::makeBinding([] {
        // Registers a factory rather than a finished controller.
        zf::Container::instance().lazyPut<BookResourcesController>([] { return std::make_unique<BookResourcesController>(); });
    });
}

ZORKAMO_FEATURE_ROUTES(book_resources)
{
    // The route names the binding together with the page, so that the controller is registered for
    // the page that uses it.
    return {
        zf::RouteEntry{Routes::bookResources, BookResourcesPages::BookResourcesPage, {bookResourcesBinding()},
                       controllerOf<BookResourcesController>(), {}},
    };
}
