#include "user_profile_card_style.h"

#include "global/services/holiday_egg_service.h"

#include "clock.h"

#include <QHash>

#include <algorithm>

#include <array>

namespace {

QVariantList colorList(const QList<quint32> &colors)
{
    QVariantList list;
    for (quint32 argb : colors)
        list.append(QColor::fromRgba(argb));
    return list;
}

// ARGB with the opacity in per cent.
constexpr quint32 withAlpha(quint32 rgb, int percent) { return (quint32((percent * 255 + 50) / 100) << 24) | (rgb & 0x00FFFFFF); }

} // namespace

UserProfileCardStyle::UserProfileCardStyle(QObject *parent) : QObject(parent) { followHolidays(); }

void UserProfileCardStyle::followHolidays()
{
    // The holiday service starts after the first page: until it is there, look again each second.
    if (HolidayEggService *holidays = HolidayEggService::to()) {
        connect(holidays, &HolidayEggService::currentHolidayChanged, this, &UserProfileCardStyle::holidayChanged);
        emit holidayChanged();
        return;
    }
    zf::Clock::instance().singleShot(std::chrono::seconds(1), this, [this] { followHolidays(); });
}

MineHolidayLook UserProfileCardStyle::lookOf(bool green, bool springFestival, bool aprilFools, bool christmas, bool newYear)
{
    if (green)
        return MineHolidayLook::greenHoliday;
    if (springFestival)
        return MineHolidayLook::springFestival;
    if (aprilFools)
        return MineHolidayLook::aprilFools;
    if (christmas)
        return MineHolidayLook::christmas;
    if (newYear)
        return MineHolidayLook::newYear;
    return MineHolidayLook::standard;
}

MineHolidayLook UserProfileCardStyle::currentLook()
{
    const HolidayEggService *h = HolidayEggService::to();
    if (!h)
        return MineHolidayLook::standard;
    return lookOf(h->isGreenHoliday(), h->isSpringFestivalSeason(), h->isAprilFools(), h->isChristmas(), h->isNewYear());
}

MineDecoration UserProfileCardStyle::decorationOf(bool springFestival, bool newYear, bool christmas)
{
    if (springFestival || newYear)
        return MineDecoration::lanterns;
    return christmas ? MineDecoration::trees : MineDecoration::none;
}

MineDecoration UserProfileCardStyle::currentDecoration()
{
    const HolidayEggService *h = HolidayEggService::to();
    return h ? decorationOf(h->isSpringFestivalSeason(), h->isNewYear(), h->isChristmas()) : MineDecoration::none;
}

ProfileCardColors UserProfileCardStyle::colorsOf(MineHolidayLook look)
{
    switch (look) {
    case MineHolidayLook::greenHoliday:
        return {{0xFF4CAF50, 0xFF81C784, 0xFFA5D6A7, 0xFF4CAF50},
                {withAlpha(0x1B5E20, 80), withAlpha(0x2E7D32, 80)},
                withAlpha(0x4CAF50, 30),
                {0xFF4CAF50, 0xFF81C784},
                withAlpha(0x4CAF50, 40)};
    case MineHolidayLook::springFestival:
        return {{0xFFFF0000, 0xFFFF4D4D, 0xFFFF8A80, 0xFFFF0000},
                {withAlpha(0xB71C1C, 80), withAlpha(0xD32F2F, 80)},
                withAlpha(0xFF0000, 30),
                {0xFFFF0000, 0xFFFF4D4D},
                withAlpha(0xFF0000, 40)};
    case MineHolidayLook::aprilFools:
        return {{0xFF673AB7, 0xFFFFC107, 0xFFE040FB, 0xFF673AB7},
                {withAlpha(0x9C27B0, 20), withAlpha(0x9C27B0, 20)},
                withAlpha(0x9C27B0, 50),
                {0xFF673AB7, 0xFFFFC107},
                withAlpha(0x673AB7, 40)};
    case MineHolidayLook::christmas:
        return {{0xFFC62828, 0xFF2E7D32, 0xFFFFD700, 0xFFC62828},
                {withAlpha(0x0D3A18, 95), withAlpha(0x1B5E20, 90)},
                withAlpha(0xC62828, 40),
                {0xFFD32F2F, 0xFF388E3C, 0xFFFFFFFF, 0xFFD32F2F},
                withAlpha(0x228B22, 40)};
    case MineHolidayLook::newYear:
        return {{0xFF1A237E, 0xFFFFD700, 0xFFFFECB3, 0xFF1A237E},
                {withAlpha(0x1A237E, 80), withAlpha(0x303F9F, 80)},
                withAlpha(0xFFD700, 30),
                {0xFF1A237E, 0xFFFFD700},
                withAlpha(0xFFD700, 40)};
    case MineHolidayLook::standard:
        break;
    }
    return {{0xFFFFD700, 0xFFFFA000, 0xFFFFECB3, 0xFFFFD700},
            {withAlpha(0x1A1A1A, 60), withAlpha(0x2C2C2C, 60)},
            0x00000000,
            {0xFFFFE082, 0xFFFFC107},
            0x66FFC845};
}

GenderChip UserProfileCardStyle::genderChip(UserGender gender)
{
    // In the order of UserGender's values.
    static const std::array<GenderChip, userGenderCount> chips{{
        {QStringLiteral("female"), 0xFFE91E63},
        {QStringLiteral("male"), 0xFF2196F3},
        {QStringLiteral("person"), 0xFF9C27B0},
        {QStringLiteral("help_outline"), 0xFF9E9E9E},
        {QStringLiteral("airplanemode_active"), 0xFF795548},
        {QStringLiteral("shopping_bag"), 0xFF607D8B},
        {QStringLiteral("computer"), 0xFF00BCD4},
        {QStringLiteral("access_time"), 0xFF9C27B0},
        {QStringLiteral("face"), 0xFF4CAF50},
        {QStringLiteral("smart_toy"), 0xFF607D8B},
        {QStringLiteral("auto_fix_high"), 0xFF673AB7},
        {QStringLiteral("sports_martial_arts"), 0xFF212121},
        {QStringLiteral("sailing"), 0xFF795548},
        {QStringLiteral("rocket_launch"), 0xFF2196F3},
        {QStringLiteral("flash_on"), 0xFFFF9800},
        {QStringLiteral("psychology"), 0xFF9C27B0},
        {QStringLiteral("local_fire_department"), 0xFFF44336},
        {QStringLiteral("pets"), 0xFFE91E63},
        {QStringLiteral("local_fire_department"), 0xFFFF5722},
        {QStringLiteral("music_note"), 0xFF00BCD4},
        {QStringLiteral("forest"), 0xFF4CAF50},
        {QStringLiteral("security"), 0xFF3F51B5},
        {QStringLiteral("timer"), 0xFF607D8B},
        {QStringLiteral("whatshot"), 0xFF9C27B0},
        {QStringLiteral("transgender"), 0xFF00BCD4},
        {QStringLiteral("person_add_alt_1"), 0xFF9C27B0},
        {QStringLiteral("swap_horiz"), 0xFF673AB7},
        {QStringLiteral("sentiment_neutral"), 0xFF2196F3},
        {QStringLiteral("person_add"), 0xFFE91E63},
        {QStringLiteral("public"), 0xFFFF9800},
        {QStringLiteral("group"), 0xFF9C27B0},
        {QStringLiteral("explore"), 0xFF00BCD4},
        {QStringLiteral("public"), 0xFF673AB7},
        {QStringLiteral("group"), 0xFF9C27B0},
        {QStringLiteral("lightbulb_outline"), 0xFFFF5722},
        {QStringLiteral("favorite"), 0xFF9C27B0},
    }};
    const int index = int(gender);
    GenderChip chip = index >= 0 && index < int(chips.size()) ? chips[std::size_t(index)] : chips[std::size_t(UserGender::unknown)];
    chip.label = userGenderLabel(index >= 0 && index < int(chips.size()) ? gender : UserGender::unknown);
    return chip;
}

GenderChip UserProfileCardStyle::genderChipOfCode(int code)
{
    return code >= 0 && code <= 35 ? genderChip(UserGender(code)) : genderChip(UserGender::unknown);
}

