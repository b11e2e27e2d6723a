pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordGames

// The crossword: the clue of the selected word, the 12 by 12 grid (zoom with the wheel or a
// pinch, pan by dragging; on a short window the squares keep a readable size and the grid is
// panned to the rows out of view) and the Russian keyboard. The grid shows what was typed, never the
// answer.
AppPage {
    id: root
    objectName: "crosswordGamePage"

    required property CrosswordGameController controller
    required property RouteContext route

    title: "填词游戏"
    // The score and the new-game button go under the bar where they would cut the title.
    appBar.wrapActions: true

    actions: [
        Rectangle {
            objectName: "scoreChip"
            implicitWidth: scoreText.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: scoreText.implicitHeight + 2 * Tokens.spacingTiny
            radius: Tokens.radiusPill
            color: Tokens.alpha(Tokens.primary, 0.12)
            Text {
                id: scoreText
                anchors.centerIn: parent
                text: "得分: " + root.controller.score
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeSmall
                font.bold: true
                color: Tokens.primary
            }
        },
        UnifiedAppBarButton {
            objectName: "newGameAction"
            icon: "refresh"
            iconFamily: "Material Icons"
            tooltip: "新游戏"
            onPressed: root.controller.restart()
        }
    ]

    // The least room the grid keeps between the clue and the keyboard: five rows of the smallest
    // readable squares (a drag on the board brings in the rows it hides). A window too short for
    // it scrolls the page as one, from the clue.
    // The most keys a row of the keyboard holds.
    readonly property int longestKeyRow: {
        let most = 1
        const rows = root.controller.keyboardRows
        for (let i = 0; i < rows.length; ++i)
            most = Math.max(most, rows[i].length)
        return most
    }
    readonly property int minimumGridRoom: WordGamesStyle.smallestCrosswordCell * 5 + 2 * Tokens.spacingMedium

    Flickable {
        id: body
        objectName: "crosswordBody"
        anchors.fill: parent
        readonly property bool compact: body.height < clueCard.implicitHeight + keyboardCard.implicitHeight
                                        + root.minimumGridRoom + 3 * Tokens.spacingMedium
        interactive: body.compact
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        contentWidth: width
        contentHeight: column.height
        // Back to the top once the whole page fits again.
        onCompactChanged: {
            if (!body.compact)
                body.contentY = 0
        }

        ColumnLayout {
            id: column
            width: body.width
            height: body.compact ? implicitHeight : body.height
            spacing: Tokens.spacingMedium

            Rectangle {
                id: clueCard
                objectName: "clueCard"
                Layout.fillWidth: true
                Layout.margins: Tokens.spacingMedium
                Layout.bottomMargin: 0
                implicitHeight: clueColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                ColumnLayout {
                    id: clueColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    anchors.margins: Tokens.spacingMedium
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        Layout.alignment: Qt.AlignHCenter
                        visible: root.controller.selectedWordIndex < 0
                        name: "touch_app"
                        size: Tokens.fontSizeTitle
                        color: Tokens.secondaryText
                    }
                    Text {
                        Layout.fillWidth: true
                        visible: root.controller.selectedWordIndex < 0
                        horizontalAlignment: Text.AlignHCenter
                        text: "请点击网格中的单词\n然后使用下方键盘输入俄语"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                        color: Tokens.secondaryText
                    }
                    Text {
                        visible: root.controller.selectedWordIndex >= 0
                        text: "当前选中单词"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeCaption
                        color: Tokens.primary
                    }
                    RowLayout {
                        visible: root.controller.selectedWordIndex >= 0
                        Layout.fillWidth: true
                        Text {
                            objectName: "clueText"
                            Layout.fillWidth: true
                            text: root.controller.clue
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTitle
                            font.bold: true
                            color: Tokens.text
                        }
                        Rectangle {
                            implicitWidth: lengthLabel.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: lengthLabel.implicitHeight + 2 * Tokens.spacingTiny
                            radius: Tokens.radiusPill
                            color: Tokens.alpha(Tokens.primary, 0.12)
                            Text {
                                id: lengthLabel
                                objectName: "lengthChip"
                                anchors.centerIn: parent
                                text: root.controller.lengthText
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.primary
                            }
                        }
                    }
                }
            }

            Item {
                id: gridArea
                objectName: "gridArea"
                Layout.fillWidth: true
                Layout.fillHeight: !body.compact
                Layout.preferredHeight: body.compact ? root.minimumGridRoom : -1
                clip: true

                // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
                ProgressRing {
                    objectName: "gridSpinner"
                    anchors.centerIn: parent
                    width: Tokens.controlSize
                    height: Tokens.controlSize
                    strokeWidth: 3
                    visible: !root.controller.hasGrid
                }

                // The place of the board: centred in the area, following its size. The learner's pan
                // and zoom move the board inside it, and a new puzzle brings the board back to it.
                Item {
                    id: viewport
                    // Whole pixels a square, the board on whole pixels too: squares on half pixels
                    // overlap their neighbours by a pixel, and the overlaps show as a grid of seams.
                    // The board fits its area down to the smallest readable square; an area too short
                    // for that keeps the board centred on it, and a drag brings in the rows it hides.
                    readonly property int cell: Math.max(WordGamesStyle.smallestCrosswordCell,
                                                         Math.floor((Math.min(gridArea.width, gridArea.height) - 2 * Tokens.spacingMedium) / 12))
                    readonly property int side: viewport.cell * 12
                    visible: root.controller.hasGrid
                    width: viewport.side
                    height: viewport.side
                    x: Math.round((gridArea.width - viewport.side) / 2)
                    y: Math.round((gridArea.height - viewport.side) / 2)
                    Item {
                        id: board
                        objectName: "crosswordBoard"
                        width: viewport.side
                        height: viewport.side
                        // Zoomed between half and three times its size.
                        onScaleChanged: board.scale = Math.max(0.5, Math.min(3, board.scale))

                        Connections {
                            target: root.controller
                            function onPuzzleDealt() {
                                board.scale = 1
                                board.x = 0
                                board.y = 0
                            }
                        }
                        Grid {
                            anchors.fill: parent
                            columns: 12
                            Repeater {
                                model: root.controller.cells
                                delegate: Rectangle {
                                    id: square
                                    required property string input
                                    required property bool isBlock
                                    required property bool isSelected
                                    required property int index
                                    objectName: "cell_" + Math.floor(square.index / 12) + "_" + (square.index % 12)
                                    width: viewport.cell
                                    height: viewport.cell
                                    // Solid tints of the surface: zoomed, squares fall on fractions of a
                                    // pixel again, and a see-through tile would double where two meet.
                                    // A block takes a quarter of the border's own strength: the light
                                    // border is opaque, the dark one a faint white, so a block stays a
                                    // faint tile in both themes.
                                    color: square.isBlock ? Qt.tint(Tokens.card, Tokens.alpha(Tokens.border, 0.25 * Tokens.border.a))
                                         : square.isSelected ? Qt.tint(Tokens.card, Tokens.alpha(Tokens.primary, 0.18)) : Tokens.card
                                    border.width: square.isBlock ? 0 : (square.isSelected ? Tokens.borderWidthThick : Tokens.borderWidth)
                                    border.color: square.isSelected ? Tokens.primary : Tokens.border
                                    Text {
                                        anchors.centerIn: parent
                                        text: square.input
                                        textFormat: Text.PlainText
                                        font.family: WordWidgetRules.russianFontFamily
                                        font.pixelSize: Math.max(Tokens.fontSizeCaption, square.height * 0.55)
                                        font.bold: true
                                        color: Tokens.text
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: root.controller.onCellTap(Math.floor(square.index / 12), square.index % 12)
                                    }
                                }
                            }
                        }
                    }
                }
                DragHandler {
                    target: board
                    acceptedButtons: Qt.LeftButton
                }
                PinchHandler {
                    target: board
                    minimumScale: 0.5
                    maximumScale: 3
                    minimumRotation: 0
                    maximumRotation: 0
                }
                WheelHandler {
                    target: board
                    property: "scale"
                    targetScaleMultiplier: 1.1
                    targetTransformAroundCursor: false
                }
            }

            Rectangle {
                id: keyboardCard
                objectName: "keyboardCard"
                Layout.fillWidth: true
                implicitHeight: keys.implicitHeight + 2 * Tokens.spacingMedium + Tokens.radiusXLarge
                Layout.bottomMargin: -Tokens.radiusXLarge
                radius: Tokens.radiusXLarge
                color: Tokens.card
                border.width: Tokens.borderWidth
                border.color: Tokens.border
                ColumnLayout {
                    id: keys
                    anchors.top: parent.top
                    anchors.topMargin: Tokens.spacingMedium
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Tokens.spacingSmall
                    LayoutRepeater {
                        model: root.controller.keyboardRows
                        delegate: Row {
                            id: keyRow
                            required property string modelData
                            Layout.alignment: Qt.AlignHCenter
                            spacing: Tokens.spacingTiny
                            Repeater {
                                model: keyRow.modelData.split("")
                                delegate: Rectangle {
                                    id: key
                                    required property string modelData
                                    objectName: "key_" + key.modelData
                                    // 26 wide where the longest row fits the card; on a narrower
                                    // phone the keys share what the card leaves so that every key
                                    // stays on the card and in reach.
                                    width: Math.min(26, (keyboardCard.width - 2 * Tokens.spacingSmall
                                                         - (root.longestKeyRow - 1) * keyRow.spacing) / root.longestKeyRow)
                                    height: 42
                                    radius: Tokens.radiusSmall
                                    color: Tokens.alpha(Tokens.primary, 0.08)
                                    border.width: Tokens.borderWidth
                                    border.color: Tokens.border
                                    Text {
                                        anchors.centerIn: parent
                                        // A narrow key at a large text size sets its letter smaller
                                        // rather than letting it run past the key's sides.
                                        width: Math.min(implicitWidth, key.width - 2)
                                        horizontalAlignment: Text.AlignHCenter
                                        verticalAlignment: Text.AlignVCenter
                                        fontSizeMode: implicitWidth > key.width - 2 ? Text.HorizontalFit : Text.FixedSize
                                        minimumPixelSize: Tokens.fontSizeSmall
                                        textFormat: Text.PlainText
                                        text: key.modelData
                                        font.family: WordWidgetRules.russianFontFamily
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.bold: true
                                        color: Tokens.text
                                    }
                                    MouseArea {
                                        anchors.fill: parent
                                        onClicked: root.controller.onInputChar(key.modelData)
                                    }
                                }
                            }
                        }
                    }
                    Rectangle {
                        objectName: "deleteKey"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: 120
                        implicitHeight: 42
                        radius: Tokens.radiusMedium
                        color: WordGamesStyle.wrong
                        Row {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingSmall
                            GameIcon { name: "backspace"; size: Tokens.iconSizeSmall; color: "white"; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                text: "删除"
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: "white"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.onDeleteChar()
                        }
                    }
                }
            }
        }
    }
}
