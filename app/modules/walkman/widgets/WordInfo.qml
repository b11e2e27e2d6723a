pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Walkman

// The current word's card: the word, its transcription, the meaning and the example with its
// translation. Fades out (keeping its place and its tap) when the settings hide the word.
Item {
    id: root

    required property WalkmanController controller
    property bool largeLayout: false
    // A tap anywhere on the card.
    signal tap()

    readonly property var word: root.controller.currentWordView
    readonly property var metrics: root.controller.layoutMetrics(root.largeLayout)
    readonly property bool hasWord: root.controller.hasCurrentWord
    readonly property bool hasPronunciation: root.hasWord && (root.word.pronunciation ?? "") !== ""
    readonly property bool hasExample: root.hasWord && (root.word.examples ?? "") !== ""
    readonly property bool hasExampleTranslation: root.hasExample && (root.word.exampleTranslation ?? "") !== ""

    implicitHeight: root.hasWord ? card.implicitHeight : 0
    visible: root.hasWord

    Rectangle {
        id: card
        objectName: "wordInfoCard"
        width: root.width
        implicitHeight: column.implicitHeight + 2 * root.metrics.cardPadding
        radius: root.metrics.cardRadius
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        opacity: root.controller.showWordInfo ? 1 : 0
        Behavior on opacity {
            NumberAnimation { duration: Tokens.durationShort }
        }

        MouseArea {
            anchors.fill: parent
            enabled: root.hasWord
            onClicked: root.tap()
        }

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: root.metrics.cardPadding
            spacing: 0

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: hint.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: hint.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.1)
                Row {
                    id: hint
                    anchors.centerIn: parent
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        objectName: "detailHintIcon"
                        anchors.verticalCenter: parent.verticalCenter
                        name: "touch_app"
                        size: Tokens.fontSizeSmall
                        color: Tokens.primary
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: "点击查看详情"
                        textFormat: Text.PlainText
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeCaption
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }
            }

            Text {
                id: wordText
                objectName: "wordText"
                Layout.fillWidth: true
                Layout.topMargin: root.largeLayout ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                text: root.word.word ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Tokens.primary
                font.pixelSize: root.metrics.wordSize
                font.bold: true
                font.letterSpacing: 1.2
                font.family: Tokens.russianFontFamily
                lineHeight: 1.1

                // A soft glow under the word: the word in the primary colour, 4 below it, blurred 12.
                BlurredText {
                    id: glow
                    objectName: "wordGlow"
                    z: -1
                    x: -glow.margin
                    y: 4 - glow.margin
                    width: wordText.width + 2 * glow.margin
                    height: wordText.height + 2 * glow.margin
                    text: wordText.text
                    font: wordText.font
                    color: Tokens.alpha(Tokens.primary, 0.3)
                    blur: 12
                }
            }

            Text {
                id: pronunciationText
                objectName: "pronunciationText"
                visible: root.hasPronunciation
                Layout.fillWidth: true
                Layout.topMargin: root.largeLayout ? Tokens.spacingMedium : Tokens.spacingSmall
                text: root.hasPronunciation ? "[" + root.word.pronunciation + "]" : ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                // A long word's transcription breaks into centred lines inside the card.
                wrapMode: Text.Wrap
                // Slate grey, lighter in the dark theme.
                color: Tokens.dark ? "#94A3B8" : "#64748B"
                font.pixelSize: root.metrics.pronunciationSize
                font.weight: Font.Medium
                // The handwriting face where it has the letters; a transcription's IPA letters
                // it lacks are drawn in the transcription face.
                font.family: Tokens.familyCovering("MarckScript", pronunciationText.text)
            }

            Text {
                objectName: "translationText"
                Layout.fillWidth: true
                Layout.topMargin: root.largeLayout ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                text: root.word.translation ?? ""
                textFormat: Text.PlainText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: root.metrics.translationSize
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
                lineHeight: 1.4
            }

            Rectangle {
                objectName: "exampleBox"
                visible: root.hasExample
                Layout.fillWidth: true
                Layout.topMargin: root.largeLayout ? Tokens.spacingHuge : Tokens.spacingXXLarge
                implicitHeight: exampleColumn.implicitHeight + 2 * Tokens.spacingLarge
                radius: root.metrics.exampleRadius
                color: Tokens.alpha(Tokens.secondary, 0.08)

                ColumnLayout {
                    id: exampleColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingSmall

                    Row {
                        objectName: "exampleHeader"
                        spacing: Tokens.spacingTiny
                        AppIcon {
                            anchors.verticalCenter: parent.verticalCenter
                            name: "format_quote"
                            size: Tokens.iconSizeSmall
                            color: Tokens.secondary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "例句"
                            textFormat: Text.PlainText
                            color: Tokens.secondary
                            font.bold: true
                            font.letterSpacing: 1.0
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                    Text {
                        objectName: "exampleText"
                        Layout.fillWidth: true
                        text: root.word.examples ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.pixelSize: root.metrics.exampleSize
                        font.family: Tokens.russianFontFamily
                        lineHeight: 1.6
                    }
                    Text {
                        objectName: "exampleTranslationText"
                        visible: root.hasExampleTranslation
                        Layout.fillWidth: true
                        text: root.word.exampleTranslation ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.pixelSize: root.metrics.exampleTranslationSize
                        font.family: Tokens.fontFamily
                        lineHeight: 1.5
                    }
                }
            }
        }
    }
}
