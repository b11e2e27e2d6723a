/*
 * Drives the learned-words list and the word picked from it, and words its dates and labels for
 * the page. A filter change or a finished learning session goes through startFirstPage, which
 * reloads the paged list; the list calls back for each page, LearningRecordPages::fetch asks the
 * api with the filters of that moment, and pageTaken or pageRefused records the outcome once the
 * list accepts the answer. The current word is kept as an index into the loaded words, so it is
 * looked up again with each change of the list. Hide mode and speech run beside this and do not
 * touch the loading.
 */
#include "learning_record_controller.h"

#include "learning_record_api.h"
#include "learned_word_facts.h"
#include "word_detail_controller.h"

#include "config/app_routes.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "error_text.h"
#include "clock.h"
#include "container.h"
#include "reactive.h"
#include "router.h"

#include <QPointer>

#include <chrono>
#include <exception>
#include <utility>

using namespace std::chrono_literals;

namespace learning_record_dates {

namespace {

QString hourMinute(const QDateTime &time) { return time.toString(QStringLiteral("HH:mm")); }

// Calendar days from the date of `time` to the date of `now`, both as read in `zone`.
qint64 calendarDaysBack(const QDateTime &time, const QDateTime &now, const QTimeZone &zone)
{
    // Dates are compared, not hours: 23:50 on the 4th seen at 00:10 on the 5th is one day back,
    // though only 20 minutes have passed. A time still ahead gives a negative count on a later
    // date.
    return inZone(time, zone).date().daysTo(inZone(now, zone).date());
}

} // namespace

QDateTime inZone(const QDateTime &time, const QTimeZone &zone)
{
    // An invalid zone stands for the device's own local time.
    return zone.isValid() ? time.toTimeZone(zone) : time.toLocalTime();
}

QString formatDateTime(const QDateTime &time, const QDateTime &now, const QTimeZone &zone)
{
    // An invalid time has no date to count from, so it shows as nothing.
    if (!time.isValid())
        return QString();
    const QDateTime shown = inZone(time, zone);
    const qint64 days = calendarDaysBack(time, now, zone);
    if (days == 0)
        return QStringLiteral("今天 ") + hourMinute(shown);
    if (days == 1)
        return QStringLiteral("昨天 ") + hourMinute(shown);
    if (days == -1)
        return QStringLiteral("明天 ") + hourMinute(shown);
    // Two to six days back read as a count; 7 days back, or 2 days ahead, falls through to the
    // full date.
    if (days >= 2 && days <= 6)
        return QStringLiteral("%1天前").arg(days);
    return shown.toString(QStringLiteral("yyyy-MM-dd"));
}

QString relativeTime(const std::optional<QDateTime> &time, const QDateTime &now)
{
    // A word without a time gets no text, not "刚刚".
    if (!time || !time->isValid())
        return QString();
    constexpr qint64 minute = 60'000;
    constexpr qint64 hour = 60 * minute;
    constexpr qint64 day = 24 * hour;
    // The time as the server wrote it, against the local now read the same way.
    const QDateTime written(time->date(), time->time());
    // Both sides are rebuilt from their bare date and clock reading, which drops the offset the
    // time came with. A time written as 10:00 and seen at 10:30 local is thus 30 minutes old,
    // whatever zone it names.
    const QDateTime local(now.toLocalTime().date(), now.toLocalTime().time());
    const qint64 elapsed = written.msecsTo(local);
    // A time ahead of the local clock gives a negative span and also lands here.
    if (elapsed < minute)
        return QStringLiteral("刚刚");
    if (elapsed < hour)
        return QStringLiteral("%1分钟前").arg(elapsed / minute);
    // Integer division rounds down: 119 minutes is 1 hour.
    if (elapsed < day)
        return QStringLiteral("%1小时前").arg(elapsed / hour);
    // This goes by elapsed time, unlike the calendar days of formatDateTime: 23 hours ago is still
    // "23小时前" even when that was yesterday, and "昨天" covers 24 up to 48 hours.
    if (elapsed < 2 * day)
        return QStringLiteral("昨天");
    if (elapsed < 7 * day)
        return QStringLiteral("%1天前").arg(elapsed / day);
    return QStringLiteral("%1/%2").arg(time->date().month()).arg(time->date().day());
}

QString shortDate(const QDateTime &time, const QDateTime &now, const QTimeZone &zone)
{
    if (!time.isValid())
        return QString();
    const QDateTime shown = inZone(time, zone);
    const qint64 days = calendarDaysBack(time, now, zone);
    // Only today keeps the hour and minute; from yesterday on the short form leaves them out.
    if (days == 0)
        return QStringLiteral("今天 ") + hourMinute(shown);
    if (days == 1)
        return QStringLiteral("昨天");
    if (days >= 2 && days <= 6)
        return QStringLiteral("%1天前").arg(days);
    // A week or more back, and any day ahead (a clock gone wrong): the month and the day.
    return QStringLiteral("%1月%2日").arg(shown.date().month()).arg(shown.date().day());
}

QString difficultyText(const QString &difficulty)
{
    const QString lower = difficulty.toLower();
    if (lower == u"easy")
        return QStringLiteral("简单");
    if (lower == u"medium")
        return QStringLiteral("中等");
    if (lower == u"hard")
        return QStringLiteral("困难");
    // A difficulty outside the three is shown as it came, in its own case.
    return difficulty;
}

QString learningModeText(const QString &mode)
{
    if (mode == u"traditional")
        return QStringLiteral("传统模式");
    if (mode == u"flashcard")
        return QStringLiteral("卡片模式");
    // The other modes a session records, by the names their home tiles carry.
    if (mode == u"combined")
        return QStringLiteral("句子闪卡");
    if (mode == u"progressive")
        return QStringLiteral("渐进式");
    // A mode without a name here is shown by its raw key. Unlike difficulties, modes are matched
    // with their exact case.
    return mode;
}

} // namespace learning_record_dates

