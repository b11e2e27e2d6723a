/*
 * Keeps the study settings of the signed-in user in memory, backed by a key-value store, and
 * offers the settings page its actions on them. One table describes the settings and drives
 * loading, saving, resetting and toggling, so a value travels from the store into m_values, and on
 * a change back to the store with settingsChanged sent out. Sign-in changes and new user
 * information trigger a fresh load or a reset. Reminder, badge and notification state lives in
 * other services, which are looked up on each use and may be absent. Cache clearing runs a list of
 * independent steps in which one failure does not stop the rest.
 */
#include "study_settings_controller.h"

#include "study_settings_palette.h"

#include "base/controller/assign_if_changed.h"
#include "study_settings_readers.h"

#include "config/app_routes.h"
#include "global/services/announcement_service.h"
#include "global/services/app_badge_service.h"
#include "global/services/auth_service.h"
#include "speech/hybrid_tts_service.h"
#include "base/sp_service.h"
#include "global/services/study_reminder_service.h"
#include "speech/tts_cache_manager.h"
#include "speech/tts_preload_manager.h"
#include "speech/tts_settings_manager.h"
#include "global/services/user_manager.h"
#include "global/services/user_retention_service.h"
#include "modules/favorites/favorite_word_service.h"
#include "modules/settings/marketing_poster_toggle.h"
#include "services/stress_service.h"
#include "modules/quest/data/quest_data_manager.h"
#include "services/user_statistics/leaderboard_service.h"
#include "services/user_statistics/learning_statistics_service.h"
#include "utils/file_utils.h"
#include "utils/log_utils.h"
#include "utils/optimized_image_cache.h"
#include "utils/toast_utils.h"
#include "global/services/theme_service.h"
#include "widgets/snackbar.h"

#include "container.h"
#include "error_text.h"
#include "router.h"
#include "uncaught_errors.h"

#include <QGuiApplication>
#include <QQuickWindow>

#include <exception>

namespace {

QString tag() { return QString::fromLatin1(StudySettingsController::kLogTag); }
void log(const QString &message) { LogUtils::printLog(tag(), message); }

// Null when no store is registered. Callers look it up on each use and must check it, because the
// answer can change while the controller lives.
SpService *store() { return zf::Container::instance().tryFind<SpService>(); }

QString onOff(bool value) { return value ? QStringLiteral("已开启") : QStringLiteral("已关闭"); }

// Pads with zeros to two places in base 10, so 7 becomes 07 and 20 stays 20. Used for clock times.
QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// A plain switch: built, default and reset all `value`, toast prefix + 已开启/已关闭.
StudySetting onOffSetting(const char *name, bool value, const QString &prefix = {})
{
    // An empty prefix also empties both state texts, and toggle() shows a toast only when the
    // state text is not empty. Such a switch therefore changes silently, while one with a prefix
    // confirms itself.
    return StudySetting{name,          StudySetting::boolean, value, value, value, false, prefix,
                        prefix.isEmpty() ? QString() : QStringLiteral("已开启"),
                        prefix.isEmpty() ? QString() : QStringLiteral("已关闭")};
}

} // namespace

