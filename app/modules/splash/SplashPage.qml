import QtQuick
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Splash

// The first screen: the logo grows and fades in, the product name and the slogan follow it. The
// start-up stages run in the controller and are not shown. Once the controller has handed over
// (and deleted itself) the page shows everything at full size until the next page covers it.
AppPage {
    id: root

    appBar.visible: false
    hideBackButton: true

    required property SplashController controller
    required property RouteContext route

    readonly property real logoScale: root.controller ? root.controller.logoScale : 1
    readonly property real logoOpacity: root.controller ? root.controller.logoOpacity : 1
    readonly property int logoSize: 120
    // The picture, the slogan's face and the footer are read once: the controller deletes itself
    // before it hands over, and the page keeps showing them until the next page covers it.
    property url logoSource: ""
    property string sloganFontFamily: "GreatVibes"
    property string footerText: ""
    Component.onCompleted: {
        if (root.controller) {
            root.logoSource = root.controller.logoSource
            root.sloganFontFamily = root.controller.sloganFontFamily
            root.footerText = root.controller.footerText
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 0

        Item {
            objectName: "logo"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.logoSize
            height: root.logoSize
            opacity: root.logoOpacity
            scale: root.logoScale
            Behavior on opacity { NumberAnimation { duration: Tokens.durationVeryLong * 0.8 } }
            Behavior on scale { NumberAnimation { duration: Tokens.durationVeryLong * 0.8; easing.type: Easing.OutBack } }

            ShadowOf {
                target: logoBox
                shadow: ({color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.3), x: 0, y: 0, blur: 30, spread: 0})
                cornerRadius: Tokens.radiusPill
            }
            Rectangle {
                id: logoBox
                anchors.fill: parent
                radius: Tokens.radiusPill
                color: Tokens.card
                // The picture is cut to the box's rounded corners (a plain clip cuts square).
                RoundedClip {
                    anchors.fill: parent
                    radius: logoBox.radius
                    Image {
                        id: logoImage
                        objectName: "logoImage"
                        anchors.fill: parent
                        source: root.logoSource
                        // Decoded at the size it is drawn: the file is four times as large.
                        sourceSize.width: root.logoSize * Screen.devicePixelRatio
                        sourceSize.height: root.logoSize * Screen.devicePixelRatio
                        fillMode: Image.PreserveAspectCrop
                        smooth: true
                    }
                }
                // The stand-in for a logo that cannot be read, made only then: its glyph comes
                // from the emoji face, which would otherwise be looked up and opened at every start.
                Loader {
                    objectName: "logoFallback"
                    anchors.centerIn: parent
                    active: logoImage.status === Image.Error
                    sourceComponent: AppIcon {
                        name: "menu_book"
                        size: 60
                        color: Tokens.primary
                    }
                }
            }
        }

        Item { width: 1; height: 40 }

        Column {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Tokens.spacingSmall
            opacity: root.logoOpacity
            Behavior on opacity { NumberAnimation { duration: Tokens.durationVeryLong * 0.8 } }

            Text {
                objectName: "productName"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Zorkamo"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeBrand
                font.bold: true
                font.letterSpacing: 4
                color: Tokens.text
            }
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 40
                height: Tokens.spacingTiny
                radius: height / 2
                color: Tokens.primary
            }
        }

        Item { width: 1; height: Tokens.spacingLarge }

        Text {
            objectName: "slogan"
            anchors.horizontalCenter: parent.horizontalCenter
            opacity: root.logoOpacity
            Behavior on opacity { NumberAnimation { duration: Tokens.durationVeryLong } }
            text: "Добро пожаловать в мир русского языка"
            font.family: root.sloganFontFamily
            font.pixelSize: Tokens.fontSizeMedium
            color: Tokens.secondaryText
        }
    }

    Text {
        objectName: "footer"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 40
        text: root.footerText
        font.family: "Roboto"
        font.pixelSize: Tokens.fontSizeTiny
        color: Tokens.text
        opacity: 0.3
    }
}
