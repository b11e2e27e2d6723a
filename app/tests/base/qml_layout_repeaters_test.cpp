// Three checks of the QML's object nesting, each against a fault of Qt 6.4:
// - every Repeater whose delegates are the items of a Qt Quick layout is the kit's LayoutRepeater:
//   with a plain Repeater, the layouts can arrange a dropped delegate after it was deleted (see
//   app/widgets/LayoutRepeater.qml). A Repeater's delegates go to the item it is written in, so that
//   is a layout too when it is one of the application's components whose children a layout takes:
//   one whose root is a layout, or whose default property is an alias of a layout's data;
// - every Shape is the delegate of a Repeater over its item's window (`model: root.Window.window
//   ? 1 : 0`, or another item's id in place of root), so that it is made anew each time it enters a window: under the software renderer a
//   Shape that comes back into a window can write into a scene-graph node it never set up (see
//   app/widgets/KitIcon.qml); and every Shape holds a ShapeClipping straight inside, since that
//   renderer draws a Shape wholly out of a list's view uncut (app/widgets/shape_clipping.h).
// - every modal Popup, Dialog, Drawer or Menu asks for the focus: a modal popup without it leaves
//   the keyboard with the page under it, so Escape reaches the page (a back, the home page's exit
//   prompt) while the popup stays open.
// String literals and comments are skipped, and a brace that no type name opens (a script block, an
// object literal) counts as a level of its own, so only objects written straight inside are named.
#include <gtest/gtest.h>

#include "build_paths.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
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

