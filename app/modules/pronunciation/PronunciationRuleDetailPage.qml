pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Pronunciation

// One rule on its own page: its summary and difficulty, the full explanation and the examples.
AppPage {
    id: root
    objectName: "pronunciationRuleDetailPage"

    required property PronunciationController controller
    required property RouteContext route

    readonly property string ruleId: root.route ? root.route.parameter("id") : ""
    readonly property var rule: root.controller.findRule(root.controller.allRules, root.ruleId)
    readonly property bool found: root.rule.id !== undefined
    readonly property var style: root.found ? root.rule.style : ({})

    appBar.objectName: "appBar"
    title: "规则详情"

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            Layout.fillWidth: true
            Layout.fillHeight: true

            Text {
                objectName: "ruleMissing"
                visible: !root.found
                anchors.centerIn: parent
                text: "规则不存在"
                font.pixelSize: Tokens.fontSizeMedium
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }

            Flickable {
                id: scroller
                objectName: "detailScroller"
                visible: root.found
                anchors.fill: parent
                clip: true
                contentWidth: width
                contentHeight: column.implicitHeight + 2 * Tokens.spacingLarge
                boundsBehavior: Flickable.StopAtBounds

                ColumnLayout {
                    id: column
                    width: Math.min(scroller.width - 2 * Tokens.spacingLarge, 1000)
                    x: (scroller.width - width) / 2
                    y: Tokens.spacingLarge
                    spacing: Tokens.spacingLarge

                    // The rule card.
                    Rectangle {
                        objectName: "detailRuleCard"
                        Layout.fillWidth: true
                        implicitHeight: ruleCard.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusXLarge
                        color: root.found ? (Tokens.dark ? root.style.detailBackgroundDark : root.style.detailBackground) : Tokens.card
                        border.width: Tokens.borderWidth
                        border.color: root.found ? Tokens.alpha(root.style.accent, 0.4) : Tokens.border

                        Column {
                            id: ruleCard
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: Tokens.spacingLarge
                            spacing: Tokens.spacingMedium

                            Row {
                                width: parent.width
                                spacing: Tokens.spacingMedium
                                Rectangle {
                                    width: 52
                                    height: 52
                                    radius: Tokens.radiusMedium
                                    color: root.found ? root.style.accent : Tokens.primary
                                    AppIcon {
                                        anchors.centerIn: parent
                                        name: "school"
                                        size: Tokens.fontSizeHeadline
                                        color: "white"
                                    }
                                }
                                Column {
                                    width: parent.width - 52 - Tokens.spacingMedium
                                    spacing: 2
                                    Text {
                                        objectName: "detailTitle"
                                        width: parent.width
                                        text: root.found ? root.rule.title : ""
                                        wrapMode: Text.Wrap
                                        font.pixelSize: Tokens.fontSizeHeadline
                                        font.bold: true
                                        font.family: Tokens.fontFamily
                                        color: root.found ? (Tokens.dark ? root.style.detailTextDark : root.style.detailTitle) : Tokens.text
                                    }
                                    Text {
                                        objectName: "detailCategory"
                                        text: root.found ? root.rule.categoryName : ""
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.family: Tokens.fontFamily
                                        color: root.found ? (Tokens.dark ? root.style.detailTextDark : root.style.detailCaption) : Tokens.text
                                    }
                                }
                            }
                            Text {
                                width: parent.width
                                text: root.found ? root.rule.description : ""
                                wrapMode: Text.Wrap
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }
                            Row {
                                spacing: Tokens.spacingSmall
                                Text {
                                    text: "难度: "
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.family: Tokens.fontFamily
                                    color: Tokens.secondaryText
                                }
                                Row {
                                    anchors.verticalCenter: parent.verticalCenter
                                    spacing: 0
                                    Repeater {
                                        model: 5
                                        delegate: AppIcon {
                                            required property int index
                                            readonly property bool filled: index < (root.found ? root.rule.difficulty : 0)
                                            objectName: filled ? "starFilled" : "starOutlined"
                                            name: filled ? "star" : "star_border"
                                            size: Tokens.iconSizeSmall
                                            color: Tokens.materialStar
                                        }
                                    }
                                }
                            }
                        }
                    }

                    // The explanation and the examples.
                    Rectangle {
                        objectName: "detailContentCard"
                        Layout.fillWidth: true
                        implicitHeight: contentColumn.implicitHeight + 2 * Tokens.spacingLarge
                        radius: Tokens.radiusXLarge
                        color: Tokens.card
                        border.width: Tokens.borderWidth
                        border.color: Tokens.alpha(Tokens.border, 0.6)

                        ColumnLayout {
                            id: contentColumn
                            anchors.left: parent.left
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: Tokens.spacingLarge
                            spacing: Tokens.spacingMedium

                            Row {
                                spacing: Tokens.spacingSmall
                                AppIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    name: "description"
                                    size: Tokens.iconSizeMedium
                                    color: Tokens.primary
                                }
                                Text {
                                    text: "详细说明"
                                    font.pixelSize: Tokens.fontSizeMedium
                                    font.bold: true
                                    font.family: Tokens.fontFamily
                                    color: Tokens.text
                                }
                            }
                            Text {
                                objectName: "detailContent"
                                Layout.fillWidth: true
                                text: root.found ? root.rule.content : ""
                                wrapMode: Text.Wrap
                                lineHeight: 1.6
                                font.pixelSize: Tokens.fontSizeBody
                                font.family: Tokens.fontFamily
                                color: Tokens.text
                            }

                            ColumnLayout {
                                objectName: "examplesSection"
                                visible: root.found && root.rule.examples.length > 0
                                Layout.fillWidth: true
                                Layout.topMargin: Tokens.spacingSmall
                                spacing: Tokens.spacingSmall

                                Row {
                                    spacing: Tokens.spacingSmall
                                    AppIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        name: "lightbulb_outline"
                                        size: Tokens.iconSizeMedium
                                        color: Tokens.materialStar
                                    }
                                    Text {
                                        text: "示例"
                                        font.pixelSize: Tokens.fontSizeMedium
                                        font.bold: true
                                        font.family: Tokens.fontFamily
                                        color: Tokens.text
                                    }
                                }
                                LayoutRepeater {
                                    model: root.found ? root.rule.examples : []
                                    delegate: Rectangle {
                                        id: example
                                        required property var modelData
                                        Layout.fillWidth: true
                                        implicitHeight: exampleColumn.implicitHeight + 2 * Tokens.spacingMedium
                                        radius: Tokens.radiusMedium
                                        color: Tokens.alpha(Tokens.primary, 0.05)
                                        border.width: Tokens.borderWidth
                                        border.color: Tokens.alpha(Tokens.primary, 0.15)
                                        ColumnLayout {
                                            id: exampleColumn
                                            anchors.left: parent.left
                                            anchors.right: parent.right
                                            anchors.top: parent.top
                                            anchors.margins: Tokens.spacingMedium
                                            spacing: 4
                                            Text {
                                                textFormat: Text.PlainText
                                                text: example.modelData.title
                                                font.pixelSize: Tokens.fontSizeSmall
                                                font.bold: true
                                                font.family: Tokens.fontFamily
                                                color: Tokens.primary
                                            }
                                            Text {
                                                Layout.fillWidth: true
                                                textFormat: Text.PlainText
                                                text: example.modelData.text
                                                wrapMode: Text.Wrap
                                                font.pixelSize: Tokens.fontSizeMedium
                                                font.family: Tokens.fontFamily
                                                color: Tokens.text
                                            }
                                            Text {
                                                visible: example.modelData.transcription.length > 0
                                                textFormat: Text.PlainText
                                                text: example.modelData.transcription
                                                font.pixelSize: Tokens.fontSizeSmall
                                                font.italic: true
                                                color: Tokens.transcription
                                            }
                                            Text {
                                                visible: example.modelData.translation.length > 0
                                                textFormat: Text.PlainText
                                                text: example.modelData.translation
                                                font.pixelSize: Tokens.fontSizeSmall
                                                font.family: Tokens.fontFamily
                                                color: Tokens.translation
                                            }
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
