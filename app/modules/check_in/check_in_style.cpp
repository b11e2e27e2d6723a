/*
 * Turns states and names of the check-in screens into colours, icons and ready-made maps for the
 * view. Colour requests end in CheckInStyle::color, which asks one shared palette by name and dark
 * flag; the helpers above it only assemble names and maps. States arrive as plain strings, and an
 * unknown one is not rejected but gets the last look of its function: future for a day cell,
 * locked for the button. Apart from the static tables nothing is stored, so a change of the dark
 * flag takes effect when the view calls again.
 */
#include "check_in_style.h"

#include "design/palette.h"

#include <QHash>

namespace {

const Palette &palette()
{
    // The reference is bound on the first call and reused after that, so later lookups skip the
    // path.
    static const Palette &palette = Palette::shared(QStringLiteral(":/check_in/palette.json"));
    return palette;
}

// For names written as literals in this code; names put together at run time call
// CheckInStyle::color directly.
QColor pick(const char *name, bool dark) { return CheckInStyle::color(QLatin1String(name), dark); }

// Both the plain cell and the state cells are built here, so the view finds the same four keys
// whatever the day is.
QVariantMap cell(const QColor &fill, const QColor &border, const QColor &number, const QString &mark)
{
    return {{QStringLiteral("fill"), fill}, {QStringLiteral("border"), border}, {QStringLiteral("number"), number}, {QStringLiteral("mark"), mark}};
}

// The fill, border and number of a day in state `state` ("checked", "missed", ...).
QVariantMap stateCell(const QString &state, bool dark, const QString &mark)
{
    // The palette names are composed: state "missed" asks for missedFill, missedBorder and
    // missedNumber. Renaming a state or one of these entries therefore breaks the lookup without a
    // compile error, and a text search for the full name does not lead here.
    return cell(CheckInStyle::color(state + QLatin1String("Fill"), dark), CheckInStyle::color(state + QLatin1String("Border"), dark),
                CheckInStyle::color(state + QLatin1String("Number"), dark), mark);
}

} // namespace

QColor CheckInStyle::color(const QString &name, bool dark) { return palette().color(name, dark); }

// A hand-kept list that color does not consult: a name used elsewhere but left out here is still
// looked up. A new colour has to be added both here and in the palette for the two to stay in
// step, including the names stateCell composes. The list is built once and returned by reference.
const QStringList &CheckInStyle::colorNames()
{
    static const QStringList names{QStringLiteral("outsideNumber"), QStringLiteral("checkedFill"),
        QStringLiteral("checkedBorder"), QStringLiteral("checkedNumber"), QStringLiteral("missedFill"),
        QStringLiteral("missedBorder"), QStringLiteral("missedNumber"), QStringLiteral("todayFill"),
        QStringLiteral("todayBorder"), QStringLiteral("todayNumber"), QStringLiteral("availableFill"),
        QStringLiteral("availableBorder"), QStringLiteral("availableNumber"), QStringLiteral("pastFill"),
        QStringLiteral("pastBorder"), QStringLiteral("pastNumber"), QStringLiteral("futureFill"),
        QStringLiteral("futureBorder"), QStringLiteral("futureNumber"), QStringLiteral("legendCheckedFill"),
        QStringLiteral("legendCheckedBorder"), QStringLiteral("legendMissedFill"),
        QStringLiteral("legendMissedBorder"), QStringLiteral("legendTodayFill"), QStringLiteral("legendTodayBorder"),
        QStringLiteral("legendPastFill"), QStringLiteral("legendPastBorder"), QStringLiteral("legendFutureFill"),
        QStringLiteral("legendFutureBorder"), QStringLiteral("buttonCheckedIn"), QStringLiteral("buttonLocked"),
        QStringLiteral("surface"), QStringLiteral("heading"), QStringLiteral("faint"), QStringLiteral("targetIdle"), QStringLiteral("label"),
        QStringLiteral("weekday"), QStringLiteral("chevron"), QStringLiteral("monthTitle"), QStringLiteral("divider"),
        QStringLiteral("infoRow"), QStringLiteral("shimmerBase"), QStringLiteral("shimmerHighlight"),
        QStringLiteral("done"), QStringLiteral("makeUpMark"), QStringLiteral("inviteBlue"),
        QStringLiteral("inviteFrom"), QStringLiteral("inviteTo"), QStringLiteral("streak"),
        QStringLiteral("remaining"), QStringLiteral("missedPill"), QStringLiteral("hintText"),
        QStringLiteral("hintMakeUpDue"), QStringLiteral("hintSuccess"), QStringLiteral("hintNotice"),
        QStringLiteral("hintFailure"), QStringLiteral("hintTasksUnfinished"), QStringLiteral("dayChecked"),
        QStringLiteral("dayMissed"), QStringLiteral("dayFuture"), QStringLiteral("dayPast"),
        QStringLiteral("sectionConditions"), QStringLiteral("sectionTips"), QStringLiteral("sectionData"),
        QStringLiteral("sectionRules"), QStringLiteral("sectionCalculation"), QStringLiteral("challengeInProgress"),
        QStringLiteral("challengeCompleted"), QStringLiteral("challengeFailed"), QStringLiteral("challengeCancelled"),
        QStringLiteral("historyInProgress"), QStringLiteral("historyCompleted"), QStringLiteral("historyFailed"),
        QStringLiteral("historyCancelled")};
    return names;
}

