pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets

// The page's guide: what the analysis does and how to use it. A tap outside closes it.
Popup {
    id: root

    objectName: "helpDialog"
    readonly property var sections: [
        {icon: "auto_awesome", title: "核心功能", lines: ["智能识别：自动判断词性，全量展示形态变化", "全变格位：涵盖名词、代词、形容词的所有格数变化",
                                              "精准变位：动词的人称、时态、语态全息展示", "词根探源：深度剖析词根关联及词族关系"]},
        {icon: "tips_and_updates", title: "使用技巧", lines: ["直接输入：支持输入任意形态的单词，自动寻根", "智能过滤：标点符号、空格将自动被解构引擎过滤",
                                              "深度链接：点击分析结果中的单词，可开启二次解构", "一键复制：顶部工具栏支持快速拷贝全部分析文本"]}
    ]

    parent: Overlay.overlay
    modal: true
    dim: true
    // Takes the keyboard focus as it opens, so that Escape (going back) closes the dialog, not the page.
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnEscape
    // Each opening is a new dialog: it starts at the top, not where the last one was scrolled.
    onAboutToShow: helpBody.contentY = helpBody.originY
    anchors.centerIn: parent
    width: Math.min(500, (parent ? parent.width : 500) - 2 * Tokens.spacingXLarge)
    height: Math.min(popupColumn.implicitHeight + root.topPadding + root.bottomPadding, (parent ? parent.height : 700) - 2 * Tokens.spacingXLarge)
    padding: 0
    background: OptimizedFrostedGlass {}

    ColumnLayout {
        id: popupColumn
        width: root.availableWidth
        height: root.availableHeight
        spacing: 0
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: heading.implicitHeight + 2 * Tokens.spacingXLarge
            radius: Tokens.radiusXXLarge
            color: "transparent"
            // The primary gradient, from the top left to the bottom right.
            GradientSurface {
                anchors.fill: parent
                radius: parent.radius
                colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
            }
            ColumnLayout {
                id: heading
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                AppIcon { Layout.alignment: Qt.AlignHCenter; name: "psychology"; size: Tokens.fontSizeDisplay; color: "white" }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "形态学分析指南"
                    color: "white"
                    font.pixelSize: Tokens.fontSizeTitle
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: "深度解析俄语语法的奥秘"
                    color: Tokens.alpha("white", 0.85)
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
        Flickable {
            id: helpBody
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredHeight: sectionColumn.implicitHeight + 2 * Tokens.spacingXLarge
            contentHeight: sectionColumn.implicitHeight + 2 * Tokens.spacingXLarge
            clip: true
            ColumnLayout {
                id: sectionColumn
                x: Tokens.spacingXLarge
                y: Tokens.spacingXLarge
                width: parent.width - 2 * Tokens.spacingXLarge
                spacing: Tokens.spacingMedium
                LayoutRepeater {
                    model: root.sections
                    delegate: ColumnLayout {
                        id: section
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        RowLayout {
                            spacing: Tokens.spacingSmall
                            AppIcon {
                                name: section.modelData.icon
                                size: Tokens.iconSizeMedium
                                color: Tokens.primary
                            }
                            Text {
                                textFormat: Text.PlainText
                                text: section.modelData.title
                                color: Tokens.primary
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Bold
                                font.family: Tokens.fontFamily
                            }
                        }
                        LayoutRepeater {
                            model: section.modelData.lines
                            delegate: Text {
                                required property string modelData
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: "• " + modelData
                                wrapMode: Text.Wrap
                                color: Tokens.text
                                font.pixelSize: Tokens.fontSizeSmall
                                font.family: Tokens.fontFamily
                            }
                        }
                    }
                }
            }
        }
        Rectangle {
            objectName: "helpStartButton"
            Layout.fillWidth: true
            Layout.margins: Tokens.spacingXLarge
            implicitHeight: Tokens.buttonHeight
            radius: Tokens.radiusMedium
            color: "transparent"
            // The primary gradient, from the top left to the bottom right.
            GradientSurface {
                anchors.fill: parent
                radius: parent.radius
                colors: [Tokens.primary, Tokens.alpha(Tokens.primary, 0.8)]
            }
            Text {
                anchors.centerIn: parent
                text: "开启探索"
                color: "white"
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            MouseArea {
                anchors.fill: parent
                onClicked: root.close()
            }
        }
    }
}
