pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup

// The Russian word behind a tap face: a tap shows it with its transcription and stress, a tap
// beside the word hides it again; tapping the word itself opens the look-up sheet.
Item {
    id: root
    objectName: "hiddenRussian"

    required property string word
    property string pronunciation: ""

    property bool revealed: false

    implicitHeight: Math.max(hidden.implicitHeight, shown.implicitHeight) + 2 * Tokens.spacingMedium

    MouseArea {
        objectName: "hiddenRussianArea"
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: root.revealed = !root.revealed
    }

    QuickReviewTapHint {
        id: hidden
        anchors.centerIn: parent
        text: "点击查看俄语单词"
        // Fades out as what it hides fades in, and back.
        opacity: root.revealed ? 0 : 1
        visible: !root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
    }

    ColumnLayout {
        id: shown
        anchors.centerIn: parent
        // No wider than the face: a long word breaks into centred lines inside it.
        width: Math.min(shown.implicitWidth, root.width)
        spacing: Tokens.spacingSmall
        // Fades in over the hint, and out again under it.
        opacity: root.revealed ? 1 : 0
        visible: root.revealed || opacity > 0
        Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }

        ClickableWord {
            objectName: "revealedWord"
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width
            word: root.word
            font.pixelSize: 36
            font.bold: true
            font.family: Tokens.fontFamily
            onTapped: tappedWord => WordQueryBottomSheetManager.open(tappedWord)
        }
        QuickReviewTranscriptionChip {
            visible: root.pronunciation.length > 0
            Layout.alignment: Qt.AlignHCenter
            pronunciation: root.pronunciation
        }
        // Built on reveal only (the stress is looked up for the word shown), and kept while the
        // face fades out.
        LayoutRepeater {
            model: root.revealed || shown.opacity > 0 ? 1 : 0
            delegate: WordStressWidget {
                objectName: "revealedStress"
                Layout.alignment: Qt.AlignHCenter
                word: root.word
                fontSize: 13
                displayStyle: "minimal"
                alignment: Qt.AlignHCenter
            }
        }
    }
}
