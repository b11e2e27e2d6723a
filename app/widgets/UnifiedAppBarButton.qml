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
    // Whether the second click of a double click presses the button again. Not for a button the
    // first press turns into its opposite (a read that became a stop): the second one would undo
    // the first before the learner has seen it.
    property bool doubleClickPressesTwice: true

    signal pressed()

    // The text's own font, for a button without an icon font.
    FontMetrics { id: defaultFont }

    // The box's right margin: the next action, or the panel's inner spacing after the last one,
    // begins 12 past the box.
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
            // An icon keeps its 18 px at a larger text size, also one drawn as a character ("斩"):
            // enlarged it would run past its round box.
            width: Tokens.fontSizeTitle
            height: Tokens.fontSizeTitle
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            fontSizeMode: Text.Fit
            minimumPixelSize: Tokens.fontSizeTitle
            text: root.icon
            font.family: root.iconFamily.length > 0 ? root.iconFamily : defaultFont.font.family
            font.pixelSize: Tokens.fontSizeTitle
            color: root.color
        }
        // Made while loading only: most buttons never load.
        Loader {
            id: spinner
            anchors.centerIn: parent
            width: 18
            height: 18
            active: root.isLoading
            sourceComponent: ProgressRing {
                objectName: "appBarButtonSpinner"
                strokeWidth: 2
            }
        }
        // The ring in the button's tint, set from here: the component sees nothing of this file.
        Binding {
            target: spinner.item
            property: "color"
            value: root.color
            when: spinner.item !== null
        }
        // A long press shows the hint (touch screens have no hover) and is not a tap.
        MouseArea {
            id: area
            property bool held: false
            anchors.fill: parent
            hoverEnabled: true
            onPressAndHold: area.held = true
            onReleased: area.held = false
            onCanceled: area.held = false
            onClicked: mouse => {
                if (!root.isLoading && !mouse.wasHeld)
                    root.pressed()
            }
            // Handled, it keeps the second click from also counting as a click.
            onDoubleClicked: {
                if (root.doubleClickPressesTwice && !root.isLoading)
                    root.pressed()
            }
        }
        ToolTip.visible: root.tooltip.length > 0 && (area.containsMouse || area.held)
        ToolTip.text: root.tooltip
    }
}
