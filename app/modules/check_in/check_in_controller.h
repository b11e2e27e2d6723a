#pragma once

#include "base/api/check_in_api.h"
#include "base/controller/base_controller.h"
#include "base/controller/property_changes.h"
#include "base/model/variant_list_model.h"
#include "check_in_calendar_handler.h"
#include "check_in_dialog_handler.h"

#include <QDate>
#include <QJSValue>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace zf {
class Binding;
}

// The state of the check-in page: the activity and the user's challenge, the grid of the month
// the calendar shows, today's learned words and minutes against the activity's daily targets,
// and the day's check-in. Streaks, counts and day statuses all come from the backend.
//
// Every calendar load is for the month the header shows when it starts, and a grid that arrives
// after the header moved to another month is dropped. The start-up loads the calendar once the
// activity is known, so the first grid has its days before the activity's start.
class CheckInController : public BaseController
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // "skeleton", "content" (a joined activity) or "notJoined".
    Q_PROPERTY(QString view READ view NOTIFY viewChanged)
    Q_PROPERTY(bool hasActivity READ hasActivity NOTIFY hasActivityChanged)
    // {name, description, type, wordsTarget, minutesTarget, timesText, hasRules, statusText}
    Q_PROPERTY(QVariantMap activity READ activityView NOTIFY activityChanged)
    Q_PROPERTY(bool hasChallenge READ hasChallenge NOTIFY hasChallengeChanged)
    // {chipText, chipColor, total, all, progress (0 to 1), progressText, continuous, remaining}
    Q_PROPERTY(QVariantMap challenge READ challengeView NOTIFY challengeChanged)
    Q_PROPERTY(QString monthTitle READ monthTitle NOTIFY monthTitleChanged)
    // [{date, day, status, inMonth, isToday, canMakeUp, isMakeUp}]
    Q_PROPERTY(QAbstractItemModel *calendarCells READ calendarCellsModel CONSTANT)
    // The two target items: [{type, count, target, targetText, inlineText, progress, reached}]
    // (words, minutes).
    Q_PROPERTY(QAbstractItemModel *targets READ targetsModel CONSTANT)
    // "checkingIn", "checkedIn", "ready" or "locked".
    Q_PROPERTY(QString buttonState READ buttonState NOTIFY buttonStateChanged)
    Q_PROPERTY(bool isCheckingIn READ isCheckingIn NOTIFY isCheckingInChanged)
    Q_PROPERTY(bool showCelebration READ showCelebration NOTIFY showCelebrationChanged)
    Q_PROPERTY(CheckInDialogHandler *dialogs READ dialogs CONSTANT)
    // The rules dialog's sections, roles title, icon, color and text (row: the whole section), as
    // takeRuleSections() last filled them.
    Q_PROPERTY(QAbstractItemModel *ruleSections READ ruleSectionsModel CONSTANT)

