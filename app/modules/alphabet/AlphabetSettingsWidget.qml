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
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Row {
                spacing: Tokens.spacingTiny
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "volume_down"; size: 16; color: Tokens.secondaryText }
                Caption { anchors.verticalCenter: parent.verticalCenter; text: "发音类型" }
            }
            Item { Layout.fillWidth: true }
            Choice {
                objectName: "alphabet_human"
                label: "真人"
                chosen: alphabet.pronunciationType === "human"
                onPicked: alphabet.choosePronunciationType("human")
            }
            Choice {
                objectName: "alphabet_machine"
                label: "机器"
                chosen: alphabet.pronunciationType === "machine"
                onPicked: alphabet.choosePronunciationType("machine")
            }
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Row {
                spacing: Tokens.spacingTiny
                AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "font_download"; size: 16; color: Tokens.secondaryText }
                Caption { anchors.verticalCenter: parent.verticalCenter; text: "手写字体" }
            }
            Item { Layout.fillWidth: true }
            Choice {
                objectName: "alphabet_MarckScript"
                label: "Marck"
                chosen: alphabet.handwritingFont === "MarckScript"
                onPicked: alphabet.chooseHandwritingFont("MarckScript")
            }
            Choice {
                objectName: "alphabet_GreatVibes"
                label: "Great Vibes"
                chosen: alphabet.handwritingFont === "GreatVibes"
                onPicked: alphabet.chooseHandwritingFont("GreatVibes")
            }
        }
    }
}
