/*
 * Runs the radio page's logic by joining a station list and a playback session, whose signals it
 * passes on as its own. On top of them it keeps the region state, which together with the list
 * decides what the page shows, and it reacts to media controls and the sleep timer. `onInit`
 * starts the session, the list, the region check and the timer watch, in that order; `onClose`
 * marks the controller closed first, so that a late region answer or timer end changes nothing.
 * `radioBinding` registers the services before the controller is made.
 */
#include "radio_controller.h"

#include "modules/radio/services/google_access_service.h"
#include "modules/radio/services/radio_background_service.h"
#include "modules/radio/services/radio_browser_api_service.h"
#include "modules/radio/services/radio_sleep_timer_service.h"

#include "modules/radio/widgets/radio_category_helper.h"
#include "modules/radio/widgets/radio_legal_disclaimer.h"

#include "base/api/api.h"
#include "base/controller/controller_of.h"
#include "modules/web_page/web_view_page.h"
#include "config/app_routes.h"
#include "base/sp_service.h"
#include "modules/feature_module.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"

#include "container.h"
#include "error_text.h"
#include "radio_pages.h"

#include <QPointer>
#include <QTimeZone>

#include <cmath>
#include <exception>
#include <stdexcept>

namespace {

void log(const QString &message, LogLevel level = LogLevel::debug)
{
    LogUtils::printLog(RadioController::tag, message, QString(), level);
}

// Looked up anew at each call and null while no store is registered, so callers test it before
// use.
SpService *prefs() { return zf::Container::instance().tryFind<SpService>(); }

} // namespace

void RadioController::setStreamProbe(StreamProbe probe) { RadioPlaybackSession::setStreamProbe(std::move(probe)); }

// The session's lambda copies the m_list pointer during initialisation, so m_list has to be
// declared, and thereby initialised, before m_session.
RadioController::RadioController()
    : m_list(new RadioStationList(this)), m_session(new RadioPlaybackSession([list = m_list] { return list->apiService(); }, this))
{
    // The parts' signals are the controller's, in the order the parts send them.
    connect(m_list, &RadioStationList::loadingStationsChanged, this, &RadioController::loadingStationsChanged);
    connect(m_list, &RadioStationList::stationsViewChanged, this, &RadioController::stationsViewChanged);
    connect(m_list, &RadioStationList::favoritesChanged, this, &RadioController::favoritesChanged);
    connect(m_list, &RadioStationList::searchQueryChanged, this, &RadioController::searchQueryChanged);
    connect(m_list, &RadioStationList::selectedCategoryChanged, this, &RadioController::selectedCategoryChanged);
    connect(m_list, &RadioStationList::contentStateChanged, this, &RadioController::contentStateChanged);
    connect(m_session, &RadioPlaybackSession::currentStationChanged, this, &RadioController::currentStationChanged);
    connect(m_session, &RadioPlaybackSession::playbackStateChanged, this, &RadioController::playbackStateChanged);
}

RadioController::~RadioController() { m_closed = true; }

void RadioController::onInit()
{
    BaseController::onInit();
    m_session->init();
    m_list->load();
    // The coroutine starts at once and runs to its first real wait: in the night window or with a
    // cached answer the region is settled before the next line. Its task is dropped, so it handles
    // its own exceptions.
    _checkUserLocation();
    _initSleepTimer();
    if (RadioBackgroundService *background = RadioBackgroundService::to()) {
        // The service stays registered after this controller is gone, hence a QPointer that turns
        // null instead of a captured `this`.
        QPointer<RadioController> self(this);
        background->controls = [self](MediaControl control) {
            if (!self)
                return;
            switch (control) {
            case MediaControl::play:
                // A toggle works in both directions, so it is used only while nothing plays; a
                // repeated play command then cannot turn into a pause.
                if (!self->isPlaying())
                    self->togglePlayPause();
                break;
            case MediaControl::pause:
                if (self->isPlaying())
                    self->pause();
                break;
            case MediaControl::stop:
                self->stop();
                break;
            case MediaControl::skipToPrevious:
            case MediaControl::skipToNext:
                break;
            }
        };
    }
}


