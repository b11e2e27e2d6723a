pragma ComponentBehavior: Bound
import QtQuick
import Zorkamo.Widgets
import Zorkamo.Dictionary

// One inflection table: a header row on a tint of the primary colour, then one line per row with
// its label and its form cells. Columns share the width by weight, or, in a scrolling table,
// have fixed widths and the table scrolls sideways.
Rectangle {
    id: root

    required property var table

    signal wordTapped(string word)

    objectName: "declensionTable"

    readonly property var weights: root.table.weights
    readonly property real weightSum: {
        let sum = 0
        for (let i = 0; i < root.weights.length; ++i)
            sum += root.weights[i]
        return sum
    }
    // A scrolling table's columns keep their widths as the least they take; on a card wider than
    // the whole row they grow in the same proportion to fill it.
    readonly property real fixedWidth: root.table.scrollable ? root.sumOf(root.table.columnWidths) : 0
    readonly property real stretch: root.table.scrollable && root.fixedWidth > 0 && root.width > root.fixedWidth
                                    ? root.width / root.fixedWidth : 1
    readonly property real contentWidth: root.table.scrollable ? root.fixedWidth * root.stretch : root.width

    // The header line grows to the tallest header, so a header that wraps (at a large text size
    // on a phone) reads whole.
    readonly property real headerHeight: {
        let tallest = 0
        for (let i = 0; i < headerCells.count; ++i) {
            const cell = headerCells.itemAt(i)
            if (cell)
                tallest = Math.max(tallest, cell.implicitHeight)
        }
        return Math.max(36, tallest + 12)
    }

    function sumOf(list) {
        let sum = 0
        for (let i = 0; i < list.length; ++i)
            sum += list[i]
        return sum
    }
    function columnWidth(index) {
        if (root.table.scrollable)
            return (index < root.table.columnWidths.length ? root.table.columnWidths[index] : 100) * root.stretch
        const weight = index < root.weights.length ? root.weights[index] : 1
        return root.width * weight / Math.max(1, root.weightSum)
    }

    radius: Tokens.radiusMedium
    color: "transparent"
    border.color: Tokens.border
    border.width: 1
    clip: true
    implicitHeight: flick.contentHeight

    // The header's tint, held still under the header line as it scrolls so that it keeps to the
    // box's rounded top corners: a rounded rectangle whose lower corners are cut off.
    Item {
        width: root.width
        height: root.headerHeight
        clip: true
        Rectangle {
            width: parent.width
            height: parent.height + root.radius
            radius: root.radius
            color: Qt.rgba(Tokens.primary.r, Tokens.primary.g, Tokens.primary.b, 0.1)
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentWidth: root.contentWidth
        contentHeight: rowsColumn.implicitHeight
        flickableDirection: Flickable.HorizontalFlick
        interactive: root.table.scrollable && root.contentWidth > root.width
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: rowsColumn
            width: root.contentWidth

            Row {
                width: parent.width
                height: root.headerHeight
                Repeater {
                    id: headerCells
                    model: root.table.headers
                    delegate: Text {
                        required property string modelData
                        required property int index
                        width: root.columnWidth(index)
                        height: root.headerHeight
                        leftPadding: 4
                        rightPadding: 4
                        textFormat: Text.PlainText
                        text: modelData
                        color: Tokens.primary
                        font.family: Tokens.fontFamily
                        font.pixelSize: Tokens.fontSizeLabel
                        font.bold: true
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        wrapMode: Text.Wrap
                    }
                }
            }
            Repeater {
                model: root.table.rows
                delegate: Item {
                    id: line
                    required property var modelData
                    required property int index
                    width: rowsColumn.width
                    height: Math.max(40, cells.implicitHeight + 12)

                    Row {
                        id: cells
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            model: line.modelData
                            delegate: Item {
                                id: cell
                                required property string modelData
                                required property int index
                                width: root.columnWidth(index)
                                implicitHeight: cell.tappable ? stressCell.implicitHeight : cellText.implicitHeight
                                height: implicitHeight
                                readonly property bool isLabel: cell.index === 0
                                readonly property bool tappable: !cell.isLabel && cell.modelData.length > 0 && cell.modelData !== "-"
                                Text {
                                    id: cellText
                                    visible: !cell.tappable
                                    width: parent.width
                                    textFormat: Text.PlainText
                                    text: cell.modelData
                                    color: cell.isLabel ? Tokens.text : Tokens.secondaryText
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeSmall
                                    font.bold: cell.isLabel
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                }
                                StressTextCell {
                                    id: stressCell
                                    objectName: "formCell"
                                    visible: cell.tappable
                                    width: parent.width
                                    form: cell.tappable ? cell.modelData : ""
                                    onTapped: word => root.wordTapped(word)
                                }
                            }
                        }
                    }
                    Rectangle {
                        anchors.bottom: parent.bottom
                        width: parent.width
                        height: 1
                        color: Tokens.border
                        visible: line.index < root.table.rows.length - 1
                    }
                }
            }
        }
    }
}
