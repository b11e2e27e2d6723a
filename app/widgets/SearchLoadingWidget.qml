import QtQuick
import Zorkamo.Widgets

// An inline box with a small loading indicator and a waiting message, such as "正在查询...".
Item {
    id: root

    required property string message
    // Outer spacing: 12 on top, none elsewhere unless the caller says so.
    property real topMargin: Tokens.spacingMedium
    property real leftMargin: 0
    property real rightMargin: 0
    property real bottomMargin: 0
    property real horizontalPadding: Tokens.spacingLarge
    property real verticalPadding: Tokens.spacingMedium

    implicitWidth: 220 + root.leftMargin + root.rightMargin
    implicitHeight: root.topMargin + row.implicitHeight + 2 * root.verticalPadding + root.bottomMargin

    Rectangle {
        objectName: "searchLoadingBox"
        x: root.leftMargin
        y: root.topMargin
        width: root.width - root.leftMargin - root.rightMargin
        height: row.implicitHeight + 2 * root.verticalPadding
        radius: Tokens.radiusMedium
        color: LoadingStyles.searchFill(Tokens.dark)
        border.width: Tokens.borderWidth
        border.color: LoadingStyles.searchBorder(Tokens.dark)

        Row {
            id: row
            anchors.centerIn: parent
            spacing: Tokens.spacingMedium
            LoadingAnimation {
                anchors.verticalCenter: parent.verticalCenter
                size: 0
            }
            Text {
                objectName: "searchLoadingMessage"
                anchors.verticalCenter: parent.verticalCenter
                // Room left beside the indicator (24) and the gap (12).
                width: Math.min(implicitWidth, root.width - root.leftMargin - root.rightMargin - 2 * root.horizontalPadding - 36)
                text: root.message
                font.pixelSize: Tokens.fontSizeSmall
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
                color: LoadingStyles.searchText(Tokens.dark)
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
            }
        }
    }
}
