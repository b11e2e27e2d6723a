import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Terms

// A labelled input of the account forms: the label above a rounded box holding the input, with
// an optional icon in front and, for passwords, the eye button that shows or hides the text.
ColumnLayout {
    id: root

    property string label: ""
    property string hint: ""
    property string icon: ""
    property alias text: input.text
    property bool password: false
    property bool revealed: false
    property bool showEye: root.password
    property bool digitsOnly: false
    // An e-mail address: the input method offers its e-mail layout.
    property bool email: false
    property alias input: input
    signal edited(string text)
    signal revealToggled()

    spacing: 6

    Text {
        Layout.leftMargin: Tokens.spacingTiny
        visible: root.label.length > 0
        text: root.label
        font.pixelSize: Tokens.fontSizeLabel
        font.weight: Font.DemiBold
        font.family: Tokens.fontFamily
        color: Tokens.text
    }
    Rectangle {
        Layout.fillWidth: true
        implicitHeight: Screens.isLargeScreen ? 56 : 52
        radius: Tokens.radiusLarge
        color: Tokens.dark ? Tokens.alpha("white", 0.05) : "white"
        border.width: Tokens.borderWidth
        border.color: Tokens.border

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            // The text keeps 16 from the right edge; the eye button sits 12 in.
            anchors.rightMargin: root.showEye ? Tokens.spacingMedium : Tokens.spacingLarge
            spacing: Tokens.spacingSmall
            AccountIcon {
                visible: root.icon.length > 0
                name: root.icon
                size: Tokens.iconSizeMedium
                color: Tokens.secondaryText
            }
            TextField {
                id: input
                Layout.fillWidth: true
                // The text starts at the box's margin, as in the e-mail field beside it.
                leftPadding: 0
                background: null
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Medium
                font.family: Tokens.fontFamily
                echoMode: root.password && !root.revealed ? TextInput.Password : TextInput.Normal
                passwordCharacter: "\u2022"
                validator: root.digitsOnly ? digits : null
                inputMethodHints: root.digitsOnly ? Qt.ImhDigitsOnly : (root.email ? Qt.ImhEmailCharactersOnly : Qt.ImhNone)
                onTextEdited: root.edited(input.text)
                RegularExpressionValidator { id: digits; regularExpression: /[0-9]*/ }
                // The hint: a size smaller than the text and regular, in the faint secondary colour;
                // smaller still where the box is too narrow for it (the code's, beside its send
                // button on a narrow phone).
                Text {
                    objectName: "hint"
                    x: input.leftPadding
                    y: input.topPadding
                    width: input.width - input.leftPadding - input.rightPadding
                    height: input.height - input.topPadding - input.bottomPadding
                    visible: input.length === 0 && input.preeditText.length === 0
                    text: root.hint
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    verticalAlignment: input.verticalAlignment
                    color: Tokens.alpha(Tokens.secondaryText, 0.5)
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: Tokens.fontSizeCaption
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
            Item {
                visible: root.showEye
                implicitWidth: Tokens.iconSizeMedium
                implicitHeight: Tokens.iconSizeMedium
                AccountIcon {
                    objectName: "eye"
                    anchors.fill: parent
                    name: root.revealed ? "visible" : "hidden"
                    size: Tokens.iconSizeMedium
                    color: Tokens.secondaryText
                }
                TapHandler { onTapped: root.revealToggled() }
            }
        }
    }
}