const QRegularExpression &qmlToken()
{
    static const QRegularExpression token(
        QStringLiteral(R"re("(?:[^"\\\n]|\\.)*"|'(?:[^'\\\n]|\\.)*'|//[^\n]*|/\*.*?\*/|([A-Za-z_][\w.]*)\s*\{|\{|\})re"),
        QRegularExpression::DotMatchesEverythingOption);
    return token;
}

// What an application component does with the children written in it: its root type, and the type
// of the object whose data its default property is an alias of (empty when it has none).
struct ComponentShape
{
    QString root;
    QString defaultTarget;
};
using Components = QHash<QString, ComponentShape>;

QString lastPart(const QString &name) { return name.mid(name.lastIndexOf(u'.') + 1); }

ComponentShape shapeOf(const QString &qml)
{
    static const QRegularExpression idLine(QStringLiteral(R"re(\bid\s*:\s*(\w+))re"));
    static const QRegularExpression defaultAlias(
        QStringLiteral(R"re(\bdefault\s+property\s+alias\s+\w+\s*:\s*(\w+)\.(?:data|children)\b)re"));
    ComponentShape shape;
    QHash<QString, QString> typeOfId;
    QString aliased;
    QList<QString> open; // the type of each open brace, empty for a script block or an object literal
    qsizetype from = 0;
    const auto ownText = [&](qsizetype to) {
        // Text written straight in the innermost open object, between two tokens.
        if (!open.isEmpty() && !open.last().isEmpty()) {
            const QString text = qml.mid(from, to - from);
            if (const auto id = idLine.match(text); id.hasMatch() && !typeOfId.contains(id.captured(1)))
                typeOfId.insert(id.captured(1), open.last());
            if (open.size() == 1)
                if (const auto alias = defaultAlias.match(text); alias.hasMatch())
                    aliased = alias.captured(1);
        }
    };
    for (auto it = qmlToken().globalMatch(qml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString text = m.captured(0);
        ownText(m.capturedStart(0));
        from = m.capturedEnd(0);
        const QChar first = text.front();
        if (first == u'"' || first == u'\'' || text.startsWith(u'/'))
            continue;
        if (text == u'}') {
            if (!open.isEmpty())
                open.removeLast();
            continue;
        }
        const QString name = lastPart(m.captured(1));
        if (shape.root.isEmpty() && !name.isEmpty())
            shape.root = name;
        open.append(name);
    }
    shape.defaultTarget = typeOfId.value(aliased);
    return shape;
}

// Whether the children written in an object of `type` are items of a layout.
bool holdsChildrenInALayout(const QString &type, const Components &components, int depth = 0)
{
    if (type.endsWith(u"Layout"))
        return true;
    const auto it = components.find(lastPart(type));
    if (it == components.end() || depth > 16)
        return false;
    return holdsChildrenInALayout(it->defaultTarget.isEmpty() ? it->root : it->defaultTarget, components, depth + 1);
}

Finding findingsOf(const QString &qml, const Components &components = {})
{
    const QRegularExpression &token = qmlToken();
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
        if (name == u"Repeater" && !open.isEmpty() && holdsChildrenInALayout(open.last().name, components))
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

QList<int> repeatersInLayouts(const QString &qml, const Components &components = {})
{
    return findingsOf(qml, components).repeatersInLayouts;
}
QList<int> shapesNotMadeAnew(const QString &qml, const Components & = {}) { return findingsOf(qml).shapesNotMadeAnew; }
QList<int> shapesUnclipped(const QString &qml, const Components & = {}) { return findingsOf(qml).shapesUnclipped; }

// The inline components a file declares (`component Name: Type { ... }`), each with its shape.
Components inlineComponentsOf(const QString &qml)
{
    static const QRegularExpression declaration(QStringLiteral(R"re(\bcomponent\s+(\w+)\s*:\s*(?=[A-Za-z_][\w.]*\s*\{))re"));
    Components found;
    for (auto it = declaration.globalMatch(qml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The declaration's object, up to the brace that closes it.
        int depth = 0;
        qsizetype end = qml.size();
        for (auto t = qmlToken().globalMatch(qml, m.capturedEnd(0)); t.hasNext();) {
            const QRegularExpressionMatch token = t.next();
            const QString text = token.captured(0);
            if (text.front() == u'"' || text.front() == u'\'' || text.startsWith(u'/'))
                continue;
            if (text == u'}' && --depth == 0) {
                end = token.capturedEnd(0);
                break;
            }
            if (text.endsWith(u'{'))
                ++depth;
        }
        found.insert(m.captured(1), shapeOf(qml.mid(m.capturedEnd(0), end - m.capturedEnd(0))));
    }
    return found;
}

struct QmlFile
{
    QString relative;
    QString text;
};

// The lines of the modal popups written without `focus:` among their own properties.
QList<int> modalsWithoutFocus(const QString &qml, const Components & = {})
{
    static const QRegularExpression modalTrue(QStringLiteral(R"re(^\s*modal\s*:\s*true\b)re"), QRegularExpression::MultilineOption);
    static const QRegularExpression focusLine(QStringLiteral(R"re(^\s*focus\s*:)re"), QRegularExpression::MultilineOption);
    struct Open
    {
        QString name;
        qsizetype start;
        QString own; // the text written straight inside, nested objects left out
    };
    QList<Open> open;
    QList<int> found;
    qsizetype from = 0;
    const auto lineAt = [&](qsizetype offset) { return int(qml.left(offset).count(u'\n')) + 1; };
    for (auto it = qmlToken().globalMatch(qml); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!open.isEmpty())
            open.last().own += qml.mid(from, m.capturedStart(0) - from);
        from = m.capturedEnd(0);
        const QString text = m.captured(0);
        const QChar first = text.front();
        if (first == u'"' || first == u'\'' || text.startsWith(u'/')) {
            if (!open.isEmpty() && first != u'/')
                open.last().own += u'"';
            continue;
        }
        if (text == u'}') {
            if (!open.isEmpty()) {
                const Open closed = open.takeLast();
                static const QStringList popups{QStringLiteral("Popup"), QStringLiteral("Dialog"), QStringLiteral("Drawer"),
                                                QStringLiteral("Menu")};
                if (popups.contains(lastPart(closed.name)) && modalTrue.match(closed.own).hasMatch()
                    && !focusLine.match(closed.own).hasMatch())
                    found.append(lineAt(closed.start));
            }
            continue;
        }
        open.append({m.captured(1), m.capturedStart(0), {}});
    }
    return found;
}

// The application's QML files (its tests' snippets apart), read once.
const QList<QmlFile> &appQmlFiles()
{
    static const QList<QmlFile> files = [] {
        QList<QmlFile> read;
        QDirIterator it(kRoot, {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QString relative = path.mid(kRoot.size() + 1);
            if (relative.startsWith(u"tests/"))
                continue;
            QFile file(path);
            read.append({relative, file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString()});
        }
        return read;
    }();
    return files;
}

// "<file>:<line>" of each finding of `check` in the application's QML, with the application's
// components (each file's own inline ones among them) known to the check.
QStringList inEveryQmlFile(QList<int> (*check)(const QString &, const Components &))
{
    Components components;
    for (const QmlFile &file : appQmlFiles())
        components.insert(QFileInfo(file.relative).baseName(), shapeOf(file.text));
    QStringList found;
    for (const QmlFile &file : appQmlFiles()) {
        if (file.text.isEmpty()) {
            found.append(file.relative + QStringLiteral(": unreadable or empty"));
            continue;
        }
        Components known = components;
        known.insert(inlineComponentsOf(file.text));
        for (int line : check(file.text, known))
            found.append(file.relative + u':' + QString::number(line));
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

// A component's children go where its default property leads: into a layout for a card whose
// default property is an alias of its column's data, or for a component whose root is a layout or
// another such component; not for one whose alias leads into a plain item or a positioner.
TEST(QmlLayoutRepeaters, TheCheckFollowsAComponentsChildrenIntoItsLayout)
{
    Components components;
    const auto add = [&](const char *name, const char *qml) { components.insert(QString::fromLatin1(name), shapeOf(QString::fromUtf8(qml))); };
    add("Card", R"qml(Rectangle {
    default property alias content: column.data
    property string title: "id: label"
    ColumnLayout { id: column; Text { id: label } }
})qml");
    add("ErrorCard", "Card { objectName: \"errors\" }");
    add("Row", "RowLayout { spacing: 4 }");
    add("Frame", R"qml(Item {
    default property alias content: holder.children
    Column { ColumnLayout {} }
    Item { id: holder }
})qml");
    const QString qml = QStringLiteral(R"qml(Item {
    component Section: ColumnLayout { }
    Card { Repeater { model: 2; delegate: Item {} } }
    ErrorCard {
        Repeater { model: 2; delegate: Item {} }
    }
    Row { Repeater { model: 1; delegate: Item {} } }
    Frame { Repeater { model: 1; delegate: Item {} } }
    Card { Column { Repeater { model: 1; delegate: Item {} } } }
    Section { Repeater { model: 1; delegate: Item {} } }
    Card { LayoutRepeater { model: 1; delegate: Item {} } }
})qml");
    Components known = components;
    known.insert(inlineComponentsOf(qml));
    EXPECT_EQ(repeatersInLayouts(qml, known), (QList<int>{3, 5, 7, 10}));
    EXPECT_EQ(components.value(QStringLiteral("Card")).defaultTarget, QStringLiteral("ColumnLayout"));
    EXPECT_EQ(components.value(QStringLiteral("Frame")).defaultTarget, QStringLiteral("Item"));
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

TEST(QmlPopups, TheCheckFindsAModalPopupThatTakesNoFocus)
{
    const QString qml = QStringLiteral(R"qml(Item {
    Popup { modal: true }
    Popup {
        modal: true
        focus: true
    }
    Dialog {
        modal: true
        contentItem: Item { focus: true }
    }
    Popup { modal: false }
    QQC.Drawer {
        modal: true
        Text { text: "focus: true" }
    }
    // Popup { modal: true }
    Menu { id: menu; focus: true; modal: true }
})qml");
    EXPECT_EQ(modalsWithoutFocus(qml), (QList<int>{2, 7, 12}));
}

TEST(QmlPopups, EveryModalPopupHoldsTheKeys)
{
    const QStringList found = inEveryQmlFile(modalsWithoutFocus);
    EXPECT_TRUE(found.isEmpty()) << "a modal popup that does not ask for the focus (Escape would reach the page under it):\n"
                                 << found.join(u'\n').toStdString();
}

} // namespace
