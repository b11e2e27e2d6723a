/*
 * Chooses the look of the me tab's profile card: holiday colours and decoration, gender chip,
 * masked user ID, sweep position and frame outline. The holiday service's flags are reduced to one
 * look, whose name is the prefix of its colours in the shared palette. The same table of looks
 * drives both the reading of those colours and the list of palette names, so the two stay in step.
 * Colours travel as ARGB integers and become QColor only on the way to QML. holidayChanged tells
 * views to read again, and until the service exists the standard look without decoration applies.
 */
#include "user_profile_card_style.h"

#include "design/design_tokens.h"
#include "design/palette.h"
#include "global/services/holiday_egg_service.h"
#include "widgets/surfaces.h"

#include "clock.h"

#include <QHash>

#include <algorithm>

#include <array>

namespace {

// fromRgba keeps the alpha channel; the QColor constructor taking a QRgb would make each stop
// opaque.
QVariantList colorList(const QList<quint32> &colors)
{
    QVariantList list;
    for (quint32 argb : colors)
        list.append(QColor::fromRgba(argb));
    return list;
}

const Palette &palette()
{
    static const Palette &palette = Palette::shared(QStringLiteral(":/mine/palette.json"));
    return palette;
}

quint32 argb(const QString &name) { return palette().color(name).rgba(); }

// Stops are numbered from 1: the prefix "christmasRing" with a count of 4 reads christmasRing1 to
// christmasRing4.
QList<quint32> argbs(const QString &prefix, int count)
{
    QList<quint32> colors;
    for (int i = 1; i <= count; ++i)
        colors.append(argb(prefix + QString::number(i)));
    return colors;
}

// A holiday look's name in the palette, and how many stops its ring has.
struct LookEntry
{
    MineHolidayLook look;
    // The prefix of the look's palette names, as in "newYear" + "Glass" + "1"; it must match the
    // palette's spelling.
    const char *name;
    int ringStops;
};

// A new look needs an entry here and a larger array size. Without an entry, colorsOf falls back to
// the standard colours.
constexpr std::array<LookEntry, 6> kLooks{{{MineHolidayLook::greenHoliday, "greenHoliday", 2},
                                           {MineHolidayLook::springFestival, "springFestival", 2},
                                           {MineHolidayLook::aprilFools, "aprilFools", 2},
                                           {MineHolidayLook::christmas, "christmas", 4},
                                           {MineHolidayLook::newYear, "newYear", 2},
                                           {MineHolidayLook::standard, "standard", 2}}};

// Frame and glass have the same number of stops in each look; only the ring's count varies, so
// that one is in the table.
constexpr int kFrameStops = 4;
constexpr int kGlassStops = 2;

// The palette name of a gender chip's colour: "genderFemale".
QString genderColorName(UserGender gender)
{
    // An empty name has no first character to raise, hence the test; the result is then just
    // "gender".
    QString name = userGenderName(gender);
    if (!name.isEmpty())
        name[0] = name[0].toUpper();
    return QStringLiteral("gender") + name;
}

} // namespace

UserProfileCardStyle::UserProfileCardStyle(QObject *parent) : QObject(parent) { followHolidays(); }

void UserProfileCardStyle::followHolidays()
{
    // The holiday service starts after the first page: until it is there, look again each second.
    if (HolidayEggService *holidays = HolidayEggService::to()) {
        // Once the service is found its signal is passed straight on and the retries end, so the
        // connection is made once.
        connect(holidays, &HolidayEggService::currentHolidayChanged, this, &UserProfileCardStyle::holidayChanged);
        // Views may have read the standard look while the service was absent, so they are told to
        // read again now, without waiting for the next holiday change.
        emit holidayChanged();
        return;
    }
    zf::Clock::instance().singleShot(std::chrono::seconds(1), this, [this] { followHolidays(); });
}

// Several flags can be set at once and the first match wins: spring festival with new year gives
// springFestival, christmas with new year gives christmas.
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
    // The order differs from lookOf: new year is tested before christmas, so with both set the
    // card has the christmas colours and lanterns. The green holiday and April Fools bring no
    // decoration.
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
    // An unlisted look gets the name and the ring count of the standard one together, so the count
    // fits the names being read.
    const auto entry = std::find_if(kLooks.cbegin(), kLooks.cend(), [look](const LookEntry &e) { return e.look == look; });
    const QString name = QLatin1String(entry != kLooks.cend() ? entry->name : "standard");
    const int ringStops = entry != kLooks.cend() ? entry->ringStops : 2;
    // The values are positional and must follow the member order of ProfileCardColors. Christmas,
    // for example, reads Frame1 to 4, Glass1 and 2, GlassOutline, Ring1 to 4 and RingGlow, each
    // after its prefix.
    return {argbs(name + QLatin1String("Frame"), kFrameStops), argbs(name + QLatin1String("Glass"), kGlassStops),
            argb(name + QLatin1String("GlassOutline")), argbs(name + QLatin1String("Ring"), ringStops),
            argb(name + QLatin1String("RingGlow"))};
}

