/*
 * Runs the article page: it takes the article from the route, loads it, splits it into paragraphs
 * and hands those to the read-aloud helper, while a second helper handles follow-reading. Swipes
 * step through the tab's article list or, when that is empty, the reading history, and end in the
 * same load. Much of the work is coroutines that outlast the call that started them, so after an
 * await the code checks that the load is still current or the controller still alive before
 * touching members. Closing is asynchronous too and holds back the controller's deletion until it
 * is done.
 */
#include "reading_detail_controller.h"

#include "base/controller/assign_if_changed.h"

#include "modules/reading/detail/reading_detail_style.h"
#include "modules/reading/history/reading_history_controller.h"
#include "modules/reading/history/reading_history_service.h"
#include "modules/reading/reading_controller.h"
#include "modules/reading/services/article_service.h"

#include "base/controller/controller_of.h"
#include "config/app_routes.h"
#include "global/services/theme_service.h"
#include "modules/feature_module.h"
#include "reading_detail_style.h"
#include "reading_pages.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "router.h"

#include <QEvent>

#include <exception>

namespace {

// An exception_ptr can't be read directly, so it is rethrown here to reach its message. A null
// pointer or an exception not derived from std::exception gives the general text at the end.
QString whatOf(std::exception_ptr failure)
{
    try {
        if (failure)
            std::rethrow_exception(failure);
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
    }
    return QStringLiteral("未知错误");
}

} // namespace

ReadingSheetState::ReadingSheetState(ReadingDetailController *controller) : m_controller(controller)
{
    // Announces the controller's end as a change, so that a sheet still open learns that the
    // pointer it shows is no longer usable.
    if (controller)
        connect(controller, &QObject::destroyed, this, &ReadingSheetState::controllerChanged);
}

// Members are initialised in the order of their declaration, not of this list: m_readAloud must be
// declared before m_followReading, and that before the members taken from it. The callbacks
// capture `this` and read the state when called, so the helper sees the article of that moment.
ReadingDetailController::ReadingDetailController()
    : m_readAloud(new ReadingReadAloud(this, {.splitArticle = [this](const Article &article) { _initializeParagraphs(article); },
                                              .article = [this] { return m_article; },
                                              .learnerScrolls = [this] { return m_isUserScrolling; }})),
      m_followReading(new ReadingFollowReading(this, m_readAloud)), isRecording(m_followReading->isRecording),
      recordingDuration(m_followReading->recordingDuration), recordingPath(m_followReading->recordingPath),
      followReadingResult(m_followReading->followReadingResult), isEvaluating(m_followReading->isEvaluating),
      isSdkInitialized(m_followReading->isSdkInitialized)
{
    connect(m_readAloud, &ReadingReadAloud::playbackChanged, this, &ReadingDetailController::playbackChanged);
    connect(m_readAloud, &ReadingReadAloud::currentWordIndexChanged, this, &ReadingDetailController::currentWordIndexChanged);
    connect(m_readAloud, &ReadingReadAloud::scrollToParagraphRequested, this, &ReadingDetailController::scrollToParagraphRequested);
}

ReadingDetailController::~ReadingDetailController() = default;

void ReadingDetailController::onInit()
{
    BaseController::onInit();
    launch(m_followReading->_initFollowReadingSDK(), QStringLiteral("初始化SDK失败: "), false);
    m_readAloud->resetRate();
    if (auto *theme = zf::Container::instance().tryFind<ThemeService>()) {
        // Applied once at the start, since the signal reports later changes only.
        _updateThemeColors(theme->isDarkMode());
        subscriptions.push_back(connect(theme, &ThemeService::isDarkModeChanged, this,
                                        [this, theme] { _updateThemeColors(theme->isDarkMode()); }));
    }
}

