pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// A reached milestone over a dark veil that a tap does not close: the medal in the milestone's
// colours, "🎉 恭喜解锁！", the title and the description, and the buttons "稍后" and "立即分享".
Item {
    id: root
    objectName: "milestoneUnlockDialog"

    required property MilestoneUnlockDialogModel dialog

    readonly property color textColor: MineCardsStyle.dialogText(Tokens.dark)
    readonly property color greyText: MineCardsStyle.dialogGrey(Tokens.dark)
    readonly property color panel: MineCardsStyle.dialogPanel(Tokens.dark)
    readonly property color borderColor: MineCardsStyle.themeBorder(Tokens.dark)

    // Only the two buttons close the dialog: while it is open it holds the keyboard, so no key
    // reaches the page below (Escape and Back not its back action or the home shell's exit, Tab
    // not a field under the veil), and it gives the focus back to where it was when it goes.
    property Item returnFocus: null
    focus: true
    Keys.onPressed: event => event.accepted = true
    Component.onCompleted: {
        root.returnFocus = root.Window.activeFocusItem
        root.forceActiveFocus()
    }
    Component.onDestruction: root.giveBackFocus()
    function giveBackFocus() {
        if (root.activeFocus && root.returnFocus)
            root.returnFocus.forceActiveFocus()
    }

    // A button's tap area with its ink ripple, cut to the button's rounded box.
    component InkTap: Item {
        id: tap
        required property real cornerRadius
        property color inkColor: Tokens.alpha("white", 0.25)
        signal tapped()
        anchors.fill: parent
        InkRipple {
            id: ink
            anchors.fill: parent
            radius: tap.cornerRadius
            color: tap.inkColor
            opacity: 0
        }
        ParallelAnimation {
            id: spreadInk
            NumberAnimation { target: ink; property: "spread"; from: 0; to: 1; duration: Tokens.durationMedium; easing.type: Easing.OutCubic }
            NumberAnimation { target: ink; property: "opacity"; to: 1; duration: Tokens.durationFast }
        }
        NumberAnimation {
            id: fadeInk
            target: ink
            property: "opacity"
            to: 0
            duration: Tokens.durationMedium
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onPressed: mouse => {
                fadeInk.stop()
                ink.center = Qt.point(mouse.x, mouse.y)
                spreadInk.restart()
            }
            onReleased: fadeInk.restart()
            onCanceled: fadeInk.restart()
            onClicked: tap.tapped()
        }
    }

    // The veil: a tap on it does nothing.
    Rectangle {
        objectName: "milestoneBarrier"
        anchors.fill: parent
        color: Tokens.alpha("black", 0.54)
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        id: frame
        objectName: "milestoneFrame"
        anchors.centerIn: parent
        width: Math.min(340, root.width - 48)
        // No taller than the window: on a short one its content scrolls inside it.
        height: Math.min(body.implicitHeight, root.height - 2 * Tokens.spacingLarge)
        radius: Tokens.radiusXXLarge
        color: root.panel
        border.color: root.borderColor
        border.width: 1

        // The strip across the whole top edge, cut by the frame's rounded corners.
        RoundedClip {
            width: frame.width
            height: 2 * frame.radius
            radius: frame.radius
            z: 1
            Rectangle {
                objectName: "milestoneStrip"
                width: parent.width
                height: 6
                gradient: Gradient {
                    orientation: Gradient.Horizontal
                    GradientStop { position: 0; color: root.dialog.color }
                    GradientStop { position: 1; color: root.dialog.secondColor }
                }
            }
        }

        Flickable {
            id: bodyScroller
            objectName: "milestoneBody"
            anchors.fill: parent
            contentWidth: width
            contentHeight: body.implicitHeight
            interactive: bodyScroller.contentHeight > bodyScroller.height + 0.5
            boundsBehavior: Flickable.StopAtBounds
            clip: bodyScroller.interactive

            ColumnLayout {
                id: body
                width: frame.width
                spacing: 0

                // Room for the strip across the top.
                Item {
                    Layout.fillWidth: true
                    Layout.preferredHeight: 6
                }

                ColumnLayout {
                    Layout.fillWidth: true
                    Layout.margins: Tokens.spacingXXLarge
                    spacing: Tokens.spacingMedium

                    // The medal: a soft halo and a disc in a diagonal gradient with the white icon.
                    Item {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: 112
                        Layout.preferredHeight: 112
                        Canvas {
                            id: medal
                            objectName: "milestoneMedal"
                            anchors.fill: parent
                            onPaint: {
                                const ctx = medal.getContext("2d")
                                ctx.reset()
                                const c = medal.width / 2
                                const halo = ctx.createRadialGradient(c, c, 20, c, c, c)
                                halo.addColorStop(0, Tokens.alpha(root.dialog.color, 0.35))
                                halo.addColorStop(1, Tokens.alpha(root.dialog.color, 0))
                                ctx.fillStyle = halo
                                ctx.beginPath()
                                ctx.arc(c, c, c, 0, 2 * Math.PI)
                                ctx.fill()
                                const disc = ctx.createLinearGradient(c - 36, c - 36, c + 36, c + 36)
                                disc.addColorStop(0, root.dialog.color)
                                disc.addColorStop(1, root.dialog.secondColor)
                                ctx.fillStyle = disc
                                ctx.beginPath()
                                ctx.arc(c, c, 36, 0, 2 * Math.PI)
                                ctx.fill()
                            }
                        }
                        AppIcon {
                            objectName: "milestoneIcon"
                            anchors.centerIn: parent
                            name: root.dialog.icon
                            size: Tokens.fontSizeDisplay + 10
                            color: "white"
                        }
                    }

                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: "🎉 恭喜解锁！"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: root.greyText
                    }
                    // The title in a left-to-right gradient of the two colours.
                    Canvas {
                        id: titleCanvas
                        objectName: "milestoneTitle"
                        readonly property string text: root.dialog.title
                        Layout.fillWidth: true
                        Layout.preferredHeight: 34
                        onTextChanged: titleCanvas.requestPaint()
                        onWidthChanged: titleCanvas.requestPaint()
                        onPaint: {
                            const ctx = titleCanvas.getContext("2d")
                            ctx.reset()
                            ctx.font = "bold 24px \"" + Tokens.fontFamily + "\""
                            ctx.textAlign = "center"
                            ctx.textBaseline = "middle"
                            const w = Math.min(titleCanvas.width, ctx.measureText(titleCanvas.text).width)
                            const left = (titleCanvas.width - w) / 2
                            const paint = ctx.createLinearGradient(left, 0, left + w, 0)
                            paint.addColorStop(0, root.dialog.color)
                            paint.addColorStop(1, root.dialog.secondColor)
                            ctx.fillStyle = paint
                            ctx.fillText(titleCanvas.text, titleCanvas.width / 2, titleCanvas.height / 2, titleCanvas.width)
                        }
                    }
                    Text {
                        objectName: "milestoneDescription"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        text: root.dialog.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: root.greyText
                    }

                    RowLayout {
                        Layout.fillWidth: true
                        Layout.topMargin: Tokens.spacingLarge
                        spacing: Tokens.spacingMedium
                        Rectangle {
                            objectName: "milestoneLater"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 1
                            Layout.preferredHeight: 44
                            radius: Tokens.radiusLarge
                            color: root.panel
                            border.color: root.borderColor
                            Text {
                                anchors.centerIn: parent
                                text: "稍后"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.DemiBold
                                color: root.textColor
                            }
                            InkTap {
                                cornerRadius: Tokens.radiusLarge
                                inkColor: Tokens.alpha(root.textColor, 0.12)
                                onTapped: {
                                    root.giveBackFocus()
                                    root.dialog.later()
                                }
                            }
                        }
                        Rectangle {
                            objectName: "milestoneShare"
                            Layout.fillWidth: true
                            Layout.preferredWidth: 2
                            Layout.preferredHeight: 44
                            radius: Tokens.radiusLarge
                            gradient: Gradient {
                                orientation: Gradient.Horizontal
                                GradientStop { position: 0; color: root.dialog.color }
                                GradientStop { position: 1; color: root.dialog.secondColor }
                            }
                            Text {
                                anchors.centerIn: parent
                                text: "立即分享"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.DemiBold
                                color: "white"
                            }
                            InkTap {
                                cornerRadius: Tokens.radiusLarge
                                onTapped: {
                                    root.giveBackFocus()
                                    root.dialog.shareNow()
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
