/*
 * Builds the Chinese texts, sections and chips of the check-in pages from API models and enum
 * values. The functions keep no state: each takes its input, fills in a default where an optional
 * is empty, and returns a string or a map. Longer texts are lists of lines joined by lines or
 * join, then wrapped by section with a title, an icon and a colour; chip does the same for a
 * status label. Colours come from CheckInStyle by name, so a new one needs its palette entry too.
 */
#include "check_in_texts.h"

#include "check_in_style.h"

#include <QUrl>

namespace check_in_texts {

namespace {

// No dark flag is passed, so sections and chips take the light look's colour whatever mode the
// view is in.
QColor paletteColor(const char *name) { return CheckInStyle::color(QLatin1String(name)); }

// Ends each entry with a newline, the last one too, and an empty entry makes a blank line: "a",
// "", "b" gives "a\n\nb\n".
QString lines(const QStringList &list)
{
    QString text;
    for (const QString &line : list)
        text += line + u'\n';
    return text;
}

QVariantMap section(const QString &title, const QString &icon, const QColor &color, const QString &text)
{
    return {{QStringLiteral("title"), title}, {QStringLiteral("icon"), icon}, {QStringLiteral("color"), color}, {QStringLiteral("text"), text}};
}

QVariantMap chip(const QString &text, const QColor &color)
{
    return {{QStringLiteral("text"), text}, {QStringLiteral("color"), color}};
}

} // namespace

// A missing activity and a description of nothing but whitespace both lead to the built-in goal;
// otherwise the trimmed description is shown.
QString activityGoalText(const std::optional<ActivityInfo> &activity)
{
    const QString description = activity ? activity->description.trimmed() : QString();
    return description.isEmpty() ? QStringLiteral("通过每日坚持学习，培养良好的学习习惯，提升俄语水平。") : description;
}

QString checkInConditionsText(const std::optional<ActivityInfo> &activity)
{
    // The defaults of 20 words and 0 minutes apply only without an activity. With one, its numbers
    // are shown as received, even a 0.
    const int words = activity ? activity->dailyWordsRequired : 20;
    const int minutes = activity ? activity->dailyTimesRequired : 0;
    return lines({QStringLiteral("每日需同时满足以下两个条件才算完成打卡："), QString(),
                  QStringLiteral("（1）学习单词数：至少 ") + QString::number(words) + QStringLiteral(" 个"),
                  QStringLiteral("（2）学习时长：至少 ") + QString::number(minutes) + QStringLiteral(" 分钟"), QString(),
                  QStringLiteral("说明："), QStringLiteral("• 两个条件必须同时满足，缺一不可"),
                  QStringLiteral("• 系统会在每天 24:00 自动统计当天数据"),
                  QStringLiteral("• 数据统计范围：仅统计在背词模式APP内的学习数据")});
}

QString importantTipsText(const std::optional<ActivityInfo> &activity)
{
    QStringList list{QStringLiteral("重要提示："), QString(), QStringLiteral("（1）数据统计范围：仅统计在背词模式APP内的学习数据")};
    // The second tip exists only when the end time is known. It is the last numbered one, so
    // leaving it out makes no gap in the numbering.
    if (activity && activity->activityEndTime) {
        // Converted to local time before the date is taken, because the day can differ: an end at
        // 20:00 UTC falls on the next day at UTC+8. The parts are then written without padding, so
        // June reads 6月 and not 06月.
        const QDate end = activity->activityEndTime->toLocalTime().date();
        list << QStringLiteral("（2）") + QStringLiteral("挑战截止时间：") + QString::number(end.year()) + QStringLiteral("年")
                    + QString::number(end.month()) + QStringLiteral("月") + QString::number(end.day()) + QStringLiteral("日");
    }
    list << QString() << QStringLiteral("如有疑问，请查看完整规则协议或联系客服。");
    return lines(list);
}

// Works without an activity as well, since the three texts bring their own defaults. The goal
// section passes an invalid QColor where the other two name a palette colour.
QVariantList ruleSections(const std::optional<ActivityInfo> &activity)
{
    return {section(QStringLiteral("活动目标"), QStringLiteral("flag"), QColor(), activityGoalText(activity)),
            section(QStringLiteral("打卡条件"), QStringLiteral("check_circle_outline"), paletteColor("sectionConditions"), checkInConditionsText(activity)),
            section(QStringLiteral("重要提示"), QStringLiteral("info"), paletteColor("sectionTips"), importantTipsText(activity))};
}

QVariantMap taskDataExplanation(TaskDataType type)
{
    // This one flag picks the title, icon and all three texts, so they stay matched. A type other
    // than wordCount gets the learning-time version, so a third type would need its own branch in
    // each choice.
    const bool words = type == TaskDataType::wordCount;
    const QString data = words ? QStringLiteral("显示您今天已学习的单词数量。该数据统计您在传统学习、渐进式学习、闪卡学习等所有新学和复习模式中学习的单词总数。")
                               : QStringLiteral("显示您今天的学习时长（分钟）。该数据统计您在应用内所有学习活动中的有效学习时间，包括单词学习、句子学习等。");
    const QStringList rules = words ? QStringList{QStringLiteral("• 每日需要学习达到设定的单词数量目标才能完成打卡"),
                                                  QStringLiteral("• 单词数量统计包括新学单词和复习单词"),
                                                  QStringLiteral("• 同一单词在不同学习模式中重复学习，只计算一次"),
                                                  QStringLiteral("• 单词学习必须完成整个学习流程（如答题、拼写等）才算有效")}
                                    : QStringList{QStringLiteral("• 每日需要学习达到设定的时长目标才能完成打卡"),
                                                  QStringLiteral("• 学习时长统计包括所有学习模式的有效学习时间"),
                                                  QStringLiteral("• 只有在学习页面停留并实际进行学习操作的时间才会被计入"),
                                                  QStringLiteral("• 应用切换到后台或暂停学习时，计时会暂停")};
    // The entries starting with two spaces are sub-items of the line ending in a colon above them,
    // so their order and indent carry meaning.
    const QStringList calculation = words ? QStringList{QStringLiteral("• 单词计数以完成学习流程为准，包括："),
                                                        QStringLiteral("  - 传统学习：完成答题并查看结果"),
                                                        QStringLiteral("  - 渐进式学习：完成所有学习阶段"),
                                                        QStringLiteral("  - 闪卡学习：完成卡片翻转和复习"),
                                                        QStringLiteral("• 返回上一题或跳过单词不会计入学习数量"),
                                                        QStringLiteral("• 数据实时更新，完成学习后立即反映在统计中")}
                                          : QStringList{QStringLiteral("• 学习时长从进入学习页面开始计时"),
                                                        QStringLiteral("• 只有在学习页面进行实际操作时才会累计时长"),
                                                        QStringLiteral("• 以下情况不计入学习时长："),
                                                        QStringLiteral("  - 应用切换到后台"),
                                                        QStringLiteral("  - 停留在预览页面或结果页面超过30秒"),
                                                        QStringLiteral("  - 长时间无操作（超过2分钟）"),
                                                        QStringLiteral("• 时长按分钟计算，不足1分钟的部分会累计")};
    // The rules are joined here with newlines between them only, so these texts end without the
    // trailing newline that lines adds.
    return {{QStringLiteral("title"), words ? QStringLiteral("每日学习单词数量") : QStringLiteral("每日学习时长")},
            {QStringLiteral("icon"), words ? QStringLiteral("translate") : QStringLiteral("timer")},
            {QStringLiteral("sections"),
             QVariantList{section(QStringLiteral("数据说明"), QStringLiteral("info"), paletteColor("sectionData"), data),
                          section(QStringLiteral("打卡规则"), QStringLiteral("rule"), paletteColor("sectionRules"), rules.join(u'\n')),
                          section(QStringLiteral("计算规则"), QStringLiteral("calculate"), paletteColor("sectionCalculation"), calculation.join(u'\n'))}}};
}

// Gives a verdict only; a caller that goes on to open the link still holds the untrimmed text.
// Blank input is told apart from a malformed link so that the two can be answered differently.
QString rulesLinkCheck(const QString &link)
{
    const QString trimmed = link.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("empty");
    const QUrl url(trimmed, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // Strict mode does not repair the input. Validity alone is not enough, because QUrl accepts a
    // relative reference: a bare host and path without a scheme parses, but its scheme is empty
    // and it ends as "invalid". The host test turns away web links that name no server.
    if (!url.isValid() || (scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty())
        return QStringLiteral("invalid");
    return QStringLiteral("ok");
}

QVariantMap challengeChip(ChallengeStatus status)
{
    // There is no default label, so a compiler that checks enum switches can point out a new
    // status. Cancelled leaves the switch and shares the final return with values outside the
    // enum.
    switch (status) {
    case ChallengeStatus::inProgress:
        return chip(QStringLiteral("进行中"), paletteColor("challengeInProgress"));
    case ChallengeStatus::completed:
        return chip(QStringLiteral("已完成"), paletteColor("challengeCompleted"));
    case ChallengeStatus::failed:
        return chip(QStringLiteral("失败"), paletteColor("challengeFailed"));
    case ChallengeStatus::cancelled:
        break;
    }
    return chip(QStringLiteral("已取消"), paletteColor("challengeCancelled"));
}

// Same labels and fall-through as challengeChip but separate history colours, so a change of
// wording has to be made in both.
QVariantMap historyChip(ChallengeStatus status)
{
    switch (status) {
    case ChallengeStatus::inProgress:
        return chip(QStringLiteral("进行中"), paletteColor("historyInProgress"));
    case ChallengeStatus::completed:
        return chip(QStringLiteral("已完成"), paletteColor("historyCompleted"));
    case ChallengeStatus::failed:
        return chip(QStringLiteral("失败"), paletteColor("historyFailed"));
    case ChallengeStatus::cancelled:
        break;
    }
    return chip(QStringLiteral("已取消"), paletteColor("historyCancelled"));
}

// Describes taking part, not the challenge's result, so its wording differs from the chips: a
// completed part reads 已参与, not 已完成.
QString partStatusText(PartStatus status)
{
    switch (status) {
    case PartStatus::notJoin:
        return QStringLiteral("未加入");
    case PartStatus::joinNotCompleted:
        return QStringLiteral("加入中");
    case PartStatus::joinCompleted:
        return QStringLiteral("已参与");
    case PartStatus::failed:
        return QStringLiteral("已失败");
    case PartStatus::cancelled:
        break;
    }
    return QStringLiteral("已取消");
}

QString formatDateRange(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end)
{
    // Only when both ends are missing is the whole text replaced. With one end known the range
    // stays and the other side reads 未知, as in 时间：未知 至 followed by the end date.
    if (!start && !end)
        return QStringLiteral("时间未知");
    const auto text = [](const std::optional<QDateTime> &date) {
        // The date is taken in local time, as in importantTipsText, so both name the same day for
        // the same instant.
        return date ? date->toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("未知");
    };
    return QStringLiteral("时间：") + text(start) + QStringLiteral(" 至 ") + text(end);
}

// The code stands on a line of its own between blank lines, which keeps it easy to pick out in
// plain text. The download address is passed in by the caller, so this function needs no settings.
QString inviteShareText(const QString &code, const QString &downloadAddress)
{
    return lines({QStringLiteral("🎁 邀请你加入Zorkamo！"), QString(), QStringLiteral("邀请码：") + code, QString(),
                  QStringLiteral("下载地址：") + downloadAddress, QStringLiteral("注册时填写邀请码即可~")});
}

} // namespace check_in_texts
