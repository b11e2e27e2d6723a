/*
 * Greets a returning learner with a local notification graded by the length of the absence that
 * UserActivityTracker reports. onInit loads the switch and the last stage and time, then starts
 * preparing the notification facility. checkAndSendRetentionNotification passes the switch, the
 * permission, the stage and the last stage in that order, and any of them can end it.
 * setRetentionNotificationEnabled and resetNotificationHistory change the state those tests read,
 * in memory first and then in the preferences.
 */
#include "user_retention_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "notifications.h"
#include "error_text.h"

#include <QStringList>

namespace {
// Awaited calls take named keys: g++ 12 may destroy temporaries of a co_await twice.
const QString kRetentionEnabledKey = QString::fromLatin1(UserRetentionService::enabledKey);
const QString kLastStageKey = QString::fromLatin1(UserRetentionService::lastStageKey);
const QString kLastTimeKey = QString::fromLatin1(UserRetentionService::lastTimeKey);
const QString kTag = QStringLiteral("UserRetentionService");

QString timeText(const std::optional<QDateTime> &time)
{
    return time ? time->toString(Qt::ISODateWithMs) : QStringLiteral("null");
}


// Re-asks a denied permission; only a grant lets the notification through.
QCoro::Task<bool> permissionGranted()
{
    auto &permission = zf::NotificationPermission::instance();
    auto status = co_await permission.status();
    // The answer to the request replaces the status, so a permission granted at the prompt counts
    // for this same check. Any other status goes straight to the comparison below.
    if (status == zf::PermissionStatus::denied)
        status = co_await permission.request();
    co_return status == zf::PermissionStatus::granted;
}
} // namespace

UserRetentionService::UserRetentionService(QObject *parent) : QObject(parent), m_facility(kTag) {}

UserRetentionService *UserRetentionService::to() { return zf::Container::instance().find<UserRetentionService>(); }

void UserRetentionService::onInit()
{
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            // Retention notifications are on until the user turns them off: a missing key reads as
            // true.
            m_enabled.setValue(sp->getBool(QString::fromLatin1(enabledKey), true));
            const qint64 time = sp->getInt(QString::fromLatin1(lastTimeKey), 0);
            // 0 stands for nothing stored and leaves the time unset.
            if (time > 0)
                m_lastTime = QDateTime::fromMSecsSinceEpoch(time);
            // The default of -1 lies outside the valid indexes and gives no stage, while a stored
            // 2 gives days7. A default of 0 would read as the stage active.
            m_lastStage = churn::fromIndex(sp->getInt(QString::fromLatin1(lastStageKey), -1));
            LogUtils::printLog(kTag, QStringLiteral("召回通知设置已加载: 启用=") + LogUtils::boolText(m_enabled.value()) +
                                         QStringLiteral(", 上次通知时间=") + timeText(m_lastTime) +
                                         QStringLiteral(", 上次阶段=") +
                                         (m_lastStage ? churn::name(*m_lastStage) : QStringLiteral("null")));
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载召回通知设置失败: ") + zf::errorText(std::current_exception()));
    }
    // Outside the try, so the facility is prepared even when the settings could not be read.
    // Nothing waits for it here, as _sendRetentionNotification awaits ensure itself before showing
    // anything.
    start();
}

QCoro::Task<void> UserRetentionService::start()
{
    if (co_await whileAlive(this, m_facility.ensure()))
        LogUtils::printLog(kTag, QStringLiteral("流失召回推送服务已初始化"));
}

