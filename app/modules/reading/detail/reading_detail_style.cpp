/*
 * Turns names and numbers into the values the article page's QML shows. Every colour goes by name
 * through one shared palette, so the two name tables at the top feed the list of palette names as
 * well as the appearance sheet's choices. Backgrounds come out as maps and text colours as bare
 * colours, and the check for a custom colour accepts both shapes. Speeds are offsets from the
 * normal rate, 0 being 1.0x. No function keeps state beyond the palette reference and the name
 * list, both set up on first use.
 */
#include "reading_detail_style.h"

#include "design/palette.h"

#include <QVariantMap>

#include <array>
#include <cmath>

namespace {

// The appearance sheet's backgrounds: the shown name and the palette's name (its ring is the
// palette's name with "Border").
constexpr std::array<std::pair<const char *, const char *>, 11> kThemes{{{"默认", "themeDefault"},
                                                                         {"羊皮纸", "themeParchment"},
                                                                         {"护眼", "themeEyeCare"},
                                                                         {"淡紫", "themeLavender"},
                                                                         {"淡蓝", "themeLightBlue"},
                                                                         {"淡粉", "themeLightPink"},
                                                                         {"浅灰", "themeLightGrey"},
                                                                         {"米白", "themeCream"},
                                                                         {"墨绿", "themeForest"},
                                                                         {"暗夜", "themeNight"},
                                                                         {"深邃", "themeDeep"}}};

// Both the name list and the appearance sheet walk this table, so its order is the order of the
// sheet's text colours.
constexpr std::array<const char *, 8> kTextColors{"textBlack", "textBlueGrey", "textBrown", "textSlate",
                                                  "textGreen", "textRust",     "textPurple", "textWhite"};

} // namespace

QColor ReadingDetailStyle::color(const QString &name, bool dark)
{
    // The function-local static is initialised by the first call only; later calls reuse the same
    // palette.
    static const Palette &palette = Palette::shared(QStringLiteral(":/reading/palette.json"));
    return palette.color(name, dark);
}

const QStringList &ReadingDetailStyle::colorNames()
{
    // Built once, so the returned reference stays valid. It holds 16 fixed names, two for each of
    // the 11 backgrounds and 8 text colours, 46 in all. A row added to a table is picked up here;
    // any other new colour name has to be entered by hand.
    static const QStringList names = [] {
        QStringList list{QStringLiteral("intensiveText"), QStringLiteral("intensiveSheet"), QStringLiteral("activeRed"),
                         QStringLiteral("levelColor"),    QStringLiteral("stopRed"),        QStringLiteral("playingGreen"),
                         QStringLiteral("exitOrange"),    QStringLiteral("exitDialogFill"), QStringLiteral("sheetBackground"),
                         QStringLiteral("panelFill"),     QStringLiteral("primaryText"),    QStringLiteral("secondaryText"),
                         QStringLiteral("inactiveTrack"), QStringLiteral("pageText"),       QStringLiteral("pageBackground"),
                         QStringLiteral("closeCircle")};
        for (const auto &[label, name] : kThemes)
            list << QLatin1String(name) << QLatin1String(name) + QLatin1String("Border");
        for (const char *name : kTextColors)
            list << QLatin1String(name);
        return list;
    }();
    return names;
}

int ReadingDetailStyle::swipeDirection(double velocity)
{
    // NaN compares false with everything, so without the finite check it would pass the threshold
    // and come out as 1. A speed of exactly 350 counts as a swipe.
    if (!std::isfinite(velocity) || std::abs(velocity) < swipeVelocity)
        return 0;
    // The sign is turned round: 400 gives -1 and -400 gives 1.
    return velocity > 0 ? -1 : 1;
}

QVariantList ReadingDetailStyle::speedChoices()
{
    // Each value is the label's factor less one: 0.8x is stored as -0.2.
    const std::pair<const char *, double> choices[] = {{"0.5x", -0.5}, {"0.8x", -0.2}, {"1.0x", 0}, {"1.2x", 0.2}, {"1.5x", 0.5}};
    QVariantList list;
    for (const auto &[label, value] : choices)
        list.append(QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)}, {QStringLiteral("value"), value}});
    return list;
}

int ReadingDetailStyle::speedIndex(double rate)
{
    const QVariantList choices = speedChoices();
    // The tolerance absorbs floating-point error. The choices lie at least 0.2 apart, so no more
    // than one can match: 0.195 finds 1.2x at index 3, while 0.25 finds none.
    for (int i = 0; i < choices.size(); ++i)
        if (std::abs(choices.at(i).toMap().value(QStringLiteral("value")).toDouble() - rate) < 0.01)
            return i;
    return -1;
}

QString ReadingDetailStyle::speedText(double rate)
{
    // One decimal, in the form of the menu's labels: -0.2 gives "0.8x". A rate of 0.22 also reads
    // "1.2x", though speedIndex finds no entry for it.
    return QString::number(1.0 + rate, 'f', 1) + u'x';
}

QVariantList ReadingDetailStyle::backgroundThemes()
{
    QVariantList list;
    // The labels are Chinese and need decoding as UTF-8; the palette names are plain ASCII. Both
    // colours are taken in the light look, the default of color().
    for (const auto &[label, name] : kThemes)
        list.append(QVariantMap{{QStringLiteral("name"), QString::fromUtf8(label)},
                                {QStringLiteral("color"), color(QLatin1String(name))},
                                {QStringLiteral("border"), color(QLatin1String(name) + QLatin1String("Border"))}});
    return list;
}

QVariantList ReadingDetailStyle::fontChoices()
{
    return {QVariantMap{{QStringLiteral("family"), QStringLiteral("默认字体")}, {QStringLiteral("label"), QStringLiteral("系统默认")}},
            QVariantMap{{QStringLiteral("family"), QStringLiteral("MarckScript")}, {QStringLiteral("label"), QStringLiteral("手写体·马克")}},
            QVariantMap{{QStringLiteral("family"), QStringLiteral("GreatVibes")}, {QStringLiteral("label"), QStringLiteral("手写体·优雅")}}};
}

QVariantList ReadingDetailStyle::textColors()
{
    QVariantList list;
    for (const char *name : kTextColors)
        list.append(color(QLatin1String(name)));
    return list;
}

bool ReadingDetailStyle::isCustom(const QColor &colour, const QVariantList &choices)
{
    for (const QVariant &choice : choices) {
        // A map is an entry of backgroundThemes(), a plain value one of textColors().
        const QColor c = choice.typeId() == QMetaType::QVariantMap ? choice.toMap().value(QStringLiteral("color")).value<QColor>()
                                                                   : choice.value<QColor>();
        // Comparing the packed 8-bit channels, alpha included, lets equal colours match even when
        // one is held as HSV and the other as RGB, which QColor's own equality would tell apart.
        // An empty list leaves any colour custom.
        if (c.rgba() == colour.rgba())
            return false;
    }
    return true;
}

QColor ReadingDetailStyle::checkColor(const QColor &fill, const QColor &accent)
{
    // Undoes the sRGB gamma, as the luminance weights apply to linear light only.
    const auto linear = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    const double luminance = 0.2126 * linear(fill.redF()) + 0.7152 * linear(fill.greenF()) + 0.0722 * linear(fill.blueF());
    // The weights add up to 1, so white gives 1 and gets the accent, and black gives 0 and gets a
    // white mark. Mid grey, with channels near 0.5, comes to only about 0.21 and gets white too.
    // The fill's alpha plays no part.
    return luminance > 0.5 ? accent : QColor(Qt::white);
}
