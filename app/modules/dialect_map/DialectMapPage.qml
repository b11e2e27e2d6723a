import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.DialectMap

// The dialect map lives in the web version: this page asks the browser to open it, closes itself
// once that was asked, and offers a button for another attempt when nothing opened.
Rectangle {
    id: root
    objectName: "dialectMapPage"

    required property DialectMapController controller
    required property RouteContext route

    color: "black"

    DialectMapPageState {
        id: pageState
        route: root.route
    }

    // The first attempt follows the page's first frame, so the holding page is seen while the
    // browser is asked.
    Connections {
        id: firstFrame
        property bool pending: true
        target: root.Window.window
        enabled: firstFrame.pending
        function onFrameSwapped() {
            firstFrame.pending = false
            pageState.openOnceBuilt()
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            objectName: "appBar"
            Layout.fillWidth: true
            title: "俄语方言地图"
        }

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Centred; on a window too short for it, it scrolls from its top.
            Flickable {
                id: openingScroller
                objectName: "openingScroller"
                anchors.fill: parent
                contentWidth: width
                contentHeight: Math.max(height, openingColumn.implicitHeight + 2 * Tokens.spacingLarge)
                interactive: openingScroller.contentHeight > openingScroller.height
                boundsBehavior: Flickable.StopAtBounds
                clip: true

                ColumnLayout {
                    id: openingColumn
                    objectName: "openingContent"
                    x: (openingScroller.width - width) / 2
                    y: (openingScroller.contentHeight - height) / 2
                    width: Math.min(parent.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
                    spacing: Tokens.spacingXLarge

                    LoadingAnimation {
                        objectName: "loadingAnimation"
                        Layout.alignment: Qt.AlignHCenter
                        size: 2
                    }
                    Text {
                        objectName: "openingText"
                        Layout.alignment: Qt.AlignHCenter
                        text: "正在打开网页版本..."
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                        font.family: Tokens.fontFamily
                        color: "white"
                    }
                    Text {
                        objectName: "openingNote"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "桌面端将自动在浏览器中打开网页版本。\n如果未自动打开，请点击下方按钮。"
                        font.pixelSize: Tokens.fontSizeMedium
                        font.family: Tokens.fontFamily
                        lineHeight: 1.3
                        color: Tokens.alpha("white", 0.75)
                    }
                    Rectangle {
                        objectName: "openWebButton"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: buttonRow.implicitWidth + 2 * Tokens.spacingXLarge
                        implicitHeight: Tokens.buttonHeight
                        radius: Tokens.radiusMedium
                        color: Tokens.primary
                        Row {
                            id: buttonRow
                            anchors.centerIn: parent
                            spacing: Tokens.spacingSmall
                            KitIcon {
                                anchors.verticalCenter: parent.verticalCenter
                                name: "globe"
                                size: 20
                                color: "white"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: "打开网页版本"
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                                color: "white"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: pageState.openWebVersion()
                        }
                    }
                }
            }
        }
    }
}
