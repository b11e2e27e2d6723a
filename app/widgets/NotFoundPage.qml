import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// Shown for every route the table does not know; passes deep links on to the deep-link service.
Page {
    id: root

    property var route
    property string routeName: route ? route.location : ""

    NotFoundPageState {
        id: state
        routeName: root.routeName
    }

    // The deep-link check runs once, when the window has drawn its first frame with this page.
    Connections {
        id: firstFrame
        target: root.Window.window
        function onFrameSwapped() {
            firstFrame.enabled = false
            state.scheduleDeepLinkCheck()
        }
    }

    header: state.forwarding ? null : bar

    ToolBar {
        id: bar
        visible: !state.forwarding
        RowLayout {
            anchors.fill: parent
            KitToolButton {
                objectName: "backArrow"
                iconName: "arrow_back"
                // The bar's own ink, as its title: the theme's light ink of the dark mode vanished on
                // this bar, which stays light.
                tone: barTitle.color
                onClicked: state.goBack()
            }
            Label {
                id: barTitle
                text: "页面未找到"
                font.pixelSize: Tokens.fontSizeHeadline
                Layout.fillWidth: true
            }
        }
    }

    ColumnLayout {
        objectName: "forwardingView"
        visible: state.forwarding
        anchors.centerIn: parent
        spacing: Tokens.spacingLarge
        // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
        ProgressRing {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Tokens.controlSize
            Layout.preferredHeight: Tokens.controlSize
            strokeWidth: 3
        }
        Label { text: "正在跳转..."; Layout.alignment: Qt.AlignHCenter }
    }

    // 24 px of room on every side; the column is centred inside it and its texts wrap there. On a
    // window too short for it the column scrolls, shown from its top.
    Flickable {
        id: notFoundScroller
        objectName: "notFoundScroller"
        anchors.fill: parent
        visible: !state.forwarding
        contentWidth: width
        contentHeight: Math.max(height, notFoundView.implicitHeight + 2 * Tokens.spacingXXLarge)
        interactive: notFoundScroller.contentHeight > notFoundScroller.height
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        ColumnLayout {
            id: notFoundView
            objectName: "notFoundView"
            x: (notFoundScroller.width - width) / 2
            y: (notFoundScroller.contentHeight - height) / 2
            width: Math.min(implicitWidth, notFoundScroller.width - 2 * Tokens.spacingXXLarge)
            height: implicitHeight
            spacing: 0

            AppIcon {
                name: "error_outline"
                color: KitPalette.color("notFoundIcon")
                size: 80
                Layout.alignment: Qt.AlignHCenter
            }
            Item { implicitHeight: 24 }
            Label {
                text: "页面未找到"
                font.pixelSize: Tokens.fontSizeDisplay
                font.bold: true
                color: KitPalette.color("notFoundTitle")
                Layout.alignment: Qt.AlignHCenter
            }
            Item { implicitHeight: 12 }
            Label {
                text: "抱歉，您访问的页面不存在"
                font.pixelSize: Tokens.fontSizeMedium
                color: KitPalette.color("notFoundMessage")
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                Layout.preferredWidth: Math.min(implicitWidth, root.width - 2 * Tokens.spacingXXLarge)
                Layout.alignment: Qt.AlignHCenter
            }
            Item { implicitHeight: 48 }
            // A raised button: it stands on a soft shadow of its own.
            Item {
                implicitWidth: homeButton.implicitWidth
                implicitHeight: homeButton.implicitHeight
                Layout.alignment: Qt.AlignHCenter
                ShadowOf {
                    target: homeButton
                    shadow: KitStyle.standardShadow(Tokens.dark)
                    cornerRadius: Tokens.radiusPill
                }
                KitButton {
                    id: homeButton
                    objectName: "homeButton"
                    anchors.fill: parent
                    iconName: "home"
                    text: "返回首页"
                    leftPadding: Tokens.spacingXXLarge
                    rightPadding: Tokens.spacingXXLarge
                    topPadding: Tokens.spacingMedium
                    bottomPadding: Tokens.spacingMedium
                    onClicked: state.goHome()
                }
            }
            Item { implicitHeight: 16 }
            KitButton {
                objectName: "backButton"
                text: "返回上一页"
                kind: "text"
                Layout.alignment: Qt.AlignHCenter
                onClicked: state.goBack()
            }
        }
    }
}
