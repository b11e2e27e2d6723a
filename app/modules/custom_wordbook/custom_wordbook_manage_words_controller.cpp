#include "custom_wordbook_manage_words_controller.h"

#include "base/controller/assign_if_changed.h"

#include "custom_wordbook_controller.h"

#include "base/controller/current_error.h"
#include "base/controller/custom_wordbook_changes.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "modules/vocabulary/models/vocabulary_data.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "clock.h"
#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QPointer>
#include <QScopeGuard>

#include <algorithm>
#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(CustomWordbookManageWordsController::tag, message); }

bool removalTaken(const CustomWordbookService::HintReply &response)
{
    return response.statusCode == 200 && response.data && response.data->success.value_or(false) &&
           response.data->hasCode(2000);
}

// The book made private, and the switch told, also once the page has gone meanwhile; whether the
// server took it.
QCoro::Task<bool> madePrivate(QString wordbookId)
{
    try {
        UpdateWordbookRequest request;
        request.wordbookId = std::move(wordbookId);
        request.isPublic = 0;
        CustomWordbookService service;
        const CustomWordbookService::HintReply response = co_await service.updateWordbook(std::move(request));
        if (response.data && response.data->hasCode(2000)) {
            ToastUtils::showInfo(QStringLiteral("词书单词数少于30个，已自动切换为私有"));
            co_return true;
        }
        log(response.data && response.data->message ? *response.data->message : QStringLiteral("自动调整可见性失败"));
    } catch (...) {
        log(QStringLiteral("自动调整词书可见性失败: ") + currentErrorText());
    }
    co_return false;
}

// My books load again, with the counts and visibility the server now has.
void reloadMyBooks()
{
    try {
        if (auto *controller = zf::Container::instance().tryFind<CustomWordbookController>()) {
            log(QStringLiteral("刷新我的词书页面数据"));
            controller->loadMyCustomWordbooks();
        } else {
            log(QStringLiteral("CustomWordbookController 未注册，跳过刷新"));
        }
    } catch (...) {
        log(QStringLiteral("刷新我的词书页面失败: ") + currentErrorText());
    }
}

// The removal's answer told (`success` when the server took it), whether the management page is
// still open or not: the server removed the words (or refused to) all the same. Once it took them
// while the page is no longer open to follow it, what the book becomes without the page: a public
// book left under the public minimum is made private, and my books show what it now holds.
// Whether the words were removed.
QCoro::Task<bool> removedAndTold(QCoro::Task<CustomWordbookService::HintReply> removal, QString success,
                                 std::function<bool()> pageOpen, QString wordbookId, bool wasPublic, int countAfter)
{
    try {
        const CustomWordbookService::HintReply response = co_await std::move(removal);
        if (response.statusCode != 200) {
            ToastUtils::showError(QStringLiteral("删除失败，请稍后重试"));
            co_return false;
        }
        if (!removalTaken(response)) {
            ToastUtils::showError(response.data && response.data->message && !response.data->message->isEmpty()
                                      ? *response.data->message
                                      : QStringLiteral("删除失败"));
            co_return false;
        }
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("删除单词失败: ") + error);
        ToastUtils::showError(QStringLiteral("删除单词失败: ") + error);
        co_return false;
    }
    ToastUtils::showSuccess(success);
    // The page still open takes the answer from here.
    if (pageOpen())
        co_return true;
    if (wasPublic && countAfter < CustomWordbookManageWordsController::publicMinimumWords)
        co_await madePrivate(wordbookId);
    reloadMyBooks();
    co_return true;
}

} // namespace

