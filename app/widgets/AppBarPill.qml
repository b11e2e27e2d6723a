import QtQuick
import Zorkamo.Widgets

// A pill among an app bar's actions, such as a position "3 /20": its texts in a row on a tint of
// the primary colour. It keeps the same right margin as an app-bar button, so it neither runs into
// the action after it nor into the panel's corner when it is the last.
Item {
    id: root

    default property alias content: row.data
    readonly property int trailingMargin: 12

    implicitWidth: pill.width + root.trailingMargin
    implicitHeight: pill.height

    Rectangle {
        id: pill
        objectName: "appBarPill"
        anchors.verticalCenter: parent.verticalCenter
        width: row.implicitWidth + 2 * Tokens.spacingMedium
        height: Math.max(32, row.implicitHeight + Tokens.spacingSmall)
        radius: Tokens.radiusPill
        color: Tokens.alpha(Tokens.primary, 0.1)
        Row {
            id: row
            anchors.centerIn: parent
            spacing: Tokens.spacingTiny
        }
    }
}
