// The ratchet on literal design values in the modules' QML: colours, font sizes, radii and
// durations belong to the theme (`Tokens`). Each module file may keep at most the literals the
// allow-list grants it today, and the list only shrinks: a file with fewer than it is granted fails
// too, until its line is lowered (or removed at zero). ZORKAMO_WRITE_QML_LITERALS=1 rewrites the
// list from the tree as it stands.
// A second ratchet, with a list of its own, holds the component kit's QML (the same four kinds)
// and the colours written in the modules' C++: "#RRGGBB" strings, 0xAARRGGBB / 0xRRGGBB constants
// and QColor(r, g, b[, a]). A file there fails when it gains one; one that lost some passes and
// says to lower its line. Code that paints pictures (posters, covers, the page curl) is listed by
// file and not counted. The same variable rewrites that list too, keeping its painter lines.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "count_allow_list.h"

#include <QDirIterator>
#include <QSet>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

#include <iostream>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kAllowList = kRoot + QStringLiteral("/tests/base/qml_literals_allowed.txt");
const QString kCodeAllowList = kRoot + QStringLiteral("/tests/base/code_literals_allowed.txt");
const QString kPainter = QStringLiteral("painter");

struct Kind
{
    const char *name;
    QRegularExpression pattern;
};

const std::vector<Kind> &kinds()
{
    static const std::vector<Kind> all{
        // "#RGB", "#RRGGBB", "#AARRGGBB" and Qt.rgba(...) with numbers.
        {"colour", QRegularExpression(QStringLiteral(R"re("#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})"|Qt\.rgba\(\s*[0-9.])re"))},
        {"font-size", QRegularExpression(QStringLiteral(R"re(\b(?:pixelSize|pointSize)\s*:\s*[0-9])re"))},
        {"radius", QRegularExpression(QStringLiteral(R"re(\bradius\s*:\s*[0-9])re"))},
        {"duration", QRegularExpression(QStringLiteral(R"re(\b(?:duration|interval)\s*:\s*[0-9])re"))},
    };
    return all;
}

using Counts = zt::CountList; // "<file> <kind>" -> count

QString withoutComments(const QString &text)
{
    static const QRegularExpression lineComment(QStringLiteral(R"(//[^\n]*)"));
    static const QRegularExpression blockComment(QStringLiteral(R"(/\*.*?\*/)"),
                                                 QRegularExpression::DotMatchesEverythingOption);
    QString out = text;
    out.remove(blockComment);
    out.remove(lineComment);
    return out;
}

Counts countsOf(const QString &relativePath, const QString &text)
{
    Counts counts;
    const QString code = withoutComments(text);
    for (const Kind &kind : kinds()) {
        int n = 0;
        for (auto it = kind.pattern.globalMatch(code); it.hasNext(); it.next())
            ++n;
        if (n > 0)
            counts.insert(relativePath + u' ' + QLatin1String(kind.name), n);
    }
    return counts;
}

// Colours written in C++: a "#RGB" / "#RRGGBB" / "#AARRGGBB" string; a hexadecimal constant of six
// or eight digits that is not compared with (a file format's signature, an "unknown size" marker:
// `==`, `!=`, `<`, `>`, `<=`, `>=` on either side);
// QColor(r, g, b[, a]) and the like with numbers.
Counts cppColourCounts(const QString &relativePath, const QString &text)
{
    static const QRegularExpression colour(QStringLiteral(
        R"re("#(?:[0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})")re"
        R"re(|(?<![=!<>]=\s)(?<![=!<>]=)(?<![<>]\s)(?<![<>])\b0[xX](?:[0-9A-Fa-f]{8}|[0-9A-Fa-f]{6})\b(?!\s*[=!<>]=))re"
        R"re(|\b(?:QColor|fromRgb|fromRgba|fromRgbF|qRgb|qRgba)\(\s*(?:0[xX][0-9A-Fa-f]{1,2}|[0-9.]+)\s*,)re"));
    Counts counts;
    int n = 0;
    for (auto it = colour.globalMatch(withoutComments(text)); it.hasNext(); it.next())
        ++n;
    if (n > 0)
        counts.insert(relativePath + QStringLiteral(" colour"), n);
    return counts;
}

using Counter = Counts (*)(const QString &relativePath, const QString &text);

// The counts of the files matching `patterns` under `folder`, less the files in `skipped`.
Counts folderCounts(const QString &folder, const QStringList &patterns, Counter counter, const QSet<QString> &skipped = {})
{
    Counts counts;
    QDirIterator it(kRoot + u'/' + folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kRoot.size() + 1);
        QFile file(path);
        if (skipped.contains(relative) || !file.open(QIODevice::ReadOnly))
            continue;
        const Counts one = counter(relative, QString::fromUtf8(file.readAll()));
        for (auto c = one.cbegin(); c != one.cend(); ++c)
            counts.insert(c.key(), c.value());
    }
    return counts;
}

Counts treeCounts() { return folderCounts(QStringLiteral("modules"), {QStringLiteral("*.qml")}, countsOf); }

// An allow-list's "<file> <kind> <count>" lines; its "painter <file>" lines go to `painters`.
Counts allowed(const QString &path = kAllowList, QSet<QString> *painters = nullptr)
{
    return zt::readCountList(path, [painters](const QStringList &words) {
        if (words.size() == 2 && words.at(0) == kPainter && painters)
            painters->insert(words.at(1));
    });
}

Counts codeCounts(const QSet<QString> &painters)
{
    Counts counts = folderCounts(QStringLiteral("widgets"), {QStringLiteral("*.qml")}, countsOf);
    const Counts cpp =
        folderCounts(QStringLiteral("modules"), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, cppColourCounts, painters);
    for (auto c = cpp.cbegin(); c != cpp.cend(); ++c)
        counts.insert(c.key(), c.value());
    return counts;
}

TEST(QmlLiterals, TheCounterFindsEachKindAndSkipsTokensAndComments)
{
    const QString qml = QStringLiteral(R"(
        Rectangle {
            color: "#FF5733"            // "#000000" in a comment does not count
            border.color: Qt.rgba(0, 0, 0, 0.1)
            radius: 12
            font.pixelSize: 14
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Timer { interval: 3000 }
            /* radius: 4 */
            width: radius * 2
            property color tone: Tokens.primary
            property real r: Tokens.radiusLarge
            objectName: "#tag"
        })");
    const Counts counts = countsOf(QStringLiteral("modules/x/X.qml"), qml);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml colour")), 2);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml font-size")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml radius")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml duration")), 2);
}