namespace {

// Both the list of accepted modes and the order in which toggleHideMode steps through them, so
// reordering it changes the toggle.
const QStringList kHideModes{QStringLiteral("none"), QStringLiteral("chinese"), QStringLiteral("russian")};

// May be null when no store is registered, so callers check it before use.
SpService *sp() { return zf::Container::instance().tryFind<SpService>(); }

QString localText(const std::optional<QDateTime> &time)
{
    // Writes the time's own date and clock reading without an offset; a missing or invalid time
    // gives an empty text.
    return time && time->isValid() ? time->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) : QString();
}

} // namespace

// One page through the api, with what the controller takes of it when the list shows it (never
// for an answer the list drops because newer filters replaced its load).
struct LearningRecordPages
{
    // The coroutine takes its arguments by value because it outlives the call. The page may close
    // while the request runs: the shared pointer keeps the api alive until the reply, and the
    // QPointer turns null with the controller, so the callbacks then do nothing.
    static QCoro::Task<ListPage<LearnedWordDto>> fetch(QPointer<LearningRecordController> owner, std::shared_ptr<LearningRecordApi> api,
                                                       LearnedWordsRequestDto request)
    {
        auto call = api->getLearnedWords(request);
        const std::optional<LearnedWordsResponseDto> reply = co_await call;
        ListPage<LearnedWordDto> page;
        const int number = request.page;
        if (!reply) {
            // A refusal brings no items, and the page is marked unchanged so that the words
            // already loaded stay; the controller hears of it through the same callback as a
            // success.
            page.unchanged = true;
            page.answered = [owner, number] {
                if (owner)
                    owner->pageRefused(number);
            };
            co_return page;
        }
        page.items = reply->learnedWords;
        page.hasMore = reply->hasNext;
        // The next page follows the one the server says it answered (1 when it does not say).
        page.page = reply->currentPage;
        // The callback takes plain numbers, so it does not depend on the reply, which ends with
        // this coroutine.
        const int total = reply->totalCount;
        const int current = reply->currentPage;
        page.answered = [owner, number, total, current] {
            if (owner)
                owner->pageTaken(number, total, current);
        };
        co_return page;
    }
};

