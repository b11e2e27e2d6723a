/*
 * Picks the day's greeting by joining the style tables here with texts from the data file, and
 * tracks whether it was already presented. onInit loads the settings, then the per-day guard, then
 * the holiday; shouldShowEgg combines the three results. The lookup tries exact lunar dates, then
 * fixed month-days, then calendar rules, and the first match wins. Dates travel as text keys
 * without leading zeros, which must be spelled alike in the tables, the data file and the
 * preferences. A debug override can replace the computed holiday.
 */
#include "holiday_egg_service.h"

#include "base/controller/assign_if_changed.h"

#include "base/sp_service.h"
#include "global/services/user_manager.h"
#include "utils/log_utils.h"

#include "clock.h"
#include "error_text.h"

#include <qcoro/qcorotask.h>

#include <map>

using namespace std::chrono_literals;

namespace {

const QString kTag = QStringLiteral("HolidayEggService");

using Effect = HolidayEffectType;

// Structure of a greeting row; its texts come from the data file.
struct Style
{
    // Also an identifier: lunarStyle and the isNewYear family compare this text, so a renamed row
    // needs the same change there.
    const char *name;
    const char *emoji;
    int seconds;
    Effect effect;
    quint32 color;
};

// Fixed-date holidays by month-day key. "12-31" has a text built from the year.
struct FixedRow
{
    // Must have the form monthDayKey produces, such as "2-14"; "02-14" would never match. The same
    // key finds the row's text in the data file.
    const char *key;
    Style style;
};
// The keys are unique, so the order of the rows does not matter.
constexpr FixedRow kFixedRows[] = {
    {"12-31", {"跨年", "🎆", 5, Effect::fireworks, 0xFF1A237E}},
    {"1-1", {"新年快乐", "🎉", 5, Effect::fireworks, 0xFFFF6B6B}},
    {"2-14", {"情人节", "💕", 4, Effect::heartRain, 0xFFFF69B4}},
    {"3-8", {"妇女节", "🌸", 4, Effect::heartRain, 0xFFFFB6C1}},
    {"4-1", {"愚人节", "😄", 3, Effect::none, 0xFFFFD700}},
    {"5-1", {"劳动节", "💪", 4, Effect::none, 0xFF32CD32}},
    {"6-1", {"儿童节", "🎈", 4, Effect::none, 0xFF87CEEB}},
    {"9-10", {"教师节", "👨‍🏫", 4, Effect::none, 0xFF9370DB}},
    {"10-1", {"国庆节", "🎊", 5, Effect::none, 0xFFFF4500}},
    {"12-24", {"圣诞节", "🍎", 4, Effect::snowRain, 0xFF228B22}},
    {"12-25", {"圣诞节", "🎄", 4, Effect::snowRain, 0xFF228B22}},
    {"1-7", {"东正教圣诞节", "🎄", 4, Effect::snowRain, 0xFF228B22}},
    {"4-23", {"世界读书日", "📚", 4, Effect::none, 0xFF4169E1}},
    {"9-8", {"国际扫盲日", "✍️", 4, Effect::none, 0xFF9370DB}},
    {"3-14", {"圆周率日", "🥧", 3, Effect::none, 0xFF6495ED}},
    {"5-20", {"情人节", "💕", 4, Effect::heartRain, 0xFFFF69B4}},
    {"11-11", {"光棍节", "🛒", 3, Effect::none, 0xFFFF69B4}},
};

// The lunar holidays; every date of one holiday greets alike.
constexpr Style kLunarStyles[] = {
    {"小年", "🏮", 5, Effect::fireworks, 0xFFFF0000},
    {"除夕", "🎆", 5, Effect::fireworks, 0xFFFF0000},
    {"春节", "🧧", 5, Effect::fireworks, 0xFFFF0000},
    {"端午节", "🐉", 4, Effect::none, 0xFF8B4513},
    {"七夕节", "💕", 4, Effect::heartRain, 0xFFFF69B4},
    {"中秋节", "🌕", 4, Effect::none, 0xFFFFD700},
    {"重阳节", "🍂", 4, Effect::none, 0xFFD2691E},
};

// The lunar holidays' Gregorian dates in China (UTC+8), computed from the new moons and solar
// terms and checked by hand where a new moon falls within minutes of midnight (2026-10-10,
// 2027-02-06, 2028-01-26, 2030-02-03). 小年 is kept on both customary days, the 23rd and 24th of
// the twelfth month.
struct LunarDate
{
    int year, month, day;
    // Must equal a name in kLunarStyles; a date whose name has no style is skipped without a
    // message.
    const char *name;
};
constexpr LunarDate kLunarDates[] = {
    {2025, 1, 22, "小年"}, {2025, 1, 23, "小年"}, {2025, 1, 28, "除夕"}, {2025, 1, 29, "春节"},
    {2025, 5, 31, "端午节"}, {2025, 8, 29, "七夕节"}, {2025, 10, 6, "中秋节"}, {2025, 10, 29, "重阳节"},
    {2026, 2, 10, "小年"}, {2026, 2, 11, "小年"}, {2026, 2, 16, "除夕"}, {2026, 2, 17, "春节"},
    {2026, 6, 19, "端午节"}, {2026, 8, 19, "七夕节"}, {2026, 9, 25, "中秋节"}, {2026, 10, 18, "重阳节"},
    {2027, 1, 30, "小年"}, {2027, 1, 31, "小年"}, {2027, 2, 5, "除夕"}, {2027, 2, 6, "春节"},
    {2027, 6, 9, "端午节"}, {2027, 8, 8, "七夕节"}, {2027, 9, 15, "中秋节"}, {2027, 10, 8, "重阳节"},
    {2028, 1, 19, "小年"}, {2028, 1, 20, "小年"}, {2028, 1, 25, "除夕"}, {2028, 1, 26, "春节"},
    {2028, 5, 28, "端午节"}, {2028, 8, 26, "七夕节"}, {2028, 10, 3, "中秋节"}, {2028, 10, 26, "重阳节"},
    {2029, 2, 6, "小年"}, {2029, 2, 7, "小年"}, {2029, 2, 12, "除夕"}, {2029, 2, 13, "春节"},
    {2029, 6, 16, "端午节"}, {2029, 8, 16, "七夕节"}, {2029, 9, 22, "中秋节"}, {2029, 10, 16, "重阳节"},
    {2030, 1, 26, "小年"}, {2030, 1, 27, "小年"}, {2030, 2, 2, "除夕"}, {2030, 2, 3, "春节"},
    {2030, 6, 5, "端午节"}, {2030, 8, 5, "七夕节"}, {2030, 9, 12, "中秋节"}, {2030, 10, 5, "重阳节"},
};

// Holidays whose month-day in one year means nothing in another: the fixed table keeps their
// dates only so that those days greet with nothing rather than with a calendar rule.
constexpr const char *kFixedLunarRowNames[] = {"春节", "端午节", "七夕节", "中秋节"};

// Compares whole names, decoding each candidate as UTF-8. Being a template, it takes both the
// constant arrays and the initializer lists of nameIs.
template<typename Names>
bool isOneOf(const QString &name, const Names &names)
{
    for (const char *candidate : names)
        if (name == QString::fromUtf8(candidate))
            return true;
    return false;
}

// A text missing from the data file arrives here as a default Text, so the holiday still gets its
// name, emoji, color and effect, with an empty greeting.
HolidayInfo build(const Style &style, const HolidayGreetings::Text &text)
{
    return HolidayInfo{QString::fromUtf8(style.name), text.greeting, QString::fromUtf8(style.emoji), style.color,
                       std::chrono::seconds(style.seconds), style.effect, text.alternatives};
}

// Calendar rules carry their text in the code, so they work without the data file. They have no
// effect and no alternatives, and last 3 seconds unless a milestone asks for more.
HolidayInfo rule(const char *name, const char *emoji, quint32 color, const char *greeting,
                 std::chrono::milliseconds duration = 3s)
{
    return HolidayInfo{QString::fromUtf8(name), QString::fromUtf8(greeting), QString::fromUtf8(emoji), color, duration,
                       Effect::none, {}};
}

// The pointer refers to the constant table and so stays valid for the whole run; it is null for an
// unknown name.
const Style *lunarStyle(const QString &name)
{
    for (const Style &style : kLunarStyles)
        if (name == QString::fromUtf8(style.name))
            return &style;
    return nullptr;
}

// `where` names the entry in the error message, for example "fixed.2-14: not an object".
HolidayGreetings::Text parseText(const QJsonValue &value, const QString &where)
{
    if (!value.isObject())
        throw BundledDataError((where + QStringLiteral(": not an object")).toStdString());
    const QJsonObject object = value.toObject();
    HolidayGreetings::Text text;
    text.greeting = BundledData::requireString(object, QStringLiteral("greeting"), where);
    const QJsonValue alternatives = object.value(QStringLiteral("alternatives"));
    // A missing key is rejected too, because an undefined value is not an array. An entry without
    // alternatives needs an empty list.
    if (!alternatives.isArray())
        throw BundledDataError((where + QStringLiteral(": \"alternatives\" is not a list")).toStdString());
    for (const QJsonValue &alternative : alternatives.toArray()) {
        if (!alternative.isString())
            throw BundledDataError((where + QStringLiteral(": an alternative is not a string")).toStdString());
        text.alternatives << alternative.toString();
    }
    return text;
}

// One bad entry throws and so rejects the whole section, and with it the whole file.
QHash<QString, HolidayGreetings::Text> parseSection(const QJsonObject &root, const QString &section)
{
    const QJsonValue value = root.value(section);
    if (!value.isObject())
        throw BundledDataError(("holiday greetings: \"" + section + "\" is not an object").toStdString());
    QHash<QString, HolidayGreetings::Text> texts;
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        texts.insert(it.key(), parseText(it.value(), section + QLatin1Char('.') + it.key()));
    return texts;
}

// Falls back to empty texts instead of letting the error out of the constructor that calls it;
// holidays are then still recognized by date.
HolidayGreetings loadBundledTexts()
{
    try {
        return HolidayGreetings::load(HolidayGreetings::resourcePath);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载节日祝福失败: ") + zf::errorText(std::current_exception()), {}, LogLevel::error);
        return {};
    }
}

// Both values of the guard are written; a write that did not reach the disk is logged.
QCoro::Task<void> storeShown(QString dateKey)
{
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            throw std::runtime_error("preferences store not registered");
        // The date goes first and the flag second, and both are attempted before either result is
        // tested. If only the flag is stored, the old date remains beside it and
        // _checkAndResetIfNewDay ignores the flag.
        const bool dateStored = co_await sp->setString(QString::fromLatin1(HolidayEggService::lastShownDateKey), dateKey);
        const bool flagStored = co_await sp->setBool(QString::fromLatin1(HolidayEggService::hasShownTodayKey), true);
        if (!dateStored || !flagStored)
            throw std::runtime_error("write failed");
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("保存彩蛋显示状态失败: ") + zf::errorText(std::current_exception()));
    }
}

} // namespace

