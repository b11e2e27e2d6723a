pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Quest

// The quest map: every level as a round node on a winding path, scrolled to the first level not
// done; a node opens its lesson. The app bar's menu unlocks every level or resets the progress.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }
    objectName: "questMapPage"

    required property QuestMapController controller
    required property RouteContext route

    readonly property bool large: Screens.isLargeScreen
    readonly property var layout: root.controller.mapLayout(root.large, map.width, root.controller.levelCount)
    readonly property real nodeSize: root.layout.nodeSize

    // After each build of the map: a scroll the load could not request yet.
    function afterBuild() {
        if (!root.controller.isScrollInitialized) {
            root.controller.markScrollInitialized()
            root.controller.scrollToCurrentLevel(root.layout.step)
        }
    }

    function learnerScrolls() {
        scroller.stop()
        root.controller.cancelPendingScroll()
    }

    Component.onCompleted: root.controller.scrollView = map
    Binding {
        target: root.controller
        property: "scrollStep"
        value: root.layout.step
    }

    appBar.objectName: "appBar"
    title: "俄语闯关"
    actions: [
        UnifiedAppBarButton {
            objectName: "moreButton"
            icon: "more_vert"
            iconFamily: "Material Icons"
            tooltip: "更多选项"
            onPressed: menu.open()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            PageLoading {
                objectName: "mapLoading"
                visible: root.controller.isLoading
                message: "加载中..."
            }

            Flickable {
                id: map
                objectName: "questMap"
                anchors.fill: parent
                visible: !root.controller.isLoading && root.controller.levelCount > 0
                clip: true
                contentWidth: width
                contentHeight: root.layout.contentHeight + root.layout.bottomPadding
                boundsBehavior: Flickable.StopAtBounds
                // The glide to the current level gives way to the learner's own scrolling, also
                // to scrolling begun while the glide still waits to start.
                ScrollBar.vertical: ScrollBar {
                    objectName: "questMapScrollBar"
                    onPressedChanged: if (pressed) root.learnerScrolls()
                }
                onMovementStarted: root.learnerScrolls()

                onVisibleChanged: if (map.visible) root.afterBuild()

                Item {
                    id: box
                    objectName: "mapContent"
                    x: (map.width - width) / 2
                    width: root.layout.contentWidth
                    height: root.layout.contentHeight

                    // The path in bands of 512 rows, each painted the first time it comes within
                    // half a band of the view and kept: the whole map's picture is many screens tall.
                    Repeater {
                        id: pathBands
                        readonly property real pathHeight: root.controller.levelCount * root.layout.step
                        readonly property int bandHeight: 512
                        model: Math.ceil(pathBands.pathHeight / pathBands.bandHeight)
                        delegate: Item {
                            id: band
                            required property int index
                            readonly property real bandTop: band.index * pathBands.bandHeight
                            readonly property bool near: band.bandTop < map.contentY + map.height + pathBands.bandHeight / 2
                                                         && band.bandTop + pathBands.bandHeight > map.contentY - pathBands.bandHeight / 2
                            property bool built: false
                            onNearChanged: if (band.near) band.built = true
                            Component.onCompleted: band.built = band.near
                            y: band.bandTop
                            width: box.width
                            height: Math.min(pathBands.bandHeight, pathBands.pathHeight - band.bandTop)

                            Repeater {
                                model: band.built ? 1 : 0
                                delegate: QuestPathPainter {
                                    objectName: "questPath"
                                    width: band.width
                                    height: band.height
                                    pathTop: band.bandTop
                                    levelCount: root.controller.levelCount
                                    nodeSize: root.layout.nodeSize
                                    step: root.layout.step
                                    amplitude: root.layout.amplitude
                                    centerX: root.layout.centerX
                                }
                            }
                        }
                    }

                    Repeater {
                        model: root.controller.levels
                        delegate: Item {
                            id: node
                            required property QuestLevelModel modelData
                            required property int index
                            readonly property point origin: root.controller.nodeOrigin(node.index, root.large, map.width)
                            readonly property bool done: node.modelData.isCompleted
                            readonly property real circle: root.nodeSize - 6

                            objectName: "questNode_" + node.index
                            x: node.origin.x
                            y: node.origin.y
                            width: root.nodeSize
                            height: root.nodeSize + 8 + label.height

                            // The shadow 6 below the main circle.
                            Rectangle {
                                x: 3
                                y: 6
                                width: node.circle
                                height: node.circle
                                radius: node.circle / 2
                                color: Tokens.tintedShadow(node.modelData.levelColor)
                            }
                            Rectangle {
                                objectName: "nodeCircle"
                                x: 3
                                y: 0
                                width: node.circle
                                height: node.circle
                                radius: node.circle / 2
                                color: node.modelData.levelColor
                                QuestIcon {
                                    objectName: "nodeIcon"
                                    anchors.centerIn: parent
                                    name: node.done ? "check" : QuestIcons.levelIcon(node.modelData.iconCode)
                                    size: 0.4 * root.nodeSize
                                }
                            }
                            Rectangle {
                                objectName: "nodeBadge"
                                visible: node.done
                                x: root.nodeSize - width
                                y: root.nodeSize - height
                                width: 16 + 2 * 4
                                height: width
                                radius: width / 2
                                color: Tokens.materialStar
                                border.width: 2
                                border.color: "white"
                                QuestIcon {
                                    anchors.centerIn: parent
                                    name: "star"
                                    size: 16
                                }
                            }
                            Rectangle {
                                id: label
                                objectName: "nodeLabel"
                                y: root.nodeSize + 8
                                x: (root.nodeSize - width) / 2
                                // As wide as the name, within the map on either side of the node's centre.
                                readonly property real room: 2 * Math.min(node.x + root.nodeSize / 2,
                                                                          box.width - node.x - root.nodeSize / 2) - 2 * Tokens.spacingSmall
                                width: Math.min(labelText.implicitWidth + 2 * 8, Math.max(root.nodeSize + 48, label.room))
                                height: labelText.implicitHeight + 2 * 4
                                radius: Tokens.radiusMedium
                                color: moduleColors.color("overlayLabelBox")
                                Text {
                                    id: labelText
                                    objectName: "nodeLabelText"
                                    x: 8
                                    y: 4
                                    width: label.width - 16
                                    textFormat: Text.PlainText
                                    text: node.modelData.levelName
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    // At a larger text size a name too wide for its room gives
                                    // back the enlargement before it is cut.
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.bold: true
                                    color: moduleColors.color("overlayLabelText")
                                }
                            }
                            MouseArea {
                                objectName: "nodeTap"
                                x: Math.min(0, label.x)
                                width: Math.max(root.nodeSize, label.width)
                                height: node.height
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.controller.openLevel(node.index)
                            }
                        }
                    }
                }
            }
        }
    }

    NumberAnimation {
        id: scroller
        target: map
        property: "contentY"
        easing.type: Easing.InOutQuad
    }
    Connections {
        target: root.controller
        function onScrollRequested(index: int, offset: real, durationMs: int) {
            scroller.stop()
            scroller.to = Math.min(offset, Math.max(0, map.contentHeight - map.height))
            scroller.duration = durationMs
            scroller.start()
        }
    }

    // The menu of the app bar's button.
    Popup {
        id: menu
        objectName: "menuDialog"
        modal: true
        focus: true
        anchors.centerIn: Overlay.overlay
        width: Math.min(360, root.width - 2 * Tokens.spacingXXLarge)
        padding: Tokens.spacingXLarge
        background: Rectangle {
            radius: Tokens.radiusXLarge
            color: Tokens.card
        }
        ColumnLayout {
            anchors.fill: parent
            spacing: Tokens.spacingSmall
            Text {
                Layout.fillWidth: true
                Layout.bottomMargin: Tokens.spacingSmall
                text: "更多选项"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.DemiBold
                color: Tokens.text
            }
            LayoutRepeater {
                model: [
                    { name: "unlockAll", icon: "lock_open", text: "解锁所有关卡" },
                    { name: "reset", icon: "refresh", text: "重置进度" }
                ]
                delegate: Rectangle {
                    id: entry
                    required property var modelData
                    objectName: "menu_" + entry.modelData.name
                    Layout.fillWidth: true
                    implicitHeight: 48
                    radius: Tokens.radiusMedium
                    color: entryArea.pressed ? Tokens.alpha(Tokens.primary, 0.08) : "transparent"
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingMedium
                        anchors.rightMargin: Tokens.spacingMedium
                        spacing: Tokens.spacingLarge
                        QuestIcon {
                            name: entry.modelData.icon
                            size: Tokens.iconSizeMedium
                            color: Tokens.primary
                        }
                        Text {
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: entry.modelData.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            color: Tokens.text
                        }
                    }
                    MouseArea {
                        id: entryArea
                        anchors.fill: parent
                        onClicked: {
                            menu.close()
                            if (entry.modelData.name === "unlockAll")
                                root.controller.unlockAllLevels()
                            else
                                resetDialog.open()
                        }
                    }
                }
            }
            QuestButton {
                objectName: "menuCancel"
                Layout.alignment: Qt.AlignRight
                kind: "text"
                tone: Tokens.secondaryText
                text: "取消"
                onClicked: menu.close()
            }
        }
    }

    QuestConfirmDialog {
        id: resetDialog
        objectName: "resetDialog"
        title: "确认重置"
        message: "确定要重置所有闯关进度吗？此操作不可恢复。"
        onAccepted: root.controller.resetAllProgress()
    }
}