void RadioController::onClose()
{
    // Set first, so that `setRegion` and the sleep timer's handler ignore what arrives while the
    // parts close.
    m_closed = true;
    m_list->close();
    if (RadioBackgroundService *background = RadioBackgroundService::to())
        background->controls = nullptr;
    // The background playback stopped and the players released, then the sleep timer's watch ends.
    m_session->close();
    QObject::disconnect(m_sleepWatch);
    BaseController::onClose();
}

// ---- state ---------------------------------------------------------------------------------

void RadioController::setRegion(bool checking, bool mainland)
{
    if (m_closed || (checking == m_isCheckingLocation && mainland == m_isChinaMainland))
        return;
    // Both flags are stored before the first signal, so a slot never reads a new one beside an old
    // one. `contentState` depends on them, hence the second signal.
    m_isCheckingLocation = checking;
    m_isChinaMainland = mainland;
    emit regionChanged();
    emit contentStateChanged();
}

bool RadioController::isBlocked() const
{
    // True for the states "locating", "restricted" and "loading" of `contentState`; the two have
    // to change together. An empty list does not block.
    return m_isCheckingLocation || m_isChinaMainland || waitsForFirstLoad();
}

QString RadioController::contentState() const
{
    // The first match wins. A running check may have set the mainland flag already while it stores
    // the answer; the state stays "locating" until the check ends.
    if (m_isCheckingLocation)
        return QStringLiteral("locating");
    if (m_isChinaMainland)
        return QStringLiteral("restricted");
    if (waitsForFirstLoad())
        return QStringLiteral("loading");
    if (getFilteredStations().isEmpty())
        return QStringLiteral("empty");
    return QStringLiteral("list");
}

// ---- stations, filters, favourites ----------------------------------------------------------

QString RadioController::frequencyLabel(int position)
{
    // Steps of 0.7 that wrap after 20, counted from 88.0: position 0 gives 88.0 MHz; position 30
    // gives 21.0, wrapped to 1.0, so 89.0 MHz.
    double rest = std::fmod(position * 0.7, 20.0);
    // std::fmod keeps the sign of its first argument: position -1 leaves -0.7, which becomes 19.3
    // and so 107.3 MHz.
    if (rest < 0)
        rest += 20.0;
    return QString::number(88.0 + rest, 'f', 1) + QStringLiteral(" MHz");
}

void RadioController::toggleFavoriteById(const QString &id)
{
    // The current station may be missing from the list, so it is the second place to look. An id
    // found in neither is ignored.
    if (const std::optional<RadioStation> station = m_list->find(id))
        toggleFavorite(*station);
    else if (currentStation() && currentStation()->id == id)
        toggleFavorite(*currentStation());
}

// ---- region --------------------------------------------------------------------------------

void RadioController::enableAdvancedMode()
{
    log(QStringLiteral("用户启用开发者调试模式，跳过地区限制"));
    // Clears the mainland flag of this controller only; nothing is written to the store, so a
    // cached answer stays.
    setRegion(m_isCheckingLocation, false);
    emit snackbar(QStringLiteral("高级模式"), QStringLiteral("已启用开发者调试功能，请遵守当地法律法规"));
}

bool RadioController::_isInNightTimeWindow(const QDateTime &now)
{
    const int hour = now.toLocalTime().time().hour();
    // The window spans midnight, so its two halves are joined with "or": 21:00 and 08:59 are
    // inside, 09:00 and 20:59 outside.
    return hour >= 21 || hour < 9;
}

QString RadioController::checkTimeText(const QDateTime &time)
{
    const QDateTime local = time.toLocalTime();
    // Milliseconds padded to six digits, as in "21:05:00.123000". The text carries no zone, and
    // `parseCheckTime` reads it back as local time.
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QStringLiteral("000");
}

std::optional<qint64> RadioController::parseCheckTime(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The fraction is cut off and read by hand to keep microseconds, which QDateTime cannot hold.
    // The result is in microseconds since the epoch.
    const qsizetype dot = trimmed.indexOf(u'.');
    const QString whole = dot < 0 ? trimmed : trimmed.left(dot);
    QDateTime time = QDateTime::fromString(whole, Qt::ISODate);
    if (!time.isValid())
        return std::nullopt;
    if (time.timeSpec() == Qt::UTC && !whole.endsWith(u'Z'))
        time.setTimeSpec(Qt::LocalTime);
    qint64 micros = 0;
    if (dot >= 0) {
        QString digits = trimmed.mid(dot + 1);
        if (digits.isEmpty() || digits.size() > 9)
            return std::nullopt;
        for (QChar c : digits)
            if (!c.isDigit())
                return std::nullopt;
        // Padding comes before the cut: "5" becomes "500000", half a second, and "123456789"
        // becomes "123456".
        digits = (digits + QStringLiteral("000000")).left(6);
        micros = digits.toLongLong();
    }
    return time.toSecsSinceEpoch() * 1'000'000 + micros;
}

