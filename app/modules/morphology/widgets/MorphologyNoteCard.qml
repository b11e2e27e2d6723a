import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// A card of one analysis that shows its header and a line: the adjective, conjugation and
// comprehensive-changes cards and the note for invariable words.
OptimizedFrostedGlass {
    id: root

    required property string icon
    required property color accent
    required property string title
    required property string subtitle
    required property string note
    property bool noteItalic: false
    property bool centredNote: true
    property bool tinted: false
    // A plain rounded card: the theme's opaque card fill in place of the glass.
    property bool plain: false

    color: root.tinted ? Tokens.alpha(root.accent, 0.12) : root.plain ? Tokens.card : Surfaces.glassFill(Tokens.dark)
    highlight: !root.plain
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Rectangle {
                implicitWidth: Tokens.controlSize
                implicitHeight: Tokens.controlSize
                radius: Tokens.radiusMedium
                color: Tokens.alpha(root.accent, 0.15)
                AppIcon {
                    objectName: "icon"
                    anchors.centerIn: parent
                    name: root.icon
                    size: Tokens.iconSizeMedium
                    color: root.accent
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                visible: root.title.length > 0
                Text {
                    Layout.fillWidth: true
                    text: root.title
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Text {
                    objectName: "cardSubtitle"
                    Layout.fillWidth: true
                    visible: root.subtitle.length > 0
                    text: root.subtitle
                    wrapMode: Text.Wrap
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: WordWidgetRules.russianFontFamily
                }
            }
            Text {
                objectName: "cardNote"
                visible: root.title.length === 0
                Layout.fillWidth: true
                text: root.note
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
            }
        }
        Text {
            objectName: "cardLine"
            visible: root.title.length > 0 && root.note.length > 0
            Layout.fillWidth: true
            horizontalAlignment: root.centredNote ? Text.AlignHCenter : Text.AlignLeft
            text: root.note
            wrapMode: Text.Wrap
            opacity: root.noteItalic ? 0.6 : 1
            color: root.centredNote ? Tokens.secondaryText : Tokens.text
            font.italic: root.noteItalic
            font.pixelSize: Tokens.fontSizeSmall
            font.family: WordWidgetRules.russianFontFamily
        }
    }
}
