#include "study_reminder_service.h"

#include "base/controller/while_alive.h"
#include "base/sp_service.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "notifications.h"
#include "error_text.h"

#include <QTime>

namespace {
// Awaited calls take named keys: g++ 12 may destroy temporaries of a co_await twice.
const QString kReminderEnabledKey = QString::fromLatin1(StudyReminderService::enabledKey);
const QString kHourKey = QString::fromLatin1(StudyReminderService::hourKey);
const QString kMinuteKey = QString::fromLatin1(StudyReminderService::minuteKey);
const QString kTag = QStringLiteral("StudyReminderService");

QString twoDigits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }
} // namespace

StudyReminderService::StudyReminderService(QObject *parent) : QObject(parent), m_facility(kTag) {}

StudyReminderService *StudyReminderService::to() { return zf::Container::instance().find<StudyReminderService>(); }

const QStringList &StudyReminderService::messages()
{
    static const QStringList list{
        QStringLiteral("🦢 Zorkamo提醒：您的俄语单词正在排队等待复习，它们已经等得不耐烦了！"),
        QStringLiteral("📚 听说今天还没学习？单词们都在角落里偷偷哭泣呢～"),
        QStringLiteral("🎯 您的待复习单词数量已经突破天际了！快来拯救它们吧！"),
        QStringLiteral("💪 别让俄语单词成为你人生中的未完成事项，现在就开始吧！"),
        QStringLiteral("🌟 学习俄语就像养宠物，不复习它们会忘记你的！"),
        QStringLiteral("🎪 您的单词复习时间到了！再不复习，它们就要离家出走了～"),
        QStringLiteral("🚀 俄语学习进度条：■■■■□□□□□□ 50%，快来继续学习吧！"),
        QStringLiteral("🎨 今天还没学习？您的学习日历上又多了一个空白页～"),
        QStringLiteral("🎭 单词们正在后台排练，就等您来当观众了！"),
        QStringLiteral("🎪 您的俄语单词正在举办\"复习派对\"，快来参加吧！"),
        QStringLiteral("💡 每天进步一点点，俄语水平提升一大步！现在就开始学习吧！"),
        QStringLiteral("🏆 坚持学习是成为俄语大师的第一步，今天也要加油哦！"),
        QStringLiteral("🎯 您的学习目标正在向您招手，快来完成今天的任务吧！"),
        QStringLiteral("✨ 每一次复习都是对知识的巩固，现在就是最好的时机！"),
        QStringLiteral("🌟 学习俄语，让您的语言技能更上一层楼！"),
        QStringLiteral("🦢 Zorkamo：主人，您的单词已经堆积如山了，快来清理一下吧！"),
        QStringLiteral("😄 听说学习俄语可以让人变聪明？快来验证一下这个说法吧！"),
        QStringLiteral("🎪 您的待复习单词正在举办\"遗忘大赛\"，快来阻止它们！"),
        QStringLiteral("🎭 单词们说：主人，我们想你了，快来复习我们吧～"),
        QStringLiteral("🎨 今天还没学习？您的学习记录正在画圈圈诅咒您呢～"),
        QStringLiteral("🌊 知识的海洋在等待您，快来遨游吧！"),
        QStringLiteral("🎵 学习俄语就像演奏一首美妙的乐曲，每个单词都是音符～"),
        QStringLiteral("🎬 您的人生剧本中，今天的学习场景还没拍摄呢！"),
        QStringLiteral("🎪 学习俄语是一场精彩的表演，您就是主角！"),
        QStringLiteral("🌟 每一次学习都是对未来的投资，现在就开始吧！"),
    };
    return list;
}

QString StudyReminderService::messageFor(const QDate &day)
{
    return messages().at(dailyIndex(day, int(messages().size())));
}

void StudyReminderService::onInit()
{
    try {
        if (auto *sp = zf::Container::instance().tryFind<SpService>()) {
            m_enabled.setValue(sp->getBool(QString::fromLatin1(enabledKey), false));
            const qint64 hour = sp->getInt(QString::fromLatin1(hourKey), 20);
            const qint64 minute = sp->getInt(QString::fromLatin1(minuteKey), 0);
            // A stored time outside the clock keeps the default rather than scheduling nothing.
            m_hour.setValue(hour >= 0 && hour <= 23 ? int(hour) : 20);
            m_minute.setValue(minute >= 0 && minute <= 59 ? int(minute) : 0);
            LogUtils::printLog(kTag, QStringLiteral("提醒设置已加载: 启用=") + LogUtils::boolText(m_enabled.value()) +
                                         QStringLiteral(", 时间=") + QString::number(m_hour.value()) + QStringLiteral(":") +
                                         twoDigits(m_minute.value()));
        }
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载提醒设置失败: ") + zf::errorText(std::current_exception()));
    }
    start();
}

