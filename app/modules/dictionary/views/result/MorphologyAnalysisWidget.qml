pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// One morphology analysis: part of speech, normal forms, tagging, inflection tables, root and
// aspect, stem family and spelling suggestions. Every word it offers is handed to `wordTapped`;
// the view does nothing else with a tap. Embedded, a host card gives the frame and the title.
Rectangle {
    id: root

    required property MorphologyAnalysisViewModel model
    property bool isEmbedded: false

    signal wordTapped(string word)

    // Whether any section below has something to show: an analysis of a word the service does not
    // know comes back with every part empty.
    readonly property bool hasContent: root.model.hasAnalysis
        && (root.model.primaryPos.length > 0 || root.model.normalForms.length > 0 || tagRows.count > 0
            || (root.model.showDeclension && declensionSection.blocks.length > 0) || root.model.showRootAnalysis
            || lexemeRows.count > 0 || root.model.suggestions.length > 0)

    color: root.isEmbedded ? "transparent" : Tokens.card
    radius: root.isEmbedded ? 0 : 16
    implicitHeight: root.model.hasAnalysis ? column.implicitHeight + 2 * column.anchors.margins : 0
    visible: root.model.hasAnalysis

    // The free-standing card's soft shadow, stacked under the card's own fill.
    Item {
        id: frameBox
        anchors.fill: parent
    }
    ShadowOf {
        z: -1
        visible: !root.isEmbedded
        target: frameBox
        shadow: ({color: Tokens.alpha(Tokens.shadow, 0.05), x: 0, y: 2, blur: 8, spread: 0})
        cornerRadius: root.radius
    }

    component SectionTitle: RowLayout {
        id: sectionTitle
        required property string title
        property string icon: ""
        spacing: Tokens.spacingSmall
        ResultIcon {
            visible: sectionTitle.icon.length > 0
            name: sectionTitle.icon
            size: 18
        }
        Text {
            text: sectionTitle.title
            color: root.model.titleColor
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.DemiBold
        }
    }

    // A positioner, not a layout: the sections' heights follow their widths (wrapped chips and
    // table cells), and a layout over them gives up arranging before they settle.
    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: root.isEmbedded ? 0 : 20
        spacing: Tokens.spacingLarge

        SectionTitle {
            visible: !root.isEmbedded
            title: "形态学分析"
            icon: "analytics"
        }

        Rectangle {
            objectName: "morphologyPosChip"
            visible: root.model.primaryPos.length > 0
            radius: Tokens.radiusSmall
            color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
            implicitWidth: posRow.implicitWidth + 2 * Tokens.spacingMedium
            implicitHeight: posRow.implicitHeight + Tokens.spacingSmall * 2
            RowLayout {
                id: posRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                ResultIcon { name: "category"; size: 16 }
                Text {
                    textFormat: Text.PlainText
                    text: root.model.primaryPosLabel
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.Medium
                }
            }
        }

        ColumnLayout {
            visible: root.model.normalForms.length > 0
            width: column.width
            spacing: Tokens.spacingSmall
            SectionTitle { title: "单词原形" }
            Flow {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Repeater {
                    model: root.model.normalForms
                    delegate: MorphologyChip {
                        required property string modelData
                        objectName: "normalFormChip"
                        text: modelData
                        selectable: true
                        onTapped: word => root.wordTapped(word)
                    }
                }
            }
        }

        Rectangle {
            objectName: "posTaggingBox"
            visible: tagRows.count > 0
            width: column.width
            radius: Tokens.radiusMedium
            color: root.model.lightGreyBackground
            implicitHeight: tagColumn.implicitHeight + 2 * Tokens.spacingMedium
            ColumnLayout {
                id: tagColumn
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                SectionTitle { title: "词性标注"; icon: "label" }
                Flow {
                    id: tagFlow
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    Repeater {
                        id: tagRows
                        model: root.model.posTags
                        delegate: Rectangle {
                            id: tagChip
                            required property string word
                            required property var grammemes
                            // The widest the chip's content may be: the tagging box's width.
                            readonly property real contentLimit: Math.max(0, tagFlow.width - 2 * Tokens.spacingMedium)
                            radius: Tokens.radiusSmall
                            color: Tokens.card
                            implicitWidth: Math.min(Math.max(tagWord.implicitWidth, grammemes.lineWidth), tagChip.contentLimit)
                                           + 2 * Tokens.spacingMedium
                            implicitHeight: tagInner.implicitHeight + 2 * Tokens.spacingSmall
                            // The chip is one target: its grammemes and padding hand on the word
                            // too. The word takes the clicks it falls under itself (for selecting).
                            TapHandler { onTapped: root.wordTapped(tagChip.word) }
                            Column {
                                id: tagInner
                                anchors.centerIn: parent
                                spacing: 4
                                // The tagged word, selectable, over its underline at 40 %.
                                TextEdit {
                                    id: tagWord
                                    objectName: "tagWord"
                                    // A word wider than the box breaks into lines inside the chip.
                                    width: Math.min(implicitWidth, tagChip.contentLimit)
                                    wrapMode: TextEdit.Wrap
                                    textFormat: TextEdit.PlainText
                                    text: tagChip.word
                                    readOnly: true
                                    selectByMouse: true
                                    color: Tokens.primary
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeSmall
                                    Text {
                                        z: -1
                                        anchors.fill: parent
                                        textFormat: Text.PlainText
                                        text: tagChip.word
                                        color: Tokens.alpha(Tokens.primary, 0.4)
                                        font.family: tagWord.font.family
                                        // The word's size before the text scale: the scaled one
                                        // would be enlarged a second time.
                                        font.pixelSize: Tokens.fontSizeSmall
                                        font.underline: true
                                        wrapMode: Text.Wrap
                                    }
                                    TapHandler { onTapped: root.wordTapped(tagChip.word) }
                                }
                                // The grammemes on one line while they fit in the box, wrapped
                                // onto further lines when they do not.
                                Flow {
                                    id: grammemes
                                    // Their width side by side.
                                    readonly property real lineWidth: {
                                        let sum = 0
                                        let shown = 0
                                        for (let i = 0; i < grammemes.children.length; ++i) {
                                            const chip = grammemes.children[i]
                                            if (chip.visible && chip.width > 0) {
                                                sum += chip.width
                                                ++shown
                                            }
                                        }
                                        return sum + Math.max(0, shown - 1) * grammemes.spacing
                                    }
                                    width: Math.min(grammemes.lineWidth, tagChip.contentLimit)
                                    spacing: 4
                                    visible: tagChip.grammemes.length > 0
                                    Repeater {
                                        model: tagChip.grammemes
                                        delegate: Rectangle {
                                            id: grammemeChip
                                            objectName: "grammemeChip"
                                            required property string modelData
                                            radius: Tokens.radiusTiny
                                            color: root.model.lightGreyBackground
                                            border.color: Tokens.border
                                            implicitWidth: grammemeText.implicitWidth + 8
                                            implicitHeight: grammemeText.implicitHeight + 4
                                            Text {
                                                id: grammemeText
                                                anchors.centerIn: parent
                                                textFormat: Text.PlainText
                                                text: grammemeChip.modelData
                                                color: root.model.mutedColor
                                                font.family: Tokens.fontFamily
                                                font.pixelSize: Tokens.fontSizeTiny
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

        DeclensionSection {
            id: declensionSection
            visible: root.model.showDeclension && declensionSection.blocks.length > 0
            width: column.width
            tables: root.model.declension
            onWordTapped: word => root.wordTapped(word)
        }

        ColumnLayout {
            objectName: "rootAspectSection"
            visible: root.model.showRootAnalysis
            width: column.width
            spacing: Tokens.spacingSmall
            SectionTitle { title: "词根分析"; icon: "leaf" }
            Rectangle {
                Layout.fillWidth: true
                radius: Tokens.radiusMedium
                color: root.model.lightGreyBackground
                implicitHeight: infoRows.implicitHeight + 2 * Tokens.spacingMedium
                // A positioner: its rows are made again at each analysis (see DeclensionSection).
                Column {
                    id: infoRows
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium
                    spacing: 5
                    Repeater {
                        model: [{ label: "词根", icon: "plant", value: root.model.rootAnalysis.root || "" },
                                { label: "词干", icon: "park", value: root.model.rootAnalysis.stem || "" }]
                        delegate: RowLayout {
                            id: infoRow
                            required property var modelData
                            width: infoRows.width
                            spacing: Tokens.spacingSmall
                            ResultIcon { name: infoRow.modelData.icon; size: 16 }
                            Text {
                                textFormat: Text.PlainText
                                text: infoRow.modelData.label + ": "
                                color: root.model.mutedColor
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                            }
                            TextEdit {
                                text: infoRow.modelData.value
                                readOnly: true
                                selectByMouse: true
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeSmall
                            }
                        }
                    }
                }
            }
            Rectangle {
                visible: root.model.rootAnalysis.hasAspect === true
                Layout.fillWidth: true
                radius: Tokens.radiusMedium
                color: root.model.lightGreyBackground
                implicitHeight: aspectColumn.implicitHeight + 2 * Tokens.spacingMedium
                ColumnLayout {
                    id: aspectColumn
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingMedium
                    RowLayout {
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            objectName: "checkTile"
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: Tokens.radiusSmall
                            color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
                            ResultIcon { anchors.centerIn: parent; name: "check"; size: 20 }
                        }
                        Column {
                            Text {
                                text: "当前动词体"
                                color: root.model.mutedColor
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                            }
                            Text {
                                objectName: "aspectName"
                                textFormat: Text.PlainText
                                text: root.model.rootAnalysis.aspectName || ""
                                color: Tokens.text
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.weight: Font.Medium
                            }
                        }
                    }
                    Rectangle {
                        visible: root.model.rootAnalysis.hasAspectPair === true
                        Layout.fillWidth: true
                        height: 1
                        color: Tokens.border
                    }
                    RowLayout {
                        visible: root.model.rootAnalysis.hasAspectPair === true
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        Rectangle {
                            objectName: "swapTile"
                            implicitWidth: 36
                            implicitHeight: 36
                            radius: Tokens.radiusSmall
                            color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
                            ResultIcon { anchors.centerIn: parent; name: "swap"; size: 20 }
                        }
                        Column {
                            Layout.fillWidth: true
                            Text {
                                text: "配对体"
                                color: root.model.mutedColor
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                            }
                            Text {
                                id: aspectLink
                                objectName: "aspectPairLink"
                                textFormat: Text.PlainText
                                text: root.model.rootAnalysis.aspectPairLabel || ""
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                // Its underline at 40 %, drawn under the link.
                                Text {
                                    z: -1
                                    anchors.fill: parent
                                    textFormat: Text.PlainText
                                    text: aspectLink.text
                                    color: Tokens.alpha(Tokens.primary, 0.4)
                                    font.family: aspectLink.font.family
                                    // The link's size before the text scale: the scaled one
                                    // would be enlarged a second time.
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.underline: true
                                }
                                TapHandler { onTapped: root.wordTapped(root.model.rootAnalysis.aspectPairWord) }
                            }
                        }
                        ResultIcon { name: "search"; size: 18 }
                    }
                }
            }
        }

        // A positioner: the lexemes are dropped and made at every word (see DeclensionSection).
        Column {
            id: lexemeSection
            visible: lexemeRows.count > 0
            width: column.width
            spacing: Tokens.spacingSmall
            SectionTitle { title: "词干词族" }
            Repeater {
                id: lexemeRows
                model: root.model.lexemes
                delegate: Rectangle {
                    id: lexeme
                    required property string word
                    required property string badge
                    required property bool expanded
                    required property var forms
                    required property string moreText
                    width: lexemeSection.width
                    radius: Tokens.radiusMedium
                    color: root.model.lightGreyBackground
                    implicitHeight: lexemeColumn.implicitHeight + 2 * Tokens.spacingMedium
                    ColumnLayout {
                        id: lexemeColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingSmall
                        Item {
                            objectName: "lexemeHeader"
                            Layout.fillWidth: true
                            implicitHeight: lexemeHeader.implicitHeight
                            RowLayout {
                                id: lexemeHeader
                                anchors.fill: parent
                                spacing: Tokens.spacingSmall
                                ResultIcon { name: "tree"; size: 18 }
                                TextEdit {
                                    id: lexemeWord
                                    objectName: "lexemeWord"
                                    // As wide as the word while the row has room; on a narrow card
                                    // a long word breaks into lines and leaves the badge and the
                                    // chevron inside the card.
                                    Layout.fillWidth: true
                                    Layout.maximumWidth: lexemeWordMetrics.advanceWidth + 1
                                    wrapMode: TextEdit.Wrap
                                    text: lexeme.word
                                    readOnly: true
                                    selectByMouse: true
                                    // Measured in the word's own font, as the learner's text size
                                    // enlarges it: the size given below would leave the word too
                                    // little room and break it mid-word.
                                    TextMetrics {
                                        id: lexemeWordMetrics
                                        text: lexeme.word
                                        font: lexemeWord.font
                                    }
                                    color: Tokens.text
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.weight: Font.Medium
                                    // The word takes the clicks it falls under for selecting: the
                                    // header's flip is taken here as well.
                                    TapHandler { onTapped: root.model.toggleLexeme(lexeme.word) }
                                }
                                Rectangle {
                                    radius: height / 2
                                    color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.12)
                                    implicitWidth: badge.implicitWidth + 12
                                    implicitHeight: badge.implicitHeight + 4
                                    Text {
                                        id: badge
                                        objectName: "lexemeBadge"
                                        anchors.centerIn: parent
                                        textFormat: Text.PlainText
                                        text: lexeme.badge
                                        color: Tokens.primary
                                        font.family: Tokens.fontFamily
                                        font.pixelSize: Tokens.fontSizeTiny
                                    }
                                }
                                Item { Layout.fillWidth: true }
                                ResultIcon {
                                    objectName: "lexemeChevron"
                                    name: lexeme.expanded ? "up" : "down"
                                    color: root.model.mutedColor
                                }
                            }
                            TapHandler { onTapped: root.model.toggleLexeme(lexeme.word) }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            visible: lexeme.forms.length > 0
                            Repeater {
                                model: lexeme.forms
                                delegate: MorphologyChip {
                                    required property string modelData
                                    objectName: "lexemeFormChip"
                                    text: modelData
                                    onTapped: word => root.wordTapped(word)
                                }
                            }
                        }
                        RowLayout {
                            visible: lexeme.moreText.length > 0
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            ResultIcon { name: "more"; size: 16; color: root.model.mutedColor }
                            Text {
                                objectName: "lexemeMoreLink"
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: lexeme.moreText
                                color: Tokens.primary
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeLabel
                                font.italic: true
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                TapHandler { onTapped: root.model.expandLexeme(lexeme.word) }
                            }
                        }
                    }
                }
            }
        }

        ColumnLayout {
            visible: root.model.suggestions.length > 0
            width: column.width
            spacing: Tokens.spacingSmall
            SectionTitle { title: "拼写建议" }
            Flow {
                Layout.fillWidth: true
                spacing: Tokens.spacingSmall
                Repeater {
                    model: root.model.suggestions
                    delegate: MorphologyChip {
                        required property string modelData
                        text: modelData
                        onTapped: word => root.wordTapped(word)
                    }
                }
            }
        }
    }
}