const QStringList &UserProfileCardStyle::colorNames()
{
    // Built once, on the first call. A look with two ring stops adds 10 names and christmas 12, so
    // the six looks give 62 names before the gender and decoration colours.
    static const QStringList names = [] {
        QStringList list;
        const auto stops = [&list](const QString &prefix, int count) {
            for (int i = 1; i <= count; ++i)
                list.append(prefix + QString::number(i));
        };
        for (const LookEntry &look : kLooks) {
            const QString name = QLatin1String(look.name);
            stops(name + QLatin1String("Frame"), kFrameStops);
            stops(name + QLatin1String("Glass"), kGlassStops);
            list.append(name + QLatin1String("GlassOutline"));
            stops(name + QLatin1String("Ring"), look.ringStops);
            list.append(name + QLatin1String("RingGlow"));
        }
        // Counting codes this way relies on UserGender's values running from 0 without gaps.
        for (int code = 0; code < userGenderCount; ++code)
            list.append(genderColorName(UserGender(code)));
        stops(QStringLiteral("lanternBody"), 3);
        // These single names are listed by hand and have to follow what gold() to ornaments()
        // read.
        list << QStringLiteral("gold") << QStringLiteral("lanternRed") << QStringLiteral("treeGreen") << QStringLiteral("trunkBrown")
             << QStringLiteral("ornamentRed") << QStringLiteral("ornamentBlue") << QStringLiteral("ornamentPurple");
        return list;
    }();
    return names;
}

GenderChip UserProfileCardStyle::genderChip(UserGender gender)
{
    // The icons in the order of UserGender's values; the colours are the palette's.
    static const std::array<QString, userGenderCount> icons{{
        QStringLiteral("female"),
        QStringLiteral("male"),
        QStringLiteral("person"),
        QStringLiteral("help_outline"),
        QStringLiteral("airplanemode_active"),
        QStringLiteral("shopping_bag"),
        QStringLiteral("computer"),
        QStringLiteral("access_time"),
        QStringLiteral("face"),
        QStringLiteral("smart_toy"),
        QStringLiteral("auto_fix_high"),
        QStringLiteral("sports_martial_arts"),
        QStringLiteral("sailing"),
        QStringLiteral("rocket_launch"),
        QStringLiteral("flash_on"),
        QStringLiteral("psychology"),
        QStringLiteral("local_fire_department"),
        QStringLiteral("pets"),
        QStringLiteral("local_fire_department"),
        QStringLiteral("music_note"),
        QStringLiteral("forest"),
        QStringLiteral("security"),
        QStringLiteral("timer"),
        QStringLiteral("whatshot"),
        QStringLiteral("transgender"),
        QStringLiteral("person_add_alt_1"),
        QStringLiteral("swap_horiz"),
        QStringLiteral("sentiment_neutral"),
        QStringLiteral("person_add"),
        QStringLiteral("public"),
        QStringLiteral("group"),
        QStringLiteral("explore"),
        QStringLiteral("public"),
        QStringLiteral("group"),
        QStringLiteral("lightbulb_outline"),
        QStringLiteral("favorite"),
    }};
    // An enum cast from a stored number can lie outside the icon array. Such a value becomes
    // unknown before the lookup, so icon, colour and label agree.
    const int index = int(gender);
    const UserGender shown = index >= 0 && index < int(icons.size()) ? gender : UserGender::unknown;
    return {icons[std::size_t(shown)], argb(genderColorName(shown)), userGenderLabel(shown)};
}

GenderChip UserProfileCardStyle::genderChipOfCode(int code)
{
    // The code is checked before the cast: -1 and 36 both give the unknown chip. The bound is
    // written out, so a gender added after 35 needs it raised here too.
    return code >= 0 && code <= 35 ? genderChip(UserGender(code)) : genderChip(UserGender::unknown);
}

