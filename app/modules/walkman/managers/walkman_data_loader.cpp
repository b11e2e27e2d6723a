/*
 * Fetches the walkman's words page by page in coroutines and hands them on through the callbacks
 * in m_cb, each of which may be unset. initDataFlow settles the book and the page size, then
 * loadWords gets page 1; checkPreload starts loadNextPage as playback nears the end of what is
 * loaded. Both loads ask the study plan, or go through loadAllWordsFirst and loadAllWordsNext when
 * dataSource is allWords. They share currentPage, hasMoreData and m_list, and compare m_list with
 * the number they started with after a wait, so that a late reply can't touch a newer list. The
 * audio preloading at the end is independent of the paging.
 */
#include "walkman_data_loader.h"

#include "modules/study_plan/wordbook_selector_controller.h"

#include "base/api/vocabulary_api.h"
#include "base/controller/while_alive.h"
#include "global/services/learning_goal_service.h"
#include "speech/tts_preload_manager.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"

#include <QPointer>

namespace {

const QString kTag = QStringLiteral("WalkmanDataLoader");

// Lets the optional fields of a word mean "present": an empty text becomes nullopt.
std::optional<QString> nonEmpty(const QString &text) { return text.isEmpty() ? std::nullopt : std::optional<QString>(text); }

// Accepts only a value stored as a QString: a missing key or a number such as 42 gives nullopt,
// with no conversion. An empty string does pass, which is why the callers test bookId for
// isEmpty() as well as for a value.
std::optional<QString> textArgument(const QVariantMap &map, const QString &key)
{
    const QVariant value = map.value(key);
    if (!value.isValid() || value.typeId() != QMetaType::QString)
        return std::nullopt;
    return value.toString();
}

} // namespace

WalkmanDataLoader::WalkmanDataLoader(Callbacks callbacks, QObject *parent) : QObject(parent), m_cb(std::move(callbacks)) {}

// Everything except review reads as new words, allWords included; loadWords asks for the label
// only on its study-plan branch, where allWords can't occur.
QString WalkmanDataLoader::sourceLabel() const
{
    return learningModeLabel(learningMode)
           + (dataSource == DataSourceType::review ? QStringLiteral("复习词") : QStringLiteral("新学词"));
}

// Reads dataSource and the book at the time of the call, so a reply has to be converted while they
// still describe the list it was asked for. The word's learningMode is a text for the kind of
// words, unlike the loader's own learningMode, which is the enum sent to the server.
WalkmanWord WalkmanDataLoader::fromTodayWord(const TodayWordDto &word) const
{
    WalkmanWord w;
    w.wordId = word.id;
    w.word = word.word;
    w.translation = word.translation;
    w.pronunciation = nonEmpty(word.pronunciation);
    w.examples = nonEmpty(word.exampleSentence);
    w.exampleTranslation = nonEmpty(word.exampleTranslation);
    w.learningMode = dataSource == DataSourceType::review ? QStringLiteral("review") : QStringLiteral("new");
    w.wordbookId = bookId.value_or(QString());
    w.wordbookTitle = bookName.value_or(QString());
    return w;
}

// The optional texts are taken over as they are, without the nonEmpty step of fromTodayWord, and
// the kind is "all" whatever dataSource says.
WalkmanWord WalkmanDataLoader::fromWordbookRow(const RussianWordDto &word) const
{
    WalkmanWord w;
    w.wordId = word.wordId;
    w.word = word.word;
    w.translation = word.translation;
    w.pronunciation = word.pronunciation;
    w.examples = word.examples;
    w.exampleTranslation = word.exampleTranslation;
    w.learningMode = QStringLiteral("all");
    w.wordbookId = bookId.value_or(QString());
    w.wordbookTitle = bookName.value_or(QString());
    return w;
}

QList<WalkmanWord> WalkmanDataLoader::convert(const QList<TodayWordDto> &words) const
{
    QList<WalkmanWord> out;
    for (const TodayWordDto &word : words)
        out << fromTodayWord(word);
    return out;
}

QList<WalkmanWord> WalkmanDataLoader::convert(const QList<RussianWordDto> &words) const
{
    QList<WalkmanWord> out;
    for (const RussianWordDto &word : words)
        out << fromWordbookRow(word);
    return out;
}

// Stores the value before calling back, so a listener that reads hasMoreData sees the new one. The
// callback runs on each call, even when the value stays the same.
void WalkmanDataLoader::setHasMoreData(bool value)
{
    hasMoreData = value;
    if (m_cb.onHasMoreDataChanged)
        m_cb.onHasMoreDataChanged(value);
}

