import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// A multi-line field of a feedback sheet: grows to six lines, then scrolls; at most `limit`
// characters, with a counter; the border takes the sheet's accent colour while focused.
ColumnLayout {
    id: root

    property alias text: area.text
    property alias placeholderText: area.placeholderText
    property int limit: 500
    property color accent: Tokens.primary
    readonly property alias area: area

    spacing: Tokens.spacingTiny

    ScrollView {
        id: scroller
        Layout.fillWidth: true
        Layout.preferredHeight: Math.min(area.implicitHeight, 6 * area.font.pixelSize * 1.5 + area.topPadding + area.bottomPadding)
        TextArea {
            id: area
            wrapMode: TextEdit.Wrap
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
            color: Tokens.text
            placeholderTextColor: Tokens.secondaryText
            // The style draws the hint one line per line and cuts what does not fit with an
            // ellipsis (on a phone, and more so at a large text size): it wraps inside the box.
            Component.onCompleted: {
                for (let i = 0; i < area.children.length; ++i) {
                    const hint = area.children[i] as Text
                    if (hint && hint.text === area.placeholderText) {
                        hint.elide = Text.ElideNone
                        hint.wrapMode = Text.Wrap
                    }
                }
            }
            background: Rectangle {
                radius: Tokens.radiusMedium
                color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.materialNeutralFaint
                border.width: area.activeFocus ? 2 : 1
                border.color: area.activeFocus ? root.accent : (Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.border)
            }
            // At the limit what was just typed or pasted (the characters before the cursor) is
            // dropped, not the end of the text; text set from outside is cut at the end.
            onTextChanged: {
                const excess = area.length - root.limit
                if (excess <= 0)
                    return
                const start = area.cursorPosition - excess
                if (start >= 0)
                    area.remove(start, area.cursorPosition)
                else
                    area.remove(root.limit, area.length)
            }
            // The box keeps the caret inside itself; the sheet's column follows it too, for a box
            // that grows below a short window.
            CaretFollower {
                field: area
                margin: Tokens.spacingMedium
            }
        }
    }
    Text {
        Layout.alignment: Qt.AlignRight
        text: area.length + "/" + root.limit
        font.pixelSize: Tokens.fontSizeCaption
        font.family: Tokens.fontFamily
        color: Tokens.secondaryText
    }
}
