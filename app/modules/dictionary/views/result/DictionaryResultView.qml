pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets
import Zorkamo.Dictionary

// One dictionary entry as a scrolling column of cards: the main definition, then one collapsible
// card per kind of content the entry carries. Tapped words are looked up in the same controller
// (unless the host handles them itself through `wordTapped`).
Flickable {
    id: root

    required property DictionaryController controller
    property bool lookUpTappedWords: true
    property bool ignoreTogglingFavorite: false

    signal wordTapped(string word)
    signal reportRequested(var feedback)

    // Spacing and radii follow the screen, not the host: a narrow sheet on a large screen keeps
    // the large screen's.
    readonly property bool narrow: DictionaryResultRules.isNarrowScreen(root.Window.window ? root.Window.width : root.width)
    readonly property real gap: root.narrow ? Tokens.spacingMedium : Tokens.spacingLarge

    function tapWord(word: string) {
        root.wordTapped(word)
        if (root.lookUpTappedWords)
            root.controller.lookUp(word)
    }
    function shows(card: string): bool {
        return entry.shownCards.indexOf(card) >= 0
    }

    // A newly shown entry is read from its top, not from where the last one was left.
    readonly property string shownWord: entry.headword
    onShownWordChanged: root.contentY = 0

    // The room around the cards inside the scrolling area. A host that keeps the room outside the
    // view (a sheet, whose margins take a drag down) sets 0 and anchors the view `gap` in.
    property real inset: root.gap

    contentWidth: width
    contentHeight: cards.implicitHeight + 2 * root.inset
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    visible: entry.hasEntry

    DictionaryResultViewModel {
        id: entry
        controller: root.controller
    }
    MorphologyAnalysisViewModel {
        id: morphology
        controller: root.controller
    }

    component BodyText: TextEdit {
        readOnly: true
        selectByMouse: true
        wrapMode: TextEdit.Wrap
        color: Tokens.text
        font.family: Tokens.fontFamily
        font.pixelSize: Tokens.fontSizeBody
    }

    ColumnLayout {
        id: cards
        x: root.inset
        y: root.inset
        width: root.width - 2 * root.inset
        spacing: root.gap

        DictionaryMainCard {
            objectName: "mainCard"
            Layout.fillWidth: true
            model: entry
            controller: root.controller
            narrow: root.narrow
            ignoreTogglingFavorite: root.ignoreTogglingFavorite
            onReportRequested: root.reportRequested(entry.feedback)
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("grammar")
            sectionKey: "grammar"
            title: "语法信息"
            icon: "school"
            sections: entry.sections
            narrow: root.narrow

            LayoutRepeater {
                model: entry.grammarFields
                delegate: Rectangle {
                    id: field
                    required property string label
                    required property string value
                    Layout.fillWidth: true
                    radius: Tokens.radiusSmall
                    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.06)
                    implicitHeight: fieldText.implicitHeight + 2 * Tokens.spacingSmall
                    BodyText {
                        id: fieldText
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingSmall
                        text: field.label + ": " + field.value
                    }
                }
            }
            Rectangle {
                objectName: "normalFormsField"
                Layout.fillWidth: true
                visible: entry.isRussianWord && entry.normalForms.length > 0
                radius: Tokens.radiusSmall
                color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.06)
                implicitHeight: formsFlow.implicitHeight + 2 * Tokens.spacingSmall
                Flow {
                    id: formsFlow
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingSmall
                    spacing: 0
                    Text {
                        text: "单词原形: "
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeBody
                    }
                    Repeater {
                        model: entry.normalForms
                        delegate: Row {
                            id: normalForm
                            required property string modelData
                            required property int index
                            Text {
                                objectName: "normalFormLink"
                                textFormat: Text.PlainText
                                text: normalForm.modelData
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.underline: true
                                TapHandler { onTapped: root.tapWord(normalForm.modelData) }
                            }
                            Text {
                                visible: normalForm.index < entry.normalForms.length - 1
                                text: ", "
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                            }
                        }
                    }
                }
            }
            Rectangle {
                objectName: "stressField"
                Layout.fillWidth: true
                visible: entry.isRussianWord
                radius: Tokens.radiusSmall
                color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.06)
                implicitHeight: stressColumn.implicitHeight + 2 * Tokens.spacingSmall
                ColumnLayout {
                    id: stressColumn
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingSmall
                    RowLayout {
                        Layout.fillWidth: true
                        Text {
                            Layout.fillWidth: true
                            text: "重音标注: " + entry.russianWord
                            elide: Text.ElideRight
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                        }
                        AudioPlayButton {
                            size: 28
                            onPressed: ResultPronunciation.play(entry.russianWord)
                        }
                    }
                    WordStressWidget {
                        Layout.fillWidth: true
                        visible: entry.isRussianWord
                        word: entry.isRussianWord ? entry.russianWord : ""
                        fontSize: 16
                        displayStyle: "standard"
                        alignment: Qt.AlignLeft
                        showCopyButton: true
                        showLoading: false
                    }
                }
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("caseRelation")
            sectionKey: "caseRelation"
            title: "接格关系"
            icon: "tree"
            sections: entry.sections
            narrow: root.narrow
            CaseRelationWidget {
                Layout.fillWidth: true
                controller: root.controller
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("morphology")
            sectionKey: "morphology"
            title: "形态学分析"
            icon: "analytics"
            summary: entry.summaries["morphology"] || ""
            sections: entry.sections
            narrow: root.narrow
            MorphologyAnalysisWidget {
                Layout.fillWidth: true
                model: morphology
                isEmbedded: true
                onWordTapped: word => root.tapWord(word)
            }
        }

        LayoutRepeater {
            model: entry.usageSections
            delegate: ExpandableSectionCard {
                id: usage
                // title and icon are roles of the row, which the card requires itself.
                required property string key
                required property var items
                required property var row
                Layout.fillWidth: true
                sectionKey: usage.key
                summary: usage.row.summary
                sections: entry.sections
                narrow: root.narrow
                LayoutRepeater {
                    model: usage.items
                    delegate: RowLayout {
                        id: example
                        required property var modelData
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            EntryClickableText {
                                Layout.fillWidth: true
                                sourceText: example.modelData.russian
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Medium
                                onWordTapped: word => root.tapWord(word)
                            }
                            EntryClickableText {
                                Layout.fillWidth: true
                                sourceText: example.modelData.chinese
                                font.pixelSize: Tokens.fontSizeLabel
                                color: Tokens.secondaryText
                                onWordTapped: word => root.tapWord(word)
                            }
                        }
                        AudioPlayButton {
                            size: root.narrow ? 28 : 32
                            onPressed: ResultPronunciation.play(example.modelData.russian)
                        }
                    }
                }
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("sentenceAnalysis")
            sectionKey: "sentenceAnalysis"
            title: "句子分析"
            icon: "analytics"
            summary: entry.summaries["sentenceAnalysis"] || ""
            sections: entry.sections
            narrow: root.narrow
            LayoutRepeater {
                model: entry.sentenceParts
                delegate: ColumnLayout {
                    id: part
                    required property string label
                    required property string text
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        textFormat: Text.PlainText
                        text: part.label
                        color: Tokens.text
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.Medium
                    }
                    BodyText {
                        Layout.fillWidth: true
                        text: part.text
                    }
                }
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("relatedWords")
            sectionKey: "relatedWords"
            title: "相关词汇"
            icon: "link"
            summary: entry.summaries["relatedWords"] || ""
            sections: entry.sections
            narrow: root.narrow
            LayoutRepeater {
                model: entry.relatedCategories
                delegate: ColumnLayout {
                    id: category
                    required property string label
                    required property var words
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Text {
                        textFormat: Text.PlainText
                        text: category.label
                        color: Tokens.secondaryText
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        font.weight: Font.Medium
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        Repeater {
                            model: category.words
                            delegate: MorphologyChip {
                                required property string modelData
                                objectName: "relatedWordChip"
                                text: modelData
                                onTapped: word => root.tapWord(word)
                            }
                        }
                    }
                }
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("etymology")
            sectionKey: "etymology"
            title: "词源信息"
            icon: "quill"
            summary: entry.summaries["etymology"] || ""
            sections: entry.sections
            narrow: root.narrow
            BodyText {
                Layout.fillWidth: true
                text: entry.etymology
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("culturalNotes")
            sectionKey: "culturalNotes"
            title: "文化背景"
            icon: "globe"
            summary: entry.summaries["culturalNotes"] || ""
            sections: entry.sections
            narrow: root.narrow
            BodyText {
                Layout.fillWidth: true
                text: entry.culturalNotes
            }
        }

        ExpandableSectionCard {
            Layout.fillWidth: true
            visible: root.shows("aiExplanation")
            sectionKey: "aiExplanation"
            title: "详细解释"
            icon: "bulb"
            summary: entry.summaries["aiExplanation"] || ""
            sections: entry.sections
            narrow: root.narrow
            LayoutRepeater {
                model: entry.explanationSections
                delegate: Rectangle {
                    id: explanation
                    required property var row
                    required property string title
                    required property string icon
                    required property var bullets
                    readonly property color accent: explanation.row.color ? explanation.row.color : Tokens.primary
                    Layout.fillWidth: true
                    radius: Tokens.radiusMedium
                    color: "transparent"
                    border.color: Qt.rgba(explanation.accent.r, explanation.accent.g, explanation.accent.b, 0.35)
                    border.width: 1
                    implicitHeight: explanationColumn.implicitHeight + 2 * Tokens.spacingMedium
                    ColumnLayout {
                        id: explanationColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        RowLayout {
                            spacing: Tokens.spacingSmall
                            ResultIcon { name: explanation.icon; size: 18; color: explanation.accent }
                            Text {
                                textFormat: Text.PlainText
                                text: explanation.title
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.DemiBold
                            }
                        }
                        LayoutRepeater {
                            model: explanation.bullets
                            delegate: RowLayout {
                                id: bullet
                                required property string modelData
                                Layout.fillWidth: true
                                spacing: Tokens.spacingSmall
                                Rectangle {
                                    Layout.alignment: Qt.AlignTop
                                    Layout.topMargin: 8
                                    width: 6
                                    height: 6
                                    radius: height / 2
                                    color: explanation.accent
                                }
                                BodyText {
                                    objectName: "explanationBullet"
                                    Layout.fillWidth: true
                                    text: bullet.modelData
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
