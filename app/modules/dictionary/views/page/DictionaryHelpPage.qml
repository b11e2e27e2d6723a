pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Dictionary

// Fixed questions and answers about the dictionary, in sections that start collapsed.
AppPage {
    id: root
    ModulePalette { id: moduleColors; source: ":/dictionary/palette.json" }
    objectName: "dictionaryHelpPage"

    property RouteContext route: null
    readonly property var sections: DictionaryPageRules.helpSections()
    readonly property color textColor: moduleColors.color("flatText")
    readonly property color mutedColor: Tokens.dark ? Tokens.materialNeutralLight : moduleColors.color("materialNeutralDeeper")
    readonly property color cardColor: Tokens.alpha(Tokens.panel, 0.92)

    // The icon-font ligature of a section's icon.
    function sectionIcon(icon) {
        switch (icon) {
        case "help": return "help_outline"
        case "featured": return "featured_play_list"
        case "qa": return "question_answer"
        default: return "contact_support"
        }
    }

    title: "帮助中心"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    // Owned by the page: a component of nobody's is collected, and the bar loses its icon.
    leading: Qt.createComponent(Qt.resolvedUrl("BackArrowIcon.qml"), Component.PreferSynchronous, root)

    Flickable {
        id: flick
        anchors.fill: parent
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight + 2 * Tokens.spacingXLarge
        boundsBehavior: Flickable.StopAtBounds

        ColumnLayout {
            id: column
            y: Tokens.spacingLarge
            x: (flick.width - width) / 2
            width: Math.min(flick.width - 2 * Tokens.spacingXLarge, Tokens.contentWidthMedium)
            spacing: Tokens.spacingLarge

            Rectangle {
                objectName: "helpWelcomeCard"
                Layout.fillWidth: true
                implicitHeight: welcomeRow.implicitHeight + 2 * Tokens.spacingLarge
                radius: Tokens.radiusLarge
                color: root.cardColor
                RowLayout {
                    id: welcomeRow
                    anchors.fill: parent
                    anchors.margins: Tokens.spacingLarge
                    spacing: Tokens.spacingLarge
                    Rectangle {
                        Layout.preferredWidth: 48
                        Layout.preferredHeight: 48
                        radius: Tokens.radiusMedium
                        color: Tokens.primary
                        Text {
                            anchors.centerIn: parent
                            text: "?"
                            color: "white"
                            font.pixelSize: Tokens.glyphSizeMedium
                            font.weight: Font.Bold
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: Tokens.spacingTiny
                        Text {
                            text: "词典使用帮助"
                            color: root.textColor
                            font.pixelSize: Tokens.fontSizeTitle
                            font.weight: Font.DemiBold
                            font.family: Tokens.fontFamily
                        }
                        Text {
                            Layout.fillWidth: true
                            wrapMode: Text.Wrap
                            text: "了解如何使用俄语词典功能，解答常见问题"
                            color: root.mutedColor
                            font.pixelSize: Tokens.fontSizeSmall
                            font.family: Tokens.fontFamily
                        }
                    }
                }
            }

            LayoutRepeater {
                model: root.sections
                delegate: Rectangle {
                    id: section
                    required property var modelData
                    required property int index
                    property bool expanded: false
                    objectName: "helpSection_" + section.index
                    Layout.fillWidth: true
                    implicitHeight: sectionColumn.implicitHeight + 2 * Tokens.spacingMedium
                    radius: Tokens.radiusLarge
                    color: root.cardColor

                    ColumnLayout {
                        id: sectionColumn
                        anchors.fill: parent
                        anchors.margins: Tokens.spacingMedium
                        spacing: Tokens.spacingMedium

                        RowLayout {
                            objectName: "helpSectionHeader_" + section.index
                            Layout.fillWidth: true
                            Layout.preferredHeight: 40
                            spacing: Tokens.spacingMedium
                            Rectangle {
                                Layout.preferredWidth: 32
                                Layout.preferredHeight: 32
                                radius: Tokens.radiusSmall
                                color: Tokens.alpha(Tokens.primary, 0.12)
                                AppIcon {
                                    anchors.centerIn: parent
                                    name: root.sectionIcon(section.modelData.icon)
                                    size: Tokens.iconSizeMedium
                                    color: Tokens.primary
                                }
                            }
                            Text {
                                Layout.fillWidth: true
                                textFormat: Text.PlainText
                                text: section.modelData.title
                                color: root.textColor
                                font.pixelSize: Tokens.fontSizeMedium
                                font.weight: Font.DemiBold
                                font.family: Tokens.fontFamily
                            }
                            AppIcon {
                                name: section.expanded ? "expand_less" : "expand_more"
                                size: Tokens.iconSizeLarge
                                color: root.mutedColor
                            }
                            TapHandler {
                                onTapped: section.expanded = !section.expanded
                            }
                        }

                        LayoutRepeater {
                            model: section.expanded ? section.modelData.items : []
                            delegate: Rectangle {
                                id: item
                                required property var modelData
                                Layout.fillWidth: true
                                implicitHeight: qa.implicitHeight + 2 * Tokens.spacingMedium
                                radius: Tokens.radiusMedium
                                color: "transparent"
                                border.width: Tokens.borderWidth
                                border.color: Tokens.dark ? Tokens.alpha("white", 0.1) : Tokens.alpha(Tokens.materialNeutral, 0.25)
                                GridLayout {
                                    id: qa
                                    anchors.fill: parent
                                    anchors.margins: Tokens.spacingMedium
                                    columns: 2
                                    columnSpacing: Tokens.spacingSmall
                                    rowSpacing: Tokens.spacingSmall
                                    Text {
                                        Layout.alignment: Qt.AlignTop
                                        text: "?"
                                        color: Tokens.primary
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.weight: Font.Bold
                                    }
                                    Text {
                                        objectName: "helpQuestion"
                                        Layout.fillWidth: true
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: item.modelData.question
                                        color: root.textColor
                                        font.pixelSize: Tokens.fontSizeBody
                                        font.weight: Font.DemiBold
                                        font.family: Tokens.fontFamily
                                    }
                                    AppIcon {
                                        Layout.alignment: Qt.AlignTop
                                        name: "lightbulb_outline"
                                        size: Tokens.iconSizeSmall
                                        color: Tokens.materialTone("orange")
                                    }
                                    Text {
                                        objectName: "helpAnswer"
                                        Layout.fillWidth: true
                                        wrapMode: Text.Wrap
                                        textFormat: Text.PlainText
                                        text: item.modelData.answer
                                        color: root.mutedColor
                                        font.pixelSize: Tokens.fontSizeSmall
                                        lineHeight: 1.3
                                        font.family: Tokens.fontFamily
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
