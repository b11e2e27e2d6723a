// A module's palette in QML: the light or the dark value of a name, magenta for a name the file
// lacks, and bindings that follow a switch of the look or of the file.
#include "themed_view_test.h"

#include "module_palette.h"

#include <QFile>
#include <QQuickItem>

namespace {

class ModulePaletteTest : public ThemedViewTest
{
protected:
    // A palette file in the test's folder, named `name`.
    QString write(const QString &name, const QByteArray &json)
    {
        const QString path = folders.root() + u'/' + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
        return path;
    }
    QColor fill(const char *objectName) { return find(QString::fromLatin1(objectName))->property("color").value<QColor>(); }
};

TEST_F(ModulePaletteTest, BindingsReadTheLookOfTheMomentAndFollowItsSwitch)
{
    const QString first = write(QStringLiteral("first.json"), R"({"accent": ["#112233", "#445566"], "ink": ["#80102030", "#80405060"]})");
    const QString second = write(QStringLiteral("second.json"), R"({"accent": "#778899", "ink": "#000000"})");
    QQuickItem *view = load(QByteArrayLiteral("Item {\n"
                                     "  ModulePalette { id: moduleColors; objectName: \"palette\"; source: \"")
                   + first.toUtf8()
                   + QByteArrayLiteral("\" }\n"
                                       "  Rectangle { objectName: \"accent\"; color: moduleColors.color(\"accent\") }\n"
                                       "  Rectangle { objectName: \"ink\"; color: Tokens.alpha(moduleColors.color(\"ink\"), 1) }\n"
                                       "  Rectangle { objectName: \"missing\"; color: moduleColors.color(\"nothing\") }\n"
                                       "}"));
    ASSERT_NE(view, nullptr) << pages().errors().join(u'\n').toStdString();

    struct Step
    {
        const char *what;
        QRgb accent, ink;
    };
    const Step light{"light", 0xFF112233, 0xFF102030};
    EXPECT_EQ(fill("accent").rgba(), light.accent);
    EXPECT_EQ(fill("ink").rgba(), light.ink);
    EXPECT_EQ(fill("missing"), QColor(Qt::magenta)) << "a name the file lacks shows instead of drawing nothing";

    // Each switch of the look evaluates the bindings again, through a JavaScript expression too.
    for (const Step &step : {Step{"dark", 0xFF445566, 0xFF405060}, Step{"light again", 0xFF112233, 0xFF102030}}) {
        SCOPED_TRACE(step.what);
        theme->toggleTheme();
        zt::processEvents();
        EXPECT_EQ(fill("accent").rgba(), step.accent);
        EXPECT_EQ(fill("ink").rgba(), step.ink);
    }

    // So does another file.
    auto *palette = view->findChild<ModulePalette *>(QStringLiteral("palette"));
    ASSERT_NE(palette, nullptr);
    palette->setSource(second);
    zt::processEvents();
    EXPECT_EQ(fill("accent").rgba(), 0xFF778899u);
    EXPECT_EQ(fill("ink").rgba(), 0xFF000000u);
}

// Outside QML (no engine, no binding to tell) the call answers the same values; a missing or
// faulty file is an empty palette.
TEST_F(ModulePaletteTest, OutsideQmlItAnswersTheSameAndAFaultyFileIsEmpty)
{
    ModulePalette palette;
    palette.setSource(write(QStringLiteral("p.json"), R"({"accent": ["#112233", "#445566"]})"));
    EXPECT_EQ(palette.color(QStringLiteral("accent")).rgba(), 0xFF112233u);
    theme->toggleTheme();
    EXPECT_TRUE(palette.dark());
    EXPECT_EQ(palette.color(QStringLiteral("accent")).rgba(), 0xFF445566u);

    for (const QString &source : {folders.root() + QStringLiteral("/absent.json"),
                                  write(QStringLiteral("faulty.json"), R"({"accent": "#12"})")}) {
        palette.setSource(source);
        EXPECT_EQ(palette.color(QStringLiteral("accent")), QColor(Qt::magenta)) << source.toStdString();
    }
}

} // namespace
