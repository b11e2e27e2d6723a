/*
 * Keeps the dialog on screen as one map and carries out the choices made in it. The mostrar calls
 * build a map with its own kind and hand it to open, which replaces the earlier map and emits
 * dialogChanged; close empties it again. The choose, copy and share actions take no arguments:
 * they read the date or code back from the stored map after checking its kind, so a tap that
 * arrives once its dialog was closed or replaced does nothing. An action that closes the dialog
 * has to take its values out of the map first.
 */
#include "check_in_dialog_handler.h"

#include "base/api/api.h"
#include "check_in_style.h"
#include "check_in_texts.h"
#include "modules/share/share_utils.h"
#include "utils/toast_utils.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// The clipboard pointer is tested first, so without a clipboard object the call does nothing.
void copy(const QString &text)
{
    if (auto *clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

} // namespace

CheckInDialogHandler::CheckInDialogHandler(std::function<void(QString)> onGenerateInviteLink, QObject *parent)
    : QObject(parent), m_onGenerateInviteLink(std::move(onGenerateInviteLink))
{
}

void CheckInDialogHandler::open(QVariantMap dialog)
{
    // The new map replaces the old one whole, so no key of an earlier dialog survives into the
    // next. The signal comes after the assignment because its listeners read the property back.
    m_dialog = std::move(dialog);
    emit dialogChanged();
}

void CheckInDialogHandler::close()
{
    // With no dialog open there is nothing to change, so a repeated close emits no signal.
    if (m_dialog.isEmpty())
        return;
    m_dialog.clear();
    emit dialogChanged();
}

std::pair<int, int> CheckInDialogHandler::detailCounts(const CalendarDay &day, const std::optional<ChallengeDetail> &detail)
{
    int words = day.learnedWords.value_or(0);
    int minutes = day.learningMinutes.value_or(0);
    // The record is consulted just for a checked day that lacks at least one figure; other days
    // keep their own figures, or 0 where one is absent.
    if (day.status == CheckInDayStatus::checked && (!day.learnedWords || !day.learningMinutes) && detail) {
        for (const CheckInRecordModel &record : detail->recentCheckIns) {
            if (record.checkInDate != day.date)
                continue;
            // Each figure falls back by itself. A day with 12 words and no minutes, matched by a
            // record of 15 words and 20 minutes, gives {12, 20}. The first record of that date
            // decides and the loop ends there.
            words = day.learnedWords.value_or(record.learnedWords);
            minutes = day.learningMinutes.value_or(record.learningMinutes);
            break;
        }
    }
    return {words, minutes};
}

void CheckInDialogHandler::mostrarCheckInDetail(const CalendarDay &day, const std::optional<ChallengeDetail> &detail)
{
    QString text;
    QString icon;
    QColor color;
    QString note;
    switch (day.status) {
    case CheckInDayStatus::checked:
        text = day.isMakeUp ? QStringLiteral("已补签") : QStringLiteral("已打卡");
        icon = QStringLiteral("check_circle");
        color = CheckInStyle::color(QStringLiteral("dayChecked"));
        break;
    case CheckInDayStatus::missed:
        text = QStringLiteral("已断签");
        icon = QStringLiteral("cancel");
        color = CheckInStyle::color(QStringLiteral("dayMissed"));
        note = QStringLiteral("该日期未打卡");
        break;
    // The one status that assigns no colour, so statusColor stays an invalid QColor.
    case CheckInDayStatus::available:
        text = QStringLiteral("可打卡");
        icon = QStringLiteral("event_available");
        note = QStringLiteral("该日期未打卡");
        break;
    case CheckInDayStatus::future:
        text = QStringLiteral("坚持就是胜利");
        icon = QStringLiteral("calendar");
        color = CheckInStyle::color(QStringLiteral("dayFuture"));
        note = QStringLiteral("该日期还未到来");
        break;
    case CheckInDayStatus::past:
        text = QStringLiteral("过去日期");
        icon = QStringLiteral("block");
        color = CheckInStyle::color(QStringLiteral("dayPast"));
        note = QStringLiteral("该日期早于参加日期");
        break;
    }
    // The counts go through for every status, so a missed or future day without figures reads 0个
    // and 0分钟.
    const auto [words, minutes] = detailCounts(day, detail);
    open({{QStringLiteral("kind"), QStringLiteral("detail")},
          {QStringLiteral("title"), QStringLiteral("打卡详情")},
          {QStringLiteral("date"), day.date},
          {QStringLiteral("statusText"), text},
          {QStringLiteral("statusIcon"), icon},
          {QStringLiteral("statusColor"), color},
          {QStringLiteral("checked"), day.status == CheckInDayStatus::checked},
          {QStringLiteral("wordsText"), QString::number(words) + QStringLiteral("个")},
          {QStringLiteral("minutesText"), QString::number(minutes) + QStringLiteral("分钟")},
          {QStringLiteral("note"), note}});
}

void CheckInDialogHandler::mostrarMakeUpOptions(const CalendarDay &day)
{
    open({{QStringLiteral("kind"), QStringLiteral("makeUp")}, {QStringLiteral("title"), QStringLiteral("补签选项")}, {QStringLiteral("date"), day.date}});
}

void CheckInDialogHandler::mostrarInviteDialog(const QString &inviteCode, const QString &expireTime)
{
    open({{QStringLiteral("kind"), QStringLiteral("invite")},
          {QStringLiteral("title"), QStringLiteral("邀请好友补签")},
          {QStringLiteral("code"), inviteCode},
          {QStringLiteral("expiryText"), QStringLiteral("有效期至: ") + expireTime}});
}

void CheckInDialogHandler::chooseInviteMakeUp()
{
    // In an empty map the lookup gives an invalid QVariant, which differs from the kind, so this
    // test also covers a closed dialog.
    if (m_dialog.value(QStringLiteral("kind")) != QStringLiteral("makeUp"))
        return;
    // Read before close, which clears the map. The callback runs last, so a dialog it opened at
    // once would not be wiped by this close.
    const QString date = m_dialog.value(QStringLiteral("date")).toString();
    close();
    if (m_onGenerateInviteLink)
        m_onGenerateInviteLink(date);
}

void CheckInDialogHandler::copyInviteCode()
{
    if (m_dialog.value(QStringLiteral("kind")) != QStringLiteral("invite"))
        return;
    copy(m_dialog.value(QStringLiteral("code")).toString());
    ToastUtils::showSuccess(QStringLiteral("邀请码已复制"));
}

void CheckInDialogHandler::shareInvite()
{
    if (m_dialog.value(QStringLiteral("kind")) != QStringLiteral("invite"))
        return;
    // The coroutine starts running at the call and goes on when the local task object is
    // destroyed, so nothing waits for it here.
    auto running = _shareInviteLink(m_dialog.value(QStringLiteral("code")).toString());
    Q_UNUSED(running)
}

// The code is taken by value because the coroutine outlives its caller's temporary string. The
// text to share is likewise a local kept in the coroutine's frame across the wait.
QCoro::Task<void> CheckInDialogHandler::_shareInviteLink(QString inviteCode)
{
    copy(inviteCode);
    const QString text = check_in_texts::inviteShareText(inviteCode, Api::settings().downloadPageUrl);
    close();
    // Nothing of this handler is touched once the sheet is open: the page may be gone when it returns.
    co_await ShareUtils::shareText(
        text, QStringLiteral("Zorkamo邀请码"), [] { ToastUtils::showSuccess(QStringLiteral("分享成功，邀请码已复制")); },
        [](const QString &) { ToastUtils::showError(QStringLiteral("分享失败")); });
}
