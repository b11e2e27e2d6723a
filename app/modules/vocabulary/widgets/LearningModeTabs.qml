pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Vocabulary

// The card of the four learning modes: a header with the current mode's badge and four equal tabs.
// A tap reports the tab's mode, also for the tab already selected.
Rectangle {
    id: root

    required property int currentMode
    // The names the tabs carry (as objectName), in tab order; a shorter list leaves the rest
    // unnamed.
    property var tabKeys: []

    signal modeSelected(int mode)

    // The tab item at `index`, or null when it carries no key.
    function tabItem(index) {
        return index < root.tabKeys.length ? tabRepeater.itemAt(index) : null
    }

    implicitHeight: column.implicitHeight + 2 * Tokens.spacingLarge
    radius: Tokens.radiusXLarge
    color: Tokens.alpha(Tokens.card, 0.85)
    border.width: 1
    border.color: Tokens.dark ? Tokens.alpha("white", 0.06) : Tokens.alpha("white", 0.9)

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: Tokens.spacingLarge
        spacing: Tokens.spacingMedium

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            VocabularyIcon {
                name: "school"
                size: 20
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: "学习模式"
                font.family: Tokens.fontFamily
                font.pixelSize: Tokens.fontSizeMedium
                font.weight: Font.DemiBold
                color: Tokens.text
            }
            Rectangle {
                implicitWidth: badge.implicitWidth + 2 * Tokens.spacingMedium
                implicitHeight: badge.implicitHeight + Tokens.spacingSmall
                radius: height / 2
                color: Tokens.alpha(Tokens.primary, 0.12)
                Text {
                    id: badge
                    objectName: "modeBadge"
                    anchors.centerIn: parent
                    text: VocabularyWidgetRules.modeLabels[root.currentMode] ?? ""
                    font.family: Tokens.fontFamily
                    font.pixelSize: Tokens.fontSizeSmall
                    font.weight: Font.DemiBold
                    color: Tokens.primary
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: Tokens.spacingSmall
            LayoutRepeater {
                id: tabRepeater
                model: 4
                delegate: Rectangle {
                    id: tab
                    required property int index
                    readonly property bool selected: root.currentMode === tab.index
                    objectName: tab.index < root.tabKeys.length ? root.tabKeys[tab.index] : ""
                    Layout.fillWidth: true
                    Layout.preferredWidth: 1
                    // Taller when a label wraps (the largest text size on a narrow phone).
                    implicitHeight: Math.max(67, tabContent.implicitHeight + 2 * Tokens.spacingSmall)
                    radius: 14
                    color: tab.selected ? Tokens.primary : "transparent"
                    border.width: 1
                    border.color: tab.selected ? Tokens.alpha(Tokens.primary, 0)
                        : Tokens.dark ? Tokens.alpha("white", 0.12) : Tokens.border
                    Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                    Behavior on border.color { ColorAnimation { duration: Tokens.durationShort } }

                    Column {
                        id: tabContent
                        anchors.centerIn: parent
                        spacing: 4
                        VocabularyIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: VocabularyWidgetRules.modeIcon(tab.index)
                            size: 22
                            scale: tab.selected ? 1.1 : 1
                            color: tab.selected ? "white" : Tokens.materialNeutral
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                            Behavior on scale { NumberAnimation { duration: Tokens.durationShort } }
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            // As wide as the tab allows: a label too wide for it wraps, centred.
                            width: tab.width - 2 * Tokens.spacingTiny
                            text: VocabularyWidgetRules.modeLabels[tab.index]
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeTiny
                            font.weight: tab.selected ? Font.DemiBold : Font.Normal
                            color: tab.selected ? "white" : Tokens.materialNeutral
                            Behavior on color { ColorAnimation { duration: Tokens.durationShort } }
                        }
                    }
                    MouseArea {
                        anchors.fill: parent
                        onClicked: {
                            VocabularyWidgetRules.tabTapped(tab.selected)
                            root.modeSelected(tab.index)
                        }
                    }
                }
            }
        }
    }
}