// The tests run from the strongest rule to the weakest, and the first match decides. Being today
// matters just for an available day: a day already checked today keeps the checked look and its
// check mark. Being a make-up matters just for a checked day, where it swaps the mark.
QVariantMap CheckInStyle::dayCell(const QString &status, bool inMonth, bool isToday, bool isMakeUp, bool dark)
{
    // Comes first, so a day of a neighbouring month hides its status even if it was checked.
    // Qt::transparent gives a valid colour with zero alpha, unlike a default QColor, which is
    // invalid.
    if (!inMonth)
        return cell(QColor(Qt::transparent), QColor(Qt::transparent), pick("outsideNumber", dark), QString());
    if (status == QStringLiteral("checked"))
        return stateCell(QStringLiteral("checked"), dark, isMakeUp ? QStringLiteral("makeUp") : QStringLiteral("check"));
    if (status == QStringLiteral("missed"))
        return stateCell(QStringLiteral("missed"), dark, QStringLiteral("cross"));
    // Has to stand before the plain available test, which would otherwise also catch today.
    if (status == QStringLiteral("available") && isToday)
        return stateCell(QStringLiteral("today"), dark, QString());
    if (status == QStringLiteral("available"))
        return stateCell(QStringLiteral("available"), dark, QString());
    if (status == QStringLiteral("past"))
        return stateCell(QStringLiteral("past"), dark, QString());
    // Reached by "future" and by any status not named above.
    return stateCell(QStringLiteral("future"), dark, QString());
}

// The swatches have palette entries of their own, so recolouring a day cell leaves its legend
// entry as it was. The list order is the order of display.
QVariantList CheckInStyle::legend(bool dark)
{
    const auto item = [dark](const QString &label, const char *fill, const char *border) {
        return QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("fill"), pick(fill, dark)}, {QStringLiteral("border"), pick(border, dark)}};
    };
    return {item(QStringLiteral("已打卡"), "legendCheckedFill", "legendCheckedBorder"),
            item(QStringLiteral("已断签"), "legendMissedFill", "legendMissedBorder"),
            item(QStringLiteral("今天"), "legendTodayFill", "legendTodayBorder"),
            item(QStringLiteral("过去无需签到"), "legendPastFill", "legendPastBorder"),
            item(QStringLiteral("未来"), "legendFutureFill", "legendFutureBorder")};
}

// While checking in, the button has neither icon nor text and the same invalid background as
// "ready", so its background stays put when a check-in begins.
QVariantMap CheckInStyle::checkInButton(const QString &state, bool dark)
{
    const auto look = [](const QColor &background, const QString &icon, const QString &text) {
        return QVariantMap{{QStringLiteral("background"), background}, {QStringLiteral("icon"), icon}, {QStringLiteral("text"), text}};
    };
    if (state == QStringLiteral("checkingIn"))
        return look(QColor(), QString(), QString());
    if (state == QStringLiteral("checkedIn"))
        return look(pick("buttonCheckedIn", dark), QStringLiteral("check_circle"), QStringLiteral("今日已打卡"));
    if (state == QStringLiteral("ready"))
        return look(QColor(), QStringLiteral("touch_app"), QStringLiteral("立即打卡"));
    // "locked" has no test of its own; an unknown state lands here too and shows the button as not
    // available.
    return look(pick("buttonLocked", dark), QStringLiteral("lock"), QStringLiteral("今日任务未完成，不可打卡"));
}

// These accessors pass on the caller's dark flag. The colour properties in the header, such as
// done and streak, call color without it and so give the light look.
QColor CheckInStyle::surface(bool dark) { return pick("surface", dark); }
QColor CheckInStyle::heading(bool dark) { return pick("heading", dark); }
QColor CheckInStyle::faint(bool dark) { return pick("faint", dark); }
QColor CheckInStyle::targetIdle(bool dark) { return pick("targetIdle", dark); }
QColor CheckInStyle::label(bool dark) { return pick("label", dark); }
QColor CheckInStyle::weekday(bool dark) { return pick("weekday", dark); }
QColor CheckInStyle::chevron(bool dark) { return pick("chevron", dark); }
QColor CheckInStyle::monthTitle(bool dark) { return pick("monthTitle", dark); }
QColor CheckInStyle::divider(bool dark) { return pick("divider", dark); }
QColor CheckInStyle::infoRow(bool dark) { return pick("infoRow", dark); }
QColor CheckInStyle::shimmerBase(bool dark) { return pick("shimmerBase", dark); }
QColor CheckInStyle::shimmerHighlight(bool dark) { return pick("shimmerHighlight", dark); }

// Maps just the names that differ from the font's ligature and returns others unchanged: "makeUp"
// becomes "add_box", while "flag" stays "flag". The marks from dayCell can be resolved here as
// well: "cross" becomes "close" and "check" passes through. A misspelt name also comes back as it
// is.
QString CheckInStyle::icon(const QString &name)
{
    static const QHash<QString, QString> ligatures{
        {QStringLiteral("help"), QStringLiteral("help_outline")},   {QStringLiteral("cross"), QStringLiteral("close")},
        {QStringLiteral("makeUp"), QStringLiteral("add_box")},      {QStringLiteral("info"), QStringLiteral("info_outline")},
        {QStringLiteral("calendar"), QStringLiteral("calendar_today")}, {QStringLiteral("copy"), QStringLiteral("content_copy")},
        {QStringLiteral("clock"), QStringLiteral("schedule")},      {QStringLiteral("forward"), QStringLiteral("chevron_right")},
        {QStringLiteral("prev"), QStringLiteral("chevron_left")},   {QStringLiteral("fire"), QStringLiteral("local_fire_department")},
        {QStringLiteral("error"), QStringLiteral("error_outline")}};
    return ligatures.value(name, name);
}
