pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import QtQuick.Shapes
import Zorkamo.Widgets
import Zorkamo.Mine

// The signed-in user's card: a frosted glass panel in the holiday's colours under a gradient
// frame and a light sweep that crosses it every 3 s; the avatar in its ring, the nickname with
// the gender chip and the masked id. The whole card is one tap target.
Item {
    id: root
    objectName: "userProfileCard"

    // MineController.profile
    required property var profile
    property Item backdrop: null
    // The check-in activity status (MineController.activityStatus) and whether its entry shows.
    property var activityStatus: ({})
    property bool showCheckIn: false
    signal tapped()

    readonly property var colors: UserProfileCardStyle.colors
    readonly property var chip: UserProfileCardStyle.chipOf(root.profile.genderCode === undefined ? 3 : root.profile.genderCode)

    // 16 above and below the card, 24 inside the glass.
    implicitHeight: body.implicitHeight + 2 * Tokens.spacingLarge + 2 * Tokens.spacingXXLarge

    Item {
        id: card
        anchors.fill: parent
        anchors.leftMargin: Tokens.spacingXLarge
        anchors.rightMargin: Tokens.spacingXLarge
        anchors.topMargin: Tokens.spacingLarge
        anchors.bottomMargin: Tokens.spacingLarge

        // Everything of the card but the sweep. The software renderer repaints what lies under
        // each step of the sweep, so there the card is drawn once into a picture of its own and
        // each step draws that picture, not the glow, the glass, the texts and the frame again.
        Item {
            id: face
            objectName: "profileFace"
            anchors.fill: parent
            layer.enabled: face.GraphicsInfo.api === GraphicsInfo.Software

            // The glow behind the card.
            // Made anew each time this item enters a window: see KitIcon.qml.
            Repeater {
                model: root.Window.window ? 1 : 0
                Shape {
                    anchors.fill: parent
                    ShapeClipping {}
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: RadialGradient {
                            centerX: card.width / 2
                            centerY: card.height / 2
                            focalX: card.width / 2
                            focalY: card.height / 2
                            centerRadius: 0.75 * Math.max(card.width, card.height)
                            GradientStop { position: 0; color: Tokens.alpha(UserProfileCardStyle.gold, 0.2) }
                            GradientStop { position: 1; color: "transparent" }
                        }
                        PathSvg { path: KitStyle.roundedRectPath(card.width, card.height, UserProfileCardStyle.cardRadius) }
                    }
                }
            }

            // Beneath the content, so the check-in entry takes its own taps.
            MouseArea {
                objectName: "profileTap"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.tapped()
            }

            OptimizedFrostedGlass {
                id: glass
                objectName: "profileGlass"
                anchors.fill: parent
                backdrop: root.backdrop
                borderRadius: UserProfileCardStyle.glassRadius
                blur: 15
                colors: root.colors.glass
                // The holiday's outline (below) is the glass's only border.
                shadow: UserProfileCardStyle.glassShadow(Tokens.dark)
                borderWidth: 0
                highlight: false

                ColumnLayout {
                    id: body
                    x: Tokens.spacingXXLarge
                    width: glass.width - 2 * Tokens.spacingXXLarge
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: Tokens.spacingLarge

                    RowLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingLarge

                        // The avatar in its holiday ring.
                        Item {
                            Layout.preferredWidth: 60
                            Layout.preferredHeight: 60
                            ShadowOf {
                                target: ring
                                cornerRadius: ring.radius
                                shadow: ({color: root.colors.ringGlow, x: 0, y: 0, blur: 10, spread: 2})
                            }
                            // Every stop of the holiday's ring, evenly apart from left to right
                            // (two for most holidays, four at Christmas); unused stops repeat the last.
                            Rectangle {
                                id: ring
                                objectName: "avatarRing"
                                readonly property var stops: root.colors.ring
                                function stopColor(k) { return ring.stops[Math.min(k, ring.stops.length - 1)] }
                                function stopAt(k) { return k < ring.stops.length ? k / Math.max(1, ring.stops.length - 1) : 1 }
                                anchors.fill: parent
                                radius: width / 2
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: ring.stopAt(0); color: ring.stopColor(0) }
                                    GradientStop { position: ring.stopAt(1); color: ring.stopColor(1) }
                                    GradientStop { position: ring.stopAt(2); color: ring.stopColor(2) }
                                    GradientStop { position: ring.stopAt(3); color: ring.stopColor(3) }
                                }
                            }
                            UserAvatar {
                                objectName: "profileAvatar"
                                anchors.centerIn: parent
                                width: 52
                                height: 52
                                imageUrl: root.profile.avatar
                                name: root.profile.username
                                userId: root.profile.id
                                placeholderBorder: false
                            }
                        }

                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 6

                            RowLayout {
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                Text {
                                    id: nameText
                                    objectName: "profileName"
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: implicitWidth
                                    text: root.profile.username ?? ""
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    // At a larger text size a name too wide for its room beside
                                    // the chip gives back the enlargement before it is cut.
                                    fontSizeMode: Text.HorizontalFit
                                    minimumPixelSize: UserProfileCardStyle.nameSize
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: UserProfileCardStyle.nameSize
                                    font.weight: Font.ExtraBold
                                    font.letterSpacing: -0.5
                                    color: UserProfileCardStyle.gold

                                    // A soft gold shadow 2 below the name: faint copies of it
                                    // spread around that point, together read as a blurred one.
                                    Repeater {
                                        model: 8
                                        delegate: Text {
                                            id: nameGlow
                                            required property int index
                                            z: -1
                                            width: nameText.width
                                            x: 4 * Math.cos(nameGlow.index * Math.PI / 4)
                                            y: 2 + 4 * Math.sin(nameGlow.index * Math.PI / 4)
                                            text: nameText.text
                                            textFormat: Text.PlainText
                                            elide: Text.ElideRight
                                            maximumLineCount: 1
                                            fontSizeMode: nameText.fontSizeMode
                                            minimumPixelSize: nameText.minimumPixelSize
                                            font: nameText.font
                                            color: Tokens.alpha(UserProfileCardStyle.gold, 0.025)
                                        }
                                    }
                                }
                                // The gender chip.
                                Rectangle {
                                    objectName: "genderChip"
                                    Layout.preferredWidth: chipRow.implicitWidth + 2 * Tokens.spacingSmall
                                    Layout.preferredHeight: chipRow.implicitHeight + 6
                                    radius: height / 2
                                    color: Tokens.alpha(root.chip.color, 0.1)
                                    border.width: 1
                                    border.color: Tokens.alpha(root.chip.color, 0.2)
                                    Row {
                                        id: chipRow
                                        anchors.centerIn: parent
                                        spacing: Tokens.spacingTiny
                                        AppIcon {
                                            objectName: "genderIcon"
                                            anchors.verticalCenter: parent.verticalCenter
                                            name: root.chip.icon
                                            size: UserProfileCardStyle.chipIconSize
                                            color: root.chip.color
                                        }
                                        Text {
                                            objectName: "genderLabel"
                                            text: root.chip.label
                                            textFormat: Text.PlainText
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: UserProfileCardStyle.chipTextSize
                                            font.weight: Font.Bold
                                            color: root.chip.color
                                        }
                                    }
                                }
                                Item { Layout.fillWidth: true }
                            }
                            Text {
                                objectName: "profileId"
                                Layout.fillWidth: true
                                text: root.profile.formattedId ?? ""
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: "Monospace"
                                font.pixelSize: UserProfileCardStyle.idSize
                                font.weight: Font.Medium
                                color: Tokens.alpha("white", 0.7)
                            }
                        }
                    }

                    // The entry to the check-in challenge, under a thin divider.
                    Rectangle {
                        visible: root.showCheckIn
                        Layout.fillWidth: true
                        Layout.preferredHeight: 0.5
                        color: Tokens.alpha("white", 0.15)
                    }
                    LayoutRepeater {
                        model: root.showCheckIn ? 1 : 0
                        delegate: CheckInPromotionCard {
                            Layout.fillWidth: true
                            activityStatus: root.activityStatus
                            darkBackground: true
                        }
                    }
                }
            }

            // The outline of the glass.
            Rectangle {
                anchors.fill: parent
                color: "transparent"
                radius: UserProfileCardStyle.glassRadius
                border.width: 1.5
                border.color: root.colors.glassOutline
            }

            // The frame: a ring of 2 px filled with the holiday gradient.
            // Made anew each time this item enters a window: see KitIcon.qml.
            Repeater {
                model: root.Window.window ? 1 : 0
                Shape {
                    objectName: "profileFrame"
                    anchors.fill: parent
                    ShapeClipping {}
                    ShapePath {
                        strokeWidth: -1
                        fillRule: ShapePath.OddEvenFill
                        fillGradient: LinearGradient {
                            x1: 0
                            y1: 0
                            x2: card.width
                            y2: card.height
                            GradientStop { position: 0; color: root.colors.frame[0] }
                            GradientStop { position: 0.4; color: root.colors.frame[1] }
                            GradientStop { position: 0.7; color: root.colors.frame[2] }
                            GradientStop { position: 1; color: root.colors.frame[3] }
                        }
                        PathSvg { path: UserProfileCardStyle.framePath(card.width, card.height, UserProfileCardStyle.cardRadius, 2) }
                    }
                }
            }
        }

        // The light sweep, left to right every 3 s. The band is soft (it fades over the card's
        // whole diagonal), so it moves on a step every `sweepFrameMs` rather than at every frame
        // the screen could draw: each step draws the card again. The software renderer paints
        // the same band as a picture (LightSweep): a Shape that changes costs it two frames.
        Item {
            id: sweep
            objectName: "profileSweep"
            anchors.fill: parent
            property int step: 0
            readonly property real phase: UserProfileCardStyle.sweepPhase(sweep.step)
            readonly property bool painted: sweep.GraphicsInfo.api === GraphicsInfo.Software
            readonly property color bandColor: Tokens.alpha("white", 0.1)
            Timer {
                objectName: "profileSweepTimer"
                interval: UserProfileCardStyle.sweepFrameMs
                repeat: true
                running: root.visible && Motion.allowed
                onTriggered: sweep.step = (sweep.step + 1) % UserProfileCardStyle.sweepSteps
            }
            LightSweep {
                objectName: "profileSweepBand"
                visible: sweep.painted
                anchors.fill: parent
                phase: sweep.phase
                radius: UserProfileCardStyle.cardRadius
                color: sweep.bandColor
            }
            // Made anew each time this item enters a window: see KitIcon.qml. Where the band is
            // painted, the Shape stays hidden and still (its phase fixed).
            Repeater {
                model: root.Window.window ? 1 : 0
                Shape {
                    id: shapeBand
                    readonly property real phase: sweep.painted ? 0 : sweep.phase
                    visible: !sweep.painted
                    anchors.fill: parent
                    ShapeClipping {}
                    ShapePath {
                        strokeWidth: -1
                        fillGradient: LinearGradient {
                            x1: shapeBand.phase * card.width
                            y1: 0
                            x2: (shapeBand.phase + 1) * card.width
                            y2: card.height
                            GradientStop { position: 0; color: "transparent" }
                            GradientStop { position: 0.5; color: sweep.bandColor }
                            GradientStop { position: 1; color: "transparent" }
                        }
                        PathSvg { path: KitStyle.roundedRectPath(card.width, card.height, UserProfileCardStyle.cardRadius) }
                    }
                }
            }
        }
    }
}