void ReadingDetailController::onReady()
{
    BaseController::onReady();
    // A route applied before the page became ready stands; reading it again would start a second
    // load.
    if (m_routeApplied)
        return;
    zf::RouteContext *own = nullptr;
    // Looks for the route that owns this controller, since another page may already lie on top.
    // With several matches the last one in the stack wins, and with none the current route is
    // taken.
    for (zf::RouteContext *route : zf::Router::instance().stack())
        if (route->controller() == this)
            own = route;
    if (!own)
        own = zf::Router::instance().current();
    if (own)
        applyRoute(own->parameter(QStringLiteral("id")), own->arguments());
}

void ReadingDetailController::applyRoute(const QString &id, const QVariant &arguments)
{
    // Set before anything else, so that onReady() leaves this route alone.
    m_routeApplied = true;
    m_routeArguments = arguments;
    m_articleId = id;
    // An explicit id wins over the argument. The exact type is compared as well, because
    // canConvert() also accepts types that merely have a conversion to Article.
    if (m_articleId.isEmpty() && arguments.canConvert<Article>() && arguments.metaType() == QMetaType::fromType<Article>())
        m_articleId = arguments.value<Article>().id();
    // Needs m_articleId, which serves to find the place in the tab's list when the argument is no
    // Article.
    _initReadingControllerContext(arguments);
    if (!m_articleId.isEmpty())
        launch(loadArticleDetail(), QStringLiteral("加载文章失败: "), false);
    else
        assignIfChanged(this, m_errorText, QStringLiteral("文章不存在或加载失败"), &ReadingDetailController::errorTextChanged);
}

QString ReadingDetailController::appBarTitle() const
{
    if (!m_article)
        return QString();
    const QString &title = m_article->title();
    // Counts UTF-16 units: a title of 20 stays whole, one of 25 is shown as its first 20 and three
    // dots.
    return title.size() > 20 ? title.left(20) + QStringLiteral("...") : title;
}

QString ReadingDetailController::layoutFamily() const
{
    // The default family is reported as no name at all, which leaves the choice of font to the
    // layout.
    return m_fontSettings.fontFamily() == FontSettings::defaultFamily ? QString() : m_fontSettings.fontFamily();
}

QCoro::Task<void> ReadingDetailController::loadArticleDetail()
{
    setLoading(true);
    // Kept as a local copy, since m_articleId can change while the load is suspended.
    const QString id = m_articleId;
    // The page's close ends the load: an answer that comes while the close still runs records
    // nothing, shows nothing and leaves no page.
    const LatestRequest::Ticket load = m_loads.begin();
    std::optional<Article> loaded;
    bool failed = false;
    try {
        auto answer = co_await whileCurrent(m_loads, load, ArticleService::instance().getArticleByIdAsync(id));
        if (!answer)
            co_return;
        // There are two levels of "nothing": an empty answer means that this load is no longer the
        // current one and ends it silently, while an answer holding no article means that it
        // wasn't found, which is reported below.
        loaded = std::move(*answer);
        if (loaded && m_article && m_readAloud->isBusy()) {
            // Started on the article shown while this one loaded: it ends before the new one
            // takes the page, or its loop would read on into the new article's paragraphs.
            if (!co_await whileCurrent(m_loads, load, m_readAloud->leaveArticle()))
                co_return;
        }
        if (loaded) {
            // The article is shown before the history is written, but its paragraphs follow only
            // afterwards, once the load has proved to be still current. A failed history write
            // doesn't stop this, because _saveToReadingHistory() catches its own exceptions.
            m_article = *loaded;
            emit articleChanged();
            if (!co_await whileCurrent(m_loads, load, _saveToReadingHistory(*loaded)))
                co_return;
            _initializeParagraphs(*loaded);
        }
    } catch (...) {
        const QString failure = whatOf(std::current_exception());
        LogUtils::printErrorStack(QStringLiteral("加载文章失败: ") + failure, QString(), tag + QStringLiteral(".loadArticleDetail"));
        failed = true;
    }
    // A failed request and a missing article differ only in the message; both end the loading
    // state and leave the page.
    if (failed || !loaded) {
        ToastUtils::showError(failed ? QStringLiteral("加载文章失败，请稍后重试") : QStringLiteral("文章不存在或加载失败"));
        setLoading(false);
        zf::Router::instance().back();
        co_return;
    }
    try {
        // The loading state lasts until the audio preload has ended, so _stepArticle() turns down
        // further steps until then.
        if (!co_await whileCurrent(m_loads, load, m_readAloud->_preloadArticleAudio(*loaded)))
            co_return;
    } catch (...) {
        // Logged by the preloading; the page works without it.
    }
    setLoading(false);
}