QString UserProfileCardStyle::iconSymbol(const QString &icon)
{
    static const QHash<QString, QString> symbols{
        {QStringLiteral("female"), QStringLiteral("♀")},
        {QStringLiteral("male"), QStringLiteral("♂")},
        {QStringLiteral("person"), QStringLiteral("☻")},
        {QStringLiteral("help_outline"), QStringLiteral("?")},
        {QStringLiteral("airplanemode_active"), QStringLiteral("✈")},
        {QStringLiteral("shopping_bag"), QStringLiteral("◫")},
        {QStringLiteral("computer"), QStringLiteral("▭")},
        {QStringLiteral("access_time"), QStringLiteral("◷")},
        {QStringLiteral("face"), QStringLiteral("☺")},
        {QStringLiteral("smart_toy"), QStringLiteral("⚙")},
        {QStringLiteral("auto_fix_high"), QStringLiteral("✧")},
        {QStringLiteral("sports_martial_arts"), QStringLiteral("✦")},
        {QStringLiteral("sailing"), QStringLiteral("⚓")},
        {QStringLiteral("rocket_launch"), QStringLiteral("↑")},
        {QStringLiteral("flash_on"), QStringLiteral("ϟ")},
        {QStringLiteral("psychology"), QStringLiteral("✺")},
        {QStringLiteral("local_fire_department"), QStringLiteral("▲")},
        {QStringLiteral("pets"), QStringLiteral("❖")},
        {QStringLiteral("music_note"), QStringLiteral("♪")},
        {QStringLiteral("forest"), QStringLiteral("♣")},
        {QStringLiteral("security"), QStringLiteral("◈")},
        {QStringLiteral("timer"), QStringLiteral("◴")},
        {QStringLiteral("whatshot"), QStringLiteral("✹")},
        {QStringLiteral("transgender"), QStringLiteral("⚧")},
        {QStringLiteral("person_add_alt_1"), QStringLiteral("+")},
        {QStringLiteral("swap_horiz"), QStringLiteral("⇄")},
        {QStringLiteral("sentiment_neutral"), QStringLiteral("○")},
        {QStringLiteral("person_add"), QStringLiteral("+")},
        {QStringLiteral("public"), QStringLiteral("◍")},
        {QStringLiteral("group"), QStringLiteral("⁂")},
        {QStringLiteral("explore"), QStringLiteral("✧")},
        {QStringLiteral("lightbulb_outline"), QStringLiteral("☼")},
        {QStringLiteral("favorite"), QStringLiteral("♥")},
        {QStringLiteral("history"), QStringLiteral("◷")},
        {QStringLiteral("settings"), QStringLiteral("⚙")},
        {QStringLiteral("book"), QStringLiteral("▤")},
        {QStringLiteral("history_edu"), QStringLiteral("✎")},
        {QStringLiteral("card_giftcard"), QStringLiteral("✉")},
        {QStringLiteral("support_agent"), QStringLiteral("☏")},
        {QStringLiteral("business_center"), QStringLiteral("▣")},
        {QStringLiteral("info"), QStringLiteral("ⓘ")},
        {QStringLiteral("help"), QStringLiteral("?")},
    };
    return symbols.value(icon, QStringLiteral("●"));
}

double UserProfileCardStyle::sweepPhase(int step)
{
    const double t = double(((step % sweepSteps()) + sweepSteps()) % sweepSteps()) / sweepSteps();
    const double eased = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return 2 * eased - 1;
}

QString UserProfileCardStyle::formatUserId(const QString &id)
{
    if (id.size() < 11)
        return QStringLiteral("ID: ") + id;
    return QStringLiteral("ID: ") + id.left(4) + QStringLiteral("***") + id.right(4);
}

QVariantMap UserProfileCardStyle::colorsView() const
{
    const ProfileCardColors c = colorsOf(currentLook());
    return {{QStringLiteral("frame"), colorList(c.frame)},
            {QStringLiteral("glass"), colorList(c.glass)},
            {QStringLiteral("glassOutline"), QColor::fromRgba(c.glassOutline)},
            {QStringLiteral("ring"), colorList(c.ring)},
            {QStringLiteral("ringGlow"), QColor::fromRgba(c.ringGlow)}};
}

QString UserProfileCardStyle::decorationName() const
{
    switch (currentDecoration()) {
    case MineDecoration::lanterns:
        return QStringLiteral("lanterns");
    case MineDecoration::trees:
        return QStringLiteral("trees");
    case MineDecoration::none:
        break;
    }
    return QString();
}

QVariantMap UserProfileCardStyle::chipOf(int genderCode) const
{
    const GenderChip chip = genderChipOfCode(genderCode);
    return {{QStringLiteral("label"), chip.label},
            {QStringLiteral("icon"), chip.icon},
            {QStringLiteral("symbol"), iconSymbol(chip.icon)},
            {QStringLiteral("color"), QColor::fromRgba(chip.color)}};
}

QString UserProfileCardStyle::framePath(double width, double height, double radius, double stroke)
{
    const auto rect = [](double x, double y, double w, double h, double r) {
        r = std::max(0.0, std::min({r, w / 2, h / 2}));
        const auto n = [](double v) { return QString::number(v, 'f', 3); };
        return QStringLiteral("M%1 %2H%3A%4 %4 0 0 1 %5 %6V%7A%4 %4 0 0 1 %3 %8H%1A%4 %4 0 0 1 %9 %7V%6A%4 %4 0 0 1 %1 %2Z")
            .arg(n(x + r), n(y), n(x + w - r), n(r), n(x + w), n(y + r), n(y + h - r), n(y + h), n(x));
    };
    if (width <= 0 || height <= 0)
        return QString();
    const double inner = std::max(0.0, radius - stroke);
    return rect(0, 0, width, height, radius) + u' ' +
           rect(stroke, stroke, std::max(0.0, width - 2 * stroke), std::max(0.0, height - 2 * stroke), inner);
}

QVariantList UserProfileCardStyle::lanternBody() { return colorList({0xFFFF5252, 0xFFFF0000, 0xFFD32F2F}); }

QVariantList UserProfileCardStyle::ornaments() { return colorList({0xFFF44336, 0xFF2196F3, 0xFF9C27B0}); }
