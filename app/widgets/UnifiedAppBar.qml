pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets

// The top bar of most pages: "standard" is a floating rounded panel with a leading box, the title
// and actions; "home" is the same panel with the logo, the product name and the user's avatar;
// "simple" is a flat bar with a back button.
Item {
    id: root

    property string title: ""
    // An icon-font name shown before the standard bar's title, when set.
    property string titleIcon: ""
    property string barStyle: "standard"   // "standard" | "home" | "simple"
    property bool hideBackButton: false
    property bool hasLeadingHandler: false
    property Component leading: null
    property alias actions: actionsRow.children
    property Item bottomItem: null
    // Actions that would cut the standard bar's title (a phone at a large text size, a row of
    // counters) move to a centred line of their own under the panel instead.
    property bool wrapActions: false
    // The title's room is its own width and the actions' place beside it, whichever holds them.
    readonly property bool actionsWrapped: root.wrapActions && root.barStyle === "standard"
                                           && actionsRow.width > 0
                                           && standardTitle.implicitWidth > standardTitle.width + actionsPlace.width - actionsRow.width + 0.5
    readonly property real wrappedActionsHeight: root.actionsWrapped ? actionsRow.height + Tokens.spacingSmall : 0

    signal leadingPressed()
    signal logoTap()
    signal avatarTap()

    implicitHeight: 80 + root.wrappedActionsHeight + (root.bottomItem ? root.bottomItem.implicitHeight : 0)
    implicitWidth: 400

    // The part of the panel's inner spacing that the last shown action takes for itself
    // (`borrowedInset`; none for most: an app-bar button's own right margin comes on top of it).
    function borrowedInset() {
        for (let i = actionsRow.children.length - 1; i >= 0; --i) {
            const action = actionsRow.children[i]
            if (action.visible)
                return action.borrowedInset !== undefined ? action.borrowedInset : 0
        }
        return 0
    }

    function goBack() {
        if (root.hasLeadingHandler) {
            root.leadingPressed()
            return
        }
        if (Router.canGoBack)
            Router.back()
        else if (root.barStyle === "simple")
            Router.to("/home")
    }

    // simple, made only for that style (a repeater, since a Loader cannot instantiate this file's
    // bound components)
    Repeater {
        model: root.barStyle === "simple" ? 1 : 0
        Rectangle {
            objectName: "simpleBar"
            width: root.width
            height: 80
            color: KitPalette.color("simpleBar", Tokens.dark)

            KitToolButton {
                objectName: "simpleBackButton"
                visible: !root.hideBackButton
                anchors.verticalCenter: parent.verticalCenter
                x: 8
                iconName: "arrow_back"
                tone: Tokens.dark ? "white" : "black"
                onClicked: root.goBack()
            }
            Text {
                anchors.centerIn: parent
                text: root.title
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.DemiBold
                color: Tokens.dark ? "white" : "black"
            }
        }
    }

    // standard
    Item {
        id: panelArea
        visible: root.barStyle === "standard" || root.barStyle === "home"
        width: parent.width
        height: 80

        // The theme's standard soft shadow under the panel.
        ShadowOf {
            target: panel
            shadow: KitStyle.standardShadow(Tokens.dark)
            cornerRadius: panel.radius
        }
        Rectangle {
            id: panel
            objectName: "appBarPanel"
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingLarge
            anchors.topMargin: Tokens.spacingSmall
            anchors.bottomMargin: Tokens.spacingSmall
            radius: Tokens.radiusLarge
            color: KitPalette.color("appBarPanel", Tokens.dark)
            border.width: 1.5
            border.color: Tokens.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha("white", 0.8)

            // The left part (the leading box, a gap of 12 and the title, which takes the free
            // width) and the room of the actions straight after it: the first action's box is the
            // title's end, the actions bringing their own right margins.
            RowLayout {
                visible: root.barStyle === "standard"
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: 0

                // Top left to bottom right, primary to primary at 80 %, with a primary glow below.
                Item {
                    objectName: "leadingBox"
                    visible: root.leading !== null || !root.hideBackButton
                    Layout.preferredWidth: Tokens.controlSize
                    Layout.preferredHeight: Tokens.controlSize
                    Layout.rightMargin: Tokens.spacingMedium

                    ShadowOf {
                        target: leadingFill
                        shadow: KitStyle.leadingBoxShadow(Tokens.primary)
                        cornerRadius: Tokens.radiusSmall
                    }
                    GradientSurface {
                        id: leadingFill
                        objectName: "leadingFill"
                        anchors.fill: parent
                        radius: Tokens.radiusSmall
                        colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                    }
                    Loader {
                        anchors.centerIn: parent
                        sourceComponent: root.leading
                        active: root.leading !== null
                    }
                    AppIcon {
                        objectName: "backArrow"
                        anchors.centerIn: parent
                        visible: root.leading === null
                        name: "chevron_left"
                        size: 18
                        color: "white"
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.goBack()
                    }
                }
                AppIcon {
                    objectName: "appBarTitleIcon"
                    visible: root.titleIcon.length > 0
                    name: root.titleIcon.length > 0 ? root.titleIcon : "more_horiz"
                    size: Tokens.iconSizeMedium
                    color: Tokens.dark ? "white" : Tokens.primary
                    Layout.rightMargin: Tokens.spacingMedium
                }
                // At a larger text size the title gives up its enlargement, down to its normal
                // 16 px, before it is cut; drawn smaller, it stays in the middle of the line the
                // larger size keeps, level with the leading box and the actions.
                Text {
                    id: standardTitle
                    objectName: "appBarTitle"
                    Layout.fillWidth: true
                    verticalAlignment: Text.AlignVCenter
                    text: root.title
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Tokens.fontSizeMedium
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                    font.letterSpacing: 0.5
                    font.family: Tokens.fontFamily
                    color: Tokens.dark ? "white" : Tokens.primary
                }
                // Room for the actions, which sit above the panel (none once they are wrapped).
                Item {
                    id: actionsPlace
                    Layout.preferredWidth: root.actionsWrapped ? 0 : actionsRow.width
                    Layout.preferredHeight: 1
                }
            }

            // home: logo and product name at the left end, the signed-in user's avatar at the right;
            // made only for that style.
            Repeater {
                model: root.barStyle === "home" ? 1 : 0
                Item {
                    objectName: "homeRow"
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium

                    Row {
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: Tokens.spacingMedium

                        Item {
                            objectName: "homeLogo"
                            width: 40
                            height: 40

                            // Black at 10 %, 2 below, blur 4.
                            Item {
                                id: logoBox
                                anchors.fill: parent
                            }
                            ShadowOf {
                                target: logoBox
                                shadow: ({color: KitStyle.logoShadow(), x: 0, y: 2, blur: 4, spread: 0})
                                cornerRadius: Tokens.radiusMedium
                            }
                            ShapedImage {
                                id: logo
                                objectName: "homeLogoImage"
                                anchors.fill: parent
                                visible: logo.status === ShapedImage.Ready
                                source: root.barStyle === "home" ? AppBarFactory.logoSource : ""
                                shape: ShapedImage.RoundedRectangle
                                radius: Tokens.radiusMedium
                                fillMode: ShapedImage.Cover
                            }
                            Rectangle {
                                objectName: "homeLogoFallback"
                                visible: logo.status === ShapedImage.Error
                                anchors.fill: parent
                                radius: Tokens.radiusMedium
                                color: Tokens.primary
                                KitIcon {
                                    anchors.centerIn: parent
                                    name: "globe"
                                    size: 20
                                    color: "white"
                                }
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: root.logoTap()
                            }
                        }
                        Text {
                            objectName: "homeTitle"
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.title
                            font.pixelSize: Tokens.fontSizeTitle
                            font.weight: Font.DemiBold
                            font.letterSpacing: -0.5
                            font.family: Tokens.fontFamily
                            color: KitStyle.homeTitle(Tokens.dark)
                        }
                    }
                    UserAvatar {
                        objectName: "homeAvatar"
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        width: 40
                        height: 40
                        useCurrentUser: true
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.avatarTap()
                        }
                    }
                }
            }
        }
    }

    Row {
        id: actionsRow
        objectName: "appBarActions"
        // Inside the panel's inner spacing (16 outside it, 12 inside), so that no action (a counter,
        // a text button) touches the panel's rounded corner; an app-bar button keeps its own right
        // margin of 12 within the row. Wrapped, they stand centred under the panel.
        x: root.actionsWrapped ? Math.round((root.width - actionsRow.width) / 2)
                               : root.width - actionsRow.width - (root.barStyle === "standard" ? 16 + 12 - root.borrowedInset() : 0)
        y: root.actionsWrapped ? 80 : (80 - actionsRow.height) / 2
    }

    Item {
        y: 80 + root.wrappedActionsHeight
        width: parent.width
        height: root.bottomItem ? root.bottomItem.implicitHeight : 0
        children: root.bottomItem ? [root.bottomItem] : []
    }
}