std::optional<bool> RadioController::_getCachedGoogleCheckResult() const
{
    SpService *sp = prefs();
    // An answer without its time has no known age, so both keys have to be there. An empty result
    // from this method sends `_checkUserLocation` to a fresh check.
    if (!sp || !sp->containsKey(checkResultKey) || !sp->containsKey(checkTimeKey))
        return std::nullopt;
    const QString stored = sp->getString(checkTimeKey);
    if (stored.isEmpty())
        return std::nullopt;
    try {
        const std::optional<qint64> at = parseCheckTime(stored);
        // Thrown to reach the catch below, which logs it and falls through to std::nullopt.
        if (!at)
            throw std::runtime_error("无法解析时间: " + stored.toStdString());
        const qint64 age = zf::Clock::instance().nowMs() * 1000 - *at;
        const qint64 hours = age / 3'600'000'000LL;
        if (age <= cacheLifetimeUs) {
            const bool answer = sp->getBool(checkResultKey, false);
            log(QStringLiteral("找到有效的Google访问检测缓存（%1小时前）: ").arg(hours)
                + (answer ? QStringLiteral("中国大陆") : QStringLiteral("海外")));
            return answer;
        }
        log(QStringLiteral("Google访问检测缓存已过期（%1小时前），需要重新检测").arg(hours));
    } catch (...) {
        log(QStringLiteral("读取Google访问检测缓存失败: ") + zf::errorText(std::current_exception()));
    }
    return std::nullopt;
}