CustomWordbookManageWordsController::CustomWordbookManageWordsController(CustomWordbook book, QObject *parent)
    : BaseController(parent), m_book(std::move(book)),
      // The list calls a page's hook only while it, and so this controller, exists.
      m_words([this](ListPageRequest request) {
                  // After removals the next page starts that many words earlier on the server: the
                  // page holding the first word not shown is asked for, without the words shown.
                  const int removed = m_removedSincePage;
                  QSet<QString> shown;
                  if (request.page > 1 && removed > 0) {
                      request.page = std::max(1, ((request.page - 1) * pageSize - removed) / pageSize + 1);
                      for (const RussianWordPtr &word : m_words.items())
                          shown.insert(word->id);
                  }
                  return _loadPage(m_book.id, std::move(request), std::move(shown), [this, removed](int pages) {
                      setTotalPages(pages);
                      m_removedSincePage = std::max(0, m_removedSincePage - removed);
                  });
              },
              ListRoles<RussianWordPtr>{
                  {"item", [](const RussianWordPtr &word) { return QVariant::fromValue(static_cast<QObject *>(word.get())); }},
                  {"wordId", [](const RussianWordPtr &word) { return QVariant(word->id); }},
              },
              pageSize)
{
    // The page asks for the next page within 200 px of the list's end; the view's own fetch, as it
    // makes the last row ahead of the scroll, would ask earlier.
    m_words.setViewFetches(false);
    // The first page's load is the page's loading state.
    connect(&m_words, &PagedListModelBase::stateChanged, this, [this] {
        setLoading(m_words.isLoading());
        emit hasMoreChanged();
        emit isLoadingMoreChanged();
    });
    connect(&m_words, &PagedListModelBase::countChanged, this, &CustomWordbookManageWordsController::loadedCountChanged);
    connect(&m_words, &PagedListModelBase::loadFailed, this, [this](const QString &error) {
        log(QStringLiteral("加载单词失败: ") + error);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("加载单词失败: ") + error);
    });
    _isWordbookCurrentlyPublic = m_book.isPublic == 1;
    showWordSearch = [](const CustomWordbook &) {};
}

CustomWordbookManageWordsController::~CustomWordbookManageWordsController() = default;

void CustomWordbookManageWordsController::onInit()
{
    BaseController::onInit();
    _loadWords();
    setWordCount(m_book.wordCount);
    // The listeners and the timer belong to the controller, which stops them before it goes.
    if (auto *auth = zf::Container::instance().tryFind<AuthService>()) {
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            if (loggedIn) {
                log(QStringLiteral("用户登录，重新加载单词数据"));
                _loadWords();
            } else {
                log(QStringLiteral("用户退出登录，清理单词数据"));
                _clearWordData();
            }
        });
    }
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &) {
        log(QStringLiteral("用户信息变化，重新加载单词数据"));
        _loadWords();
    });
    timers.push_back(zf::Clock::instance().singleShot(std::chrono::seconds(1), this, [this] {
        if (!m_closed)
            _listenToCustomWordbookEvents();
    }));
}

void CustomWordbookManageWordsController::onClose()
{
    m_closed = true;
    BaseController::onClose();
}

void CustomWordbookManageWordsController::_loadWords(const QString &keyword)
{
    if (keyword.trimmed() != m_words.searchTerm())
        m_words.setSearchTerm(keyword);
    else
        m_words.reload();
}

QCoro::Task<ListPage<RussianWordPtr>> CustomWordbookManageWordsController::_loadPage(
    QString wordbookId, ListPageRequest request, QSet<QString> shown, std::function<void(int)> onTaken)
{
    WordbookWordsRequest call;
    call.wordbookId = wordbookId;
    call.page = request.page;
    call.pageSize = request.pageSize;
    if (!request.searchTerm.isEmpty())
        call.keyword = request.searchTerm;
    CustomWordbookService service;
    auto reply = service.getWordbookWords(std::move(call));
    const HttpResponse<Json> response = co_await reply;
    const Json *body = response.data ? &*response.data : nullptr;
    ListPage<RussianWordPtr> page;
    if (!(response.statusCode == 200 && body && body->is_object() && body->contains("success") &&
          (*body)["success"].is_boolean() && (*body)["success"].get<bool>() && body->contains("data") &&
          !(*body)["data"].is_null())) {
        page.unchanged = true;
        co_return page;
    }
    const WordbookWordsResponse words = WordbookWordsResponse::fromJson((*body)["data"]);
    for (const RussianWordDto &row : words.words) {
        RussianWordPtr word = row.toRussianWord();
        if (!shown.contains(word->id))
            page.items.append(std::move(word));
    }
    // The page the server reports, not the one asked for, is the one the next page follows.
    page.page = words.currentPage;
    page.hasMore = words.currentPage < words.totalPages;
    page.answered = [onTaken = std::move(onTaken), totalPages = words.totalPages] { onTaken(totalPages); };
    co_return page;
}

void CustomWordbookManageWordsController::searchWords(const QString &text)
{
    // The search pages from its own first page: the words shown stay until it answers, and a
    // further page is never asked for after the pages of another search.
    m_words.restartPaging();
    _loadWords(text);
}

void CustomWordbookManageWordsController::clearSearch()
{
    setSearchText(QString());
    searchWords(QString());
}

void CustomWordbookManageWordsController::setSearchText(const QString &text)
{
    assignIfChanged(this, m_searchText, text, &CustomWordbookManageWordsController::searchTextChanged);
}

