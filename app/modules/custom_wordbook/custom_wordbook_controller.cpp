/*
 * Keeps the user's own word books, the form that creates or edits one, and the word search whose
 * picks are added to a book. Network calls are awaited through whileAlive or whileCurrent, and the
 * code after them leaves early when the controller closed or the reply is out of date. Single and
 * batch search share one result list, so starting either ends the other. Counters mark the session
 * and the form opening, so a late reply does not touch the next user's list or a newly opened
 * form. Saving a book or adding words reloads the list first and raises the change event
 * afterwards.
 */
#include "custom_wordbook_controller.h"

#include "custom_wordbook_events.h"
#include "word_search_input.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/current_error.h"
#include "global/services/auth_service.h"
#include "global/services/user_manager.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "utils/wordbook_input_formatter.h"

#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QPointer>

#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(CustomWordbookController::tag, message); }

// Looks at the body's code alone. A reply with code 2000 and no success field passes here but
// fails isFullSuccess, which also wants HTTP status 200 and takes a missing success as false.
template<typename T>
bool isSuccessCode(const std::optional<T> &envelope)
{
    return envelope && envelope->hasCode(2000);
}

template<typename T>
bool isFullSuccess(const HttpResponse<T> &response)
{
    return response.statusCode == 200 && response.data && response.data->success.value_or(false) &&
           response.data->hasCode(2000);
}

// The server's own message when it has text, otherwise the fallback; an absent body and an empty
// message are treated alike.
template<typename T>
QString messageOr(const std::optional<T> &envelope, const QString &fallback)
{
    if (envelope && envelope->message && !envelope->message->isEmpty())
        return *envelope->message;
    return fallback;
}

// Blank text becomes no value, so an optional request field is left unset instead of being sent as
// an empty string.
std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

} // namespace

CustomWordbookController::CustomWordbookController(QObject *parent) : BaseController(parent)
{
    navigateBack = [] { zf::Router::instance().back(); };
    // emptyState is computed from the batch mode, the keyword and the batch input, so a change of
    // any of the three must be told as a change of it too.
    connect(this, &CustomWordbookController::isBatchModeChanged, this, &CustomWordbookController::emptyStateChanged);
    connect(this, &CustomWordbookController::searchKeywordChanged, this, &CustomWordbookController::emptyStateChanged);
    connect(this, &CustomWordbookController::batchInputChanged, this, &CustomWordbookController::emptyStateChanged);
    connect(this, &CustomWordbookController::myCustomWordbooksChanged, this,
            [this] {
                // By the books' ids: a reload that brings a book more or less keeps every other card
                // with its book, an action sheet open on one included.
                m_booksModel.setRows(myCustomWordbooksView(), QStringLiteral("id"));
            });
    connect(this, &CustomWordbookController::searchResultsChanged, this,
            [this] { m_searchResultsModel.setRows(wordRows(m_searchResults)); });
}

// The waiting search holds a pointer to this controller, so its timer is stopped before the
// members go.
CustomWordbookController::~CustomWordbookController() { m_searchDebounce.cancel(); }

CustomWordbookController &CustomWordbookController::registerOnce()
{
    auto &container = zf::Container::instance();
    if (auto *found = container.tryFind<CustomWordbookController>())
        return *found;
    // Until the function returns, the container registers into the process scope. Without the
    // guard the controller would belong to the scope that is current when the first caller asks.
    zf::Container::ScopeGuard process(container, zf::Container::processScope);
    return *container.put(std::make_unique<CustomWordbookController>(), QString(), true);
}

void CustomWordbookController::onInit()
{
    BaseController::onInit();
    // Not awaited: the listeners below are set up while the first load is still on its way.
    loadMyCustomWordbooks();
    auto &container = zf::Container::instance();
    // The listeners are the controller's workers, stopped before it goes.
    if (auto *auth = container.tryFind<AuthService>()) {
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [this](const bool &loggedIn) {
            if (loggedIn) {
                log(QStringLiteral("用户登录，重新加载自定义词书"));
                loadMyCustomWordbooks();
            } else {
                log(QStringLiteral("用户退出登录，清理自定义词书数据"));
                _clearCustomWordbookData();
            }
        });
    }
    workers << zf::ever<UserInfoBean>(UserManager::_instance().userInfo.bindable(), [this](const UserInfoBean &) {
        // A sign-out empties the record after the login flag fell: a reload then would still
        // carry the leaving session and bring its books back into the emptied list.
        auto *auth = zf::Container::instance().tryFind<AuthService>();
        // Without an AuthService there is no login state to ask, and the reload goes ahead.
        if (auth && !auth->isLoggedInValue())
            return;
        log(QStringLiteral("用户信息变化，重新加载自定义词书"));
        loadMyCustomWordbooks();
    });
}