// The single description of the settings; load, save, reset and toggle all walk or search it. Each
// name is also the tail of the storage key, so renaming an entry loses sight of what users have
// saved. A new setting needs an entry here before toggle() or storedValue() will accept its name.
const std::vector<StudySetting> &StudySettingsController::settings()
{
    using S = StudySetting;
    // The three values after the kind are used at different times: the first before anything is
    // loaded, the second when a load finds nothing stored, the third on a reset. They may differ:
    // dailyGoal starts at 30, loads as 20 when nothing is stored, and resets to 30. The flag after
    // them exempts a setting from the reset.
    static const std::vector<StudySetting> table{
        onOffSetting("isAutoReviewEnabled", true),
        onOffSetting("isSoundEnabled", true),
        onOffSetting("isVibrationEnabled", false),
        onOffSetting("isSpellingStageEnabled", false),
        onOffSetting("traditionalMuteQuestionAutoplay", false),
        onOffSetting("flashcardFrontMuteAutoplay", false),
        onOffSetting("simultaneousAudioEnabled", false),
        onOffSetting("flashcardFrontShowChinese", false),
        onOffSetting("progressiveSpellingSkipped", false, QStringLiteral("跳过渐进式学习拼写阶段")),
        onOffSetting("progressiveSentenceReconstructionSkipped", false, QStringLiteral("跳过渐进式学习例句重组阶段")),
        onOffSetting("morphologyAnalysisEnabled", true, QStringLiteral("形态学分析显示")),
        onOffSetting("pronunciationSharingEnabled", true, QStringLiteral("用户发音分享")),
        onOffSetting("caseRelationEnabled", true, QStringLiteral("接格关系显示")),
        S{"wordNoteEnabled", S::boolean, true, true, true, true, QStringLiteral("用户笔记显示"), QStringLiteral("已开启"),
          QStringLiteral("已关闭")},
        S{"progressivePreviewTranslationHidden", S::boolean, false, false, false, false,
          QStringLiteral("渐进式学习预览阶段翻译"), QStringLiteral("已隐藏"), QStringLiteral("已显示")},
        S{"progressiveWordsPerGroup", S::integer, 5, 5, 5},
        S{"progressiveSpellingKeyboardEnabled", S::boolean, false, false, false, false, QString(),
          QStringLiteral("已切换为键盘输入模式"), QStringLiteral("已切换为字母选择模式")},
        S{"listeningSpellingModeMeaning", S::boolean, false, false, false, false, QString(),
          QStringLiteral("已切换为看意思拼写模式"), QStringLiteral("已切换为听力拼写模式")},
        onOffSetting("rootAnalysisEnabled", false, QStringLiteral("词根分析显示")),
        S{"qianyiXTabEnabled", S::boolean, false, true, false, false, QStringLiteral("千亿词霸Tab切换"),
          QStringLiteral("已开启"), QStringLiteral("已关闭")},
        S{"bkrsTabEnabled", S::boolean, false, true, false, true, QStringLiteral("BKRS词典Tab切换"), QStringLiteral("已开启"),
          QStringLiteral("已关闭")},
        S{"traditionalLetterReplacementEnabled", S::boolean, false, false, false, false,
          QStringLiteral("传统学习字母替换模式"), QStringLiteral("已开启（看中文选正确拼写）"),
          QStringLiteral("已关闭（看俄语选中文）")},
        onOffSetting("followReadingEnabled", true, QStringLiteral("发音准确测评")),
        onOffSetting("wrongWordsReviewEnabled", true, QStringLiteral("错题复习功能")),
        onOffSetting("flashcardWrongWordsReviewEnabled", true, QStringLiteral("闪卡错题复习功能")),
        onOffSetting("previewPageEnabled", true, QStringLiteral("学习前单词预览")),
        S{"randomModeEnabled", S::boolean, false, false, false, false, QStringLiteral("取词乱序模式"),
          QStringLiteral("已开启（随机取词）"), QStringLiteral("已关闭（顺序取词）")},
        S{"dailyGoal", S::integer, 30, 20, 30},
        S{"reviewInterval", S::integer, 1, 1, 1},
        S{"difficultyLevel", S::text, QStringLiteral("medium"), QStringLiteral("medium"), QStringLiteral("medium")},
    };
    return table;
}

// Returns a pointer into the constant static table, so it stays valid for the whole run and must
// not be deleted. An unknown name gives null, which callers have to check.
const StudySetting *StudySettingsController::setting(const QString &name)
{
    for (const StudySetting &entry : settings()) {
        if (name == QLatin1String(entry.name))
            return &entry;
    }
    return nullptr;
}

StudySettingsController *StudySettingsController::registered()
{
    return zf::Container::instance().tryFind<StudySettingsController>();
}

// The user id goes straight in front of the setting name: for id 42, dailyGoal is stored under
// 42dailyGoal. It is read afresh on each call, so the same code addresses another user's values as
// soon as the id changes.
QString StudySettingsController::prefix() { return UserManager::_instance().getUserid(); }

// Reads one setting from the store, past the values held in memory, so it needs no controller
// instance's state. An unknown name gives an invalid QVariant; a missing store or key gives the
// entry's fallback, the same value a load would use.
QVariant StudySettingsController::storedValue(const QString &name)
{
    const StudySetting *entry = setting(name);
    if (!entry)
        return {};
    const SpService *sp = store();
    if (!sp)
        return entry->fallback;
    const QString key = prefix() + name;
    switch (entry->kind) {
    case StudySetting::boolean:
        return sp->getBool(key, entry->fallback.toBool());
    case StudySetting::integer:
        // The cast makes the QVariant hold a plain int, matching the ints in the table, whatever
        // integer type the store returns.
        return int(sp->getInt(key, entry->fallback.toInt()));
    case StudySetting::text:
        return sp->getString(key, entry->fallback.toString());
    }
    return entry->fallback;
}

StudySettingsController::StudySettingsController(QObject *parent)
    : BaseController(parent),
      m_categories{{QStringLiteral("tune"), QStringLiteral("常用设置"), QStringLiteral("学习目标与TTS语音")},
                   {QStringLiteral("school"), QStringLiteral("学习功能"), QStringLiteral("播放策略与学习功能")},
                   {QStringLiteral("settingsPanel"), QStringLiteral("高级设置"), QStringLiteral("外观、通知与系统设置")}}
{
    // Gives every setting a value before onInit() has read the store, so a page bound early finds
    // each name present. The first load then replaces all of them.
    for (const StudySetting &entry : settings())
        m_values.insert(QLatin1String(entry.name), entry.built);
    cacheSteps = defaultCacheSteps();
    m_categoryRows.setRows(categoryList());
}

StudySettingsController::~StudySettingsController() = default;

