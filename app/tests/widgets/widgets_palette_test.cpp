#include <gtest/gtest.h>

#include "palette_names.h"
#include "widgets_palette.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace {

// A colour the kit's QML used to write itself, in its light and dark look: a hex text, a
// Qt.rgba(r, g, b, a) or a named colour faded with Tokens.alpha.
struct Drawn
{
    const char *name;
    QColor light;
    std::optional<QColor> dark; // the light one when the look does not matter
};

QColor hex(const char *text, double opacity = 1.0)
{
    QColor color = QColor::fromString(QLatin1String(text));
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

std::string argb(const QColor &color) { return color.name(QColor::HexArgb).toStdString(); }

QColor rgba(double r, double g, double b, double a) { return QColor::fromRgbF(float(r), float(g), float(b), float(a)); }

// What the component kit's QML drew before its colours became palette entries.
const QList<Drawn> &kitColours()
{
    static const QList<Drawn> drawn{
        {"modalBarrier", rgba(0, 0, 0, 0.5), {}},
        {"exportPreviewBarrier", rgba(0, 0, 0, 0.6), {}},
        {"exportPreviewPage", hex("#F5F5F5"), hex("#1E1E2E")},
        {"exportSuccessGreen", hex("#4CAF50"), {}},
        {"updateWarning", hex("#E53935"), {}},
        {"updateWarningFill", rgba(0.9, 0.22, 0.21, 0.08), rgba(0.9, 0.22, 0.21, 0.18)},
        {"updateWarningBorder", rgba(0.9, 0.22, 0.21, 0.3), {}},
        {"updateCheckboxBorder", hex("#9E9E9E"), {}},
        {"simpleBar", hex("white"), hex("#2A2A3E")},
        {"appBarPanel", hex("white", 0.85), hex("#1E293B", 0.85)},
        {"searchBarTop", hex("white", 0.95), hex("#2A2A3E", 0.95)},
        {"searchBarBottom", hex("white", 0.9), hex("#2A2A3E", 0.9)},
        {"searchBarBorder", hex("#9E9E9E", 0.2), hex("white", 0.1)},
        {"searchBarIcon", hex("#757575"), hex("#BDBDBD")},
        {"searchBarHint", hex("#BDBDBD"), hex("#9E9E9E")},
        {"searchBarText", hex("#2D3436"), hex("white")},
        {"searchBarClear", hex("#757575"), {}},
        {"emailAccent", hex("#7C4DFF"), {}},
        {"emailPanel", hex("white"), hex("#3A3A4E")},
        {"emailPanelBorder", hex("#E0E0E0"), hex("white", 0.2)},
        {"emailPanelText", hex("#2D3436"), hex("white")},
        {"notFoundIcon", hex("#BDBDBD"), {}},
        {"notFoundTitle", hex("#424242"), {}},
        {"notFoundMessage", hex("#757575"), {}},
        {"offlineButton", hex("#F44336"), {}},
        {"offlineButtonShadow", hex("#F44336", 0.3), {}},
        {"holidayBannerInk", rgba(1, 1, 1, 0.25), {}},
        {"holidayBannerEmojiCircle", rgba(1, 1, 1, 0.2), {}},
        {"holidayBannerText", rgba(1, 1, 1, 0.9), {}},
        {"bearBarrier", rgba(0, 0, 0, 0.8), {}},
        {"bearCardShadow", rgba(0, 0, 0, 0.4), {}},
        {"bearCardTop", hex("#1A1A2E"), {}},
        {"bearCardBottom", hex("#16213E"), {}},
        {"bearFrost", rgba(1, 1, 1, 0.1), {}},
        {"bearCross", rgba(1, 1, 1, 0.7), {}},
        // The spotlight's glow (its opacity pulses) and the middle note.
        {"bearCyan", rgba(0.094, 1, 1, 1), {}},
        {"bearFaceRim", hex("#FFD700"), {}},
        {"bearFaceShadow", rgba(0, 0, 0, 0.2), {}},
        {"bearNotePink", hex("#FF4081"), {}},
        {"bearNoteYellow", hex("#FFFF00"), {}},
        {"bearChineseBand", rgba(0, 0, 0, 0.2), {}},
        {"bearChinese", rgba(1, 1, 1, 0.7), {}},
        {"bearFooter", rgba(1, 1, 1, 0.4), {}},
    };
    return drawn;
}

QStringList kitNames()
{
    QStringList names;
    for (const Drawn &d : kitColours())
        names << QString::fromLatin1(d.name);
    return names;
}

// The names the kit's QML files ask KitPalette for, with the first file that asks for each.
QHash<QString, QString> namesTheKitQmlReads()
{
    static const QRegularExpression call(QStringLiteral(R"re(\bKitPalette\.color\(\s*"(\w+)")re"));
    QHash<QString, QString> read;
    QDirIterator it(QStringLiteral(":/Zorkamo/Widgets"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = call.globalMatch(text); m.hasNext();)
            read.insert(m.next().captured(1), file.fileName());
    }
    return read;
}

} // namespace

TEST(WidgetsPalette, TheFileHoldsEveryNameTheWidgetsAskForAndNoOther)
{
    // The C++ styles' names and those the kit's QML reads itself.
    EXPECT_TRUE(zt::paletteHoldsExactly(QStringLiteral(":/widgets/palette.json"), WidgetsPalette::colorNames() + kitNames()));
    const QHash<QString, QString> read = namesTheKitQmlReads();
    ASSERT_FALSE(read.isEmpty()) << "no kit QML found under :/Zorkamo/Widgets";
    const QStringList listed = kitNames();
    for (auto it = read.cbegin(); it != read.cend(); ++it)
        EXPECT_TRUE(listed.contains(it.key())) << it.value().toStdString() << " reads " << it.key().toStdString()
                                               << ", which the table of kit colours does not hold";
    for (const QString &name : listed)
        EXPECT_TRUE(read.contains(name)) << name.toStdString() << " is read by no kit QML";
}

// Each entry draws what the QML drew before, in both looks (to the 8-bit channel the scene draws).
TEST(WidgetsPalette, TheKitQmlColoursKeepTheirLightAndDarkValues)
{
    for (const Drawn &d : kitColours()) {
        const QString name = QString::fromLatin1(d.name);
        EXPECT_EQ(argb(KitPalette::color(name, false)), argb(d.light)) << d.name << " (light)";
        EXPECT_EQ(argb(KitPalette::color(name, true)), argb(d.dark.value_or(d.light))) << d.name << " (dark)";
    }
}
