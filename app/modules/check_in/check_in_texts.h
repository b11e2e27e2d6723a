#pragma once

#include "base/api/check_in_api.h"

#include <QColor>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

// The texts and status looks of the check-in screens, in one place so that tests read them as
// the screens show them.
namespace check_in_texts {

// The goal: the description trimmed, or the fixed sentence when that is empty.
QString activityGoalText(const std::optional<ActivityInfo> &activity);
// Nine lines, each ending in a line break.
QString checkInConditionsText(const std::optional<ActivityInfo> &activity);
// The tips; the deadline line only when the activity has an end time (its local date).
QString importantTipsText(const std::optional<ActivityInfo> &activity);
// The rules dialog's three sections: [{title, icon, color, text}].
QVariantList ruleSections(const std::optional<ActivityInfo> &activity);

// The explanation dialog of one daily figure: {title, icon, sections: [{title, icon, color, text}]}.
QVariantMap taskDataExplanation(TaskDataType type);

// How the full-rules link stands: "empty", "invalid" (no http or https address) or "ok".
QString rulesLinkCheck(const QString &link);

// The challenge card's chip: {text, color}.
QVariantMap challengeChip(ChallengeStatus status);
// The history card's chip: {text, color}.
QVariantMap historyChip(ChallengeStatus status);
// "未加入", "加入中", "已参与", "已失败", "已取消".
QString partStatusText(PartStatus status);
// "时间未知", or "时间：" start " 至 " end, a missing one as "未知".
QString formatDateRange(const std::optional<QDateTime> &start, const std::optional<QDateTime> &end);

// The invitation that the invite dialog shares: six lines ending in a line break.
QString inviteShareText(const QString &code, const QString &downloadAddress);

} // namespace check_in_texts
