import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// A modal dialog in the kit's look: a rounded card on the popup colour with its title in bold;
// its actions go in `footer` as KitButtons.
Dialog {
    id: root

    modal: true
    // Holds the keys while open: Escape closes it instead of reaching the page below.
    focus: true
    padding: Tokens.spacingXLarge
    topPadding: Tokens.spacingMedium

    background: Rectangle {
        radius: Tokens.radiusXLarge
        color: Tokens.popup
    }
    header: Text {
        text: root.title
        textFormat: Text.PlainText
        visible: root.title.length > 0
        topPadding: Tokens.spacingXLarge
        leftPadding: Tokens.spacingXLarge
        rightPadding: Tokens.spacingXLarge
        wrapMode: Text.Wrap
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.Bold
        color: Tokens.text
    }
}