QCoro::Task<void> StudyReminderService::start()
{
    if (co_await whileAlive(this, m_facility.ensure()) && m_enabled.value())
        co_await scheduleReminder();
}

QCoro::Task<bool> StudyReminderService::ensureNotificationPermission()
{
    try {
        auto &permission = zf::NotificationPermission::instance();
        const zf::PermissionStatus status = co_await permission.status();
        if (status == zf::PermissionStatus::denied) {
            const bool granted = co_await permission.request() == zf::PermissionStatus::granted;
            LogUtils::printLog(kTag, granted ? QStringLiteral("通知权限已授予") : QStringLiteral("通知权限被拒绝"));
            co_return granted;
        }
        co_return status == zf::PermissionStatus::granted;
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("请求通知权限失败: ") + zf::errorText(std::current_exception()));
        co_return false;
    }
}

QCoro::Task<void> StudyReminderService::scheduleReminder()
{
    try {
        const std::optional<bool> permitted = co_await whileAlive(this, ensureNotificationPermission());
        if (!permitted)
            co_return;
        if (!*permitted) {
            LogUtils::printLog(kTag, QStringLiteral("通知权限未授予，无法设置提醒"));
            co_return;
        }
        const std::optional<bool> ready = co_await whileAlive(this, m_facility.ensure());
        if (!ready)
            co_return;
        if (!*ready || !m_facility.hasHandle()) {
            LogUtils::printLog(kTag, QStringLiteral("通知插件未初始化，无法设置提醒"));
            co_return;
        }
        if (!co_await whileAlive(this, m_facility.layer().cancel(notificationId)))
            co_return;
        if (!m_enabled.value()) {
            LogUtils::printLog(kTag, QStringLiteral("提醒已禁用，已取消定时提醒"));
            co_return;
        }
        const int hour = m_hour.value();
        const int minute = m_minute.value();
        // Each showing takes that day's message.
        const zf::LocalNotifications::TextSource text = [] { return messageFor(zf::Clock::instance().now().date()); };
        const QTime at(hour, minute);
        co_await m_facility.layer().showDaily(notificationId, title, text, at);
        LogUtils::printLog(kTag, QStringLiteral("定时提醒已设置: 每天 ") + twoDigits(hour) + QStringLiteral(":") +
                                     twoDigits(minute) + QStringLiteral(" 提醒（使用每天重复模式）"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("设置定时提醒失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> StudyReminderService::sendTestReminder()
{
    try {
        const std::optional<bool> permitted = co_await whileAlive(this, ensureNotificationPermission());
        if (!permitted)
            co_return;
        if (!*permitted) {
            LogUtils::printLog(kTag, QStringLiteral("通知权限未授予，无法发送测试提醒"));
            co_return;
        }
        const std::optional<bool> ready = co_await whileAlive(this, m_facility.ensure());
        if (!ready)
            co_return;
        if (!*ready || !m_facility.hasHandle()) {
            LogUtils::printLog(kTag, QStringLiteral("通知插件未初始化，无法发送测试提醒"));
            co_return;
        }
        const QString text = messageFor(zf::Clock::instance().now().date());
        co_await m_facility.layer().show(testNotificationId, title, text);
        LogUtils::printLog(kTag, QStringLiteral("提醒已发送"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("发送提醒失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> StudyReminderService::saveSettings()
{
    auto *sp = zf::Container::instance().tryFind<SpService>();
    if (!sp)
        co_return;
    try {
        if (!co_await whileAlive(this, sp->setBool(kReminderEnabledKey, m_enabled.value())))
            co_return;
        if (!co_await whileAlive(this, sp->setInt(kHourKey, m_hour.value())))
            co_return;
        co_await sp->setInt(kMinuteKey, m_minute.value());
        LogUtils::printLog(kTag, QStringLiteral("提醒设置已保存"));
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存提醒设置失败: ") + zf::errorText(std::current_exception()));
    }
}

QCoro::Task<void> StudyReminderService::setReminderTime(int hour, int minute)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        LogUtils::printLog(kTag, QStringLiteral("提醒时间无效: ") + QString::number(hour) + QStringLiteral(":") +
                                     QString::number(minute));
        co_return;
    }
    m_hour.setValue(hour);
    m_minute.setValue(minute);
    if (co_await whileAlive(this, saveSettings()) && m_enabled.value())
        co_await scheduleReminder();
}

QCoro::Task<void> StudyReminderService::setReminderEnabled(bool enabled)
{
    m_enabled.setValue(enabled);
    if (!co_await whileAlive(this, saveSettings()))
        co_return;
    if (enabled) {
        co_await scheduleReminder();
    } else if (m_facility.hasHandle()) {
        // A failing cancel reaches the caller: the switch shows off while a reminder may remain.
        co_await m_facility.layer().cancel(notificationId);
        LogUtils::printLog(kTag, QStringLiteral("提醒已禁用，已取消定时提醒"));
    }
}
