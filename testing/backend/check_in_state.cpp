#include "check_in_state.h"

#include "backend_data.h"
#include "stand_in_accounts.h"
#include "stand_in_backend.h"
#include "stand_in_store.h"
#include "vocabulary_state.h"

#include <QJsonArray>
#include <QTimeZone>

#include <algorithm>

namespace zt {

namespace {

const QString kCheckInFeature = QStringLiteral("checkIn");
const QString kDaysKey = QStringLiteral("days");
const QString kRoundKey = QStringLiteral("round");
const QString kChallengePrefix = QStringLiteral("challenge/");
const QString kInvitePrefix = QStringLiteral("invite/");
const QString kInProgress = QStringLiteral("IN_PROGRESS");
const QString kCompleted = QStringLiteral("COMPLETED");
const QString kFailed = QStringLiteral("FAILED");
constexpr int kRecentCheckIns = 7;

QString dayText(const QDate &date) { return date.toString(QStringLiteral("yyyy-MM-dd")); }
QDate dateOf(const QJsonValue &value) { return QDate::fromString(value.toString(), QStringLiteral("yyyy-MM-dd")); }

bool wholeNumber(const QJsonValue &value, qint64 *out)
{
    if (!value.isDouble() || value.toDouble() != double(value.toInteger()))
        return false;
    *out = value.toInteger();
    return true;
}

QJsonObject ok(const QJsonValue &data = QJsonValue::Null, const QString &message = QStringLiteral("操作成功"))
{
    return CheckInState::envelope(2000, message, data);
}
QJsonObject badRequest() { return CheckInState::envelope(4000, QStringLiteral("参数错误")); }

// The challenge's document key: one challenge per user and round.
QString challengeKey(int round) { return kChallengePrefix + QString::number(round).rightJustified(6, u'0'); }

} // namespace

CheckInState::CheckInState(StandInStore &store) : m_store(store), m_documents(store, kCheckInFeature)
{
    const QJsonObject a = BackendData::json(QStringLiteral("check_in/activity.json")).toObject();
    m_activity.activityId = a.value(QStringLiteral("activityId")).toString();
    m_activity.activityName = a.value(QStringLiteral("activityName")).toString();
    m_activity.activityType = a.value(QStringLiteral("activityType")).toString();
    m_activity.description = a.value(QStringLiteral("description")).toString();
    m_activity.rulesLink = a.value(QStringLiteral("rulesLink")).toString();
    m_activity.posterUrl = a.value(QStringLiteral("posterUrl")).toString();
    m_activity.dailyWordsRequired = a.value(QStringLiteral("dailyWordsRequired")).toInt(20);
    m_activity.dailyTimesRequired = a.value(QStringLiteral("dailyTimesRequired")).toInt(15);
    m_activity.lengthDays = std::max(1, a.value(QStringLiteral("lengthDays")).toInt(7));
    m_activity.joinDays = std::max(1, a.value(QStringLiteral("joinDays")).toInt(7));
    m_activity.makeUpDays = std::max(0, a.value(QStringLiteral("makeUpDays")).toInt(3));
}

QJsonObject CheckInState::envelope(int code, const QString &message, const QJsonValue &data)
{
    return VocabularyState::envelope(code, message, data);
}

void CheckInState::setRequestTimeZone(const QString &header) { m_offset = VocabularyState::offsetSecondsOf(header); }

QDate CheckInState::today() const
{
    const qint64 now = m_store.nowMs();
    return m_offset ? QDateTime::fromMSecsSinceEpoch(now, QTimeZone(*m_offset)).date() : QDateTime::fromMSecsSinceEpoch(now).date();
}

QString CheckInState::nowText() const
{
    const qint64 now = m_store.nowMs();
    const QDateTime time = m_offset ? QDateTime::fromMSecsSinceEpoch(now, QTimeZone(*m_offset)) : QDateTime::fromMSecsSinceEpoch(now);
    return time.toString(Qt::ISODate);
}

QString CheckInState::timeText(const QDate &date, const QTime &at) const
{
    const QDateTime time = m_offset ? QDateTime(date, at, QTimeZone(*m_offset)) : QDateTime(date, at);
    return time.toString(Qt::ISODate);
}

CheckInState::DayTotals CheckInState::totalsOn(qint64 userId, const QDate &date)
{
    const QJsonObject day = m_documents.find(userId, kDaysKey).value_or(QJsonObject()).value(dayText(date)).toObject();
    return {day.value(QStringLiteral("learnedWords")).toInteger(), day.value(QStringLiteral("learningMinutes")).toInteger()};
}

QJsonObject CheckInState::updateLearningData(qint64 userId, const QJsonObject &body)
{
    qint64 words = 0;
    qint64 minutes = 0;
    const QJsonValue wordsValue = body.value(QStringLiteral("learnedWordsDelta"));
    const QJsonValue minutesValue = body.value(QStringLiteral("learningMinutesDelta"));
    if ((!wordsValue.isUndefined() && (!wholeNumber(wordsValue, &words) || words < 0))
        || (!minutesValue.isUndefined() && (!wholeNumber(minutesValue, &minutes) || minutes < 0)))
        return VocabularyState::envelope(2006, QStringLiteral("参数错误"));
    QJsonObject days = m_documents.find(userId, kDaysKey).value_or(QJsonObject());
    const QString key = dayText(today());
    const QJsonObject day = days.value(key).toObject();
    days.insert(key, QJsonObject{{QStringLiteral("learnedWords"), day.value(QStringLiteral("learnedWords")).toInteger() + words},
                                 {QStringLiteral("learningMinutes"), day.value(QStringLiteral("learningMinutes")).toInteger() + minutes}});
    m_documents.put(userId, kDaysKey, days);
    return ok();
}

CheckInState::Round CheckInState::round()
{
    const QDate now = today();
    const QJsonObject stored = m_documents.find(0, kRoundKey).value_or(QJsonObject());
    Round r;
    r.number = stored.value(QStringLiteral("number")).toInt();
    r.start = dateOf(stored.value(QStringLiteral("start")));
    const auto finish = [this](Round &round) {
        round.joinEnd = round.start.addDays(m_activity.joinDays - 1);
        round.end = round.start.addDays(m_activity.joinDays + m_activity.lengthDays - 1);
    };
    if (r.start.isValid()) {
        finish(r);
        // A request from a zone behind the one that started the round may fall a day before it.
        if (now <= r.end)
            return r;
    }
    r.number += 1;
    r.start = now;
    finish(r);
    m_documents.put(0, kRoundKey, {{QStringLiteral("number"), r.number}, {QStringLiteral("start"), dayText(r.start)}});
    return r;
}

std::optional<QJsonObject> CheckInState::currentChallenge(qint64 userId, const Round &round)
{
    std::optional<QJsonObject> found = m_documents.find(userId, challengeKey(round.number));
    if (!found)
        return std::nullopt;
    return settle(userId, *found);
}

std::optional<QJsonObject> CheckInState::joinIfOpen(qint64 userId, const Round &round)
{
    if (std::optional<QJsonObject> existing = currentChallenge(userId, round))
        return existing;
    const QDate now = today();
    if (now > round.joinEnd)
        return std::nullopt;
    const QDate start = std::max(now, round.start);
    const QJsonObject challenge{{QStringLiteral("challengeId"), QStringLiteral("CH") + QString::number(m_documents.nextId(QStringLiteral("challenge"), 1000))},
                                {QStringLiteral("round"), round.number},
                                {QStringLiteral("startDate"), dayText(start)},
                                {QStringLiteral("endDate"), dayText(start.addDays(m_activity.lengthDays - 1))},
                                {QStringLiteral("status"), kInProgress},
                                {QStringLiteral("checked"), QJsonObject()},
                                {QStringLiteral("inviteMakeUpCount"), 0},
                                {QStringLiteral("createdAt"), nowText()},
                                {QStringLiteral("updatedAt"), nowText()}};
    save(userId, challenge);
    return challenge;
}

void CheckInState::save(qint64 userId, const QJsonObject &challenge)
{
    m_documents.put(userId, challengeKey(challenge.value(QStringLiteral("round")).toInt()), challenge);
}

QJsonObject CheckInState::settle(qint64 userId, QJsonObject challenge)
{
    if (challenge.value(QStringLiteral("status")).toString() != kInProgress)
        return challenge;
    const QDate start = dateOf(challenge.value(QStringLiteral("startDate")));
    const QDate end = dateOf(challenge.value(QStringLiteral("endDate")));
    const QJsonObject checked = challenge.value(QStringLiteral("checked")).toObject();
    const QDate now = today();
    QString status = kInProgress;
    QDate endedOn;
    bool all = true;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        if (checked.contains(dayText(d)))
            continue;
        all = false;
        if (d < now && d.daysTo(now) > m_activity.makeUpDays) {
            status = kFailed;
            endedOn = d.addDays(m_activity.makeUpDays);
            break;
        }
    }
    if (all) {
        status = kCompleted;
        endedOn = now;
    }
    if (status == kInProgress)
        return challenge;
    challenge.insert(QStringLiteral("status"), status);
    challenge.insert(QStringLiteral("actualEndDate"), dayText(endedOn));
    challenge.insert(QStringLiteral("updatedAt"), nowText());
    save(userId, challenge);
    return challenge;
}