public:
    static constexpr int defaultWordsTarget = 20;
    static constexpr int defaultMinutesTarget = 15;
    static constexpr std::chrono::milliseconds celebrationDuration{3500};

    CheckInController();

    void onInit() override;

    // Takes {"activityStatus": the status (as its JSON map)} when the route was opened with it.
    void applyArguments(const QVariant &arguments);

    const std::optional<ActivityInfo> &activityInfo() const { return m_activityInfo; }
    const std::optional<ActivityStatus> &activityStatus() const { return m_activityStatus; }
    const std::optional<ChallengeDetail> &challengeDetail() const { return m_challengeDetail; }
    const QList<CalendarDay> &calendarDays() const { return m_calendarDays; }
    QDate currentMonth() const { return m_currentMonth; }
    bool isCheckingIn() const { return m_isCheckingIn; }
    const std::optional<CheckInRecordModel> &todayCheckInRecord() const { return m_todayCheckInRecord; }
    bool showCelebration() const { return m_showCelebration; }
    CheckInDialogHandler *dialogs() const { return m_dialogHandler; }

    int todayLearnedWords() const;
    int todayLearningMinutes() const;
    bool isTodayCheckedIn() const;
    bool isTodayTaskCompleted() const;
    int wordsTarget() const;
    int minutesTarget() const;

    QString view() const;
    bool hasActivity() const { return m_activityInfo.has_value(); }
    QVariantMap activityView() const;
    bool hasChallenge() const { return m_challengeDetail.has_value(); }
    QVariantMap challengeView() const;
    QString monthTitle() const;
    QVariantList calendarCells() const;
    QAbstractItemModel *calendarCellsModel() { return &m_cells; }
    QVariantList targets() const;
    QAbstractItemModel *targetsModel() { return &m_targets; }
    QString buttonState() const;
    QVariantList ruleSections() const;
    QAbstractItemModel *ruleSectionsModel() { return &m_ruleSections; }
    // The rules of the activity of the moment into ruleSections, with its link: the dialog takes
    // them when it opens and keeps them while it is open.
    Q_INVOKABLE void takeRuleSections()
    {
        m_ruleSections.setRows(ruleSections());
        m_rulesLink = m_activityInfo ? m_activityInfo->rulesLink : QString();
    }

    QCoro::Task<void> _initializeData();
    QCoro::Task<void> cargarActivityInfo();
    QCoro::Task<void> obtainChallengeDetail(QString challengeId);
    QCoro::Task<void> loadCalendar(int year, int month);
    QCoro::Task<void> realizeCheckIn();
    QCoro::Task<void> generarInviteLink(QString makeUpDate);
    // The pull to refresh: the activity, then the month the header shows.
    QCoro::Task<void> refreshAll();

    Q_INVOKABLE void nextMonth();
    Q_INVOKABLE void previousMonth();
    // A tap on cell `index` of the grid: the make-up options for a day that may be made up, the
    // day's detail for any other day of the shown month; nothing outside it.
    Q_INVOKABLE void tapDay(int index);
    void mostrarCheckInDetail(const CalendarDay &day);
    void mostrarMakeUpOptions(const CalendarDay &day);
    // The check-in button: checks in when ready, shows the hint when locked, else nothing.
    Q_INVOKABLE void pressCheckIn();
    Q_INVOKABLE void refresh(const QJSValue &done = QJSValue());
    Q_INVOKABLE void reloadActivity();
    // The explanation of a daily figure (0 words, 1 minutes): {title, icon, sections}.
    Q_INVOKABLE QVariantMap taskExplanation(int type) const;
    // The rules dialog's link button, for the activity the dialog was opened with: true when the
    // rules page opened (the dialog then closes).
    Q_INVOKABLE bool openRulesLink();
    Q_INVOKABLE void goBack();

signals:
    void viewChanged();
    void hasActivityChanged();
    void activityChanged();
    void hasChallengeChanged();
    void challengeChanged();
    void monthTitleChanged();
    void buttonStateChanged();
    void isCheckingInChanged();
    void showCelebrationChanged();

private:
    // The calendar and the targets follow the controller's state; then every property tells its change.
    void sync();
    void _updateTodayCheckInRecord();
    void _showMakeUpReminderIfNeeded(const QList<CalendarDay> &days);
    void setCheckingIn(bool value);
    static QString todayText();

    CheckInApi m_api;
    CheckInDialogHandler *m_dialogHandler = nullptr;
    std::unique_ptr<CheckInCalendarHandler> m_calendarHandler;
    std::optional<ActivityInfo> m_activityInfo;
    std::optional<ActivityStatus> m_activityStatus;
    std::optional<ChallengeDetail> m_challengeDetail;
    QList<CalendarDay> m_calendarDays;
    QDate m_currentMonth;
    bool m_isCheckingIn = false;
    std::optional<CheckInRecordModel> m_todayCheckInRecord;
    bool m_showCelebration = false;
    bool m_argumentsApplied = false;
    // The first load runs; a pull meanwhile ends with it (its `done`s wait here) and asks nothing.
    bool m_initializing = false;
    QList<QJSValue> m_pullsWaiting;
    VariantListModel m_cells{{"date", "day", "status", "inMonth", "isToday", "isMakeUp", "canMakeUp"}};
    VariantListModel m_targets{{"type", "count", "target", "targetText", "inlineText", "progress", "reached"}};
    VariantListModel m_ruleSections{{"title", "icon", "color", "text"}};
    QString m_rulesLink;
    PropertyChanges m_changes{this};
};

// Registers the controller lazily; the page's first lookup builds it.
std::shared_ptr<zf::Binding> checkInBinding();
