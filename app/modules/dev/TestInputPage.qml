import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dev

// "测试输入": a bare field and a button for trying text input; both only write log lines, and the
// field's lines give the length of the text, never the text.
AppPage {
    id: root

    required property RouteContext route
    // The page has no controller of its own.
    property QtObject controller: null

    title: "测试输入"
    appBar.objectName: "title"
    appBar.barStyle: "simple"

    MouseArea {
        anchors.fill: parent
        onClicked: root.forceActiveFocus()
    }
    Column {
        anchors.top: parent.top
        anchors.topMargin: Tokens.spacingLarge
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(parent.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthNarrow)
        spacing: Tokens.spacingLarge
        Text {
            text: "测试输入框"
            textFormat: Text.PlainText
            color: Tokens.text
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
        }
        TextField {
            id: field
            objectName: "testInput"
            width: parent.width
            placeholderText: "请输入内容"
            color: Tokens.text
            placeholderTextColor: Tokens.secondaryText
            font.family: Tokens.fontFamily
            leftPadding: Tokens.spacingMedium
            rightPadding: Tokens.spacingMedium
            // Outlined, on the page's own background in either theme.
            background: Rectangle {
                implicitHeight: 48
                radius: Tokens.radiusSmall
                color: "transparent"
                border.width: Tokens.borderWidth
                border.color: field.activeFocus ? Tokens.primary : Tokens.border
            }
            onTextChanged: DevInputLog.changed(field.text)
        }
        KitButton {
            objectName: "testSubmit"
            text: "提交"
            onClicked: DevInputLog.submitted()
        }
    }
}
