import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary
import Zorkamo.CustomWordbook

// The batch input: a guide, one word per line, and the start button that opens the batch
// results page.
ColumnLayout {
    id: root

    required property CustomWordbookController controller
    required property var book
    required property bool isTablet

    spacing: root.isTablet ? Tokens.spacingLarge : Tokens.spacingMedium
    // The tablet layout sets everything a little larger: type one step up, rounder corners.
    readonly property int headingSize: root.isTablet ? Tokens.fontSizeTitle : Tokens.fontSizeMedium
    readonly property int bodySize: root.isTablet ? Tokens.fontSizeMedium : Tokens.fontSizeBody
    readonly property int noteSize: root.isTablet ? Tokens.fontSizeBody : Tokens.fontSizeSmall
    readonly property int cornerRadius: root.isTablet ? Tokens.radiusXLarge : Tokens.radiusLarge

    FontMetrics { id: lineMetrics; font: batchField.font }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: guide.implicitHeight + 2 * Tokens.spacingLarge
        radius: root.cornerRadius
        color: Tokens.alpha(Tokens.primary, 0.08)
        ColumnLayout {
            id: guide
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            spacing: Tokens.spacingSmall
            IconLabel {
                icon: "auto_awesome"
                label: "批量输入指南"
                pixelSize: root.headingSize
                weight: Font.Bold
                color: Tokens.primary
                iconSize: root.headingSize
                spacing: Tokens.spacingSmall
            }
            Text {
                Layout.fillWidth: true
                text: "每行输入一个俄语单词或中文词汇。我们将自动为您匹配最准确的翻译和释义。"
                wrapMode: Text.Wrap
                font.pixelSize: root.noteSize
                font.family: Tokens.fontFamily
                color: Tokens.secondaryText
            }
        }
    }

    ScrollView {
        id: batchBox
        Layout.fillWidth: true
        // 5 lines to start, growing to 8, then the field scrolls.
        Layout.preferredHeight: Math.min(8, Math.max(5, batchField.lineCount)) * Math.ceil(lineMetrics.lineSpacing) + 24
        // Until the text outgrows the box, the wheel and a drag over it go to the page's column
        // (which scrolls on a short window) instead of a box with nothing to scroll.
        readonly property bool scrolls: batchBox.contentHeight > batchBox.availableHeight + 1
        wheelEnabled: batchBox.scrolls
        Binding {
            target: batchBox.contentItem
            property: "interactive"
            value: batchBox.scrolls
        }
        TextArea {
            id: batchField
            objectName: "batchField"
            text: root.controller.batchInputController
            placeholderText: "例如：\nпривет\nспасибо\n俄语"
            wrapMode: TextEdit.Wrap
            verticalAlignment: TextEdit.AlignTop
            font.pixelSize: root.bodySize
            font.family: Tokens.fontFamily
            color: Tokens.text
            placeholderTextColor: Tokens.secondaryText
            onTextChanged: root.controller.batchInputController = text
            background: Rectangle {
                radius: root.cornerRadius
                color: Tokens.card
                border.width: batchField.activeFocus ? 2 : 1
                border.color: batchField.activeFocus ? Tokens.primary : Tokens.border
            }
            // The box keeps the caret inside itself; the page's column follows it too, for a box
            // that reaches below a short window.
            CaretFollower {
                field: batchField
                margin: Tokens.spacingMedium
            }
        }
    }

    IconLabel {
        Layout.alignment: Qt.AlignRight
        icon: "lightbulb"
        label: "单次最多支持 50 个"
        pixelSize: root.noteSize
        color: Tokens.secondaryText
        iconSize: root.noteSize
        spacing: Tokens.spacingSmall
    }

    Rectangle {
        objectName: "batchStartButton"
        Layout.fillWidth: true
        height: 54
        radius: root.cornerRadius
        color: Tokens.primary
        IconLabel {
            anchors.centerIn: parent
            icon: "rocket_launch"
            label: "开始批量检索"
            pixelSize: root.headingSize
            weight: Font.Bold
            color: "white"
            iconSize: root.headingSize
            spacing: Tokens.spacingSmall
        }
        MouseArea {
            anchors.fill: parent
            onClicked: root.controller.startBatchSearch(root.book)
        }
    }
}
