pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Shapes
import Zorkamo.Widgets

// The new-version card over a dimmed window: a wave-bottomed header with the badge, the title and
// the version, the release notes (Markdown) in a scrolling area, and the buttons. It grows in
// with a slight overshoot while it fades in. A forced update offers only "立即更新"; an optional
// one also "当前版本不再提示" and "稍后再说", and a tap outside or back closes it. The dialog
// never closes itself: its state's actions do.
Item {
    id: root
    anchors.fill: parent
    z: 950

    // The update service's dialog unless one is given.
    property UpdateDialogState dialogState: bridge.state
    readonly property bool open: root.dialogState !== null && root.dialogState.open
    readonly property bool forced: root.dialogState !== null && root.dialogState.forced
    readonly property bool dark: Tokens.dark
    readonly property color accent: Tokens.primary
    readonly property color bodyColor: Tokens.text
    readonly property color secondaryColor: Tokens.secondaryText
    readonly property color warningColor: KitPalette.color("updateWarning")
    // "当前版本不再提示": lives in the card only and reaches the state through "稍后再说".
    property bool dontRemind: false
    // The room the card leaves to the window's edges.
    readonly property real sideInset: 20
    readonly property real verticalInset: 24

    visible: root.open
    focus: root.open

    UpdateDialogBridge {
        id: bridge
    }

    onOpenChanged: {
        if (!root.open)
            return
        root.dontRemind = false
        if (content.count === 0)
            content.model = 1
        root.forceActiveFocus()
        entrance.restart()
    }
    Component.onCompleted: {
        if (root.open)
            content.model = 1
    }

    // Back: an optional dialog closes as a tap outside does; a forced one refuses it. No other key
    // reaches the page below while it shows (Tab not a field under the barrier).
    Keys.onPressed: event => {
        event.accepted = true
        if (event.key === Qt.Key_Back || event.key === Qt.Key_Escape)
            root.dialogState?.tapOutside()
    }

    component Glyph: Item {
        id: glyph
        required property string path
        property real size: 24
        property color color: "white"
        width: glyph.size
        height: glyph.size
        // Made anew each time this item enters a window: see KitIcon.qml.
        Repeater {
            model: glyph.Window.window ? 1 : 0
            Shape {
                anchors.fill: parent
                ShapeClipping {}
                ShapePath {
                    fillColor: glyph.color
                    strokeWidth: -1
                    fillRule: ShapePath.WindingFill
                    scale: Qt.size(glyph.size / 24, glyph.size / 24)
                    PathSvg { path: glyph.path }
                }
            }
        }
    }

    // The card's entrance at each opening, held here since the card is made later.
    property real cardScale: 1
    property real cardOpacity: 1
    ParallelAnimation {
        id: entrance
        NumberAnimation {
            target: root
            property: "cardScale"
            from: 0.8
            to: 1.0
            duration: 400
            easing.type: Easing.OutElastic
            easing.amplitude: 1.0
            easing.period: 0.4
        }
        NumberAnimation {
            target: root
            property: "cardOpacity"
            from: 0
            to: 1
            duration: 400
            easing.type: Easing.OutQuad
        }
    }

    // Drawn in the window's popup layer, above the sheets and the other dialogs.
    OverlayLayer {
        objectName: "updateLayer"
        z: 950
        visible: root.open

        // The barrier and the card are made the first time the dialog opens and kept from then on:
        // most starts find no new version, and the window's start would pay for the card's shapes,
        // texts and shadow. A repeater, since a Loader cannot instantiate this file's bound components.
        Repeater {
            id: content
            model: 0
            Item {
                anchors.fill: parent

                Rectangle {
                    objectName: "updateBarrier"
                    anchors.fill: parent
                    color: KitPalette.color("modalBarrier")
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.dialogState?.tapOutside()
                    }
                }

                Item {
                    id: cardBox
                    objectName: "updateCardBox"
                    scale: root.cardScale
                    opacity: root.cardOpacity
                    anchors.centerIn: parent
                    width: card.width
                    height: card.height

                    ShadowOf {
                        target: card
                        shadow: DialogStyle.cardShadow(root.dark)
                        cornerRadius: card.radius
                    }

                    Rectangle {
                        id: card
                        objectName: "updateCard"
                        // 320 to 380 wide and at most 600 high, inside the window's insets of 20 at the sides
                        // and 24 above and below.
                        width: Math.min(380, root.width - 2 * root.sideInset)
                        height: Math.min(600, root.height - 2 * root.verticalInset, header.height + notes.implicitHeight + buttons.height)
                        radius: Tokens.radiusXXLarge
                        color: DialogStyle.cardColor(root.dark)
                        border.width: 1
                        border.color: Tokens.alpha(root.accent, root.dark ? 0.25 : 0.12)
                        clip: true
                        // Taps on the card stay on the card.
                        MouseArea { anchors.fill: parent }

                        // Header: the accent band with its wave, two faint circles, the badge, title and version.
                        Item {
                            id: header
                            objectName: "updateHeader"
                            width: parent.width
                            height: headerColumn.y + headerColumn.height + Tokens.spacingLarge

                            // The band and two faint circles, cut to the card's rounded top inside its
                            // border (the card itself clips only to its bounding box).
                            // Made anew each time this item enters a window: see KitIcon.qml.
                            Repeater {
                                model: root.Window.window ? 1 : 0
                                Shape {
                                    id: band
                                    width: parent.width
                                    height: 140
                                    ShapeClipping {}
                                    ShapePath {
                                        strokeWidth: -1
                                        fillGradient: LinearGradient {
                                            x1: 0
                                            y1: 0
                                            x2: 0
                                            y2: 140
                                            GradientStop { position: 0; color: Tokens.alpha(root.accent, 0.15) }
                                            GradientStop { position: 1; color: Tokens.alpha(root.accent, 0.05) }
                                        }
                                        PathSvg { path: Surfaces.cardHeaderPath(band.width, band.height, card.radius, card.border.width) }
                                    }
                                    ShapePath {
                                        strokeWidth: -1
                                        fillColor: Tokens.alpha(root.accent, 0.08)
                                        PathSvg { path: Surfaces.cardCirclePath(band.width - 70, -30, 110, card.width, card.height, card.radius, card.border.width) }
                                    }
                                    ShapePath {
                                        strokeWidth: -1
                                        fillColor: Tokens.alpha(root.accent, 0.06)
                                        PathSvg { path: Surfaces.cardCirclePath(-24, 60, 64, card.width, card.height, card.radius, card.border.width) }
                                    }
                                }
                            }

                            Column {
                                id: headerColumn
                                y: Tokens.spacingXXLarge
                                width: parent.width
                                spacing: 0

                                Item {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: 84
                                    height: 84
                                    Rectangle {
                                        anchors.fill: parent
                                        radius: width / 2
                                        color: Tokens.alpha(root.accent, 0.12)
                                    }
                                    Rectangle {
                                        anchors.centerIn: parent
                                        width: 64
                                        height: 64
                                        radius: 32
                                        color: "white"
                                        Glyph {
                                            objectName: root.forced ? "systemUpdateIcon" : "rocketIcon"
                                            anchors.centerIn: parent
                                            size: 34
                                            color: root.accent
                                            // A phone with a downward arrow when forced, else a rocket.
                                            path: root.forced
                                                  ? "M17 1.01 7 1c-1.1 0-2 .9-2 2v18c0 1.1.9 2 2 2h10c1.1 0 2-.9 2-2V3c0-1.1-.9-1.99-2-1.99zM17 19H7V5h10v14zm-1-6h-3V8h-2v5H8l4 4 4-4z"
                                                  : "M12 2c2.9 2.2 4.5 5.6 4.5 9.6v.9l2.5 3V20l-3.3-1.9H8.3L5 20v-4.5l2.5-3v-.9C7.5 7.6 9.1 4.2 12 2zm0 6.2a1.8 1.8 0 1 0 0 3.6 1.8 1.8 0 0 0 0-3.6zM10 19.4h4L12 22.5z"
                                        }
                                    }
                                }
                                Item { width: 1; height: Tokens.spacingMedium }
                                Text {
                                    objectName: "updateTitle"
                                    width: parent.width
                                    horizontalAlignment: Text.AlignHCenter
                                    text: root.dialogState?.title ?? ""
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: 22
                                    font.weight: Font.ExtraBold
                                    color: root.bodyColor
                                }
                                Item { width: 1; height: Tokens.spacingSmall }
                                Rectangle {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    width: versionText.implicitWidth + 2 * Tokens.spacingMedium
                                    height: versionText.implicitHeight + Tokens.spacingTiny * 2
                                    radius: height / 2
                                    color: Tokens.alpha(root.accent, 0.12)
                                    Text {
                                        id: versionText
                                        objectName: "updateVersion"
                                        anchors.centerIn: parent
                                        text: "v" + (root.dialogState?.version ?? "")
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeCaption
                                        font.bold: true
                                        color: root.accent
                                    }
                                }
                            }
                        }

                        // Content: the warning of a forced update, the label and the notes; it scrolls when
                        // the card would pass 600 or the window's height, so the buttons always show.
                        Flickable {
                            id: contentArea
                            objectName: "updateContentArea"
                            y: header.height
                            height: Math.max(0, buttons.y - header.height)
                            width: parent.width
                            contentHeight: notes.implicitHeight
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds

                            // The card is kept between openings: each one starts at the top of its notes.
                            Connections {
                                target: root
                                function onOpenChanged() {
                                    if (root.open) {
                                        contentArea.cancelFlick()
                                        contentArea.contentY = 0
                                    }
                                }
                            }

                            Column {
                                id: notes
                                x: Tokens.spacingXXLarge
                                width: parent.width - 2 * Tokens.spacingXXLarge
                                spacing: Tokens.spacingMedium

                                Rectangle {
                                    objectName: "forcedWarning"
                                    visible: root.forced
                                    width: parent.width
                                    height: warningRow.implicitHeight + 2 * Tokens.spacingMedium
                                    radius: Tokens.radiusLarge
                                    color: KitPalette.color("updateWarningFill", root.dark)
                                    border.width: 1
                                    border.color: KitPalette.color("updateWarningBorder")
                                    Row {
                                        id: warningRow
                                        x: Tokens.spacingMedium
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: parent.width - 2 * Tokens.spacingMedium
                                        spacing: Tokens.spacingSmall
                                        Glyph {
                                            anchors.verticalCenter: parent.verticalCenter
                                            size: 20
                                            color: root.warningColor
                                            path: "M1 21h22L12 2 1 21zm12-3h-2v-2h2v2zm0-4h-2v-4h2v4z"
                                        }
                                        Text {
                                            width: parent.width - 20 - parent.spacing
                                            anchors.verticalCenter: parent.verticalCenter
                                            wrapMode: Text.Wrap
                                            text: "此版本包含重要安全更新，请立即升级。"
                                            font.family: Tokens.fontFamily
                                            font.pixelSize: 13
                                            color: root.warningColor
                                        }
                                    }
                                }
                                Text {
                                    text: "更新内容"
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: 15
                                    font.bold: true
                                    color: root.bodyColor
                                }
                                Rectangle {
                                    width: parent.width
                                    height: markdown.implicitHeight + 2 * 16
                                    radius: Tokens.radiusLarge
                                    color: Tokens.alpha(root.accent, root.dark ? 0.08 : 0.04)
                                    // The notes in runs: text as it stands, each run of code on a
                                    // faint rounded ground with 10 of room inside.
                                    Column {
                                        id: markdown
                                        objectName: "updateNotes"
                                        x: 16
                                        y: 16
                                        width: parent.width - 2 * 16
                                        spacing: Tokens.spacingSmall
                                        Repeater {
                                            model: root.dialogState ? root.dialogState.notesBlocks(root.dialogState.content, root.bodyColor,
                                                                                                   root.secondaryColor, root.accent,
                                                                                                   Tokens.fontFamily) : []
                                            delegate: Rectangle {
                                                id: run
                                                required property var modelData
                                                readonly property real inset: run.modelData.code ? 10 : 0
                                                objectName: run.modelData.code ? "updateNotesCode" : "updateNotesText"
                                                width: markdown.width
                                                height: runText.implicitHeight + 2 * run.inset
                                                radius: run.modelData.code ? Tokens.radiusMedium : 0
                                                color: run.modelData.code ? Tokens.alpha(root.accent, 0.08) : "transparent"
                                                Text {
                                                    id: runText
                                                    x: run.inset
                                                    y: run.inset
                                                    width: run.width - 2 * run.inset
                                                    textFormat: Text.RichText
                                                    wrapMode: Text.Wrap
                                                    text: run.modelData.html
                                                    font.family: Tokens.fontFamily
                                                    font.pixelSize: 14
                                                    color: root.bodyColor
                                                    linkColor: root.accent
                                                    onLinkActivated: link => root.dialogState?.openLink(link)
                                                }
                                            }
                                        }
                                    }
                                }
                                Item { width: 1; height: Tokens.spacingTiny }
                            }
                        }

                        // Buttons: "立即更新" always; the do-not-remind toggle and "稍后再说" only when optional.
                        Column {
                            id: buttons
                            anchors.bottom: parent.bottom
                            x: Tokens.spacingXXLarge
                            width: parent.width - 2 * Tokens.spacingXXLarge
                            height: implicitHeight + Tokens.spacingXXLarge
                            spacing: Tokens.spacingSmall
                            topPadding: Tokens.spacingMedium

                            DialogActionButton {
                                objectName: "updateNow"
                                width: parent.width
                                label: "立即更新"
                                dark: root.dark
                                primary: true
                                onTapped: root.dialogState?.update()
                            }
                            Item {
                                id: remindRow
                                objectName: "dontRemindToggle"
                                visible: !root.forced
                                width: parent.width
                                height: 36
                                Row {
                                    anchors.centerIn: parent
                                    spacing: Tokens.spacingSmall
                                    Rectangle {
                                        objectName: "dontRemindBox"
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 18
                                        height: 18
                                        radius: 4
                                        color: root.dontRemind ? root.accent : "transparent"
                                        border.width: root.dontRemind ? 0 : 1.5
                                        border.color: KitPalette.color("updateCheckboxBorder")
                                        Glyph {
                                            visible: root.dontRemind
                                            anchors.centerIn: parent
                                            size: 14
                                            color: "white"
                                            path: "M9 16.17 4.83 12l-1.42 1.41L9 19 21 7l-1.41-1.41z"
                                        }
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: "当前版本不再提示"
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: 13
                                        color: root.secondaryColor
                                    }
                                }
                                TapHandler { onTapped: root.dontRemind = !root.dontRemind }
                            }
                            Item {
                                objectName: "updateLater"
                                visible: !root.forced
                                width: parent.width
                                height: 36
                                Text {
                                    anchors.centerIn: parent
                                    text: "稍后再说"
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    color: root.secondaryColor
                                    opacity: laterTap.pressed ? 0.5 : 1
                                }
                                TapHandler {
                                    id: laterTap
                                    onTapped: root.dialogState?.later(root.dontRemind)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
