import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The overall comment; nothing when it is empty.
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var result: root.controller.result
    readonly property string comment: root.result.overallComment ?? ""

    objectName: "commentCard"
    visible: root.comment.length > 0

    Text {
        text: "总体评价"
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeTitle
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }
    Text {
        objectName: "commentText"
        Layout.fillWidth: true
        text: root.comment
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeBody
        font.family: Tokens.fontFamily
    }
}