QCoro::Task<void> CustomWordbookManageWordsController::loadMoreWords()
{
    if (!hasMore() || isLoadingMore())
        co_return;
    // Words shown without their pages (a search whose first page the server refused): the
    // search's first page takes their place.
    if (m_words.pagesLoaded() == 0 && m_words.count() > 0)
        m_words.loadNext();
    else
        m_words.loadMore();
    auto loaded = m_words.settled();
    co_await loaded;
}

void CustomWordbookManageWordsController::toggleWordSelection(const QString &wordId)
{
    if (!m_selectedWordIds.removeOne(wordId))
        m_selectedWordIds.append(wordId);
    emit selectedWordIdsChanged();
}

void CustomWordbookManageWordsController::enterSelectionMode() { setSelectionMode(true); }

void CustomWordbookManageWordsController::exitSelectionMode()
{
    setSelectionMode(false);
    setSelectedWordIds({});
}

void CustomWordbookManageWordsController::setSelectionMode(bool on)
{
    assignIfChanged(this, m_isSelectionMode, on, &CustomWordbookManageWordsController::isSelectionModeChanged);
}

void CustomWordbookManageWordsController::setSelectedWordIds(QStringList ids)
{
    assignIfChanged(this, m_selectedWordIds, std::move(ids), &CustomWordbookManageWordsController::selectedWordIdsChanged);
}

void CustomWordbookManageWordsController::setWordCount(int count)
{
    assignIfChanged(this, m_wordCount, count, &CustomWordbookManageWordsController::wordCountChanged);
}

void CustomWordbookManageWordsController::setTotalPages(int pages)
{
    assignIfChanged(this, m_totalPages, pages, &CustomWordbookManageWordsController::totalPagesChanged);
}

void CustomWordbookManageWordsController::selectAll()
{
    if (m_words.count() == 0)
        return;
    const bool all = m_selectedWordIds.size() == m_words.count();
    QStringList ids;
    if (!all)
        for (const RussianWordPtr &word : m_words.items())
            if (!ids.contains(word->id))
                ids.append(word->id);
    setSelectedWordIds(std::move(ids));
}

QCoro::Task<bool> CustomWordbookManageWordsController::deleteSingleWord(RussianWordPtr word)
{
    auto removal = _remove(QStringList{word->id}, false, word->word);
    co_return co_await removal;
}

QCoro::Task<bool> CustomWordbookManageWordsController::deleteSelectedWords()
{
    if (m_selectedWordIds.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要删除的单词"));
        co_return false;
    }
    auto removal = _remove(m_selectedWordIds, true, QString());
    co_return co_await removal;
}

QCoro::Task<bool> CustomWordbookManageWordsController::_remove(QStringList ids, bool batch, QString wordText)
{
    // Words whose removal is on its way are not sent again: a second confirm before the answer
    // would show the success and then the server's refusal, and lower the count twice.
    for (const QString &id : ids) {
        if (m_removing.contains(id)) {
            log(QStringLiteral("单词正在删除中，忽略重复删除: ") + id);
            co_return false;
        }
    }
    for (const QString &id : ids)
        m_removing.insert(id);
    const auto release = qScopeGuard([self = QPointer(this), ids] {
        if (self)
            for (const QString &id : ids)
                self->m_removing.remove(id);
    });
    const int n = int(ids.size());
    const QString success = batch ? QStringLiteral("已删除 %1 个单词").arg(n)
                                  : QStringLiteral("已删除单词 \"") + wordText + u'"';
    try {
        CustomWordbookService service;
        // The answer is told by the removal itself, which outlives the page.
        auto call = removedAndTold(service.removeWordsFromWordbook(RemoveWordsFromWordbookRequest{m_book.id, ids}), success,
                                   [page = QPointer(this)] { return page && !page->m_closed; }, m_book.id,
                                   _isWordbookCurrentlyPublic, m_wordCount - n);
        const std::optional<bool> removed = co_await whileAlive(std::move(call));
        if (!removed || m_closed || !*removed)
            co_return false;
        const int before = m_words.count();
        m_words.removeIf([&ids](const RussianWordPtr &word) { return ids.contains(word->id); });
        m_removedSincePage += before - m_words.count();
        log(QStringLiteral("删除前: %1, 删除后: %2").arg(before).arg(m_words.count()));
        // An emptied list cannot be scrolled to its end: the book's further words come up at once.
        if (m_words.count() == 0 && m_words.hasMore())
            loadMore();
        _decreaseWordCount(n);
        if (batch)
            setSelectedWordIds({});
        co_await whileAlive(_handlePostDeletionAdjustments());
        co_return true;
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("删除单词失败: ") + error);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("删除单词失败: ") + error);
        co_return false;
    }
}