LearningRecordController::LearningRecordController(QObject *parent)
    : BaseController(parent), m_api(std::make_shared<LearningRecordApi>(httpUtils)),
      m_words(
          [this](ListPageRequest request) {
              // The request is built when the list asks for a page, so it carries the filters as
              // they stand then, not those at construction.
              return LearningRecordPages::fetch(QPointer<LearningRecordController>(this), m_api, requestFor(request.page));
          },
          ListRoles<LearnedWordDto>{
              {"word", [this](const LearnedWordDto &word) { return QVariant(wordView(word)); }},
              {"wordId", [](const LearnedWordDto &word) { return QVariant(word.wordId); }},
          },
          pageSize)
{
    // Pages are asked for by the list's scroll position and the detail page, not by fetch-more.
    m_words.setViewFetches(false);
    // The current word is an index into this list, so a reset or an insertion can change which
    // word it names, or whether it names one; both signals go out together.
    const auto changed = [this] {
        emit wordsChanged();
        emit currentWordChanged();
    };
    connect(&m_words, &QAbstractItemModel::modelReset, this, changed);
    connect(&m_words, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&m_words, &PagedListModelBase::stateChanged, this, [this] {
        setLoading(m_words.isLoading());
        emit stateChanged();
    });
    // A refused request does not come this way, since the api answers it with no page and
    // pageRefused handles it; this shows the error text of a load that broke otherwise.
    connect(&m_words, &PagedListModelBase::loadFailed, this, [this](const QString &error) {
        logLine(QStringLiteral("加载学习记录异常: ") + error);
        setError(QStringLiteral("加载失败: ") + error);
    });
}

LearningRecordController::~LearningRecordController() = default;

void LearningRecordController::logLine(const QString &message) const { LogUtils::printLog(tag, message); }

void LearningRecordController::onInit()
{
    // The base logs "onInit: Controller initialized" under the class's name, as it logs the ready
    // and closing steps.
    BaseController::onInit();
    const QString stored = sp() ? sp()->getString(hideModeKey) : QString();
    // A stored mode that is not in kHideModes falls back to "none".
    m_hideMode = kHideModes.contains(stored) ? stored : QStringLiteral("none");
    emit hideModeChanged();
    listenToLearningEvents();
}

void LearningRecordController::onClose()
{
    // A word still being spoken would otherwise go on after its page has closed.
    stopSpeaking();
    BaseController::onClose();
}

void LearningRecordController::onReady()
{
    BaseController::onReady();
    // The arguments may have been applied directly before this step; looking them up again is then
    // needless.
    if (m_argumentsApplied)
        return;
    // The route that made this controller is on the stack by now.
    zf::RouteContext *own = nullptr;
    // The route is recognised by its controller, as another route on the stack may have arguments
    // of its own. If several match, the last one in the stack's order is taken.
    for (zf::RouteContext *route : zf::Router::instance().stack())
        if (route->controller() == this)
            own = route;
    // Without a route the empty arguments still start the first load, only with no filter.
    applyArguments(own ? own->arguments() : QVariant());
}

void LearningRecordController::applyArguments(const QVariant &arguments)
{
    // Applies once only: a second call would reload the list and could switch the review filter
    // back on after the user had cleared it.
    if (m_argumentsApplied)
        return;
    m_argumentsApplied = true;
    // Only a map with "filter" set to "review" has an effect. The flag is set before
    // startFirstPage so that the very first request already asks for the words due.
    if (arguments.typeId() == QMetaType::QVariantMap && arguments.toMap().value(QStringLiteral("filter")) == QStringLiteral("review")) {
        m_reviewOnly = true;
        emit filtersChanged();
    }
    startFirstPage();
}