void CustomWordbookController::onClose()
{
    // Raised first, because replies that arrive from now on check it before they change state or
    // show a toast.
    m_closed = true;
    cancelDebounce();
    BaseController::onClose();
}

// ---- book list and form

QCoro::Task<void> CustomWordbookController::loadMyCustomWordbooks()
{
    showLoading(QStringLiteral("加载词书中..."));
    // Remembered before the request, since _clearCustomWordbookData raises the number at sign-out.
    // A load begun in session 4 whose reply comes in session 5 is dropped below.
    const quint64 session = m_session;
    try {
        auto call = _service.getMyCustomWordbooks();
        const std::optional<CustomWordbookService::ListReply> response = co_await whileAlive(std::move(call));
        if (!response || m_closed)
            co_return;
        // Books of a user who signed out meanwhile are no one's to show.
        if (session != m_session) {
            hideLoading();
            co_return;
        }
        if (isSuccessCode(response->data)) {
            // Code 2000 alone is not enough: without a true success the message is shown and the
            // list emptied. A success without data also gives an empty list.
            if (response->data->success.value_or(false)) {
                setMyCustomWordbooks(response->data->data.value_or(QList<CustomWordbook>()));
            } else {
                const QString message = messageOr(response->data, QStringLiteral("获取词书失败"));
                log(message);
                ToastUtils::showError(message);
                setMyCustomWordbooks({});
            }
        }
    } catch (...) {
        // An exception, unlike a refusal, leaves the books that are already on screen.
        const QString error = currentErrorText();
        log(QStringLiteral("加载词书失败: ") + error);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("加载词书失败: ") + error);
    }
    hideLoading();
}

void CustomWordbookController::_clearCustomWordbookData()
{
    try {
        // From here on a list reply that was requested earlier is out of date, so it cannot refill
        // the list emptied next.
        ++m_session;
        setMyCustomWordbooks({});
        setSearchResults({});
        setSelectedWords({});
        cancelDebounce();
        // Searches on their way answer for the user who signed out.
        m_search.drop();
        endBatchSearch();
        setIsSaving(false);
        setIsSearching(false);
        if (m_isBatchMode) {
            m_isBatchMode = false;
            emit isBatchModeChanged();
        }
        setIsAllSelected(false);
        setSearchKeyword(QString());
        // Also starts a new form opening, so a save still on its way no longer resets the form or
        // lowers its saving flag.
        clearForm();
        setSearchText(QString());
        setBatchInputText(QString());
        log(QStringLiteral("自定义词书数据已清理"));
    } catch (...) {
        log(QStringLiteral("清理自定义词书数据失败: ") + currentErrorText());
    }
}

void CustomWordbookController::beginForm()
{
    // A save remembers this number when it starts. If it began at 3 and the form was opened again,
    // the number is 4, and the reply leaves the new form's fields and saving flag alone.
    ++m_formOpening;
    // The new form may save at once, even while the request of the earlier opening is still
    // running.
    setIsSaving(false);
}

void CustomWordbookController::fillEditForm(const CustomWordbook &book)
{
    beginForm();
    setForm(book.id, book.title, book.description.value_or(QString()), book.difficulty, book.category,
            book.isPublic == 1);
}

void CustomWordbookController::clearForm()
{
    // Both steps are needed when a form is opened or dropped. _submit calls resetForm alone after
    // a save: a new opening there would lower the saving flag before the reload has ended and let
    // a second press through.
    beginForm();
    resetForm();
}

void CustomWordbookController::resetForm()
{
    // The values of a new form: no id, so submitForm creates, with empty texts, the lowest level,
    // the user-shared category and not public.
    setForm(std::nullopt, QString(), QString(), QStringLiteral("初级"), QStringLiteral("用户分享"), false);
}

void CustomWordbookController::setForm(std::optional<QString> editingId, const QString &title,
                                       const QString &description, const QString &difficulty,
                                       const QString &category, bool isPublic)
{
    // The id's text is compared before and after the change, so the signal goes out only when that
    // text differs.
    const QString editing = editingWordbookIdText();
    m_editingWordbookId = std::move(editingId);
    if (editingWordbookIdText() != editing)
        emit editingWordbookIdChanged();
    setTitleText(title);
    setDescriptionText(description);
    setSelectedDifficulty(difficulty);
    assignIfChanged(this, m_selectedCategory, category, &CustomWordbookController::selectedCategoryChanged);
    setIsPublic(isPublic);
}

QCoro::Task<void> CustomWordbookController::createCustomWordbook()
{
    auto submit = _submit(false);
    co_await submit;
}

