import QtQuick
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// How a word is pronounced: its stored pronunciation text and, for Russian with `showIpa`, its
// IPA transcription computed here. Each line centred, the column as small as its content; empty
// when neither line applies. With `maximumWidth` set, a longer line (a phrase's) wraps inside it.
Column {
    id: root

    property string pronunciation: ""
    required property string word
    property string language: "ru"
    property bool showIpa: true
    // A given text style: `styleFont` (pixelSize -1 for none) and `styleColor` ("transparent" for none).
    property bool hasStyle: false
    property font styleFont: Qt.font({ family: "monospace", pixelSize: Tokens.fontSizeBody })
    property color styleColor: "transparent"
    property real maximumWidth: Infinity

    readonly property bool hasPronunciation: root.pronunciation.length > 0
    readonly property bool hasIpa: root.language === "ru" && root.showIpa && root.ipa.length > 0
    readonly property string ipa: WordWidgetRules.convertToIpa(root.word)
    readonly property color themeText: Tokens.text

    spacing: root.hasPronunciation && root.hasIpa ? 8 : 0

    Text {
        objectName: "pronunciationLine"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.maximumWidth)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: root.hasPronunciation
        text: root.pronunciation
        font: WordWidgetRules.transcriptionFont(root.hasStyle ? root.styleFont
                                                              : Qt.font({ family: Tokens.transcriptionFontFamily, pixelSize: Tokens.fontSizeCaption,
                                                                          weight: Font.Medium, letterSpacing: 0.3 }),
                                                root.pronunciation)
        // A given style without a colour keeps the plain text colour; the minimal look fades it.
        color: root.hasStyle ? (root.styleColor.a > 0 ? root.styleColor : root.themeText) : Tokens.alpha(root.themeText, 0.8)
    }
    Text {
        objectName: "ipaLine"
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(implicitWidth, root.maximumWidth)
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        visible: root.hasIpa
        text: root.ipa
        font: WordWidgetRules.transcriptionFont(root.hasStyle
              ? Qt.font({ family: root.styleFont.family, weight: root.styleFont.weight,
                          letterSpacing: root.styleFont.letterSpacing,
                          pixelSize: root.styleFont.pixelSize > 0 ? root.styleFont.pixelSize - 1 : 10 })
              : Qt.font({ family: Tokens.transcriptionFontFamily, pixelSize: Tokens.fontSizeTiny, weight: Font.Medium,
                          letterSpacing: 0.3 }), root.ipa)
        color: root.hasStyle ? (root.styleColor.a > 0 ? Tokens.alpha(root.styleColor, 0.8) : root.themeText)
                             : Tokens.alpha(root.themeText, 0.7)
    }
}
