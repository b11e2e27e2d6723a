/*
 * Keeps the store's catalogue in memory and hands it page by page to a list model.
 * _loadInitialData fetches the grouped books into m_wordBookBeans, derives the category names and
 * calls _loadVocabularyBooks, which draws a shuffle seed and reloads m_books; the model then calls
 * back into _loadPage, and getVocabularyBooks cuts the page. A change of category or search text
 * skips the fetch and starts at _loadVocabularyBooks. An added book is marked both in the
 * catalogue and in the shown list, as the pages are copies. Code that resumes after a wait checks
 * that the controller is still there before it touches members.
 */
#include "vocabulary_store_controller.h"

#include "base/controller/current_error.h"

#include "config/app_routes.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/vocabulary_controller.h"
#include "modules/word_lookup/word_feedback_bottom_sheet.h"
#include "widgets/dialog_utils.h"
#include "utils/vocabulary_api_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "modules/vocabulary/utils/vocabulary_mapper_utils.h"

#include "clock.h"
#include "container.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <random>

namespace {

void log(const QString &message) { LogUtils::printLog(VocabularyStoreController::tag, message); }

void logError(const QString &prefix, const QString &error)
{
    LogUtils::printErrorStack(prefix + error, QString(), VocabularyStoreController::tag);
}


QString flag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

// An absent text becomes an empty one, so it cannot match a search text, which is not empty where
// this is used.
QString lowerOrEmpty(const std::optional<QString> &text) { return text ? text->toLower() : QString(); }

// The add, with the word-book tab's refresh right after the server took the book. The book is the
// user's from then on, also when the store was left before the answer came: the tab follows it
// whether or not the store is still there to mark it.
QCoro::Task<bool> addedWithTabRefresh(QCoro::Task<bool> add, std::function<void()> refreshTab)
{
    // An exception from the add leaves here for the awaiting caller, so no refresh is scheduled
    // for a failed add.
    const bool added = co_await add;
    // The timer's context is the application object, not the controller, so the refresh still runs
    // when the controller is deleted first. An empty function is skipped, as calling one would
    // throw.
    if (added && refreshTab)
        QTimer::singleShot(0, QCoreApplication::instance(), std::move(refreshTab));
    co_return added;
}

} // namespace

// The model gets its pages through the callback to _loadPage and builds the QML roles from each
// Wordbook. The callback holds a bare this, which is sound because m_books is a member and goes
// with the controller.
VocabularyStoreController::VocabularyStoreController(QObject *parent)
    : BaseController(parent),
      m_books([this](ListPageRequest request) { return _loadPage(std::move(request)); },
              ListRoles<Wordbook>{
                  {"book", [](const Wordbook &book) { return QVariant(bookView(book)); }},
                  {"bookId", [](const Wordbook &book) { return QVariant(book.wordbookId.value_or(QString())); }},
              })
{
    // The page shows every book in a Repeater and pages on its scroll position.
    m_books.setViewFetches(false);
    connect(&m_books, &PagedListModelBase::countChanged, this, &VocabularyStoreController::vocabularyBooksChanged);
    connect(&m_books, &PagedListModelBase::stateChanged, this, [this] {
        // setLoading is called only when isLoading flips. The model's other state changes, such as
        // those of a load-more, then leave the page's loading state as it is.
        if (m_books.isLoading() != m_showsFirstPageLoad) {
            m_showsFirstPageLoad = m_books.isLoading();
            setLoading(m_showsFirstPageLoad);
        }
        // These three properties are read straight from the model, so they are announced on each
        // state change without comparing old and new values.
        emit currentPageChanged();
        emit hasMoreDataChanged();
        emit isLoadingMoreChanged();
    });
    connect(&m_books, &PagedListModelBase::pageLoaded, this, [this](int page) {
        log(QStringLiteral("词书数据加载完成: 当前总数=") + QString::number(m_books.count()) + QStringLiteral(", hasMoreData=")
            + flag(m_books.hasMore()) + QStringLiteral(", currentPage=") + QString::number(std::max(1, page)));
    });
    connect(&m_books, &PagedListModelBase::loadFailed, this,
            [](const QString &error) { logError(QStringLiteral("加载词书数据失败: "), error); });
    // Both hooks get their defaults here and can be replaced after construction. The seed hook has
    // to be in place before onInit, which may already start a load.
    shuffleSeed = [] { return quint64(QDateTime::currentMSecsSinceEpoch()); };
    refreshVocabularyTab = &VocabularyStoreController::refreshRegisteredTab;
}