bool CheckInState::canMakeUp(const QJsonObject &challenge, const QDate &day) const
{
    const QDate now = today();
    return challenge.value(QStringLiteral("status")).toString() == kInProgress && day >= dateOf(challenge.value(QStringLiteral("startDate")))
           && day <= dateOf(challenge.value(QStringLiteral("endDate"))) && day < now && day.daysTo(now) <= m_activity.makeUpDays
           && !challenge.value(QStringLiteral("checked")).toObject().contains(dayText(day));
}

qint64 CheckInState::streakOn(const QJsonObject &checked, const QDate &day)
{
    QDate d = checked.contains(dayText(day)) ? day : day.addDays(-1);
    qint64 count = 0;
    while (checked.contains(dayText(d))) {
        ++count;
        d = d.addDays(-1);
    }
    return count;
}

QString CheckInState::partStatusOf(const std::optional<QJsonObject> &challenge, const Round &round, const QDate &today)
{
    if (!challenge)
        return today <= round.joinEnd ? QStringLiteral("JOIN_NOT_COMPLETED") : QStringLiteral("NOT_JOIN");
    return challenge->value(QStringLiteral("status")).toString() == kFailed ? kFailed : QStringLiteral("JOIN_COMPLETED");
}

QJsonObject CheckInState::roundTimes(const Round &round) const
{
    // The ends are the last second of the last day, so that their dates are the last days.
    const QTime lastSecond(23, 59, 59);
    return {{QStringLiteral("activityStartTime"), timeText(round.start, QTime(0, 0))},
            {QStringLiteral("joinStartTime"), timeText(round.start, QTime(0, 0))},
            {QStringLiteral("joinEndTime"), timeText(round.joinEnd, lastSecond)},
            {QStringLiteral("activityEndTime"), timeText(round.end, lastSecond)}};
}

