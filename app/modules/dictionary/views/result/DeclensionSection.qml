pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// The inflection tables of a morphology analysis: noun (or numeral), adjective and verb blocks,
// with a note above them when the word has more than one kind of inflection.
//
// Positioners, not layouts, around the repeated blocks and tables: a card drops and makes them at
// every word, and Qt 6.4's layouts go on arranging a dropped delegate until their next polish,
// writing the geometry of one already deleted into freed memory.
Column {
    id: root

    // DeclensionSectionData::toVariant(): {showMultiPosNote, blocks}
    required property var tables

    signal wordTapped(string word)

    readonly property var blocks: root.tables && root.tables.blocks ? root.tables.blocks : []

    visible: root.blocks.length > 0
    spacing: 24
    topPadding: 24
    bottomPadding: 24

    Rectangle {
        objectName: "multiPosNote"
        width: root.width
        visible: root.tables && root.tables.showMultiPosNote === true
        radius: Tokens.radiusMedium
        color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.08)
        border.color: Tokens.primary
        border.width: 1
        implicitHeight: noteRow.implicitHeight + 2 * Tokens.spacingMedium
        RowLayout {
            id: noteRow
            anchors.fill: parent
            anchors.margins: Tokens.spacingMedium
            spacing: Tokens.spacingSmall
            ResultIcon { name: "info"; size: 18 }
            Text {
                Layout.fillWidth: true
                text: "多义词：该词具有多个词性，下方显示所有词性的变格/变位数据"
                wrapMode: Text.Wrap
                color: Tokens.text
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeLabel
            }
        }
    }

    Repeater {
        model: root.blocks
        delegate: Column {
            id: block
            required property var modelData
            width: root.width
            spacing: Tokens.spacingMedium

            RowLayout {
                spacing: Tokens.spacingSmall
                ResultIcon { name: block.modelData.icon; size: 20 }
                Text {
                    objectName: "declensionBlockTitle"
                    textFormat: Text.PlainText
                    text: block.modelData.title
                    color: Tokens.primary
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeMedium
                    font.weight: Font.DemiBold
                }
            }
            Repeater {
                model: block.modelData.tables
                delegate: Column {
                    id: tableBlock
                    required property var modelData
                    required property int index
                    readonly property int gapAfter: tableBlock.modelData.gapAfter || 0
                    readonly property bool last: tableBlock.index === block.modelData.tables.length - 1
                    width: block.width
                    // A table's own gap below it, of which the block's spacing is a part.
                    bottomPadding: tableBlock.gapAfter > 0
                                   ? (tableBlock.last ? tableBlock.gapAfter : tableBlock.gapAfter - block.spacing)
                                   : (tableBlock.modelData.title.length > 0 ? 8 : 0)
                    spacing: Tokens.spacingSmall

                    RowLayout {
                        visible: tableBlock.modelData.title.length > 0
                        spacing: Tokens.spacingSmall
                        ResultIcon { name: tableBlock.modelData.icon; size: 16 }
                        Text {
                            objectName: "declensionTableTitle"
                            textFormat: Text.PlainText
                            text: tableBlock.modelData.title
                            color: Tokens.primary
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeSmall
                            font.weight: Font.DemiBold
                        }
                    }
                    DeclensionTableView {
                        width: tableBlock.width
                        table: tableBlock.modelData
                        onWordTapped: word => root.wordTapped(word)
                    }
                }
            }
        }
    }
}
