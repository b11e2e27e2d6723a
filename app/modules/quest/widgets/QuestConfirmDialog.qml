import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Quest

// A modal alert: title, message, "取消" and a red "确定". A tap outside closes it like "取消".
Popup {
    id: root

    property string title: ""
    property string message: ""

    signal accepted()

    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: Overlay.overlay
    width: Math.min(360, (parent ? parent.width : 360) - 2 * Tokens.spacingXXLarge)
    padding: Tokens.spacingXXLarge

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.card
    }

    contentItem: ColumnLayout {
        spacing: Tokens.spacingLarge
        Text {
            objectName: "dialogTitle"
            Layout.fillWidth: true
            text: root.title
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.DemiBold
            color: Tokens.text
        }
        Text {
            objectName: "dialogMessage"
            Layout.fillWidth: true
            text: root.message
            wrapMode: Text.Wrap
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            color: Tokens.secondaryText
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Tokens.spacingSmall
            QuestButton {
                objectName: "dialogCancel"
                kind: "text"
                tone: Tokens.secondaryText
                text: "取消"
                onClicked: root.close()
            }
            QuestButton {
                objectName: "dialogConfirm"
                kind: "text"
                tone: Tokens.flatWrong
                text: "确定"
                onClicked: {
                    root.close()
                    root.accepted()
                }
            }
        }
    }
}