QJsonObject CheckInState::activityInfo(qint64 userId)
{
    const Round r = round();
    const std::optional<QJsonObject> challenge = joinIfOpen(userId, r);
    QJsonObject data = roundTimes(r);
    data.insert(QStringLiteral("partStatus"), partStatusOf(challenge, r, today()));
    data.insert(QStringLiteral("activityId"), m_activity.activityId);
    data.insert(QStringLiteral("challengeId"), challenge ? challenge->value(QStringLiteral("challengeId")) : QJsonValue::Null);
    data.insert(QStringLiteral("activityName"), m_activity.activityName);
    data.insert(QStringLiteral("description"), m_activity.description);
    data.insert(QStringLiteral("rulesLink"), m_activity.rulesLink);
    data.insert(QStringLiteral("dailyWordsRequired"), m_activity.dailyWordsRequired);
    data.insert(QStringLiteral("dailyTimesRequired"), m_activity.dailyTimesRequired);
    data.insert(QStringLiteral("posterUrl"), m_activity.posterUrl.isEmpty() ? QJsonValue::Null : QJsonValue(m_activity.posterUrl));
    return ok(data, QStringLiteral("查询成功"));
}

QJsonObject CheckInState::activityStatus(qint64 userId)
{
    const Round r = round();
    const std::optional<QJsonObject> challenge = currentChallenge(userId, r);
    const QJsonObject times = roundTimes(r);
    const bool running = challenge && challenge->value(QStringLiteral("status")).toString() == kInProgress;
    return ok(QJsonObject{{QStringLiteral("showEntry"), true},
                          {QStringLiteral("hasParticipating"), running},
                          {QStringLiteral("hasEligibleActivity"), !challenge && today() <= r.joinEnd},
                          {QStringLiteral("activityId"), m_activity.activityId},
                          {QStringLiteral("activityName"), m_activity.activityName},
                          {QStringLiteral("activityType"), m_activity.activityType},
                          {QStringLiteral("description"), m_activity.description},
                          {QStringLiteral("rulesLink"), m_activity.rulesLink},
                          {QStringLiteral("joinStartTime"), times.value(QStringLiteral("joinStartTime"))},
                          {QStringLiteral("joinEndTime"), times.value(QStringLiteral("joinEndTime"))},
                          {QStringLiteral("challengeId"), challenge ? challenge->value(QStringLiteral("challengeId")) : QJsonValue::Null},
                          {QStringLiteral("challengeStatus"), challenge ? challenge->value(QStringLiteral("status")) : QJsonValue::Null}},
              QStringLiteral("查询成功"));
}