namespace {
// Shared by parse and load, so text from memory and from a file meets the same checks. Both
// sections must be present.
HolidayGreetings fromJson(const QJsonValue &root)
{
    if (!root.isObject())
        throw BundledDataError("holiday greetings: not an object");
    HolidayGreetings texts;
    texts.fixed = parseSection(root.toObject(), QStringLiteral("fixed"));
    texts.lunar = parseSection(root.toObject(), QStringLiteral("lunar"));
    return texts;
}
} // namespace

HolidayGreetings HolidayGreetings::parse(const QByteArray &json)
{
    return fromJson(BundledData::parseJson(json, QStringLiteral("holiday greetings")));
}

HolidayGreetings HolidayGreetings::load(const QString &path)
{
    return fromJson(BundledData::readJson(path));
}

HolidayEggService::HolidayEggService(QObject *parent) : HolidayEggService(loadBundledTexts(), parent) {}

HolidayEggService::HolidayEggService(HolidayGreetings texts, QObject *parent) : QObject(parent), m_texts(std::move(texts)) {}

HolidayEggService::~HolidayEggService() = default;

HolidayEggService *HolidayEggService::to()
{
    return zf::Container::instance().tryFind<HolidayEggService>();
}

// The switch and the guard are settled before the holiday is set, so whoever reacts to
// currentHolidayChanged gets a correct answer from shouldShowEgg.
void HolidayEggService::onInit()
{
    _loadSettings();
    _checkAndResetIfNewDay();
    _checkTodayHoliday();
}

