import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Home

// The quote of the day: the Russian saying between quotation marks in Georgia, its Chinese
// translation and the author; a tap speaks the Russian text.
Rectangle {
    id: root

    required property FeedsController controller
    // A DailyQuote: author, russian, chinese.
    required property var quote
    readonly property var stops: FeedsStyle.quoteGradient(Tokens.dark)
    readonly property color ink: FeedsStyle.quoteText(Tokens.dark)
    readonly property color accent: FeedsStyle.quoteAccent(Tokens.dark)

    implicitHeight: content.implicitHeight + 2 * Tokens.spacingXLarge
    radius: Tokens.radiusXLarge
    gradient: Gradient {
        orientation: Gradient.Horizontal
        GradientStop { position: 0; color: root.stops[0] }
        GradientStop { position: 1; color: root.stops[1] }
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        anchors.margins: Tokens.spacingXLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            AppIcon {
                name: "format_quote"
                color: root.accent
                size: Tokens.fontSizeHeadline
            }
            Item { Layout.fillWidth: true }
            Text {
                text: "DAILY QUOTE"
                textFormat: Text.PlainText
                color: root.accent
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.Bold
                font.letterSpacing: 1.5
            }
        }
        Text {
            objectName: "quoteRussian"
            Layout.fillWidth: true
            text: "“" + root.quote.russian + "”"
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.ink
            font.family: "Georgia"
            font.pixelSize: Tokens.fontSizeTitle
            font.italic: true
        }
        Text {
            objectName: "quoteChinese"
            Layout.fillWidth: true
            text: root.quote.chinese
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: root.ink
            opacity: 0.8
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: Tokens.spacingSmall
            Rectangle {
                implicitWidth: author.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: author.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(root.accent, 0.15)
                Text {
                    id: author
                    anchors.centerIn: parent
                    text: root.quote.author
                    textFormat: Text.PlainText
                    color: root.accent
                    font.family: Tokens.russianFontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                }
            }
            AppIcon {
                name: "volume_up"
                color: root.accent
                size: Tokens.fontSizeBody
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        onClicked: root.controller.speakQuote(root.quote.russian)
    }
}
