pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Widgets
import Zorkamo.Reading

// The tablet layout's side panel "阅读控制台": the article's facts, the compact read-aloud panel
// and the reading settings (text size, all translations).
Rectangle {
    id: root

    required property article article
    required property ReadingDetailController controller
    property bool isTablet: true

    width: ReadingDetailStyle.sidebarWidth()
    color: Tokens.alpha(Tokens.card, 0.6)

    Rectangle {
        width: 1
        height: parent.height
        color: Tokens.border
    }

    // The header stays; the cards below it scroll.
    Row {
        id: header
        objectName: "sidebarHeader"
        x: Tokens.spacingLarge
        y: Tokens.spacingLarge
        spacing: Tokens.spacingSmall
        Text {
            text: "dashboard"
            font.family: ReadingDetailStyle.iconFamily()
            font.pixelSize: Tokens.iconSizeMedium
            color: Tokens.primary
        }
        Text {
            text: "阅读控制台"
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeMedium
            font.bold: true
            color: Tokens.text
        }
    }

    Flickable {
        objectName: "sidebarCards"
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        anchors.topMargin: header.y + header.height + Tokens.spacingLarge
        contentHeight: column.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: parent.width
            spacing: Tokens.spacingLarge

            // Article facts.
            Rectangle {
                width: column.width
                height: facts.implicitHeight + 2 * Tokens.spacingLarge
                radius: ReadingDetailStyle.cardRadius()
                color: Tokens.card
                Column {
                    id: facts
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Text {
                        text: "文章信息"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                    Item {
                        width: parent.width
                        height: factsRow.implicitHeight
                        Row {
                            id: factsRow
                            width: parent.width
                            Repeater {
                                model: [["article", String(root.article.wordCount), "词汇量"], ["schedule", root.article.timeAgo, "发布时间"]]
                                delegate: Column {
                                    id: fact
                                    required property var modelData
                                    objectName: "sidebarFact_" + fact.modelData[0]
                                    width: facts.width / 2
                                    spacing: Tokens.spacingTiny
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        textFormat: Text.PlainText
                                        text: fact.modelData[0]
                                        font.family: ReadingDetailStyle.iconFamily()
                                        font.pixelSize: Tokens.iconSizeMedium
                                        color: Tokens.primary
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        textFormat: Text.PlainText
                                        text: fact.modelData[1]
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeMedium
                                        font.bold: true
                                        color: Tokens.text
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        textFormat: Text.PlainText
                                        text: fact.modelData[2]
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeSmall
                                        color: Tokens.secondaryText
                                    }
                                }
                            }
                        }
                        // The short rule between the two facts.
                        Rectangle {
                            objectName: "sidebarFactsRule"
                            anchors.centerIn: parent
                            width: 1
                            height: parent.height * 0.6
                            color: Tokens.border
                        }
                    }
                }
            }

            // Read-aloud.
            Rectangle {
                width: column.width
                height: audio.implicitHeight + 2 * Tokens.spacingMedium
                radius: ReadingDetailStyle.cardRadius()
                color: Tokens.card
                Column {
                    id: audio
                    x: Tokens.spacingMedium
                    y: Tokens.spacingMedium
                    width: parent.width - 2 * Tokens.spacingMedium
                    Text {
                        text: "朗读控制"
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        color: Tokens.secondaryText
                    }
                    ReadingControlsWidget {
                        objectName: "sidebarControls"
                        width: audio.width
                        article: root.article
                        controller: root.controller
                        isTablet: true
                        isCompact: true
                    }
                }
            }

            // Reading settings.
            Rectangle {
                width: column.width
                height: settings.implicitHeight + 2 * Tokens.spacingLarge
                radius: ReadingDetailStyle.cardRadius()
                color: Tokens.card
                Column {
                    id: settings
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: parent.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Row {
                        spacing: Tokens.spacingSmall
                        Text {
                            objectName: "sidebarSettingsIcon"
                            anchors.verticalCenter: parent.verticalCenter
                            text: "text_format"
                            font.family: ReadingDetailStyle.iconFamily()
                            font.pixelSize: Tokens.iconSizeMedium
                            color: Tokens.primary
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "阅读设置"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            color: Tokens.text
                        }
                    }
                    Row {
                        width: parent.width
                        spacing: Tokens.spacingSmall
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "A"
                            font.pixelSize: Tokens.fontSizeSmall
                            color: Tokens.secondaryText
                        }
                        KitSlider {
                            objectName: "sidebarFontSlider"
                            width: parent.width - 2 * Tokens.spacingXLarge
                            from: 14
                            to: 32
                            stepSize: 2
                            snapMode: Slider.SnapAlways
                            value: root.controller.fontSize
                            onMoved: root.controller.updateFontSize(value)
                        }
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "A"
                            font.pixelSize: Tokens.fontSizeTitle
                            color: Tokens.text
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 1
                        color: Tokens.border
                    }
                    Item {
                        width: parent.width
                        height: translationSwitch.implicitHeight
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: "显示中文翻译"
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            color: Tokens.text
                        }
                        KitSwitch {
                            id: translationSwitch
                            objectName: "sidebarTranslationSwitch"
                            anchors.right: parent.right
                            checked: root.controller.showChineseTranslation
                            onToggled: root.controller.toggleChineseTranslation()
                        }
                    }
                }
            }
        }
    }
}
