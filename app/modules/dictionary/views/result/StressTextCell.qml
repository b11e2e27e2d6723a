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

    // The size the table gives its forms; the window's text scale enlarges both texts from it.
    readonly property int formPixelSize: Tokens.fontSizeSmall

    text: stress.displayText
    color: Tokens.primary
    // The Chinese face places a stress mark over the following letter: Russian forms take the
    // Russian face.
    font.family: WordWidgetRules.russianFontFamily
    font.pixelSize: root.formPixelSize
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap

    // The underline: the same form drawn underlined at 40 % under the form itself, so that the
    // line shows at 40 % and the letters in the full colour (on every line the form wraps to). It
    // takes the form's size before the text scale, not the scaled one, which the scale would
    // enlarge a second time.
    Text {
        z: -1
        anchors.fill: parent
        textFormat: Text.PlainText
        text: root.text
        color: Tokens.alpha(Tokens.primary, 0.4)
        font.family: root.font.family
        font.pixelSize: root.formPixelSize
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