QJsonObject CheckInState::dayEntry(const QList<QJsonObject> &challenges, const QDate &day, const QDate &now) const
{
    const QString key = dayText(day);
    QJsonObject entry{{QStringLiteral("date"), key}};
    const QJsonObject *holding = nullptr;
    for (const QJsonObject &challenge : challenges) {
        const QJsonObject checked = challenge.value(QStringLiteral("checked")).toObject();
        if (checked.contains(key)) {
            const QJsonObject record = checked.value(key).toObject();
            entry.insert(QStringLiteral("status"), QStringLiteral("CHECKED"));
            entry.insert(QStringLiteral("canMakeUp"), false);
            entry.insert(QStringLiteral("isMakeUp"), record.value(QStringLiteral("isMakeUp")).toBool());
            entry.insert(QStringLiteral("checkInTime"), record.value(QStringLiteral("checkInTime")));
            return entry;
        }
        if (day >= dateOf(challenge.value(QStringLiteral("startDate"))) && day <= dateOf(challenge.value(QStringLiteral("endDate"))))
            holding = &challenge;
    }
    QString status;
    bool makeUp = false;
    if (day > now) {
        status = QStringLiteral("FUTURE");
    } else if (!holding) {
        status = QStringLiteral("PAST");
    } else if (day == now) {
        status = QStringLiteral("AVAILABLE");
    } else {
        status = QStringLiteral("MISSED");
        makeUp = canMakeUp(*holding, day);
    }
    entry.insert(QStringLiteral("status"), status);
    entry.insert(QStringLiteral("canMakeUp"), makeUp);
    entry.insert(QStringLiteral("isMakeUp"), false);
    return entry;
}

QJsonObject CheckInState::calendar(qint64 userId, const QUrlQuery &query)
{
    bool yearOk = false;
    bool monthOk = false;
    const int year = query.queryItemValue(QStringLiteral("year")).toInt(&yearOk);
    const int month = query.queryItemValue(QStringLiteral("month")).toInt(&monthOk);
    if (!yearOk || !monthOk || month < 1 || month > 12 || year < 1970 || year > 9999)
        return badRequest();
    const Round r = round();
    const std::optional<QJsonObject> challenge = currentChallenge(userId, r);
    const QDate now = today();
    const QList<QJsonObject> challenges = challenge ? QList<QJsonObject>{*challenge} : QList<QJsonObject>();
    QJsonArray days;
    const QDate first(year, month, 1);
    for (QDate d = first; d.month() == month; d = d.addDays(1)) {
        QJsonObject entry = dayEntry(challenges, d, now);
        if (d <= now) {
            const DayTotals totals = totalsOn(userId, d);
            entry.insert(QStringLiteral("learnedWords"), totals.learnedWords);
            entry.insert(QStringLiteral("learningMinutes"), totals.learningMinutes);
        }
        days.append(entry);
    }
    return ok(days, QStringLiteral("查询成功"));
}

QJsonArray CheckInState::checkInDays(qint64 userId, const QDate &start, const QDate &end)
{
    const Round r = round();
    currentChallenge(userId, r);
    QList<QJsonObject> challenges;
    for (const StandInDocument &document : m_documents.list(userId, kChallengePrefix))
        challenges.append(document.json);
    const QDate now = today();
    QJsonArray days;
    for (QDate d = start; d <= end; d = d.addDays(1))
        days.append(dayEntry(challenges, d, now));
    return days;
}

