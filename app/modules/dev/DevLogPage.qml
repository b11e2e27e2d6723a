pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dev

// "日志数据": the whole text of one log file, masked, selectable, with buttons to its top and end;
// the loading box stands in its place while the file is read.
AppPage {
    id: root

    required property DevController controller
    required property RouteContext route

    readonly property string filePath: root.route.argument("filePath") || ""

    title: "日志数据"
    appBar.objectName: "title"
    appBar.barStyle: "simple"

    Component.onCompleted: root.controller.loadLog(root.filePath)

    function scrollToTop() { scroller.scrollTo(0) }
    function scrollToBottom() { scroller.scrollTo(Math.max(0, body.contentHeight - body.height)) }

    Flickable {
        id: body
        objectName: "logBody"
        anchors.fill: parent
        visible: !root.controller.isLoadingLog
        clip: true
        contentWidth: width
        contentHeight: logText.implicitHeight + 2 * Tokens.spacingLarge
        // A drag or flick of the reader's own ends the glide to the top or the end.
        onMovementStarted: scroller.stop()
        NumberAnimation {
            id: scroller
            function scrollTo(y) {
                scroller.from = body.contentY
                scroller.to = y
                scroller.restart()
            }
            target: body
            property: "contentY"
            duration: Tokens.durationMedium
            easing.type: Easing.OutCubic
        }
        TextEdit {
            id: logText
            objectName: "logText"
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: body.width - 2 * Tokens.spacingLarge
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            textFormat: TextEdit.PlainText
            text: root.controller.logText
            color: Tokens.text
            font.family: "monospace"
            font.pixelSize: Tokens.fontSizeSmall
        }
    }

    CustomLoading {
        objectName: "logLoading"
        anchors.centerIn: parent
        visible: root.controller.isLoadingLog
    }

    Column {
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.rightMargin: Tokens.spacingLarge
        anchors.bottomMargin: Tokens.spacingLarge
        spacing: Tokens.spacingMedium
        Repeater {
            model: [{ icon: "arrow_upward", tip: "滚动到顶部", name: "scrollToTop" }, { icon: "arrow_downward", tip: "滚动到底部", name: "scrollToBottom" }]
            delegate: Rectangle {
                id: fab
                required property var modelData
                objectName: fab.modelData.name
                width: Tokens.actionButtonSize
                height: Tokens.actionButtonSize
                radius: Tokens.radiusPill
                color: DevStyle.white
                border.color: Tokens.alpha(Tokens.primary, 0.3)
                border.width: Tokens.borderWidth
                ToolTip.text: fab.modelData.tip
                ToolTip.visible: fabArea.containsMouse
                AppIcon {
                    anchors.centerIn: parent
                    name: fab.modelData.icon
                    size: 24
                    color: Tokens.primary
                }
                MouseArea {
                    id: fabArea
                    anchors.fill: parent
                    hoverEnabled: true
                    onClicked: fab.modelData.name === "scrollToTop" ? root.scrollToTop() : root.scrollToBottom()
                }
            }
        }
    }
}
