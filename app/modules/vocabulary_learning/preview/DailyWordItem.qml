import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.WordWidgets
import Zorkamo.VocabularyLearning

// One word of the daily preview: the word with its pronunciation, the meaning area (hidden until
// tapped, keeping its place), and the heart, microphone and look-up buttons.
Rectangle {
    id: root
    objectName: "dailyWordItem_" + root.word.id

    // {id, word, translation, pronunciation, pronunciationLabel, partOfSpeech}
    required property var word
    required property bool isDark

    // The microphone: the page opens the recordings of the word.
    signal pronunciationRequested(string wordId, string word)

    readonly property alias wordState: item

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    color: "transparent"

    DailyWordItemState {
        id: item
        wordId: root.word.id
        word: root.word.word
    }
    Component.onCompleted: item.start()

    component ActionButton: Rectangle {
        id: action
        property color tone: Tokens.primary
        property string icon
        signal tapped()
        implicitWidth: 40
        implicitHeight: 40
        radius: Tokens.radiusXLarge
        color: Tokens.alpha(action.tone, 0.1)
        VocabularyIcon {
            anchors.centerIn: parent
            visible: action.icon !== ""
            name: action.icon
            size: 20
            color: action.tone
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: action.tapped()
        }
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        width: root.width - 2 * Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Text {
                objectName: "wordText"
                text: root.word.word
                textFormat: Text.PlainText
                font.family: WordWidgetRules.russianFontFamily
                font.pixelSize: Tokens.fontSizeTitle
                font.bold: true
                color: Tokens.text
            }
            Text {
                objectName: "pronunciationText"
                Layout.fillWidth: true
                visible: root.word.pronunciationLabel !== ""
                text: root.word.pronunciationLabel
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: WordWidgetRules.russianFontFamily
                font.pixelSize: Tokens.fontSizeSmall
                color: Tokens.secondaryText
            }
        }

        // The meaning area: invisible until revealed, the overlay inviting the tap in its place.
        Rectangle {
            objectName: "meaningArea"
            Layout.fillWidth: true
            implicitHeight: meaning.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: root.isDark ? Tokens.alpha("white", 0.05) : Tokens.alpha(Tokens.primary, 0.04)

            ColumnLayout {
                id: meaning
                objectName: "meaningContent"
                x: Tokens.spacingMedium
                y: Tokens.spacingMedium
                width: parent.width - 2 * Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                opacity: item.showMeaning ? 1 : 0

                RowLayout {
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Rectangle {
                        objectName: "partOfSpeechBadge"
                        visible: root.word.partOfSpeech !== ""
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: badge.implicitWidth + Tokens.spacingMedium
                        implicitHeight: badge.implicitHeight + Tokens.spacingTiny
                        radius: Tokens.radiusTiny
                        color: Tokens.alpha(Tokens.primary, 0.12)
                        Text {
                            id: badge
                            anchors.centerIn: parent
                            text: root.word.partOfSpeech
                            textFormat: Text.PlainText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.primary
                        }
                    }
                    Text {
                        objectName: "translationText"
                        Layout.fillWidth: true
                        text: root.word.translation
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.text
                    }
                }
                RowLayout {
                    spacing: Tokens.spacingTiny
                    Text {
                        text: "重音："
                        textFormat: Text.PlainText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                    WordStressWidget {
                        word: root.word.word
                        fontSize: 14
                        displayStyle: "minimal"
                        alignment: Qt.AlignLeft
                    }
                }
            }

            Row {
                objectName: "meaningOverlay"
                anchors.centerIn: parent
                visible: !item.showMeaning
                spacing: Tokens.spacingSmall
                VocabularyIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "touch_app"
                    size: 20
                    color: Tokens.primary
                }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "点击查看词义"
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    color: Tokens.primary
                }
            }
            MouseArea {
                objectName: "meaningTapArea"
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: item.toggleMeaning()
            }
        }

        Row {
            Layout.alignment: Qt.AlignRight
            spacing: Tokens.spacingMedium
            ActionButton {
                objectName: "favoriteButton"
                tone: Tokens.tone("red")
                opacity: item.isProcessing ? 0.5 : 1
                onTapped: item.toggleFavorite()
                HeartIcon {
                    objectName: "favoriteHeart"
                    anchors.centerIn: parent
                    size: 20
                    filled: item.isFavorited
                    color: item.isFavorited ? Tokens.tone("red") : Tokens.secondaryText
                }
            }
            ActionButton {
                objectName: "microphoneButton"
                icon: "mic"
                onTapped: root.pronunciationRequested(root.word.id, root.word.word)
            }
            ActionButton {
                objectName: "lookupButton"
                icon: "search"
                onTapped: item.openDictionary()
            }
        }
    }
}