// Loads first and attaches the readers second, so the readers get a controller that already holds
// the user's values. The listeners come last and deal only with later changes.
void StudySettingsController::onInit()
{
    BaseController::onInit();
    _loadStudySettings();
    StudySettingsReaders::instance().attach(this);
    // The notices come after the change that caused them has finished (a sign-out removes this
    // store in the same step, so it never sees its own).
    if (AuthService *auth = zf::Container::instance().tryFind<AuthService>()) {
        // The callbacks below can run after this controller is destroyed, so they hold a guarded
        // pointer that turns null, rather than this.
        QPointer<StudySettingsController> self(this);
        workers << zf::ever<bool>(auth->isLoggedIn.bindable(), [self](const bool &) {
            zf::Clock::instance().microtask([self] {
                if (!self)
                    return;
                // The service is looked up again and its current state is read, instead of
                // trusting the value that came with the notice. If the state flips twice before
                // the queued work runs, both runs act on the final state. A service that has gone
                // counts as signed out.
                const AuthService *auth = zf::Container::instance().tryFind<AuthService>();
                if (auth && auth->isLoggedInValue()) {
                    log(QStringLiteral("用户登录，重新加载学习设置"));
                    self->_loadStudySettings();
                } else {
                    log(QStringLiteral("用户退出登录，重置学习设置"));
                    self->_resetToDefaultSettings();
                }
            });
        });
    }
    // The reminder and badge rows show the services' own values: a switch moves as soon as the
    // service takes the change (not once its saving and scheduling have ended), and follows a
    // change made elsewhere.
    const auto follow = [this](const zf::ObservableObject &value) {
        // The connection is also recorded in subscriptions with the controller's others. Each
        // service value that changes is passed on as the one signal servicesChanged, so listeners
        // must read again whichever rows they show.
        subscriptions.push_back(
            connect(&value, &zf::ObservableObject::valueChanged, this, &StudySettingsController::servicesChanged));
    };
    if (const auto *reminder = zf::Container::instance().tryFind<StudyReminderService>()) {
        follow(reminder->reminderEnabledValue());
        follow(reminder->reminderHourValue());
        follow(reminder->reminderMinuteValue());
    }
    if (const auto *badge = zf::Container::instance().tryFind<AppBadgeService>())
        follow(badge->badgeEnabledValue());
    QPointer<StudySettingsController> self(this);
    // The user id is part of each storage key, so new user information may point to a different
    // set of stored values. The reload waits for a microtask so that the update of the user
    // information is complete when prefix() reads it.
    subscriptions.push_back(connect(&UserManager::_instance().userInfo, &zf::ObservableObject::valueChanged, this, [self] {
        zf::Clock::instance().microtask([self] {
            if (!self)
                return;
            log(QStringLiteral("用户信息变化，重新加载学习设置"));
            self->_loadStudySettings();
        });
    }));
}

// Replaces the whole in-memory set with the current user's stored values. With no store, each
// setting takes its fallback, so nothing from the previous user remains. For example,
// qianyiXTabEnabled starts as false but becomes true here when nothing is stored for it.
void StudySettingsController::_loadStudySettings()
{
    // Read once before the loop, so all keys of one load belong to the same user.
    const QString keyPrefix = prefix();
    const SpService *sp = store();
    for (const StudySetting &entry : settings()) {
        const QString name = QLatin1String(entry.name);
        const QString key = keyPrefix + name;
        QVariant loaded = entry.fallback;
        if (sp) {
            switch (entry.kind) {
            case StudySetting::boolean:
                loaded = _loadBool(key, entry.fallback.toBool());
                break;
            case StudySetting::integer:
                loaded = int(sp->getInt(key, entry.fallback.toInt()));
                break;
            case StudySetting::text:
                loaded = sp->getString(key, entry.fallback.toString());
                break;
            }
        }
        m_values.insert(name, loaded);
    }
    // Sent once after the whole table is in place; a signal per entry would let listeners see a
    // mix of two users' values.
    emit settingsChanged();
}

bool StudySettingsController::_loadBool(const QString &key, bool defaultValue)
{
    const SpService *sp = store();
    return sp ? sp->getBool(key, defaultValue) : defaultValue;
}

// Does not wait for the write to finish. The value in memory is already the new one, so the page
// does not depend on the store's answer. With no store, the call does nothing.
void StudySettingsController::_saveBool(const QString &key, bool value)
{
    if (SpService *sp = store())
        sp->setBool(key, value);
}

// Writes every setting in the table, not just the one that changed, under the current user's keys.
// This is how a toggle that also switches off a second setting gets both stored with one call. It
// also means that values which came from a fallback become stored values after the first change.
// Without a store, the settings last only in memory.
void StudySettingsController::_saveSettings()
{
    SpService *sp = store();
    if (!sp)
        return;
    const QString keyPrefix = prefix();
    for (const StudySetting &entry : settings()) {
        const QString name = QLatin1String(entry.name);
        const QVariant current = m_values.value(name);
        switch (entry.kind) {
        case StudySetting::boolean:
            _saveBool(keyPrefix + name, current.toBool());
            break;
        case StudySetting::integer:
            sp->setInt(keyPrefix + name, current.toInt());
            break;
        case StudySetting::text:
            sp->setString(keyPrefix + name, current.toString());
            break;
        }
    }
}

