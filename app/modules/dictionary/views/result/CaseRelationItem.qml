pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Dictionary

// One case relation: its description, its meaning and its examples. The stand-alone card
// (`simple`) shows plain texts and tappable Russian words; the entry's card selectable texts.
Rectangle {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property var relation
    property bool simple: false
    property color background: moduleColors.color("insetFill")

    signal wordTapped(string word)

    radius: Tokens.radiusMedium
    color: root.background
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingMedium

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Tokens.spacingMedium
        spacing: Tokens.spacingSmall

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            ResultIcon { name: "info"; size: 16; Layout.alignment: Qt.AlignTop; Layout.topMargin: 2 }
            TextEdit {
                Layout.fillWidth: true
                text: root.relation.caseDescription
                readOnly: true
                selectByMouse: !root.simple
                wrapMode: TextEdit.Wrap
                color: Tokens.primary
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.DemiBold
            }
        }
        TextEdit {
            Layout.fillWidth: true
            visible: root.relation.meaning.length > 0
            text: root.relation.meaning
            readOnly: true
            selectByMouse: !root.simple
            wrapMode: TextEdit.Wrap
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeSmall
        }
        LayoutRepeater {
            model: root.relation.examples
            delegate: RowLayout {
                id: example
                required property var modelData
                readonly property bool hasRussian: example.modelData.russian.length > 0
                readonly property bool hasChinese: example.modelData.chinese.length > 0
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall

                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: root.simple && !(example.hasRussian && example.hasChinese) ? 0 : 4
                    ClickableText {
                        Layout.fillWidth: true
                        visible: root.simple && example.hasRussian
                        text: root.simple ? example.modelData.russian : ""
                        isRussian: true
                        font.pixelSize: Tokens.fontSizeBody
                        onWordTapped: word => root.wordTapped(word)
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        visible: !root.simple && example.hasRussian
                        text: example.modelData.russian
                        readOnly: true
                        selectByMouse: true
                        wrapMode: TextEdit.Wrap
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    TextEdit {
                        Layout.fillWidth: true
                        visible: !root.simple || example.hasChinese
                        text: example.modelData.chinese
                        readOnly: true
                        selectByMouse: !root.simple
                        wrapMode: TextEdit.Wrap
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                    }
                }
                AudioPlayButton {
                    objectName: "caseExamplePlay"
                    visible: !root.simple || example.hasRussian
                    size: 28
                    onPressed: ResultPronunciation.playCaseRelation(example.modelData.russian, root.simple)
                }
            }
        }
    }
}