VocabularyStoreController::~VocabularyStoreController() = default;

bool VocabularyStoreController::isLoggedIn() const
{
    // Without a registered AuthService the user counts as signed out.
    auto *auth = zf::Container::instance().tryFind<AuthService>();
    return auth && auth->isLoggedIn.value();
}

QString VocabularyStoreController::selectedCategoryTitle() const
{
    return m_selectedCategoryName.isEmpty() ? vocabularyCategoryLabel(m_selectedCategory) : m_selectedCategoryName;
}

void VocabularyStoreController::onInit()
{
    BaseController::onInit();
    _loadInitialData();
    // The listeners are the controller's workers, stopped before it goes.
    if (auto *auth = zf::Container::instance().tryFind<AuthService>()) {
        // Signing in loads the catalogue and signing out empties the store. The signal goes out
        // first, before either of them changes the lists.
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            emit isLoggedInChanged();
            if (loggedIn) {
                log(QStringLiteral("用户登录，重新加载词书商店数据"));
                _loadInitialData();
            } else {
                log(QStringLiteral("用户退出登录，清理词书商店数据"));
                _clearStoreData();
            }
        });
    }
    // The id last seen starts as the current user's and lives behind a shared pointer, because the
    // listener's lambda is not mutable and could not assign to a plain captured copy.
    auto lastUserId = std::make_shared<std::optional<QString>>(UserManager::_instance().userInfo.value().userId);
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this, lastUserId](const UserInfoBean &user) {
        // User info also changes without a change of user, for example in another field. Only a
        // different id reloads: A to A returns here, A to B goes on.
        if (user.userId == *lastUserId)
            return;
        *lastUserId = user.userId;
        log(QStringLiteral("用户切换，重新加载词书商店数据"));
        _loadInitialData();
    });
}

void VocabularyStoreController::onClose()
{
    // Set before the base class closes, so that a load or an add resuming from then on already
    // sees it.
    m_closed = true;
    BaseController::onClose();
}

// ---- catalogue

QCoro::Task<void> VocabularyStoreController::refreshData()
{
    // The wait also ends at once when another load is running, because _loadInitialData then
    // returns without loading. A completed refresh therefore does not prove that this call fetched
    // anything.
    auto load = _loadInitialData();
    co_await load;
}

// The returned task is dropped. A QCoro task starts when it is called and runs on without its
// handle, so QML can start the refresh and follow it through the properties.
void VocabularyStoreController::refresh() { refreshData(); }