// Writes the four selection fields only once a complete choice has been read. A selector closed
// without one returns false and leaves the current book, mode and source as they were.
QCoro::Task<bool> WalkmanDataLoader::runSelector()
{
    const auto result = co_await whileAlive(this, WordbookSelectorPage::show());
    if (!result)
        co_return false;
    const std::optional<WordbookSelection> chosen = WordbookSelection::fromResult(*result);
    if (!chosen)
        co_return false;
    bookId = chosen->bookId;
    bookName = chosen->bookName;
    learningMode = chosen->learningMode;
    dataSource = chosen->dataSource;
    co_return true;
}

QCoro::Task<void> WalkmanDataLoader::initDataFlow(QVariant routeArguments)
{
    // A map without a text under "bookId" clears any book set before, which leads to the selector
    // below; arguments of another type leave the book alone.
    if (routeArguments.typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = routeArguments.toMap();
        bookId = textArgument(map, QStringLiteral("bookId"));
        bookName = textArgument(map, QStringLiteral("bookName"));
    }
    try {
        const int goal = LearningGoalService::getDailyGoal();
        LogUtils::printLog(kTag, QStringLiteral("读取每日学习目标: ") + QString::number(goal));
        // The daily goal serves as page size: a goal of 30 loads 30 words at a time, while 0 gives
        // defaultPageSize, 20. A goal that can't be read gives the default as well, so it never
        // stops the first load. This has to be settled before loadWords sends pageSize.
        pageSize = goal > 0 ? goal : defaultPageSize;
    } catch (...) {
        pageSize = defaultPageSize;
    }
    // Only an empty outcome of whileAlive returns here. A selector that ended with false goes on
    // to the test below, which shows the warning to choose a book.
    if ((!bookId || bookId->isEmpty()) && !co_await whileAlive(this, runSelector()))
        co_return;
    if (bookId && !bookId->isEmpty())
        co_await loadWords();
    else
        ToastUtils::showWarning(QStringLiteral("请先选择词书"));
}

// Starts a list from page 1 for the current book and dataSource. Set those first: they are read
// here, before the reply comes. The loading state raised at the top is lowered at the end, or
// before the new-words dialog, unless a newer list has taken it over.
QCoro::Task<void> WalkmanDataLoader::loadWords()
{
    if (m_cb.onLoadingChanged)
        m_cb.onLoadingChanged(true);
    currentPage = 1;
    // A later first load (another book, the review words) takes the list over: this one's reply
    // then changes nothing, the loading state included.
    const quint64 list = ++m_list;
    // A next page still under way belongs to the old list and will return without clearing this
    // flag. If it stayed set, loadNextPage would refuse every later call.
    if (isLoadingNextPage) {
        isLoadingNextPage = false;
        if (m_cb.onLoadingNextPageChanged)
            m_cb.onLoadingNextPageChanged(false);
    }
    // The list before may have ended with false, and loadNextPage does nothing while it is false.
    setHasMoreData(true);
    try {
        // Thrown rather than returned, so a missing book takes the same path as a failed request:
        // log, toast and end of the loading state.
        if (!bookId || bookId->isEmpty())
            throw std::runtime_error("bookId 缺失");
        if (dataSource == DataSourceType::allWords) {
            // loadAllWordsFirst reports its own failures and then returns normally, so control
            // still reaches the end of this method, where the loading state is lowered.
            if (!co_await whileAlive(this, loadAllWordsFirst(list)) || list != m_list)
                co_return;
        } else {
            const QString label = sourceLabel();
            const auto answer = co_await whileAlive(this, studyPlanApi.getWords(*bookId, dataSource == DataSourceType::review,
                                                                                learningModeServerName(learningMode),
                                                                                currentPage, pageSize));
            if (!answer || list != m_list)
                co_return;
            const TodayWordsPage &page = *answer;
            if (!page.words.isEmpty()) {
                const int count = int(page.words.size());
                if (m_cb.onWordsLoaded)
                    m_cb.onWordsLoaded(convert(page.words));
                totalCount = page.total;
                if (m_cb.onTotalCountChanged)
                    m_cb.onTotalCountChanged(totalCount);
                // On page 1 the count is all that is loaded so far: 20 words of 50 leave more to
                // fetch, 20 of 20 don't.
                setHasMoreData(count < totalCount);
                LogUtils::printLog(kTag, QStringLiteral("首次加载") + label + QStringLiteral("成功: ") + QString::number(count)
                                             + QLatin1Char('/') + QString::number(totalCount) + QStringLiteral(" 个"));
                // Called last, when the listener already has the words, the total and the has-more
                // state.
                if (m_cb.onWordsReady)
                    m_cb.onWordsReady();
                ToastUtils::showSuccess(QStringLiteral("已加载 ") + QString::number(count) + QStringLiteral(" 个") + label
                                        + QStringLiteral("/共 ") + QString::number(totalCount));
            } else if (dataSource == DataSourceType::newWords) {
                // The dialog waits for the learner; the first load is over meanwhile.
                if (m_cb.onLoadingChanged)
                    m_cb.onLoadingChanged(false);
                if (m_cb.onNewWordsFinished)
                    co_await m_cb.onNewWordsFinished();
                // Skips the lowering at the end of the method, which has already been done above.
                // A second one could end the loading state of a list started while the dialog was
                // open.
                co_return;
            } else {
                ToastUtils::showWarning(QStringLiteral("暂无可复习的单词"));
            }
        }
    } catch (...) {
        // Logged before the check of the list, so a failure of an outdated request leaves a trace
        // but shows no toast.
        LogUtils::printLog(kTag, QStringLiteral("加载单词失败: ") + zf::errorText(std::current_exception()));
        if (list != m_list)
            co_return;
        ToastUtils::showError(QStringLiteral("加载失败，请重试"));
    }
    // A callback run above may itself have started another first load, whose loading state must
    // not be ended here.
    if (list != m_list)
        co_return;
    if (m_cb.onLoadingChanged)
        m_cb.onLoadingChanged(false);
}

