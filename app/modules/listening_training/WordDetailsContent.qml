import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// The answer itself (a tap looks it up), its play button and, while expanded, the meaning and a
// pronunciation tip. Starts expanded every time it is shown; empty while there is no question.
ColumnLayout {
    id: root
    objectName: "wordDetails"

    required property ListeningTrainingController controller
    property bool expanded: true

    visible: root.controller.questionId.length > 0

    spacing: Tokens.spacingMedium

    // The answer and the look-up hint under it: a tap on either looks the answer up.
    Item {
        objectName: "detailsLookUp"
        Layout.fillWidth: true
        implicitHeight: lookUp.implicitHeight
        ColumnLayout {
            id: lookUp
            width: parent.width
            spacing: Tokens.spacingSmall
            WholeWordsText {
                objectName: "detailsText"
                Layout.fillWidth: true
                text: root.controller.questionText
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                font.family: Tokens.russianFontFamily
                font.pixelSize: Tokens.fontSizeDisplay * 1.25
                font.bold: true
                color: Tokens.primary
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 4
                ListeningIcon { name: "search"; size: 14; color: Tokens.secondaryText }
                Text {
                    text: "点击可快速查词"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeCaption
                    color: Tokens.secondaryText
                }
            }
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: WordQueryOpener.open(root.controller.questionText)
        }
    }
    AudioPlayButton {
        Layout.alignment: Qt.AlignHCenter
        size: 56
        gradientColors: [Tokens.primary, Tokens.secondary]
        onPressed: root.controller.play()
    }
    // Opens and closes over 300 ms: its height and its opacity follow the flag.
    Item {
        id: detailsSlot
        property real openFraction: root.expanded ? 1 : 0
        Behavior on openFraction { NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.InOutQuad } }
        Layout.fillWidth: true
        Layout.preferredHeight: detailsBlock.implicitHeight * detailsSlot.openFraction
        visible: detailsSlot.openFraction > 0
        opacity: detailsSlot.openFraction
        clip: true
        ColumnLayout {
            id: detailsBlock
            objectName: "detailsBlock"
            width: parent.width
            spacing: Tokens.spacingSmall
            Text {
                text: "中文释义"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
            Text {
                objectName: "detailsTranslation"
                Layout.fillWidth: true
                text: root.controller.translationText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.bold: true
                color: Tokens.text
            }
            Text {
                text: "提示"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: Tokens.secondaryText
            }
            Text {
                Layout.fillWidth: true
                text: "尝试模仿发音，注意重音位置。"
                wrapMode: Text.Wrap
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.text
            }
        }
    }
    Item {
        objectName: "detailsToggle"
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: toggleRow.implicitWidth
        implicitHeight: toggleRow.implicitHeight
        Row {
            id: toggleRow
            spacing: 2
            Text {
                text: root.expanded ? "收起详情" : "展开详情"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.primary
            }
            ListeningIcon { name: root.expanded ? "expand_less" : "expand_more"; size: 18; color: Tokens.primary }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.expanded = !root.expanded
        }
    }
}