QCoro::Task<void> CustomWordbookController::updateWordbook()
{
    auto submit = _submit(true);
    co_await submit;
}

// The shared path of create and update: check the input, send the request, then on success reset
// the form, reload the books, raise the event and go back. A refusal or an error keeps the fields
// and the page for another try.
QCoro::Task<void> CustomWordbookController::_submit(bool update)
{
    // An update needs the id that fillEditForm stored; a missing and an empty one are refused
    // before anything is sent.
    if (update && (!m_editingWordbookId || m_editingWordbookId->isEmpty())) {
        ToastUtils::showError(QStringLiteral("词书ID不能为空"));
        log(QStringLiteral("更新词书失败：词书ID为空"));
        co_return;
    }
    if (m_title.trimmed().isEmpty()) {
        ToastUtils::showWarning(QStringLiteral("请输入词书标题"));
        co_return;
    }
    // One tap saves once: a second press while the request runs is ignored.
    if (m_isSaving)
        co_return;
    // Raised before the first wait, so the check above already holds for the next press.
    setIsSaving(true);
    const quint64 opening = m_formOpening;
    const auto sameOpening = [this, opening] { return opening == m_formOpening; };
    // The form that asked; once saved, it closes, unless the learner left it meanwhile: a back
    // then would close the page they went back to.
    const QPointer<zf::RouteContext> form = zf::Router::instance().current();
    const QString failurePrefix = update ? QStringLiteral("更新词书失败: ") : QStringLiteral("创建词书失败: ");
    try {
        // Both branches fill this one variable, so all that follows treats create and update
        // alike. It stays empty when the controller went during the request.
        std::optional<CustomWordbookService::HintReply> response;
        if (update) {
            UpdateWordbookRequest request;
            request.wordbookId = *m_editingWordbookId;
            request.title = m_title.trimmed();
            request.description = trimmedOrNone(m_description);
            request.difficulty = m_selectedDifficulty;
            request.category = m_selectedCategory;
            request.isPublic = m_isPublic ? 1 : 0;
            auto call = _service.updateWordbook(std::move(request));
            response = co_await whileAlive(std::move(call));
        } else {
            CreateCustomWordbookRequest request;
            request.title = m_title.trimmed();
            request.description = trimmedOrNone(m_description);
            request.difficulty = m_selectedDifficulty;
            request.category = m_selectedCategory;
            request.isPublic = m_isPublic ? 1 : 0;
            auto call = _service.createCustomWordbook(std::move(request));
            response = co_await whileAlive(std::move(call));
        }
        if (!response || m_closed)
            co_return;
        if (isSuccessCode(response->data)) {
            ToastUtils::showSuccess(update ? QStringLiteral("词书更新成功！") : QStringLiteral("词书创建成功！"));
            // A form opened since keeps what is typed into it.
            if (sameOpening())
                resetForm();
            // The event waits for the reload to end, so listeners that read the list from this
            // controller do not find the one from before the save.
            const bool reloaded = co_await whileAlive(loadMyCustomWordbooks());
            if (!reloaded || m_closed)
                co_return;
            emitCustomWordbookChangedEvent();
            // The pointer turns null when its route goes, so it no longer equals the page now on
            // top and that page stays open.
            if (navigateBack && form == zf::Router::instance().current())
                navigateBack();
        } else {
            ToastUtils::showError(messageOr(response->data, update ? QStringLiteral("更新失败") : QStringLiteral("创建失败")));
        }
    } catch (...) {
        const QString error = currentErrorText();
        log(failurePrefix + error);
        if (!m_closed)
            ToastUtils::showError(failurePrefix + error);
    }
    // Only the opening that raised the flag lowers it; for a later one beginForm has done so, and
    // that form may have a save of its own running.
    if (sameOpening())
        setIsSaving(false);
}