// Written to the preferences as well as compared, so with another format a date stored earlier
// would no longer match.
QString HolidayEggService::fullDateKey(QDate date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

QString HolidayEggService::monthDayKey(QDate date)
{
    return QStringLiteral("%1-%2").arg(date.month()).arg(date.day());
}

// Every failure, including a missing store, leaves the feature enabled. The signal follows only a
// real change from the initial true.
void HolidayEggService::_loadSettings()
{
    bool enabled = true;
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            throw std::runtime_error("preferences store not registered");
        enabled = sp->getBool(QString::fromLatin1(enabledKey), true);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("加载设置失败: ") + zf::errorText(std::current_exception()));
        enabled = true;
    }
    if (enabled != m_isEnabled) {
        m_isEnabled = enabled;
        emit isEnabledChanged();
    }
}

// Nothing is written on a new day; a flag stored under another date simply does not count. With
// "2026-2-16" and true stored, a start on 2026-2-17 gives shown = false. A failure also counts as
// not shown.
void HolidayEggService::_checkAndResetIfNewDay()
{
    bool shown = false;
    try {
        auto *sp = zf::Container::instance().tryFind<SpService>();
        if (!sp)
            throw std::runtime_error("preferences store not registered");
        const QString today = fullDateKey(zf::Clock::instance().now().date());
        if (today == sp->getString(QString::fromLatin1(lastShownDateKey)))
            shown = sp->getBool(QString::fromLatin1(hasShownTodayKey), false);
    } catch (...) {
        LogUtils::printLog(kTag, QStringLiteral("检查日期变化失败: ") + zf::errorText(std::current_exception()));
        shown = false;
    }
    setHasShownToday(shown);
}