// First page of the whole book. Exceptions are caught here, which keeps loadWords from showing a
// second toast for the same failure. `list` is the number loadWords drew for this load.
QCoro::Task<void> WalkmanDataLoader::loadAllWordsFirst(quint64 list)
{
    try {
        // Lives in the coroutine's frame, so it outlasts the wait for the reply.
        VocabularyApi api;
        const auto answer = co_await whileAlive(this, api.getWordbookWords(currentPage, pageSize, *bookId));
        if (!answer || list != m_list)
            co_return;
        const auto &reply = *answer;
        if (!reply.data) {
            ToastUtils::showError(QStringLiteral("加载失败"));
            co_return;
        }
        const Json &body = *reply.data;
        if (!body.is_object())
            co_return;
        const auto code = body.find("code");
        // A reply without "code" is accepted. One that has it must carry the integer 2000: the
        // string "2000" or any other number counts as a failure.
        if (code != body.end() && !(code->is_number_integer() && code->get<qint64>() == 2000)) {
            const auto message = body.find("message");
            // The server's own message is shown if it is a non-empty string, else the fixed text.
            ToastUtils::showError(message != body.end() && message->is_string() && !message->get<std::string>().empty()
                                      ? QString::fromStdString(message->get<std::string>())
                                      : QStringLiteral("加载失败"));
            co_return;
        }
        const auto data = body.find("data");
        // A missing "data" and an explicit null are treated alike, before fromJson is given the
        // value.
        if (data == body.end() || data->is_null()) {
            ToastUtils::showError(QStringLiteral("数据格式错误"));
            co_return;
        }
        const WordbookWordsResponse page = WordbookWordsResponse::fromJson(*data);
        if (page.words.isEmpty()) {
            ToastUtils::showWarning(QStringLiteral("词书暂无单词"));
            co_return;
        }
        const int count = int(page.words.size());
        if (m_cb.onWordsLoaded)
            m_cb.onWordsLoaded(convert(page.words));
        totalCount = page.totalCount;
        if (m_cb.onTotalCountChanged)
            m_cb.onTotalCountChanged(totalCount);
        setHasMoreData(count < totalCount);
        LogUtils::printLog(kTag, QStringLiteral("首次加载全部单词成功: ") + QString::number(count) + QLatin1Char('/')
                                     + QString::number(totalCount) + QStringLiteral(" 个"));
        if (m_cb.onWordsReady)
            m_cb.onWordsReady();
        ToastUtils::showSuccess(QStringLiteral("已加载 ") + QString::number(count) + QStringLiteral(" 个单词/共 ")
                                + QString::number(totalCount));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载词书所有单词失败: ") + zf::errorText(std::current_exception()));
        if (list == m_list)
            ToastUtils::showError(QStringLiteral("加载失败，请重试"));
    }
}

