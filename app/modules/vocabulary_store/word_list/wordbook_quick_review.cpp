// The quick-review operations of the word-list controller: start a review on page 1 of the book,
// grow it page by page while the learner swipes, stop it, and the list page's way into it.
#include "wordbook_words_controller.h"

#include "base/controller/assign_if_changed.h"

#include "base/controller/current_error.h"
#include "config/app_routes.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QPointer>

#include <exception>

namespace {

void log(const QString &message) { LogUtils::printLog(WordbookWordsController::quickReviewTag, message); }

QString quickReviewFlag(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }

bool hasCode(const Json &body) { return body.contains("code") && !body["code"].is_null(); }

bool codeIsOk(const Json &body) { return hasCode(body) && body["code"].is_number() && body["code"].get<double>() == 2000; }

bool hasData(const Json &body) { return body.contains("data") && !body["data"].is_null(); }

} // namespace

QCoro::Task<void> WordbookWordsController::startQuickReview(std::optional<QString> startWordId)
{
    if (m_wordbookId.isEmpty()) {
        ToastUtils::showError(QStringLiteral("词书ID为空"));
        co_return;
    }
    if (m_isLoadingQuickReview) {
        log(QStringLiteral("快速刷词正在加载中，忽略重复请求"));
        co_return;
    }
    try {
        m_isLoadingQuickReview = true;
        log(QStringLiteral("开始加载第一批单词用于快速刷词..."));
        m_words.clear();
        m_hasReachedEnd = false;
        m_isLoadingMoreForReview = false;
        notifyChanged();

        auto loading = _loadFirstPageForQuickReview();
        if (!co_await whileAlive(std::move(loading)))
            co_return;

        if (wordCount() > 0) {
            isQuickReviewMode = true;
            quickReviewWords = m_words.items();
            int startIndex = 0;
            if (startWordId && !startWordId->isEmpty()) {
                int found = -1;
                for (int i = 0; i < quickReviewWords.size(); ++i) {
                    if (quickReviewWords[i].wordId == *startWordId) {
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
            currentQuickReviewIndex = startIndex;
            log(QStringLiteral("快速刷词已开始，第一批") + QString::number(quickReviewWords.size()) + QStringLiteral("个单词，从第") +
                QString::number(startIndex + 1) + QStringLiteral("个开始，滑动到接近末尾时自动加载下一批"));
        } else {
            isQuickReviewMode = false;
            ToastUtils::showError(QStringLiteral("没有单词可以刷词"));
        }
    } catch (...) {
        isQuickReviewMode = false;
        LogUtils::printErrorStack(QStringLiteral("加载单词失败: ") + currentErrorText(), QString(), quickReviewTag);
        ToastUtils::showError(QStringLiteral("加载单词失败，请稍后重试"));
    }
    m_isLoadingQuickReview = false;
    notifyChanged();
}

QCoro::Task<void> WordbookWordsController::_loadFirstPageForQuickReview()
{
    if (m_wordbookId.isEmpty())
        co_return;
    auto call = _vocabularyApi.getWordbookWords(1, pageSize(), m_wordbookId, keywordFilter());
    const std::optional<HttpResponse<Json>> response = co_await whileAlive(std::move(call));
    if (!response || !response->data || response->data->is_null())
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
    m_wordbookInfo = page.wordbookInfo;
    m_totalCount = page.totalCount;
    m_totalPages = page.totalPages;
    m_hasPrevious = page.hasPrevious;
    _showWords(m_words.items() + page.words, 1, page.hasNext);
    log(QStringLiteral("已加载第一页，共") + QString::number(page.words.size()) + QStringLiteral("个单词，还有") +
        (page.hasNext ? QStringLiteral("更多") : QStringLiteral("无")));
    notifyChanged();
}

QCoro::Task<void> WordbookWordsController::loadMoreQuickReviewWords()
{
    const auto flags = [this] {
        return QStringLiteral("isLoadingMore=") + quickReviewFlag(isLoadingMore()) + QStringLiteral(", hasNext=") + quickReviewFlag(hasNext()) +
               QStringLiteral(", hasReachedEnd=") + quickReviewFlag(m_hasReachedEnd);
    };
    log(QStringLiteral("loadMoreQuickReviewWords 被调用: ") + flags());
    if (isLoadingMore() || !hasNext() || m_hasReachedEnd) {
        log(QStringLiteral("loadMoreQuickReviewWords 提前返回: ") + flags());
        co_return;
    }
    if (quickReviewWords.size() < wordCount()) {
        // The list's own paging got there first: take over what it added.
        const qsizetype missing = wordCount() - quickReviewWords.size();
        quickReviewWords.append(m_words.items().mid(quickReviewWords.size()));
        log(QStringLiteral("已追加") + QString::number(missing) + QStringLiteral("个单词到快速刷词列表，当前共") +
            QString::number(quickReviewWords.size()) + QStringLiteral("个"));
        notifyChanged();
        co_return;
    }

    m_isLoadingMoreForReview = true;
    notifyChanged();
    const int page = currentPage() + 1;
    try {
        auto call = _vocabularyApi.getWordbookWords(page, pageSize(), m_wordbookId, keywordFilter());
        const std::optional<HttpResponse<Json>> response = co_await whileAlive(std::move(call));
        if (!response)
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
                _showWords(m_words.items() + reply.words, page, reply.hasNext);
                quickReviewWords.append(reply.words);
                m_hasReachedEnd = !reply.hasNext;
                log(QStringLiteral("已加载第") + QString::number(page) + QStringLiteral("页，追加") +
                    QString::number(reply.words.size()) + QStringLiteral("个单词，当前共") + QString::number(wordCount()) +
                    QStringLiteral("个"));
            } else {
                m_hasReachedEnd = true;
            }
        }
    } catch (...) {
        LogUtils::printErrorStack(QStringLiteral("加载更多单词失败: ") + currentErrorText(), QString(), quickReviewTag);
    }
    m_isLoadingMoreForReview = false;
    notifyChanged();
}

std::optional<RussianWordDto> WordbookWordsController::currentQuickWord() const
{
    if (!isQuickReviewMode || currentQuickReviewIndex < 0 || currentQuickReviewIndex >= quickReviewWords.size())
        return std::nullopt;
    return quickReviewWords[currentQuickReviewIndex];
}

void WordbookWordsController::stopQuickReview()
{
    isQuickReviewMode = false;
    currentQuickReviewIndex = 0;
    log(QStringLiteral("停止快速刷词"));
    notifyChanged();
}

void WordbookWordsController::setQuickReviewIndex(int index)
{
    assignIfChanged(this, currentQuickReviewIndex, index, &WordbookWordsController::notifyChanged);
}

void WordbookWordsController::openQuickReview(const QString &startWordId) { _openQuickReview(startWordId); }

QCoro::Task<void> WordbookWordsController::_openQuickReview(QString startWordId)
{
    if (m_isLoadingQuickReview) {
        ToastUtils::showError(QStringLiteral("正在加载单词，请稍候..."));
        co_return;
    }
    if (isLoading()) {
        ToastUtils::showError(QStringLiteral("数据正在加载中，请稍候"));
        co_return;
    }
    saveCurrentState();
    std::optional<QString> start;
    if (!startWordId.isEmpty())
        start = startWordId;
    if (!co_await whileAlive(startQuickReview(start)) || m_closed)
        co_return;

    // Only a start that succeeded opens the page: after a failed one the words of an earlier
    // review may still be in quickReviewWords.
    if (!isQuickReviewMode || quickReviewWords.isEmpty()) {
        // The start emptied the list; put the saved one back.
        co_await whileAlive(restoreSavedState());
        co_return;
    }

    s_reviewing = this;
    auto opening = zf::Router::instance().toForResult(Routes::quickReview);
    if (!co_await whileAlive(std::move(opening)))
        co_return;
    if (s_reviewing == this)
        s_reviewing = nullptr;
    if (m_closed)
        co_return;
    auto restoring = restoreSavedState();
    co_await restoring;
}

WordbookWordsController *WordbookWordsController::quickReviewController()
{
    if (s_reviewing)
        return s_reviewing.data();
    return zf::Container::instance().tryFind<WordbookWordsController>();
}
