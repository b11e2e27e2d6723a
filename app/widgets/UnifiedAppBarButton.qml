pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets

// A small square icon button for an app bar's actions; ignores taps while loading.
Item {
    id: root

    required property string icon
    // The font that draws `icon` (an icon font's ligature name, say); the app's font when empty.
    property string iconFamily: ""
    property string tooltip: ""
    property bool isLoading: false
    property color color: Tokens.primary

    signal pressed()

    // The text's own font, for a button without an icon font.
    FontMetrics { id: defaultFont }

    // The box's right margin, which the app bar counts in its own inset.
    readonly property int trailingMargin: 12

    implicitWidth: 36 + trailingMargin
    implicitHeight: 36

    Rectangle {
        id: box
        width: 36
        height: 36
        radius: 10
        color: Tokens.alpha(root.color, 0.1)
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(root.color, 0.3)

        Text {
            objectName: "appBarButtonIcon"
            anchors.centerIn: parent
            visible: !root.isLoading
            text: root.icon
            font.family: root.iconFamily.length > 0 ? root.iconFamily : defaultFont.font.family
            font.pixelSize: Tokens.fontSizeTitle
            color: root.color
        }
        // Shown while loading only. Not a loader of a bound component: the button is also made
        // from outside its file's context, where such a component cannot be instantiated.
        ProgressRing {
            objectName: "appBarButtonSpinner"
            anchors.centerIn: parent
            width: 18
            height: 18
            visible: root.isLoading
            strokeWidth: 2
            color: root.color
        }
        MouseArea {
            id: area
            anchors.fill: parent
            hoverEnabled: true
            onClicked: {
                if (!root.isLoading)
                    root.pressed()
            }
        }
        ToolTip.visible: root.tooltip.length > 0 && area.containsMouse
        ToolTip.text: root.tooltip
    }
}
