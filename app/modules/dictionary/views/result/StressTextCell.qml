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
    font.underline: true
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    wrapMode: Text.Wrap

    TapHandler {
        onTapped: root.tapped(root.form)
    }
    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
}