// Runs one load at a time: the catalogue, then the categories, then the first page of books.
// Errors are caught inside, logged and shown as a toast, so callers need not handle them.
QCoro::Task<void> VocabularyStoreController::_loadInitialData()
{
    // A call during a running load is dropped, not queued. This also covers a sign-in that changes
    // the user id, where both listeners of onInit ask for a load.
    if (isLoadingInitialData) {
        log(QStringLiteral("正在加载中，跳过重复调用"));
        co_return;
    }
    isLoadingInitialData = true;
    if (!isLoggedIn()) {
        log(QStringLiteral("用户未登录，提示跳转到登录页面"));
        _clearStoreData();
    } else {
        showLoading(QStringLiteral("加载中..."));
        try {
            auto call = storeApi.allWordbooks();
            const auto answer = co_await whileAlive(std::move(call));
            // The answer is tested before m_closed, so an empty one returns without reading a
            // member. The flag and the loading state stay set on this path, which ends the load
            // for good.
            if (!answer || m_closed)
                co_return;
            const auto &response = *answer;
            // Only code 2000 with at least one group replaces the catalogue and the categories.
            // Any other answer keeps what is in memory, and the books below are then cut from
            // that.
            if (response.data && response.data->hasCode(2000) && response.data->data && !response.data->data->isEmpty()) {
                m_wordBookBeans = *response.data->data;
                QStringList names;
                // Groups without a category name add no entry, and a name used by several groups
                // is listed once.
                for (const WordbooksBean &bean : m_wordBookBeans)
                    if (bean.category && !bean.category->isEmpty() && !names.contains(*bean.category))
                        names.append(*bean.category);
                _setCategories(_sortCategories(names));
            }
            _loadVocabularyBooks();
            // Waits for the first page too, so the loading state set above covers the fetch and
            // the page together.
            if (!co_await whileAlive(m_books.settled()) || m_closed)
                co_return;
        } catch (...) {
            if (m_closed)
                co_return;
            // The error text is that of the exception being handled, so it has to be read inside
            // this catch block.
            logError(QStringLiteral("加载初始数据失败: "), currentErrorText());
            _setCategories({});
            ToastUtils::showError(QStringLiteral("加载数据失败，请稍后重试"));
        }
    }
    // Reached after success, after a caught error and when signed out. Without the reset each
    // later load would be skipped at the top.
    isLoadingInitialData = false;
    hideLoading();
}

QStringList VocabularyStoreController::_sortCategories(const QStringList &names)
{
    QStringList sorted = names;
    // Compares code units, not a locale's order: "B" (0x42) comes before "a" (0x61).
    std::sort(sorted.begin(), sorted.end(), [](const QString &a, const QString &b) {
        return std::lexicographical_compare(a.utf16(), a.utf16() + a.size(), b.utf16(), b.utf16() + b.size());
    });
    if (sorted.size() <= 1)
        return sorted;
    // With A, B and "其它", the removal leaves A, B and the insert at index 1 gives A, "其它", B. If
    // nothing else is left, it goes in at index 0. Further copies of "其它" are merged into one.
    if (sorted.removeAll(otherCategory) > 0)
        sorted.insert(sorted.isEmpty() ? 0 : sorted.size() - 1, otherCategory);
    return sorted;
}

// ---- filters

void VocabularyStoreController::updateSearchQuery(const QString &text)
{
    // The signal needs a changed text, but the reload below runs also for the same text, and under
    // "全部" that draws a new order.
    if (m_searchQuery != text) {
        m_searchQuery = text;
        emit searchQueryChanged();
    }
    _loadVocabularyBooks();
}

void VocabularyStoreController::selectCategory()
{
    m_selectedCategory = VocabularyCategory::all;
    // The name has to go as well, since getVocabularyBooks lets a category name win over the enum.
    // The search text stays in force.
    m_selectedCategoryName.clear();
    emit selectedCategoryChanged();
    _loadVocabularyBooks();
}

void VocabularyStoreController::selectCategoryByName(const QString &name)
{
    // The name does the filtering: getVocabularyBooks compares it with each book's category and
    // does not look at the enum when it filters by name.
    m_selectedCategoryName = name;
    m_selectedCategory = VocabularyCategory::other;
    emit selectedCategoryChanged();
    _loadVocabularyBooks();
}

bool VocabularyStoreController::isListed(const Wordbook &book)
{
    // The type is tested before the value, so a public flag that is missing or not an integer
    // keeps the book out of the store.
    return book.isPublic && book.isPublic->isInteger() && book.isPublic->toInteger() == 1
        && VocabularyMapperUtils::isReviewed(VocabularyMapperUtils::normalizeReviewStatus(book.reviewStatus));
}

// ---- pages

