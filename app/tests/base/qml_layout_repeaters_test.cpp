// Every Repeater whose delegates are the items of a Qt Quick layout is the kit's LayoutRepeater:
// with a plain Repeater, Qt 6.4's layouts can arrange a dropped delegate after it was deleted (see
// app/widgets/LayoutRepeater.qml). The check reads the QML's object nesting: string literals and
// comments are skipped, and a brace that no type name opens (a script block, an object literal)
// counts as a level of its own, so only a Repeater written straight inside a layout is named.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kRoot = QStringLiteral(ZORKAMO_APP_SOURCE_DIR);

// The line numbers of the plain Repeaters written straight inside a layout object.
QList<int> repeatersInLayouts(const QString &qml)
{
    static const QRegularExpression token(
        QStringLiteral(R"re("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|//[^\n]*|/\*.*?\*/|([A-Za-z_][\w.]*)\s*\{|\{|\})re"),
        QRegularExpression::DotMatchesEverythingOption);
    QList<int> lines;
    QStringList open;
    for (auto it = token.globalMatch(qml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(0);
        const QChar first = text.front();
        if (first == u'"' || first == u'\'' || text.startsWith(u'/'))
            continue;
        if (text == u'}') {
            if (!open.isEmpty())
                open.removeLast();
            continue;
        }
        const QString name = m.captured(1);
        if (name == u"Repeater" && !open.isEmpty() && open.last().endsWith(u"Layout"))
            lines.append(int(qml.left(m.capturedStart(1)).count(u'\n')) + 1);
        open.append(name);
    }
    return lines;
}

TEST(QmlLayoutRepeaters, TheCheckFindsARepeaterOnlyStraightInsideALayout)
{
    const QString qml = QStringLiteral(R"qml(ColumnLayout {
    Repeater { model: 2; delegate: Item {} }
    LayoutRepeater { model: 2; delegate: Item {} }
    Column { Repeater { model: 2; delegate: Item {} } }
    property var f: function() { return { Repeater: 1 } }
    // Repeater {
    Text { text: "Repeater {" }
    RowLayout {
        Repeater { model: 1; delegate: Item {} }
    }
})qml");
    EXPECT_EQ(repeatersInLayouts(qml), (QList<int>{2, 9}));
}

TEST(QmlLayoutRepeaters, EveryRepeaterInALayoutIsALayoutRepeater)
{
    QStringList found;
    QDirIterator it(kRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kRoot.size() + 1);
        if (relative.startsWith(u"tests/"))
            continue;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << relative.toStdString();
        for (int line : repeatersInLayouts(QString::fromUtf8(file.readAll())))
            found.append(relative + u':' + QString::number(line));
    }
    EXPECT_TRUE(found.isEmpty()) << "a plain Repeater inside a layout (use LayoutRepeater):\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace
