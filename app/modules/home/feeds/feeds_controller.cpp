/*
 * Runs the feeds tab: it loads banners and announcements, picks the greeting, turns logo taps into
 * effects and has the daily quote read aloud. onReady() starts both loads as coroutines, and each
 * reports its progress and its result through one change signal. Taps go from handleLogoTap()
 * through the showEffect callable to _runEffect(). onClose() undoes what may still be pending: the
 * tap timer, the delayed announcement load and the spoken quote.
 */
#include "feeds_controller.h"

#include "config/app_routes.h"
#include "global/services/daily_quote_service.h"
#include "speech/hybrid_tts_service.h"
#include "speech/tts_audio_player.h"
#include "modules/home/home_controller.h"
#include "utils/api_throttle_utils.h"
#include "utils/log_utils.h"
#include "utils/toast_utils.h"
#include "widgets/app_overlay.h"
#include "widgets/dancing_bear.h"
#include "widgets/effect_utils.h"

#include "clock.h"
#include "container.h"
#include "error_text.h"
#include "router.h"

#include <QPointer>
#include <QRandomGenerator>

#include <utility>

namespace {
const QString kTag = QStringLiteral("FeedsController");

void log(const QString &message) { LogUtils::printLog(kTag, message); }

// The texts of one effect, kept as UTF-8 literals, so they must be read with QString::fromUtf8().
// The error text is appended to `failure`.
struct EffectTexts
{
    const char *logLine;
    const char *title;
    std::array<const char *, 5> messages;
    const char *failure;
};

// The snowflake and the snow cloud carry the emoji variation selector.
const EffectTexts kSnow{"❄️ 触发雪花雨特效", "❄️ 雪花雨",
                        {"❄️ 愿你的俄语学习像雪花一样纯净美好！", "🌨️ 每一片雪花都是知识的结晶！",
                         "⛄ 在俄语的世界里，每一天都是新的开始！", "🎄 愿你的学习之路充满惊喜与收获！",
                         "❅ 坚持学习，就像雪花一样美丽而独特！"},
                        "触发雪花雨失败: "};
const EffectTexts kFireworks{"🎆 触发烟花特效", "🎆 烟花",
                             {"🎆 愿你的俄语学习之路像烟花一样绚烂多彩！", "🎊 每一个单词都是绽放的烟花，带来无限精彩！",
                              "🎉 愿你在俄语的世界里发现更多美好！", "🎁 学习俄语，就像欣赏一场绚丽的烟花秀！",
                              "🌟 愿你的俄语学习之路充满惊喜与收获！"},
                             "触发烟花失败: "};
const EffectTexts kHearts{"💕 触发爱心雨特效", "💕 爱心雨",
                          {"💕 愿你的俄语学习之路充满爱与温暖！", "💖 每一个单词都是爱的表达，加油！",
                           "💝 学习俄语，就像收集一颗颗爱心！", "💗 愿你在俄语的世界里找到属于自己的浪漫！",
                           "💞 坚持学习，就是对俄语最好的告白！"},
                          "触发爱心雨失败: "};

// A missing earlier time counts as endlessly long ago, so a first tap takes the same branch as one
// that comes too late.
qint64 msBetween(const std::optional<QDateTime> &then, const QDateTime &now)
{
    return then ? then->msecsTo(now) : std::numeric_limits<qint64>::max();
}
} // namespace

const WelcomeData FeedsController::initialWelcome{QStringLiteral("Добро пожаловать"), QStringLiteral("探索俄语的无限可能"),
                                                  QStringLiteral("每日精选")};

// The length is part of the type, so adding a motto means raising the count here and in the class
// declaration. The random draw follows mottos.size() by itself.
const std::array<const char *, 16> FeedsController::mottos{
    "探索俄语的无限可能", "坚持就是胜利", "每天进步一点点", "知识就是力量", "学习永远不晚", "熟能生巧",
    "千里之行，始于足下", "保持热爱，奔赴山海", "种一棵树最好的时间是十年前，其次是现在", "星光不问赶路人",
    "路漫漫其修远兮，吾将上下而求索", "学而不思则罔，思而不学则殆", "有志者，事竟成", "天道酬勤",
    "不仅仅是语言，更是通往新世界的钥匙", "让俄语成为你的超能力"};