// The override needs debug mode as well as a value. In debug mode without one, the real date
// decides.
void HolidayEggService::_checkTodayHoliday()
{
    if (m_isDebugMode && m_overrideHoliday)
        setCurrentHoliday(m_overrideHoliday);
    else
        setCurrentHoliday(_getHolidayForDate(zf::Clock::instance().now()));
}

std::optional<HolidayInfo> HolidayEggService::_getHolidayForDate(const QDateTime &date) const
{
    const QHash<QString, HolidayInfo> lunar = _getYearSpecificLunarHolidays();
    if (const auto it = lunar.constFind(fullDateKey(date.date())); it != lunar.cend())
        return *it;

    // Reached only when the full date is no lunar holiday, so a lunar holiday would win over a
    // fixed row on the same day.
    const QString key = monthDayKey(date.date());
    for (const FixedRow &row : kFixedRows) {
        if (key != QLatin1String(row.key))
            continue;
        HolidayInfo info = build(row.style, m_texts.fixed.value(key));
        if (key == QLatin1String("12-31")) {
            // Replaces the greeting from the file, while the alternatives still come from it. In
            // 2026 the text ends with 再见2026，你好2027！
            const int year = date.date().year();
            info.greeting = QStringLiteral("🎆 跨年夜快乐！在这个辞旧迎新的美好时刻，愿你在俄语的世界里收获满满的惊喜与成长！再见") +
                            QString::number(year) + QStringLiteral("，你好") + QString::number(year + 1) +
                            QStringLiteral("！");
        }
        return info;
    }
    // The month-days of the lunar holidays in the years the table covers: nothing on those days
    // in another year, not even a calendar rule.
    for (const LunarDate &row : kLunarDates)
        if (isOneOf(QString::fromUtf8(row.name), kFixedLunarRowNames) && key == monthDayKey(QDate(row.year, row.month, row.day)))
            return std::nullopt;
    // 小年, 除夕 and 重阳节 are not in kFixedLunarRowNames, so their month-days do reach the rules in
    // other years: 1-28, 除夕 in 2025, is a Wednesday in 2026 and greets with 月末冲刺.
    return _getSpecialDate(date);
}

