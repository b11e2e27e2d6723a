// The names a module's QML reads from its palette (ModulePalette { id: x; source: ":/m/palette.json" }
// and x.color("name")): each is in the module's own palette.json (a missing one draws magenta), and
// a palette only QML reads holds no entry that no page asks for.
#include <gtest/gtest.h>

#include "build_paths.h"

#include "design/palette.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());

// One colour name asked for in QML, with the place to report if the palette lacks it.
struct PaletteRead
{
    QString module; // whose palette.json
    QString name;
    QString where; // "<file>:<line>"
};

// What `text` (the QML file `path` inside app/) reads through its ModulePalette objects, and a
// fault for each object whose source is no module's palette file or another module's.
QList<PaletteRead> readsIn(const QString &path, const QString &text, QStringList &faults)
{
    // The body runs over line breaks up to the first closing brace, so an object written on one
    // line or on several is read alike.
    static const QRegularExpression object(QStringLiteral(R"(ModulePalette\s*\{([^}]*)\})"));
    static const QRegularExpression id(QStringLiteral(R"(\bid:\s*(\w+))"));
    static const QRegularExpression source(QStringLiteral(R"re(\bsource:\s*"([^"]*)")re"));
    static const QRegularExpression ownSource(QStringLiteral(R"(^:/(\w+)/palette\.json$)"));
    // The second part of the path: "modules/quiz/Page.qml" gives "quiz".
    const QString ownModule = path.section(u'/', 1, 1);
    QHash<QString, QString> moduleOf; // id -> module
    for (auto it = object.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString body = m.captured(1);
        const QString where = path + u':' + QString::number(text.left(m.capturedStart()).count(u'\n') + 1);
        // An object with no source yields an empty capture here, which fails the match and is
        // reported like a wrong path.
        const QRegularExpressionMatch file = ownSource.match(source.match(body).captured(1));
        if (!file.hasMatch() || file.captured(1) != ownModule) {
            faults << where + QStringLiteral(": a module's QML reads its own palette, \":/") + ownModule
                          + QStringLiteral("/palette.json\"");
            // The id stays out of moduleOf, so reads through a faulty object are not checked
            // against either palette; the one fault stands for them all.
            continue;
        }
        moduleOf.insert(id.match(body).captured(1), file.captured(1));
    }
    QList<PaletteRead> reads;
    // Only a name given as a whole string literal counts: a comma or the closing bracket must
    // follow it. A name put together from pieces, such as "a" + b, does not match.
    static const QRegularExpression call(QStringLiteral(R"re(\b(\w+)\.color\(\s*"(\w+)"\s*[,)])re"));
    // A second pass, after every object is known, so a read placed above the palette's declaration
    // still finds its module. Calls to color() on any other id are dropped.
    for (auto it = call.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (moduleOf.contains(m.captured(1)))
            reads << PaletteRead{moduleOf.value(m.captured(1)), m.captured(2),
                                 path + u':' + QString::number(text.left(m.capturedStart()).count(u'\n') + 1)};
    }
    return reads;
}

// A file that cannot be opened reads as empty text, not as a failure; the caller has to notice.
QString readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Whether the module's C++ reads its palette file too (then it may hold names no QML reads).
bool codeReadsPalette(const QString &module)
{
    // The path must stand whole in the C++ for the module to count as a reader of its palette.
    const QString resource = QStringLiteral(":/%1/palette.json").arg(module);
    QDirIterator it(kRoot + QStringLiteral("/modules/") + module, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (readAll(it.next()).contains(resource))
            return true;
    return false;
}

TEST(ModulePaletteLint, TheScannerFindsTheReadsOfEachPaletteObject)
{
    QStringList faults;
    const QList<PaletteRead> reads = readsIn(QStringLiteral("modules/quiz/Page.qml"), QStringLiteral(R"(Item {
    ModulePalette { id: moduleColors; source: ":/quiz/palette.json" }
    ModulePalette {
        id: borrowed
        source: ":/other/palette.json"
    }
    color: moduleColors.color("accent")
    border.color: Tokens.alpha(moduleColors.color( "ink" ), 0.3)
    Text { color: borrowed.color("stolen"); font: other.color("none") }
})"),
                                             faults);
    QStringList found;
    for (const PaletteRead &read : reads)
        found << read.module + u' ' + read.name + u' ' + read.where;
    EXPECT_EQ(found, (QStringList{QStringLiteral("quiz accent modules/quiz/Page.qml:7"),
                                  QStringLiteral("quiz ink modules/quiz/Page.qml:8")}));
    EXPECT_EQ(faults, QStringList{QStringLiteral(
                          "modules/quiz/Page.qml:3: a module's QML reads its own palette, \":/quiz/palette.json\"")});
}

TEST(ModulePaletteLint, EveryNameTheQmlReadsIsInItsModulesPalette)
{
    QStringList faults;
    // Only modules with at least one read get an entry, so a palette that no QML reads is not
    // examined below.
    QMap<QString, QList<PaletteRead>> byModule;
    QDirIterator it(kRoot + QStringLiteral("/modules"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        for (const PaletteRead &read : readsIn(QDir(kRoot).relativeFilePath(file), readAll(file), faults))
            byModule[read.module] << read;
    }
    // With no reads at all the loop below would check nothing and the test would pass.
    ASSERT_FALSE(byModule.isEmpty()) << "no module reads a palette from QML: the scanner is broken";
    for (auto module = byModule.cbegin(); module != byModule.cend(); ++module) {
        const QString path = kRoot + QStringLiteral("/modules/") + module.key() + QStringLiteral("/palette.json");
        QString error;
        const Palette palette = Palette::fromJson(readAll(path).toUtf8(), &error);
        if (!error.isEmpty() || palette.isEmpty()) {
            faults << path + QStringLiteral(": missing or faulty ") + error;
            // Going on with an empty palette would report every name the module reads as missing,
            // on top of the real cause.
            continue;
        }
        QSet<QString> read;
        for (const PaletteRead &r : module.value()) {
            read.insert(r.name);
            if (!palette.contains(r.name))
                faults << r.where + QStringLiteral(": \"") + r.name + QStringLiteral("\" is not in ") + path;
        }
        // Names are compared the other way round here: with "accent" and "ink" in the palette and
        // only "accent" read, "ink" is a fault. This holds only where QML is the sole reader, as a
        // name unused by QML may be used by the C++.
        if (!codeReadsPalette(module.key()))
            for (const QString &name : palette.names())
                if (!read.contains(name))
                    faults << path + QStringLiteral(": \"") + name + QStringLiteral("\" is read by no page");
    }
    // Faults from the scan and from both comparisons are gathered first, so one run lists them
    // all.
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}

} // namespace
