pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.WordWidgets

// The root, stem and aspect of the first reading; the aspect partner is a link to its analysis.
OptimizedFrostedGlass {
    id: root

    // {root, stem, hasAspect, aspectName, hasPair, pairText, pairWord, grammemes}
    required property var card

    signal wordTapped(string word)

    objectName: "rootAspectCard"
    implicitHeight: column.implicitHeight + 2 * Tokens.spacingXLarge

    component InfoRow: RowLayout {
        id: info
        required property string label
        required property string value
        spacing: Tokens.spacingSmall
        Text {
            text: info.label
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
        }
        TextEdit {
            Layout.fillWidth: true
            readOnly: true
            selectByMouse: true
            text: info.value
            color: Tokens.text
            font.pixelSize: Tokens.fontSizeBody
            font.weight: Font.Bold
            font.family: WordWidgetRules.russianFontFamily
        }
    }

    ColumnLayout {
        id: column
        x: Tokens.spacingXLarge
        y: Tokens.spacingXLarge
        width: root.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        RowLayout {
            spacing: Tokens.spacingSmall
            AppIcon {
                name: "eco"
                size: Tokens.iconSizeMedium
                color: Tokens.primary
            }
            Text {
                text: "词根分析"
                color: Tokens.text
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.Bold
                font.family: Tokens.fontFamily
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: infoColumn.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.06)
            ColumnLayout {
                id: infoColumn
                x: Tokens.spacingMedium
                y: Tokens.spacingMedium
                width: parent.width - 2 * Tokens.spacingMedium
                InfoRow { label: "词根: "; value: root.card.root ?? "" }
                InfoRow { label: "词干: "; value: root.card.stem ?? "" }
            }
        }
        Rectangle {
            objectName: "aspectBox"
            visible: root.card.hasAspect ?? false
            Layout.fillWidth: true
            implicitHeight: aspectColumn.implicitHeight + 2 * Tokens.spacingMedium
            radius: Tokens.radiusMedium
            color: Tokens.alpha(Tokens.primary, 0.08)
            ColumnLayout {
                id: aspectColumn
                x: Tokens.spacingMedium
                y: Tokens.spacingMedium
                width: parent.width - 2 * Tokens.spacingMedium
                spacing: Tokens.spacingSmall
                RowLayout {
                    id: aspectRow
                    Layout.fillWidth: true
                    spacing: Tokens.spacingSmall
                    AppIcon { id: aspectIcon; name: "check_circle"; size: Tokens.iconSizeSmall; color: Tokens.primary }
                    Text { id: aspectCaption; text: "当前动词体"; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily }
                    Text {
                        id: aspectName
                        objectName: "aspectName"
                        // What the caption leaves of the row; on a narrow phone at a large text size
                        // the name is set smaller rather than running past the box.
                        readonly property real room: aspectColumn.width - aspectIcon.implicitWidth - aspectCaption.implicitWidth
                                                     - 2 * aspectRow.spacing
                        Layout.maximumWidth: Math.max(0, aspectName.room)
                        fontSizeMode: implicitWidth > aspectName.room ? Text.HorizontalFit : Text.FixedSize
                        minimumPixelSize: Tokens.fontSizeSmall
                        verticalAlignment: Text.AlignVCenter
                        text: root.card.aspectName ?? ""
                        color: Tokens.text
                        font.pixelSize: Tokens.fontSizeBody
                        font.weight: Font.Bold
                        font.family: Tokens.fontFamily
                    }
                }
                Rectangle {
                    visible: root.card.hasPair ?? false
                    Layout.fillWidth: true
                    Layout.preferredHeight: 1
                    color: Tokens.border
                }
                // The caption beside the link and its search button, or, where the link would have
                // to break inside a word beside it (a narrow phone at a large text size), on a line
                // of its own above them.
                GridLayout {
                    id: pairGrid
                    readonly property bool stacked: pairHead.implicitWidth + partnerWidth.advanceWidth + pairSearch.implicitWidth
                                                    + 3 * Tokens.spacingSmall > aspectColumn.width
                    visible: root.card.hasPair ?? false
                    Layout.fillWidth: true
                    columns: pairGrid.stacked ? 1 : 2
                    columnSpacing: Tokens.spacingSmall
                    rowSpacing: Tokens.spacingTiny
                    // The partner alone, the widest piece the link cannot break between words.
                    TextMetrics {
                        id: partnerWidth
                        font: pairLink.font
                        text: root.card.pairWord ?? ""
                    }
                    Row {
                        id: pairHead
                        Layout.alignment: Qt.AlignVCenter
                        spacing: Tokens.spacingSmall
                        AppIcon { anchors.verticalCenter: parent.verticalCenter; name: "swap_horiz"; size: Tokens.iconSizeSmall; color: Tokens.primary }
                        Text { objectName: "pairCaption"; anchors.verticalCenter: parent.verticalCenter; text: "配对体"; color: Tokens.secondaryText; font.pixelSize: Tokens.fontSizeSmall; font.family: Tokens.fontFamily }
                    }
                    RowLayout {
                        id: pairRow
                        Layout.fillWidth: true
                        spacing: Tokens.spacingSmall
                        Text {
                            id: pairLink
                            objectName: "pairLink"
                            // As wide as its text, so only the text is the link; on a row too narrow
                            // for it, it breaks into lines and leaves the search button its room.
                            Layout.maximumWidth: Math.max(0, (pairGrid.stacked ? aspectColumn.width : aspectColumn.width - pairHead.implicitWidth
                                                                                   - pairGrid.columnSpacing)
                                                          - pairSearch.implicitWidth - 2 * pairRow.spacing)
                            text: root.card.pairText ?? ""
                            wrapMode: Text.Wrap
                            color: Tokens.primary
                            font.underline: true
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: WordWidgetRules.russianFontFamily
                            MouseArea {
                                anchors.fill: parent
                                cursorShape: Qt.PointingHandCursor
                                onClicked: root.wordTapped(root.card.pairWord)
                            }
                        }
                        Item {
                            Layout.fillWidth: true
                        }
                        UnifiedAppBarButton {
                            id: pairSearch
                            objectName: "pairSearchButton"
                            icon: "search"
                            iconFamily: "Material Icons"
                            tooltip: "查询配对体"
                            onPressed: root.wordTapped(root.card.pairWord)
                        }
                    }
                }
            }
        }
        Text {
            visible: (root.card.grammemes ?? []).length > 0
            text: "语法特征"
            color: Tokens.secondaryText
            font.pixelSize: Tokens.fontSizeSmall
            font.family: Tokens.fontFamily
        }
        Flow {
            visible: (root.card.grammemes ?? []).length > 0
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            Repeater {
                model: root.card.grammemes ?? []
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    implicitWidth: chipText.implicitWidth + 2 * Tokens.spacingSmall
                    implicitHeight: chipText.implicitHeight + Tokens.spacingTiny
                    radius: Tokens.radiusSmall
                    color: Tokens.alpha(Tokens.primary, 0.1)
                    Text {
                        id: chipText
                        anchors.centerIn: parent
                        textFormat: Text.PlainText
                        text: chip.modelData
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeCaption
                        font.family: Tokens.fontFamily
                    }
                }
            }
        }
    }
}