double UserProfileCardStyle::sweepPhase(int step)
{
    // `%` keeps the sign of a negative step, so the count is added and the remainder taken again:
    // step -1 becomes the last step. sweepSteps() must be above 0.
    const double t = double(((step % sweepSteps()) + sweepSteps()) % sweepSteps()) / sweepSteps();
    // Eases in and out, slow at both ends and fastest in the middle. With the scaling below, t of
    // 0, 0.25, 0.5 and 0.75 gives -1, -0.75, 0 and 0.75; 1 itself is not reached, as the next step
    // starts again at -1.
    const double eased = t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    return 2 * eased - 1;
}

QString UserProfileCardStyle::formatUserId(const QString &id)
{
    // Up to 10 characters are shown whole. From 11 on, the four at each end stay and the middle
    // becomes three stars whatever its length: "12345678901" gives "ID: 1234***8901".
    if (id.size() < 11)
        return QStringLiteral("ID: ") + id;
    return QStringLiteral("ID: ") + id.left(4) + QStringLiteral("***") + id.right(4);
}

QVariantMap UserProfileCardStyle::colorsView() const
{
    // The look is read once, so the five entries belong to the same holiday even if it changes
    // between calls.
    const ProfileCardColors c = colorsOf(currentLook());
    return {{QStringLiteral("frame"), colorList(c.frame)},
            {QStringLiteral("glass"), colorList(c.glass)},
            {QStringLiteral("glassOutline"), QColor::fromRgba(c.glassOutline)},
            {QStringLiteral("ring"), colorList(c.ring)},
            {QStringLiteral("ringGlow"), QColor::fromRgba(c.ringGlow)}};
}

QString UserProfileCardStyle::decorationName() const
{
    // There is no default label, so a compiler that warns about unhandled enum values can point
    // here when a decoration is added.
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
            {QStringLiteral("color"), QColor::fromRgba(chip.color)}};
}

// Builds an SVG path of two rounded rectangles, the outer edge and the inner one moved in by
// `stroke`. Both run clockwise, so the middle stays open only when the path is filled by the
// odd-even rule.
QString UserProfileCardStyle::framePath(double width, double height, double radius, double stroke)
{
    const auto rect = [](double x, double y, double w, double h, double r) {
        // A corner cannot be larger than half the shorter side: for 100 by 40 a radius of 30
        // becomes 20. A negative radius gives square corners.
        r = std::max(0.0, std::min({r, w / 2, h / 2}));
        // Fixed notation with three decimals; QString::number uses a point in any locale, as SVG
        // requires.
        const auto n = [](double v) { return QString::number(v, 'f', 3); };
        return QStringLiteral("M%1 %2H%3A%4 %4 0 0 1 %5 %6V%7A%4 %4 0 0 1 %3 %8H%1A%4 %4 0 0 1 %9 %7V%6A%4 %4 0 0 1 %1 %2Z")
            .arg(n(x + r), n(y), n(x + w - r), n(r), n(x + w), n(y + r), n(y + h - r), n(y + h), n(x));
    };
    if (width <= 0 || height <= 0)
        return QString();
    // Taking the stroke off the radius keeps the band equally wide round the corners: radius 16
    // with stroke 2 gives 14 inside. A stroke wider than the radius gives square inner corners.
    const double inner = std::max(0.0, radius - stroke);
    // With width 100 and stroke 2 the inner rectangle starts at 2 and is 96 wide. A stroke of half
    // the size or more shrinks it to 0 instead of turning it inside out.
    return rect(0, 0, width, height, radius) + u' ' +
           rect(stroke, stroke, std::max(0.0, width - 2 * stroke), std::max(0.0, height - 2 * stroke), inner);
}

QVariantMap UserProfileCardStyle::glassShadow(bool dark)
{
    // Only the first shadow of the list is used, so the list must not be empty.
    return Surfaces::toMap(DesignTokens::getDynamicShadow(dark, BoxShadowType::emphasis).first());
}

QColor UserProfileCardStyle::gold() { return palette().color(QStringLiteral("gold")); }
QColor UserProfileCardStyle::lanternRed() { return palette().color(QStringLiteral("lanternRed")); }
QColor UserProfileCardStyle::treeGreen() { return palette().color(QStringLiteral("treeGreen")); }
QColor UserProfileCardStyle::trunkBrown() { return palette().color(QStringLiteral("trunkBrown")); }

// The count of 3 has to match the one colorNames() uses for the same prefix.
QVariantList UserProfileCardStyle::lanternBody() { return colorList(argbs(QStringLiteral("lanternBody"), 3)); }

QVariantList UserProfileCardStyle::ornaments()
{
    return colorList({argb(QStringLiteral("ornamentRed")), argb(QStringLiteral("ornamentBlue")), argb(QStringLiteral("ornamentPurple"))});
}
