pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The tracing canvas: the drawing surface fills the page, the example phrase floats above it,
// and a floating toolbar sets the brush and the grid. In a tablet-sized landscape window the
// tools stand in a panel at the right, with the canvas actions under them; otherwise the tools
// and the action capsule float at the bottom.
AppPage {
    id: root

    required property HandwritingPracticeController controller
    required property RouteContext route

    readonly property bool sideLayout: Screens.isTabletLandscape
    readonly property Item canvasItem: surface
    // The least height of the stage in the bottom layout: the canvas's top margin, 220 of canvas
    // clear of the tools, and the tools floating over its foot. A shorter window scrolls the stage
    // instead of squeezing the canvas away under the tools.
    readonly property real shortestStage: root.sideLayout ? 0 : 100 + 220 + bottomTools.implicitHeight + bottomTools.anchors.bottomMargin

    appBar.objectName: "appBar"
    title: "手写体临摹"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "helpButton"
            icon: "help_outline"
            iconFamily: "Material Icons"
            tooltip: "帮助"
            onPressed: helpDialog.open()
        }
    ]

    Flickable {
        id: scroller
        objectName: "practiceScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, root.shortestStage)
        interactive: contentHeight > height
        boundsBehavior: Flickable.StopAtBounds
        clip: interactive

        Item {
            id: stage
            width: scroller.width
            height: scroller.contentHeight

            // The canvas, on its deep shadow (a sibling: the shadow takes the frame's place as its own).
            ShadowOf {
                target: frame
                shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.54 : 0.15), x: 0, y: 12, blur: 32, spread: -8})
                cornerRadius: frame.radius
            }
            Rectangle {
                id: frame
                objectName: "canvasFrame"
                anchors.fill: parent
                anchors.leftMargin: Tokens.spacingLarge
                anchors.rightMargin: Tokens.spacingLarge
                // Below the example card, also when its phrase takes two lines.
                anchors.topMargin: Math.max(100, exampleCard.y + exampleCard.height + Tokens.spacingLarge)
                anchors.bottomMargin: root.sideLayout ? Tokens.spacingLarge : 100
                radius: Tokens.radiusXXLarge
                color: HandwritingStyle.sheet(Tokens.dark)
                // Drawing past the edge is cut off at the rounded corners.
                RoundedClip {
                    id: clipper
                    objectName: "canvasClip"
                    anchors.fill: parent
                    radius: frame.radius
                    // Without shaders the corners are cut from a picture of the canvas: each stroke
                    // shows in it as it is drawn.
                    Connections {
                        target: root.controller
                        function onDrawingChanged() { clipper.takeAgain() }
                        function onBrushChanged() { clipper.takeAgain() }
                        function onGridChanged() { clipper.takeAgain() }
                    }
                    // A change of theme recolours the background and the grid at once too.
                    Connections {
                        target: surface
                        function onDarkChanged() { clipper.takeAgain() }
                        function onGridColorChanged() { clipper.takeAgain() }
                    }
                    DrawingSurface {
                        id: surface
                        objectName: "drawingSurface"
                        anchors.fill: parent
                        controller: root.controller
                        dark: Tokens.dark
                        gridColor: Tokens.primary
                        // Every pointer feeds the one stroke: each one going down restarts it from
                        // its own place, each move of one adds a point, each one lifting ends it.
                        // Drags that start on the canvas belong to it.
                        MultiPointTouchArea {
                            id: pointers
                            objectName: "canvasPointers"
                            // Where each pointer that is down was last seen: fingers resting while
                            // another moves come as updated too, and only a point that moved adds to
                            // the stroke.
                            property var lastSeen: ({})
                            anchors.fill: parent
                            onPressed: touchPoints => {
                                for (const point of touchPoints) {
                                    pointers.lastSeen[point.pointId] = Qt.point(point.x, point.y)
                                    root.controller.startStroke(Qt.point(point.x, point.y))
                                }
                            }
                            onUpdated: touchPoints => {
                                for (const point of touchPoints) {
                                    const seen = pointers.lastSeen[point.pointId]
                                    if (seen !== undefined && seen.x === point.x && seen.y === point.y)
                                        continue
                                    pointers.lastSeen[point.pointId] = Qt.point(point.x, point.y)
                                    root.controller.updateStroke(Qt.point(point.x, point.y))
                                }
                            }
                            onReleased: touchPoints => {
                                for (const point of touchPoints)
                                    delete pointers.lastSeen[point.pointId]
                                root.controller.endStroke()
                            }
                            onCanceled: () => {
                                pointers.lastSeen = {}
                                root.controller.endStroke()
                            }
                            onGestureStarted: gesture => gesture.grab()
                        }
                    }
                }
            }

            // The example phrase.
            OptimizedFrostedGlass {
                id: exampleCard
                objectName: "exampleCard"
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.margins: Tokens.spacingLarge
                height: exampleRow.implicitHeight + 2 * Tokens.spacingMedium
                borderRadius: Tokens.radiusLarge
                RowLayout {
                    id: exampleRow
                    x: Tokens.spacingXLarge
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingXLarge
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        implicitWidth: Tokens.iconSizeMedium + 2 * Tokens.spacingSmall
                        implicitHeight: implicitWidth
                        radius: width / 2
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        AppIcon {
                            anchors.centerIn: parent
                            name: "visibility"
                            size: Tokens.iconSizeMedium
                            color: Tokens.primary
                        }
                    }
                    Text {
                        objectName: "practicePhrase"
                        Layout.fillWidth: true
                        text: root.controller.practiceText
                        // The phrase to copy is shown whole: a long one takes a second line.
                        wrapMode: Text.Wrap
                        color: HandwritingStyle.title(Tokens.dark)
                        font.family: root.controller.practiceFamily
                        font.pixelSize: Tokens.fontSizeDisplay
                        font.weight: Font.Medium
                    }
                    // A plain 20-pixel icon button in the primary colour.
                    Item {
                        objectName: "nextPhraseButton"
                        implicitWidth: Tokens.controlSize
                        implicitHeight: Tokens.controlSize
                        Accessible.role: Accessible.Button
                        Accessible.name: "换一句"
                        AppIcon {
                            anchors.centerIn: parent
                            name: "refresh"
                            size: Tokens.iconSizeMedium
                            color: Tokens.primary
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.nextPracticeText()
                        }
                    }
                }
            }

            // Side layout: the tools and the actions in a panel at the right. The actions stay here
            // although the capsule is a bottom-layout piece: without them a tablet in landscape
            // could not reset, undo, redo, share or reach the canvas settings at all.
            OptimizedFrostedGlass {
                objectName: "sidePanel"
                visible: root.sideLayout
                anchors.right: parent.right
                anchors.rightMargin: Tokens.spacingHuge
                anchors.top: parent.top
                anchors.topMargin: 120
                anchors.bottom: parent.bottom
                // The host's 1280 × 720 window leaves the panel too short for the tools and the
                // five actions at 120; it scrolls when still too short.
                anchors.bottomMargin: Tokens.spacingXXLarge
                width: 80
                Flickable {
                    anchors.fill: parent
                    anchors.topMargin: Tokens.spacingXLarge
                    anchors.bottomMargin: Tokens.spacingXLarge
                    contentHeight: sideColumn.implicitHeight
                    clip: true
                    Column {
                        id: sideColumn
                        width: parent.width
                        spacing: Tokens.spacingSmall
                        PracticeToolbar {
                            anchors.horizontalCenter: parent.horizontalCenter
                            controller: root.controller
                            vertical: true
                            namePrefix: "side_"
                            onSheetRequested: name => sheets.openSheet(name)
                        }
                        Rectangle {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Tokens.spacingXXLarge
                            height: 1
                            color: Tokens.border
                        }
                        PracticeActions {
                            objectName: "sideActions"
                            namePrefix: "side_"
                            anchors.horizontalCenter: parent.horizontalCenter
                            controller: root.controller
                            vertical: true
                            canvas: surface
                            onSettingsRequested: settingsDialog.open()
                        }
                    }
                }
            }

            // Bottom layout: the tool bar and the action capsule.
            ColumnLayout {
                id: bottomTools
                objectName: "bottomTools"
                visible: !root.sideLayout
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                anchors.leftMargin: Tokens.spacingLarge
                anchors.rightMargin: Tokens.spacingLarge
                anchors.bottomMargin: Tokens.spacingXXLarge
                spacing: Tokens.spacingMedium
                OptimizedFrostedGlass {
                    Layout.fillWidth: true
                    Layout.preferredHeight: bottomBar.implicitHeight + 2 * Tokens.spacingSmall
                    borderRadius: Tokens.radiusXLarge
                    Flickable {
                        anchors.fill: parent
                        anchors.topMargin: Tokens.spacingSmall
                        anchors.bottomMargin: Tokens.spacingSmall
                        contentWidth: Math.max(width, bottomBar.implicitWidth + 2 * Tokens.spacingLarge)
                        clip: true
                        PracticeToolbar {
                            id: bottomBar
                            x: Math.max(Tokens.spacingLarge, (parent.width - implicitWidth) / 2)
                            controller: root.controller
                            vertical: false
                            onSheetRequested: name => sheets.openSheet(name)
                        }
                    }
                }
                // The capsule on its emphasis shadow.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 64
                    ShadowOf {
                        target: capsule
                        shadow: ({color: Tokens.alpha(Tokens.primary, Tokens.dark ? 0.3 : 0.15), x: 0, y: 8, blur: 24, spread: -4})
                        cornerRadius: capsule.radius
                    }
                    Rectangle {
                        id: capsule
                        objectName: "actionCapsule"
                        anchors.fill: parent
                        radius: height / 2
                        color: Tokens.primary
                        PracticeActions {
                            anchors.fill: parent
                            anchors.leftMargin: Tokens.spacingSmall
                            anchors.rightMargin: Tokens.spacingSmall
                            controller: root.controller
                            vertical: false
                            canvas: surface
                            onSettingsRequested: settingsDialog.open()
                        }
                    }
                }
            }
        }
    }

    PracticeSheets {
        id: sheets
        controller: root.controller
    }
    PracticeSettingsDialog {
        id: settingsDialog
        controller: root.controller
    }
    PracticeHelpDialog {
        id: helpDialog
    }
}
