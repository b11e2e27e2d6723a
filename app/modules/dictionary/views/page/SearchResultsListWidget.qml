pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// A full-height list of search hits with a header naming their number and the query; an empty
// state when there are none.
Item {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }

    required property var hits
    required property string query

    signal hitChosen(int index)

    readonly property color textColor: moduleColors.color("flatText")
    readonly property color mutedColor: Tokens.mutedText

    ColumnLayout {
        objectName: "emptyHits"
        visible: root.hits.length === 0
        anchors.centerIn: parent
        width: parent.width - 2 * Tokens.spacingXLarge
        spacing: Tokens.spacingMedium
        AppIcon {
            Layout.alignment: Qt.AlignHCenter
            name: "search_off"
            size: Tokens.stateGlyphLarge
            color: root.mutedColor
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "未找到相关词汇"
            color: root.textColor
            font.pixelSize: Tokens.fontSizeTitle
            font.weight: Font.DemiBold
            font.family: Tokens.fontFamily
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            text: "请检查拼写或尝试其他关键词"
            color: root.mutedColor
            font.pixelSize: Tokens.fontSizeBody
            font.family: Tokens.fontFamily
        }
    }

    ColumnLayout {
        visible: root.hits.length > 0
        anchors.fill: parent
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingLarge
            Layout.rightMargin: Tokens.spacingLarge
            Layout.topMargin: Tokens.spacingMedium
            spacing: Tokens.spacingMedium
            Rectangle {
                implicitWidth: chipRow.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: chip.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.12)
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: Tokens.spacingTiny
                    AppIcon {
                        anchors.verticalCenter: parent.verticalCenter
                        name: "search"
                        size: Tokens.iconSizeSmall
                        color: Tokens.primary
                    }
                    Text {
                        id: chip
                        objectName: "hitCount"
                        anchors.verticalCenter: parent.verticalCenter
                        text: "找到 " + root.hits.length + " 个相关词汇"
                        color: Tokens.primary
                        font.pixelSize: Tokens.fontSizeSmall
                        font.weight: Font.DemiBold
                        font.family: Tokens.fontFamily
                    }
                }
            }
            Text {
                objectName: "hitQuery"
                Layout.fillWidth: true
                text: "\"" + root.query + "\""
                elide: Text.ElideRight
                maximumLineCount: 1
                color: root.mutedColor
                font.pixelSize: Tokens.fontSizeSmall
                font.family: Tokens.fontFamily
            }
        }

        ListView {
            id: list
            objectName: "hitList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 12
            model: root.hits
            delegate: Rectangle {
                id: card
                required property var modelData
                required property int index
                objectName: "hitCard_" + card.index
                x: Tokens.spacingLarge
                width: ListView.view.width - 2 * Tokens.spacingLarge
                height: body.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: Tokens.panel
                border.width: Tokens.borderWidth
                border.color: Tokens.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha(Tokens.materialNeutral, 0.15)

                RowLayout {
                    id: body
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                    Rectangle {
                        Layout.preferredWidth: 32
                        Layout.preferredHeight: 32
                        Layout.alignment: Qt.AlignTop
                        radius: Tokens.radiusLarge
                        color: Tokens.primary
                        Text {
                            anchors.centerIn: parent
                            text: String(card.index + 1)
                            color: "white"
                            font.pixelSize: Tokens.fontSizeBody
                            font.weight: Font.Bold
                        }
                    }
                    // The texts take the room the badge and the chevron leave, however wide a long
                    // word would be on one line (it wraps instead of pushing the chevron out).
                    ColumnLayout {
                        Layout.fillWidth: true
                        Layout.preferredWidth: 0
                        spacing: Tokens.spacingTiny
                        // The part of speech follows the title directly; the rest of the row stays free.
                        RowLayout {
                            id: titleRow
                            Layout.fillWidth: true
                            spacing: Tokens.spacingSmall
                            Text {
                                objectName: "hitTitle"
                                // As wide as it reads on one line when there is room, else what
                                // the tag leaves, on two lines.
                                Layout.fillWidth: true
                                Layout.maximumWidth: implicitWidth
                                textFormat: Text.PlainText
                                text: card.modelData.displayTitle ?? ""
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                color: root.textColor
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.Bold
                                font.family: Tokens.fontFamily
                            }
                            PartOfSpeechTag {
                                id: posTag
                                objectName: "hitPartOfSpeech"
                                Layout.minimumWidth: implicitWidth
                                partOfSpeech: card.modelData.partOfSpeech ?? ""
                            }
                            Item { Layout.fillWidth: true }
                        }
                        Text {
                            objectName: "hitSubtitle"
                            Layout.fillWidth: true
                            textFormat: Text.PlainText
                            text: card.modelData.displaySubtitle ?? ""
                            wrapMode: Text.Wrap
                            maximumLineCount: 2
                            elide: Text.ElideRight
                            color: root.mutedColor
                            font.pixelSize: Tokens.fontSizeBody
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            Layout.fillWidth: true
                            visible: text.length > 0
                            textFormat: Text.PlainText
                            text: card.modelData.pronunciation ?? ""
                            elide: Text.ElideRight
                            maximumLineCount: 1
                            color: root.mutedColor
                            font.pixelSize: Tokens.fontSizeCaption
                            font.italic: true
                        }
                    }
                    Text {
                        objectName: "hitChevron"
                        Layout.minimumWidth: implicitWidth
                        text: "›"
                        color: root.mutedColor
                        font.pixelSize: Tokens.fontSizeTitle
                    }
                }
                TapHandler {
                    onTapped: root.hitChosen(card.index)
                }
            }
        }
    }
}
