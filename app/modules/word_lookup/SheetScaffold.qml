import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordLookup

// The frame of this module's sheets: a barrier of 60 % black over the page (a tap on it, Escape or
// a drag of the panel downwards closes the sheet) and a panel with rounded top corners and a drag
// handle, rising from the bottom edge. The panel is `heightRatio` of the window when given, else as
// tall as its content up to `maxHeightRatio`.
Item {
    id: root

    required property SheetState sheetState
    property real heightRatio: 0
    property real maxHeightRatio: 0.85
    property real barrierOpacity: 0.6
    // The height the content asks for (used without a fixed ratio).
    property real contentHeight: 0
    // The panel's corner radius and fill; a sheet of its own look sets them.
    property real panelRadius: Tokens.radiusXLarge
    property color panelColor: Tokens.card
    // The panel's shadow ({color, x, y, blur, spread}); none unless a sheet sets one.
    property var panelShadow: null
    // The drag handle's width and colour.
    // How long the panel takes to rise into place when the sheet opens, and to sink out of view
    // when the user closes it (the close is asked once it is out of view); 0 is at once.
    property int openDuration: 0
    property int closeDuration: 0

    // The user's close (barrier, Escape, handle, a sheet's own close button).
    function dismiss() {
        if (root.closeDuration <= 0 || sinkAnimation.running) {
            if (!sinkAnimation.running)
                root.sheetState.requestClose()
            return
        }
        riseAnimation.stop()
        sinkAnimation.from = panel.rise
        sinkAnimation.to = panel.height
        sinkAnimation.start()
    }
    property real handleWidth: 40
    property color handleColor: Tokens.dark ? Tokens.alpha("white", 0.25) : Tokens.alpha("black", 0.15)
    readonly property real handleArea: 20
    // The height of the sheet's own header under the handle strip (its title, its tabs): it takes
    // a drag down as the handle does, above the content that scrolls.
    property real headerHeight: 0
    default property alias content: body.data
    readonly property alias body: body

    // Escape and Back close the sheet on top: each sheet takes the keyboard focus as it appears,
    // and a field inside it passes them on (Back never reaches the page under the sheet). Tab and
    // Backtab go round the sheet's own controls, never on to the page's under the barrier.
    focus: true
    TabFence.enabled: true
    Keys.onEscapePressed: root.dismiss()
    Keys.onBackPressed: root.dismiss()
    // A tap beside a text field of the sheet gives the focus back to the sheet, not to the page.
    readonly property bool keepsKeyboard: true
    Component.onCompleted: forceActiveFocus()

    Rectangle {
        objectName: "sheetBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", root.barrierOpacity)
        // A mouse area, not a tap handler: the panel's own mouse area takes presses on the panel
        // before they reach this one.
        // Every button and the wheel stop here: nothing reaches the page behind the sheet. A click
        // of the left button closes the sheet.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onClicked: (mouse) => {
                if (mouse.button === Qt.LeftButton)
                    root.dismiss()
            }
            onWheel: (wheel) => { wheel.accepted = true }
        }
    }

    ShadowOf {
        visible: root.panelShadow !== null
        target: panel
        shadow: root.panelShadow ?? ({color: "transparent", x: 0, y: 0, blur: 0, spread: 0})
        cornerRadius: panel.radius
    }
    Rectangle {
        id: panel
        objectName: "sheetPanel"
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: root.heightRatio > 0 ? root.height * root.heightRatio
                                     : Math.min(root.contentHeight + root.handleArea, root.height * root.maxHeightRatio)
        radius: root.panelRadius
        color: root.panelColor
        // Rises from below the window's edge as the sheet opens, and follows a drag downwards.
        property real rise: 0
        transform: Translate { y: panel.rise + Math.max(0, handleDrag.offset) }
        NumberAnimation {
            id: riseAnimation
            target: panel
            property: "rise"
            to: 0
            duration: root.openDuration
            easing.type: Easing.OutCubic
        }
        NumberAnimation {
            id: sinkAnimation
            target: panel
            property: "rise"
            duration: root.closeDuration
            easing.type: Easing.InCubic
            onFinished: root.sheetState.requestClose()
        }
        Component.onCompleted: {
            if (root.openDuration > 0) {
                panel.rise = panel.height
                riseAnimation.from = panel.height
                riseAnimation.start()
            }
        }

        // Square lower corners.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        // Presses and the wheel on the panel stay on the panel (they never reach the barrier or the
        // page behind); the sheet's own lists scroll before this sees the wheel.
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            onWheel: (wheel) => { wheel.accepted = true }
        }

        // A drag down anywhere on the panel but its scrolling lists and fields moves it, on the
        // handle strip and the header always; let go past a quarter of its height or in a quick
        // swipe it closes, else it goes back.
        SheetDragHandler {
            id: handleDrag
            sheetHeight: panel.height
            headerHeight: root.handleArea + root.headerHeight
            onDismissed: {
                if (root.closeDuration > 0)
                    panel.rise = handleDrag.offset
                handleDrag.reset()
                root.dismiss()
            }
        }
        Rectangle {
            objectName: "sheetHandle"
            anchors.horizontalCenter: parent.horizontalCenter
            y: 8
            width: root.handleWidth
            height: 4
            radius: height / 2
            color: root.handleColor
        }
        Item {
            id: body
            anchors.fill: parent
            anchors.topMargin: root.handleArea
        }
    }
}