QCoro::Task<void> UserRetentionService::checkAndSendRetentionNotification()
{
    try {
        // Tested first, so a switched-off service does not bring up a permission prompt from here.
        if (!m_enabled.value()) {
            LogUtils::printLog(kTag, QStringLiteral("召回通知已禁用"));
            co_return;
        }
        // Stays false when the permission query throws: the inner handler logs the error and the
        // check then ends as if permission had been refused.
        bool granted = false;
        try {
            const std::optional<bool> answer = co_await whileAlive(this, permissionGranted());
            // An empty answer means that the service went away during the wait, so no member may
            // be touched any more. A refusal is a different case: a present value of false.
            if (!answer)
                co_return;
            granted = *answer;
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("请求通知权限失败: ") + zf::errorText(std::current_exception()));
        }
        if (!granted) {
            LogUtils::printLog(kTag, QStringLiteral("通知权限未授予，无法发送召回通知"));
            co_return;
        }
        auto *tracker = zf::Container::instance().tryFind<UserActivityTracker>();
        if (!tracker) {
            LogUtils::printLog(kTag, QStringLiteral("UserActivityTracker 未注册"));
            co_return;
        }
        // The start that triggers this check has usually just recorded its activity: the absence
        // being ended is the one before it.
        const ChurnStage stage = tracker->churnStageBeforeCurrentActivity();
        // Also the way out on a first run: with no earlier activity known the absence is 0 days,
        // which grades as active.
        if (stage == ChurnStage::active) {
            LogUtils::printLog(kTag, QStringLiteral("用户处于活跃状态，无需召回"));
            co_return;
        }
        // Only the last stage is compared; the time just has to be known. After a days7
        // notification another days7 check is skipped, while days14 passes and becomes the new
        // last stage, after which days7 would pass again.
        if (m_lastStage && m_lastTime && *m_lastStage == stage) {
            LogUtils::printLog(kTag, QStringLiteral("该阶段的召回通知已发送过，跳过: ") + churn::name(stage));
            co_return;
        }
        if (!co_await whileAlive(this, _sendRetentionNotification(stage)))
            co_return;
        const QDateTime now = zf::Clock::instance().now();
        // Set before the awaited writes, so a check that starts while they are still running
        // already sees this stage.
        m_lastTime = now;
        m_lastStage = stage;
        // From here on only locals and file-level keys are used, so both values can still be
        // written if the service goes away during the first write.
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            co_await sp->setInt(kLastTimeKey, now.toMSecsSinceEpoch());
            co_await sp->setInt(kLastStageKey, int(stage));
        }
        LogUtils::printLog(kTag, QStringLiteral("召回通知已发送: 阶段=") + churn::name(stage));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("检查并发送召回通知失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> UserRetentionService::_sendRetentionNotification(ChurnStage stage)
{
    try {
        const auto ready = co_await whileAlive(this, m_facility.ensure());
        // Two results in one: an empty optional means that the service is gone, a present false
        // that the facility could not be made ready.
        if (!ready)
            co_return;
        if (!*ready) {
            LogUtils::printLog(kTag, QStringLiteral("通知插件未初始化"));
            co_return;
        }
        // Both texts are named locals, so they outlive the wait and can be logged after it without
        // reading a member.
        const QString title = titleFor(stage);
        const QString text = generateRetentionMessage(stage);
        co_await m_facility.layer().show(notificationId, title, text);
        LogUtils::printLog(kTag, QStringLiteral("召回通知已发送: ") + title + QStringLiteral(" - ") + text);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("发送召回通知失败: ") + zf::errorText(std::current_exception()));
    }
}

QString UserRetentionService::titleFor(ChurnStage stage)
{
    // There is no default label, so a compiler that checks enum switches can point out a stage
    // added later. active leaves the switch and gets the general title below it.
    switch (stage) {
    case ChurnStage::days3: return QStringLiteral("🦢 Zorkamo想你啦");
    case ChurnStage::days7: return QStringLiteral("📚 学习进度提醒");
    case ChurnStage::days14: return QStringLiteral("🎁 专属福利");
    case ChurnStage::days30: return QStringLiteral("💝 回归大礼包");
    case ChurnStage::longInactive: return QStringLiteral("🌟 我们很想念你");
    case ChurnStage::active: break;
    }
    return QStringLiteral("🦢 Zorkamo学习提醒");
}