QCoro::Task<void> RadioController::_saveGoogleCheckResult(bool result)
{
    // Hand guard: static, it has no object; after its awaits it uses only the store and the class's
    // constants, so a controller closed meanwhile loses nothing.
    SpService *sp = prefs();
    if (!sp)
        co_return;
    try {
        // A write that answers false kept the value in memory only; it is a failure here.
        const bool answerSaved = co_await sp->setBool(checkResultKey, result);
        const bool timeSaved = co_await sp->setString(checkTimeKey, checkTimeText(zf::Clock::instance().now()));
        if (answerSaved && timeSaved)
            log(QStringLiteral("Google访问检测结果已保存到持久化缓存（应用重启后仍可用）"));
        else
            log(QStringLiteral("保存Google访问检测结果失败: 未写入磁盘"));
    } catch (...) {
        log(QStringLiteral("保存Google访问检测结果失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> RadioController::_checkUserLocation()
{
    setRegion(true, m_isChinaMainland);
    bool mainland = false;
    try {
        // The order goes from cheap to costly: clock, cache, network. In the night window the
        // cache is neither read nor written, and mainland stays false.
        if (_isInNightTimeWindow(zf::Clock::instance().now())) {
            log(QStringLiteral("当前时间在晚上21点后到早上9点前，跳过地区检查，允许使用"));
        } else if (const std::optional<bool> cached = _getCachedGoogleCheckResult()) {
            mainland = *cached;
            log(QStringLiteral("使用缓存的Google访问检测结果: ") + (mainland ? QStringLiteral("中国大陆") : QStringLiteral("海外")));
        } else {
            log(QStringLiteral("开始检测用户地理位置（Google访问检测）..."));
            const auto checked = co_await whileAlive(GoogleAccessService::isChinaMainland());
            // The empty result is tested before m_closed: once the controller is gone, that member
            // must not be read.
            if (!checked || m_closed)
                co_return;
            mainland = *checked;
            setRegion(true, mainland);
            if (!co_await whileAlive(_saveGoogleCheckResult(mainland)) || m_closed)
                co_return;
            log(QStringLiteral("Google访问检测完成，最终结果: ") + (mainland ? QStringLiteral("中国大陆") : QStringLiteral("海外"))
                + QStringLiteral("（已缓存）"));
        }
    } catch (...) {
        // Drops an answer set before the exception, so a failed check lets the radio run.
        mainland = false;
        log(QStringLiteral("Google访问检测发生异常: ") + zf::errorText(std::current_exception()) + QStringLiteral("，默认允许使用"));
    }
    if (!m_closed)
        setRegion(false, mainland);
}

// ---- sleep timer ---------------------------------------------------------------------------

void RadioController::_initSleepTimer()
{
    try {
        _sleepTimer = RadioSleepTimerService::to();
        if (!_sleepTimer)
            return;
        // With `this` as context the connection also ends with the controller; the kept handle
        // lets `onClose` end it earlier.
        m_sleepWatch = connect(_sleepTimer, &RadioSleepTimerService::countdownEnded, this, [this] { onSleepTimerEnded(); });
    } catch (...) {
        log(QStringLiteral("初始化睡眠定时器失败: ") + zf::errorText(std::current_exception()), LogLevel::error);
    }
}

void RadioController::onSleepTimerEnded()
{
    // Paused, connecting or idle: the radio stays as it is.
    if (m_closed || playbackState() != RadioPlaybackState::playing)
        return;
    log(QStringLiteral("睡眠定时器到时，停止播放"));
    stop();
    ToastUtils::showUnifiedToast(QStringLiteral("电台已自动关闭"), QStringLiteral("睡眠定时器"), ToastType::success);
}

// ---- playback ------------------------------------------------------------------------------

void RadioController::selectStationById(const QString &id)
{
    if (const std::optional<RadioStation> station = m_list->find(id))
        selectStation(*station);
    else if (currentStation() && currentStation()->id == id)
        selectStation(*currentStation());
}

QColor RadioController::categoryColor(const QString &category, bool dark)
{
    // A name that fits no category takes the colour of `other`.
    return RadioCategoryHelper::getColor(RadioCategoryHelper::fromName(category).value_or(RadioCategory::other), dark);
}

QString RadioController::categoryIcon(const QString &category)
{
    return RadioCategoryHelper::getIcon(RadioCategoryHelper::fromName(category).value_or(RadioCategory::other));
}

QVariantList RadioController::disclaimerSections(bool dark) { return RadioLegalDisclaimer::sections(dark); }
QStringList RadioController::disclaimerConfirmLines() { return RadioLegalDisclaimer::confirmLines(); }

bool RadioController::disclaimerSeen()
{
    SpService *sp = prefs();
    // Without a store the disclaimer counts as not seen.
    return sp && sp->getBool(disclaimerSeenKey, false);
}

void RadioController::confirmDisclaimer()
{
    if (SpService *sp = prefs())
        sp->setBool(disclaimerSeenKey, true);
}

void RadioController::openCustomerService()
{
    WebViewPage::open(Api::settings().radioCustomerServiceUrl, QStringLiteral("咨询客服"), true);
}

// ---- route ---------------------------------------------------------------------------------

std::shared_ptr<zf::Binding> radioBinding()
{
    return zf::makeBinding([] {
        auto &container = zf::Container::instance();
        // An instance from an earlier visit is kept, so opening the page again does not replace
        // it; the same holds for the two services below.
        if (!container.tryFind<RadioBrowserApiService>())
            container.put(std::make_unique<RadioBrowserApiService>(), {}, true);
        if (!container.tryFind<RadioBackgroundService>())
            container.put(std::make_unique<RadioBackgroundService>(), {}, true);
        if (!container.tryFind<RadioSleepTimerService>())
            container.put(std::make_unique<RadioSleepTimerService>(), {}, true);
        // Made at its first lookup, after the services above are registered, so `onInit` finds the
        // background service and the sleep timer.
        container.lazyPut<RadioController>([] { return std::make_unique<RadioController>(); });
    });
}

// The station list; its binding keeps the directory client, the background service and the
// sleep timer for the rest of the run. Leaving the page stops the radio. The full-screen player
// has no binding: it shares the list's controller (none when the list is not open), and leaving
// it keeps the radio playing.
ZORKAMO_FEATURE_ROUTES(radio)
{
    return {
        zf::RouteEntry{Routes::radio, RadioPages::RadioPage, {radioBinding()}, controllerOf<RadioController>(), {}},
        zf::RouteEntry{Routes::radioDetail, RadioPages::RadioDetailPage, {}, controllerOf<RadioController>(ControllerLookup::optional), {}},
    };
}