void VocabularyStoreController::_loadVocabularyBooks()
{
    // A new load draws a new order for "全部"; its further pages keep it.
    m_loadSeed = shuffleSeed();
    // The seed must be set before this call, because the model answers it by asking _loadPage for
    // page 1, which shuffles with m_loadSeed.
    m_books.reload();
}

QCoro::Task<ListPage<Wordbook>> VocabularyStoreController::_loadPage(ListPageRequest request)
{
    // The page counter as it stands when the load starts: 1 for a first page, the last page
    // shown for a load-more.
    log(QStringLiteral("开始加载词书数据: category=") + vocabularyCategoryLabel(m_selectedCategory)
        + QStringLiteral(", categoryName=") + m_selectedCategoryName + QStringLiteral(", level=")
        + vocabularyLevelLabel(m_selectedLevel) + QStringLiteral(", page=")
        + QString::number(request.page > 1 ? currentPage() : 1) + QStringLiteral(", loadMore=") + flag(request.page > 1));
    // The filters are read here, before the page is cut; the page itself touches nothing of the
    // controller once it waits.
    auto query = getVocabularyBooks(m_selectedCategory,
                                    m_selectedCategoryName.isEmpty() ? std::nullopt : std::optional(m_selectedCategoryName),
                                    m_selectedLevel, request.page, request.pageSize,
                                    m_searchQuery.isEmpty() ? std::nullopt : std::optional(m_searchQuery));
    // The lambda captures nothing and takes its values as parameters. Parameters are kept in the
    // coroutine's frame, while captures would sit in a temporary closure that is gone once this
    // statement ends.
    return [](QCoro::Task<QList<Wordbook>> books, int pageSize, int currentPage) -> QCoro::Task<ListPage<Wordbook>> {
        ListPage<Wordbook> page;
        page.items = co_await books;
        log(QStringLiteral("获取到词书数据: ") + QString::number(page.items.size()) + QStringLiteral(" 本 (page=")
            + QString::number(currentPage) + QStringLiteral(")"));
        // A full page is taken as a sign of more. With 40 books and a page size of 20, page 2 is
        // full, so page 3 is still asked for, comes back empty and ends the paging.
        page.hasMore = page.items.size() >= pageSize;
        co_return page;
    }(std::move(query), request.pageSize, request.page > 1 ? currentPage() : 1);
}

