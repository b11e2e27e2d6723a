pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.WordLookup
import Zorkamo.Translate

// The translation: a Russian one with tappable words (a tap opens the look-up sheet) and the
// sentence query, Russian and Chinese ones read aloud, every one copied. It fades in sliding up.
TranslateCard {
    id: root

    required property TranslateController controller
    readonly property string target: root.controller.targetLanguage
    readonly property bool tappable: TranslatePageRules.hasTappableWords(root.target)

    component ToolChip: Rectangle {
        id: tool
        required property string label
        required property color tone
        signal tapped()
        implicitWidth: toolText.implicitWidth + 2 * Tokens.spacingMedium
        implicitHeight: Tokens.actionButtonSize
        radius: Tokens.radiusPill
        color: Tokens.alpha(tool.tone, 0.12)
        Text {
            id: toolText
            anchors.centerIn: parent
            text: tool.label
            color: tool.tone
            font.pixelSize: Tokens.fontSizeSmall
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: tool.tapped()
        }
    }

    objectName: "resultCard"
    opacity: 0
    transform: Translate { id: slide; y: 20 }
    Component.onCompleted: appear.start()
    ParallelAnimation {
        id: appear
        NumberAnimation { target: root; property: "opacity"; to: 1; duration: TranslatePageRules.cardFadeIn; easing.type: Easing.OutCubic }
        NumberAnimation { target: slide; property: "y"; to: 0; duration: TranslatePageRules.cardFadeIn; easing.type: Easing.OutCubic }
    }

    RowLayout {
        Layout.fillWidth: true
        spacing: Tokens.spacingSmall
        Rectangle {
            implicitWidth: Tokens.controlSize
            implicitHeight: Tokens.controlSize
            radius: Tokens.radiusMedium
            color: Tokens.alpha(TranslatePageRules.success, 0.15)
            AppIcon {
                anchors.centerIn: parent
                name: "auto_awesome"
                size: Tokens.fontSizeMedium
                color: TranslatePageRules.success
            }
        }
        Text {
            Layout.fillWidth: true
            text: "智能翻译"
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Rectangle {
            implicitWidth: targetBadge.implicitWidth + 2 * Tokens.spacingSmall
            implicitHeight: targetBadge.implicitHeight + Tokens.spacingTiny * 2
            radius: Tokens.radiusPill
            color: Tokens.alpha(Tokens.primary, 0.12)
            Text {
                id: targetBadge
                objectName: "targetBadge"
                anchors.centerIn: parent
                text: TranslatePageRules.languageName(root.target)
                color: Tokens.primary
                font.pixelSize: Tokens.fontSizeCaption
                font.weight: Font.DemiBold
                font.family: Tokens.fontFamily
            }
        }
    }

    // Russian: tappable words.
    LayoutRepeater {
        model: root.tappable ? 1 : 0
        delegate: ColumnLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            ClickableText {
                objectName: "tappableTranslation"
                Layout.fillWidth: true
                text: root.controller.translatedText
                isRussian: true
                dottedUnderline: true
                lineHeight: 1.6
                font: Qt.font({ family: Tokens.russianFontFamily, pixelSize: Tokens.fontSizeTitle })
                onWordTapped: word => WordQueryBottomSheetManager.open(word)
            }
            Text {
                objectName: "tapHint"
                text: "点击单词可快速查词"
                color: Tokens.secondaryText
                font.pixelSize: Tokens.fontSizeCaption
                font.family: Tokens.fontFamily
            }
        }
    }
    // Any other language: selectable plain text.
    LayoutRepeater {
        model: root.tappable ? 0 : 1
        delegate: TextEdit {
            objectName: "plainTranslation"
            Layout.fillWidth: true
            text: root.controller.translatedText
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.Wrap
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeTitle
            font.family: Tokens.fontFamily
            // The lines at 1.6 times their height, as the Russian text's.
            onTextChanged: TranslatePageRules.applyLineHeight(textDocument, 1.6)
            Component.onCompleted: TranslatePageRules.applyLineHeight(textDocument, 1.6)
        }
    }

    // One line at the right while the buttons fit the card; on a narrow card or at a large text
    // size they wrap onto a second line instead of running past the card's edge.
    Flow {
        id: toolbar
        readonly property real oneLine: {
            let width = 0
            let shown = 0
            for (const chip of [sentenceQuery, speakChip, copyChip]) {
                if (chip.visible) {
                    width += chip.implicitWidth
                    shown += 1
                }
            }
            return width + Math.max(0, shown - 1) * toolbar.spacing
        }
        Layout.alignment: Qt.AlignRight
        Layout.preferredWidth: toolbar.oneLine
        Layout.maximumWidth: toolbar.parent ? toolbar.parent.width : toolbar.oneLine
        spacing: Tokens.spacingSmall
        ToolChip {
            id: sentenceQuery
            objectName: "sentenceQueryButton"
            visible: root.tappable
            label: "查询整句"
            tone: TranslatePageRules.success
            onTapped: TranslatePageRules.querySentence(root.controller.translatedText)
        }
        ToolChip {
            id: speakChip
            objectName: "speakButton"
            visible: TranslatePageRules.canSpeak(root.target)
            label: "播放发音"
            tone: TranslatePageRules.speak
            onTapped: root.controller.speak(root.controller.translatedText, root.target)
        }
        ToolChip {
            id: copyChip
            objectName: "copyButton"
            label: "复制内容"
            tone: Tokens.primary
            onTapped: TranslatePageRules.copyText(root.controller.translatedText, "翻译结果已复制")
        }
    }
}