void LearningRecordController::listenToLearningEvents()
{
    // The flag is looked up a second after the start, not at once; if it is not registered by
    // then, this controller does not follow learning sessions and the list changes only through
    // the page's own actions.
    timers.push_back(zf::Clock::instance().singleShot(1s, this, [this] {
        try {
            auto *flag = zf::Container::instance().tryFind<zf::Observable<bool>>(QStringLiteral("learning_completed"));
            if (!flag) {
                logLine(QStringLiteral("learning_completed 事件未注册，跳过监听"));
                return;
            }
            workers << zf::ever<bool>(flag->bindable(), [this](const bool &value) {
                logLine(QStringLiteral("学习完成事件状态变化: ") + (value ? QStringLiteral("true") : QStringLiteral("false")));
                // The flag is lowered again after each session, and that change arrives here too.
                // Only the raise reloads: true starts the first page, the false that follows is
                // just logged.
                if (!value)
                    return;
                logLine(QStringLiteral("收到学习完成事件，立即刷新学习记录"));
                startFirstPage();
            });
            logLine(QStringLiteral("学习完成事件监听已设置"));
        } catch (...) {
            logLine(QStringLiteral("设置学习完成事件监听失败: ") + zf::errorText(std::current_exception()));
        }
    }));
}

// The one place where filters and sorting become a request, so a new filter has to be copied here
// to reach the server. A learning mode left unset is passed on as unset.
LearnedWordsRequestDto LearningRecordController::requestFor(int page) const
{
    LearnedWordsRequestDto request;
    request.learningMode = m_learningMode;
    request.masteredOnly = m_masteredOnly;
    request.reviewOnly = m_reviewOnly;
    request.page = page;
    request.pageSize = pageSize;
    request.sortBy = m_sortBy;
    request.sortOrder = m_sortOrder;
    return request;
}

void LearningRecordController::setError(const QString &message)
{
    // The words already loaded are left alone; only the error flag and its text change.
    m_hasError = true;
    m_errorMessage = message;
    emit stateChanged();
}

void LearningRecordController::pageTaken(int page, int totalCount, int currentPage)
{
    m_totalCount = totalCount;
    m_currentPage = currentPage;
    // `page` is the number asked for, while `currentPage` is the one the server reports. Only an
    // answered first page clears the error here.
    if (page == 1) {
        m_hasError = false;
        m_errorMessage.clear();
    }
    int mastered = 0;
    int due = 0;
    const QDateTime now = zf::Clock::instance().now();
    // Counts over all words loaded so far, not just the new page, and only for the log line.
    for (const LearnedWordDto &word : learnedWords()) {
        mastered += word.isMastered ? 1 : 0;
        due += word.nextReviewDate && *word.nextReviewDate < now ? 1 : 0;
    }
    logLine(QStringLiteral("📋 前端显示: %1 个单词, 共 %2 个, 仅已掌握: %3, 仅复习: %4, 已掌握 %5, 未掌握 %6, 待复习 %7")
            .arg(wordCount())
            .arg(totalCount)
            .arg(m_masteredOnly ? u"true" : u"false")
            .arg(m_reviewOnly ? u"true" : u"false")
            .arg(mastered)
            .arg(wordCount() - mastered)
            .arg(due));
    emit stateChanged();
    emit currentWordChanged();
}

void LearningRecordController::pageRefused(int)
{
    // A next page fails as the first does: the error view, over the words loaded, which stay.
    setError(QStringLiteral("加载失败，请重试"));
}

void LearningRecordController::startFirstPage()
{
    // The old error goes before the reload starts, so the page does not show it over the new load.
    // Filters must be set before this call, because the reload reads them through requestFor.
    m_hasError = false;
    m_errorMessage.clear();
    m_currentPage = 1;
    emit stateChanged();
    m_words.reload();
}