FeedsController::FeedsController(QObject *parent) : BaseController(parent), m_homeApi(::httpUtils())
{
    // handleLogoTap() calls this member and not _runEffect() directly, so assigning another
    // callable changes what the taps do.
    showEffect = [this](Effect effect) { _runEffect(effect); };
    // The row model is rebuilt at every announcementsChanged, also when only the loading flag has
    // changed.
    connect(this, &FeedsController::announcementsChanged, this, [this] { m_announcementRows.setRows(announcementsView()); });
}

void FeedsController::onReady()
{
    BaseController::onReady();
    log(QStringLiteral("onReady执行了一次"));
    // Neither load is awaited, so the greeting does not depend on their replies, and a failure of
    // one leaves the other alone.
    launch(loadAnnouncements(), QStringLiteral("加载公告异常"), false);
    launch(loadBanners(), QStringLiteral("加载轮播图异常"), false);
    updateWelcomeMessage();
}

void FeedsController::onClose()
{
    // Without this a lone tap just before closing could still start the heart rain.
    singleTapTimer.cancel();
    // Read by the debounced announcement load, which may begin only after the page has closed.
    m_closed = true;
    leaveTab();
    BaseController::onClose();
}

// Both ends of each range belong to it: 11 is still morning, 12 is day, 22 is evening. Hours 23
// and 0 to 4 fall through to the night greeting.
QString FeedsController::greetingFor(int hour)
{
    if (hour >= 5 && hour <= 11)
        return QStringLiteral("Доброе утро");
    if (hour >= 12 && hour <= 17)
        return QStringLiteral("Добрый день");
    if (hour >= 18 && hour <= 22)
        return QStringLiteral("Добрый вечер");
    return QStringLiteral("Доброй ночи");
}

void FeedsController::updateWelcomeMessage()
{
    const int hour = zf::Clock::instance().now().time().hour();
    // bounded() excludes its upper limit, so 16 mottos give an index from 0 to 15.
    const auto index = QRandomGenerator::securelySeeded().bounded(int(mottos.size()));
    m_welcomeData = {greetingFor(hour), QString::fromUtf8(mottos.at(size_t(index))), QStringLiteral("每日问候")};
    emit welcomeDataChanged();
}

QVariantList FeedsController::bannersView() const
{
    QVariantList list;
    for (const BannerModel &banner : m_banners)
        list.append(banner.toVariant());
    return list;
}

QVariantList FeedsController::announcementsView() const
{
    QVariantList list;
    // mid() takes what there is when the list holds fewer rows than announcementCount.
    for (const AnnouncementData &row : m_announcements.mid(0, announcementCount))
        list.append(QVariantMap{{QStringLiteral("announcementId"), row.id}, {QStringLiteral("title"), row.title},
                                {QStringLiteral("summary"), row.summary}});
    return list;
}

QString FeedsController::_buildPlainSummary(const QString &text, bool markdown)
{
    return Announcement::plainSummary(text, markdown);
}

