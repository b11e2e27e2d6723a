#include <gtest/gtest.h>

#include "design/palette.h"

#include <QColor>

namespace {

TEST(Palette, ReadsALightAndADarkValueOrOneForBoth)
{
    QString error;
    const Palette palette = Palette::fromJson(R"({
        "// about": "checked days",
        "heading": ["#333333", "#FFFFFF"],
        "accent": "#2196F3",
        "faint": ["#757575", "#FFFFFF@0.54"],
        "veil": "#80000000",
        "none": "transparent"
    })", &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(palette.names(), (QStringList{"accent", "faint", "heading", "none", "veil"}));
    EXPECT_EQ(palette.color("heading"), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(palette.color("heading", true), QColor(Qt::white));
    EXPECT_EQ(palette.color("accent", false), palette.color("accent", true));
    // The opacity is applied as the style code did, with setAlphaF.
    QColor faint(Qt::white);
    faint.setAlphaF(0.54f);
    EXPECT_EQ(palette.color("faint", true), faint);
    EXPECT_EQ(palette.color("veil").alpha(), 0x80);
    EXPECT_EQ(palette.color("none").alpha(), 0);
}

TEST(Palette, AFaultyEntryIsNamedAndGivesNoPalette)
{
    const struct
    {
        const char *json;
        const char *error;
    } cases[] = {
        {R"({"a": "#12"})", "a: '#12' is not a colour"},
        {R"({"a": "red"})", "a: 'red' is not a colour"},
        {R"({"a": ["#123456", "#GGGGGG"]})", "a: '#GGGGGG' is not a colour"},
        {R"({"a": "#123456@1.5"})", "a: '#123456@1.5' is not a colour"},
        {R"({"a": ["#123456"]})", "a: a colour or a pair [light, dark] of colours"},
        {R"({"a": 12})", "a: a colour or a pair [light, dark] of colours"},
        {R"(["#123456"])", "a palette is a JSON object of named colours"},
    };
    for (const auto &c : cases) {
        QString error;
        const Palette palette = Palette::fromJson(c.json, &error);
        EXPECT_TRUE(palette.isEmpty()) << c.json;
        EXPECT_EQ(error, QString::fromUtf8(c.error)) << c.json;
    }
    QString error;
    EXPECT_TRUE(Palette::fromJson("{", &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

TEST(Palette, AnUnknownNameShowsInsteadOfDrawingNothing)
{
    const Palette palette = Palette::fromJson(R"({"a": "#123456"})");
    EXPECT_EQ(palette.color("b"), QColor(Qt::magenta));
    EXPECT_TRUE(Palette::fromFile(":/no/such/palette.json").isEmpty());
}

} // namespace