QJsonObject CheckInState::checkIn(qint64 userId)
{
    const Round r = round();
    std::optional<QJsonObject> challenge = currentChallenge(userId, r);
    const QDate now = today();
    if (!challenge || challenge->value(QStringLiteral("status")).toString() != kInProgress
        || now < dateOf(challenge->value(QStringLiteral("startDate"))) || now > dateOf(challenge->value(QStringLiteral("endDate"))))
        return envelope(6103, QStringLiteral("当前没有进行中的挑战"));
    QJsonObject checked = challenge->value(QStringLiteral("checked")).toObject();
    const QString key = dayText(now);
    if (checked.contains(key))
        return envelope(6102, QStringLiteral("今天已经打过卡了，明天再来吧"));
    const DayTotals totals = totalsOn(userId, now);
    if (totals.learnedWords < m_activity.dailyWordsRequired || totals.learningMinutes < m_activity.dailyTimesRequired)
        return envelope(6101, QStringLiteral("今日学习任务未完成：需学习%1个单词、%2分钟")
                                  .arg(m_activity.dailyWordsRequired)
                                  .arg(m_activity.dailyTimesRequired));
    checked.insert(key, QJsonObject{{QStringLiteral("recordId"), QStringLiteral("R") + QString::number(m_documents.nextId(QStringLiteral("record"), 1000))},
                                    {QStringLiteral("checkInTime"), nowText()},
                                    {QStringLiteral("isMakeUp"), false},
                                    {QStringLiteral("makeUpType"), QStringLiteral("NORMAL")}});
    challenge->insert(QStringLiteral("checked"), checked);
    challenge->insert(QStringLiteral("updatedAt"), nowText());
    save(userId, *challenge);
    settle(userId, *challenge);
    return ok(QJsonValue::Null, QStringLiteral("打卡成功"));
}

QJsonObject CheckInState::detailJson(qint64 userId, const QJsonObject &challenge)
{
    const QJsonObject checked = challenge.value(QStringLiteral("checked")).toObject();
    const QDate now = today();
    const QDate start = dateOf(challenge.value(QStringLiteral("startDate")));
    const QDate end = dateOf(challenge.value(QStringLiteral("endDate")));
    const bool running = challenge.value(QStringLiteral("status")).toString() == kInProgress;
    qint64 longest = 0;
    qint64 run = 0;
    qint64 missed = 0;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        if (checked.contains(dayText(d))) {
            longest = std::max(longest, ++run);
        } else {
            run = 0;
            if (d < now)
                ++missed;
        }
    }
    QStringList dates = checked.keys();
    std::sort(dates.begin(), dates.end(), std::greater<>());
    QJsonArray recent;
    for (const QString &date : dates.mid(0, kRecentCheckIns)) {
        const QJsonObject record = checked.value(date).toObject();
        const DayTotals totals = totalsOn(userId, dateOf(date));
        recent.append(QJsonObject{{QStringLiteral("recordId"), record.value(QStringLiteral("recordId"))},
                                  {QStringLiteral("checkInDate"), date},
                                  {QStringLiteral("checkInTime"), record.value(QStringLiteral("checkInTime"))},
                                  {QStringLiteral("isMakeUp"), record.value(QStringLiteral("isMakeUp"))},
                                  {QStringLiteral("makeUpType"), record.value(QStringLiteral("makeUpType"))},
                                  {QStringLiteral("learnedWords"), totals.learnedWords},
                                  {QStringLiteral("learningMinutes"), totals.learningMinutes}});
    }
    const qint64 total = checked.size();
    return {{QStringLiteral("challengeId"), challenge.value(QStringLiteral("challengeId"))},
            {QStringLiteral("status"), challenge.value(QStringLiteral("status"))},
            {QStringLiteral("startDate"), dayText(start)},
            {QStringLiteral("endDate"), dayText(end)},
            {QStringLiteral("actualEndDate"), challenge.value(QStringLiteral("actualEndDate")).isString() ? challenge.value(QStringLiteral("actualEndDate")) : QJsonValue::Null},
            {QStringLiteral("totalCheckInDays"), total},
            {QStringLiteral("continuousDays"), running || challenge.value(QStringLiteral("status")).toString() == kCompleted ? streakOn(checked, std::min(now, end)) : 0},
            {QStringLiteral("maxContinuousDays"), longest},
            {QStringLiteral("missedDays"), missed},
            {QStringLiteral("inviteMakeUpCount"), challenge.value(QStringLiteral("inviteMakeUpCount")).toInt()},
            {QStringLiteral("remainingDays"), running ? m_activity.lengthDays - total : 0},
            {QStringLiteral("progress"), double(total) * 100.0 / m_activity.lengthDays},
            {QStringLiteral("recentCheckIns"), recent}};
}

QJsonObject CheckInState::challengeDetail(qint64 userId, const QUrlQuery &query)
{
    const QString id = query.queryItemValue(QStringLiteral("challengeId"));
    round();
    for (const StandInDocument &document : m_documents.list(userId, kChallengePrefix))
        if (document.json.value(QStringLiteral("challengeId")).toString() == id && !id.isEmpty())
            return ok(detailJson(userId, settle(userId, document.json)), QStringLiteral("查询成功"));
    return envelope(4004, QStringLiteral("挑战不存在"));
}