// Builds the page anew from the whole catalogue on each call: flatten the groups, keep listed
// books, filter by category or shuffle, filter by level and search text, then cut. It contains no
// co_await, so the catalogue cannot change halfway through.
QCoro::Task<QList<Wordbook>> VocabularyStoreController::getVocabularyBooks(VocabularyCategory category,
                                                                            std::optional<QString> categoryName,
                                                                            VocabularyLevel level, int page, int pageSize,
                                                                            std::optional<QString> searchQuery)
{
    try {
        if (m_wordBookBeans.isEmpty()) {
            log(QStringLiteral("wordBookBeans为空，返回空列表"));
            co_return QList<Wordbook>();
        }
        QList<Wordbook> books;
        for (const WordbooksBean &bean : m_wordBookBeans) {
            if (!bean.wordbooks)
                continue;
            // Each book is copied, so setting its category and moving it into the list leave the
            // catalogue as it was. The group's category replaces the book's own when the group has
            // one.
            for (Wordbook book : *bean.wordbooks) {
                if (bean.category)
                    book.category = bean.category;
                books.append(std::move(book));
            }
        }
        log(QStringLiteral("转换完成，总词书数量: ") + QString::number(books.size()));
        books.removeIf([](const Wordbook &book) { return !isListed(book); });
        log(QStringLiteral("过滤公开词书后: ") + QString::number(books.size()) + QStringLiteral(" 本"));

        const qsizetype before = books.size();
        if (categoryName && !categoryName->isEmpty() && *categoryName != allCategory) {
            // A book without a category counts as "其它", the same text that bookView shows for it.
            books.removeIf([&](const Wordbook &book) { return book.category.value_or(otherCategory) != *categoryName; });
            log(QStringLiteral("按真实分类过滤: ") + *categoryName + QStringLiteral(", 过滤前: ") + QString::number(before)
                + QStringLiteral(", 过滤后: ") + QString::number(books.size()));
        } else if (category == VocabularyCategory::all) {
            // The generator starts from the same seed for each page of a load, so the same list is
            // shuffled into the same order each time. The filters below only remove books and keep
            // that order.
            std::mt19937_64 generator(m_loadSeed);
            std::shuffle(books.begin(), books.end(), generator);
            log(QStringLiteral("全部分类：不进行分类过滤，显示所有词书: ") + QString::number(books.size()) + QStringLiteral(" 本"));
        } else {
            books.removeIf([&](const Wordbook &book) { return VocabularyMapperUtils::mapCategory(book.category) != category; });
            log(QStringLiteral("按枚举分类过滤: ") + vocabularyCategoryLabel(category) + QStringLiteral(", 过滤前: ")
                + QString::number(before) + QStringLiteral(", 过滤后: ") + QString::number(books.size()));
        }
        // The level beginner stands for no level filter here: books of every level pass.
        if (level != VocabularyLevel::beginner) {
            const qsizetype count = books.size();
            books.removeIf([&](const Wordbook &book) {
                return VocabularyMapperUtils::mapLevel(book.difficulty ? QVariant(*book.difficulty) : QVariant()) != level;
            });
            log(QStringLiteral("按等级过滤: ") + vocabularyLevelLabel(level) + QStringLiteral(", 过滤前: ") + QString::number(count)
                + QStringLiteral(", 过滤后: ") + QString::number(books.size()));
        }
        if (searchQuery && !searchQuery->isEmpty()) {
            // Upper and lower case are treated alike, and one match in title, category or
            // description is enough.
            const QString needle = searchQuery->toLower();
            const qsizetype count = books.size();
            books.removeIf([&](const Wordbook &book) {
                return !(lowerOrEmpty(book.title).contains(needle)
                         || VocabularyMapperUtils::safeToString(book.category).toLower().contains(needle)
                         || lowerOrEmpty(book.description).contains(needle));
            });
            log(QStringLiteral("按搜索过滤: ") + *searchQuery + QStringLiteral(", 过滤前: ") + QString::number(count)
                + QStringLiteral(", 过滤后: ") + QString::number(books.size()));
        }
        log(QStringLiteral("所有过滤完成，最终词书数量: ") + QString::number(books.size()));

        // The product is computed as qsizetype, not int. With a page size of 20, page 1 starts at
        // 0 and page 3 at 40; page 0 would give -20 and is turned away below.
        const qsizetype start = qsizetype(pageSize) * (page - 1);
        if (start >= books.size() || start < 0 || pageSize <= 0) {
            log(QStringLiteral("分页索引超出范围: startIndex=") + QString::number(start) + QStringLiteral(", total=")
                + QString::number(books.size()));
            co_return QList<Wordbook>();
        }
        // The last page may be short: for 45 books and a page size of 20, page 3 runs from 40 to
        // 45 and holds 5 books.
        const qsizetype end = std::min<qsizetype>(books.size(), qsizetype(pageSize) * page);
        log(QStringLiteral("分页结果: page=") + QString::number(page) + QStringLiteral(", pageSize=") + QString::number(pageSize)
            + QStringLiteral(", startIndex=") + QString::number(start) + QStringLiteral(", endIndex=") + QString::number(end)
            + QStringLiteral(", 返回数量: ") + QString::number(end - start) + QStringLiteral(", 总数量: ")
            + QString::number(books.size()));
        co_return books.mid(start, end - start);
    } catch (...) {
        // A failure looks like an empty page to the caller, so _loadPage reports no further pages
        // and the model sees no error.
        logError(QStringLiteral("获取词书数据异常: "), currentErrorText());
        co_return QList<Wordbook>();
    }
}