// The id is taken by value: a reference parameter of a coroutine could outlive the caller's string
// across a wait. The result is true only when the server accepted the book.
QCoro::Task<bool> CustomWordbookController::addCustomToLearn(QString wordbookId)
{
    // Points into m_myCustomWordbooks, which a reload replaces, so it must be used only before the
    // first wait below.
    const CustomWordbook *book = nullptr;
    for (const CustomWordbook &entry : m_myCustomWordbooks)
        if (entry.id == wordbookId)
            book = &entry;
    if (!book) {
        ToastUtils::showError(QStringLiteral("词书不存在"));
        co_return false;
    }
    // A book with exactly planMinimumWords passes. The check runs before the loading notice
    // appears, so the early return has nothing to hide.
    if (book->wordCount < planMinimumWords) {
        ToastUtils::showError(QStringLiteral("词书需要至少20个单词才能添加到学习计划\n当前词书只有") +
                              QString::number(book->wordCount) + QStringLiteral("个单词"));
        co_return false;
    }
    showLoading(QStringLiteral("添加到学习计划中..."));
    bool added = false;
    try {
        auto call = _service.addCustomToLearn(custom_wordbook::AddWordbookRequest{wordbookId});
        const std::optional<CustomWordbookService::HintReply> answer = co_await whileAlive(std::move(call));
        // Empty when the controller went; when it only closed, the answer is dropped and no toast
        // appears over another page.
        if (!answer || m_closed)
            co_return false;
        const CustomWordbookService::HintReply &response = *answer;
        if (response.statusCode == 200) {
            if (response.data && response.data->success.value_or(false) && response.data->hasCode(2000)) {
                ToastUtils::showSuccess(QStringLiteral("词书已添加到学习计划"));
                _refreshVocabularyData();
                // Kept in a variable instead of returned here, so success and failure both pass
                // through hideLoading below.
                added = true;
            } else {
                ToastUtils::showError(messageOr(response.data, QStringLiteral("添加失败")));
            }
        } else {
            ToastUtils::showError(QStringLiteral("添加失败，请稍后重试"));
        }
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("添加到学习计划失败: ") + error);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("添加到学习计划失败: ") + error);
    }
    hideLoading();
    co_return added;
}

void CustomWordbookController::_refreshVocabularyData() { CustomWordbookEvents::refreshVocabulary(tag); }

void CustomWordbookController::emitCustomWordbookChangedEvent(const QString &logTag)
{
    CustomWordbookEvents::raiseChanged(logTag);
}

// ---- single search

void CustomWordbookController::cancelDebounce()
{
    // Cancelled and then replaced by an empty handle, so no finished or stopped timer stays
    // stored.
    m_searchDebounce.cancel();
    m_searchDebounce = zf::TimerHandle();
}

void CustomWordbookController::searchRussianWords(const QString &keyword)
{
    // Each call starts the delay anew, so a run of quick edits sends one request, for the last
    // text.
    cancelDebounce();
    // What is searched or emptied now replaces the results of a batch search left running.
    endBatchSearch();
    if (!keyword.trimmed().isEmpty()) {
        // The ticket is drawn at the edit, not when the request leaves. A reply to the previous
        // text that arrives during the delay is therefore already out of date.
        const LatestRequest::Ticket ticket = m_search.begin();
        // Shown as searching from the edit on, the delay included.
        setIsSearching(true);
        setSearchKeyword(keyword);
        // Dropped with the controller, its context.
        m_searchDebounce = zf::Clock::instance().singleShot(searchDelay, this, [this, keyword, ticket] {
            if (!m_closed)
                _performSearch(keyword, ticket);
        });
    } else {
        // Dropping the ticket comes first, so a reply still on its way cannot fill the list that
        // is emptied next.
        m_search.drop();
        setSearchResults({});
        setIsSearching(false);
    }
}

// Runs when the delay has passed. Keyword and ticket are taken by value because they are needed
// after the wait, when the timer's function may be gone.
QCoro::Task<void> CustomWordbookController::_performSearch(QString keyword, LatestRequest::Ticket ticket)
{
    const QString trimmed = keyword.trimmed();
    log(QStringLiteral("开始搜索: ") + trimmed);
    // A reply for a search that a later edit or clearing replaced belongs to no text in the field.
    try {
        auto call = _service.searchRussianWords(RussianWordSearchRequest{trimmed, false});
        const std::optional<CustomWordbookService::SearchReply> response =
            co_await whileCurrent(m_search, ticket, std::move(call));
        // An outdated search leaves the searching flag alone: whatever replaced it, a newer search
        // or a clearing, has set the flag for itself.
        if (!response || m_closed)
            co_return;
        if (isSuccessCode(response->data)) {
            setSearchResults(response->data->data.value_or(RussianWordList()));
            log(QStringLiteral("搜索结果: ") + QString::number(m_searchResults.size()) + QStringLiteral("个单词"));
        } else {
            const QString message = messageOr(response->data, QStringLiteral("搜索请求失败"));
            log(message);
            ToastUtils::showError(message);
            // A refused search empties the list, so words found for another text do not stand
            // under the new one.
            setSearchResults({});
        }
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("搜索单词失败: ") + error);
        if (m_closed)
            co_return;
        ToastUtils::showError(QStringLiteral("搜索单词失败: ") + error);
        setSearchResults({});
    }
    setIsSearching(false);
}

// ---- batch search

QStringList CustomWordbookController::batchWordsFrom(const QString &input, bool showToasts)
{
    return WordSearchInput::batchWords(input, showToasts);
}

