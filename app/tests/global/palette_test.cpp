/*
 * Checks how a palette is read from JSON, what a faulty one reports, and how palettes are shared
 * by file. Parsing is all or nothing: one bad entry gives an empty palette and a message naming
 * that entry. An empty palette is thus the sign of failure, and a colour lookup itself does not
 * fail but answers an unknown name with magenta.
 */
#include <gtest/gtest.h>

#include "design/palette.h"

#include <QColor>
#include <QFile>
#include <QTemporaryDir>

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
    // Five names from six members: the key starting with "//" is a comment and is skipped. The
    // names come sorted, not in file order.
    EXPECT_EQ(palette.names(), (QStringList{"accent", "faint", "heading", "none", "veil"}));
    EXPECT_EQ(palette.color("heading"), QColor(0x33, 0x33, 0x33));
    EXPECT_EQ(palette.color("heading", true), QColor(Qt::white));
    EXPECT_EQ(palette.color("accent", false), palette.color("accent", true));
    // The opacity is applied as the style code did, with setAlphaF.
    QColor faint(Qt::white);
    faint.setAlphaF(0.54f);
    EXPECT_EQ(palette.color("faint", true), faint);
    // With eight digits the first two are the alpha, so "#80000000" is half-transparent black.
    EXPECT_EQ(palette.color("veil").alpha(), 0x80);
    EXPECT_EQ(palette.color("none").alpha(), 0);
}

TEST(Palette, AFaultyEntryIsNamedAndGivesNoPalette)
{
    // The messages are compared word for word. For a pair, the faulty half is quoted; an opacity
    // above 1 and a list with one colour are refused too.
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
    // For text that is not JSON only the presence of a message is required, not its wording.
    EXPECT_FALSE(error.isEmpty());
}

TEST(Palette, AnUnknownNameShowsInsteadOfDrawingNothing)
{
    const Palette palette = Palette::fromJson(R"({"a": "#123456"})");
    EXPECT_EQ(palette.color("b"), QColor(Qt::magenta));
    EXPECT_TRUE(Palette::fromFile(":/no/such/palette.json").isEmpty());
}

// Every reader of one file shares one palette, read once, that stays where it is while others
// are read after it.
TEST(Palette, ASharedPaletteIsReadOnceForItsFile)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString first = folder.filePath(QStringLiteral("first.json"));
    QFile file(first);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"({"ink": ["#112233", "#445566"]})");
    file.close();

    const Palette &shared = Palette::shared(first);
    EXPECT_EQ(shared.color(QStringLiteral("ink"), true), QColor(0x44, 0x55, 0x66));
    // Rewrites the file with another colour, so that a second read would show as black.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"({"ink": "#000000"})");
    file.close();
    // Adds fifty more entries to the shared store. If it moved its palettes while growing, the
    // reference held above would dangle and the address check below would fail.
    for (int i = 0; i < 50; ++i)
        Palette::shared(folder.filePath(QStringLiteral("other%1.json").arg(i)));
    EXPECT_EQ(&Palette::shared(first), &shared);
    EXPECT_EQ(shared.color(QStringLiteral("ink")), QColor(0x11, 0x22, 0x33)) << "the file was read once";
    // A file that does not exist still yields a palette that can be referred to, only an empty
    // one.
    EXPECT_TRUE(Palette::shared(folder.filePath(QStringLiteral("other0.json"))).isEmpty());
}

} // namespace
