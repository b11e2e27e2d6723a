pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.ListeningTraining

// Building the answer from its own letters, shuffled: one slot per character, one tile per
// character (spaces and marks too); a used tile dims and ignores taps.
OptimizedFrostedGlass {
    id: root
    objectName: "letterSelectionInput"

    required property ListeningTrainingController controller

    readonly property bool submitted: root.controller.isAnswerSubmitted

    padding: Tokens.spacingLarge
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    visible: root.controller.isTraining

    LetterSelectionState {
        id: letters
        controller: root.controller
    }

    // How many cells of a width fit in one line of the card: the slots and the tiles wrap onto
    // further lines, each line centred on its own.
    function perLine(cell: real, gap: real): int {
        return Math.max(1, Math.floor((column.width + gap) / (cell + gap)))
    }

    component SmallButton: Rectangle {
        id: small
        required property string icon
        required property string label
        required property color tint
        signal tapped()
        implicitWidth: smallRow.implicitWidth + 16
        implicitHeight: 30
        radius: height / 2
        color: Tokens.alpha(small.tint, 0.1)
        Row {
            id: smallRow
            anchors.centerIn: parent
            spacing: 4
            ListeningIcon { name: small.icon; size: 16; color: small.tint }
            Text {
                text: small.label
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeCaption
                color: small.tint
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: small.tapped()
        }
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: Tokens.spacingMedium
        // The title and the two buttons side by side while they fit in the card, the buttons on a
        // line of their own under the title otherwise (large text on a phone).
        GridLayout {
            id: header
            readonly property bool oneLine: headerTitle.implicitWidth + headerButtons.implicitWidth + 6 <= column.width
            Layout.fillWidth: true
            columns: header.oneLine ? 2 : 1
            columnSpacing: 6
            rowSpacing: Tokens.spacingSmall
            RowLayout {
                id: headerTitle
                Layout.fillWidth: true
                spacing: 6
                ListeningIcon { name: "spellcheck"; size: 20; color: Tokens.primary }
                Text {
                    objectName: "letterSelectionTitle"
                    Layout.fillWidth: true
                    text: "顺序拼写"
                    wrapMode: Text.Wrap
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: Tokens.text
                }
            }
            RowLayout {
                id: headerButtons
                Layout.alignment: Qt.AlignRight | Qt.AlignVCenter
                visible: !root.submitted
                spacing: 6
                SmallButton {
                    objectName: "resetLetters"
                    icon: "refresh"
                    label: "重置"
                    tint: Tokens.primary
                    onTapped: letters.clearAllSelections()
                }
                SmallButton {
                    objectName: "deleteLetter"
                    icon: "backspace"
                    label: "删除"
                    tint: ListeningStyle.wrong
                    onTapped: letters.removeLastLetter()
                }
            }
        }
        Column {
            id: slotLines
            objectName: "letterSlots"
            readonly property int perLine: root.perLine(34, 6)
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: Math.ceil(letters.slotCount / slotLines.perLine)
                delegate: Row {
                    id: slotLine
                    required property int index
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    spacing: 6
                    Repeater {
                        model: Math.min(slotLines.perLine, letters.slotCount - slotLine.index * slotLines.perLine)
                        delegate: Rectangle {
                            id: slot
                            required property int index
                            readonly property int at: slotLine.index * slotLines.perLine + slot.index
                            readonly property bool filled: slot.at < letters.selected.length
                            objectName: "slot_" + slot.at
                            width: 34
                            height: 40
                            radius: Tokens.radiusSmall
                            color: slot.filled ? Tokens.alpha(Tokens.primary, 0.15) : "transparent"
                            border.width: 1.5
                            border.color: slot.filled ? Tokens.primary : Tokens.border
                            Text {
                                anchors.centerIn: parent
                                text: slot.filled ? letters.selected[slot.at] : ""
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeHeadline
                                font.bold: true
                                color: Tokens.primary
                            }
                        }
                    }
                }
            }
        }
        Column {
            id: poolLines
            objectName: "letterPool"
            readonly property int perLine: root.perLine(42, 8)
            Layout.fillWidth: true
            visible: !root.submitted
            spacing: 8
            Repeater {
                model: Math.ceil(letters.pool.length / poolLines.perLine)
                delegate: Row {
                    id: poolLine
                    required property int index
                    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                    spacing: 8
                    Repeater {
                        model: Math.min(poolLines.perLine, letters.pool.length - poolLine.index * poolLines.perLine)
                        delegate: Rectangle {
                            id: tile
                            required property int index
                            readonly property int at: poolLine.index * poolLines.perLine + tile.index
                            // Reads the placed positions so that it follows them.
                            readonly property bool used: letters.usedIndices.length >= 0 && letters.isUsed(tile.at)
                            objectName: "tile_" + tile.at
                            width: 42
                            height: 46
                            radius: Tokens.radiusMedium
                            color: Tokens.card
                            border.width: 1
                            border.color: Tokens.border
                            opacity: tile.used ? 0.2 : 1
                            Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
                            Text {
                                objectName: "tileLetter"
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: letters.pool[tile.at] ?? ""
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeDisplay
                                font.bold: true
                                color: Tokens.text
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !tile.used
                                onClicked: letters.selectLetter(tile.at)
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "spellingBanner"
            Layout.fillWidth: true
            visible: root.submitted && root.controller.isAnswerCorrect
            implicitHeight: 40
            radius: Tokens.radiusMedium
            color: Tokens.alpha(ListeningStyle.right, 0.12)
            Row {
                anchors.centerIn: parent
                spacing: 6
                ListeningIcon { name: "stars"; size: 18; color: ListeningStyle.right }
                Text {
                    text: "拼写完全正确！"
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.bold: true
                    color: ListeningStyle.right
                }
            }
        }
    }
}
