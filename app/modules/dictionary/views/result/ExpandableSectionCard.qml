import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Dictionary

// A collapsible card of the entry: icon, title, a one-line summary while collapsed, an arrow;
// tapping the header toggles the card's state in the result-section controller.
Item {
    id: root

    required property string sectionKey
    required property string title
    required property string icon
    property string summary: ""
    property DictionaryResultController sections: null
    property bool narrow: false
    default property alias content: body.data

    readonly property bool expanded: root.sections ? root.sections.expandedSections[root.sectionKey] === true : true

    objectName: "section_" + root.sectionKey
    implicitHeight: card.implicitHeight

    ShadowOf {
        target: card
        shadow: ({color: Tokens.alpha("black", Tokens.dark ? 0.3 : 0.06), x: 0, y: 2, blur: 10, spread: 0})
        cornerRadius: card.radius
    }

    Rectangle {
        id: card
        width: root.width
        height: root.height
        radius: root.narrow ? Tokens.radiusMedium : Tokens.radiusLarge
        color: Tokens.card
        border.color: Tokens.border
        border.width: 1
        implicitHeight: column.implicitHeight
        clip: true

        Behavior on implicitHeight {
            NumberAnimation { duration: Tokens.durationMedium; easing.type: Easing.InOutQuad }
        }

        ColumnLayout {
            id: column
            anchors.left: parent.left
            anchors.right: parent.right
            spacing: 0

            Item {
                id: header
                objectName: "sectionHeader_" + root.sectionKey
                Layout.fillWidth: true
                implicitHeight: headerRow.implicitHeight + 2 * Tokens.spacingMedium

                RowLayout {
                    id: headerRow
                    anchors.fill: parent
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.rightMargin: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium

                    ResultIcon { name: root.icon; size: 22 }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text {
                            Layout.fillWidth: true
                            text: root.title
                            color: Tokens.text
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeMedium
                            font.weight: Font.DemiBold
                        }
                        Text {
                            objectName: "sectionSummary_" + root.sectionKey
                            Layout.fillWidth: true
                            visible: !root.expanded && root.summary.length > 0
                            text: root.summary
                            color: Tokens.secondaryText
                            font.family: Tokens.fontFamily
                            font.pixelSize: Tokens.fontSizeCaption
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                    }
                    ResultIcon {
                        name: root.expanded ? "up" : "down"
                        size: 24
                        color: Tokens.secondaryText
                    }
                }
                TapHandler {
                    onTapped: if (root.sections) root.sections.toggle(root.sectionKey)
                }
            }

            Item {
                Layout.fillWidth: true
                visible: root.expanded
                implicitHeight: root.expanded ? body.implicitHeight + Tokens.spacingLarge : 0
                ColumnLayout {
                    id: body
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.leftMargin: Tokens.spacingLarge
                    anchors.rightMargin: Tokens.spacingLarge
                    spacing: Tokens.spacingMedium
                }
            }
        }
    }
}
