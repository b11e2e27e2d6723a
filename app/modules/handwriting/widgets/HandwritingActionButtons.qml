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

    component MainButton: Rectangle {
        id: button
        required property string symbol
        required property string label
        required property bool filled
        signal tapped()
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        implicitHeight: row.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusLarge
        color: button.filled ? Tokens.primary : "white"
        border.width: button.filled ? 0 : 1.5
        border.color: Tokens.primary
        RowLayout {
            id: row
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AppIcon {
                name: button.symbol
                size: Tokens.iconSizeMedium
                color: button.filled ? "white" : Tokens.primary
            }
            Text {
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