// Changes memory only and writes no study setting to the store, so the signed-out user's saved
// choices remain and return with the next load for that id. Errors are logged and not passed on,
// because this runs from a queued callback with no caller to handle them.
void StudySettingsController::_resetToDefaultSettings()
{
    try {
        for (const StudySetting &entry : settings()) {
            // Entries marked as kept hold on to their current value: wordNoteEnabled and
            // bkrsTabEnabled stay as they are, while dailyGoal goes back to 30.
            if (!entry.keptOnReset)
                m_values.insert(QLatin1String(entry.name), entry.reset);
        }
        emit settingsChanged();
        // The voice settings have their own manager and are reset after the signal, so an error
        // thrown there leaves the study settings already reset and announced.
        if (auto *tts = zf::Container::instance().tryFind<TtsSettingsManager>()) {
            tts->resetToDefaultSettings();
            log(QStringLiteral("TTS设置已重置为默认值"));
        }
        log(QStringLiteral("学习设置已重置为默认值"));
    } catch (...) {
        log(QStringLiteral("重置学习设置失败: ") + zf::errorText(std::current_exception()));
    }
}

// The user manager must already hold the new user's id when this is called, because the load takes
// its keys from there. An error ends in the log and the caller is not told.
void StudySettingsController::reloadSettingsForNewUser()
{
    try {
        log(QStringLiteral("用户切换，重新加载学习设置"));
        _loadStudySettings();
        log(QStringLiteral("学习设置重新加载完成"));
    } catch (...) {
        log(QStringLiteral("重新加载学习设置失败: ") + zf::errorText(std::current_exception()));
    }
}

// Changes memory only: it does not check the name or type, save, or send a signal. A caller makes
// all its changes first, then calls _saveSettings() and emits settingsChanged once.
void StudySettingsController::setValue(const QString &name, const QVariant &value) { m_values.insert(name, value); }

// Settings that decide when audio plays have no effect while auto play is off, so switching one on
// brings it along. Switching such a setting off again leaves auto play on.
void StudySettingsController::turnAutoPlayOn()
{
    auto *tts = zf::Container::instance().tryFind<HybridTtsService>();
    if (tts && !tts->autoPlay())
        tts->setAutoPlay(true);
}

// Flips a boolean setting in memory, adjusts the settings tied to it, then saves, signals and
// shows a toast, in that order. Unknown names and settings of another kind, such as dailyGoal, are
// ignored without a message.
void StudySettingsController::toggle(const QString &name)
{
    const StudySetting *entry = setting(name);
    if (!entry || entry->kind != StudySetting::boolean)
        return;
    const bool now = !boolValue(name);
    setValue(name, now);
    // Playing audio throughout and muting the question contradict each other, so switching one on
    // switches the other off. With simultaneousAudioEnabled on, toggling
    // traditionalMuteQuestionAutoplay leaves the first false and the second true. Switching either
    // off does not touch the other, so both may be off.
    if (now && name == QLatin1String("simultaneousAudioEnabled")) {
        setValue(QStringLiteral("traditionalMuteQuestionAutoplay"), false);
        turnAutoPlayOn();
    } else if (now && name == QLatin1String("traditionalMuteQuestionAutoplay")) {
        setValue(QStringLiteral("simultaneousAudioEnabled"), false);
        turnAutoPlayOn();
    } else if (now && name == QLatin1String("flashcardFrontMuteAutoplay")) {
        turnAutoPlayOn();
    }
    // Must come after the linked changes above, since the save takes whatever m_values holds at
    // this moment.
    _saveSettings();
    emit settingsChanged();
    // The text comes from the table, so a setting may word its states in its own way. For
    // progressivePreviewTranslationHidden, true reads as hidden and false as shown.
    const QString text = now ? entry->onText : entry->offText;
    if (!text.isEmpty())
        ToastUtils::showSuccess(entry->prefix + text);
}

void StudySettingsController::setProgressiveWordsPerGroup(int count)
{
    // Accepts 5, 10, 15 and 20 only. 12 fails because 12 % 5 is 2, and 25 fails the upper bound. A
    // refused count leaves memory and store as they were.
    if (count < 5 || count > 20 || count % 5 != 0) {
        ToastUtils::showError(QStringLiteral("每组单词数量必须是 5、10、15 或 20"));
        return;
    }
    setValue(QStringLiteral("progressiveWordsPerGroup"), count);
    _saveSettings();
    emit settingsChanged();
    ToastUtils::showSuccess(QStringLiteral("已设置为每组 ") + QString::number(count) + QStringLiteral(" 个单词"));
}

void StudySettingsController::setSelectedCategoryIndex(int index)
{
    assignIfChanged(this, m_selectedCategory, index, &StudySettingsController::selectedCategoryIndexChanged);
}

QVariantList StudySettingsController::categoryList() const
{
    QVariantList list;
    for (const StudySettingCategory &category : m_categories)
        list << QVariantMap{{QStringLiteral("icon"), category.icon},
                            {QStringLiteral("title"), category.title},
                            {QStringLiteral("description"), category.description}};
    return list;
}

