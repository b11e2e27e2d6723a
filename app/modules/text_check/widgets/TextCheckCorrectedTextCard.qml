import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The corrected text, selectable, with a copy button; shown even when the text is empty.
TextCheckCard {
    id: root

    required property TextCheckController controller
    readonly property var result: root.controller.result
    readonly property string corrected: root.result.correctedText ?? ""

    objectName: "correctedCard"

    RowLayout {
        Layout.fillWidth: true
        Text {
            Layout.fillWidth: true
            text: "智能修正"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        UnifiedAppBarButton {
            objectName: "copyCorrectedButton"
            icon: "content_copy"
            iconFamily: "Material Icons"
            tooltip: "复制"
            onPressed: TextCheckPageRules.copyText(root.corrected, "已复制修正后的文本")
        }
    }
    TextEdit {
        objectName: "correctedText"
        Layout.fillWidth: true
        text: root.corrected
        textFormat: TextEdit.PlainText
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.family: Tokens.russianFontFamily
    }
}