QString UserRetentionService::generateRetentionMessage(ChurnStage stage) const
{
    const auto nickname = UserManager::_instance().userInfo.value().nickname;
    // A missing and an empty nickname are treated alike, so no text starts with a bare comma.
    const QString name = nickname && !nickname->isEmpty() ? *nickname : QStringLiteral("同学");
    QStringList texts;
    switch (stage) {
    // Returns before a list is needed. checkAndSendRetentionNotification stops on active, so that
    // path does not come here with it.
    case ChurnStage::active: return QStringLiteral("快来继续学习俄语吧！");
    case ChurnStage::days3:
        texts = {name + QStringLiteral("，想你啦！回来看看你的学习进度吧～"), QStringLiteral("您已经3天没来了，单词们都想你了～"),
                 QStringLiteral("学习的脚步不要停，您的俄语水平在等您！"), QStringLiteral("坚持每天学习，才能掌握俄语哦～"),
                 QStringLiteral("您的学习伙伴Zorkamo在等你回来！")};
        break;
    case ChurnStage::days7:
        texts = {QStringLiteral("7天未学习，快来复习您的单词吧！"), QStringLiteral("坚持学习7天就能养成习惯，别放弃！"),
                 QStringLiteral("您的学习进度: ■■■■□□□□□□ 继续加油！"), name + QStringLiteral("，您的俄语学习计划需要您了"),
                 QStringLiteral("已经一周没见面了，单词们都快忘记你啦～")};
        break;
    case ChurnStage::days14:
        texts = {QStringLiteral("新增50+俄语文化课程，快来学习吧！"), QStringLiteral("您喜欢的俄罗斯文学专栏更新了～"),
                 QStringLiteral("独家内容：全新上线"), QStringLiteral("俄语等你来挑战！")};
        break;
    case ChurnStage::days30:
        texts = {QStringLiteral("好久不见！俄语学习内容都更新了很多～"), QStringLiteral("我们很想念你！新的俄语话题等你探索"),
                 QStringLiteral("回来看看吧，俄语世界有很多精彩内容")};
        break;
    case ChurnStage::longInactive:
        texts = {name + QStringLiteral("，真的好久不见了！我们都很想你"), QStringLiteral("俄语学习之路，期待与你再次相遇"),
                 QStringLiteral("Zorkamo一直在这里等你回来"), QStringLiteral("回来看看吧，一切都还在")};
        break;
    }
    // The index is derived from the date, without the time of day, and from the length of the list
    // just filled: 5 for days3, 3 for days30. at() needs an index below that length, so texts can
    // be added or removed above without touching this line.
    return texts.at(dailyIndex(zf::Clock::instance().now().date(), int(texts.size())));
}

QCoro::Task<void> UserRetentionService::setRetentionNotificationEnabled(bool enabled)
{
    // Takes effect at once and stays in force for this run even if the write below fails; the next
    // onInit would then load the value stored earlier.
    m_enabled.setValue(enabled);
    if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
        try {
            co_await sp->setBool(kRetentionEnabledKey, enabled);
            LogUtils::printLog(kTag, QStringLiteral("召回通知设置已保存"));
        } catch (...) {
            LogUtils::printLog(kTag, QStringLiteral("保存召回通知设置失败: ") + zf::errorText(std::current_exception()));
        }
    }
    // Uses the parameter and not m_enabled, as the service may be gone after the wait or the
    // switch may have been set again.
    LogUtils::printLog(kTag, QStringLiteral("召回通知已") + (enabled ? QStringLiteral("启用") : QStringLiteral("禁用")));
}

QCoro::Task<void> UserRetentionService::resetNotificationHistory()
{
    try {
        // With both values empty the repeat test in checkAndSendRetentionNotification cannot
        // match, so a stage already notified can be sent again. The switch is left as it is.
        m_lastTime.reset();
        m_lastStage.reset();
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            // Once the keys are removed, the next onInit reads its defaults, 0 and -1, and again
            // finds no time and no stage.
            co_await sp->remove(kLastTimeKey);
            co_await sp->remove(kLastStageKey);
        }
        LogUtils::printLog(kTag, QStringLiteral("召回通知历史已重置"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("重置通知历史失败: ") + zf::errorText(std::current_exception()));
    }
}