QCoro::Task<void> LearningRecordController::loadLearnedWords(bool isLoadMore)
{
    if (isLoadMore) {
        // Not while a first page loads either: the next page of the filters it replaces would be
        // appended to it.
        if (!hasNext() || isLoadingMore() || m_words.isLoading())
            co_return;
        m_words.loadMore();
    } else {
        startFirstPage();
    }
    // Waits until the list has finished loading, so a caller such as refresh can tell when to end
    // its busy sign. A refused page does not throw here: it shows as the error state.
    auto settled = m_words.settled();
    co_await settled;
}

QCoro::Task<void> LearningRecordController::loadMore()
{
    auto call = loadLearnedWords(true);
    co_await call;
}

QCoro::Task<void> LearningRecordController::refreshData()
{
    auto call = loadLearnedWords(false);
    co_await call;
}

void LearningRecordController::refresh(const QJSValue &done)
{
    // QML may pass no callback; an undefined value is not callable and is skipped.
    const auto finish = [done]() mutable {
        if (done.isCallable())
            done.call();
    };
    launch(refreshData(), finish, QStringLiteral("刷新学习记录失败"), false, finish);
}

void LearningRecordController::requestMore()
{
    // The list may ask repeatedly while the user scrolls; the guard lets one load run at a time
    // and stops at the last page. Unlike loadLearnedWords, this returns without waiting.
    if (!hasNext() || isLoadingMore() || m_words.isLoading())
        return;
    emit stateChanged();
    m_words.loadMore();
}

void LearningRecordController::setReviewOnly(bool value)
{
    m_reviewOnly = value;
    // Mastered and review filters exclude each other, but only when one is switched on. With
    // mastered on, setReviewOnly(true) leaves review alone; setReviewOnly(false) after that leaves
    // neither, as the earlier filter is not restored.
    if (value)
        m_masteredOnly = false;
    emit filtersChanged();
    startFirstPage();
}

void LearningRecordController::setMasteredOnly(bool value)
{
    m_masteredOnly = value;
    // The mirror of setReviewOnly: switching this on drops the review filter, switching it off
    // leaves that filter as it is.
    if (value)
        m_reviewOnly = false;
    emit filtersChanged();
    startFirstPage();
}

void LearningRecordController::setLearningModeFilter(const QString &mode)
{
    // An empty mode means all modes, and is kept as unset so that it is not sent as a mode of its
    // own.
    m_learningMode = mode.isEmpty() ? std::nullopt : std::optional<QString>(mode);
    emit filtersChanged();
    startFirstPage();
}

void LearningRecordController::clearFilters()
{
    m_learningMode.reset();
    m_masteredOnly = false;
    m_reviewOnly = false;
    // Sorting returns to the newest learned first along with the filters.
    m_sortBy = QStringLiteral("lastLearnedAt");
    m_sortOrder = QStringLiteral("desc");
    emit filtersChanged();
    startFirstPage();
}

void LearningRecordController::clearMasteredAndReviewFilters()
{
    // Narrower than clearFilters: the learning mode and the sorting stay as the user chose them.
    m_masteredOnly = false;
    m_reviewOnly = false;
    emit filtersChanged();
    startFirstPage();
}

// Takes the mode by value, since the coroutine may still be waiting on the write after the
// caller's string is gone.
QCoro::Task<void> LearningRecordController::setHideMode(QString mode)
{
    // An unknown mode is ignored, so neither the page nor the store ever gets one from here.
    if (!kHideModes.contains(mode))
        co_return;
    m_hideMode = mode;
    // The page changes at once, before the write. Without a store the mode holds only as long as
    // this controller.
    emit hideModeChanged();
    if (SpService *store = sp()) {
        auto save = store->setString(hideModeKey, mode);
        co_await save;
    }
    // Only the copy of the mode is read once the write is done.
    LogUtils::printLog(tag, QStringLiteral("显示模式已更新: ") + mode);
}

