import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The two main buttons: trace phrases on the canvas, and export the text as a picture.
RowLayout {
    id: root

    required property HandwritingController controller
    // The text block the export renders.
    required property Item preview

    spacing: Tokens.spacingMedium
    // As tall as the buttons: the column holding the row may be taller (the paper beside it).
    Layout.fillHeight: false

    component MainButton: Rectangle {
        id: button
        required property string symbol
        required property string label
        required property bool filled
        signal tapped()
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        // The pair keeps one height when one label wraps.
        Layout.fillHeight: true
        implicitHeight: row.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: button.filled ? Tokens.primary : "white"
        border.width: button.filled ? 0 : 1.5
        border.color: Tokens.primary
        GridLayout {
            id: row
            anchors.centerIn: parent
            readonly property real room: button.width - 2 * Tokens.spacingSmall
            // The icon beside the label, or above it where the label does not fit beside it (a
            // narrow phone at a large text size); a label wider than the button then wraps.
            columns: labelText.implicitWidth + Tokens.iconSizeMedium + Tokens.spacingSmall > row.room ? 1 : 2
            width: Math.min(row.implicitWidth, row.room)
            columnSpacing: Tokens.spacingSmall
            rowSpacing: Tokens.spacingTiny
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: button.symbol
                size: Tokens.iconSizeMedium
                color: button.filled ? "white" : Tokens.primary
            }
            Text {
                id: labelText
                Layout.fillWidth: true
                Layout.maximumWidth: labelText.implicitWidth
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                text: button.label
                color: button.filled ? "white" : Tokens.primary
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: button.tapped()
        }
    }

    MainButton {
        objectName: "practiceButton"
        symbol: "draw"
        label: "开始临摹练习"
        filled: true
        onTapped: Router.to(Routes.handwritingPractice)
    }
    MainButton {
        objectName: "exportButton"
        symbol: "ios_share"
        label: "导出分享"
        filled: false
        onTapped: root.controller.share(root.preview)
    }
}
