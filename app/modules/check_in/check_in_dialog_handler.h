#pragma once

#include "base/api/check_in_api.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

// The three dialogs about single calendar days, one at a time: the day's detail, the make-up
// options and the invite code. The dialog on screen is `dialog` (empty while none is open); the
// page draws it and reports the taps back. A choice that starts a follow-up (the invitation
// request, the share sheet) closes its dialog first.
class CheckInDialogHandler : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the check-in controller")
    // {kind: "detail" | "makeUp" | "invite", title, ...}; see the three opening calls.
    Q_PROPERTY(QVariantMap dialog READ dialog NOTIFY dialogChanged)

public:
    explicit CheckInDialogHandler(std::function<void(QString)> onGenerateInviteLink, QObject *parent = nullptr);

    QVariantMap dialog() const { return m_dialog; }

    // "打卡详情": {date, statusText, statusIcon, statusColor (invalid for the primary colour),
    // checked, wordsText, minutesText, note}.
    void mostrarCheckInDetail(const CalendarDay &day, const std::optional<ChallengeDetail> &detail);
    // "补签选项": {date}.
    void mostrarMakeUpOptions(const CalendarDay &day);
    // "邀请好友补签": {code, expiryText}; the expiry as received.
    void mostrarInviteDialog(const QString &inviteCode, const QString &expireTime);

    // The day's figures as the detail shows them: a checked day missing one of them takes it from
    // the challenge's record of that date.
    static std::pair<int, int> detailCounts(const CalendarDay &day, const std::optional<ChallengeDetail> &detail);

    Q_INVOKABLE void close();
    // The make-up dialog's one option: closes it, then asks for an invitation for its day.
    Q_INVOKABLE void chooseInviteMakeUp();
    // A tap on the code card: the code on the clipboard and the toast; the dialog stays.
    Q_INVOKABLE void copyInviteCode();
    // "立即分享".
    Q_INVOKABLE void shareInvite();
    // Copies the code, closes the dialog, shares the invitation text and reports how it went.
    QCoro::Task<void> _shareInviteLink(QString inviteCode);

signals:
    void dialogChanged();

private:
    void open(QVariantMap dialog);

    std::function<void(QString)> m_onGenerateInviteLink;
    QVariantMap m_dialog;
};
