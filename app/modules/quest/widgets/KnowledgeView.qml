pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Quest

// The knowledge phase: one knowledge point at a time (title, explanation, Russian examples to hear),
// "上一步" and "下一步" / "开始测试" below; on large screens the point list at the left leads back.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/quest/palette.json" }
    objectName: "knowledgeView"

    required property QuestLearningController controller

    readonly property bool large: Screens.isLargeScreen
    readonly property var view: root.controller.knowledgeView
    readonly property bool hasPoint: root.view.hasPoint ?? false

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        UnifiedAppBar {
            objectName: "appBar"
            Layout.fillWidth: true
            title: root.controller.levelName
            hasLeadingHandler: true
            // A long level name on a phone keeps its whole line; "跳过学习" moves under the bar.
            wrapActions: true
            onLeadingPressed: exitDialog.open()
            actions: [
                QuestButton {
                    objectName: "skipButton"
                    kind: "text"
                    tone: Tokens.primary
                    baseHeight: 36
                    text: "跳过学习"
                    onClicked: root.controller.startTest()
                }
            ]
        }

        Text {
            objectName: "noKnowledge"
            visible: !root.hasPoint
            Layout.fillWidth: true
            Layout.fillHeight: true
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "暂无知识点"
            font.family: Tokens.russianFontFamily
            font.pixelSize: Tokens.fontSizeMedium
            color: Tokens.secondaryText
        }

        QuestProgressBar {
            objectName: "knowledgeProgress"
            visible: root.hasPoint
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingXLarge
            Layout.rightMargin: Tokens.spacingXLarge
            Layout.topMargin: Tokens.spacingSmall
            Layout.bottomMargin: Tokens.spacingMedium
            value: root.controller.knowledgeProgress
            tone: moduleColors.color("flatAccent")
            large: root.large
        }

        RowLayout {
            visible: root.hasPoint
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            // The point list (large screens).
            Rectangle {
                objectName: "knowledgeList"
                visible: root.large
                Layout.preferredWidth: 280
                Layout.fillHeight: true
                color: Tokens.alpha(Tokens.card, 0.6)
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: Tokens.border
                }
                ListView {
                    anchors.fill: parent
                    anchors.topMargin: Tokens.spacingSmall
                    clip: true
                    model: root.controller.knowledgeList
                    delegate: Rectangle {
                        id: entry
                        required property int number
                        required property string title
                        required property var row
                        required property int index
                        readonly property bool current: entry.row.state === "current"
                        objectName: "knowledgeEntry_" + entry.index
                        width: ListView.view.width - 1
                        height: Math.max(56, entryTitle.implicitHeight + 2 * Tokens.spacingMedium)
                        color: entry.current ? Tokens.alpha(moduleColors.color("flatAccent"), 0.1) : "transparent"
                        Rectangle {
                            visible: entry.current
                            width: 3
                            height: parent.height
                            color: moduleColors.color("flatAccent")
                        }
                        RowLayout {
                            anchors.fill: parent
                            anchors.leftMargin: Tokens.spacingLarge
                            anchors.rightMargin: Tokens.spacingMedium
                            spacing: Tokens.spacingMedium
                            QuestMarker {
                                marker: entry.row.state === "later" ? "open" : entry.row.state
                                number: entry.number
                            }
                            Text {
                                id: entryTitle
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: entry.title
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: Tokens.russianFontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: entry.current ? Font.DemiBold : Font.Normal
                                color: entry.current ? moduleColors.color("flatAccent") : Tokens.text
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: root.controller.currentKnowledgeIndex = entry.index
                        }
                    }
                }
            }

            Item {
                Layout.fillWidth: true
                Layout.fillHeight: true

                // The content is at most 700 wide on large screens; the bottom bar spans the column.
                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    Flickable {
                        id: content
                        objectName: "knowledgeContent"
                        Layout.fillWidth: !root.large
                        Layout.preferredWidth: root.large ? Math.min(700, parent.width - 2 * Tokens.spacingXLarge) : -1
                        Layout.alignment: Qt.AlignHCenter
                        Layout.fillHeight: true
                        clip: true
                        contentHeight: contentColumn.implicitHeight + 2 * Tokens.spacingLarge
                        ScrollBar.vertical: ScrollBar {}
                        // Another point starts at its top, not where the last one was scrolled to.
                        Connections {
                            target: root.controller
                            function onCurrentKnowledgeIndexChanged() {
                                content.cancelFlick()
                                content.contentY = content.originY
                            }
                        }

                        ColumnLayout {
                            id: contentColumn
                            x: Tokens.spacingXLarge
                            y: Tokens.spacingLarge
                            width: content.width - 2 * Tokens.spacingXLarge
                            spacing: root.large ? Tokens.spacingXLarge : Tokens.spacingLarge

                            // Title card.
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: titleRow.implicitHeight + 2 * (root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge)
                                radius: Tokens.radiusXLarge
                                gradient: Gradient {
                                    orientation: Gradient.Horizontal
                                    GradientStop { position: 0; color: moduleColors.color("flatAccent") }
                                    GradientStop { position: 1; color: Qt.lighter(moduleColors.color("flatAccent"), 1.25) }
                                }
                                RowLayout {
                                    id: titleRow
                                    anchors.fill: parent
                                    anchors.margins: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                                    spacing: Tokens.spacingLarge
                                    Rectangle {
                                        Layout.preferredWidth: root.large ? 52 : 44
                                        Layout.preferredHeight: Layout.preferredWidth
                                        radius: Tokens.radiusMedium
                                        color: Tokens.alpha("white", 0.2)
                                        QuestIcon {
                                            anchors.centerIn: parent
                                            name: "lightbulb"
                                            size: root.large ? 28 : 24
                                        }
                                    }
                                    Text {
                                        objectName: "knowledgeTitle"
                                        Layout.fillWidth: true
                                        text: root.view.title ?? ""
                                        wrapMode: Text.Wrap
                                        font.family: Tokens.russianFontFamily
                                        font.pixelSize: root.large ? Tokens.fontSizeHeadline : Tokens.fontSizeTitle
                                        font.bold: true
                                        color: "white"
                                    }
                                }
                            }

                            // Content card.
                            Rectangle {
                                Layout.fillWidth: true
                                implicitHeight: cardColumn.implicitHeight + 2 * (root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge)
                                radius: Tokens.radiusXLarge
                                color: Tokens.card
                                border.width: Tokens.borderWidth
                                border.color: Tokens.border
                                ColumnLayout {
                                    id: cardColumn
                                    anchors.fill: parent
                                    anchors.margins: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
                                    spacing: Tokens.spacingLarge
                                    Text {
                                        objectName: "knowledgeText"
                                        Layout.fillWidth: true
                                        text: root.view.content ?? ""
                                        wrapMode: Text.Wrap
                                        lineHeight: 1.6
                                        font.family: Tokens.russianFontFamily
                                        font.pixelSize: root.large ? Tokens.fontSizeMedium : Tokens.fontSizeBody
                                        color: Tokens.text
                                    }
                                    Rectangle {
                                        objectName: "examplesBlock"
                                        visible: (root.view.examples ?? []).length > 0
                                        Layout.fillWidth: true
                                        implicitHeight: examplesColumn.implicitHeight + 2 * Tokens.spacingLarge
                                        radius: Tokens.radiusLarge
                                        color: Tokens.alpha(moduleColors.color("flatAccent"), 0.06)
                                        ColumnLayout {
                                            id: examplesColumn
                                            anchors.fill: parent
                                            anchors.margins: Tokens.spacingLarge
                                            spacing: Tokens.spacingMedium
                                            RowLayout {
                                                spacing: Tokens.spacingSmall
                                                QuestIcon {
                                                    name: "format_quote"
                                                    size: Tokens.iconSizeSmall
                                                    color: moduleColors.color("flatAccent")
                                                }
                                                Text {
                                                    text: "示例"
                                                    font.family: Tokens.russianFontFamily
                                                    font.pixelSize: Tokens.fontSizeBody
                                                    font.weight: Font.DemiBold
                                                    color: moduleColors.color("flatAccent")
                                                }
                                            }
                                            LayoutRepeater {
                                                model: root.view.examples ?? []
                                                delegate: RowLayout {
                                                    id: example
                                                    required property var modelData
                                                    required property int index
                                                    objectName: "example_" + example.index
                                                    Layout.fillWidth: true
                                                    spacing: Tokens.spacingMedium
                                                    Rectangle {
                                                        Layout.alignment: Qt.AlignVCenter
                                                        width: 6
                                                        height: 6
                                                        radius: height / 2
                                                        color: moduleColors.color("flatAccent")
                                                    }
                                                    ColumnLayout {
                                                        Layout.fillWidth: true
                                                        spacing: 2
                                                        Text {
                                                            Layout.fillWidth: true
                                                            textFormat: Text.PlainText
                                                            text: example.modelData.russian
                                                            wrapMode: Text.Wrap
                                                            font.family: Tokens.russianFontFamily
                                                            font.pixelSize: root.large ? Tokens.fontSizeMedium : Tokens.fontSizeBody
                                                            font.weight: Font.DemiBold
                                                            color: Tokens.text
                                                        }
                                                        Text {
                                                            Layout.fillWidth: true
                                                            textFormat: Text.PlainText
                                                            text: example.modelData.chinese
                                                            wrapMode: Text.Wrap
                                                            font.family: Tokens.russianFontFamily
                                                            font.pixelSize: root.large ? Tokens.fontSizeBody : Tokens.fontSizeSmall
                                                            color: Tokens.secondaryText
                                                        }
                                                    }
                                                    AudioPlayButton {
                                                        objectName: "exampleSpeaker_" + example.index
                                                        size: root.large ? 40 : 34
                                                        gradientColors: [moduleColors.color("flatAccent"), Qt.lighter(moduleColors.color("flatAccent"), 1.2)]
                                                        color: moduleColors.color("flatAccent")
                                                        onPressed: {
                                                            if (!root.controller.isPlayingAudio)
                                                                root.controller.speak(example.modelData.russian)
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

                    // Bottom bar.
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: bottomRow.implicitHeight + 2 * Tokens.spacingLarge
                        color: Tokens.alpha(Tokens.card, 0.9)
                        RowLayout {
                            id: bottomRow
                            anchors.fill: parent
                            anchors.margins: Tokens.spacingLarge
                            anchors.leftMargin: Tokens.spacingXLarge
                            anchors.rightMargin: Tokens.spacingXLarge
                            spacing: Tokens.spacingMedium
                            QuestButton {
                                objectName: "previousButton"
                                visible: root.view.showPrevious ?? false
                                Layout.fillWidth: true
                                Layout.preferredWidth: 1
                                kind: "outlined"
                                large: root.large
                                text: "上一步"
                                onClicked: root.controller.previousKnowledge()
                                // The point before comes in beside it: handled, the second click
                                // of a double click is no click of its own and shows that point.
                                onDoubleClicked: {}
                            }
                            QuestButton {
                                objectName: "nextButton"
                                Layout.fillWidth: true
                                Layout.preferredWidth: 2
                                large: root.large
                                text: root.view.mainLabel ?? ""
                                iconName: root.view.mainIcon ?? ""
                                onClicked: root.controller.nextKnowledge()
                                // On the point before the last its click makes it 开始测试: handled,
                                // the second click of a double click is no click of its own and
                                // leaves the last point on screen.
                                onDoubleClicked: {}
                            }
                        }
                    }
                }
            }
        }
    }

    QuestConfirmDialog {
        id: exitDialog
        objectName: "exitDialog"
        title: "确认退出"
        message: "确定要退出当前学习吗？进度不会保存。"
        onAccepted: root.controller.backToMap()
    }
}