bool StudySettingsController::hasStudyReminder() const
{
    return zf::Container::instance().isRegistered<StudyReminderService>();
}

bool StudySettingsController::studyReminderEnabled() const
{
    const auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    return service ? service->reminderEnabled() : false;
}

// Falls back to 20 without the service; with the minute's fallback of 0, the page then shows
// 20:00.
int StudySettingsController::studyReminderHour() const
{
    const auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    return service ? service->reminderHour() : 20;
}

int StudySettingsController::studyReminderMinute() const
{
    const auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    return service ? service->reminderMinute() : 0;
}

QString StudySettingsController::studyReminderTimeText() const
{
    return twoDigits(studyReminderHour()) + u':' + twoDigits(studyReminderMinute());
}

bool StudySettingsController::hasBadgeService() const { return zf::Container::instance().isRegistered<AppBadgeService>(); }

bool StudySettingsController::badgeEnabled() const
{
    const auto *service = zf::Container::instance().tryFind<AppBadgeService>();
    return service && service->badgeEnabled();
}

bool StudySettingsController::hasRetentionService() const
{
    return zf::Container::instance().isRegistered<UserRetentionService>();
}

bool StudySettingsController::retentionNotificationEnabled() const
{
    const auto *service = zf::Container::instance().tryFind<UserRetentionService>();
    return service && service->enabled();
}

// The key carries no user id, unlike the study settings, so one choice holds for all users of this
// store. It counts as on until something else is stored.
bool StudySettingsController::greetingBannerEnabled() const
{
    const SpService *sp = store();
    return sp ? sp->getBool(QStringLiteral("greetingBannerEnabled"), true) : true;
}

QCoro::Task<void> StudySettingsController::toggleStudyReminder()
{
    // Hand guard: the toast confirms the change also once the page is gone.
    QPointer<StudySettingsController> self(this);
    auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    if (!service) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    // The target state is fixed before the wait, and the toast reports this value. Asking the
    // service again afterwards could report a change made in the meantime.
    const bool enabled = !service->reminderEnabled();
    co_await service->setReminderEnabled(enabled);
    ToastUtils::showSuccess(QStringLiteral("学习提醒") + onOff(enabled));
    // The controller may have been destroyed during the wait, so from here on it is reached only
    // through the guarded pointer. The toast above needs no member and can be shown either way.
    if (self)
        emit self->servicesChanged();
}

QCoro::Task<void> StudySettingsController::setStudyReminderTime(int hour, int minute)
{
    // Hand guard: the toast confirms the change also once the page is gone.
    QPointer<StudySettingsController> self(this);
    auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    if (!service) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    co_await service->setReminderTime(hour, minute);
    ToastUtils::showSuccess(QStringLiteral("提醒时间已设置为 ") + twoDigits(hour) + u':' + twoDigits(minute));
    if (self)
        emit self->servicesChanged();
}

QCoro::Task<void> StudySettingsController::sendTestReminder()
{
    auto *service = zf::Container::instance().tryFind<StudyReminderService>();
    if (!service) {
        ToastUtils::showError(QStringLiteral("学习提醒服务未初始化"));
        co_return;
    }
    co_await service->sendTestReminder();
    ToastUtils::showSuccess(QStringLiteral("测试提醒已发送，请查看通知栏"));
}

QCoro::Task<void> StudySettingsController::toggleBadgeNotification()
{
    // Hand guard: the toast confirms the change also once the page is gone.
    QPointer<StudySettingsController> self(this);
    auto *service = zf::Container::instance().tryFind<AppBadgeService>();
    if (!service) {
        ToastUtils::showError(QStringLiteral("角标服务未初始化"));
        co_return;
    }
    const bool enabled = !service->badgeEnabled();
    co_await service->setBadgeEnabled(enabled);
    ToastUtils::showSuccess(QStringLiteral("角标通知") + onOff(enabled));
    if (self)
        emit self->servicesChanged();
}

QCoro::Task<void> StudySettingsController::setGreetingBannerEnabled(bool enabled)
{
    if (SpService *sp = store()) {
        // The signals below need a living controller. When whileAlive answers false, the coroutine
        // ends here without touching any member.
        if (!co_await whileAlive(sp->setBool(QStringLiteral("greetingBannerEnabled"), enabled)))
            co_return;
    }
    emit servicesChanged();
    emit screensRebuilt();
}

QCoro::Task<void> StudySettingsController::setRetentionNotificationEnabled(bool enabled)
{
    if (auto *service = zf::Container::instance().tryFind<UserRetentionService>()) {
        if (!co_await whileAlive(service->setRetentionNotificationEnabled(enabled)))
            co_return;
    }
    emit servicesChanged();
    emit screensRebuilt();
}

