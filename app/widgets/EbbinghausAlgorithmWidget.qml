pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The card that explains the spaced repetition of the word-book learning: the six memory stages
// with their review intervals and the rules for right and wrong answers. Informational only.
SettingsCardWidget {
    id: root
    objectName: "ebbinghausAlgorithmWidget"

    readonly property bool dark: Tokens.dark
    readonly property color titleColor: EbbinghausAlgorithmContent.titleColor(root.dark)

    padding: 20
    implicitWidth: 360

    ColumnLayout {
        width: root.width - 2 * root.padding
        spacing: Tokens.spacingMedium

        RowLayout {
            spacing: Tokens.spacingMedium
            // The settings rows' icon tile: a diagonal primary gradient over its glow.
            Item {
                objectName: "curveIconTile"
                implicitWidth: 40
                implicitHeight: 40
                // The settings tiles' soft glow, 4 below and blurred 8.
                ShadowOf {
                    target: curveTileFill
                    shadow: ({color: Tokens.alpha(Tokens.primary, 0.3), x: 0, y: 4, blur: 8, spread: 0})
                    cornerRadius: Tokens.radiusMedium
                }
                GradientSurface {
                    id: curveTileFill
                    anchors.fill: parent
                    radius: Tokens.radiusMedium
                    colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
                }
                AppIcon { anchors.centerIn: parent; name: "psychology"; size: 20; color: "white" }
            }
            Text {
                objectName: "curveTitle"
                text: "艾宾浩斯记忆算法"
                color: root.titleColor
                font.pixelSize: Tokens.fontSizeBody
                font.bold: true
                font.family: Tokens.fontFamily
            }
        }

        Text {
            objectName: "curveIntro"
            Layout.fillWidth: true
            text: "基于德国心理学家艾宾浩斯的研究，采用科学的间隔重复算法来优化记忆效果："
            wrapMode: Text.Wrap
            // The theme's body style: 14, regular, 1.5 lines, the secondary text colour.
            lineHeight: 1.5
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.Normal
            font.family: Tokens.fontFamily
        }

        Text {
            text: "记忆阶段："
            color: root.titleColor
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        Flow {
            objectName: "stageChips"
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: EbbinghausAlgorithmContent.stages()
                delegate: Rectangle {
                    id: chip
                    required property int index
                    required property var modelData
                    objectName: "stageChip_" + chip.index
                    width: chipRow.implicitWidth + 20
                    height: chipRow.implicitHeight + 10
                    radius: Tokens.radiusLarge
                    color: Tokens.alpha(chip.modelData.color, 0.1)
                    border.width: Tokens.borderWidth
                    border.color: Tokens.alpha(chip.modelData.color, 0.3)
                    Row {
                        id: chipRow
                        anchors.centerIn: parent
                        spacing: 6
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            width: 8
                            height: 8
                            radius: Tokens.radiusTiny
                            color: chip.modelData.color
                        }
                        Text {
                            objectName: "stageChipText"
                            textFormat: Text.PlainText
                            text: chip.modelData.chipText
                            color: root.titleColor
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }
        }

        Text {
            text: "算法规则："
            color: root.titleColor
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        ColumnLayout {
            objectName: "algorithmRules"
            Layout.fillWidth: true
            spacing: 8
            LayoutRepeater {
                model: EbbinghausAlgorithmContent.rules()
                delegate: RowLayout {
                    id: rule
                    required property int index
                    required property var modelData
                    readonly property color tint: rule.modelData.usesPrimary ? Tokens.primary : rule.modelData.color
                    objectName: "algorithmRule_" + rule.index
                    Layout.fillWidth: true
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.alignment: Qt.AlignTop
                        implicitWidth: 32
                        implicitHeight: 32
                        radius: Tokens.radiusSmall
                        color: Tokens.alpha(rule.tint, 0.1)
                        AppIcon { objectName: "ruleIcon"; anchors.centerIn: parent; name: rule.modelData.icon; size: 18; color: rule.tint }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            objectName: "ruleTitle"
                            textFormat: Text.PlainText
                            text: rule.modelData.title
                            color: root.titleColor
                            font.pixelSize: Tokens.fontSizeLabel
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            objectName: "ruleDescription"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: rule.modelData.description
                            wrapMode: Text.Wrap
                            color: EbbinghausAlgorithmContent.descriptionColor(root.dark)
                            font.pixelSize: Tokens.fontSizeCaption
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }
        }
    }
}