// Fetches the page after currentPage. The page number is raised before the request and taken back
// when the request throws, so the next call asks for the same page again: if page 3 fails,
// currentPage returns to 2.
QCoro::Task<void> WalkmanDataLoader::loadNextPage()
{
    // The second test matters because checkPreload can call again while a page is on its way;
    // without it, that call would raise currentPage again and skip ahead.
    if (!hasMoreData || isLoadingNextPage)
        co_return;
    isLoadingNextPage = true;
    if (m_cb.onLoadingNextPageChanged)
        m_cb.onLoadingNextPageChanged(true);
    // Remembered before the first wait, to tell afterwards whether loadWords has started another
    // list.
    const quint64 list = m_list;
    currentPage += 1;
    if (!bookId || bookId->isEmpty()) {
        // No book: nothing to page through.
        setHasMoreData(false);
    } else {
        if (dataSource == DataSourceType::allWords) {
            // Whether the list is still the current one is checked after this block, for this
            // branch too.
            if (!co_await whileAlive(this, loadAllWordsNext(list)))
                co_return;
        } else {
            try {
                const auto answer = co_await whileAlive(this, studyPlanApi.getWords(*bookId, dataSource == DataSourceType::review,
                                                                                    learningModeServerName(learningMode),
                                                                                    currentPage, pageSize));
                if (!answer || list != m_list)
                    co_return;
                const TodayWordsPage &page = *answer;
                if (!page.words.isEmpty()) {
                    const int count = int(page.words.size());
                    // The listener knows which words are new and answers their number; without a
                    // listener the whole page counts as new.
                    const int added = m_cb.onWordsLoaded ? m_cb.onWordsLoaded(convert(page.words)) : count;
                    if (added == 0) {
                        // The study plan sends no page number: a page of words already loaded
                        // means the day's words are all here.
                        setHasMoreData(false);
                        LogUtils::printLog(kTag, QStringLiteral("没有更多单词了"));
                    } else {
                        setHasMoreData(count < totalCount);
                        LogUtils::printLog(kTag, QStringLiteral("加载下一页成功: 新增 ") + QString::number(count) + QStringLiteral(" 个，总共 ")
                                                     + QString::number(totalCount) + QStringLiteral(" 个"));
                    }
                } else {
                    setHasMoreData(false);
                    LogUtils::printLog(kTag, QStringLiteral("没有更多单词了"));
                }
            } catch (...) {
                LogUtils::printLog(kTag, QStringLiteral("加载下一页失败: ") + zf::errorText(std::current_exception()));
                // Must precede the step back: a newer list has set currentPage to 1, and lowering
                // it would make it 0. hasMoreData stays as it is, so the page can be tried again.
                if (list != m_list)
                    co_return;
                currentPage -= 1;
            }
        }
    }
    if (list != m_list)
        co_return; // a first load since has the paging
    isLoadingNextPage = false;
    if (m_cb.onLoadingNextPageChanged)
        m_cb.onLoadingNextPageChanged(false);
}

