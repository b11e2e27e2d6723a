pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.WordLearning
import Zorkamo.WordPronunciation
import Zorkamo.Dictionary
import Zorkamo.VocabularyLearning

// The review of a wrongly answered word: its header, meaning, IPA, follow-reading, community
// pronunciations, case government, example and declension, and "继续学习" to step on. Made anew
// for every word.
Item {
    id: root
    objectName: "reviewWrongStage"

    required property ProgressiveLearningController controller

    // The session's current word; the page holds an outgoing card on its own word while it fades.
    property var word: root.controller.currentWord
    readonly property string text: root.word.word ?? ""
    readonly property string wordId: root.word.id ?? ""
    readonly property bool hasWord: root.text.length > 0
    readonly property bool russian: ProgressiveStageRules.hasCyrillic(root.text)

    ColumnLayout {
        objectName: "reviewEmpty"
        visible: !root.hasWord
        anchors.centerIn: parent
        spacing: Tokens.spacingMedium
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "check_circle_outline"
            color: Tokens.alpha(Tokens.primary, 0.5)
            size: Tokens.fontSizeDisplay * 3
        }
        Text {
            text: "没有需要复习的单词"
            textFormat: Text.PlainText
            color: Tokens.secondaryText
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
        }
    }

    Flickable {
        id: scroll
        objectName: "reviewScroll"
        visible: root.hasWord
        anchors.fill: parent
        anchors.bottomMargin: bottomBar.height
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
        ColumnLayout {
            id: column
            // Centred when the window is wider than the column may grow.
            width: Math.min(scroll.width - 2 * Tokens.spacingLarge, Tokens.contentWidthWide)
            x: (scroll.width - width) / 2
            y: Tokens.spacingLarge
            spacing: Tokens.spacingLarge
            Item {
                Layout.fillWidth: true
                implicitHeight: header.implicitHeight
                WordHeaderCard {
                    id: header
                    width: parent.width
                    word: root.text
                    onPlay: root.controller.speakRussian(root.text)
                }
                FavoriteWordButton {
                    x: parent.width - width - Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    wordId: root.wordId
                    word: root.text
                    source: "渐进式学习"
                    size: 36
                }
            }
            InfoCard {
                objectName: "meaningCard"
                icon: "translate"
                title: "释义"
                ColumnLayout {
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        visible: (root.word.partOfSpeech ?? "").length > 0
                        implicitWidth: pos.implicitWidth + 2 * Tokens.spacingSmall
                        implicitHeight: pos.implicitHeight + Tokens.spacingTiny
                        radius: Tokens.radiusSmall
                        color: Tokens.alpha(Tokens.primary, 0.1)
                        Text {
                            id: pos
                            anchors.centerIn: parent
                            text: root.word.partOfSpeech ?? ""
                            textFormat: Text.PlainText
                            color: Tokens.primary
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                        }
                    }
                    Text {
                        objectName: "reviewTranslation"
                        Layout.fillWidth: true
                        text: root.word.translation ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeTitle
                        font.bold: true
                    }
                }
            }
            InfoCard {
                objectName: "reviewIpaCard"
                visible: root.russian
                icon: "language"
                title: "国际音标 (IPA)"
                Text {
                    // A long word's transcription breaks inside the card.
                    width: parent.width
                    wrapMode: Text.Wrap
                    text: root.russian ? ProgressiveStageRules.ipaLine(root.text, root.word.pronunciation ?? "") : ""
                    textFormat: Text.PlainText
                    color: Tokens.secondary
                    font.family: "monospace"
                    font.pixelSize: Tokens.fontSizeTitle
                }
            }
            WordFollowReadingWidget {
                visible: root.russian
                Layout.fillWidth: true
                refText: root.russian ? root.text : ""
                language: "ru"
                onPlayAudio: root.controller.speakRussian(root.text)
            }
            // The learners' pronunciations of the word, when sharing is on.
            LayoutRepeater {
                model: ProgressiveStageRules.sharingOn && root.wordId.length > 0 ? 1 : 0
                delegate: WordPronunciationTab {
                    id: sharing
                    objectName: "reviewPronunciationSharing"
                    Layout.fillWidth: true
                    Layout.maximumHeight: 350
                    Layout.preferredHeight: Math.min(350, sharing.implicitHeight)
                    clip: true
                    wordId: root.wordId
                    word: root.text
                }
            }
            CaseRelationSimpleWidget {
                visible: root.russian && shown
                Layout.fillWidth: true
                word: root.russian ? root.text : ""
                partOfSpeech: root.word.partOfSpeech ?? ""
            }
            InfoCard {
                objectName: "reviewExampleCard"
                visible: (root.word.exampleSentence ?? "").length > 0
                icon: "format_quote"
                title: "例句"
                action: Component {
                    AudioPlayButton {
                        objectName: "reviewExamplePlay"
                        size: 28
                        // A plain speaker on a faint circle of the primary colour.
                        gradientColors: [Tokens.alpha(Tokens.primary, 0.1), Tokens.alpha(Tokens.primary, 0.1)]
                        color: "transparent"
                        iconColor: Tokens.primary
                        onPressed: root.controller.speakRussian(root.word.exampleSentence ?? "")
                    }
                }
                ColumnLayout {
                    width: parent.width
                    spacing: Tokens.spacingSmall
                    Text {
                        Layout.fillWidth: true
                        text: root.word.exampleSentence ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.text
                        font: WordWidgetRules.russianFont(Qt.font({ family: Tokens.fontFamily, pixelSize: Tokens.fontSizeMedium }))
                    }
                    Text {
                        visible: (root.word.exampleTranslation ?? "").length > 0
                        Layout.fillWidth: true
                        text: root.word.exampleTranslation ?? ""
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                    }
                }
            }
            // The declension panel brings its own card.
            Item {
                id: morphologySlot
                objectName: "reviewMorphologyCard"
                visible: root.russian && ProgressiveStageRules.morphologyOn
                Layout.fillWidth: true
                implicitHeight: morphologySlot.childrenRect.height
                Repeater {
                    model: root.russian && ProgressiveStageRules.morphologyOn ? 1 : 0
                    delegate: DeclensionWidget {
                        width: parent ? parent.width : 0
                        word: root.text
                    }
                }
            }
        }
    }

    // The bar's shadow falls upwards over the content.
    ShadowOf {
        visible: bottomBar.visible
        target: bottomBar
        shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.3 : 0.08), x: 0, y: -4, blur: 16, spread: 0})
        cornerRadius: bottomBar.radius
    }
    Rectangle {
        id: bottomBar
        objectName: "reviewBottomBar"
        visible: root.hasWord
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: continueButton.height + 2 * Tokens.spacingMedium
        radius: Tokens.radiusXLarge
        color: Tokens.alpha(Tokens.card, 0.95)
        // Rounded at the top only: the bar stands on the page's bottom edge.
        Rectangle {
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            height: parent.radius
            color: parent.color
        }
        Rectangle {
            id: continueButton
            objectName: "continueButton"
            x: Tokens.spacingLarge
            y: Tokens.spacingMedium
            width: parent.width - 2 * Tokens.spacingLarge
            height: Tokens.buttonHeight
            radius: Tokens.radiusLarge
            color: continueTap.pressed ? Tokens.alpha(Tokens.primary, 0.85) : Tokens.primary
            Row {
                anchors.centerIn: parent
                spacing: Tokens.spacingSmall
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "继续学习"
                    textFormat: Text.PlainText
                    color: "white"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_forward"
                    size: Tokens.fontSizeMedium + 2
                    color: "white"
                }
            }
            TapHandler {
                id: continueTap
                onTapped: root.controller.skip()
            }
        }
    }

    component InfoCard: Rectangle {
        id: info
        required property string icon
        required property string title
        property Component action: null
        default property alias content: infoBody.data

        Layout.fillWidth: true
        implicitHeight: infoColumn.implicitHeight + 2 * Tokens.spacingLarge
        radius: Tokens.radiusXLarge
        color: Tokens.card
        border.width: Tokens.borderWidth
        border.color: Tokens.border
        Item {
            id: infoBox
            anchors.fill: parent
        }
        ShadowOf {
            z: -1
            target: infoBox
            shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.2 : 0.05), x: 0, y: 2, blur: 8, spread: 0})
            cornerRadius: info.radius
        }
        ColumnLayout {
            id: infoColumn
            x: Tokens.spacingLarge
            y: Tokens.spacingLarge
            width: info.width - 2 * Tokens.spacingLarge
            spacing: Tokens.spacingMedium
            RowLayout {
                Layout.fillWidth: true
                AppIcon {
                    name: info.icon
                    color: Tokens.primary
                    size: Tokens.fontSizeBody
                }
                Text {
                    Layout.fillWidth: true
                    text: info.title
                    textFormat: Text.PlainText
                    color: Tokens.secondaryText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                }
                LayoutRepeater {
                    model: info.action ? 1 : 0
                    delegate: info.action
                }
            }
            Item {
                id: infoBody
                Layout.fillWidth: true
                implicitHeight: childrenRect.height
            }
        }
    }
}