// Asks the poster toggle first and reads the store only when lookup yields none.
// setMarketingPosterEnabled() chooses in the same order, so both work on the same source. The
// stored key has no user id and counts as off when missing.
bool StudySettingsController::marketingPosterStored() const
{
    if (const auto access = MarketingPosterToggle::lookup()())
        return access->isPosterEnabled();
    const SpService *sp = store();
    return sp && sp->getBool(QStringLiteral("marketingPosterEnabled"), false);
}

QCoro::Task<void> StudySettingsController::setMarketingPosterEnabled(bool enabled)
{
    // The row has moved its switch already; a write that did not go through leaves it there and
    // confirms nothing. An error goes to the application's handler of uncaught errors, as one
    // escaping the tap would, not to a toast.
    bool stored = false;
    std::exception_ptr failure;
    try {
        if (const auto access = MarketingPosterToggle::lookup()()) {
            stored = co_await access->setPosterEnabled(enabled);
        } else if (SpService *sp = store()) {
            stored = co_await sp->setBool(QStringLiteral("marketingPosterEnabled"), enabled);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // An error is handled before the stored flag, because a throw also leaves that flag false and
    // would otherwise be logged as a plain refusal with its cause lost.
    if (failure) {
        log(QStringLiteral("保存营销海报设置失败: ") + zf::errorText(failure));
        zf::UncaughtErrors::report(failure);
        co_return;
    }
    if (!stored) {
        log(QStringLiteral("保存营销海报设置失败"));
        co_return;
    }
    ToastUtils::showSuccess(enabled ? QStringLiteral("已开启营销海报显示") : QStringLiteral("已关闭营销海报显示"));
}

// Takes over a task from a caller that cannot wait for it, such as a tap handler. The empty
// callback means that success needs no further work here, since the actions show their own toasts.
void StudySettingsController::runDetached(QCoro::Task<void> task)
{
    launch(std::move(task), [] {}, QStringLiteral("操作失败: "));
}

// Each step holds a guard, the work, a log text for success and a log prefix for failure. An empty
// guard means the step runs each time; an empty success text means nothing is logged for it. The
// work functions are coroutines that capture nothing, which matters because captures of a lambda
// destroyed while its coroutine is suspended would dangle.
std::vector<CacheClearingStep> StudySettingsController::defaultCacheSteps()
{
    auto &container = zf::Container::instance();
    Q_UNUSED(container)
    const auto registered = [](auto *typeTag) {
        using T = std::remove_pointer_t<decltype(typeTag)>;
        // The null pointer passed in only carries the type and is never dereferenced. The check
        // runs when the guard is called, not when the list is built, so a service registered later
        // is still included.
        return [] { return zf::Container::instance().isRegistered<T>(); };
    };
    return {
        {{},
         []() -> QCoro::Task<void> {
             // Looked up without a check: a missing speech service is this step's failure.
             co_await zf::Container::instance().find<HybridTtsService>()->clearCache();
         },
         QString(), QStringLiteral("清理HybridTTS缓存失败: ")},
        {registered(static_cast<TtsPreloadManager *>(nullptr)),
         []() -> QCoro::Task<void> {
             auto *preload = zf::Container::instance().find<TtsPreloadManager>();
             preload->clearQueue();
             preload->clearCompletedTasks();
             // The co_return makes this lambda a coroutine although it waits for nothing, so steps
             // that finish at once have the same task type as those that wait.
             co_return;
         },
         QString(), QStringLiteral("清理TTS预加载队列失败: ")},
        {registered(static_cast<TtsCacheManager *>(nullptr)),
         []() -> QCoro::Task<void> { co_await zf::Container::instance().find<TtsCacheManager>()->clearCache(); }, QString(),
         QStringLiteral("清理TTS文件缓存失败: ")},
        {{},
         []() -> QCoro::Task<void> {
             LearningStatisticsService::instance().clearCache();
             co_return;
         },
         QString(), QStringLiteral("清理学习统计缓存失败: ")},
        {{},
         []() -> QCoro::Task<void> {
             OptimizedImageCache::instance().clearCache();
             co_return;
         },
         QStringLiteral("图片缓存已清理"), QStringLiteral("清理图片缓存失败: ")},
        {{},
         []() -> QCoro::Task<void> {
             // The windows' cached textures and pictures; the views load them again when shown.
             for (QWindow *window : QGuiApplication::topLevelWindows()) {
                 // The cast gives null for windows that are not Qt Quick windows, and those are
                 // passed over.
                 if (auto *quick = qobject_cast<QQuickWindow *>(window))
                     quick->releaseResources();
             }
             co_return;
         },
         QStringLiteral("网络图片缓存已清理"), QStringLiteral("清理网络图片缓存失败: ")},
        {registered(static_cast<FavoriteWordService *>(nullptr)),
         []() -> QCoro::Task<void> {
             zf::Container::instance().find<FavoriteWordService>()->clearFavoriteStatusCache();
             co_return;
         },
         QStringLiteral("收藏缓存已清理"), QStringLiteral("清理收藏缓存失败: ")},
        {{},
         []() -> QCoro::Task<void> { co_await LeaderboardService::instance().clearAllCache(); },
         QStringLiteral("排行榜缓存已清理"), QStringLiteral("清理排行榜缓存失败: ")},
        {registered(static_cast<StressService *>(nullptr)),
         []() -> QCoro::Task<void> { co_await zf::Container::instance().find<StressService>()->clearCache(); },
         QStringLiteral("重音查询缓存已清理"), QStringLiteral("清理重音查询缓存失败: ")},
        // The quest catalogue is one instance for the run: its sorted level list goes and is sorted
        // again on its next use, over the same level objects (the map holds them).
        {{},
         []() -> QCoro::Task<void> {
             QuestDataManager::instance().clearLevelCache();
             co_return;
         },
         QStringLiteral("闯关学习缓存已清理"), QStringLiteral("清理闯关学习缓存失败: ")},
        {registered(static_cast<AnnouncementService *>(nullptr)),
         []() -> QCoro::Task<void> { co_await zf::Container::instance().find<AnnouncementService>()->checkUnreadAnnouncements(); },
         QStringLiteral("公告缓存已刷新"), QStringLiteral("刷新公告缓存失败: ")},
        {{},
         []() -> QCoro::Task<void> {
             // Only the "cache" subfolder: the preferences, the logs, the secrets, the notes and
             // the voice models stay.
             FileUtils::clearExternalCache();
             co_return;
         },
         QStringLiteral("外部缓存目录已清理"), QStringLiteral("清理外部缓存目录失败: ")},
    };
}

// Runs the steps one after another and returns how many succeeded. After the list is copied,
// nothing here uses a member, and it must stay that way because the controller can be destroyed
// during any of the waits.
QCoro::Task<int> StudySettingsController::clearAppCache()
{
    // A copy: the steps outlive this store should the page close meanwhile.
    const std::vector<CacheClearingStep> steps = cacheSteps;
    // Counts the steps that are skipped as well. With 12 steps, two services not registered and
    // one step failing, the message reads 9/12.
    const int total = int(steps.size());
    int succeeded = 0;
    try {
        log(QStringLiteral("开始清理应用缓存"));
        for (const CacheClearingStep &step : steps) {
            if (step.guard && !step.guard())
                continue;
            // Catching inside the loop confines an error to its step, so the next one still runs.
            // The outer handler covers errors outside a step's work, such as a guard that throws;
            // that ends the run, and the count reached so far is returned.
            std::exception_ptr failure;
            try {
                co_await step.run();
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure) {
                log(step.failure + zf::errorText(failure));
                continue;
            }
            ++succeeded;
            if (!step.success.isEmpty())
                log(step.success);
        }
        const QString count = QString::number(succeeded) + u'/' + QString::number(total);
        ToastUtils::showSuccess(QStringLiteral("缓存清理完成 (") + count + u')');
        log(QStringLiteral("应用缓存清理完成: ") + count);
    } catch (...) {
        const QString text = QStringLiteral("缓存清理失败: ") + zf::errorText(std::current_exception());
        ToastUtils::showError(text);
        log(text);
    }
    co_return succeeded;
}

void StudySettingsController::startClearAppCache()
{
    // The card opens its sheet again while a clearing runs: a second clearing beside it would
    // run every step again and show its own snackbar.
    if (m_clearingCache)
        return;
    // Set before the launch, since the clearing could finish at once and reset the flag; setting
    // it afterwards would then leave it on and block all later clearings.
    m_clearingCache = true;
    launch(
        clearAppCache(),
        [this](int) {
            m_clearingCache = false;
            // Without a theme service, the light colours are used.
            const bool dark = zf::Container::instance().tryFind<ThemeService>()
                              && zf::Container::instance().tryFind<ThemeService>()->isDarkMode();
            SnackbarRequest request;
            request.title = QStringLiteral("已清除缓存");
            request.message = QStringLiteral("缓存清理完成");
            request.backgroundColor = StudySettingsPalette::color(QStringLiteral("cacheToastBackground"), dark);
            request.colorText = StudySettingsPalette::color(QStringLiteral("cacheToastText"), dark);
            request.position = SnackPosition::bottom;
            request.duration = std::chrono::milliseconds(2000);
            Snackbar::show(request);
            emit cacheCleared();
        },
        QStringLiteral("缓存清理失败: "), true, [this] { m_clearingCache = false; });
}

// Describes the rows of the feature list in display order, holding only texts and layout. The
// current values come from m_values by name, so a row's name has to match a table entry or
// toggle() will ignore it.
QVariantList StudySettingsController::featureRows()
{
    struct Row
    {
        const char *name;
        const char *title;
        const char *description;
        const char *icon;
        // Rows that leave this out get false; those that set it ask for a gap above them, which
        // splits the list into groups.
        bool gapBefore = false;
    };
    static const std::vector<Row> rows{
        {"randomModeEnabled", "乱序模式", "开启：乱序学习单词 \n关闭：按词书原始顺序依次学习", "shuffle"},
        {"previewPageEnabled", "传统、渐进：显示单词预览", "开启：学习前显示单词预览列表｜关闭：直接开始学习", "preview"},
        {"traditionalMuteQuestionAutoplay", "传统学习：答题时静音",
         "在传统学习中，答题阶段不自动播放发音，只在提交后查看答案时播放", "speakerOff"},
        {"flashcardFrontMuteAutoplay", "闪卡：翻面后自动发音", "在闪卡学习中，正面不自动发音，翻到背面（显示答案）时自动播放发音",
         "flip"},
        {"traditionalLetterReplacementEnabled", "传统学习：中文选俄语模式", "开启：看中文选正确俄语拼写｜关闭：看俄语选中文翻译",
         "spellCheck"},
        {"wrongWordsReviewEnabled", "传统学习：错题自动再练",
         "在传统学习「新学模式」中，答错的单词会在本轮结尾自动再次出现，强化记忆", "refresh"},
        {"flashcardFrontShowChinese", "闪卡：正面显示中文", "正面显示中文意思，背面显示俄语单词", "translate"},
        {"flashcardWrongWordsReviewEnabled", "闪卡学习：错题自动再练",
         "在闪卡学习「新学模式」中，答错的单词会在本轮结尾自动再次出现，帮助记牢易错词", "refresh"},
        {"simultaneousAudioEnabled", "传统学习：全程自动发音", "在传统学习中，答题阶段和查看答案阶段都会自动播放发音", "speaker"},
        {"isSpellingStageEnabled", "传统学习：拼写组词练习", "传统学习模式中是否包含拼写、组词和句子重组练习环节", "spellCheck"},
        {"progressiveSpellingSkipped", "渐进式：跳过拼写练习", "跳过单词拼写阶段，直接进入例句重组练习", "skip", true},
        {"progressiveSentenceReconstructionSkipped", "渐进式：跳过例句重组", "跳过例句重组阶段，直接进入对对碰练习", "skip"},
        {"progressiveSpellingKeyboardEnabled", "渐进式：拼写使用键盘输入", "拼写练习使用键盘输入，关闭则通过点选字母拼写", "keyboard"},
        {"listeningSpellingModeMeaning", "听力训练：看意思拼写", "显示中文意思而非播放音频，根据意思拼写单词", "translate"},
        {"progressiveWordsPerGroup", "", "", "groups"},
        {"progressivePreviewTranslationHidden", "渐进式：预览时隐藏中文", "预览阶段默认先隐藏中文翻译，点击可显示翻译", "translate"},
        {"morphologyAnalysisEnabled", "形态学分析", "学习时显示单词的变格、变位等形态学信息", "analytics", true},
        {"rootAnalysisEnabled", "词根分析显示", "显示词根、词干、动词体等深度语言学信息（数据可能存在错误）", "leaf"},
        {"pronunciationSharingEnabled", "用户发音分享", "学习时显示其他用户分享的真人发音示范", "people", true},
        {"caseRelationEnabled", "接格关系", "学习时显示动词、形容词的接格搭配信息", "tree"},
        {"wordNoteEnabled", "笔记：用户笔记", "学习时显示您创建的个人单词笔记", "note"},
        {"qianyiXTabEnabled", "词典：显示千亿词霸", "在查词页面的释义区域中，增加千亿词霸的详细释义和例句标签页", "language"},
        {"bkrsTabEnabled", "词典：显示 BKRS 俄汉", "在查词页面的释义区域中，增加 BKRS 俄汉词典的详细释义标签页", "book"},
    };
    QVariantList list;
    for (const Row &row : rows) {
        const QString name = QLatin1String(row.name);
        // progressiveWordsPerGroup is the one integer setting in the list, so it gets its own
        // kind: toggle() would ignore it, and it is changed through setProgressiveWordsPerGroup().
        // Its title and description are empty here. Titles and descriptions are decoded as UTF-8
        // because they hold Chinese text; names and icons are plain ASCII.
        list << QVariantMap{
            {QStringLiteral("kind"), name == QLatin1String("progressiveWordsPerGroup") ? QStringLiteral("wordsPerGroup")
                                                                                     : QStringLiteral("toggle")},
            {QStringLiteral("name"), name},
            {QStringLiteral("title"), QString::fromUtf8(row.title)},
            {QStringLiteral("description"), QString::fromUtf8(row.description)},
            {QStringLiteral("icon"), QLatin1String(row.icon)},
            {QStringLiteral("gapBefore"), row.gapBefore},
        };
    }
    return list;
}

void StudySettingsController::openDeleteAccountFlow() { zf::Router::instance().to(Routes::deleteAccountFlow); }

// The container owns the controller, so callers must not delete the returned pointer. A factory is
// passed instead of a finished object, so no second controller has to be built when one is already
// registered.
StudySettingsController *ensureStudySettings()
{
    return zf::Container::instance().putOrFind<StudySettingsController>(
        [] { return std::make_unique<StudySettingsController>(); });
}

// Wraps the creation in a binding, so the controller is made when the binding is run and not when
// this function is called.
std::shared_ptr<zf::Binding> studySettingsBinding()
{
    return zf::makeBinding([] { ensureStudySettings(); });
}