QStringList ReadingDetailController::splitParagraphs(const QString &content)
{
    QStringList paragraphs;
    // Blank pieces are dropped and the others kept untrimmed: "A\n\n \n\nB" gives the two
    // paragraphs "A" and "B".
    for (const QString &piece : content.split(QStringLiteral("\n\n")))
        if (!piece.trimmed().isEmpty())
            paragraphs.append(piece);
    return paragraphs;
}

void ReadingDetailController::_initializeParagraphs(const Article &article)
{
    // The order matters: the visibility map is filled from m_paragraphs, so the new paragraphs
    // must be in place first. The read-aloud helper then gets the same list, so that its indices
    // and the page's agree.
    m_paragraphs = splitParagraphs(article.content());
    _applyTranslationVisibilityToAll(m_showChineseTranslation);
    m_readAloud->setParagraphs(m_paragraphs);
    // Signalled again after the load's own signal, because the paragraphs have changed since.
    emit articleChanged();
}

void ReadingDetailController::_applyTranslationVisibilityToAll(bool visible)
{
    m_translationVisibility.clear();
    // One entry for each paragraph index, with nothing left over from a longer article before. The
    // revision rises with each change, so a reader can notice one without comparing maps.
    for (int i = 0; i < m_paragraphs.size(); ++i)
        m_translationVisibility.insert(i, visible);
    ++m_translationRevision;
    emit translationChanged();
}

void ReadingDetailController::toggleParagraphTranslation(int index)
{
    // An index without an entry counts as hidden, so its first toggle shows the translation.
    m_translationVisibility.insert(index, !m_translationVisibility.value(index, false));
    ++m_translationRevision;
    emit translationChanged();
}

void ReadingDetailController::toggleChineseTranslation()
{
    m_showChineseTranslation = !m_showChineseTranslation;
    // The page-wide switch overrides what was toggled paragraph by paragraph.
    _applyTranslationVisibilityToAll(m_showChineseTranslation);
}

QString ReadingDetailController::getChineseParagraph(const QString &content, const QString &translation, int index)
{
    Q_UNUSED(content);
    const QStringList pieces = translation.split(QStringLiteral("\n\n"));
    // An index beyond the translated pieces gives an empty text, as when a translation has fewer
    // paragraphs than the article.
    if (index < 0 || index >= pieces.size())
        return QString();
    return pieces.at(index).trimmed();
}

QString ReadingDetailController::chineseParagraph(int index) const
{
    if (!m_article)
        return QString();
    return getChineseParagraph(m_article->content(), m_article->contentTranslationText(), index);
}

QCoro::Task<void> ReadingDetailController::_saveToReadingHistory(Article article)
{
    // A history failure is logged and goes no further, so that the article still opens.
    try {
        auto adding = ReadingHistoryService::to().addArticle(std::move(article));
        co_await std::move(adding);
    } catch (...) {
        LogUtils::printLog(tag, QStringLiteral("写入阅读历史失败: ") + whatOf(std::current_exception()));
    }
}

void ReadingDetailController::_initReadingControllerContext(const QVariant &arguments)
{
    try {
        _readingController = zf::Container::instance().tryFind<ReadingController>();
        // -1 stands for "not in the tab's list" and remains when there is no list controller, the
        // list is empty or the id isn't found.
        _currentArticleIndex = -1;
        if (!_readingController)
            return;
        const QList<Article> &list = _readingController->articles();
        QString wanted;
        if (arguments.metaType() == QMetaType::fromType<Article>() && !list.isEmpty())
            wanted = arguments.value<Article>().id();
        else if (!m_articleId.isEmpty() && !list.isEmpty())
            wanted = m_articleId;
        for (int i = 0; i < list.size() && !wanted.isEmpty(); ++i)
            if (list.at(i).id() == wanted) {
                _currentArticleIndex = i;
                break;
            }
    } catch (...) {
        _readingController = nullptr;
        _currentArticleIndex = -1;
    }
}

