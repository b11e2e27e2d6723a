#include "custom_wordbook_page_states.h"

#include "base/controller/assign_if_changed.h"
#include "base/controller/while_alive.h"

#include "custom_wordbook_navigation.h"
#include "custom_wordbook_service.h"

#include "base/controller/current_error.h"
#include "widgets/dialog_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "router.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

QString quoted(const QString &title) { return u'"' + title + u'"'; }

} // namespace

// ---- batch results

void BatchSearchResultsState::setController(CustomWordbookController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void BatchSearchResultsState::setLoading(bool loading)
{
    assignIfChanged(this, _isLoading, loading, &BatchSearchResultsState::isLoadingChanged);
}

void BatchSearchResultsState::setResults(RussianWordList results)
{
    const bool all = allSelected();
    _searchResults = std::move(results);
    m_resultsModel.setRows(wordRows(_searchResults));
    emit searchResultsChanged();
    if (allSelected() != all)
        emit allSelectedChanged();
}

void BatchSearchResultsState::setSelection(RussianWordList selection)
{
    const bool all = allSelected();
    _selectedWords = std::move(selection);
    emit selectedWordsChanged();
    if (allSelected() != all)
        emit allSelectedChanged();
}

void BatchSearchResultsState::start()
{
    if (m_started)
        return;
    m_started = true;
    _performBatchSearch();
}

QCoro::Task<void> BatchSearchResultsState::_performBatchSearch()
{
    if (words.isEmpty() || !m_controller)
        co_return;
    QPointer<CustomWordbookController> controller = m_controller;
    setLoading(true);
    try {
        if (!co_await whileAlive(this, controller->performBatchSearch()))
            co_return;
        if (controller)
            setResults(controller->searchResults());
        LogUtils::printLog(tag, QStringLiteral("批量搜索完成，找到 %1 个单词").arg(_searchResults.size()));
    } catch (...) {
        const QString error = currentErrorText();
        LogUtils::printLog(tag, QStringLiteral("批量搜索失败: ") + error);
        ToastUtils::showError(QStringLiteral("搜索失败: ") + error);
    }
    setLoading(false);
}

void BatchSearchResultsState::_toggleWordSelection(QObject *word)
{
    auto *target = qobject_cast<RussianWord *>(word);
    RussianWordList selection = _selectedWords;
    if (containsWord(selection, target)) {
        selection.removeIf([target](const RussianWordPtr &entry) { return entry.get() == target; });
    } else {
        for (const RussianWordPtr &entry : _searchResults)
            if (entry.get() == target) {
                selection.append(entry);
                break;
            }
    }
    setSelection(std::move(selection));
}

void BatchSearchResultsState::_toggleSelectAll()
{
    setSelection(_selectedWords.size() == _searchResults.size() ? RussianWordList() : _searchResults);
}

bool BatchSearchResultsState::isSelected(QObject *word) const
{
    return containsWord(_selectedWords, qobject_cast<RussianWord *>(word));
}

QCoro::Task<bool> BatchSearchResultsState::_addSelectedWords()
{
    if (!m_controller || _isLoading)
        co_return false;
    QPointer<CustomWordbookController> controller = m_controller;
    setLoading(true);
    RussianWordList collected;
    for (const RussianWordPtr &word : _searchResults)
        if (containsWord(_selectedWords, word.get()))
            collected.append(word);
    bool closed = false;
    try {
        controller->setSelectedWords(collected);
        const std::optional<bool> added = co_await whileAlive(this, controller->addSelectedWordsToWordbook(wordbookId));
        if (!added)
            co_return false;
        if (*added) {
            ToastUtils::showSuccess(QStringLiteral("已添加 %1 个单词到词书").arg(collected.size()));
            setLoading(false);
            closed = true;
            if (closePage)
                closePage();
            else
                zf::Router::instance().back();
            co_return true;
        }
    } catch (...) {
        const QString error = currentErrorText();
        LogUtils::printLog(tag, QStringLiteral("添加单词失败: ") + error);
        ToastUtils::showError(QStringLiteral("添加单词失败: ") + error);
    }
    setLoading(false);
    co_return closed;
}

// ---- my word books

void MyVocabularyPageState::setController(CustomWordbookController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    emit controllerChanged();
}

void MyVocabularyPageState::setLoading(bool loading)
{
    assignIfChanged(this, _isLoading, loading, &MyVocabularyPageState::isLoadingChanged);
}

int MyVocabularyPageState::gridColumns(double width) { return std::clamp(int(std::floor(width / 400.0)), 1, 3); }

QCoro::Task<void> MyVocabularyPageState::_loadVocabularyBooks()
{
    if (!m_controller)
        co_return;
    setLoading(true);
    if (!co_await whileAlive(this, m_controller->loadMyCustomWordbooks()))
        co_return;
    setLoading(false);
}

void MyVocabularyPageState::refresh()
{
    emit refreshAnimation();
    ToastUtils::showUnifiedToast(QStringLiteral("正在刷新词书列表..."), QStringLiteral("加载中"), ToastType::loading,
                                 std::chrono::seconds(1));
    _loadVocabularyBooks();
}

void MyVocabularyPageState::showCreate()
{
    if (!m_controller)
        return;
    m_controller->clearForm();
    CustomWordbookNavigation::openCreatePage(std::nullopt);
}

void MyVocabularyPageState::handleAction(const QString &action, const QVariantMap &bookMap)
{
    if (!m_controller)
        return;
    const CustomWordbook book = CustomWordbook::fromVariant(bookMap);
    if (action == QStringLiteral("edit")) {
        m_controller->fillEditForm(book);
        CustomWordbookNavigation::openCreatePage(book);
    } else if (action == QStringLiteral("add_words")) {
        CustomWordbookNavigation::openWordSearch(book);
    } else if (action == QStringLiteral("manage")) {
        CustomWordbookNavigation::openManageWords(book);
    } else if (m_busyBooks.contains(book.id)) {
        return;
    } else if (action == QStringLiteral("add_to_learn")) {
        _addToLearnPlan(book);
    } else if (action == QStringLiteral("share")) {
        _toggleWordbookVisibility(book);
    }
}

// Marks the book busy until the returned guard goes (with the state, if it went first).
auto MyVocabularyPageState::markBusy(const QString &bookId)
{
    m_busyBooks.insert(bookId);
    return qScopeGuard([self = QPointer<MyVocabularyPageState>(this), bookId] {
        if (self)
            self->m_busyBooks.remove(bookId);
    });
}

QCoro::Task<void> MyVocabularyPageState::_addToLearnPlan(CustomWordbook book)
{
    if (book.wordCount < CustomWordbookController::planMinimumWords) {
        auto ask = DialogUtils::showConfirmDialog(
            QStringLiteral("去添加单词"),
            QStringLiteral("词书需要至少20个单词才能添加到学习计划\n当前词书") + quoted(book.title) + QStringLiteral("只有") +
                QString::number(book.wordCount) + QStringLiteral("个单词"),
            {}, QStringLiteral("无法添加到学习计划"), QStringLiteral("知道了"));
        const auto answer = co_await whileAlive(this, std::move(ask));
        if (answer && answer->value_or(false))
            CustomWordbookNavigation::openManageWords(book);
        co_return;
    }
    auto ask = DialogUtils::showConfirmDialog(QStringLiteral("确定添加"),
                                              QStringLiteral("确定要将词书") + quoted(book.title) +
                                                  QStringLiteral("添加到学习计划吗？\n添加后，您可以在学习模块中找到并学习这个词书。"),
                                              {}, QStringLiteral("添加到学习计划"), QStringLiteral("取消"), false, true, {},
                                              {}, QVariantMap{{QStringLiteral("confirmTone"), QStringLiteral("blue")}});
    const auto answer = co_await whileAlive(this, std::move(ask));
    if (!answer || !answer->value_or(false) || !m_controller || m_busyBooks.contains(book.id))
        co_return;
    const auto busy = markBusy(book.id);
    // The answer is told even when the page was left meanwhile: the book was added (or not)
    // all the same. Nothing of the page is reached once the request is on its way.
    const QPointer<CustomWordbookController> controller(m_controller);
    try {
        auto adding = controller->addCustomToLearn(book.id);
        const std::optional<bool> added = co_await whileAlive(controller.data(), std::move(adding));
        if (added && *added)
            ToastUtils::showSuccess(QStringLiteral("词书已成功添加到学习计划"));
    } catch (...) {
        ToastUtils::showError(QStringLiteral("添加到学习计划失败: ") + currentErrorText());
    }
}

QCoro::Task<void> MyVocabularyPageState::_toggleWordbookVisibility(CustomWordbook book)
{
    const bool isPublic = book.isPublic == 1;
    if (!isPublic && book.wordCount < CustomWordbookController::publicMinimumWords) {
        auto ask = DialogUtils::showConfirmDialog(QStringLiteral("去添加单词"),
                                                  QStringLiteral("词书需要至少30个单词才能设为公开\n当前词书只有") +
                                                      QString::number(book.wordCount) + QStringLiteral("个单词"),
                                                  {}, QStringLiteral("无法设为公开"), QStringLiteral("知道了"));
        const auto answer = co_await whileAlive(this, std::move(ask));
        if (answer && answer->value_or(false))
            CustomWordbookNavigation::openWordSearch(book);
        co_return;
    }
    const QString title = isPublic ? QStringLiteral("设为私有") : QStringLiteral("设为公开");
    const QString content = isPublic ? QStringLiteral("确定要将词书") + quoted(book.title) +
                                           QStringLiteral("设为私有吗？\n设为私有后，其他用户将无法搜索到您的词书。")
                                     : QStringLiteral("确定要将词书") + quoted(book.title) +
                                           QStringLiteral("设为公开吗？\n设为公开后，其他用户可以搜索并使用您的词书。");
    auto ask = DialogUtils::showConfirmDialog(title, content, {}, title);
    const auto answer = co_await whileAlive(this, std::move(ask));
    if (answer && answer->value_or(false) && !m_busyBooks.contains(book.id)) {
        const auto busy = markBusy(book.id);
        auto update = _updateWordbookVisibility(book);
        co_await update;
    }
}

QCoro::Task<void> MyVocabularyPageState::_updateWordbookVisibility(CustomWordbook book)
{
    const bool wasPublic = book.isPublic == 1;
    // The answer is told, and the shared list of books reloaded, even when the page was left
    // meanwhile: the server switched the book (or refused to) all the same. Nothing of the page
    // is reached once the request is on its way.
    const QPointer<CustomWordbookController> controller(m_controller);
    try {
        UpdateWordbookRequest request;
        request.wordbookId = book.id;
        request.isPublic = wasPublic ? 0 : 1;
        CustomWordbookService service;
        auto call = service.updateWordbook(std::move(request));
        const CustomWordbookService::HintReply response = co_await std::move(call);
        if (response.data && response.data->hasCode(2000)) {
            ToastUtils::showSuccess(wasPublic ? QStringLiteral("词书已设为私有") : QStringLiteral("词书已设为公开"));
            if (controller) {
                auto reload = controller->loadMyCustomWordbooks();
                co_await whileAlive(controller.data(), std::move(reload));
            }
        } else {
            ToastUtils::showError(response.data && response.data->message && !response.data->message->isEmpty()
                                      ? *response.data->message
                                      : QStringLiteral("操作失败"));
        }
    } catch (...) {
        ToastUtils::showError(QStringLiteral("操作失败: ") + currentErrorText());
    }
}