QJsonObject CheckInState::historyJson(const QJsonObject &challenge) const
{
    const QJsonObject checked = challenge.value(QStringLiteral("checked")).toObject();
    const QString status = challenge.value(QStringLiteral("status")).toString();
    const QDate end = dateOf(challenge.value(QStringLiteral("endDate")));
    return {{QStringLiteral("challengeId"), challenge.value(QStringLiteral("challengeId"))},
            {QStringLiteral("activityId"), m_activity.activityId},
            {QStringLiteral("activityName"), m_activity.activityName},
            {QStringLiteral("activityType"), m_activity.activityType},
            {QStringLiteral("challengeStatus"), status},
            {QStringLiteral("partStatus"), status == kFailed ? kFailed : QStringLiteral("JOIN_COMPLETED")},
            {QStringLiteral("startDate"), challenge.value(QStringLiteral("startDate"))},
            {QStringLiteral("endDate"), challenge.value(QStringLiteral("actualEndDate")).isString() ? challenge.value(QStringLiteral("actualEndDate")) : QJsonValue(dayText(end))},
            {QStringLiteral("totalCheckInDays"), checked.size()},
            {QStringLiteral("continuousDays"), streakOn(checked, std::min(today(), end))},
            {QStringLiteral("createdAt"), challenge.value(QStringLiteral("createdAt"))},
            {QStringLiteral("updatedAt"), challenge.value(QStringLiteral("updatedAt"))}};
}

QJsonObject CheckInState::histories(qint64 userId)
{
    round();
    QJsonArray list;
    QList<StandInDocument> all = m_documents.list(userId, kChallengePrefix);
    // Newest round first.
    std::sort(all.begin(), all.end(), [](const StandInDocument &a, const StandInDocument &b) { return a.key > b.key; });
    for (const StandInDocument &document : all)
        list.append(historyJson(settle(userId, document.json)));
    return ok(list, QStringLiteral("查询成功"));
}

