import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The entry's main definition card: part of speech, copy and report, the headword with its
// transcription and translation, the play and favourite buttons, the word in handwriting.
Rectangle {
    id: root

    required property DictionaryResultViewModel model
    required property DictionaryController controller
    property bool ignoreTogglingFavorite: false
    property bool narrow: false

    signal reportRequested()

    readonly property bool favorited: root.controller !== null && root.controller.isFavorited
    readonly property bool checking: root.controller !== null && root.controller.isCheckingFavorite
    readonly property bool toggling: !root.ignoreTogglingFavorite && root.controller !== null && root.controller.isTogglingFavorite

    radius: root.narrow ? Tokens.radiusMedium : Tokens.radiusLarge
    color: Tokens.card
    border.color: Tokens.border
    border.width: 1
    clip: true
    implicitHeight: column.implicitHeight + 2 * column.anchors.margins

    component SquareButton: Rectangle {
        id: square
        required property string icon
        signal clicked()
        implicitWidth: 32
        implicitHeight: 32
        radius: Tokens.radiusSmall
        color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.08)
        ResultIcon { anchors.centerIn: parent; name: square.icon; size: 18 }
        TapHandler { onTapped: square.clicked() }
    }

    Rectangle {
        width: 160
        height: 160
        radius: height / 2
        x: root.width - 100
        y: -80
        color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.05)
    }

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.narrow ? Tokens.spacingLarge : Tokens.spacingXLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Rectangle {
                objectName: "partOfSpeechChip"
                visible: root.model.hasPartOfSpeech
                radius: Tokens.radiusSmall
                color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
                implicitWidth: posText.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: posText.implicitHeight + Tokens.spacingSmall
                Text {
                    id: posText
                    anchors.centerIn: parent
                    textFormat: Text.PlainText
                    text: root.model.partOfSpeech
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeLabel
                    font.weight: Font.Medium
                }
            }
            Item { Layout.fillWidth: true }
            SquareButton {
                objectName: "copyAllButton"
                icon: "copy"
                onClicked: root.controller.copyAll()
            }
            SquareButton {
                objectName: "reportButton"
                icon: "report"
                onClicked: root.reportRequested()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                TextEdit {
                    objectName: "headword"
                    Layout.fillWidth: true
                    text: root.model.headword
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: 30
                    font.bold: true
                }
                TextEdit {
                    objectName: "transcription"
                    Layout.fillWidth: true
                    visible: root.model.transcriptionLine.length > 0
                    text: root.model.transcriptionLine
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Tokens.secondaryText
                    font.family: DictionaryResultRules.transcriptionFamily
                    font.pixelSize: Tokens.fontSizeMedium
                }
                TextEdit {
                    objectName: "translation"
                    Layout.fillWidth: true
                    text: root.model.translation
                    readOnly: true
                    selectByMouse: true
                    wrapMode: TextEdit.Wrap
                    color: Tokens.text
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeHeadline
                }
            }
            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                spacing: Tokens.spacingMedium
                AudioPlayButton {
                    objectName: "headwordPlay"
                    Layout.alignment: Qt.AlignHCenter
                    size: 40
                    // A tap is for the word shown when it came: another look-up during the press
                    // says nothing.
                    speaksFor: root.model.headword
                    onPressed: ResultPronunciation.play(root.model.headword)
                }
                Rectangle {
                    id: favorite
                    objectName: "favoriteButton"
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: 40
                    implicitHeight: 40
                    radius: Tokens.radiusIconBox
                    readonly property color tint: root.favorited ? "#FF4D8D" : Tokens.materialNeutral
                    color: Qt.rgba(favorite.tint.r, favorite.tint.g, favorite.tint.b, 0.12)
                    BusyIndicatorDots {
                        anchors.centerIn: parent
                        visible: root.checking
                        dotColor: favorite.tint
                    }
                    ResultIcon {
                        objectName: "favoriteHeart"
                        anchors.centerIn: parent
                        visible: !root.checking
                        name: root.favorited ? "heart" : "heartOutline"
                        color: favorite.tint
                        size: 22
                    }
                    TapHandler {
                        onTapped: {
                            if (!root.checking && !root.toggling)
                                root.controller.toggleFavoriteEntry()
                        }
                    }
                }
            }
        }

        SimpleHandwritingWidget {
            Layout.fillWidth: true
            visible: root.model.isRussianWord
            text: root.model.russianWord
            fontSize: 18
        }
    }
}
