#include "wordbook_quick_review.h"

#include "wordbook_words_controller.h"

#include "base/controller/current_error.h"
#include "base/controller/while_alive.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QPointer>

#include <algorithm>
#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(WordbookWordsController::quickReviewTag, message); }

QString quickReviewFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

bool hasCode(const Json &body) { return body.contains("code") && !body["code"].is_null(); }

bool codeIsOk(const Json &body) { return hasCode(body) && body["code"].is_number() && body["code"].get<double>() == 2000; }

bool hasData(const Json &body) { return body.contains("data") && !body["data"].is_null(); }

// The controller whose review page is open; the page's route finds it here, so it is shown
// without the container having to own it.
QPointer<WordbookWordsController> s_reviewing;

} // namespace

QCoro::Task<void> WordbookQuickReview::start(WordbookWordsController *list, std::optional<QString> startWordId)
{
    if (list->m_wordbookId.isEmpty()) {
        ToastUtils::showError(QStringLiteral("词书ID为空"));
        co_return;
    }
    if (list->m_isLoadingQuickReview) {
        log(QStringLiteral("快速刷词正在加载中，忽略重复请求"));
        co_return;
    }
    const int started = ++list->m_quickReviewStarts;
    try {
        list->m_isLoadingQuickReview = true;
        log(QStringLiteral("开始加载第一批单词用于快速刷词..."));
        list->m_words.clear();
        list->m_hasReachedEnd = false;
        list->m_isLoadingMoreForReview = false;
        const int paging = ++list->m_quickReviewPaging;
        list->notifyChanged();

        auto loading = loadFirstPage(list, paging);
        if (!co_await whileAlive(list, std::move(loading)))
            co_return;
        if (paging != list->m_quickReviewPaging) {
            // The review was left (or the list searched, refreshed or cleared) while its first
            // page was on its way: that page was not taken, and the review stays as it is.
            if (started == list->m_quickReviewStarts) {
                list->m_isLoadingQuickReview = false;
                list->notifyChanged();
            }
            co_return;
        }

        if (list->wordCount() > 0) {
            list->isQuickReviewMode = true;
            list->quickReviewWords = list->m_words.items();
            int startIndex = 0;
            if (startWordId && !startWordId->isEmpty()) {
                int found = -1;
                for (int i = 0; i < list->quickReviewWords.size(); ++i) {
                    if (list->quickReviewWords[i].wordId == *startWordId) {
                        found = i;
                        break;
                    }
                }
                if (found >= 0) {
                    startIndex = found;
                    log(QStringLiteral("找到起始单词，从第") + QString::number(found + 1) + QStringLiteral("个单词开始（wordId: ") +
                        *startWordId + QStringLiteral("）"));
                } else {
                    log(QStringLiteral("起始单词不在第一页中，从第一个单词开始（wordId: ") + *startWordId + QStringLiteral("）"));
                }
            }
            list->currentQuickReviewIndex = startIndex;
            log(QStringLiteral("快速刷词已开始，第一批") + QString::number(list->quickReviewWords.size()) + QStringLiteral("个单词，从第") +
                QString::number(startIndex + 1) + QStringLiteral("个开始，滑动到接近末尾时自动加载下一批"));
        } else {
            list->isQuickReviewMode = false;
            ToastUtils::showError(QStringLiteral("没有单词可以刷词"));
        }
    } catch (...) {
        list->isQuickReviewMode = false;
        LogUtils::printErrorStack(QStringLiteral("加载单词失败: ") + currentErrorText(), QString(), WordbookWordsController::quickReviewTag);
        ToastUtils::showError(QStringLiteral("加载单词失败，请稍后重试"));
    }
    if (started == list->m_quickReviewStarts)
        list->m_isLoadingQuickReview = false;
    list->notifyChanged();
}

QCoro::Task<void> WordbookQuickReview::loadFirstPage(WordbookWordsController *list, int paging)
{
    if (list->m_wordbookId.isEmpty())
        co_return;
    auto call = list->_vocabularyApi.getWordbookWords(1, list->pageSize(), list->m_wordbookId, list->keywordFilter());
    const std::optional<HttpResponse<Json>> response = co_await whileAlive(list, std::move(call));
    if (!response || paging != list->m_quickReviewPaging || !response->data || response->data->is_null())
        co_return;
    const Json &body = *response->data;
    WordbookWordsResponse page;
    if (body.is_object()) {
        // The backend's envelope: refused or without data, nothing changes.
        if ((hasCode(body) && !codeIsOk(body)) || !hasData(body))
            co_return;
        page = WordbookWordsResponse::fromJson(body["data"]);
    } else {
        page = WordbookWordsResponse::fromJson(body);
    }
    if (page.words.isEmpty())
        co_return;
    list->m_wordbookInfo = page.wordbookInfo;
    list->m_totalCount = page.totalCount;
    list->m_totalPages = page.totalPages;
    list->m_hasPrevious = page.hasPrevious;
    list->_showWords(list->m_words.items() + page.words, 1, page.hasNext);
    log(QStringLiteral("已加载第一页，共") + QString::number(page.words.size()) + QStringLiteral("个单词，还有") +
        (page.hasNext ? QStringLiteral("更多") : QStringLiteral("无")));
    list->notifyChanged();
}