void ReadingDetailController::onSwipeEnd(double velocity)
{
    // Only the sign counts: negative goes back, positive goes on, and zero leaves the article as
    // it is.
    const int direction = ReadingDetailStyle::swipeDirection(velocity);
    if (direction < 0)
        previousArticle();
    else if (direction > 0)
        nextArticle();
}

void ReadingDetailController::previousArticle()
{
    launch(goToPreviousArticle(), QStringLiteral("切换文章失败: "), false);
}

void ReadingDetailController::nextArticle()
{
    launch(goToNextArticle(), QStringLiteral("切换文章失败: "), false);
}

QCoro::Task<void> ReadingDetailController::goToNextArticle() { co_await _stepArticle(true); }

QCoro::Task<void> ReadingDetailController::goToPreviousArticle() { co_await _stepArticle(false); }

// One article on or back: within the tab's list when it has one, else along the history.
QCoro::Task<void> ReadingDetailController::_stepArticle(bool next)
{
    // Steps don't queue up: a swipe during a running step or load is dropped.
    if (_isSwitchingArticle || isLoading())
        co_return;
    _isSwitchingArticle = true;
    // The exception is kept rather than passed on at once, so that the switching flag is cleared
    // first; otherwise one failure would block later steps.
    std::exception_ptr failure;
    bool alive = true;
    try {
        const QList<Article> list = _readingController ? _readingController->articles() : QList<Article>();
        // The list may have been empty when the route was applied, so an unknown place is looked
        // up again by the article's id.
        if (_currentArticleIndex < 0)
            for (int i = 0; i < list.size(); ++i)
                if (list.at(i).id() == m_articleId) {
                    _currentArticleIndex = i;
                    break;
                }
        // With three articles and index 2, a step on only shows the notice, while a step back
        // opens index 1. An index still at -1 moves in neither direction.
        if (list.isEmpty())
            alive = co_await whileAlive(_switchByHistorySequence(next));
        else if (next && (_currentArticleIndex < 0 || _currentArticleIndex >= list.size() - 1))
            ToastUtils::showInfo(QStringLiteral("已经是最后一篇了"));
        else if (!next && _currentArticleIndex < 1)
            ToastUtils::showInfo(QStringLiteral("已经是第一篇了"));
        else
            alive = co_await whileAlive(_switchTo(_currentArticleIndex + (next ? 1 : -1)));
    } catch (...) {
        failure = std::current_exception();
    }
    // The controller is gone here, so not even the flag may be touched.
    if (!alive)
        co_return;
    _isSwitchingArticle = false;
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<void> ReadingDetailController::_switchTo(int index)
{
    // A copy of the list, so that `index` still names the same article after the await even if the
    // tab's list has changed meanwhile.
    const QList<Article> list = _readingController ? _readingController->articles() : QList<Article>();
    if (index < 0 || index >= list.size())
        co_return;
    // The old article's speech ends before the id and index move on, so it can't run into the next
    // one.
    if (!co_await whileAlive(stopAudio()))
        co_return;
    _closeIntensiveSheet();
    _currentArticleIndex = index;
    m_articleId = list.at(index).id();
    if (co_await whileAlive(loadArticleDetail()))
        emit scrollToTopRequested();
}

QCoro::Task<void> ReadingDetailController::_switchByHistorySequence(bool isNext)
{
    try {
        auto *history = zf::Container::instance().tryFind<ReadingHistoryService>();
        if (!history)
            co_return;
        QStringList ids;
        for (const ReadingHistoryItem &item : history->loadHistory())
            if (!item.articleId.isEmpty())
                ids.append(item.articleId);
        if (ids.isEmpty())
            co_return;
        const int at = int(ids.indexOf(m_articleId));
        if (at < 0)
            co_return;
        // The history runs from the newest to the oldest, so "next" means a smaller index. With
        // ids c, b, a and b shown, next opens c at 0 and previous opens a at 2.
        const int target = isNext ? at - 1 : at + 1;
        if (target < 0 || target >= ids.size()) {
            ToastUtils::showInfo(isNext ? QStringLiteral("已经是最新阅读的一篇了") : QStringLiteral("已经是最早阅读的一篇了"));
            co_return;
        }
        if (!co_await whileAlive(stopAudio()))
            co_return;
        _closeIntensiveSheet();
        m_articleId = ids.at(target);
        if (co_await whileAlive(loadArticleDetail()))
            emit scrollToTopRequested();
    } catch (...) {
        // The current article stays.
    }
}

void ReadingDetailController::_closeIntensiveSheet()
{
    m_readAloud->setIntensiveVisible(false);
}

void ReadingDetailController::setFontSettings(const FontSettings &settings)
{
    // The appearance setters and the theme all pass through here; setting equal values sends no
    // signal.
    assignIfChanged(this, m_fontSettings, settings, &ReadingDetailController::fontSettingsChanged);
}

void ReadingDetailController::updateFontSize(double size) { setFontSettings(m_fontSettings.copyWith(size)); }

void ReadingDetailController::updateFontFamily(const QString &family)
{
    setFontSettings(m_fontSettings.copyWith({}, family));
}

void ReadingDetailController::updateFontColor(const QColor &color)
{
    setFontSettings(m_fontSettings.copyWith({}, {}, color));
}

void ReadingDetailController::updateBackgroundColor(const QColor &color)
{
    // The arguments are, in order, size, family, text colour and background.
    setFontSettings(m_fontSettings.copyWith({}, {}, {}, color));
}

void ReadingDetailController::resetAppearance()
{
    // Four separate updates, so up to four change signals are sent.
    updateFontSize(18);
    updateFontFamily(FontSettings::defaultFamily);
    updateFontColor(ReadingDetailStyle::color(QStringLiteral("pageText")));
    updateBackgroundColor(ReadingDetailStyle::color(QStringLiteral("pageBackground")));
}

void ReadingDetailController::_updateThemeColors(bool isDark)
{
    // Both colours go into one copy, so listeners never see the new text colour on the old
    // background.
    setFontSettings(m_fontSettings.copyWith({}, {}, ReadingDetailStyle::color(QStringLiteral("pageText"), isDark),
                                            ReadingDetailStyle::color(QStringLiteral("pageBackground"), isDark)));
}

void ReadingDetailController::setUserScrolling(bool scrolling)
{
    assignIfChanged(this, m_isUserScrolling, scrolling, &ReadingDetailController::userScrollingChanged);
}

void ReadingDetailController::onClose()
{
    // A second close during a running one would start the sequence twice.
    if (m_closing)
        return;
    // Set before the sequence starts, since event() relies on it to hold back a deletion that
    // arrives meanwhile.
    m_closing = true;
    // Makes the pending load's ticket stale, so that it ends at its next check instead of filling
    // a closing page.
    m_loads.drop();
    _closeSequence(m_readAloud->close());
}

QCoro::Task<void> ReadingDetailController::_closeSequence(QCoro::Task<void> speechStopped)
{
    // Each step logs its own failure; a failure here still lets the rest of the close run.
    try {
        // Speech stops first and the recording is cleaned up after it; the base class closes last.
        if (!co_await whileAlive(std::move(speechStopped)))
            co_return;
    } catch (...) {
    }
    try {
        if (!co_await whileAlive(m_followReading->_cleanupRecording()))
            co_return;
    } catch (...) {
    }
    BaseController::onClose();
    // Cleared before deleteLater(), because event() holds back a deferred delete as long as it is
    // set.
    m_closing = false;
    if (m_deleteHeld)
        deleteLater();
}

bool ReadingDetailController::event(QEvent *event)
{
    // The container releases the controller right after its close hook: it goes once its close
    // sequence has ended.
    if (event->type() == QEvent::DeferredDelete && m_closing) {
        m_deleteHeld = true;
        // Reporting the event as handled keeps it from QObject::event(), which would delete the
        // object now.
        return true;
    }
    return BaseController::event(event);
}

// ---- intensive listening, follow-reading and the appearance sheet ----------------------------

void ReadingDetailController::followRead(int index, const QString &text)
{
    launch(startFollowReading(index, text), QStringLiteral("打开跟读对话框失败: "), false);
}

void ReadingDetailController::toggleIntensivePlayer()
{
    if (m_readAloud->isIntensivePlayerVisible())
        return;
    // Without a chosen paragraph, listening starts at the first; a cursor already set is kept.
    if (m_readAloud->currentParagraphIndex() < 0 && !m_paragraphs.isEmpty())
        m_readAloud->setCursor(0);
    m_readAloud->setIntensiveVisible(true);
    m_readAloud->setPrecision(true);
    ToastUtils::showInfo(QStringLiteral("已进入精听模式"));
    auto *state = new ReadingSheetState(this);
    // The connection is the controller's: it ends once the controller is gone.
    connect(state, &SheetState::closeRequested, this, [this] {
        _onIntensivePlayerClosed();
    });
    // The player was already marked visible above, so when no sheet appears, the close handler
    // undoes that state as if the sheet had been closed.
    if (!presentSheet(ReadingPages::detail_widgets_IntensiveListeningPlayer, state)) {
        _onIntensivePlayerClosed();
        return;
    }
    m_readAloud->setIntensiveSheet(state);
}

void ReadingDetailController::_onIntensivePlayerClosed()
{
    // Read before the sheet is cleared below, which would change the answer. It lets a repeated
    // close end without stopping the speech again.
    const bool wasOpen = m_readAloud->hasIntensiveSheet() || m_readAloud->isIntensivePlayerVisible();
    m_readAloud->setIntensiveSheet(nullptr);
    if (!wasOpen)
        return;
    m_readAloud->leaveIntensive();
    launch(stopAudio(), QStringLiteral("停止朗读失败: "), false);
}

QCoro::Task<void> ReadingDetailController::startIntensiveListening(int index)
{
    if (index < 0 || index >= m_paragraphs.size())
        co_return;
    m_readAloud->setPrecision(true);
    // Set before the player opens, since toggleIntensivePlayer() would otherwise choose paragraph
    // 0 when none is current.
    m_readAloud->setCursor(index);
    if (!m_readAloud->isIntensivePlayerVisible())
        toggleIntensivePlayer();
    co_await m_readAloud->loopCurrentParagraph();
}

void ReadingDetailController::openAppearanceSheet()
{
    presentSheet(ReadingPages::widgets_FontSettingsSheet, new ReadingSheetState(this));
}

void ReadingDetailBinding::dependencies()
{
    auto &container = zf::Container::instance();
    // The detail page needs the history as well, because each loaded article is entered there. The
    // container gets factories here, not finished objects.
    container.lazyPut<ReadingHistoryService>([] { return std::make_unique<ReadingHistoryService>(); });
    container.lazyPut<ReadingDetailController>([] { return std::make_unique<ReadingDetailController>(); });
}

// The article page (from a tab card with the Article, from the history with `id`) and the history.
ZORKAMO_FEATURE_ROUTES(reading)
{
    return {
        zf::RouteEntry{Routes::readingDetail, ReadingPages::detail_ReadingDetailPage,
                       {std::make_shared<ReadingDetailBinding>()}, controllerOf<ReadingDetailController>(), {}},
        zf::RouteEntry{Routes::readingHistory, ReadingPages::history_ReadingHistoryPage,
                       {std::make_shared<ReadingHistoryBinding>()}, controllerOf<ReadingHistoryController>(), {}},
    };
}