QCoro::Task<void> VocabularyStoreController::loadMoreVocabularyBooks()
{
    // Repeated scroll events can ask again while a page is on its way; those calls end here.
    if (!hasMoreData() || isLoadingMore()) {
        log(QStringLiteral("跳过加载更多: hasMoreData=") + flag(hasMoreData()) + QStringLiteral(", isLoadingMore=")
            + flag(isLoadingMore()));
        co_return;
    }
    log(QStringLiteral("开始加载更多: 当前页码=") + QString::number(currentPage()) + QStringLiteral(", 当前词书数量=")
        + QString::number(bookCount()));
    m_books.loadMore();
    auto loaded = m_books.settled();
    // The log below reads members, so it is reached only when the wait ended with the controller
    // still there.
    if (!co_await whileAlive(std::move(loaded)))
        co_return;
    log(QStringLiteral("加载更多完成: 新页码=") + QString::number(currentPage()) + QStringLiteral(", 总词书数量=")
        + QString::number(bookCount()) + QStringLiteral(", hasMoreData=") + flag(hasMoreData()));
}

void VocabularyStoreController::loadMore() { loadMoreVocabularyBooks(); }

void VocabularyStoreController::onScrolled(double position, double maxExtent)
{
    // With an extent of 1000 a load starts from position 800 on. A list with an extent below 200
    // satisfies this already at position 0.
    if (position >= maxExtent - loadMoreDistance && hasMoreData() && !isLoadingMore())
        loadMoreVocabularyBooks();
}

// ---- adding

QCoro::Task<void> VocabularyStoreController::addVocabularyBook(QString wordbookId)
{
    // Only one add per book id runs at a time, so a second tap sends no second request. Different
    // books can be added side by side.
    if (m_addingBookIds.contains(wordbookId))
        co_return;
    m_addingBookIds.insert(wordbookId);
    emit addingBookIdsChanged();
    // Takes the id out of the running adds and announces it only if it was still there. After
    // closing it does nothing.
    const auto release = [this, wordbookId] {
        if (!m_closed && m_addingBookIds.remove(wordbookId))
            emit addingBookIdsChanged();
    };
    bool added = false;
    try {
        auto call = addedWithTabRefresh(
            VocabularyApiUtils::addWordbook(
                wordbookId, [](const QString &message) { log(QStringLiteral("添加词书失败: ") + message); }, [] {}),
            refreshVocabularyTab);
        const std::optional<bool> answer = co_await whileAlive(std::move(call));
        // Returns without release, which would use the controller through its captured this.
        if (!answer)
            co_return;
        added = *answer;
    } catch (...) {
        release();
        throw;
    }
    // The book is marked before its id is released, so a card does not show it for a moment as
    // neither being added nor added.
    if (added && !m_closed)
        _updateBookAddedStatus(wordbookId);
    release();
}

void VocabularyStoreController::refreshRegisteredTab()
{
    // Also while the tab is busy with a load of its own: that one may predate the added book.
    if (auto *tab = zf::Container::instance().tryFind<VocabularyController>())
        tab->refreshData();
}

// Marks the catalogue as well as the shown list. With only the shown copies marked, the next
// search or category change would cut unmarked copies from the catalogue again.
void VocabularyStoreController::_updateBookAddedStatus(const QString &wordbookId)
{
    for (WordbooksBean &bean : m_wordBookBeans) {
        if (!bean.wordbooks)
            continue;
        for (Wordbook &book : *bean.wordbooks)
            if (book.wordbookId == wordbookId) {
                book.setAdded();
                // Leaves only the inner loop: the first match in a group is marked, and the search
                // goes on in the other groups, where the same book may be listed too.
                break;
            }
    }
    // Every shown copy of the book is marked, not only the first: one id listed twice is one book,
    // and the next query, cut from the marked catalogue, shows all of them as added anyway.
    m_books.updateIf([&wordbookId](const Wordbook &book) { return book.wordbookId == wordbookId; },
                     [](Wordbook &book) { book.setAdded(); });
    // The shown list is announced also when none of its books matched (a search or another
    // category took the book out of it while the add ran).
    emit vocabularyBooksChanged();
}

