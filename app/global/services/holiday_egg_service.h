#pragma once

#include "global/services/bundled_data.h"

#include "container.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>

// The full-screen effect that goes with a greeting.
enum class HolidayEffectType { none, heartRain, snowRain, fireworks };

// One greeting of the day: what the holiday banner shows, how long, with which effect, and the
// texts the toast picks from.
struct HolidayInfo
{
    QString name;
    QString greeting;
    QString emoji;
    quint32 color = 0; // ARGB
    std::chrono::milliseconds displayDuration{3000};
    HolidayEffectType effectType = HolidayEffectType::none;
    QStringList alternativeGreetings;

    bool operator==(const HolidayInfo &) const = default;
};

// The greeting texts of the holiday tables, from the data file compiled into the application:
// the fixed-date rows by month-day key ("2-14"), the lunar holidays by name ("春节").
struct HolidayGreetings
{
    struct Text
    {
        QString greeting;
        QStringList alternatives;
    };
    QHash<QString, Text> fixed;
    QHash<QString, Text> lunar;

    static inline const QString resourcePath = QStringLiteral(":/data/holiday_greetings.json");

    // Throws BundledDataError, naming the entry, when the JSON is not of the file's schema.
    static HolidayGreetings parse(const QByteArray &json);
    // Reads and parses a file (a resource path works); throws BundledDataError.
    static HolidayGreetings load(const QString &path);
};

// Decides once, at start, the greeting of the current local day: a holiday of the Chinese lunar
// calendar (exact dates 2025-2030), a fixed-date holiday, or a calendar rule (weekend, start and
// end of the month, a learning milestone, symmetric and lucky days, summer, year end). A per-day
// guard in the preferences lets the home shell present it at most once a day, across restarts.
class HolidayEggService : public QObject, public zf::Lifecycle
{
    Q_OBJECT

public:
    static constexpr auto enabledKey = "holiday_egg_enabled";
    static constexpr auto lastShownDateKey = "holiday_egg_last_shown_date";
    static constexpr auto hasShownTodayKey = "holiday_egg_has_shown_today";

    // Texts from the application's data file; a file that cannot be read is logged and leaves
    // the greetings without texts.
    explicit HolidayEggService(QObject *parent = nullptr);
    explicit HolidayEggService(HolidayGreetings texts, QObject *parent = nullptr);
    ~HolidayEggService() override;

    // The registered service; nullptr until the start-up or the home shell has registered it
    // (a view made earlier looks again later).
    static HolidayEggService *to();

    void onInit() override;

    bool shouldShowEgg() const { return m_isEnabled && !m_hasShownToday && m_currentHoliday.has_value(); }
    // Marks today's greeting as presented, for this run and in the preferences.
    void markEggAsShown();

    std::optional<HolidayInfo> currentHoliday() const { return m_currentHoliday; }
    bool hasShownToday() const { return m_hasShownToday; }
    bool isEnabled() const { return m_isEnabled; }
    bool isDebugMode() const { return m_isDebugMode; }
    std::optional<HolidayInfo> overrideHoliday() const { return m_overrideHoliday; }

    void setDebugMode(bool on);
    // Takes effect at once only in debug mode.
    void setOverrideHoliday(const std::optional<HolidayInfo> &holiday);

    // 05:20 or 05:21 local time.
    bool isMorningSpecialTime() const;

    bool isNewYear() const;
    bool isChristmas() const;
    bool isAprilFools() const;
    bool isSpringFestivalSeason() const;
    bool isGreenHoliday() const;

    // Date keys: "2026-2-17" and "2-17" (no leading zeros).
    static QString fullDateKey(QDate date);
    static QString monthDayKey(QDate date);

signals:
    void currentHolidayChanged();
    void hasShownTodayChanged();
    void isEnabledChanged();
    void isDebugModeChanged();
    void overrideHolidayChanged();

private:
    void _loadSettings();
    void _checkAndResetIfNewDay();
    void _checkTodayHoliday();
    std::optional<HolidayInfo> _getHolidayForDate(const QDateTime &date) const;
    // The lunar holidays of the years the table covers, by full date key.
    QHash<QString, HolidayInfo> _getYearSpecificLunarHolidays() const;
    std::optional<HolidayInfo> _getSpecialDate(const QDateTime &date) const;
    std::optional<HolidayInfo> _getLearningMilestone(const QDateTime &date) const;
    bool nameIs(std::initializer_list<const char *> names) const;

    void setCurrentHoliday(const std::optional<HolidayInfo> &holiday);
    void setHasShownToday(bool shown);

    HolidayGreetings m_texts;
    std::optional<HolidayInfo> m_currentHoliday;
    bool m_hasShownToday = false;
    bool m_isEnabled = true;
    bool m_isDebugMode = false;
    std::optional<HolidayInfo> m_overrideHoliday;
};
