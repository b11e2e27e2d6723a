pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// One station: its cover, name, category tag and frequency, and LIVE while it plays or its
// favourite heart otherwise. A tap selects it (another station plays, the current one pauses or
// resumes); the card never opens a page.
Item {
    id: root

    required property RadioController controller
    // stationView: id, name, description, category, categoryLabel.
    required property var station
    required property int position

    readonly property bool current: root.controller.currentStationId === root.station.id
    readonly property bool playing: root.current && root.controller.playbackState === "playing"
    readonly property bool favorite: root.controller.favoriteStationIds.indexOf(root.station.id) >= 0
    readonly property color tone: root.controller.categoryColor(root.station.category, Tokens.dark)

    objectName: "radioCard_" + root.station.id
    implicitHeight: Tokens.buttonHeight * 2

    // A current card's shadow in its category colour.
    ShadowOf {
        visible: root.current
        target: cardGlass
        shadow: ({color: Tokens.alpha(root.tone, Tokens.dark ? 0.3 : 0.2), x: 0, y: 4, blur: 16, spread: 0})
        cornerRadius: Tokens.radiusLarge
    }
    OptimizedFrostedGlass {
        id: cardGlass
        anchors.fill: parent
        borderRadius: Tokens.radiusLarge
        color: root.current ? Tokens.alpha(root.tone, Tokens.dark ? 0.22 : 0.12) : Tokens.alpha(Tokens.card, Tokens.dark ? 0.6 : 0.75)

        Rectangle {
            objectName: "accentBar"
            visible: root.current
            width: Tokens.spacingTiny
            height: parent.height - Tokens.spacingLarge
            anchors.verticalCenter: parent.verticalCenter
            radius: Tokens.radiusTiny
            color: root.tone
        }

        Row {
            id: cardRow
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingMedium
            spacing: Tokens.spacingMedium

            Item {
                id: coverSlot
                width: Tokens.controlSize + Tokens.spacingMedium
                height: width
                anchors.verticalCenter: parent.verticalCenter

                // The rotating ring around the playing cover: its outline and three faint
                // rings inside it, turning once every 3 seconds.
                Rectangle {
                    id: ring
                    objectName: "coverRing"
                    visible: root.playing
                    anchors.centerIn: parent
                    width: parent.width + Tokens.spacingSmall
                    height: width
                    radius: width / 2
                    color: "transparent"
                    border.color: Tokens.alpha(root.tone, 0.2)
                    border.width: Tokens.borderWidth
                    RotationAnimation on rotation {
                        running: root.playing && Motion.allowed
                        loops: Animation.Infinite
                        from: 0
                        to: 360
                        duration: Tokens.durationVeryLong * 3
                    }
                    Repeater {
                        model: [{inset: 2, alpha: 0.05}, {inset: 5, alpha: 0.1}, {inset: 8, alpha: 0.15}]
                        delegate: Rectangle {
                            required property var modelData
                            anchors.fill: parent
                            anchors.margins: modelData.inset
                            radius: width / 2
                            color: "transparent"
                            border.color: Tokens.alpha(root.tone, modelData.alpha)
                            border.width: Tokens.borderWidth
                        }
                    }
                }
                // The disc: the category colour from its top left to its bottom right, the
                // diagonal stripes over it and the category's icon.
                RoundedClip {
                    id: cover
                    objectName: "stationCover"
                    anchors.fill: parent
                    radius: width / 2
                    // A circle turned is the same circle: its top-to-bottom gradient turned by
                    // -45° runs from the top left to the bottom right.
                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        rotation: -45
                        antialiasing: true
                        gradient: Gradient {
                            GradientStop { position: 0; color: root.tone }
                            GradientStop { position: 1; color: Tokens.alpha(root.tone, 0.7) }
                        }
                    }
                    // White lines 2 wide from (x, 0) to (x + h, h), every 10 from x = -h, at 15 %.
                    Repeater {
                        model: Math.ceil(2 * cover.height / 10) + 1
                        delegate: Rectangle {
                            required property int index
                            readonly property real startX: -cover.height + 10 * index
                            width: 2
                            height: cover.height * Math.SQRT2
                            x: startX + cover.height / 2 - width / 2
                            y: cover.height / 2 - height / 2
                            rotation: -45
                            antialiasing: true
                            color: Tokens.alpha("white", 0.15)
                        }
                    }
                }
                AppIcon {
                    objectName: "stationCategoryIcon"
                    anchors.centerIn: parent
                    name: root.controller.categoryIcon(root.station.category)
                    size: Tokens.iconSizeLarge
                    color: "white"
                }
                // While it plays: a small white badge with an equalizer at the lower right.
                Rectangle {
                    objectName: "playingBadge"
                    visible: root.playing
                    width: Tokens.iconSizeMedium
                    height: width
                    radius: width / 2
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    color: "white"
                    AppIcon {
                        anchors.centerIn: parent
                        name: "graphic_eq"
                        size: Tokens.fontSizeCaption
                        color: root.tone
                    }
                }
            }

            // What the cover, the status and the chevron leave.
            Column {
                width: cardRow.width - coverSlot.width - statusSlot.width - chevron.width - cardRow.spacing * 3
                anchors.verticalCenter: parent.verticalCenter
                spacing: Tokens.spacingTiny
                Text {
                    width: parent.width
                    text: root.station.name
                    elide: Text.ElideRight
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeBody
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Row {
                    spacing: Tokens.spacingSmall
                    // A small glass tag tinted with the category colour; inside the card it casts
                    // no shadow of its own.
                    OptimizedFrostedGlass {
                        objectName: "categoryTag"
                        width: tagText.implicitWidth + Tokens.spacingMedium
                        height: tagText.implicitHeight + Tokens.spacingTiny
                        borderRadius: Tokens.radiusSmall
                        color: Tokens.alpha(root.tone, 0.12)
                        borderColor: Tokens.alpha(root.tone, 0.25)
                        shadow: ({color: "transparent", x: 0, y: 0, blur: 0, spread: 0})
                        Text {
                            id: tagText
                            anchors.centerIn: parent
                            text: root.station.categoryLabel
                            color: root.tone
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                        }
                    }
                    Text {
                        objectName: "frequency"
                        text: root.controller.frequencyLabel(root.position)
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: "monospace"
                    }
                }
            }

            Item {
                id: statusSlot
                width: Math.max(Tokens.controlSize, livePill.width)
                height: parent.height

                Rectangle {
                    id: livePill
                    objectName: "livePill"
                    visible: root.playing
                    anchors.centerIn: parent
                    width: liveRow.implicitWidth + Tokens.spacingMedium
                    height: liveRow.implicitHeight + Tokens.spacingTiny
                    radius: Tokens.radiusPill
                    color: root.tone
                    Row {
                        id: liveRow
                        anchors.centerIn: parent
                        spacing: Tokens.spacingTiny
                        // A small white spinner: three quarters of a ring, turning while shown.
                        // Made anew each time this item enters a window: see KitIcon.qml.
                        Repeater {
                            model: root.Window.window ? 1 : 0
                            Shape {
                                id: liveSpinner
                                // The repeater takes it out of its parent first when the window goes.
                                anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                                width: liveText.font.pixelSize * 0.8
                                height: width
                                ShapeClipping {}
                                ShapePath {
                                    strokeColor: "white"
                                    strokeWidth: Tokens.borderWidthThick
                                    fillColor: "transparent"
                                    capStyle: ShapePath.RoundCap
                                    PathAngleArc {
                                        centerX: liveSpinner.width / 2
                                        centerY: liveSpinner.height / 2
                                        radiusX: liveSpinner.width / 2 - Tokens.borderWidth
                                        radiusY: radiusX
                                        startAngle: 0
                                        sweepAngle: 270
                                    }
                                }
                                RotationAnimator on rotation {
                                    running: livePill.visible && Motion.allowed
                                    from: 0
                                    to: 360
                                    duration: Tokens.durationVeryLong
                                    loops: Animation.Infinite
                                }
                            }
                        }
                        Text {
                            id: liveText
                            text: "LIVE"
                            color: "white"
                            font.pixelSize: Tokens.fontSizeCaption
                            font.weight: Font.Bold
                            font.family: Tokens.fontFamily
                        }
                    }
                }
                AppIcon {
                    objectName: "favoriteButton"
                    visible: !root.playing
                    anchors.centerIn: parent
                    name: root.favorite ? "favorite" : "favorite_border"
                    size: Tokens.iconSizeLarge
                    color: root.favorite ? Tokens.error : Tokens.secondaryText
                    z: 2
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -Tokens.spacingSmall
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.toggleFavoriteById(root.station.id)
                    }
                }
            }
            Text {
                id: chevron
                anchors.verticalCenter: parent.verticalCenter
                text: "›"
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeTitle
                font.family: Tokens.fontFamily
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        z: -1
        cursorShape: Qt.PointingHandCursor
        onClicked: root.controller.selectStationById(root.station.id)
    }
}
