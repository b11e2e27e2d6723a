import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.StudySettings

// The reminder's time: an hour and a minute wheel; "确定" reports them, "取消" changes nothing.
Popup {
    id: root

    signal picked(int hour, int minute)

    function openAt(hour: int, minute: int) {
        hours.currentIndex = hour
        minutes.currentIndex = minute
        root.open()
    }

    objectName: "reminderTimePicker"
    // The rows each tumbler shows, 40 px each: five, or three on a window too low for the picker
    // with five (about 360 px). Its tumblers take the vertical drags, so the picker is made to
    // fit instead of scrolling.
    readonly property int rows: (root.parent ? root.parent.height : 0) < 400 ? 3 : 5
    parent: Overlay.overlay
    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    dim: true
    anchors.centerIn: parent
    padding: Tokens.spacingXLarge
    background: Rectangle {
        color: "white"
        radius: Tokens.radiusXLarge
    }

    ColumnLayout {
        spacing: Tokens.spacingLarge
        Text {
            text: "设置提醒时间"
            textFormat: Text.PlainText
            color: "black"
            font.pixelSize: Tokens.fontSizeMedium
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: Tokens.spacingLarge
            Tumbler {
                id: hours
                objectName: "hourTumbler"
                visibleItemCount: root.rows
                implicitHeight: root.rows * 40
                model: 24
                palette.text: "black"
                delegate: Text {
                    required property int modelData
                    text: String(modelData).padStart(2, "0")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "black"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.family: Tokens.fontFamily
                }
            }
            Text {
                text: ":"
                textFormat: Text.PlainText
                color: "black"
                font.pixelSize: Tokens.fontSizeTitle
            }
            Tumbler {
                id: minutes
                objectName: "minuteTumbler"
                visibleItemCount: root.rows
                implicitHeight: root.rows * 40
                model: 60
                delegate: Text {
                    required property int modelData
                    text: String(modelData).padStart(2, "0")
                    textFormat: Text.PlainText
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    color: "black"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.family: Tokens.fontFamily
                }
            }
        }
        RowLayout {
            Layout.fillWidth: true
            Item { Layout.fillWidth: true }
            KitButton {
                objectName: "timeCancel"
                kind: "text"
                // The card is white in either theme: the dark theme's pale grey would fade on it.
                tone: Tokens.dark ? Tokens.materialNeutralDeep : Tokens.secondaryText
                text: "取消"
                onClicked: root.close()
            }
            KitButton {
                objectName: "timeConfirm"
                kind: "text"
                text: "确定"
                onClicked: {
                    root.close()
                    root.picked(hours.currentIndex, minutes.currentIndex)
                }
            }
        }
    }
}