void VocabularyStoreController::_clearStoreData()
{
    try {
        // An emptied list has no pages: its counter is back at 1 and paging starts afresh.
        m_books.clear();
        m_wordBookBeans.clear();
        _setCategories({});
        const bool changed = !m_selectedCategoryName.isEmpty();
        m_selectedCategoryName.clear();
        if (changed)
            emit selectedCategoryChanged();
        // The text is emptied directly, because updateSearchQuery would also start a load of the
        // list that has just been cleared.
        if (!m_searchQuery.isEmpty()) {
            m_searchQuery.clear();
            emit searchQueryChanged();
        }
        log(QStringLiteral("词书商店数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理词书商店数据失败: ") + currentErrorText());
    }
}

// ---- navigation

void VocabularyStoreController::openBook(const QString &wordbookId)
{
    if (wordbookId.isEmpty())
        return;
    zf::Router::instance().to(Routes::wordbookWords, QVariantMap{{QStringLiteral("wordbookId"), wordbookId}});
}

bool VocabularyStoreController::handleBookAction(const QString &wordbookId, bool isAdded)
{
    if (!isLoggedIn()) {
        showLoginPrompt();
        return false;
    }
    // The add runs on its own after this call. The true returned below means that the user is
    // signed in, not that the server took the book; the outcome shows in addingBookIds and in the
    // book's added mark.
    if (!isAdded)
        addVocabularyBook(wordbookId);
    return true;
}

bool VocabularyStoreController::openMyVocabulary()
{
    if (!isLoggedIn()) {
        showLoginPrompt();
        return false;
    }
    zf::Router::instance().to(Routes::myVocabulary);
    return true;
}

void VocabularyStoreController::openLogin() { zf::Router::instance().to(Routes::login); }

void VocabularyStoreController::showLoginPrompt()
{
    // The confirm callback captures nothing, so it does not depend on the controller while the
    // dialog is open.
    DialogUtils::showConfirmDialog(QStringLiteral("去登录"), QStringLiteral("登录后即可添加词书到您的学习计划中"),
                                   [] { zf::Router::instance().to(Routes::login); }, QStringLiteral("请先登录"),
                                   QStringLiteral("取消"), false, true, QStringLiteral("person"));
}

void VocabularyStoreController::showWordbookFeedback() { WordbookFeedbackBottomSheet::show(); }

// ---- views

QVariantMap VocabularyStoreController::bookView(const Wordbook &book)
{
    // Every key is present for every book, with absent texts as empty strings, so QML can bind to
    // them without testing for undefined.
    return {
        {QStringLiteral("wordbookId"), book.wordbookId.value_or(QString())},
        {QStringLiteral("title"), book.title.value_or(QString())},
        {QStringLiteral("description"), book.description.value_or(QString())},
        {QStringLiteral("category"), book.category.value_or(otherCategory)},
        {QStringLiteral("categoryKey"), book.category.value_or(QString())},
        {QStringLiteral("difficulty"), book.difficulty.value_or(QString())},
        {QStringLiteral("authorName"), book.authorName.value_or(QString())},
        {QStringLiteral("wordCount"), book.wordCount ? int(book.wordCount->toInteger()) : -1},
        {QStringLiteral("isAdded"), book.isAdded},
    };
}

// ---- state setters

void VocabularyStoreController::_setCategories(QStringList categories)
{
    // An unchanged list sends no signal, so a refresh that brings the same categories does not
    // make QML rebuild them.
    if (m_categories == categories)
        return;
    m_categories = std::move(categories);
    emit categoriesChanged();
}

// ---- binding

void VocabularyStoreBinding::dependencies()
{
    zf::Container::instance().lazyPut<VocabularyStoreController>([] { return std::make_unique<VocabularyStoreController>(); });
}