QCoro::Task<void> WordbookQuickReview::loadMore(WordbookWordsController *list)
{
    const auto flags = [list] {
        return QStringLiteral("isLoadingMore=") + quickReviewFlag(list->isLoadingMore()) + QStringLiteral(", hasNext=") + quickReviewFlag(list->hasNext()) +
               QStringLiteral(", hasReachedEnd=") + quickReviewFlag(list->m_hasReachedEnd);
    };
    log(QStringLiteral("loadMoreQuickReviewWords 被调用: ") + flags());
    if (list->isLoadingMore() || !list->hasNext() || list->m_hasReachedEnd) {
        log(QStringLiteral("loadMoreQuickReviewWords 提前返回: ") + flags());
        co_return;
    }
    if (list->quickReviewWords.size() < list->wordCount()) {
        // The list's own paging got there first: take over what it added.
        const qsizetype missing = list->wordCount() - list->quickReviewWords.size();
        list->quickReviewWords.append(list->m_words.items().mid(list->quickReviewWords.size()));
        log(QStringLiteral("已追加") + QString::number(missing) + QStringLiteral("个单词到快速刷词列表，当前共") +
            QString::number(list->quickReviewWords.size()) + QStringLiteral("个"));
        list->notifyChanged();
        co_return;
    }

    list->m_isLoadingMoreForReview = true;
    list->notifyChanged();
    // After the pages the review holds, also while a reload of the list's first page is on its way.
    const int page = std::max(1, list->m_words.pagesLoaded()) + 1;
    const int paging = list->m_quickReviewPaging;
    try {
        auto call = list->_vocabularyApi.getWordbookWords(page, list->pageSize(), list->m_wordbookId, list->keywordFilter());
        const std::optional<HttpResponse<Json>> response = co_await whileAlive(list, std::move(call));
        // Gone, or the list has stopped the review's paging meanwhile: the page is not for the words on show.
        if (!response || paging != list->m_quickReviewPaging)
            co_return;
        if (response->data && !response->data->is_null()) {
            const Json &body = *response->data;
            WordbookWordsResponse reply;
            if (body.is_object()) {
                // Only an accepted envelope with data counts; anything else is an empty result.
                if (codeIsOk(body) && hasData(body))
                    reply = WordbookWordsResponse::fromJson(body["data"]);
            } else {
                reply = WordbookWordsResponse::fromJson(body);
            }
            if (!reply.words.isEmpty()) {
                list->_showWords(list->m_words.items() + reply.words, page, reply.hasNext);
                list->quickReviewWords.append(reply.words);
                list->m_hasReachedEnd = !reply.hasNext;
                log(QStringLiteral("已加载第") + QString::number(page) + QStringLiteral("页，追加") +
                    QString::number(reply.words.size()) + QStringLiteral("个单词，当前共") + QString::number(list->wordCount()) +
                    QStringLiteral("个"));
            } else {
                list->m_hasReachedEnd = true;
            }
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("加载更多单词失败: ") + currentErrorText(), QString(), WordbookWordsController::quickReviewTag);
        if (paging != list->m_quickReviewPaging)
            co_return;
    }
    list->m_isLoadingMoreForReview = false;
    list->notifyChanged();
}

QCoro::Task<void> WordbookQuickReview::open(WordbookWordsController *list, QString startWordId)
{
    if (list->m_isLoadingQuickReview) {
        ToastUtils::showError(QStringLiteral("正在加载单词，请稍候..."));
        co_return;
    }
    if (list->isLoading()) {
        ToastUtils::showError(QStringLiteral("数据正在加载中，请稍候"));
        co_return;
    }
    list->saveCurrentState();
    std::optional<QString> from;
    if (!startWordId.isEmpty())
        from = startWordId;
    if (!co_await whileAlive(list, start(list, from)) || list->m_closed)
        co_return;

    // Only a start that succeeded opens the page: after a failed one the words of an earlier
    // review may still be in quickReviewWords.
    if (!list->isQuickReviewMode || list->quickReviewWords.isEmpty()) {
        // The start emptied the list; put the saved one back.
        co_await whileAlive(list, list->restoreSavedState());
        co_return;
    }

    s_reviewing = list;
    auto opening = zf::Router::instance().toForResult(Routes::quickReview);
    if (!co_await whileAlive(list, std::move(opening)))
        co_return;
    if (s_reviewing == list)
        s_reviewing = nullptr;
    if (list->m_closed)
        co_return;
    // A start the review page made (its "重新加载") may still be on its way: it was for the review
    // just left, so its first page is not taken and the list is not held behind its loading.
    ++list->m_quickReviewPaging;
    list->m_isLoadingMoreForReview = false;
    list->m_isLoadingQuickReview = false;
    list->notifyChanged();
    auto restoring = list->restoreSavedState();
    co_await restoring;
}

WordbookWordsController *WordbookQuickReview::shownController()
{
    if (s_reviewing)
        return s_reviewing.data();
    return zf::Container::instance().tryFind<WordbookWordsController>();
}