QJsonObject CheckInState::generateInviteMakeUp(qint64 userId, const QUrlQuery &query)
{
    const QDate day = QDate::fromString(query.queryItemValue(QStringLiteral("makeUpDate")), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return badRequest();
    const Round r = round();
    const std::optional<QJsonObject> challenge = currentChallenge(userId, r);
    const QString asked = query.queryItemValue(QStringLiteral("challengeId"));
    if (!challenge || (query.hasQueryItem(QStringLiteral("challengeId")) && asked != challenge->value(QStringLiteral("challengeId")).toString()))
        return envelope(4004, QStringLiteral("挑战不存在"));
    if (!canMakeUp(*challenge, day))
        return envelope(6104, QStringLiteral("该日期无需补签或已超过补签期限"));
    // The window closes at the end of the last day the day may be made up, in the user's zone.
    const QDate lastDay = day.addDays(m_activity.makeUpDays);
    const QDateTime closes = m_offset ? QDateTime(lastDay.addDays(1), QTime(0, 0), QTimeZone(*m_offset)) : QDateTime(lastDay.addDays(1), QTime(0, 0));
    // One code per day: asking again gives the same one while it is unused.
    QString code;
    for (const StandInDocument &invite : m_documents.list(0, kInvitePrefix))
        if (invite.json.value(QStringLiteral("inviterId")).toInteger() == userId
            && invite.json.value(QStringLiteral("challengeId")) == challenge->value(QStringLiteral("challengeId"))
            && invite.json.value(QStringLiteral("date")).toString() == dayText(day) && !invite.json.value(QStringLiteral("used")).toBool())
            code = invite.key.mid(kInvitePrefix.size());
    if (code.isEmpty()) {
        code = QStringLiteral("MU") + QString::number(m_documents.nextId(QStringLiteral("invite"), 100000));
        m_documents.put(0, kInvitePrefix + code,
                        {{QStringLiteral("inviterId"), userId},
                         {QStringLiteral("round"), r.number},
                         {QStringLiteral("challengeId"), challenge->value(QStringLiteral("challengeId"))},
                         {QStringLiteral("date"), dayText(day)},
                         {QStringLiteral("expiresMs"), closes.toMSecsSinceEpoch()},
                         {QStringLiteral("used"), false}});
    }
    const QString expire = QDateTime(lastDay, QTime(23, 59)).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    return QJsonObject{{QStringLiteral("success"), true},
                       {QStringLiteral("code"), 2000},
                       {QStringLiteral("message"), QStringLiteral("邀请码已生成")},
                       {QStringLiteral("data"), QJsonObject{{QStringLiteral("inviteUrl"), QStringLiteral("https://zorkamo.cn/download?inviteCode=") + code},
                                                            {QStringLiteral("inviteCode"), code},
                                                            {QStringLiteral("expireTime"), expire}}}};
}

bool CheckInState::redeemInvite(const QString &code, qint64 newUserId)
{
    if (code.isEmpty())
        return false;
    std::optional<QJsonObject> invite = m_documents.find(0, kInvitePrefix + code.trimmed().toUpper());
    if (!invite || invite->value(QStringLiteral("used")).toBool() || m_store.nowMs() >= invite->value(QStringLiteral("expiresMs")).toInteger())
        return false;
    const qint64 inviterId = invite->value(QStringLiteral("inviterId")).toInteger();
    if (inviterId == newUserId)
        return false;
    std::optional<QJsonObject> challenge = m_documents.find(inviterId, challengeKey(invite->value(QStringLiteral("round")).toInt()));
    const QString date = invite->value(QStringLiteral("date")).toString();
    if (!challenge || challenge->value(QStringLiteral("status")).toString() != kInProgress
        || challenge->value(QStringLiteral("checked")).toObject().contains(date))
        return false;
    QJsonObject checked = challenge->value(QStringLiteral("checked")).toObject();
    checked.insert(date, QJsonObject{{QStringLiteral("recordId"), QStringLiteral("R") + QString::number(m_documents.nextId(QStringLiteral("record"), 1000))},
                                     {QStringLiteral("checkInTime"), QDateTime::fromMSecsSinceEpoch(m_store.nowMs()).toString(Qt::ISODate)},
                                     {QStringLiteral("isMakeUp"), true},
                                     {QStringLiteral("makeUpType"), QStringLiteral("INVITE")}});
    challenge->insert(QStringLiteral("checked"), checked);
    challenge->insert(QStringLiteral("inviteMakeUpCount"), challenge->value(QStringLiteral("inviteMakeUpCount")).toInt() + 1);
    challenge->insert(QStringLiteral("updatedAt"), QDateTime::fromMSecsSinceEpoch(m_store.nowMs()).toString(Qt::ISODate));
    save(inviterId, *challenge);
    invite->insert(QStringLiteral("used"), true);
    invite->insert(QStringLiteral("inviteeId"), newUserId);
    m_documents.put(0, kInvitePrefix + code.trimmed().toUpper(), *invite);
    return true;
}

QJsonObject CheckInState::seededChallenge(qint64 userId, int round, const QDate &start, const QJsonArray &checkedDaysAgo,
                                          const QString &status)
{
    const QDate now = today();
    const QDate end = start.addDays(m_activity.lengthDays - 1);
    QJsonObject checked;
    QJsonObject days = m_documents.find(userId, kDaysKey).value_or(QJsonObject());
    for (const QJsonValue &ago : checkedDaysAgo) {
        const QDate day = now.addDays(-ago.toInt());
        if (day < start || day > end || day >= now)
            continue;
        const int n = int(start.daysTo(day));
        checked.insert(dayText(day), QJsonObject{{QStringLiteral("recordId"), QStringLiteral("R") + QString::number(m_documents.nextId(QStringLiteral("record"), 1000))},
                                                 {QStringLiteral("checkInTime"), timeText(day, QTime(20, 30 + n))},
                                                 {QStringLiteral("isMakeUp"), false},
                                                 {QStringLiteral("makeUpType"), QStringLiteral("NORMAL")}});
        days.insert(dayText(day), QJsonObject{{QStringLiteral("learnedWords"), m_activity.dailyWordsRequired + (n * 7) % 9},
                                              {QStringLiteral("learningMinutes"), m_activity.dailyTimesRequired + (n * 5) % 8}});
    }
    m_documents.put(userId, kDaysKey, days);
    QJsonObject challenge{{QStringLiteral("challengeId"), QStringLiteral("CH") + QString::number(m_documents.nextId(QStringLiteral("challenge"), 1000))},
                          {QStringLiteral("round"), round},
                          {QStringLiteral("startDate"), dayText(start)},
                          {QStringLiteral("endDate"), dayText(end)},
                          {QStringLiteral("status"), status},
                          {QStringLiteral("checked"), checked},
                          {QStringLiteral("inviteMakeUpCount"), 0},
                          {QStringLiteral("createdAt"), timeText(start, QTime(9, 0))},
                          {QStringLiteral("updatedAt"), nowText()}};
    if (status == kCompleted) {
        challenge.insert(QStringLiteral("actualEndDate"), dayText(end));
    } else if (status == kFailed) {
        QDate missed = start;
        while (missed < end && checked.contains(dayText(missed)))
            missed = missed.addDays(1);
        challenge.insert(QStringLiteral("actualEndDate"), dayText(std::min(missed.addDays(m_activity.makeUpDays), now)));
    }
    save(userId, challenge);
    return challenge;
}

bool CheckInState::seedLearner(qint64 userId, const QJsonObject &shape)
{
    if (m_documents.find(0, kRoundKey))
        return false;
    const QDate now = today();
    const QJsonArray past = shape.value(QStringLiteral("past")).toArray();
    int number = 0;
    for (const QJsonValue &value : past) {
        const QJsonObject challenge = value.toObject();
        const QString status = challenge.value(QStringLiteral("status")).toString();
        const int ago = challenge.value(QStringLiteral("startDaysAgo")).toInt();
        // An earlier round: over before the running one starts.
        if (status == kInProgress || ago < m_activity.joinDays + m_activity.lengthDays)
            return false;
        seededChallenge(userId, ++number, now.addDays(-ago), challenge.value(QStringLiteral("checkedDaysAgo")).toArray(), status);
    }
    const QJsonObject current = shape.value(QStringLiteral("current")).toObject();
    const int ago = std::clamp(current.value(QStringLiteral("startDaysAgo")).toInt(), 0, m_activity.joinDays - 1);
    const QDate start = now.addDays(-ago);
    m_documents.put(0, kRoundKey, {{QStringLiteral("number"), ++number}, {QStringLiteral("start"), dayText(start)}});
    seededChallenge(userId, number, start, current.value(QStringLiteral("checkedDaysAgo")).toArray(), kInProgress);
    const QJsonObject totals = current.value(QStringLiteral("today")).toObject();
    QJsonObject days = m_documents.find(userId, kDaysKey).value_or(QJsonObject());
    days.insert(dayText(now), QJsonObject{{QStringLiteral("learnedWords"), totals.value(QStringLiteral("learnedWords")).toInteger()},
                                          {QStringLiteral("learningMinutes"), totals.value(QStringLiteral("learningMinutes")).toInteger()}});
    return m_documents.put(userId, kDaysKey, days);
}

bool seedCheckInSampleLearners(StandInBackend &backend, StandInStore &store)
{
    return store.prepare(QStringLiteral("checkInSampleLearners"), [&] {
        StandInAccounts accounts(store);
        for (const QJsonValue &value : BackendData::json(QStringLiteral("check_in/sample_learners.json")).toArray()) {
            const QJsonObject learner = value.toObject();
            const QString email = learner.value(QStringLiteral("email")).toString();
            std::optional<StandInAccount> account = accounts.find(email);
            if (!account)
                account = accounts.create(email, learner.value(QStringLiteral("password")).toString(),
                                          learner.value(QStringLiteral("nickname")).toString(), QString(), 0);
            if (!account)
                return false;
            // On a database whose round already runs the account starts with no challenge.
            if (!checkInStateOf(backend, store).seedLearner(account->userId, learner))
                qInfo("[stand-in] %s joins the check-in like any user: a round runs already", qPrintable(email));
        }
        return true;
    });
}

namespace {

// The state of one backend, kept as a child of it so that it ends with the backend.
class CheckInStateHolder : public QObject
{
public:
    static inline const QString name = QStringLiteral("zorkamoCheckInState");
    CheckInStateHolder(QObject *parent, StandInStore &store) : QObject(parent), state(std::make_unique<CheckInState>(store))
    {
        setObjectName(name);
    }
    std::unique_ptr<CheckInState> state;
};

} // namespace

CheckInState &checkInStateOf(StandInBackend &backend, StandInStore &store)
{
    auto *holder = static_cast<CheckInStateHolder *>(backend.findChild<QObject *>(CheckInStateHolder::name, Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new CheckInStateHolder(&backend, store);
    return *holder->state;
}

CheckInState &checkInStateOf(StandInBackend &backend) { return checkInStateOf(backend, backend.store()); }

} // namespace zt
