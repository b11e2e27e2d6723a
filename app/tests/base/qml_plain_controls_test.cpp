// The ratchet on controls drawn in the controls' own style in the modules' QML. A Qt Quick
// Controls Button, Slider, Switch or Dialog that does not draw its own parts shows the style's
// grey look among the kit's buttons; a module uses the kit's components, or draws the parts itself
// (a button its background and content item, a slider its background and handle, a switch its
// indicator, a dialog its background). Each module file may keep at most the plain controls the
// allow-list grants it today, and the list only shrinks: a file with fewer than it is granted fails
// too, until its line is lowered (or removed at zero). ZORKAMO_WRITE_QML_PLAIN_CONTROLS=1 rewrites
// the list from the tree as it stands.
#include <gtest/gtest.h>

#include "build_paths.h"
#include "count_allow_list.h"
#include "source_text.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

namespace {

const QString kRoot = QString::fromUtf8(zorkamoAppSourceDir());
const QString kAllowList = kRoot + QStringLiteral("/tests/base/qml_plain_controls_allowed.txt");

// The parts a control must draw itself not to show the style's look.
QStringList partsOf(const QString &type)
{
    if (type == QStringLiteral("Slider"))
        return {QStringLiteral("background"), QStringLiteral("handle")};
    if (type == QStringLiteral("Switch"))
        return {QStringLiteral("indicator")};
    if (type == QStringLiteral("Dialog"))
        return {QStringLiteral("background")};
    return {QStringLiteral("background"), QStringLiteral("contentItem")};
}

// The text of the object block whose opening brace is at `open`, without its braces.
QString blockAt(const QString &code, qsizetype open)
{
    int depth = 0;
    for (qsizetype i = open; i < code.size(); ++i) {
        if (code.at(i) == u'{')
            ++depth;
        else if (code.at(i) == u'}' && --depth == 0)
            return code.mid(open + 1, i - open - 1);
    }
    return code.mid(open + 1);
}

// Whether `block` assigns `part` at its own level (not inside a nested object).
bool assignsPart(const QString &block, const QString &part)
{
    const QRegularExpression assignment(QStringLiteral(R"(\b%1\s*:)").arg(part));
    int depth = 0;
    qsizetype from = 0;
    for (auto it = assignment.globalMatch(block); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        for (; from < match.capturedStart(); ++from) {
            if (block.at(from) == u'{')
                ++depth;
            else if (block.at(from) == u'}')
                --depth;
        }
        if (depth == 0)
            return true;
    }
    return false;
}

using Counts = zt::CountList; // "<file> <type>" -> count

Counts countsOf(const QString &relativePath, const QString &text)
{
    // A control of QtQuick.Controls (plain or as Controls.X); a template (T.Button) draws nothing
    // by itself and is the kit's way of making its own.
    static const QRegularExpression control(
        QStringLiteral(R"((?<![\w.])(?:Controls\.)?(Button|RoundButton|ToolButton|Slider|Switch|Dialog)\s*\{)"));
    Counts counts;
    const QString code = zt::withoutComments(text);
    for (auto it = control.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString type = match.captured(1);
        const QString block = blockAt(code, match.capturedEnd() - 1);
        bool drawsItself = true;
        for (const QString &part : partsOf(type))
            drawsItself = drawsItself && assignsPart(block, part);
        if (!drawsItself)
            counts[relativePath + u' ' + type] += 1;
    }
    return counts;
}

Counts treeCounts()
{
    Counts counts;
    QDirIterator it(kRoot + QStringLiteral("/modules"), {QStringLiteral("*.qml")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const Counts one = countsOf(path.mid(kRoot.size() + 1), QString::fromUtf8(file.readAll()));
        for (auto c = one.cbegin(); c != one.cend(); ++c)
            counts.insert(c.key(), c.value());
    }
    return counts;
}

TEST(QmlPlainControls, TheCounterTellsStyledControlsFromOnesThatDrawThemselves)
{
    const QString qml = QStringLiteral(R"(
        Column {
            Button { text: "plain" }                        // Button { in a comment does not count
            Button {
                text: "drawn"
                background: Rectangle { color: Tokens.primary }
                contentItem: Text { text: "drawn" }
            }
            Button {
                text: "half"
                background: Rectangle { }
            }
            Button {
                text: "a nested part is not its own"
                Item { background: Rectangle { } contentItem: Text { } }
            }
            Controls.Slider { }
            Slider { background: Rectangle { } handle: Rectangle { } }
            Switch { indicator: Rectangle { } }
            Switch { }
            T.Button { }
            WideButton { }
            component WideButton: Button { background: Rectangle { } contentItem: Text { } }
            Dialog { title: "plain" }
            RoundButton { text: "+" }
            /* Slider { } */
        })");
    const Counts counts = countsOf(QStringLiteral("modules/x/X.qml"), qml);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml Button")), 3);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml Slider")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml Switch")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml Dialog")), 1);
    EXPECT_EQ(counts.value(QStringLiteral("modules/x/X.qml RoundButton")), 1);
    EXPECT_EQ(counts.size(), 5);
}

TEST(QmlPlainControls, NoModuleGainsAPlainControlAndTheListFollowsEveryOneReplaced)
{
    ASSERT_TRUE(QFile::exists(kRoot + QStringLiteral("/modules"))) << "no module folder under " << kRoot.toStdString();
    const Counts actual = treeCounts();
    if (qEnvironmentVariableIntValue("ZORKAMO_WRITE_QML_PLAIN_CONTROLS") == 1) {
        ASSERT_TRUE(zt::writeCountList(
            kAllowList,
            QStringLiteral("# Controls drawn in the controls' style that each module QML file may still hold: <file> <type> <count>.\n"
                           "# Only ever lowered (app/tests/base/qml_plain_controls_test.cpp).\n"),
            actual));
        return;
    }
    const Counts granted = zt::readCountList(kAllowList);
    for (auto c = actual.cbegin(); c != actual.cend(); ++c)
        EXPECT_LE(c.value(), granted.value(c.key()))
            << c.key().toStdString() << ": " << c.value() << " controls in the style's look, " << granted.value(c.key())
            << " allowed; use the kit's components or draw the control's parts";
    for (auto g = granted.cbegin(); g != granted.cend(); ++g)
        EXPECT_GE(actual.value(g.key()), g.value())
            << g.key().toStdString() << " now holds " << actual.value(g.key()) << ": lower its line in "
            << kAllowList.toStdString() << " to that";
}

} // namespace