QCoro::Task<void> LearningRecordController::toggleHideMode()
{
    const qsizetype at = kHideModes.indexOf(m_hideMode);
    // The remainder closes the circle: "russian" is at 2, and (2 + 1) % 3 = 0 gives "none". A mode
    // not in the list starts again from the first.
    const QString next = at < 0 ? kHideModes.first() : kHideModes.at((at + 1) % kHideModes.size());
    auto call = setHideMode(next);
    co_await call;
}

QCoro::Task<void> LearningRecordController::toggleHideTranslation()
{
    // Steps through all three modes rather than switching the translation alone: from "chinese" it
    // goes on to "russian", not back to "none".
    auto call = toggleHideMode();
    co_await call;
}

void LearningRecordController::chooseHideMode(const QString &mode) { launch(setHideMode(mode), QStringLiteral("保存显示模式失败"), false); }

void LearningRecordController::setCurrentWordIndex(int index)
{
    // Choosing the current word again is ignored too, so its speech is not cut off.
    if (index < 0 || index >= wordCount() || index == m_currentWordIndex)
        return;
    // Comes before the index moves, so the previous word is not heard over the new one.
    stopSpeaking();
    m_currentWordIndex = index;
    emit currentWordChanged();
}

void LearningRecordController::stopSpeaking()
{
    // Acts only if this controller has started speech since its last stop, so speech begun
    // elsewhere in the app is left alone. The exchange lowers the flag in the same step, which
    // makes a second call do nothing.
    if (!std::exchange(m_spoke, false))
        return;
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>())
        launch(tts->stop(), QStringLiteral("停止播放失败"), false);
}

std::optional<LearnedWordDto> LearningRecordController::getCurrentWord() const
{
    // The index can outlive its word: with index 30, a reload under a narrower filter that brings
    // 20 words leaves no current word until another is chosen or enough pages follow.
    if (m_currentWordIndex < 0 || m_currentWordIndex >= wordCount())
        return std::nullopt;
    return learnedWords().at(m_currentWordIndex);
}

QVariantMap LearningRecordController::currentWordView() const
{
    const std::optional<LearnedWordDto> word = getCurrentWord();
    return word ? wordView(*word) : QVariantMap();
}

void LearningRecordController::openWord(int index, bool largeScreen)
{
    if (index < 0 || index >= wordCount())
        return;
    // On a large screen choosing the word is enough; otherwise the detail page opens as well, even
    // if the word was already the current one.
    setCurrentWordIndex(index);
    if (largeScreen)
        return;
    zf::Router::instance().to(Routes::learningRecordDetail, QVariantMap{{QStringLiteral("wordIndex"), index}});
}

void LearningRecordController::speakCurrentWord()
{
    const std::optional<LearnedWordDto> word = getCurrentWord();
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (!word || !tts || word->word.trimmed().isEmpty())
        return;
    // Raised before the speech is launched, so a stop that comes right after it still reaches the
    // service.
    m_spoke = true;
    launch(tts->speak(word->word, QStringLiteral("ru")), QStringLiteral("播放发音失败"), false);
}

void LearningRecordController::goBack() { zf::Router::instance().back(); }

QString LearningRecordController::formatDateTime(const QVariant &time) const
{
    // QML may hand over a date or the text that wordView gives. Such text has no offset and is
    // read as local time; text that is no ISO date becomes an invalid time and shows as nothing.
    const QDateTime parsed = time.typeId() == QMetaType::QDateTime ? time.toDateTime()
                                                                   : QDateTime::fromString(time.toString(), Qt::ISODate);
    return learning_record_dates::formatDateTime(parsed, zf::Clock::instance().now());
}

