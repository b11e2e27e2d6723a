pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// The consonant-vowel table: one row per consonant, one column per vowel, soft syllables green and
// hard ones blue. A tile plays its syllable or letter; one button plays every syllable in turn.
PronunciationViewCard {
    id: root
    objectName: "pronunciationCombinationPage"

    required property PronunciationController controller
    property RouteContext route: null

    // Every tile of the table is one square of this size; it grows with the text size, so that a
    // syllable and its transcription stay inside their tile.
    readonly property int tile: Math.ceil(52 * Math.max(1, Tokens.fontScale))
    readonly property int gap: 4
    readonly property bool hasTable: tableRows.count > 0

    shaded: true
    icon: "grid_on"
    title: "拼读组合表"
    subtitle: "掌握俄语字母组合发音（真人发音录制）"

    PronunciationInfoLine {
        text: "点击组合可听发音，绿色为软音，蓝色为硬音。软音使辅音发音更柔和。"
    }

    // Play-all.
    Item {
        id: playAll
        objectName: "playAllButton"
        Layout.fillWidth: true
        implicitHeight: Tokens.buttonHeight

        GradientSurface {
            anchors.fill: parent
            radius: Tokens.radiusMedium
            colors: root.controller.isPlayingAll ? [Tokens.alpha(Tokens.primary, 0.8), Tokens.alpha(Tokens.primary, 0.6)]
                                                 : [Tokens.primary, Tokens.secondary]
        }
        Row {
            anchors.centerIn: parent
            spacing: Tokens.spacingSmall
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: root.controller.isPlayingAll ? "stop" : "play_arrow"
                size: Tokens.iconSizeMedium
                color: "white"
            }
            Text {
                objectName: "playAllLabel"
                anchors.verticalCenter: parent.verticalCenter
                text: root.controller.playAllLabel
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
                color: "white"
            }
            LoadingAnimation {
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.isPlayingAll
                size: 0
            }
        }
        // The first click turns it into the run's stop: handled, the second click of a double
        // click is no click of its own and leaves the run going.
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.playAll()
            onDoubleClicked: {}
        }
    }

    // The table.
    Item {
        objectName: "combinationTable"
        Layout.fillWidth: true
        implicitHeight: root.hasTable ? tableFrame.height : loading.implicitHeight

        ColumnLayout {
            id: loading
            objectName: "tableLoading"
            visible: !root.hasTable
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: Tokens.spacingSmall
            // The kit's ring: the style's busy indicator is a dark speck, lost on the dark page.
            ProgressRing {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Tokens.controlSize
                Layout.preferredHeight: Tokens.controlSize
                strokeWidth: 3
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "加载中..."
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }

        Rectangle {
            id: tableFrame
            visible: root.hasTable
            width: parent.width
            height: grid.height + 2 * Tokens.spacingSmall
            radius: Tokens.radiusMedium
            color: "transparent"
            border.width: Tokens.borderWidth
            border.color: Tokens.border

            Flickable {
                id: sideways
                objectName: "tableScroller"
                anchors.fill: parent
                anchors.margins: Tokens.spacingSmall
                clip: true
                contentWidth: grid.width
                contentHeight: grid.height
                flickableDirection: Flickable.HorizontalFlick
                interactive: grid.width > sideways.width
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: grid
                    spacing: root.gap

                    // Header row: the empty corner, then the vowels.
                    Row {
                        spacing: root.gap
                        Item {
                            width: root.tile
                            height: root.tile
                        }
                        Repeater {
                            model: root.controller.vowels
                            delegate: LetterTile {
                                required property string modelData
                                letter: modelData
                            }
                        }
                    }
                    Repeater {
                        id: tableRows
                        model: root.controller.tableRows
                        delegate: Row {
                            id: tableRow
                            required property string consonant
                            required property var cells
                            spacing: root.gap
                            LetterTile {
                                letter: tableRow.consonant
                            }
                            Repeater {
                                model: tableRow.cells
                                delegate: SyllableTile {
                                    required property var modelData
                                    cell: modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    component LetterTile: Rectangle {
        ModulePalette { id: letterTileColors; source: ":/pronunciation/palette.json" }
        id: letterTile
        required property string letter
        objectName: "letter_" + letterTile.letter
        width: root.tile
        height: root.tile
        radius: Tokens.radiusSmall
        color: letterTileColors.color("letterTile")
        border.width: Tokens.borderWidth
        border.color: Tokens.alpha(letterTileColors.color("hardBorder"), 0.4)
        Text {
            anchors.centerIn: parent
            text: letterTile.letter
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            color: letterTileColors.color("hardText")
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.playLetter(letterTile.letter)
            // A press while it sounds stops it: handled, the second click of a double click is no
            // click of its own and leaves the letter sounding.
            onDoubleClicked: {}
        }
    }

    component SyllableTile: Rectangle {
        ModulePalette { id: syllableTileColors; source: ":/pronunciation/palette.json" }
        id: syllableTile
        required property var cell
        readonly property string syllable: syllableTile.cell.syllable
        readonly property bool empty: syllableTile.syllable.length === 0
        readonly property bool playing: root.controller.playingMatches(root.controller.isPlayingAudio,
                                                                                root.controller.currentPlayingText,
                                                                                syllableTile.syllable)
        readonly property bool soft: syllableTile.cell.isSoft
        readonly property color tone: syllableTile.playing ? Tokens.primary
                                      : syllableTile.soft ? syllableTileColors.color("softText") : syllableTileColors.color("hardText")

        objectName: syllableTile.empty ? "emptyCell" : "cell_" + syllableTile.syllable
        width: root.tile
        height: root.tile
        radius: Tokens.radiusSmall
        visible: true
        opacity: syllableTile.empty ? 0 : 1
        border.width: syllableTile.empty ? 0 : (syllableTile.playing ? Tokens.borderWidthThick : Tokens.borderWidth)
        border.color: syllableTile.playing ? Tokens.primary
                      : syllableTile.soft ? syllableTileColors.color("softBorder") : syllableTileColors.color("hardBorder")
        Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }
        gradient: Gradient {
            GradientStop {
                position: 0
                color: syllableTile.playing ? Tokens.alpha(Tokens.primary, 0.12)
                       : syllableTile.soft ? syllableTileColors.color("softFrom") : syllableTileColors.color("hardFrom")
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
            GradientStop {
                position: 1
                color: syllableTile.playing ? Tokens.alpha(Tokens.primary, 0.18)
                       : syllableTile.soft ? syllableTileColors.color("softTo") : syllableTileColors.color("hardTo")
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
        }

        Column {
            anchors.centerIn: parent
            visible: !syllableTile.empty
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 1
                Text {
                    text: syllableTile.syllable
                    font.pixelSize: Tokens.fontSizeMedium
                    font.bold: true
                    color: syllableTile.tone
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: syllableTile.playing
                    name: "volume_up"
                    size: 9
                    color: Tokens.primary
                }
            }
            Text {
                objectName: "transcription"
                anchors.horizontalCenter: parent.horizontalCenter
                text: syllableTile.cell.transcription
                font.pixelSize: Tokens.fontSizeCaption
                // The small transcription on a pale tile (in either theme, and the playing one in
                // the light theme) takes a deeper shade of its tone, or it fades into the tile.
                color: syllableTile.playing && Tokens.dark ? Tokens.alpha(syllableTile.tone, 0.8)
                                                           : Tokens.alpha(Qt.darker(syllableTile.tone, 1.6), 0.85)
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }
        }
        MouseArea {
            anchors.fill: parent
            enabled: !syllableTile.empty
            cursorShape: Qt.PointingHandCursor
            onClicked: root.controller.play(syllableTile.syllable)
            // A press while it sounds stops it: handled, the second click of a double click is no
            // click of its own and leaves the syllable sounding.
            onDoubleClicked: {}
        }
    }
}