QCoro::Task<void> CustomWordbookController::performBatchSearch()
{
    const QString input = m_batchInput.trimmed();
    if (input.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请输入要搜索的单词"));
        co_return;
    }
    // Blank lines are removed before counting, so they take no place under the limit.
    QStringList lines = WordSearchInput::nonBlankLines(input);
    const qsizetype total = lines.size();
    if (total > maxBatchWords) {
        // The first maxBatchWords lines are kept in their order. With one line too many, the last
        // is left out and the toast is given the full count.
        lines = lines.mid(0, maxBatchWords);
        ToastUtils::showInfo(WordSearchInput::overLimitText(total));
        log(QStringLiteral("批量搜索数量超限: %1 > %2，已限制为 %2").arg(total).arg(maxBatchWords));
    }
    // A batch started again while the earlier one runs (its page left, the words edited) replaces
    // it: the earlier one's words would join the new results and report a second count.
    const LatestRequest::Ticket batch = m_batch.begin();
    // Tells endBatchSearch that a batch has the loading notice open and that it is the one to
    // close it.
    m_batchRunning = true;
    showLoading(QStringLiteral("批量搜索中..."));
    setIsSearching(true);
    // A single search still waiting would overwrite the batch results.
    cancelDebounce();
    m_search.drop();
    // _searchSingleWord adds to the list instead of replacing it, so it must start empty.
    setSearchResults({});
    setSelectedWords({});
    log(QStringLiteral("开始批量搜索，处理单词数量: ") + QString::number(lines.size()) +
        (total > maxBatchWords ? QStringLiteral("（总数: %1）").arg(total) : QString()));
    try {
        // One word at a time: each request waits for the one before it, so results join in the
        // order of the lines and no two merges overlap.
        for (const QString &line : lines) {
            const bool searched = co_await whileAlive(_searchSingleWord(line.trimmed(), batch));
            // A batch that was ended or replaced leaves at once without touching the flags.
            // endBatchSearch has already hidden the notice, or the newer batch now uses it.
            if (!searched || m_closed || !m_batch.isCurrent(batch))
                co_return;
        }
        // Counts the distinct words found, not the lines sent: two lines that both bring the same
        // word add one.
        const QString summary = QStringLiteral("批量搜索完成，找到 %1 个单词").arg(m_searchResults.size());
        log(summary);
        if (!m_searchResults.isEmpty())
            ToastUtils::showSuccess(summary);
        else
            ToastUtils::showInfo(QStringLiteral("未找到匹配的单词，请检查输入内容"));
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("批量搜索失败: ") + error);
        if (m_closed || !m_batch.isCurrent(batch))
            co_return;
        ToastUtils::showError(QStringLiteral("批量搜索失败: ") + error);
    }
    m_batchRunning = false;
    hideLoading();
    setIsSearching(false);
}

// Ends a running batch from outside. Dropping the ticket makes its loop stop at the next check,
// and the callers set the searching flag themselves.
void CustomWordbookController::endBatchSearch()
{
    // Without this check an ordinary search would also hide a loading notice that belongs to
    // another action, such as the book list's.
    if (!m_batchRunning)
        return;
    m_batchRunning = false;
    m_batch.drop();
    hideLoading();
}

// Searches one line of a batch and merges what it finds. An error or refusal for this word is not
// passed on, so the batch goes on with the next line.
QCoro::Task<void> CustomWordbookController::_searchSingleWord(QString word, LatestRequest::Ticket batch)
{
    try {
        auto call = _service.searchRussianWords(RussianWordSearchRequest{word.trimmed(), false});
        const std::optional<CustomWordbookService::SearchReply> response =
            co_await whileCurrent(m_batch, batch, std::move(call));
        if (!response || m_closed)
            co_return;
        if (isFullSuccess(*response)) {
            // Merged by id on a copy. If the list holds 7 and the reply brings 7, 9 and 9, the
            // result is 7 and 9, since an appended word is compared with the ones that follow.
            RussianWordList merged = m_searchResults;
            bool grew = false;
            for (const RussianWordPtr &found : response->data->data.value_or(RussianWordList())) {
                bool known = false;
                for (const RussianWordPtr &present : merged)
                    known = known || present->id == found->id;
                if (!known) {
                    merged.append(found);
                    grew = true;
                }
            }
            // A reply with nothing new sends no signal, and the result rows are not rebuilt.
            if (grew)
                setSearchResults(std::move(merged));
        }
    } catch (...) {
        log(QStringLiteral("搜索单词失败: ") + word + QStringLiteral(", 错误: ") + currentErrorText());
    }
}

// ---- modes and selection

