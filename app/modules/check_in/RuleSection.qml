import QtQuick
import Zorkamo.Widgets
import Zorkamo.CheckIn

// One section of the rules and explanation dialogs: the icon and the bold title on the first row,
// the text below. A rules section sets its icon in a box tinted with the section's colour; a boxed
// section (the explanation's) is itself the tinted box and shows the icon plain.
Rectangle {
    id: root

    required property var section
    property bool boxed: false
    readonly property color tone: root.section.color && root.section.color.valid ? root.section.color : Tokens.primary

    width: parent ? parent.width : 0
    height: column.implicitHeight + (root.boxed ? 2 * Tokens.spacingMedium : 0)
    radius: Tokens.radiusMedium
    color: root.boxed ? Tokens.alpha(root.tone, 0.1) : "transparent"
    border.width: root.boxed ? 1 : 0
    border.color: Tokens.alpha(root.tone, 0.3)

    Column {
        id: column
        x: root.boxed ? Tokens.spacingMedium : 0
        y: root.boxed ? Tokens.spacingMedium : 0
        width: root.width - 2 * x
        spacing: Tokens.spacingSmall
        Row {
            spacing: Tokens.spacingSmall
            Rectangle {
                width: root.boxed ? Tokens.iconSizeSmall : 28
                height: root.boxed ? Tokens.iconSizeSmall : 28
                radius: Tokens.radiusSmall
                color: root.boxed ? "transparent" : Tokens.alpha(root.tone, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: CheckInStyle.icon(root.section.icon)
                    size: root.boxed ? Tokens.iconSizeSmall : CheckInStyle.targetTextSize
                    color: root.tone
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: root.section.title
                font.pixelSize: CheckInStyle.targetTextSize
                font.bold: true
                font.family: Tokens.fontFamily
                color: CheckInStyle.heading(Tokens.dark)
            }
        }
        Text {
            objectName: "sectionText"
            width: parent.width
            text: root.section.text
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            lineHeight: 1.3
            font.pixelSize: CheckInStyle.labelSize + 1
            font.family: Tokens.fontFamily
            color: CheckInStyle.label(Tokens.dark)
        }
    }
}
