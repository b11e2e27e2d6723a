import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dictionary
import Zorkamo.WordWidgets

// One tappable form of an inflection table, shown with its stress once the stress service knows
// it; the tap hands on the form as the table has it.
Text {
    id: root

    required property string form

    signal tapped(string form)

    StressTextCellModel {
        id: stress
        text: root.form
    }

    text: stress.displayText
    color: Tokens.primary
    // The Chinese face places a stress mark over the following letter: Russian forms take the
    // Russian face.
    font.family: WordWidgetRules.russianFontFamily
    font.pixelSize: Tokens.fontSizeSmall
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap

    // The underline: the same form drawn underlined at 40 % under the form itself, so that the
    // line shows at 40 % and the letters in the full colour (on every line the form wraps to).
    Text {
        z: -1
        anchors.fill: parent
        textFormat: Text.PlainText
        text: root.text
        color: Tokens.alpha(Tokens.primary, 0.4)
        font.family: root.font.family
        font.pixelSize: root.font.pixelSize
        font.underline: true
        horizontalAlignment: root.horizontalAlignment
        verticalAlignment: root.verticalAlignment
        wrapMode: root.wrapMode
    }

    TapHandler {
        onTapped: root.tapped(root.form)
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