// Rebuilt on each call for all years of the table. Both 小年 dates of a year become separate entries
// with the same content.
QHash<QString, HolidayInfo> HolidayEggService::_getYearSpecificLunarHolidays() const
{
    QHash<QString, HolidayInfo> holidays;
    for (const LunarDate &row : kLunarDates) {
        const QString name = QString::fromUtf8(row.name);
        if (const Style *style = lunarStyle(name))
            holidays.insert(fullDateKey(QDate(row.year, row.month, row.day)), build(*style, m_texts.lunar.value(name)));
    }
    return holidays;
}

// The order of the tests is their priority. For example, 2026-6-6 is a Saturday and gets the
// weekend greeting, although the symmetric-day and summer rules would match too.
std::optional<HolidayInfo> HolidayEggService::_getSpecialDate(const QDateTime &date) const
{
    const QDate day = date.date();
    // Qt counts Monday as 1 and Sunday as 7, so 6 and above is the weekend.
    if (day.dayOfWeek() >= 6)
        return rule("周末快乐", "🌅", 0xFFFFA500,
                    "🌅 周末快乐！劳逸结合才是长久之道，愿你在轻松愉快的氛围中，享受俄语学习的乐趣！");
    if (day.day() >= 28)
        return rule("月末冲刺", "🏃‍♂️", 0xFF8A2BE2,
                    "🏃‍♂️ 月末冲刺！坚持就是胜利，愿你在这最后的时刻全力以赴，为这个月的俄语学习画上圆满的句号！");
    if (day.day() <= 3)
        return rule("月初新开始", "🌱", 0xFF20B2AA,
                    "🌱 月初新开始！新的月份，新的希望。愿你制定好学习计划，在俄语的世界里收获满满！");
    // Stands below the weekend and month-edge rules, so a milestone that falls on such a day gives
    // way to them.
    if (auto milestone = _getLearningMilestone(date))
        return milestone;
    // Days 1 to 3 are already taken, so April is the first month that can match. 11-11 has a fixed
    // row, and 8-8, 七夕节 in 2027, is answered before the rules in every year.
    if (day.day() == day.month())
        return rule("对称日", "", 0xFF9370DB,
                    "✨ 对称日快乐！数字的对称如同学习的平衡，愿你在俄语学习中找到属于自己的节奏与和谐！");
    // The 27th still gets here because the month-end rule starts at 28.
    if (day.day() == 7 || day.day() == 17 || day.day() == 27)
        return rule("幸运日", "🍀", 0xFF32CD32,
                    "🍀 幸运日！今天是充满好运的一天，愿你的俄语学习也如幸运草般，带来满满的惊喜与收获！");
    if (day.month() == 6)
        return rule("夏日学习", "☀️", 0xFFFFD700,
                    "☀️ 夏日学习季！阳光灿烂，热情似火。愿你的俄语学习如夏日骄阳般充满活力与激情！");
    if (day.month() == 12)
        return rule("年末冲刺", "🏃‍♂️", 0xFF8A2BE2,
                    "🏃‍♂️ 年末冲刺！一年即将结束，愿你抓住最后的时光，在俄语学习的道路上冲刺到终点，为这一年划上完美的句号！");
    // An ordinary day has no greeting, and shouldShowEgg stays false.
    return std::nullopt;
}

