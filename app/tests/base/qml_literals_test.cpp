// The ratchet on literal design values in the modules' QML: colours, font sizes, radii and
// durations belong to the theme (`Tokens`). Each module file may keep at most the literals the
// allow-list grants it today, and the list only shrinks: a file with fewer than it is granted fails
// too, until its line is lowered (or removed at zero). ZORKAMO_WRITE_QML_LITERALS=1 rewrites the
// list from the tree as it stands.
#include <gtest/gtest.h>

#include "build_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kAllowList = kRoot + QStringLiteral("/tests/base/qml_literals_allowed.txt");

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

using Counts = QMap<QString, int>; // "<file> <kind>" -> count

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

Counts treeCounts()
{
    Counts counts;
    QDirIterator it(kRoot + QStringLiteral("/modules"), {QStringLiteral("*.qml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString relative = path.mid(kRoot.size() + 1);
        const Counts one = countsOf(relative, QString::fromUtf8(file.readAll()));
        for (auto c = one.cbegin(); c != one.cend(); ++c)
            counts.insert(c.key(), c.value());
    }
    return counts;
}

Counts allowed()
{
    Counts counts;
    QFile file(kAllowList);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return counts;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList words = line.split(u' ', Qt::SkipEmptyParts);
        if (words.size() == 3)
            counts.insert(words.at(0) + u' ' + words.at(1), words.at(2).toInt());
    }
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
        QFile file(kAllowList);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate));
        QTextStream out(&file);
        out << "# Literal design values each module QML file may still hold: <file> <kind> <count>.\n"
               "# Only ever lowered (app/tests/base/qml_literals_test.cpp).\n";
        for (auto c = actual.cbegin(); c != actual.cend(); ++c)
            out << c.key() << ' ' << c.value() << '\n';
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

} // namespace