void CustomWordbookController::setBatchMode(bool on)
{
    // Only the signal depends on a change; the clearing below also runs when the mode was already
    // set.
    if (m_isBatchMode != on) {
        m_isBatchMode = on;
        emit isBatchModeChanged();
    }
    if (on) {
        setSearchText(QString());
        setSearchKeyword(QString());
        clearSearchResults();
    } else {
        // Leaving batch mode clears the typed words but keeps the results found so far.
        setBatchInputText(QString());
    }
}

void CustomWordbookController::clearSearchResults()
{
    // Everything that could still write results is stopped before the list is emptied: the waiting
    // timer, the single search and the batch. The other way round, a late reply could fill it
    // again.
    cancelDebounce();
    m_search.drop();
    endBatchSearch();
    setIsSearching(false);
    setSearchResults({});
    setSearchText(QString());
    setSearchKeyword(QString());
}

void CustomWordbookController::clearSelectedWords()
{
    setSelectedWords({});
    setIsAllSelected(false);
}

void CustomWordbookController::toggleSelectAll()
{
    if (m_isAllSelected) {
        setSelectedWords({});
        setIsAllSelected(false);
        ToastUtils::showInfo(QStringLiteral("已取消全选"));
    } else {
        // Replaces the selection instead of adding to it, so a word picked earlier that is not
        // among the current results drops out.
        setSelectedWords(m_searchResults);
        setIsAllSelected(true);
        ToastUtils::showInfo(QStringLiteral("已全选 %1 个单词").arg(m_selectedWords.size()));
    }
}

void CustomWordbookController::addWordToSelection(const RussianWordPtr &word)
{
    if (!word)
        return;
    if (containsWord(m_selectedWords, word.get())) {
        ToastUtils::showInfo(QStringLiteral("该单词已在选择列表中"));
        return;
    }
    // Changed on a copy and handed to the setter, which sends the signal; the toggle's state is
    // updated after that because it reads the new selection.
    RussianWordList words = m_selectedWords;
    words.append(word);
    setSelectedWords(std::move(words));
    _updateAllSelectedStatus();
    ToastUtils::showSuccess(word->word + QStringLiteral(" 已添加到选择列表"));
}

void CustomWordbookController::removeWordFromSelection(const RussianWord *word)
{
    RussianWordList words = m_selectedWords;
    // Compares the objects themselves, not their ids, so another object for the same word would
    // stay.
    words.removeIf([word](const RussianWordPtr &entry) { return entry.get() == word; });
    setSelectedWords(std::move(words));
    _updateAllSelectedStatus();
}

void CustomWordbookController::_updateAllSelectedStatus()
{
    // On when as many words are selected as were found, for example 3 of 3. The first condition
    // keeps it off for an empty result list, where 0 would equal 0.
    setIsAllSelected(!m_searchResults.isEmpty() && m_selectedWords.size() == m_searchResults.size());
}

QCoro::Task<bool> CustomWordbookController::addSelectedWordsToWordbook(QString wordbookId)
{
    if (m_selectedWords.isEmpty()) {
        ToastUtils::showInfo(QStringLiteral("请先选择要添加的单词"));
        co_return false;
    }
    // One add at a time: a second tap on the add bar while the words are on their way would send
    // them again.
    if (m_isAddingWords)
        co_return false;
    m_isAddingWords = true;
    showLoading(QStringLiteral("添加单词中..."));
    RussianWordList collected;
    // Walks the results, not the selection, so the words are sent in the order of the results
    // whatever the order of the taps.
    for (const RussianWordPtr &word : m_searchResults)
        if (containsWord(m_selectedWords, word.get()))
            collected.append(word);
    if (collected.isEmpty()) {
        // Results are there but none of them is selected, so the two lists have come apart and
        // nothing is sent. With no results at all, the selection itself is used.
        if (!m_searchResults.isEmpty()) {
            log(QStringLiteral("警告：选中的单词不在搜索结果中，selectedWords: %1, searchResults: %2")
                    .arg(m_selectedWords.size())
                    .arg(m_searchResults.size()));
            ToastUtils::showError(QStringLiteral("选中的单词数据异常，请重新选择"));
            // No request was started, so this exit must lower the flag and hide the notice itself,
            // or later adds would be refused.
            m_isAddingWords = false;
            hideLoading();
            co_return false;
        }
        collected = m_selectedWords;
        log(QStringLiteral("使用原始selectedWords，数量: ") + QString::number(collected.size()));
    }
    QStringList ids;
    for (const RussianWordPtr &word : collected)
        ids.append(word->id);
    bool added = false;
    try {
        auto call = _service.addWordsToWordbook(AddWordsToWordbookRequest{wordbookId, ids});
        const std::optional<CustomWordbookService::HintReply> answer = co_await whileAlive(std::move(call));
        if (!answer)
            co_return false;
        // Lowered as soon as the answer is in, ahead of the returns below, which would otherwise
        // leave it raised.
        m_isAddingWords = false;
        if (m_closed)
            co_return false;
        const CustomWordbookService::HintReply &response = *answer;
        if (response.statusCode == 200 && response.data) {
            if (response.data->success.value_or(false) && response.data->hasCode(2000)) {
                ToastUtils::showSuccess(QStringLiteral("单词添加成功！"));
                setSelectedWords({});
                // The select-all toggle follows the emptied selection, or its next tap would only
                // "cancel" a selection that is already gone.
                _updateAllSelectedStatus();
                added = true;
                const bool reloaded = co_await whileAlive(loadMyCustomWordbooks());
                // The server has taken the words by now, so the result is true even if the
                // controller went or closed during the reload.
                if (!reloaded || m_closed)
                    co_return true;
                emitCustomWordbookChangedEvent();
            } else {
                ToastUtils::showError(messageOr(response.data, QStringLiteral("添加失败")));
            }
        } else {
            ToastUtils::showError(messageOr(response.data, QStringLiteral("添加失败")));
        }
    } catch (...) {
        const QString error = currentErrorText();
        log(QStringLiteral("添加单词失败: ") + error);
        if (!m_closed)
            ToastUtils::showError(QStringLiteral("添加单词失败: ") + error);
    }
    m_isAddingWords = false;
    hideLoading();
    co_return added;
}