QVariantMap LearningRecordController::wordView(const LearnedWordDto &word) const
{
    using namespace learning_record_dates;
    // Read once, so all texts of one word are measured against the same moment, even around
    // midnight.
    const QDateTime now = zf::Clock::instance().now();
    const auto optionalText = [](const std::optional<QString> &text) { return text.value_or(QString()); };
    const auto dated = [&now](const std::optional<QDateTime> &time) {
        // The namespace is spelled out because the class has a formatDateTime of its own, which
        // would be found first despite the using line above.
        return time && time->isValid() ? learning_record_dates::formatDateTime(*time, now) : QString();
    };
    return {
        {QStringLiteral("wordId"), word.wordId},
        {QStringLiteral("word"), word.word},
        {QStringLiteral("translation"), word.translation},
        {QStringLiteral("pronunciation"), optionalText(word.pronunciation)},
        {QStringLiteral("partOfSpeech"), optionalText(word.partOfSpeech)},
        {QStringLiteral("difficulty"), optionalText(word.difficulty)},
        {QStringLiteral("difficultyText"), word.difficulty ? difficultyText(*word.difficulty) : QString()},
        {QStringLiteral("examples"), optionalText(word.examples)},
        {QStringLiteral("exampleTranslation"), optionalText(word.exampleTranslation)},
        {QStringLiteral("tags"), word.tags},
        {QStringLiteral("learningMode"), word.learningMode},
        {QStringLiteral("learningModeText"), learningModeText(word.learningMode)},
        {QStringLiteral("wordbookId"), word.wordbookId},
        {QStringLiteral("wordbookTitle"), word.wordbookTitle},
        {QStringLiteral("memoryStage"), word.memoryStage},
        {QStringLiteral("isMastered"), word.isMastered},
        {QStringLiteral("masteryText"), word.isMastered ? QStringLiteral("已掌握") : QStringLiteral("学习中")},
        {QStringLiteral("firstLearnedAt"), localText(word.firstLearnedAt)},
        {QStringLiteral("lastLearnedAt"), localText(word.lastLearnedAt)},
        {QStringLiteral("nextReviewDate"), localText(word.nextReviewDate)},
        {QStringLiteral("firstLearnedText"), dated(word.firstLearnedAt)},
        {QStringLiteral("lastLearnedText"), dated(word.lastLearnedAt)},
        {QStringLiteral("nextReviewText"), dated(word.nextReviewDate)},
        {QStringLiteral("firstLearnedShort"), word.firstLearnedAt ? shortDate(*word.firstLearnedAt, now) : QString()},
        {QStringLiteral("lastLearnedShort"), word.lastLearnedAt ? shortDate(*word.lastLearnedAt, now) : QString()},
        {QStringLiteral("relativeTime"), relativeTime(word.lastLearnedAt, now)},
        {QStringLiteral("masteryProgress"), WordDetailController::getMasteryProgress(word)},
        {QStringLiteral("isRussianWord"), learned_word_facts::isRussianWord(word.word)},
        {QStringLiteral("masteryLabel"), learned_word_facts::masteryLevel(word).label},
        {QStringLiteral("masteryColor"), learned_word_facts::masteryLevel(word).color},
        {QStringLiteral("visibleTags"), learned_word_facts::visibleTags(word.tags)},
        // The detail page's statistics panel.
        {QStringLiteral("firstLearnedDetail"), word.firstLearnedAt ? WordDetailController::formatDateTime(*word.firstLearnedAt) : QString()},
        {QStringLiteral("lastLearnedDetail"), word.lastLearnedAt ? WordDetailController::formatDateTime(*word.lastLearnedAt) : QString()},
    };
}

std::shared_ptr<zf::Binding> learningRecordBinding()
{
    // The controller is built at the first lookup, not when the binding is made. The list's route
    // and the detail page's route both use this binding, so either one registers it.
    return zf::makeBinding([] {
        zf::Container::instance().lazyPut<LearningRecordController>([] { return std::make_unique<LearningRecordController>(); });
    });
}
