import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// One word as a tappable label, centred in a small transparent box (4 left and right, 2 above
// and below). The word is shown as written; `tapped` hands it on without stress marks.
Item {
    id: root

    required property string word
    property font font: Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeBody })
    // "transparent" stands for a style without a colour.
    property color color: "transparent"
    property bool highlight: false
    property bool underline: false

    signal tapped(string word)

    readonly property bool hasStyleColor: root.color.a > 0
    readonly property color wordColor: root.highlight ? Tokens.primary
                                                      : root.hasStyleColor ? root.color
                                                                           : (Tokens.dark ? "white" : Tokens.alpha("black", 0.87))
    readonly property color underlineColor: root.highlight ? Tokens.primary
                                                           : root.hasStyleColor ? root.color : Tokens.materialNeutral

    implicitWidth: label.implicitWidth + 8
    implicitHeight: label.implicitHeight + 4

    Text {
        id: label
        objectName: "clickableWordLabel"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, root.width - 8)
        text: root.word
        font.family: WordWidgetRules.hasCyrillic(root.word) ? WordWidgetRules.russianFont(root.font).family : root.font.family
        font.pixelSize: root.font.pixelSize > 0 ? root.font.pixelSize : Tokens.fontSizeBody
        font.weight: root.font.weight
        font.italic: root.font.italic
        font.letterSpacing: root.font.letterSpacing
        color: root.wordColor
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
    }
    Rectangle {
        objectName: "clickableWordUnderline"
        visible: root.underline
        x: label.x
        y: label.y + label.baselineOffset + 2
        width: label.width
        height: 1
        color: root.underlineColor
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.tapped(WordWidgetRules.tapped("ClickableWord", root.word))
    }
}