// ---- the search field

void CustomWordbookController::onSearchFieldChanged(const QString &text)
{
    // Stored before the search delay starts, so emptyState follows the typing at once.
    setSearchKeyword(text);
    setSearchText(text);
    // A search needs text that is not blank, holds no English and passes the validator. Anything
    // else, such as two spaces, ends the search and, through clearSearchResults, empties the field
    // and its keyword too.
    if (!WordbookInputValidator::containsEnglish(text) && !text.trimmed().isEmpty() &&
        WordbookInputValidator::isValidInput(text)) {
        searchRussianWords(text);
        return;
    }
    searchRussianWords(QString());
    clearSearchResults();
}

void CustomWordbookController::onSearchSubmitted()
{
    const QString keyword = m_searchKeyword.trimmed();
    if (keyword.isEmpty())
        return;
    // Goes through the same delay as typing and replaces a search still waiting for it, so
    // submitting does not send the text twice.
    searchRussianWords(keyword);
}

void CustomWordbookController::onSearchCleared()
{
    setSearchText(QString());
    setSearchKeyword(QString());
    searchRussianWords(QString());
    clearSearchResults();
}

QVariantMap CustomWordbookController::filterSearchInput(const QString &text, int cursor)
{
    return WordSearchInput::filtered(text, cursor);
}

QString CustomWordbookController::scriptBadge(const QString &keyword) { return WordSearchInput::scriptBadge(keyword); }

QVariantMap CustomWordbookController::emptyState() const
{
    return WordSearchInput::emptyState(m_isBatchMode, m_batchInput, m_searchKeyword);
}

// ---- QML faces

void CustomWordbookController::reload() { loadMyCustomWordbooks(); }

void CustomWordbookController::editBook(const QVariantMap &book) { fillEditForm(CustomWordbook::fromVariant(book)); }

void CustomWordbookController::submitForm()
{
    // An id is present only after fillEditForm, and resetForm removes it. One that is present but
    // empty still goes to the update, which refuses it.
    if (m_editingWordbookId)
        updateWordbook();
    else
        createCustomWordbook();
}

void CustomWordbookController::toggleWord(QObject *word)
{
    auto *target = qobject_cast<RussianWord *>(word);
    // The cast gives null for null and for an object that is not a word; both are ignored.
    if (!target)
        return;
    if (containsWord(m_selectedWords, target)) {
        removeWordFromSelection(target);
        return;
    }
    // The selection holds owning pointers, so the plain pointer from QML is exchanged for the
    // matching entry of the results. A word no longer among them is not added.
    for (const RussianWordPtr &entry : m_searchResults)
        if (entry.get() == target) {
            addWordToSelection(entry);
            return;
        }
}

bool CustomWordbookController::isWordSelected(QObject *word) const
{
    return containsWord(m_selectedWords, qobject_cast<RussianWord *>(word));
}

void CustomWordbookController::addSelectedTo(const QString &wordbookId) { addSelectedWordsToWordbook(wordbookId); }