// Only the exact day counts match, so a milestone lasts one day. The count turns at the start's
// time of day: from the 1st at 10:00, the 8th at 09:00 gives 6 and at 10:00 gives 7.
std::optional<HolidayInfo> HolidayEggService::_getLearningMilestone(const QDateTime &date) const
{
    try {
        const std::optional<QDateTime> start = UserManager::_instance().userInfo.value().startDate;
        if (!start || !start->isValid())
            return std::nullopt;
        // Whole days, truncated toward zero.
        const qint64 days = start->msecsTo(date) / (24 * 3600 * 1000LL);
        switch (days) {
        case 7:
            return rule("一周里程碑", "🎉", 0xFF00CED1,
                        "🎉 恭喜！你已经坚持学习俄语一周了！良好的开始是成功的一半，愿你继续保持这份热情与坚持！", 4s);
        case 15:
            return rule("半月里程碑", "🎯", 0xFF00CED1,
                        "🎯 学习里程碑！你已经坚持了半个月！坚持的力量正在慢慢显现，继续加油，你会遇见更好的自己！", 4s);
        case 30:
            return rule("一月里程碑", "🏆", 0xFFFFD700,
                        "🏆 太棒了！你已经坚持学习俄语一个月了！一个月的积累已经让你蜕变，愿你继续乘风破浪，勇往直前！", 5s);
        case 100:
            return rule("百日里程碑", "💯", 0xFF32CD32,
                        "💯 百日坚持！你已经学习俄语100天了！百日筑基，千里之行始于足下，你的坚持终将开花结果！", 5s);
        case 365:
            return rule("一年里程碑", "🌟", 0xFF9370DB,
                        "🌟 一年坚持！你已经学习俄语一整年了！一年的时光见证了你的成长，愿你继续在俄语的世界里绽放光彩！", 6s);
        default:
            return std::nullopt;
        }
    } catch (...) {
        // An error here counts as no milestone, so the rules after it still get their turn.
        LogUtils::printLog(kTag, QStringLiteral("获取学习里程碑失败: ") + zf::errorText(std::current_exception()));
        return std::nullopt;
    }
}

// The flag in memory is set first, so shouldShowEgg turns false without waiting for the
// preferences, and stays false for this run even if the write fails.
void HolidayEggService::markEggAsShown()
{
    setHasShownToday(true);
    const QString dateKey = fullDateKey(zf::Clock::instance().now().date());
    storeShown(dateKey);
    LogUtils::printLog(kTag, QStringLiteral("标记今日彩蛋已显示，日期: ") + dateKey);
}

// The holiday is worked out again even when the mode is unchanged. Switching off brings back the
// holiday of the real date.
void HolidayEggService::setDebugMode(bool on)
{
    if (on != m_isDebugMode) {
        m_isDebugMode = on;
        emit isDebugModeChanged();
    }
    _checkTodayHoliday();
}

// Outside debug mode the value is only kept; a later setDebugMode(true) applies it. Passing
// nullopt clears it.
void HolidayEggService::setOverrideHoliday(const std::optional<HolidayInfo> &holiday)
{
    if (holiday != m_overrideHoliday) {
        m_overrideHoliday = holiday;
        emit overrideHolidayChanged();
    }
    if (m_isDebugMode)
        _checkTodayHoliday();
}

bool HolidayEggService::isMorningSpecialTime() const
{
    const QTime now = zf::Clock::instance().now().time();
    return now.hour() == 5 && (now.minute() == 20 || now.minute() == 21);
}

// Looks at the holiday now in effect, so a debug override changes these answers too. Without a
// holiday they are all false.
bool HolidayEggService::nameIs(std::initializer_list<const char *> names) const
{
    return m_currentHoliday && isOneOf(m_currentHoliday->name, names);
}

bool HolidayEggService::isNewYear() const { return nameIs({"跨年", "新年快乐"}); }
// Matches both 12-24 and 12-25, which share the name; 1-7 has the longer name 东正教圣诞节 and does not
// match.
bool HolidayEggService::isChristmas() const { return nameIs({"圣诞节"}); }
bool HolidayEggService::isAprilFools() const { return nameIs({"愚人节"}); }
bool HolidayEggService::isSpringFestivalSeason() const { return nameIs({"小年", "除夕", "春节"}); }
// 情人节 stands for two rows, 2-14 and 5-20.
bool HolidayEggService::isGreenHoliday() const { return nameIs({"情人节", "七夕节"}); }

void HolidayEggService::setCurrentHoliday(const std::optional<HolidayInfo> &holiday)
{
    assignIfChanged(this, m_currentHoliday, holiday, &HolidayEggService::currentHolidayChanged);
}

// The one place that changes the flag after construction, which keeps the signal tied to the
// change.
void HolidayEggService::setHasShownToday(bool shown)
{
    assignIfChanged(this, m_hasShownToday, shown, &HolidayEggService::hasShownTodayChanged);
}
