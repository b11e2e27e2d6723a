pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// The pronunciation rules: a category filter and one card per rule that opens in place to show
// its explanation and leads to the rule's own page.
PronunciationViewCard {
    id: root
    objectName: "pronunciationRulesPage"

    required property PronunciationController controller
    property RouteContext route: null

    icon: "rule"
    title: "发音规则"
    subtitle: "系统学习俄语发音规律"

    PronunciationInfoLine {
        text: "选择规则类型查看详细说明，点击规则卡片展开查看完整内容和示例。"
    }

    // The category filter.
    ColumnLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Text {
            text: "规则分类"
            font.pixelSize: Tokens.fontSizeBody
            font.bold: true
            font.family: Tokens.fontFamily
            color: Tokens.text
        }
        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                model: root.controller.categoryChips
                delegate: Rectangle {
                    id: chip
                    required property var model
                    objectName: "chip_" + chip.model.label
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                    implicitHeight: Math.max(Tokens.controlSize, chipContent.implicitHeight + 2 * Tokens.spacingTiny)
                    radius: Tokens.radiusMedium
                    border.width: chip.model.selected ? 0 : Tokens.borderWidth
                    border.color: Tokens.alpha("grey", 0.4)
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: chip.model.selected ? chip.model.from : Tokens.alpha("grey", 0.06)
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                        GradientStop {
                            position: 1
                            color: chip.model.selected ? chip.model.to : Tokens.alpha("grey", 0.06)
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                    }
                    // An unselected chip's grey: the plain grey fades on either card, so it is
                    // deeper on the light one and lighter on the dark one.
                    readonly property color quiet: Tokens.dark ? Qt.lighter("grey", 1.4) : Qt.darker("grey", 1.3)
                    // What the icon and the label may take across: the chip inside its border.
                    readonly property real room: chip.width - 2 * Tokens.borderWidth
                    // Beside each other while both fit; at a large text size on a narrow phone the
                    // icon goes above the label and the row of chips grows to hold them.
                    readonly property bool sideBySide: chipIcon.width + chipContent.spacing + chipLabel.implicitWidth <= chip.room
                    Grid {
                        id: chipContent
                        anchors.centerIn: parent
                        columns: chip.sideBySide ? 2 : 1
                        spacing: 4
                        horizontalItemAlignment: Grid.AlignHCenter
                        verticalItemAlignment: Grid.AlignVCenter
                        AppIcon {
                            id: chipIcon
                            name: chip.model.icon
                            size: Tokens.iconSizeSmall
                            color: chip.model.selected ? "white" : chip.quiet
                        }
                        Text {
                            id: chipLabel
                            objectName: "chipLabel"
                            // Never wider than its chip: drawn smaller where even alone it would not fit.
                            width: Math.min(chipLabel.implicitWidth, chip.room)
                            fontSizeMode: chipLabel.implicitWidth > chip.room ? Text.HorizontalFit : Text.FixedSize
                            minimumPixelSize: Tokens.fontSizeMicro
                            horizontalAlignment: Text.AlignHCenter
                            textFormat: Text.PlainText
                            text: chip.model.label
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                            font.bold: chip.model.selected
                            color: chip.model.selected ? "white" : chip.quiet
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.controller.switchRuleCategoryName(chip.model.category)
                    }
                }
            }
        }
    }

    // The rule list.
    ColumnLayout {
        objectName: "ruleList"
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium

        ColumnLayout {
            objectName: "noRules"
            visible: ruleCards.count === 0
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: Tokens.spacingXLarge
            Layout.bottomMargin: Tokens.spacingXLarge
            AppIcon {
                Layout.alignment: Qt.AlignHCenter
                name: "search_off"
                size: Tokens.stateGlyphMedium
                color: Tokens.alpha(Tokens.secondaryText, 0.5)
            }
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "暂无规则"
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }

        LayoutRepeater {
            id: ruleCards
            model: root.controller.ruleCards
            delegate: Rectangle {
                id: card
                required property var model
                readonly property var style: card.model.style
                readonly property bool expanded: card.model.expanded

                objectName: "ruleCard_" + card.model.id
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusLarge
                border.width: Tokens.borderWidth
                border.color: Tokens.alpha(card.style.accent, 0.4)
                // The category's light card and deep text, the same in both themes.
                gradient: Gradient {
                    GradientStop { position: 0; color: card.style.listFrom }
                    GradientStop { position: 1; color: card.style.listTo }
                }

                ColumnLayout {
                    id: cardColumn
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: Tokens.spacingMedium
                    spacing: Tokens.spacingSmall

                    // Head row.
                    Item {
                        objectName: "ruleHead_" + card.model.id
                        Layout.fillWidth: true
                        implicitHeight: head.implicitHeight
                        RowLayout {
                            id: head
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: Tokens.spacingMedium
                            Rectangle {
                                Layout.preferredWidth: 44
                                Layout.preferredHeight: 44
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha(card.style.accent, 0.15)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "school"
                                    size: Tokens.iconSizeLarge
                                    color: card.style.accent
                                }
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 2
                                Text {
                                    objectName: "ruleTitle"
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    text: card.model.title
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: card.style.listTitle
                                    // Whole on a narrow phone at a large text size: onto a second line.
                                    wrapMode: Text.Wrap
                                }
                                Text {
                                    objectName: "ruleCategory"
                                    Layout.fillWidth: true
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    text: card.model.categoryName
                                    font.pixelSize: Tokens.fontSizeCaption
                                    font.family: Tokens.fontFamily
                                    color: card.style.listCaption
                                }
                                Row {
                                    spacing: 0
                                    Repeater {
                                        model: 5
                                        delegate: AppIcon {
                                            required property int index
                                            readonly property bool filled: index < (card.model.difficulty)
                                            objectName: filled ? "starFilled" : "starOutlined"
                                            name: filled ? "star" : "star_border"
                                            size: Tokens.iconSizeSmall
                                            color: Tokens.materialStar
                                        }
                                    }
                                }
                            }
                            Rectangle {
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32
                                radius: Tokens.radiusSmall
                                color: Tokens.alpha(card.style.accent, 0.12)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: "expand_more"
                                    size: Tokens.iconSizeLarge
                                    color: card.style.accent
                                    rotation: card.expanded ? 180 : 0
                                    Behavior on rotation { NumberAnimation { duration: Tokens.durationMedium } }
                                }
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.controller.toggleRule(card.model.id)
                        }
                    }

                    // The opened part.
                    Item {
                        id: opened
                        objectName: "ruleBody_" + card.model.id
                        property real openHeight: card.expanded ? body.implicitHeight : 0
                        Behavior on openHeight {
                            NumberAnimation { duration: Tokens.durationSlow; easing.type: Easing.InOutQuad }
                        }
                        Layout.fillWidth: true
                        Layout.preferredHeight: opened.openHeight
                        visible: opened.openHeight > 0
                        clip: true
                        ColumnLayout {
                            id: body
                            anchors.left: parent.left
                            anchors.right: parent.right
                            spacing: Tokens.spacingMedium
                            Rectangle {
                                Layout.fillWidth: true
                                Layout.topMargin: Tokens.spacingSmall
                                implicitHeight: 1
                                color: Tokens.alpha(card.style.accent, 0.4)
                            }
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: contentText.implicitHeight + 2 * Tokens.spacingMedium
                                radius: Tokens.radiusMedium
                                color: Tokens.alpha("white", 0.7)
                                Text {
                                    id: contentText
                                    objectName: "ruleContent_" + card.model.id
                                    anchors.fill: parent
                                    anchors.margins: Tokens.spacingMedium
                                    textFormat: Text.PlainText
                                    text: card.model.content
                                    wrapMode: Text.Wrap
                                    lineHeight: 1.4
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.fontFamily
                                    // Dark on the light box in both themes.
                                    color: Tokens.dark ? Tokens.materialNeutralDarkest : Tokens.text
                                }
                            }
                            Rectangle {
                                objectName: "ruleDetailButton_" + card.model.id
                                Layout.fillWidth: true
                                implicitHeight: Tokens.buttonHeight
                                radius: Tokens.radiusMedium
                                color: card.style.accent
                                IconLabel {
                                    anchors.centerIn: parent
                                    spacing: Tokens.spacingSmall
                                    icon: "open_in_new"
                                    label: "查看详细说明"
                                    pixelSize: Tokens.fontSizeBody
                                    weight: Font.Bold
                                    color: "white"
                                }
                                MouseArea {
                                    anchors.fill: parent
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: root.controller.openRule(card.model.id)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
