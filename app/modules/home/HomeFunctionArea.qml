pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Home

// The four navigation sections of the first tab, one above the other: the quick entries, the
// word-learning dashboard, the feature cards and the tool grid. Every tap goes to `sections`.
ColumnLayout {
    id: root

    required property HomeSections sections
    // Which of the four sections show ("quick", "study", "features", "tools"); all by default,
    // the desktop arrangement of the feeds tab places them itself.
    property var parts: ["quick", "study", "features", "tools"]
    readonly property bool dark: Tokens.dark

    spacing: Tokens.spacingHuge

    component Card: Rectangle {
        radius: Tokens.radiusXLarge
        color: root.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha("white", 0.85)
        border.width: Tokens.borderWidth
        border.color: root.dark ? Tokens.alpha("white", 0.08) : Tokens.alpha("white", 0.9)
    }
    component Header: Row {
        id: header
        required property string title
        property string subtitle: ""
        spacing: Tokens.spacingSmall
        Text {
            text: header.title
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeTitle
            font.bold: true
            color: Tokens.text
        }
        Rectangle {
            visible: header.subtitle.length > 0
            anchors.verticalCenter: parent.verticalCenter
            width: 2
            height: Tokens.fontSizeSmall
            color: Tokens.primary
        }
        Text {
            visible: header.subtitle.length > 0
            anchors.verticalCenter: parent.verticalCenter
            text: header.subtitle
            font.family: Tokens.fontFamily
            font.pixelSize: Tokens.fontSizeCaption
            color: Tokens.secondaryText
        }
    }
    component Badge: Rectangle {
        id: badge
        required property var tile
        property real size: 44
        property color iconColor: badge.tile.color
        property color fill: Qt.rgba(badge.tile.color.r, badge.tile.color.g, badge.tile.color.b,
                                     root.dark ? 0.25 : 0.14)
        width: badge.size
        height: badge.size
        radius: badge.size / 3
        color: badge.fill
        AppIcon {
            anchors.centerIn: parent
            name: badge.tile.icon
            size: badge.size * 0.5
            color: badge.iconColor
        }
    }

    // Quick entries: five in a row.
    Card {
        visible: root.parts.indexOf("quick") >= 0
        objectName: "kingKongArea"
        Layout.fillWidth: true
        implicitHeight: quick.implicitHeight + 2 * Tokens.spacingLarge
        RowLayout {
            id: quick
            anchors.fill: parent
            anchors.margins: Tokens.spacingLarge
            LayoutRepeater {
                model: root.sections.quickEntries
                delegate: Item {
                    id: entry
                    required property string title
                    required property var row
                    objectName: "tile_" + entry.title
                    Layout.fillWidth: true
                    implicitHeight: entryColumn.implicitHeight
                    Column {
                        id: entryColumn
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: Tokens.spacingSmall
                        Badge { tile: entry.row; anchors.horizontalCenter: parent.horizontalCenter }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(implicitWidth, entry.width - Tokens.spacingTiny)
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeCaption
                            textFormat: Text.PlainText
                            text: entry.title
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.text
                        }
                    }
                    TapHandler { onTapped: root.sections.activate(entry.row) }
                }
            }
        }
    }

    // The word-learning dashboard: four mode cards and the store tile.
    ColumnLayout {
        visible: root.parts.indexOf("study") >= 0
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Header { title: "背单词"; subtitle: "科学记忆，高效突破" }
        Card {
            Layout.fillWidth: true
            implicitHeight: dashboard.implicitHeight + 2 * Tokens.spacingLarge
            ColumnLayout {
                id: dashboard
                anchors.fill: parent
                anchors.margins: Tokens.spacingLarge
                spacing: Tokens.spacingMedium
                GridLayout {
                    Layout.fillWidth: true
                    columns: 2
                    columnSpacing: Tokens.spacingMedium
                    rowSpacing: Tokens.spacingMedium
                    LayoutRepeater {
                        // The first four modes; the fifth (the store) has its own wide tile below.
                        model: 4
                        delegate: Rectangle {
                            id: mode
                            required property int index
                            readonly property var modelData: root.sections.studyModes[mode.index]
                            objectName: "tile_" + mode.modelData.title
                            Layout.fillWidth: true
                            // The two cards of a row as tall as each other.
                            Layout.fillHeight: true
                            Layout.preferredWidth: 1
                            // 96 high, taller when the subtitle takes its second line on a narrow
                            // phone (the faded icon is cut to the card, the texts never are).
                            implicitHeight: Math.max(96, modeTexts.implicitHeight + Tokens.spacingMedium + Tokens.spacingTiny)
                            radius: Tokens.radiusLarge
                            clip: true
                            color: Qt.rgba(mode.modelData.color.r, mode.modelData.color.g,
                                           mode.modelData.color.b, root.dark ? 0.16 : 0.08)
                            AppIcon {
                                anchors.right: parent.right
                                anchors.bottom: parent.bottom
                                anchors.margins: -Tokens.spacingSmall
                                name: mode.modelData.icon
                                size: Tokens.stateGlyphLarge
                                color: mode.modelData.color
                                opacity: 0.15
                            }
                            Column {
                                id: modeTexts
                                anchors.fill: parent
                                anchors.margins: Tokens.spacingMedium
                                spacing: Tokens.spacingTiny
                                Badge { tile: mode.modelData; size: 32 }
                                Text {
                                    textFormat: Text.PlainText
                                    text: mode.modelData.title
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeBody
                                    font.bold: true
                                    color: Tokens.text
                                }
                                Text {
                                    width: parent.width
                                    textFormat: Text.PlainText
                                    text: mode.modelData.subtitle
                                    font.family: Tokens.fontFamily
                                    font.pixelSize: Tokens.fontSizeCaption
                                    color: Tokens.secondaryText
                                    elide: Text.ElideRight
                                    maximumLineCount: 2
                                    wrapMode: Text.Wrap
                                }
                            }
                            TapHandler { onTapped: root.sections.activate(mode.modelData) }
                        }
                    }
                }
                Rectangle {
                    Layout.fillWidth: true
                    height: 1
                    color: Tokens.border
                }
                Rectangle {
                    id: store
                    readonly property var tile: root.sections.studyModes[4]
                    objectName: "tile_" + store.tile.title
                    Layout.fillWidth: true
                    implicitHeight: 56
                    radius: Tokens.radiusMedium
                    color: root.dark ? Qt.rgba(0.91, 0.12, 0.39, 0.16) : Qt.rgba(0.91, 0.12, 0.39, 0.07)
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: Tokens.spacingMedium
                        anchors.rightMargin: Tokens.spacingMedium
                        spacing: Tokens.spacingMedium
                        Badge { tile: store.tile; size: 36 }
                        Column {
                            Layout.fillWidth: true
                            Text {
                                text: store.tile.title
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeBody
                                font.bold: true
                                color: Tokens.text
                            }
                            Text {
                                text: store.tile.subtitle
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.secondaryText
                            }
                        }
                        Text {
                            text: "›"
                            font.pixelSize: Tokens.fontSizeDisplay
                            color: Tokens.secondaryText
                        }
                    }
                    TapHandler { onTapped: root.sections.activate(store.tile) }
                }
            }
        }
    }

    // Feature cards: three rows of two.
    ColumnLayout {
        visible: root.parts.indexOf("features") >= 0
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Header { title: "探索更多"; subtitle: "全方位的语言提升" }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            columnSpacing: Tokens.spacingMedium
            rowSpacing: Tokens.spacingMedium
            LayoutRepeater {
                model: root.sections.features
                delegate: Rectangle {
                    id: feature
                    required property string title
                    required property string subtitle
                    required property string icon
                    required property var row
                    objectName: "tile_" + feature.title
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    implicitHeight: 100
                    radius: Tokens.radiusLarge
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: feature.row.color }
                        GradientStop {
                            position: 1
                            color: Qt.rgba(feature.row.color.r, feature.row.color.g,
                                           feature.row.color.b, 0.8)
                        }
                    }
                    Column {
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingTiny
                        // The icon in the tile's accent on a light disc over the accent gradient.
                        Rectangle {
                            width: 30
                            height: 30
                            radius: height / 2
                            color: Tokens.alpha("white", 0.9)
                            AppIcon { anchors.centerIn: parent; name: feature.icon; size: Tokens.fontSizeMedium; color: feature.row.color }
                        }
                        Text {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: feature.title
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeBody
                            font.bold: true
                            color: "white"
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: Tokens.fontSizeCaption
                        }
                        Text {
                            width: parent.width
                            textFormat: Text.PlainText
                            text: feature.subtitle
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            color: Tokens.alpha("white", 0.85)
                            // Scaled down as far as the narrowest phone needs to keep it on its line.
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 7
                        }
                    }
                    TapHandler { onTapped: root.sections.activate(feature.row) }
                }
            }
        }
    }

    // The tool grid: four a row.
    ColumnLayout {
        visible: root.parts.indexOf("tools") >= 0
        Layout.fillWidth: true
        spacing: Tokens.spacingMedium
        Header { title: "智能工具箱" }
        Card {
            Layout.fillWidth: true
            implicitHeight: toolGrid.implicitHeight + 2 * Tokens.spacingMedium
            GridLayout {
                id: toolGrid
                anchors.fill: parent
                anchors.margins: Tokens.spacingMedium
                columns: 4
                rowSpacing: 0
                columnSpacing: 0
                LayoutRepeater {
                    model: root.sections.tools
                    delegate: Item {
                        id: tool
                        required property string title
                        required property var row
                        objectName: "tile_" + tool.title
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: 100
                        Column {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingSmall
                            Badge {
                                tile: tool.row
                                // Dark: a faint white square and a softened white icon; light: the accent's.
                                fill: root.dark ? Tokens.alpha("white", 0.05) : Tokens.alpha(tool.row.color, 0.1)
                                iconColor: root.dark ? Tokens.alpha("white", 0.7) : tool.row.color
                                anchors.horizontalCenter: parent.horizontalCenter
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                // A name too wide for its quarter at a large text size gives
                                // the enlargement back before it runs into its neighbour.
                                width: Math.min(implicitWidth, tool.width - Tokens.spacingTiny)
                                horizontalAlignment: Text.AlignHCenter
                                fontSizeMode: Text.HorizontalFit
                                minimumPixelSize: Tokens.fontSizeCaption
                                textFormat: Text.PlainText
                                text: tool.title
                                font.family: Tokens.fontFamily
                                font.pixelSize: Tokens.fontSizeCaption
                                color: Tokens.text
                            }
                        }
                        TapHandler { onTapped: root.sections.activate(tool.row) }
                    }
                }
            }
        }
    }
}