bool CustomWordbookController::handlePublicToggle(bool value, const QVariantMap &book)
{
    // Only switching an existing book to public is checked. A new form has no id yet and passes,
    // and so does switching off.
    const bool editMode = !book.isEmpty() && !book.value(QStringLiteral("id")).toString().isEmpty();
    // A book without a count gives 0 and is therefore refused. With a minimum of 30, a count of 29
    // opens the dialog and 30 passes.
    const int wordCount = book.value(QStringLiteral("wordCount")).toInt();
    if (value && editMode && wordCount < publicMinimumWords) {
        // The refusal to make a book of fewer than 30 words public; "去添加单词" opens the word search.
        launch(DialogUtils::showConfirmDialog(QStringLiteral("去添加单词"),
                                              QStringLiteral("词书需要至少30个单词才能设为公开\n当前词书只有") +
                                                  QString::number(wordCount) + QStringLiteral("个单词"),
                                              {}, QStringLiteral("无法设为公开"), QStringLiteral("知道了")),
               [this, target = CustomWordbook::fromVariant(book)](std::optional<bool> answer) {
                   // A dialog closed without an answer counts as a no.
                   if (answer.value_or(false) && openWordSearch)
                       openWordSearch(target);
               },
               QStringLiteral("操作失败: "));
        // Returns without waiting for the dialog and with the value unchanged, so the caller can
        // set its switch back.
        return m_isPublic;
    }
    setIsPublic(value);
    return m_isPublic;
}

void CustomWordbookController::startBatchSearch(const QVariantMap &book)
{
    // Only prepares the words and hands them on with the book's id and title; the search is left
    // to whatever openBatchResults opens.
    const QStringList words = batchWordsFrom(m_batchInput, true);
    if (words.isEmpty())
        return;
    if (openBatchResults)
        openBatchResults(book.value(QStringLiteral("id")).toString(), book.value(QStringLiteral("title")).toString(), words);
}

// ---- state

QVariantList CustomWordbookController::myCustomWordbooksView() const
{
    QVariantList list;
    for (const CustomWordbook &book : m_myCustomWordbooks)
        list.append(book.toVariant());
    return list;
}

void CustomWordbookController::setMyCustomWordbooks(QList<CustomWordbook> books)
{
    // Signals even when the new list equals the old one, so each load passes through the handler
    // that updates the rows.
    m_myCustomWordbooks = std::move(books);
    emit myCustomWordbooksChanged();
}

void CustomWordbookController::setSearchResults(RussianWordList words)
{
    // Empty to empty is the one case left out; other lists are stored and told without being
    // compared. Clearing an empty list thus rebuilds no rows.
    if (words.isEmpty() && m_searchResults.isEmpty())
        return;
    m_searchResults = std::move(words);
    emit searchResultsChanged();
}

void CustomWordbookController::setSelectedWords(RussianWordList words)
{
    // The same rule as for the results, so clearing twice tells the views once.
    if (words.isEmpty() && m_selectedWords.isEmpty())
        return;
    m_selectedWords = std::move(words);
    emit selectedWordsChanged();
}

void CustomWordbookController::setIsSaving(bool value)
{
    // Stored and told only when the value differs, as in the setters below. A field that writes
    // back the value it was just given thus starts no round of signals.
    assignIfChanged(this, m_isSaving, value, &CustomWordbookController::isSavingChanged);
}

void CustomWordbookController::setIsSearching(bool value)
{
    assignIfChanged(this, m_isSearching, value, &CustomWordbookController::isSearchingChanged);
}

void CustomWordbookController::setIsAllSelected(bool value)
{
    assignIfChanged(this, m_isAllSelected, value, &CustomWordbookController::isAllSelectedChanged);
}

void CustomWordbookController::setSearchKeyword(const QString &value)
{
    assignIfChanged(this, m_searchKeyword, value, &CustomWordbookController::searchKeywordChanged);
}

void CustomWordbookController::setTitleText(const QString &value)
{
    assignIfChanged(this, m_title, value, &CustomWordbookController::titleChanged);
}

void CustomWordbookController::setDescriptionText(const QString &value)
{
    assignIfChanged(this, m_description, value, &CustomWordbookController::descriptionChanged);
}

void CustomWordbookController::setSearchText(const QString &value)
{
    assignIfChanged(this, m_searchText, value, &CustomWordbookController::searchTextChanged);
}

void CustomWordbookController::setBatchInputText(const QString &value)
{
    assignIfChanged(this, m_batchInput, value, &CustomWordbookController::batchInputChanged);
}

void CustomWordbookController::setSelectedDifficulty(const QString &value)
{
    assignIfChanged(this, m_selectedDifficulty, value, &CustomWordbookController::selectedDifficultyChanged);
}

void CustomWordbookController::setIsPublic(bool value)
{
    assignIfChanged(this, m_isPublic, value, &CustomWordbookController::isPublicChanged);
}
