// Two checks of the QML's object nesting, each against a fault of Qt 6.4:
// - every Repeater whose delegates are the items of a Qt Quick layout is the kit's LayoutRepeater:
//   with a plain Repeater, the layouts can arrange a dropped delegate after it was deleted (see
//   app/widgets/LayoutRepeater.qml);
// - every Shape is the delegate of a Repeater over its item's window (`model: root.Window.window
//   ? 1 : 0`, or another item's id in place of root), so that it is made anew each time it enters a window: under the software renderer a
//   Shape that comes back into a window can write into a scene-graph node it never set up (see
//   app/widgets/KitIcon.qml); and every Shape holds a ShapeClipping straight inside, since that
//   renderer draws a Shape wholly out of a list's view uncut (app/widgets/shape_clipping.h).
// String literals and comments are skipped, and a brace that no type name opens (a script block, an
// object literal) counts as a level of its own, so only objects written straight inside are named.
#include <gtest/gtest.h>

#include "build_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());

struct Finding
{
    QList<int> repeatersInLayouts; // plain Repeaters written straight inside a layout object
    QList<int> shapesNotMadeAnew;  // Shapes that are not a window Repeater's delegate
    QList<int> shapesUnclipped;    // Shapes that hold no ShapeClipping
};

Finding findingsOf(const QString &qml)
{
    static const QRegularExpression token(
        QStringLiteral(R"re("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|//[^\n]*|/\*.*?\*/|([A-Za-z_][\w.]*)\s*\{|\{|\})re"),
        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression windowModel(QStringLiteral(R"re(^\s*model\s*:\s*\w+\.Window\.window\s*\?\s*1\s*:\s*0\s*$)re"),
                                                QRegularExpression::MultilineOption);
    Finding found;
    struct Open
    {
        QString name;
        qsizetype start;
        bool holdsClipping = false;
    };
    QList<Open> open;
    const auto lineAt = [&](qsizetype offset) { return int(qml.left(offset).count(u'\n')) + 1; };
    for (auto it = token.globalMatch(qml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(0);
        const QChar first = text.front();
        if (first == u'"' || first == u'\'' || text.startsWith(u'/'))
            continue;
        if (text == u'}') {
            if (!open.isEmpty()) {
                if (open.last().name == u"Shape" && !open.last().holdsClipping)
                    found.shapesUnclipped.append(lineAt(open.last().start));
                open.removeLast();
            }
            continue;
        }
        const QString name = m.captured(1);
        if (name == u"ShapeClipping" && !open.isEmpty() && open.last().name == u"Shape")
            open.last().holdsClipping = true;
        if (name == u"Repeater" && !open.isEmpty() && open.last().name.endsWith(u"Layout"))
            found.repeatersInLayouts.append(lineAt(m.capturedStart(1)));
        if (name == u"Shape") {
            const bool inRepeater = !open.isEmpty() && (open.last().name == u"Repeater" || open.last().name == u"LayoutRepeater");
            const bool overWindow = inRepeater
                && windowModel.match(qml.mid(open.last().start, m.capturedStart(1) - open.last().start)).hasMatch();
            if (!overWindow)
                found.shapesNotMadeAnew.append(lineAt(m.capturedStart(1)));
        }
        open.append({name, m.capturedEnd(0)});
    }
    return found;
}

QList<int> repeatersInLayouts(const QString &qml) { return findingsOf(qml).repeatersInLayouts; }
QList<int> shapesNotMadeAnew(const QString &qml) { return findingsOf(qml).shapesNotMadeAnew; }
QList<int> shapesUnclipped(const QString &qml) { return findingsOf(qml).shapesUnclipped; }

// "<file>:<line>" of each finding of `check` in the application's QML (its tests' snippets apart).
QStringList inEveryQmlFile(QList<int> (*check)(const QString &))
{
    QStringList found;
    QDirIterator it(kRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kRoot.size() + 1);
        if (relative.startsWith(u"tests/"))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            found.append(relative + QStringLiteral(": unreadable"));
            continue;
        }
        for (int line : check(QString::fromUtf8(file.readAll())))
            found.append(relative + u':' + QString::number(line));
    }
    return found;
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
    const QStringList found = inEveryQmlFile(repeatersInLayouts);
    EXPECT_TRUE(found.isEmpty()) << "a plain Repeater inside a layout (use LayoutRepeater):\n"
                                 << found.join(u'\n').toStdString();
}

TEST(QmlShapes, TheCheckFindsAShapeThatIsNotMadeAnewInEachWindow)
{
    const QString qml = QStringLiteral(R"qml(Item {
    id: root
    Shape { }
    Repeater {
        model: root.Window.window ? 1 : 0
        Shape { ShapePath { } }
    }
    LayoutRepeater {
        model: root.Window.window ? 1 : 0
        delegate: Shape { }
    }
    Repeater {
        model: 3
        Shape { }
    }
    Item { Shape { } }
    Text { text: "Shape {" }
    component Mark: Shape { }
})qml");
    EXPECT_EQ(shapesNotMadeAnew(qml), (QList<int>{3, 14, 16, 18}));
}

TEST(QmlShapes, TheCheckFindsAShapeThatHoldsNoClipping)
{
    const QString qml = QStringLiteral(R"qml(Item {
    Shape { ShapeClipping {} }
    Shape {
        ShapePath { ShapeClipping {} }
    }
    Shape {
        anchors.fill: parent
        ShapeClipping { }
        ShapePath { }
    }
    Shape { Item { ShapeClipping {} } }
    // Shape { }
    Text { text: "Shape { ShapeClipping {} }" }
})qml");
    EXPECT_EQ(shapesUnclipped(qml), (QList<int>{3, 11}));
}

TEST(QmlShapes, EveryShapeHoldsAShapeClipping)
{
    const QStringList found = inEveryQmlFile(shapesUnclipped);
    EXPECT_TRUE(found.isEmpty()) << "a Shape without ShapeClipping {} straight inside (see app/widgets/shape_clipping.h):\n"
                                 << found.join(u'\n').toStdString();
}

TEST(QmlShapes, EveryShapeIsMadeAnewWhenItsItemEntersAWindow)
{
    const QStringList found = inEveryQmlFile(shapesNotMadeAnew);
    EXPECT_TRUE(found.isEmpty()) << "a Shape outside a Repeater over its window (see app/widgets/KitIcon.qml):\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace
