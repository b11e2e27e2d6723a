pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The preview: the four picker buttons over the paper, which shows the text in the chosen style
// on its colour and ruling. The text block alone (no paper, no padding) is what the export renders.
ColumnLayout {
    id: root

    required property HandwritingController controller
    required property bool large
    readonly property Item previewItem: textBlock

    signal pickerRequested(string name)

    spacing: root.large ? Tokens.spacingMedium : Tokens.spacingLarge

    RowLayout {
        objectName: "previewToolbar"
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        LayoutRepeater {
            model: [{name: "font", label: "字体", symbol: "font_download"}, {name: "size", label: "字号", symbol: "format_size"},
                    {name: "ink", label: "颜色", symbol: "palette"}, {name: "paper", label: "纸张", symbol: "description"}]
            delegate: Rectangle {
                id: tool
                required property var modelData
                objectName: "tool_" + tool.modelData.name
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: toolColumn.implicitHeight + 2 * Tokens.spacingMedium
                radius: Tokens.radiusMedium
                color: Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.alpha("black", 0.03)
                Column {
                    id: toolColumn
                    anchors.centerIn: parent
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tool.modelData.symbol
                        size: Tokens.iconSizeMedium
                        color: Tokens.primary
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        textFormat: Text.PlainText
                        text: tool.modelData.label
                        color: HandwritingStyle.muted(Tokens.dark)
                        font.pixelSize: Tokens.fontSizeCaption - 1
                        font.family: Tokens.fontFamily
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: root.pickerRequested(tool.modelData.name)
                }
            }
        }
    }

    // The paper, on a soft drop shadow.
    Item {
        Layout.fillWidth: true
        Layout.preferredHeight: Math.max(root.large ? 480 : 400, textBlock.height + 2 * root.controller.paperPadding)
        ShadowOf {
            target: paper
            shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.3 : 0.08), x: 0, y: 4, blur: 16, spread: 0})
            cornerRadius: paper.radius
        }
        Rectangle {
            id: paper
            objectName: "paper"
            anchors.fill: parent
            color: root.controller.backgroundColor
            radius: Tokens.radiusTiny

            PaperPainter {
                objectName: "paperRuling"
                anchors.fill: parent
                style: root.controller.paperStyle
            }
            Item {
                id: textBlock
                objectName: "previewText"
                x: root.controller.paperPadding
                y: root.controller.paperPadding
                width: paper.width - 2 * root.controller.paperPadding
                height: root.controller.inputText.length > 0 ? written.implicitHeight : empty.height
                Text {
                    id: written
                    objectName: "handwrittenText"
                    visible: root.controller.inputText.length > 0
                    width: parent.width
                    text: root.controller.inputText
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: root.controller.currentTextStyle
                    color: root.controller.fontColor
                    lineHeight: root.controller.lineHeight
                }
                Column {
                    id: empty
                    objectName: "emptyPreview"
                    visible: root.controller.inputText.length === 0
                    width: parent.width
                    height: 200
                    topPadding: (200 - emptyIcon.height - Tokens.spacingMedium - emptyText.height) / 2
                    spacing: Tokens.spacingMedium
                    AppIcon {
                        id: emptyIcon
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: "auto_fix_high"
                        opacity: 0.3
                        size: Tokens.fontSizeDisplay * 2
                        color: Tokens.secondaryText
                    }
                    Text {
                        id: emptyText
                        objectName: "emptyPreviewHint"
                        // Wrapped on the paper where large text makes it wider than the paper.
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        text: "输入文本即刻预览手写效果"
                        opacity: 0.5
                        // The papers are light in either theme: the hint takes the light side's
                        // ink, deep enough to read at half strength on each of them.
                        color: HandwritingStyle.title(false)
                        font.italic: true
                        font.pixelSize: Tokens.fontSizeSmall
                        font.family: Tokens.fontFamily
                    }
                }
            }
            Rectangle {
                anchors.left: parent.left
                anchors.right: parent.right
                anchors.top: parent.top
                height: Tokens.spacingTiny
                gradient: Gradient {
                    GradientStop { position: 0; color: Tokens.alpha("black", 0.05) }
                    GradientStop { position: 1; color: "transparent" }
                }
            }
        }
    }
}