QCoro::Task<void> FeedsController::loadBanners()
{
    m_isLoadingBanners = true;
    emit bannersChanged();
    std::optional<QString> failure;
    try {
        const auto answer = co_await whileAlive(m_homeApi.getActiveBanners());
        // An empty answer ends the coroutine here, before any member is touched again.
        if (!answer)
            co_return;
        const auto &response = *answer;
        // An unsuccessful reply and an exception both keep the earlier banners; either way control
        // reaches the end, where the loading flag is cleared.
        if (response.isOk() && response.data) {
            m_banners = *response.data;
            log(QStringLiteral("加载轮播图成功，数量: ") + QString::number(m_banners.size()));
        } else {
            log(QStringLiteral("加载轮播图失败: HTTP ")
                + (response.statusCode ? QString::number(*response.statusCode) : QStringLiteral("null"))
                + QStringLiteral(", ") + response.statusMessage);
        }
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (failure)
        LogUtils::printErrorStack(QStringLiteral("加载轮播图异常: ") + *failure, QString(), kTag);
    m_isLoadingBanners = false;
    emit bannersChanged();
}

QCoro::Task<void> FeedsController::loadAnnouncements()
{
    // Once a load has succeeded, later calls do nothing. The loading flag is set only when the
    // delayed load really starts, so calls made during the delay pass this test and are left to
    // the debounce under the shared key.
    if (m_isLoadingAnnouncements || m_announcementsLoaded)
        co_return;
    // Hand guard: the debounced load starts after its delay, when the page may be closed or gone.
    ApiThrottleUtils::Action<bool> load = [self = QPointer<FeedsController>(this)]() -> QCoro::Task<bool> {
        // The outer lambda is no coroutine: it reads `self` before returning and just hands back a
        // task. The inner one captures nothing, so destroying either lambda leaves the running
        // task with no dangling capture. It exists to wrap a plain false in the task type both
        // paths must return.
        if (!self || self->m_closed)
            return []() -> QCoro::Task<bool> { co_return false; }();
        return self->_loadAnnouncements();
    };
    auto call = ApiThrottleUtils::debounceAndDeduplicate<bool>(announcementsKey, std::move(load), announcementDebounce);
    co_await call;
}

QCoro::Task<bool> FeedsController::_loadAnnouncements()
{
    m_isLoadingAnnouncements = true;
    emit announcementsChanged();
    std::optional<QString> failure;
    try {
        const auto answer =
            co_await whileAlive(m_announcementApi.page(AnnouncementPageRequest{1, announcementCount, QStringLiteral("published")}));
        if (!answer)
            co_return false;
        const auto &response = *answer;
        if (response.isOk() && response.data) {
            QList<AnnouncementData> rows;
            for (const AnnouncementDto &dto : response.data->records) {
                // A record that throws is logged and left out, while the others are still shown.
                try {
                    rows.append(AnnouncementData{dto.modelId, dto.title,
                                                 _buildPlainSummary(dto.content, dto.contentType == QStringLiteral("markdown")),
                                                 false});
                } catch (...) {
                    LogUtils::printErrorStack(QStringLiteral("解析公告记录失败: ") + zf::errorText(std::current_exception()),
                                              QString(), QStringLiteral("FeedsController.loadAnnouncements"));
                }
            }
            m_announcements = rows;
            // Set on success only, so a failed load can be repeated by a later call. A successful
            // reply without records counts as loaded too.
            m_announcementsLoaded = true;
            log(QStringLiteral("公告加载成功，共") + QString::number(rows.size()) + QStringLiteral("条"));
        } else {
            log(QStringLiteral("加载公告失败: ") + response.statusMessage);
        }
    } catch (...) {
        failure = zf::errorText(std::current_exception());
    }
    if (failure)
        LogUtils::printErrorStack(QStringLiteral("加载公告异常: ") + *failure, QString(), kTag);
    m_isLoadingAnnouncements = false;
    emit announcementsChanged();
    // True means the attempt ran to its end, even if the request failed; false is returned when
    // the page was closed or the answer was empty.
    co_return true;
}

// Three gestures are tracked over the same taps, each with its own state. Taps at 0, 200 and 400
// ms show snow at the second and fireworks at the third. A tap that completes the fireworks is not
// counted towards the bear: at a steady 500 ms, taps 3 and 6 give fireworks and the bear comes at
// tap 7, while at 1.5 s it comes at tap 5.
void FeedsController::handleLogoTap()
{
    const QDateTime now = zf::Clock::instance().now();
    // Three taps, each within a second of the one before: fireworks, and this tap ends here.
    if (msBetween(lastRapidTapTime, now) >= qint64(std::chrono::milliseconds(rapidTapWindow).count())) {
        // No earlier tap, or a gap of exactly the window or more, starts a new run with this tap
        // as its first.
        rapidTapCount = 1;
        lastRapidTapTime = now;
    } else {
        ++rapidTapCount;
        lastRapidTapTime = now;
        if (rapidTapCount >= 3) {
            rapidTapCount = 0;
            // Clearing the time makes the next tap count as the first of a new run, however soon
            // it follows.
            lastRapidTapTime.reset();
            showEffect(Effect::fireworks);
            return;
        }
    }
    // A lone tap: heart rain once 300 ms passed without a second; a second within them: snow.
    if (msBetween(pendingTapTime, now) >= singleTapWindow.count()) {
        pendingTapTime = now;
        singleTapTimer.cancel();
        singleTapTimer = zf::Clock::instance().singleShot(singleTapWindow, this, [this, now] {
            // `now` identifies the tap that started this timer; if another tap has replaced or
            // cleared it, this callback must do nothing.
            if (pendingTapTime != now)
                return;
            pendingTapTime.reset();
            singleTapTimer = {};
            showEffect(Effect::heartRain);
        });
    } else {
        // Both halves of the pair are used up, so the heart rain is called off and a third tap
        // would begin a new wait.
        pendingTapTime.reset();
        singleTapTimer.cancel();
        singleTapTimer = {};
        showEffect(Effect::snowRain);
    }
    // Five taps without a gap over 2 s: the dancing bear.
    if (lastLogoTapTime && lastLogoTapTime->msecsTo(now) > qint64(std::chrono::milliseconds(logoTapGap).count()))
        logoTapCount = 0;
    // Stored only after the gap test, which needs the previous time. That test is strict, so a gap
    // of exactly 2 s still continues the run.
    lastLogoTapTime = now;
    ++logoTapCount;
    log(QStringLiteral("Logo点击次数: ") + QString::number(logoTapCount) + QStringLiteral("/") + QString::number(logoTapsForBear));
    if (logoTapCount >= logoTapsForBear) {
        // Reset before the effect is shown, so the next tap starts again at one.
        logoTapCount = 0;
        showEffect(Effect::dancingBear);
    }
}

void FeedsController::_runEffect(Effect effect)
{
    // The bear has no entry among the texts and does not use the overlay, so it is handled before
    // both are looked up.
    if (effect == Effect::dancingBear) {
        log(QStringLiteral("🎉 触发跳舞狗熊彩蛋！"));
        DancingBearEasterEgg::show();
        return;
    }
    const EffectTexts &texts = effect == Effect::snowRain ? kSnow : effect == Effect::fireworks ? kFireworks : kHearts;
    AppOverlay *overlay = AppOverlay::root();
    // Without an overlay the effect is dropped along with its log line and toast.
    if (!overlay)
        return;
    try {
        log(QString::fromUtf8(texts.logLine));
        if (effect == Effect::snowRain)
            SnowRainUtils::showSnowRain(overlay);
        else if (effect == Effect::fireworks)
            FireworksUtils::showFireworks(overlay);
        else
            HeartRainUtils::showHeartRain(overlay);
        const auto pick = QRandomGenerator::global()->bounded(int(texts.messages.size()));
        // Comes after the effect, so no toast appears when starting the effect throws.
        ToastUtils::showInfo(QString::fromUtf8(texts.messages.at(size_t(pick))), QString::fromUtf8(texts.title));
    } catch (...) {
        log(QString::fromUtf8(texts.failure) + zf::errorText(std::current_exception()));
    }
}

void FeedsController::openMeTab()
{
    // Without a registered home controller the call does nothing.
    if (auto *home = zf::Container::instance().tryFind<HomeController>())
        home->changeTabIndex(4);
}

void FeedsController::openAnnouncements() { zf::Router::instance().to(Routes::announcement); }

void FeedsController::openAnnouncement(const QString &id) { zf::Router::instance().to(Routes::announcementDetailWithId(id)); }

QVariantMap FeedsController::todayQuote() const
{
    // The first call creates the quote service if the container holds none.
    auto *service = zf::Container::instance().putOrFind<DailyQuoteService>([] { return std::make_unique<DailyQuoteService>(); });
    const DailyQuote quote = service->getTodayQuote();
    return {{QStringLiteral("author"), quote.author}, {QStringLiteral("russian"), quote.russian},
            {QStringLiteral("chinese"), quote.chinese}};
}

void FeedsController::logPageBuild() const
{
    LogUtils::printLog(QStringLiteral("FeedsPage"), QStringLiteral("build执行了一次 "));
}

void FeedsController::speakQuote(const QString &russian)
{
    if (auto *tts = zf::Container::instance().tryFind<HybridTtsService>()) {
        // Remembered so that leaveTab() can recognise this speech. It is set only when a speech
        // service exists, so otherwise there is nothing to stop.
        m_spokenQuote = russian;
        tts->speak(russian, QStringLiteral("ru-RU"));
    }
}

void FeedsController::leaveTab()
{
    if (m_spokenQuote.isEmpty())
        return;
    // Emptied at once, so a second call, such as the one from onClose() after the tab was left,
    // returns early.
    const QString quote = std::exchange(m_spokenQuote, QString());
    auto &container = zf::Container::instance();
    auto *player = container.tryFind<TtsAudioPlayer>();
    auto *tts = container.tryFind<HybridTtsService>();
    // The player comes from the container and may by now be playing another text; comparing the
    // texts keeps that speech from being cut off.
    if (player && tts && player->isPlaying.value() && player->currentPlayingText() == quote) {
        // The stop is started but not awaited, because this function is no coroutine.
        auto stopping = tts->stop();
        Q_UNUSED(stopping);
    }
}

std::shared_ptr<zf::Binding> feedsBinding()
{
    return zf::makeBinding([] {
        zf::Container::instance().putOrFind<FeedsController>([] { return std::make_unique<FeedsController>(); }, {}, true);
    });
}
