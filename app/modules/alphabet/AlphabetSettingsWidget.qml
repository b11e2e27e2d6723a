pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Alphabet

// The "字母学习" card of the alphabet settings sheet: the pronunciation type and the handwriting
// font, each change applied at once.
SettingsCardWidget {
    id: root

    objectName: "alphabetCard"
    Layout.fillWidth: true

    AlphabetTileState { id: alphabet }

    component Caption: Text {
        textFormat: Text.PlainText
        color: Tokens.secondaryText
        font.pixelSize: Tokens.fontSizeSmall
        font.family: Tokens.fontFamily
    }

    component Choice: Rectangle {
        id: chip
        required property string label
        required property bool chosen
        signal picked()
        implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: chipText.implicitHeight + Tokens.spacingSmall
        radius: Tokens.radiusPill
        color: chip.chosen ? Tokens.primary : Tokens.alpha(Tokens.secondaryText, 0.15)
        Text {
            id: chipText
            anchors.centerIn: parent
            text: chip.label
            textFormat: Text.PlainText
            color: chip.chosen ? "white" : Tokens.text
            font.weight: chip.chosen ? Font.DemiBold : Font.Normal
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
        MouseArea {
            anchors.fill: parent
            onClicked: chip.picked()
        }
    }

    // A row's icon and name with its two chips at the right; where the chips do not fit beside the
    // name (a narrow phone, large text) they move under it and wrap.
    component ChoiceRow: Item {
        id: choiceRow
        required property string icon
        required property string caption
        required property string first
        required property string firstLabel
        required property string second
        required property string secondLabel
        required property string current
        signal picked(string value)

        readonly property real chipsWidth: firstChip.implicitWidth + Tokens.spacingSmall + secondChip.implicitWidth
        readonly property bool oneLine: choiceRow.width >= captionRow.implicitWidth + Tokens.spacingSmall + choiceRow.chipsWidth

        Layout.fillWidth: true
        implicitHeight: choiceRow.oneLine ? Math.max(captionRow.implicitHeight, chips.height)
                                          : captionRow.implicitHeight + Tokens.spacingSmall + chips.height

        Row {
            id: captionRow
            y: choiceRow.oneLine ? (choiceRow.height - captionRow.height) / 2 : 0
            spacing: Tokens.spacingTiny
            AppIcon { anchors.verticalCenter: parent.verticalCenter; name: choiceRow.icon; size: 16; color: Tokens.secondaryText }
            Caption { anchors.verticalCenter: parent.verticalCenter; text: choiceRow.caption }
        }
        Flow {
            id: chips
            objectName: "alphabetChips_" + choiceRow.first
            width: choiceRow.oneLine ? choiceRow.chipsWidth : choiceRow.width
            x: choiceRow.oneLine ? choiceRow.width - chips.width : 0
            y: choiceRow.oneLine ? (choiceRow.height - chips.height) / 2 : captionRow.height + Tokens.spacingSmall
            spacing: Tokens.spacingSmall
            Choice {
                id: firstChip
                objectName: "alphabet_" + choiceRow.first
                label: choiceRow.firstLabel
                chosen: choiceRow.current === choiceRow.first
                onPicked: choiceRow.picked(choiceRow.first)
            }
            Choice {
                id: secondChip
                objectName: "alphabet_" + choiceRow.second
                label: choiceRow.secondLabel
                chosen: choiceRow.current === choiceRow.second
                onPicked: choiceRow.picked(choiceRow.second)
            }
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: Tokens.spacingMedium
        RowLayout {
            spacing: Tokens.spacingMedium
            // The settings icon tile: 40 x 40, a diagonal gradient from the primary colour to the
            // primary colour at 80 %, its glow 4 px below it, the white letters symbol at 20 px.
            Item {
                implicitWidth: Tokens.controlSize
                implicitHeight: Tokens.controlSize
                ShadowOf {
                    target: iconTile
                    shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 8, spread: 0})
                    cornerRadius: iconTile.radius
                }
                GradientSurface {
                    id: iconTile
                    objectName: "alphabetIconTile"
                    anchors.fill: parent
                    radius: Tokens.radiusMedium
                    colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                    AppIcon {
                        anchors.centerIn: parent
                        name: "abc"
                        color: "white"
                        size: Tokens.iconSizeMedium
                    }
                }
            }
            Text {
                text: "字母学习"
                textFormat: Text.PlainText
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        ChoiceRow {
            icon: "volume_down"
            caption: "发音类型"
            first: "human"
            firstLabel: "真人"
            second: "machine"
            secondLabel: "机器"
            current: alphabet.pronunciationType
            onPicked: value => alphabet.choosePronunciationType(value)
        }
        ChoiceRow {
            icon: "font_download"
            caption: "手写字体"
            first: "MarckScript"
            firstLabel: "Marck"
            second: "GreatVibes"
            secondLabel: "Great Vibes"
            current: alphabet.handwritingFont
            onPicked: value => alphabet.chooseHandwritingFont(value)
        }
    }
}
