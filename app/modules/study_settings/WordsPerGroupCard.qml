pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// "渐进式学习每组单词数": four choices 5, 10, 15 and 20; a stored size outside them marks none.
SettingsCardWidget {
    id: root
    // The store's values as a plain object (its keys are the setting names).
    readonly property var settingValues: root.controller.values

    required property StudySettingsController controller
    readonly property int selected: root.settingValues.progressiveWordsPerGroup ?? 5

    objectName: "wordsPerGroupCard"
    Layout.fillWidth: true

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingMedium
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            StudyIconTile { icon: "groups"; Layout.alignment: Qt.AlignTop }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                TileText { Layout.fillWidth: true; text: "渐进式学习每组单词数" }
                TileText {
                    objectName: "wordsPerGroupLine"
                    Layout.fillWidth: true
                    secondary: true
                    text: "每组学习 " + root.selected + " 个单词，学完后进入下一组"
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                model: [5, 10, 15, 20]
                delegate: Rectangle {
                    id: choice
                    required property int modelData
                    readonly property bool chosen: root.selected === choice.modelData
                    objectName: "group_" + choice.modelData
                    Layout.fillWidth: true
                    implicitHeight: Tokens.buttonHeight
                    radius: Tokens.radiusMedium
                    color: choice.chosen ? Tokens.primary : Tokens.alpha(Tokens.primary, 0.06)
                    border.width: choice.chosen ? 0 : Tokens.borderWidth
                    border.color: Tokens.border
                    Behavior on color { ColorAnimation { duration: Tokens.durationFast } }
                    Text {
                        anchors.centerIn: parent
                        text: String(choice.modelData)
                        textFormat: Text.PlainText
                        color: choice.chosen ? "white" : Tokens.text
                        font.weight: choice.chosen ? Font.Bold : Font.Medium
                        font.pixelSize: Tokens.fontSizeBody
                        font.family: Tokens.fontFamily
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.controller.setProgressiveWordsPerGroup(choice.modelData)
                    }
                }
            }
        }
    }
}