void CustomWordbookManageWordsController::_decreaseWordCount(int n)
{
    if (n <= 0)
        return;
    setWordCount(std::max(0, m_wordCount - n));
}

QCoro::Task<void> CustomWordbookManageWordsController::_handlePostDeletionAdjustments()
{
    co_await whileAlive(_ensurePublicWordCountLimit());
    // My books show the removal, and the switch to private it led to, also when this page was
    // left before that switch answered: nothing of the controller is read here.
    _refreshMyVocabularyPage();
}

QCoro::Task<void> CustomWordbookManageWordsController::_ensurePublicWordCountLimit()
{
    if (!_isWordbookCurrentlyPublic || m_wordCount >= publicMinimumWords || _isAdjustingVisibility)
        co_return;
    _isAdjustingVisibility = true;
    const std::optional<bool> madePrivateNow = co_await whileAlive(madePrivate(m_book.id));
    if (!madePrivateNow)
        co_return;
    // The switch to private shows its own message.
    if (*madePrivateNow)
        _isWordbookCurrentlyPublic = false;
    _isAdjustingVisibility = false;
}

void CustomWordbookManageWordsController::_refreshMyVocabularyPage() { reloadMyBooks(); }

void CustomWordbookManageWordsController::_listenToCustomWordbookEvents()
{
    try {
        // The listener is one of the controller's workers, stopped before the controller goes.
        auto worker = CustomWordbookChanges::listen([this](bool raised) {
            if (m_closed)
                return false;
            log(QStringLiteral("自定义词书变化事件状态变化: ") + (raised ? QStringLiteral("true") : QStringLiteral("false")));
            if (!raised)
                return false;
            log(QStringLiteral("收到自定义词书变化事件，重新加载单词数据"));
            _loadWords();
            // Lowered here, so that the line below comes once it is down.
            CustomWordbookChanges::lower();
            log(QStringLiteral("自定义词书变化事件已重置"));
            return false;
        });
        if (!worker) {
            log(QStringLiteral("custom_wordbook_changed 事件未注册，跳过监听"));
            return;
        }
        workers << std::move(*worker);
        log(QStringLiteral("自定义词书变化事件监听已设置"));
    } catch (...) {
        log(QStringLiteral("设置自定义词书变化事件监听失败: ") + currentErrorText());
    }
}

void CustomWordbookManageWordsController::_clearWordData()
{
    try {
        m_words.clear();
        setSelectedWordIds({});
        setSelectionMode(false);
        setWordCount(0);
        setTotalPages(1);
        setSearchText(QString());
        log(QStringLiteral("单词数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理单词数据失败: ") + currentErrorText());
    }
}

void CustomWordbookManageWordsController::confirmSingleDeletion(QObject *word)
{
    auto *target = qobject_cast<RussianWord *>(word);
    for (const RussianWordPtr &entry : m_words.items())
        if (entry.get() == target) {
            launch(
                DialogUtils::showDeleteConfirmDialog(QStringLiteral("单词 \"") + entry->word + u'"', {}),
                [this, entry](std::optional<bool> answer) {
                    if (answer.value_or(false))
                        deleteSingleWord(entry);
                },
                QStringLiteral("删除单词失败: "));
            return;
        }
}

void CustomWordbookManageWordsController::confirmBatchDeletion()
{
    launch(
        DialogUtils::showDeleteConfirmDialog(QStringLiteral("单词"), {}, int(m_selectedWordIds.size())),
        [this](std::optional<bool> answer) {
            if (answer.value_or(false))
                deleteSelectedWords();
        },
        QStringLiteral("删除单词失败: "));
}

void CustomWordbookManageWordsController::openWordSearch()
{
    const CustomWordbook book = m_book;
    auto show = showWordSearch;
    zf::Router::instance().back();
    if (show)
        show(book);
}

void CustomWordbookManageWordsBinding::dependencies()
{
    // The book to manage is the route's "book" argument; both ways to the page pass it.
    CustomWordbook book;
    if (const zf::RouteContext *route = zf::Router::instance().entering())
        book = CustomWordbook::fromVariant(route->argument(QStringLiteral("book")).toMap());
    zf::Container::instance().lazyPut<CustomWordbookManageWordsController>(
        [book] { return std::make_unique<CustomWordbookManageWordsController>(book); });
}
