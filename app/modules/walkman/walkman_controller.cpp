/*
 * Runs the walkman page: it holds the word list, the current index and the playback state, and
 * gives a loader, a playback session, a playback manager, an index sync and a letter speller
 * access to them through callbacks. Words come from the loader into mergeWords, and the current
 * word is worked out from list and index on each read. The session is made in the constructor and
 * the other helpers in onInit, while the first load waits until after the page's first frame, so
 * many getters accept a helper that is still absent. State changes go out as signals, on which the
 * page and the word picker read again.
 */
#include "walkman_controller.h"

#include "base/next_frame.h"
#include "base/controller/assign_if_changed.h"

#include "walkman_pages.h"

#include "modules/feature_module.h"
#include "modules/word_learning/picker/walkman_word_picker_bottom_sheet_manager.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "global/services/app_audio_service.h"
#include "global/services/app_lifecycle_service.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/dialog_utils.h"
#include "widgets/word_query_opener.h"

#include "container.h"
#include "error_text.h"

#include <QQuickWindow>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace std::chrono_literals;

namespace {

const QString kTag = QStringLiteral("WalkmanController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// A pause of the framework's clock as a task, for whileAlive.
QCoro::Task<void> paused(std::chrono::milliseconds length) { co_await zf::delay(length); }

// Fills the fields by position, so the order here must stay that of WalkmanPickerWord: id, word,
// translation.
WalkmanPickerWord pickerWord(const WalkmanWord &word) { return {word.wordId, word.word, word.translation}; }

} // namespace

// ---- the picker's source ----

WalkmanPickerSource::WalkmanPickerSource(WalkmanController *controller) : m_controller(controller)
{
    // Four signals feed the one `changed`, so a single action can raise it more than once:
    // setCurrentIndex emits both currentIndexChanged and progressChanged.
    for (auto signal : {&WalkmanController::wordsChanged, &WalkmanController::isLoadingWordsChanged,
                        &WalkmanController::currentIndexChanged, &WalkmanController::progressChanged})
        connect(controller, signal, this, &WalkmanWordPickerSource::changed);
}

// Converts the whole list on each call, so a caller that loops should keep the result. Without a
// controller the list is empty.
QList<WalkmanPickerWord> WalkmanPickerSource::words() const
{
    QList<WalkmanPickerWord> list;
    if (m_controller)
        for (const WalkmanWord &word : m_controller->words())
            list << pickerWord(word);
    return list;
}
bool WalkmanPickerSource::isLoadingWords() const { return m_controller && m_controller->isLoadingWords(); }
int WalkmanPickerSource::currentIndex() const { return m_controller ? m_controller->currentIndex() : 0; }
std::optional<WalkmanPickerWord> WalkmanPickerSource::currentWord() const
{
    const std::optional<WalkmanWord> word = m_controller ? m_controller->currentWord() : std::nullopt;
    return word ? std::optional<WalkmanPickerWord>(pickerWord(*word)) : std::nullopt;
}
bool WalkmanPickerSource::hasMoreData() const { return m_controller && m_controller->hasMoreData(); }
bool WalkmanPickerSource::isLoadingNextPage() const { return m_controller && m_controller->isLoadingNextPage(); }
int WalkmanPickerSource::loadedWordCount() const { return m_controller ? m_controller->loadedWordCount() : 0; }
int WalkmanPickerSource::totalWordCount() const { return m_controller ? m_controller->totalWordCount() : 0; }
QString WalkmanPickerSource::bookName() const { return m_controller ? m_controller->bookName() : QString(); }
bool WalkmanPickerSource::hasSelectedBook() const { return m_controller && m_controller->hasSelectedBook(); }
QString WalkmanPickerSource::learningModeLabel() const { return m_controller ? m_controller->learningModeLabel() : QString(); }
QString WalkmanPickerSource::dataSourceLabel() const { return m_controller ? m_controller->dataSourceLabel() : QString(); }
QCoro::Task<void> WalkmanPickerSource::loadMoreWords()
{
    // Held in the coroutine's own frame: a QPointer turns null when its object is destroyed, and
    // nothing of this source is read after the await.
    QPointer<WalkmanController> controller = m_controller;
    if (controller)
        co_await controller->loadMoreWords();
}
QCoro::Task<void> WalkmanPickerSource::preloadAllWords()
{
    QPointer<WalkmanController> controller = m_controller;
    if (controller)
        co_await controller->preloadAllWords();
}
QCoro::Task<void> WalkmanPickerSource::jumpToWord(int index)
{
    QPointer<WalkmanController> controller = m_controller;
    if (controller)
        co_await controller->jumpToWord(index);
}
void WalkmanPickerSource::openWordbookSelector()
{
    if (m_controller)
        m_controller->openWordbookSelector();
}

// ---- the controller ----

WalkmanController::WalkmanController(QObject *parent) : BaseController(parent), m_speech(WalkmanSpeech::make())
{
    WalkmanPlaybackSession::Host host;
    // The explicit return type hands out m_words itself; left out, the lambda would return a copy
    // by value.
    host.words = [this]() -> const QList<WalkmanWord> & { return m_words; };
    host.currentIndex = [this] { return m_currentIndex; };
    host.setCurrentIndex = [this](int index) { setCurrentIndex(index); };
    host.currentWord = [this] { return currentWord(); };
    host.config = [this] { return config(); };
    host.playbackState = [this] { return m_playbackState; };
    host.setPlaybackState = [this](PlaybackState state) { setPlaybackState(state); };
    host.checkPreload = [this] { _checkPreload(); };
    host.launch = [this](QCoro::Task<void> task, std::function<void()> then, QString failure) {
        launch(std::move(task), std::move(then), std::move(failure), false);
    };
    // Made here and not in onInit, so that methods such as currentPlayOrderIndex can use m_session
    // without a null check even when onInit fails.
    m_session = new WalkmanPlaybackSession(m_speech.get(), std::move(host), this);
    // The shown position is looked up in the session's queue, so a new queue also means new
    // progress.
    connect(m_session, &WalkmanPlaybackSession::queueChanged, this, &WalkmanController::progressChanged);
}

WalkmanController::~WalkmanController() = default;

void WalkmanController::onInit()
{
    BaseController::onInit();
    // A throw part way leaves the helpers after it unmade. It is only logged, and the getters that
    // check for a helper then answer with defaults, such as a total of 0.
    try {
        m_configManager = std::make_unique<WalkmanConfigManager>();
        m_configManager->loadConfig();
        // Watched after loadConfig, so from here on a settings change reaches the page by this one
        // path. progressChanged goes out as well, because repeatText contains the repeat count.
        workers << zf::ever<WalkmanConfig>(m_configManager->config.bindable(), [this](const WalkmanConfig &) {
            emit configChanged();
            emit progressChanged();
        });

        WalkmanPlaybackManager::Callbacks playback;
        playback.onStartRotation = [this] { _startRotation(); };
        playback.onStopRotation = [this] { _stopRotation(); };
        playback.onPlaybackStateChanged = [this](PlaybackState state) { setPlaybackState(state); };
        playback.onPlaybackItemChanged = [this](PlaybackItemType item) {
            assignIfChanged(this, m_currentPlaybackItem, item, &WalkmanController::currentPlaybackItemChanged);
        };
        playback.onRepeatCountChanged = [this](int count) {
            m_currentRepeatCount = count;
            emit progressChanged();
        };
        playback.onNextWord = [this] { nextWord(); };
        playback.getCurrentWord = [this] { return currentWord(); };
        playback.getConfig = [this] { return config(); };
        playback.onLetterSpelling = [this](QString word, QString language) {
            return _handleLetterSpelling(std::move(word), std::move(language));
        };
        playback.onPreloadNextWord = [this] { _preloadNextWordAudio(); };
        m_playbackManager = new WalkmanPlaybackManager(m_speech.get(), std::move(playback), this);

        WalkmanIndexSyncManager::Callbacks sync;
        sync.getWords = [this]() -> const QList<WalkmanWord> & { return m_words; };
        // The reported index may no longer fit the list, for example after a change of book: with
        // 5 words, -1 and 5 are both dropped here. An index equal to the current one is dropped
        // too, so nothing is logged or emitted for it.
        sync.onWordIndexChanged = [this](int index) {
            if (index < 0 || index >= m_words.size() || index == m_currentIndex)
                return;
            log(QStringLiteral(" 同步当前单词: ") + QString::number(index));
            setCurrentIndex(index);
        };
        sync.onPlayingStateChanged = [this](bool playing) { m_session->onSessionPlayingChanged(playing); };
        sync.onRotationChanged = [this](bool playing) { playing ? _startRotation() : _stopRotation(); };
        m_indexSync = std::make_unique<WalkmanIndexSyncManager>(std::move(sync));

        m_letterSpelling = new WalkmanLetterSpellingService(m_speech.get(), this);
        // Comes after all three helpers exist. The index sync stays owned by the controller, and
        // the session gets only a plain pointer to it.
        m_session->attach(m_playbackManager, m_indexSync.get(), m_letterSpelling);

        WalkmanDataLoader::Callbacks loading;
        // The returned number of new words tells the loader whether a page brought anything that
        // was not already in the list.
        loading.onWordsLoaded = [this](const QList<WalkmanWord> &list) { return mergeWords(list); };
        loading.onLoadingChanged = [this](bool flag) { setLoadingWords(flag); };
        // The loader keeps these values in its own fields, which totalWordCount, hasMoreData and
        // isLoadingNextPage read directly. The arguments are therefore ignored here, and the
        // signal just makes readers ask again.
        loading.onTotalCountChanged = [this](int) { emit progressChanged(); };
        loading.onHasMoreDataChanged = [this](bool) { emit progressChanged(); };
        loading.onLoadingNextPageChanged = [this](bool) { emit progressChanged(); };
        loading.onNewWordsFinished = [this] { return _showSwitchToReviewDialog(); };
        loading.onWordsReady = [this] { _startAudioPreloading(); };
        loading.onBookChosen = [this] { resetForNewBook(); };
        m_dataLoader = new WalkmanDataLoader(std::move(loading), this);

        // The word picker finds the walkman here while the route lives.
        zf::Container::instance().put<WalkmanWordPickerSource>(std::make_unique<WalkmanPickerSource>(this));
        log(QStringLiteral(" 控制器初始化完成"));
    } catch (...) {
        log(QStringLiteral("控制器初始化失败: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanController::onReady()
{
    BaseController::onReady();
    // After the page's first frame: the route's arguments, then the first load.
    afterPageFrame([this] {
        // This step runs later than onReady, so the controller may have been closed in between.
        if (m_closed)
            return;
        // Searches the stack for the route that carries this controller instead of taking the top
        // one, since another page may have been opened by now. Without a match the loader gets an
        // invalid QVariant as its arguments.
        zf::RouteContext *own = nullptr;
        for (zf::RouteContext *route : zf::Router::instance().stack())
            if (route->controller() == this)
                own = route;
        if (m_dataLoader)
            launch(m_dataLoader->initDataFlow(own ? own->arguments() : QVariant()), QStringLiteral("加载单词失败: "), false);
    });
}

// Runs the step once, after the shown window's next frame or when a timer fires. Without a shown
// window there is no frame to wait for, and a timer of 0 ms still puts the step off until the
// caller has returned.
void WalkmanController::afterPageFrame(std::function<void()> step)
{
    QQuickWindow *window = NextFrame::shownWindow();
    if (!window) {
        timers.push_back(zf::Clock::instance().singleShot(0ms, this, std::move(step)));
        return;
    }
    // The window's next frame holds the page, which is made with its route; a window that draws
    // none (hidden meanwhile) goes on after the fallback, and whichever comes first runs the step.
    auto once = std::make_shared<std::function<void()>>(std::move(step));
    // The frame and the timer share one function. std::exchange empties it before the call, so the
    // later of the two finds nothing to run, even if it arrives while the step is still running.
    const auto run = [once] {
        if (auto pending = std::exchange(*once, {}))
            pending();
    };
    NextFrame::after(window, this, run);
    timers.push_back(zf::Clock::instance().singleShot(pageFrameFallback, this, run));
}

void WalkmanController::onClose()
{
    try {
        // Set before anything is torn down: _startRotation then refuses to start a timer, the
        // paging loop in preloadAllWords ends, and a page step still waiting does nothing.
        m_closed = true;
        // The session closes before the helpers are disposed, because it holds pointers to them
        // since attach.
        m_session->close();
        _stopRotation();
        if (m_playbackManager)
            m_playbackManager->dispose();
        if (m_indexSync)
            m_indexSync->dispose();
        if (m_letterSpelling)
            m_letterSpelling->dispose();
        log(QStringLiteral(" 控制器已清理"));
    } catch (...) {
        // A failed clean-up is only logged, so the base class is closed below in either case.
        LogUtils::printErrorStack(QStringLiteral("清理控制器失败: ") + zf::errorText(std::current_exception()), QString());
    }
    BaseController::onClose();
}

// ---- state ----

WalkmanConfig WalkmanController::config() const { return m_configManager ? m_configManager->value() : defaultWalkmanConfig; }

// Does no range check: callers either check the index themselves or rely on currentWord giving
// nothing for a bad one. The index is stored before the first signal, so a slot already reads the
// new word. An unchanged index emits nothing, which resetForNewBook has to work around.
void WalkmanController::setCurrentIndex(int index)
{
    if (index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit currentIndexChanged();
    emit currentWordChanged();
    emit progressChanged();
}

void WalkmanController::setPlaybackState(PlaybackState state)
{
    assignIfChanged(this, m_playbackState, state, &WalkmanController::playbackStateChanged);
}

void WalkmanController::setLoadingWords(bool loading)
{
    if (loading == m_isLoadingWords)
        return;
    m_isLoadingWords = loading;
    emit isLoadingWordsChanged();
    emit contentViewChanged();
}

QString WalkmanController::contentView() const
{
    // Loading comes first, so the view is "loading" even when words are already in the list. That
    // is why setLoadingWords also emits contentViewChanged.
    if (m_isLoadingWords)
        return QStringLiteral("loading");
    return m_words.isEmpty() ? QStringLiteral("empty") : QStringLiteral("player");
}

// Returns a copy, which stays valid when the list is later replaced or cleared. An empty list is a
// normal state and gives nothing silently, while an index outside a filled list is logged.
std::optional<WalkmanWord> WalkmanController::currentWord() const
{
    if (m_words.isEmpty())
        return std::nullopt;
    if (m_currentIndex < 0 || m_currentIndex >= m_words.size()) {
        log(QStringLiteral("currentWord 索引越界: ") + QString::number(m_currentIndex) + QLatin1Char('/') + QString::number(m_words.size()));
        return std::nullopt;
    }
    return m_words[m_currentIndex];
}

QVariantMap WalkmanController::currentWordView() const
{
    const std::optional<WalkmanWord> word = currentWord();
    return word ? word->toView() : QVariantMap();
}

QVariantList WalkmanController::wordsView() const
{
    QVariantList list;
    for (const WalkmanWord &word : m_words)
        list << word.toView();
    return list;
}

bool WalkmanController::hasMoreData() const { return m_dataLoader && m_dataLoader->hasMoreData; }
bool WalkmanController::isLoadingNextPage() const { return m_dataLoader && m_dataLoader->isLoadingNextPage; }
int WalkmanController::totalWordCount() const { return m_dataLoader ? m_dataLoader->totalCount : 0; }

// Position from 0 in the playback queue, found by word id, since the queue's order need not be
// that of the list. With the queue ids [c, a] and a as the current word the result is 1, whatever
// the index of a in the list. Without a queue, or with a word that is not in it, the list index is
// used.
int WalkmanController::currentPlayOrderIndex() const
{
    const std::optional<WalkmanWord> word = currentWord();
    if (word && !m_session->queueWordIds().isEmpty()) {
        const qsizetype position = m_session->queueWordIds().indexOf(word->wordId);
        return position >= 0 ? int(position) : m_currentIndex;
    }
    return m_currentIndex;
}

// Prefers the loader's total, which also covers pages still to be loaded: with 20 of 300 words
// loaded the result is 300. While that total is 0, the queue's size stands in, or the number of
// loaded words when there is no queue.
int WalkmanController::currentPlayOrderTotal() const
{
    const int total = totalWordCount();
    if (!m_session->queueWordIds().isEmpty())
        return total >= 1 ? total : int(m_session->queueWordIds().size());
    return total > 0 ? total : int(m_words.size());
}

QString WalkmanController::progressText() const
{
    return QString::number(currentPlayOrderIndex() + 1) + QStringLiteral(" / ") + QString::number(currentPlayOrderTotal());
}

double WalkmanController::progressFraction() const
{
    const int total = currentPlayOrderTotal();
    // A total of 0 would divide by zero, so it gives 0.0. The clamp holds the bar at full when the
    // position runs past the total. Index 4 of 20 words gives (4 + 1) / 20 = 0.25.
    return total == 0 ? 0.0 : std::clamp(double(currentPlayOrderIndex() + 1) / total, 0.0, 1.0);
}

QString WalkmanController::repeatText() const
{
    // The finished repeats are counted from 0 and shown from 1: a count of 0 with a repeatCount of
    // 3 reads "1 / 3".
    return QString::number(m_currentRepeatCount + 1) + QStringLiteral(" / ") + QString::number(config().repeatCount);
}

QString WalkmanController::dataSourceLabel() const
{
    const DataSourceType source = m_dataLoader ? m_dataLoader->dataSource : DataSourceType::newWords;
    if (source == DataSourceType::review)
        return QStringLiteral("复习词");
    if (source == DataSourceType::allWords)
        return QStringLiteral("全部单词");
    return QStringLiteral("新学词");
}

QString WalkmanController::learningModeLabel() const
{
    const LearningMode mode = m_dataLoader ? m_dataLoader->learningMode : LearningMode::traditional;
    return mode == LearningMode::traditional ? QStringLiteral("传统模式") : QStringLiteral("未知模式");
}

QString WalkmanController::bookName() const { return m_dataLoader ? m_dataLoader->bookName.value_or(QString()) : QString(); }

// An id that is set but empty counts as no book.
bool WalkmanController::hasSelectedBook() const
{
    return m_dataLoader && m_dataLoader->bookId && !m_dataLoader->bookId->isEmpty();
}

// Rounds before formatting, because formatting a half directly would depend on its binary value.
// The tiny addend lifts a product that lands just below a half. For 1.25 the sum is a little over
// 13.0, the floor is 13 and the text "1.3x".
QString WalkmanController::speedLabel(double speed)
{
    // One decimal, halves up: 0.75 reads 0.8, 1.25 reads 1.3.
    const double rounded = std::floor(speed * 10.0 + 0.5 + 1e-9) / 10.0;
    return QString::number(rounded, 'f', 1) + QLatin1Char('x');
}

// The first number of a pair is for the large layout, the second for the small one; entries
// without a pair, such as cardRadius, are the same in both.
QVariantMap WalkmanController::layoutMetrics(bool large)
{
    const auto pick = [large](int big, int small) { return large ? big : small; };
    return {{QStringLiteral("wordSize"), pick(48, 40)},
            {QStringLiteral("pronunciationSize"), pick(18, 16)},
            {QStringLiteral("translationSize"), pick(24, 20)},
            {QStringLiteral("exampleSize"), pick(18, 16)},
            {QStringLiteral("exampleTranslationSize"), pick(15, 14)},
            {QStringLiteral("cardRadius"), 32},
            {QStringLiteral("cardPadding"), pick(32, 24)},
            {QStringLiteral("exampleRadius"), 20},
            {QStringLiteral("progressRadius"), 24},
            {QStringLiteral("progressPadding"), pick(24, 20)},
            {QStringLiteral("progressTitleSize"), pick(15, 14)},
            {QStringLiteral("badgeSize"), pick(14, 13)},
            {QStringLiteral("barHeight"), pick(10, 8)},
            {QStringLiteral("repeatLabelSize"), pick(13, 12)},
            {QStringLiteral("controlIconSize"), pick(36, 32)},
            {QStringLiteral("playIconSize"), pick(40, 32)},
            {QStringLiteral("playPadding"), pick(20, 16)},
            {QStringLiteral("barInset"), pick(32, 24)},
            {QStringLiteral("barRadius"), 32},
            {QStringLiteral("controlRadius"), 20},
            {QStringLiteral("contentBottom"), pick(120, 100)},
            {QStringLiteral("emptyIconSize"), pick(120, 100)},
            {QStringLiteral("emptyTitleSize"), pick(24, 20)},
            {QStringLiteral("emptyHintSize"), pick(16, 14)},
            {QStringLiteral("sheetRadius"), 28},
            {QStringLiteral("sheetTitleSize"), pick(22, 20)}};
}

QVariantMap WalkmanController::configView() const
{
    // One copy serves the whole map, so the plain values and the labels made from them agree.
    const WalkmanConfig c = config();
    return {{QStringLiteral("repeatCount"), c.repeatCount},
            {QStringLiteral("showWordInfo"), c.showWordInfo},
            {QStringLiteral("autoPlayNext"), c.autoPlayNext},
            {QStringLiteral("playbackSpeed"), c.playbackSpeed},
            {QStringLiteral("wordInterval"), c.wordInterval},
            {QStringLiteral("spellLettersEnabled"), c.spellLettersEnabled},
            {QStringLiteral("skipExamples"), c.skipExamples},
            {QStringLiteral("onlyPlayWord"), c.onlyPlayWord},
            {QStringLiteral("repeatLabel"), QString::number(c.repeatCount) + QStringLiteral(" 次")},
            {QStringLiteral("speedLabel"), speedLabel(c.playbackSpeed)},
            {QStringLiteral("intervalLabel"), QString::number(c.wordInterval) + QStringLiteral(" 秒")}};
}

// Takes in a list from the loader and returns how many of its ids were not held before. A list no
// longer than the held one counts as a page, and its unknown words are appended; a longer one, or
// the first one, replaces the list. With 20 words held, a page of 20 with 5 known ids adds 15 and
// makes 35, while a list of 40 that contains the old 20 becomes the new list and returns 20.
int WalkmanController::mergeWords(const QList<WalkmanWord> &incoming)
{
    QSet<QString> known;
    for (const WalkmanWord &word : m_words)
        known.insert(word.wordId);
    int added = 0;
    if (!m_words.isEmpty() && incoming.size() <= m_words.size()) {
        for (const WalkmanWord &word : incoming) {
            if (known.contains(word.wordId))
                continue;
            // Recorded at once, so an id that comes twice in the same page is appended only once.
            known.insert(word.wordId);
            m_words << word;
            ++added;
        }
        // Nothing was appended, so no signal is sent. The replacing branch emits even with 0
        // added, as the texts or the order may differ.
        if (added == 0)
            return 0;
    } else {
        for (const WalkmanWord &word : incoming)
            if (!known.contains(word.wordId))
                ++added;
        m_words = incoming;
    }
    // The current index is not touched, since appending leaves the positions of held words as they
    // were. The current word is announced all the same: after a first load, index 0 points at a
    // word where there was none.
    emit wordsChanged();
    emit contentViewChanged();
    emit currentWordChanged();
    emit progressChanged();
    return added;
}

// Has to run before the new book's words arrive, or mergeWords could append them to those of the
// old book. Playback stops first, then the queue and the list are emptied.
void WalkmanController::resetForNewBook()
{
    m_session->stopPlayback();
    m_session->clearQueue();
    if (!m_words.isEmpty()) {
        m_words.clear();
        emit wordsChanged();
        emit contentViewChanged();
    }
    // No word has the index -1, so the call below gets past its equality check and emits even when
    // the index was already 0. The -1 itself is never announced.
    m_currentIndex = -1;
    setCurrentIndex(0);
}

// ---- playback ----

void WalkmanController::flingEnded(double velocity)
{
    // A negative velocity moves forward and a positive one back. A fling at or below the threshold
    // in either direction changes nothing.
    if (velocity < -flingVelocity)
        nextWord();
    else if (velocity > flingVelocity)
        previousWord();
}

QCoro::Task<void> WalkmanController::jumpToWord(int index)
{
    if (m_words.isEmpty()) {
        log(QStringLiteral(" 单词列表为空，无法跳转"));
        co_return;
    }
    if (index < 0) {
        log(QStringLiteral(" 索引无效: ") + QString::number(index));
        co_return;
    }
    // The target may lie on a page not loaded yet: with 20 words loaded and more to come, index 50
    // loads the rest first. An index within the list skips this wait.
    if (index >= m_words.size() && hasMoreData()) {
        log(QStringLiteral("索引超出范围，预加载全部单词"));
        if (!co_await whileAlive(preloadAllWords()))
            co_return;
    }
    // Checked again, because preloading can stop early on a failed page. If only 40 words are
    // there by then, index 50 is just logged and the current word stays.
    if (index < m_words.size())
        m_session->switchToWordIndex(index);
    else
        log(QStringLiteral(" 索引超出总量: ") + QString::number(index) + QLatin1Char('/') + QString::number(m_words.size()));
}

// ---- words ----

QCoro::Task<void> WalkmanController::loadMoreWords()
{
    // Without a loader the await is skipped and only the signal goes out. When whileAlive reports
    // the controller as gone, the method leaves before it touches a member.
    if (m_dataLoader && !co_await whileAlive(m_dataLoader->loadNextPage()))
        co_return;
    emit progressChanged();
}

QCoro::Task<void> WalkmanController::preloadAllWords()
{
    // The loader ends paging on an empty page, a page of words already loaded and the book's
    // end; a page that failed (rolled back, nothing added) ends this pass too, so a broken
    // network does not keep it asking.
    while (m_dataLoader && m_dataLoader->hasMoreData && !m_closed) {
        // Taken before the await, since the page reaches m_words through mergeWords while this
        // coroutine is waiting.
        const int before = int(m_words.size());
        if (!co_await whileAlive(m_dataLoader->loadNextPage()) || int(m_words.size()) == before)
            co_return;
        // Gives the event loop a turn between pages, so a long book does not hold up drawing and
        // input.
        if (!co_await whileAlive(paused(10ms)))
            co_return;
    }
}

void WalkmanController::openWordbookSelector()
{
    if (m_dataLoader)
        launch(m_dataLoader->openWordbookSelector(), QStringLiteral("打开词书选择失败: "), false);
}

void WalkmanController::openWordPicker()
{
    // With no words there is nothing to pick, so the book choice opens instead. Otherwise the
    // picker draws its words from the source that onInit put into the container.
    if (m_words.isEmpty())
        openWordbookSelector();
    else
        WalkmanWordPickerBottomSheetManager::_instance().open();
}

void WalkmanController::openStudySettings() { zf::Router::instance().to(Routes::studySettings); }

void WalkmanController::tapWord()
{
    const std::optional<WalkmanWord> word = currentWord();
    if (!word)
        return;
    LogUtils::printLog(QStringLiteral("WalkmanPage"), QStringLiteral("点击查询单词: ") + word->word);
    WordQueryOpener::instance().open(word->word);
}

void WalkmanController::_checkPreload()
{
    if (m_dataLoader)
        m_dataLoader->checkPreload(m_currentIndex, int(m_words.size()));
}

QCoro::Task<void> WalkmanController::_handleLetterSpelling(QString word, QString language)
{
    return m_session->handleLetterSpelling(std::move(word), std::move(language));
}

void WalkmanController::_preloadNextWordAudio()
{
    // Wraps from the last word to the first: with 20 words, index 19 gives (19 + 1) % 20 = 0. The
    // check for an empty list also keeps the modulo from dividing by zero.
    if (m_dataLoader && !m_words.isEmpty())
        m_dataLoader->preloadNextWordAudio(m_words[(m_currentIndex + 1) % int(m_words.size())]);
}

void WalkmanController::_startAudioPreloading()
{
    if (m_dataLoader)
        m_dataLoader->startAudioPreloading(m_words);
}

QCoro::Task<void> WalkmanController::_showSwitchToReviewDialog()
{
    // The answer has two layers: the outer one is empty when the controller went away during the
    // wait, the inner one when the dialog closed without a choice. Only an explicit yes goes on to
    // the review words.
    const auto answer = co_await whileAlive(DialogUtils::showConfirmDialog(
        QStringLiteral("切换到复习模式"), QStringLiteral("恭喜你完成了今天的新学任务！\n\n是否切换到复习模式，复习已学单词？"), {},
        QStringLiteral("今日新学任务已完成"), QStringLiteral("取消"), false, false));
    // The dialog is closed: the review words load on their own, the call ends here.
    if (answer && answer->value_or(false) && m_dataLoader)
        launch(m_dataLoader->switchToReviewMode(), QStringLiteral("切换到复习模式失败: "), false);
}

// ---- settings ----

void WalkmanController::updateConfig(const WalkmanConfig &newConfig)
{
    try {
        // Copied before the manager stores the new settings; read afterwards, it would equal them
        // and no difference would be found.
        const WalkmanConfig previous = config();
        m_configManager->updateConfig(newConfig);
        // While idle or paused the settings are stored, but nothing is restarted.
        if (m_playbackState != PlaybackState::playing)
            return;
        // These three decide which items a queue holds and how often, so a running queue no longer
        // fits. If the speed changed as well, this one restart covers both. A changed word
        // interval, spelling or auto-play setting restarts nothing.
        if (previous.skipExamples != newConfig.skipExamples || previous.repeatCount != newConfig.repeatCount
            || previous.onlyPlayWord != newConfig.onlyPlayWord) {
            log(QStringLiteral("检测到队列配置变化，重新构建播放队列"));
            m_session->restartWithNewConfig();
        } else if (previous.playbackSpeed != newConfig.playbackSpeed) {
            log(QStringLiteral("检测到播放速度变化: ") + QString::number(previous.playbackSpeed) + QStringLiteral(" -> ")
                + QString::number(newConfig.playbackSpeed));
            // The local loop speaks its next item at the new speed by itself; the session's queue
            // carries its speed, so it starts again at the current word.
            if (!m_playbackManager->localLoop)
                m_session->restartWithNewConfig();
        }
    } catch (...) {
        log(QStringLiteral("更新配置失败: ") + zf::errorText(std::current_exception()));
    }
}

void WalkmanController::applyChange(const WalkmanConfig::Changes &changes)
{
    // A slider reports each division once; a report of the value already set changes nothing.
    const WalkmanConfig changed = config().copyWith(changes);
    // Without this check, setting the same value again would write the settings and show the toast
    // once more.
    if (changed != config())
        updateConfig(changed);
}

// Only the named field is set and the others stay empty, so copyWith keeps their current values.
// The cast cuts off the fraction: 2.9 becomes 2.
void WalkmanController::setRepeatCount(double value) { applyChange({.repeatCount = int(value)}); }
void WalkmanController::setPlaybackSpeed(double value) { applyChange({.playbackSpeed = value}); }
void WalkmanController::setWordInterval(double value) { applyChange({.wordInterval = int(value)}); }
void WalkmanController::setAutoPlayNext(bool value) { applyChange({.autoPlayNext = value}); }
void WalkmanController::setSpellLettersEnabled(bool value) { applyChange({.spellLettersEnabled = value}); }
void WalkmanController::setSkipExamples(bool value) { applyChange({.skipExamples = value}); }
void WalkmanController::setOnlyPlayWord(bool value) { applyChange({.onlyPlayWord = value}); }
// Skips applyChange, so the defaults are saved and the toast appears even when nothing differs. It
// also resets showWordInfo, which Changes cannot carry.
void WalkmanController::resetConfig() { updateConfig(defaultWalkmanConfig); }

// ---- rotation ----

void WalkmanController::_startRotation()
{
    // Ends a running timer first; two at once would turn the record at double speed.
    _stopRotation();
    if (m_closed)
        return;
    m_rotationTimer = zf::Clock::instance().periodic(rotationTick, this, [this] {
        // The timer keeps ticking in the background but leaves the angle alone, so the record goes
        // on from the same place when the app returns.
        if (_shouldPauseAnimation())
            return;
        // Keeps the angle below 360: with a step of 1, 359.5 goes on to 0.5.
        m_recordRotation = std::fmod(m_recordRotation + rotationStep, 360.0);
        emit recordRotationChanged();
    });
    timers.push_back(m_rotationTimer);
}

// Leaves the angle as it is, so the next start turns on from there. Calling it with no timer
// running is part of normal use, as _startRotation does so each time.
void WalkmanController::_stopRotation()
{
    m_rotationTimer.cancel();
    m_rotationTimer = {};
}

bool WalkmanController::_shouldPauseAnimation() const
{
    try {
        // The service may not be registered. In that case, as after an exception, the record keeps
        // turning.
        const auto *lifecycle = zf::Container::instance().tryFind<AppLifecycleService>();
        return lifecycle && lifecycle->lifecycleState.value() != AppLifecycleState::resumed;
    } catch (...) {
        return false;
    }
}

// ---- route ----

std::shared_ptr<zf::Binding> walkmanBinding()
{
    return zf::makeBinding([] {
        // Registers a factory, so the controller is built when it is first asked for and not when
        // the binding runs.
        zf::Container::instance().lazyPut<WalkmanController>([] { return std::make_unique<WalkmanController>(); });
    });
}

ZORKAMO_FEATURE_ROUTES(walkman)
{
    // The route reaches its controller through controllerOf, and onReady relies on that link to
    // find its own route and arguments.
    return {zf::RouteEntry{Routes::walkman, WalkmanPages::WalkmanPage, {walkmanBinding()}, controllerOf<WalkmanController>(), {}}};
}
