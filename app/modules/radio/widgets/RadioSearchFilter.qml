pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Radio

// The search field and the category chips; both only tell the controller, which filters.
Column {
    id: root

    required property RadioController controller
    property bool tabletLandscape: false

    spacing: Tokens.spacingMedium
    leftPadding: root.tabletLandscape ? Tokens.spacingHuge : Tokens.spacingLarge
    rightPadding: root.leftPadding

    readonly property real innerWidth: root.width - root.leftPadding - root.rightPadding

    OptimizedFrostedGlass {
        width: root.innerWidth
        height: Tokens.buttonHeight + Tokens.spacingSmall
        borderRadius: Tokens.radiusLarge

        Row {
            anchors.fill: parent
            anchors.leftMargin: Tokens.spacingLarge
            anchors.rightMargin: Tokens.spacingSmall
            spacing: Tokens.spacingSmall

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "search"
                size: Tokens.iconSizeMedium
                color: Tokens.secondaryText
            }
            TextField {
                id: field
                objectName: "radioSearchField"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - Tokens.iconSizeMedium * 2 - Tokens.spacingSmall * 2
                placeholderText: "搜索您感兴趣的电台..."
                placeholderTextColor: Tokens.secondaryText
                color: Tokens.text
                // A field too narrow for its hint at a larger text size (a narrow phone) gives
                // back the enlargement, down to the body size as the normal text size draws it,
                // so the hint reads whole; at the normal size it keeps the body size.
                font.pixelSize: {
                    const room = field.width - field.leftPadding - field.rightPadding
                    // The hint as drawn at a size given here: the learner's text size rounds it
                    // to whole pixels.
                    const drawnBody = hintMeasure.font.pixelSize
                    const enlargement = Math.max(1, drawnBody / Tokens.fontSizeBody)
                    const fits = size => hintMeasure.implicitWidth * Math.round(size * enlargement) / drawnBody <= room
                    const smallest = Math.ceil(Tokens.fontSizeBody / enlargement)
                    for (let size = Tokens.fontSizeBody; size > smallest; --size) {
                        if (fits(size))
                            return size
                    }
                    return smallest
                }
                font.family: Tokens.fontFamily
                background: Item {}
                onTextEdited: root.controller.setSearchQuery(field.text)
                Text {
                    id: hintMeasure
                    visible: false
                    text: field.placeholderText
                    textFormat: Text.PlainText
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeBody
                }
            }
            AppIcon {
                objectName: "radioSearchClear"
                anchors.verticalCenter: parent.verticalCenter
                visible: root.controller.searchQuery.length > 0
                name: "cancel"
                size: Tokens.iconSizeMedium
                color: Tokens.secondaryText
                MouseArea {
                    anchors.fill: parent
                    anchors.margins: -Tokens.spacingSmall
                    cursorShape: Qt.PointingHandCursor
                    onClicked: {
                        field.clear()
                        root.controller.setSearchQuery("")
                    }
                }
            }
        }
    }

    Text {
        text: "探索分类"
        color: Tokens.text
        font.pixelSize: Tokens.fontSizeMedium
        font.weight: Font.Bold
        font.family: Tokens.fontFamily
    }

    ListView {
        id: chips
        objectName: "radioCategoryChips"
        width: root.innerWidth
        // The chips keep their height; the row's extra room shows a selected chip's shadow whole.
        height: Tokens.buttonHeight + Tokens.spacingSmall
        orientation: ListView.Horizontal
        spacing: Tokens.spacingSmall
        clip: true
        model: [
            { "category": "", "label": "全部电台", "icon": "waves" },
            { "category": "news", "label": "新闻", "icon": "newspaper" },
            { "category": "music", "label": "音乐", "icon": "music_note" },
            { "category": "talk", "label": "谈话", "icon": "chat_bubble" },
            { "category": "culture", "label": "文化", "icon": "palette" },
            { "category": "sports", "label": "体育", "icon": "sports_soccer" },
            { "category": "other", "label": "其他", "icon": "radio" }
        ]
        delegate: Item {
            id: chip
            required property var modelData
            readonly property string category: chip.modelData.category
            readonly property bool selected: root.controller.selectedCategory === chip.category
            readonly property color tone: chip.category === "" ? Tokens.primary
                                                               : root.controller.categoryColor(chip.category, Tokens.dark)
            objectName: "radioChip_" + (chip.category === "" ? "all" : chip.category)
            height: Tokens.buttonHeight - Tokens.spacingSmall
            anchors.verticalCenter: parent ? parent.verticalCenter : undefined
            width: chipRow.implicitWidth + Tokens.spacingLarge * 2

            // A selected chip casts a shadow of its colour.
            ShadowOf {
                target: chipFill
                shadow: ({color: Tokens.alpha(chip.tone, 0.3), x: 0, y: 2, blur: 6, spread: 0})
                cornerRadius: chipFill.radius
                opacity: chip.selected ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: Tokens.durationShort } }
            }
            Rectangle {
                id: chipFill
                anchors.fill: parent
                radius: Tokens.radiusPill
                color: chip.selected ? chip.tone : Tokens.alpha(Tokens.secondaryText, 0.1)
                Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
            }

            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: Tokens.spacingTiny
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: chip.modelData.icon
                    size: Tokens.iconSizeSmall
                    color: chip.selected ? "white" : Tokens.secondaryText
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                }
                Text {
                    textFormat: Text.PlainText
                    text: chip.modelData.label
                    color: chip.selected ? "white" : Tokens.text
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: chip.selected ? Font.Bold : Font.Normal
                    font.family: Tokens.fontFamily
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: root.controller.tapCategory(chip.category)
            }
        }
    }
}