TEST(QmlLiterals, NoModuleGainsALiteralAndTheListFollowsEveryRemovedOne)
{
    const Counts actual = treeCounts();
    ASSERT_TRUE(QFile::exists(kRoot + QStringLiteral("/modules"))) << "no module folder under " << kRoot.toStdString();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_QML_LITERALS") == 1) {
        ASSERT_TRUE(zt::writeCountList(kAllowList,
                                       QStringLiteral("# Literal design values each module QML file may still hold: <file> <kind> <count>.\n"
                                                      "# Only ever lowered (app/tests/base/qml_literals_test.cpp).\n"),
                                       actual));
        return;
    }
    const Counts granted = allowed();
    for (auto c = actual.cbegin(); c != actual.cend(); ++c)
        EXPECT_LE(c.value(), granted.value(c.key()))
            << c.key().toStdString() << ": " << c.value() << " literal values, " << granted.value(c.key())
            << " allowed; use the theme's tokens";
    for (auto g = granted.cbegin(); g != granted.cend(); ++g)
        EXPECT_GE(actual.value(g.key()), g.value())
            << g.key().toStdString() << " now holds " << actual.value(g.key()) << ": lower its line in "
            << kAllowList.toStdString() << " to that";
}

// Each C++ form counts once; what only looks like a colour does not.
TEST(QmlLiterals, TheCppColourCounterFindsEachFormAndSkipsTheRest)
{
    struct Case
    {
        const char *code;
        int colours;
    };
    const Case cases[] = {
        {R"(return QColor(QStringLiteral("#FF5733"));)", 1},
        {R"(QColor::fromRgba(dark ? 0xFF616161 : 0xFFE0E0E0))", 2},
        {R"(return QColor(0x2C3E50);)", 1},
        {R"(constexpr QRgb kBlack = 0xFF000000;)", 1},
        {R"(QColor(255, 87, 51, 128); QColor(0xEF, 0x53, 0x50); qRgba(0, 0, 0, 10))", 3},
        {R"({QStringLiteral("person_add"), 0xFFE91E63},)", 1},
        {R"(if (le(tail, i, 4) == 0x06054b50 || size == 0xFFFFFFFF || 0x02014b50 != sig))", 0},
        {R"(level(21, "住宿", 0xE322, 7); char c = 0x7F; QColor(Qt::white); QColor(Tokens::primary))", 0},
        {R"(// QColor(0xFF0000) in a comment
            /* "#000000" */ objectName = "#tag";)",
         0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cppColourCounts(QStringLiteral("m.cpp"), QString::fromUtf8(c.code)).value(QStringLiteral("m.cpp colour")),
                  c.colours)
            << c.code;
}

// The component kit's QML and the modules' C++ gain no literal; a painter file is not counted.
TEST(QmlLiterals, NoWidgetOrModuleCodeGainsALiteral)
{
    QSet<QString> painters;
    const Counts granted = allowed(kCodeAllowList, &painters);
    for (const QString &painter : std::as_const(painters))
        EXPECT_TRUE(QFile::exists(kRoot + u'/' + painter)) << "painter " << painter.toStdString() << " is gone: remove its line";
    const Counts actual = codeCounts(painters);
    ASSERT_FALSE(actual.isEmpty()) << "nothing counted under " << kRoot.toStdString();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_QML_LITERALS") == 1) {
        QFile file(kCodeAllowList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream out(&file);
        out << "# Literal design values the component kit's QML (<file> <kind> <count>) and colours the\n"
               "# modules' C++ (<file> colour <count>) may still hold; only ever lowered. A \"painter <file>\"\n"
               "# line exempts a file that paints pictures (app/tests/base/qml_literals_test.cpp).\n";
        QStringList sortedPainters(painters.begin(), painters.end());
        sortedPainters.sort();
        for (const QString &painter : std::as_const(sortedPainters))
            out << kPainter << ' ' << painter << '\n';
        for (auto c = actual.cbegin(); c != actual.cend(); ++c)
            out << c.key() << ' ' << c.value() << '\n';
        return;
    }
    for (auto c = actual.cbegin(); c != actual.cend(); ++c)
        EXPECT_LE(c.value(), granted.value(c.key()))
            << c.key().toStdString() << ": " << c.value() << " literal values, " << granted.value(c.key())
            << " allowed; use the theme's tokens or the module's palette";
    for (auto g = granted.cbegin(); g != granted.cend(); ++g) {
        if (actual.value(g.key()) < g.value())
            std::cout << "[ NOTE     ] " << g.key().toStdString() << " now holds " << actual.value(g.key())
                      << ": lower its line in " << kCodeAllowList.toStdString() << " to that\n";
    }
}

} // namespace
