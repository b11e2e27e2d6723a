pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.TextCheck
import Zorkamo.Translate

// The grammar analysis of a Russian translation: a loading panel while it runs, then the scores,
// the first five errors, the corrected text, the comment and the suggestions; nothing otherwise.
Item {
    id: root

    required property TranslateController controller
    readonly property var result: root.controller.grammarCheckResult
    readonly property bool loading: root.controller.isGrammarChecking
    readonly property bool shown: !root.loading && root.controller.hasGrammarResult && root.result.overallScore !== undefined
    readonly property int errorCount: root.result.errorCount ?? 0

    component Heading: Text {
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    component Score: ColumnLayout {
        id: score
        required property string caption
        required property real value
        property bool large: false
        // The overall figure takes its own width; the grammar and spelling figures share the rest.
        Layout.fillWidth: !score.large
        spacing: 0
        Text {
            objectName: "scoreFigure"
            // Lets the column grow into its share of the row.
            Layout.fillWidth: true
            text: TextCheckPageRules.shownScore(score.value)
            color: TextCheckPageRules.scoreBandColor(score.value)
            font.pixelSize: score.large ? Tokens.fontSizeDisplay * 1.5 : Tokens.fontSizeHeadline
            font.weight: Font.Bold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.fillWidth: true
            text: score.caption
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeCaption
            font.family: Tokens.fontFamily
        }
    }

    objectName: "grammarCard"
    implicitHeight: root.loading ? loadingPanel.implicitHeight : (root.shown ? analysis.implicitHeight : 0)
    visible: root.loading || root.shown

    TranslateCard {
        id: loadingPanel
        objectName: "grammarLoading"
        width: root.width
        visible: root.loading
        opacity: root.loading ? 1 : 0
        transform: Translate { y: root.loading ? 0 : 12; Behavior on y { NumberAnimation { duration: TranslatePageRules.loadingFadeIn } } }
        Behavior on opacity { NumberAnimation { duration: TranslatePageRules.loadingFadeIn } }
        LoadingAnimation {
            Layout.alignment: Qt.AlignHCenter
            size: 0
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "正在进行语法分析..."
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
    }

    TranslateCard {
        id: analysis
        objectName: "grammarAnalysis"
        width: root.width
        visible: root.shown
        opacity: root.shown ? 1 : 0
        transform: Translate { y: root.shown ? 0 : 20; Behavior on y { NumberAnimation { duration: TranslatePageRules.cardFadeIn } } }
        Behavior on opacity { NumberAnimation { duration: TranslatePageRules.cardFadeIn } }

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Rectangle {
                implicitWidth: Tokens.controlSize
                implicitHeight: Tokens.controlSize
                radius: Tokens.radiusMedium
                color: Tokens.alpha(Tokens.primary, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "spellcheck"
                    size: Tokens.iconSizeMedium
                    color: Tokens.primary
                }
            }
            Text {
                Layout.fillWidth: true
                text: "语法分析"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeTitle
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
            Rectangle {
                readonly property color tone: root.errorCount > 0 ? TranslatePageRules.error : TranslatePageRules.success
                implicitWidth: badgeText.implicitWidth + 2 * Tokens.spacingSmall
                implicitHeight: badgeText.implicitHeight + Tokens.spacingTiny * 2
                radius: Tokens.radiusPill
                color: Tokens.alpha(tone, 0.12)
                Text {
                    id: badgeText
                    objectName: "errorBadge"
                    anchors.centerIn: parent
                    text: TranslatePageRules.errorBadgeText(root.errorCount)
                    color: parent.tone
                    font.pixelSize: Tokens.fontSizeCaption
                    font.weight: Font.Bold
                    font.family: Tokens.fontFamily
                }
            }
        }

        RowLayout {
            objectName: "grammarScores"
            Layout.fillWidth: true
            spacing: Tokens.spacingMedium
            Score {
                objectName: "overallFigure"
                caption: "综合评分"
                value: root.result.overallScore ?? 0
                large: true
            }
            Score {
                objectName: "grammarFigure"
                Layout.preferredWidth: 1
                caption: "语法"
                value: root.result.grammarScore ?? 0
            }
            Score {
                objectName: "spellingFigure"
                Layout.preferredWidth: 1
                caption: "拼写"
                value: root.result.spellingScore ?? 0
            }
        }

        ColumnLayout {
            objectName: "grammarErrors"
            visible: root.errorCount > 0
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Heading {
                text: "错误详情"
            }
            LayoutRepeater {
                model: TranslatePageRules.shownErrors(root.result.allErrors ?? [])
                delegate: ColumnLayout {
                    id: item
                    required property var modelData
                    required property int index
                    readonly property color tone: TranslatePageRules.errorTagColor(item.modelData.errorType)
                    objectName: "grammarError_" + item.index
                    Layout.fillWidth: true
                    spacing: Tokens.spacingTiny
                    Flow {
                        id: errorLine
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            implicitWidth: tagText.implicitWidth + 2 * Tokens.spacingSmall
                            implicitHeight: tagText.implicitHeight + Tokens.spacingTiny
                            radius: Tokens.radiusSmall
                            color: Tokens.alpha(item.tone, 0.12)
                            Text {
                                id: tagText
                                anchors.centerIn: parent
                                textFormat: Text.PlainText
                                text: TranslatePageRules.errorTagText(item.modelData.errorType)
                                color: item.tone
                                font.pixelSize: Tokens.fontSizeCaption
                                font.weight: Font.Bold
                                font.family: Tokens.fontFamily
                            }
                        }
                        // A wrong or corrected text longer than the line wraps inside the card.
                        Text {
                            width: Math.min(implicitWidth, errorLine.width)
                            text: item.modelData.errorText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: item.tone
                            font.strikeout: true
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.russianFontFamily
                        }
                        Text {
                            text: "  →  "
                            color: Tokens.secondaryText
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            width: Math.min(implicitWidth, errorLine.width)
                            text: item.modelData.correction
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            color: TranslatePageRules.success
                            font.weight: Font.Bold
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.russianFontFamily
                        }
                    }
                    Text {
                        visible: item.modelData.description.length > 0
                        Layout.fillWidth: true
                        text: item.modelData.description
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        color: Tokens.secondaryText
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                }
            }
            Text {
                objectName: "moreErrors"
                visible: text.length > 0
                text: TranslatePageRules.moreErrorsText(root.errorCount)
                color: Tokens.secondaryText
                font.italic: true
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }

        ColumnLayout {
            objectName: "grammarCorrected"
            visible: TranslatePageRules.showsCorrectedText(root.result.correctedText ?? "", root.result.originalText ?? "")
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            RowLayout {
                Layout.fillWidth: true
                Heading {
                    Layout.fillWidth: true
                    text: "修正后文本"
                }
                Rectangle {
                    objectName: "copyCorrectedChip"
                    implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: chipText.implicitHeight + Tokens.spacingTiny * 2
                    radius: Tokens.radiusPill
                    color: Tokens.alpha(Tokens.primary, 0.12)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        text: "复制"
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: TranslatePageRules.copyText(root.result.correctedText, "修正文本已复制")
                    }
                }
            }
            TextEdit {
                Layout.fillWidth: true
                text: root.result.correctedText ?? ""
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeBody
                font.family: Tokens.russianFontFamily
            }
        }

        RowLayout {
            objectName: "grammarComment"
            visible: (root.result.overallComment ?? "").length > 0
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            AppIcon {
                Layout.alignment: Qt.AlignTop
                name: "comment"
                size: Tokens.fontSizeMedium
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: root.result.overallComment ?? ""
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }

        ColumnLayout {
            objectName: "grammarSuggestions"
            visible: (root.result.suggestions ?? []).length > 0
            Layout.fillWidth: true
            spacing: Tokens.spacingTiny
            Row {
                spacing: Tokens.spacingTiny
                Heading {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "改进建议"
                }
                AppIcon {
                    objectName: "suggestionsIcon"
                    anchors.verticalCenter: parent.verticalCenter
                    name: "lightbulb"
                    size: Tokens.fontSizeMedium
                    color: Tokens.fair
                }
            }
            LayoutRepeater {
                model: root.result.suggestions ?? []
                delegate: Text {
                    required property string modelData
                    Layout.fillWidth: true
                    text: "• " + modelData
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    color: Tokens.text
                    font.pixelSize: Tokens.fontSizeSmall
                    font.family: Tokens.fontFamily
                }
            }
        }
    }
}