// Next page of the whole book. Problems are logged or passed over without a toast. A reply without
// a usable body or an exception steps currentPage back for another try, while a refused or empty
// reply ends the paging.
QCoro::Task<void> WalkmanDataLoader::loadAllWordsNext(quint64 list)
{
    try {
        VocabularyApi api;
        const auto answer = co_await whileAlive(this, api.getWordbookWords(currentPage, pageSize, *bookId));
        if (!answer || list != m_list)
            co_return;
        const auto &reply = *answer;
        if (!reply.data || !reply.data->is_object()) {
            // Nothing came: the same page is asked again next time.
            currentPage -= 1;
            co_return;
        }
        const Json &body = *reply.data;
        const auto code = body.find("code");
        const auto data = body.find("data");
        // The server did answer, but without usable data, so paging stops here until loadWords
        // sets hasMoreData again; currentPage is not stepped back.
        if ((code != body.end() && !(code->is_number_integer() && code->get<qint64>() == 2000)) || data == body.end()
            || data->is_null()) {
            setHasMoreData(false);
            co_return;
        }
        const WordbookWordsResponse page = WordbookWordsResponse::fromJson(*data);
        if (page.words.isEmpty()) {
            setHasMoreData(false);
            LogUtils::printLog(kTag, QStringLiteral("没有更多单词了"));
            co_return;
        }
        const int added = m_cb.onWordsLoaded ? m_cb.onWordsLoaded(convert(page.words)) : int(page.words.size());
        // Both must hold: if the server announces another page but this one brought only words
        // already loaded, added is 0 and the paging ends.
        setHasMoreData(page.hasNext && added > 0);
        LogUtils::printLog(kTag, QStringLiteral("加载下一页全部单词成功: 新增 ") + QString::number(page.words.size()) + QStringLiteral(" 个"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载下一页全部单词失败: ") + zf::errorText(std::current_exception()));
        if (list == m_list)
            currentPage -= 1;
    }
}

// Starts the next page early, by one of two rules: at the 15th word of a page, or when few loaded
// words are left. `index` counts from 0.
void WalkmanDataLoader::checkPreload(int index, int loadedCount)
{
    // pageSize is a public field; the last test also keeps the modulo below from dividing by zero.
    if (!hasMoreData || isLoadingNextPage || pageSize <= 0)
        return;
    // The double modulo keeps the result within 0 to pageSize - 1 for a negative index too. With
    // pageSize 20, index 34 gives 14, the 15th word of its page, and -1 gives 19. Pages of fewer
    // than 15 words never match and rely on the rule below.
    const int inPage = ((index % pageSize) + pageSize) % pageSize;
    if (inPage + 1 == 15) {
        LogUtils::printLog(kTag, QStringLiteral("到达第15个，预加载下一页"));
        // Not awaited: the QCoro task starts at once and runs on by itself. It sets
        // isLoadingNextPage before its first wait, so the next check already sees it.
        loadNextPage();
        return;
    }
    // The word at `index` is counted as left: with 20 loaded words, index 15 gives 5 and starts
    // the load.
    const int left = loadedCount - index;
    if (left <= 5) {
        LogUtils::printLog(kTag, QStringLiteral("剩余 ") + QString::number(left) + QStringLiteral(" 个单词，开始预加载下一页"));
        loadNextPage();
    }
}

// Keeps the book and the learning mode. The source has to change first because loadWords chooses
// its request by it.
QCoro::Task<void> WalkmanDataLoader::switchToReviewMode()
{
    dataSource = DataSourceType::review;
    co_await loadWords();
}

QCoro::Task<void> WalkmanDataLoader::openWordbookSelector()
{
    const auto chosen = co_await whileAlive(this, runSelector());
    // Unlike in initDataFlow, a selector closed without a choice ends here as well, and the
    // current list plays on.
    if (!chosen || !*chosen)
        co_return;
    // Must come before loadWords: onWordsLoaded merges into the words the listener holds, so this
    // is its moment to deal with those of the old book.
    if (m_cb.onBookChosen)
        m_cb.onBookChosen();
    co_await loadWords();
}

// Gives up to four items in a fixed order, the word itself first. The order matters to
// startAudioPreloading, which marks only the first items as urgent. A word with a translation but
// no example gives two items, "ru" then "zh".
QList<QVariantMap> WalkmanDataLoader::preloadItems(const WalkmanWord &word)
{
    QList<QVariantMap> items;
    const auto add = [&items](const QString &text, const char *language) {
        if (!text.isEmpty())
            items << QVariantMap{{QStringLiteral("text"), text}, {QStringLiteral("language"), QString::fromLatin1(language)}};
    };
    add(word.word, "ru");
    add(word.translation, "zh");
    add(word.examples.value_or(QString()), "ru");
    add(word.exampleTranslation.value_or(QString()), "zh");
    return items;
}

// Queues the audio of the first words of a list, at most preloadCount of them, so up to 48 items
// for 12 words. It is a mere help to playback: a missing preloader ends it quietly and an
// exception is only logged.
void WalkmanDataLoader::startAudioPreloading(const QList<WalkmanWord> &words)
{
    if (words.isEmpty())
        return;
    try {
        LogUtils::printLog(kTag, QStringLiteral("开始预加载随身听音频数据"));
        QList<QVariantMap> items;
        for (int i = 0; i < std::min<int>(preloadCount, int(words.size())); ++i)
            items << preloadItems(words[i]);
        auto *preloader = zf::Container::instance().tryFind<TtsPreloadManager>();
        if (items.isEmpty() || !preloader)
            return;
        // immediatePreloads counts items, not words: with four items per word, the first 5 are the
        // whole first word and the Russian text of the second.
        preloader->preloadLearningWords(items, immediatePreloads);
        LogUtils::printLog(kTag, QStringLiteral("预加载启动: ") + QString::number(items.size()) + QStringLiteral(" 个音频任务（前")
                                     + QString::number(immediatePreloads) + QStringLiteral("个高优先级）"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("预加载音频异常: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanDataLoader::preloadNextWordAudio(const WalkmanWord &word)
{
    try {
        const QList<QVariantMap> items = preloadItems(word);
        auto *preloader = zf::Container::instance().tryFind<TtsPreloadManager>();
        if (items.isEmpty() || !preloader)
            return;
        // Passing the full count puts all items of this one word in the high-priority part, where
        // startAudioPreloading limits it to immediatePreloads.
        preloader->preloadLearningWords(items, int(items.size()));
        LogUtils::printLog(kTag, QStringLiteral("动态预加载下一个单词: ") + QString::number(items.size()) + QStringLiteral(" 个音频任务"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("动态预加载异常: ") + zf::errorText(std::current_exception()));
    }
}
