pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.VocabularyLearning

// The frame of the listening and multiple-choice stages: the question card, the options and the
// hint; one column on narrow screens, the options in a side column on large ones.
Item {
    id: root

    required property var question
    required property int selectedIndex
    property bool russianOptions: false
    property Component questionCard: null
    property Component hint: null
    signal chosen(int index)

    readonly property bool hasQuestion: (root.question.options ?? []).length > 0
    readonly property bool large: Screens.isLargeScreen

    Text {
        objectName: "preparingText"
        visible: !root.hasQuestion
        anchors.centerIn: parent
        text: "正在准备题目..."
        textFormat: Text.PlainText
        color: Tokens.secondaryText
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
    }

    component Options: ColumnLayout {
        spacing: Tokens.spacingXXLarge
        LayoutRepeater {
            model: root.question.options ?? []
            delegate: StageOptionButton {
                required property string modelData
                Layout.fillWidth: true
                text: modelData
                selectedIndex: root.selectedIndex
                correctIndex: root.question.correctIndex ?? -1
                russian: root.russianOptions
                onChosen: (i) => root.chosen(i)
            }
        }
        // The last option keeps its 24 below it too.
        Item { Layout.fillWidth: true }
    }

    Repeater {
        model: root.hasQuestion && !root.large ? 1 : 0
        delegate: Flickable {
            id: narrow
            objectName: "choiceScroll"
            width: root.width
            height: root.height
            clip: true
            contentWidth: width
            contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
            // The stage is kept from question to question: each one starts at the top.
            Connections {
                target: root
                function onQuestionChanged() {
                    narrow.cancelFlick()
                    narrow.contentY = narrow.originY
                }
            }
            ColumnLayout {
                id: column
                x: Tokens.spacingLarge
                y: Tokens.spacingLarge
                width: narrow.width - 2 * Tokens.spacingLarge
                spacing: Tokens.spacingLarge
                LayoutRepeater { model: root.questionCard ? 1 : 0; delegate: root.questionCard }
                Options { Layout.fillWidth: true }
                LayoutRepeater { model: root.hint ? 1 : 0; delegate: root.hint }
            }
        }
    }

    Repeater {
        model: root.hasQuestion && root.large ? 1 : 0
        delegate: RowLayout {
            width: root.width
            height: root.height
            spacing: 0
            Flickable {
                id: left
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, leftColumn.implicitHeight + 2 * Tokens.spacingXLarge)
                // Both columns start each question at the top, as the narrow stage does.
                Connections {
                    target: root
                    function onQuestionChanged() {
                        left.cancelFlick()
                        left.contentY = left.originY
                    }
                }
                ColumnLayout {
                    id: leftColumn
                    x: Tokens.spacingXLarge
                    width: left.width - 2 * Tokens.spacingXLarge
                    y: Math.max(Tokens.spacingXLarge, (left.height - leftColumn.implicitHeight) / 2)
                    spacing: Tokens.spacingXXLarge
                    LayoutRepeater { model: root.questionCard ? 1 : 0; delegate: root.questionCard }
                    LayoutRepeater { model: root.hint ? 1 : 0; delegate: root.hint }
                }
            }
            Rectangle {
                Layout.fillHeight: true
                implicitWidth: 1
                color: Tokens.alpha(Tokens.secondaryText, 0.2)
            }
            Flickable {
                id: right
                objectName: "choiceOptionsScroll"
                Layout.preferredWidth: ProgressiveStageRules.sidePanelWidth(Screens.isDesktop)
                Layout.fillHeight: true
                clip: true
                contentWidth: width
                contentHeight: Math.max(height, options.implicitHeight + 2 * Tokens.spacingXLarge + 32)
                Connections {
                    target: root
                    function onQuestionChanged() {
                        right.cancelFlick()
                        right.contentY = right.originY
                    }
                }
                Options {
                    id: options
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingXLarge + 32
                    width: right.width - 2 * Tokens.spacingXLarge
                }
            }
        }
    }
}
