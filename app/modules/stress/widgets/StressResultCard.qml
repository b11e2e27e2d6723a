import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Stress

// One word's result: the stressed form large in the primary colour with copy and speak buttons,
// and under a thin line the original word, the multiple-stress tag and the confidence level.
Rectangle {
    id: root

    required property var result
    required property bool speaking

    signal copyRequested(string stressedWord)
    signal speakRequested(string stressedWord)
    signal stopRequested()

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusLarge
    color: Tokens.card
    border.width: Tokens.borderWidth
    border.color: Tokens.border

    ColumnLayout {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall

            ColumnLayout {
                Layout.fillWidth: true
                spacing: Tokens.spacingTiny
                Text {
                    text: "标注重音后"
                    color: Tokens.secondaryText
                    font.pixelSize: Tokens.fontSizeCaption
                    font.family: Tokens.fontFamily
                }
                Text {
                    objectName: "stressedWord"
                    Layout.fillWidth: true
                    text: root.result.stressedWord
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.primary
                    font.pixelSize: Tokens.fontSizeDisplay
                    font.weight: Font.Bold
                    // The Chinese face sets the stress mark one letter late.
                    font.family: WordWidgetRules.russianFontFamily
                }
            }
            UnifiedAppBarButton {
                objectName: "copyButton"
                icon: "content_copy"
                iconFamily: "Material Icons"
                tooltip: "复制"
                onPressed: root.copyRequested(root.result.stressedWord)
            }
            UnifiedAppBarButton {
                objectName: "speakButton"
                icon: root.speaking ? "stop" : "volume_up"
                iconFamily: "Material Icons"
                tooltip: root.speaking ? "停止播放" : "朗读"
                doubleClickPressesTwice: false
                onPressed: root.speaking ? root.stopRequested() : root.speakRequested(root.result.stressedWord)
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Tokens.borderWidth
            color: Tokens.border
        }

        Flow {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            StressTag {
                objectName: "originalTag"
                text: "原词: " + root.result.originalWord
                tone: StressPageRules.neutralTag
                russian: true
            }
            StressTag {
                objectName: "multiStressTag"
                visible: root.result.isMultiStress
                text: "多重音候选"
                tone: StressPageRules.multiStressTag
            }
            StressTag {
                objectName: "confidenceTag"
                text: "置信度: " + root.result.confidenceLevel
                tone: StressPageRules.confidenceTag
            }
        }
    }
}
