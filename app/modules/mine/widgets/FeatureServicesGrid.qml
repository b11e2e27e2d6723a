pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.Mine

// The card "功能服务" on frosted glass: one tile per feature entry, four to a row on every screen;
// a short last row keeps the columns of the rows above. A tap reports the entry's id.
Rectangle {
    id: root
    objectName: "featureServicesGrid"

    // [{id, title, icon, color}]
    property var services: []
    property bool large: false
    // What the frosted glass blurs: the page's background.
    property Item backdrop: null
    signal serviceTap(string serviceId)

    readonly property int rowCount: gridRows.count

    implicitHeight: column.implicitHeight + 2 * (root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge)
    radius: Tokens.radiusXLarge
    color: MineCardsStyle.panel(Tokens.dark)
    border.color: MineCardsStyle.panelBorder(Tokens.dark)

    // The frosted glass: the page behind, blurred under the card's translucent fill.
    BackdropBlur {
        objectName: "featureGridGlass"
        z: -0.5
        anchors.fill: parent
        backdrop: root.backdrop
        sigma: 15
        radius: root.radius
        follow: root
    }

    FeatureServicesGridState {
        id: gridState
        services: root.services
    }

    ColumnLayout {
        id: column
        x: root.large ? Tokens.spacingXXLarge : Tokens.spacingLarge
        y: root.large ? Tokens.spacingXXLarge : Tokens.spacingXLarge
        width: root.width - 2 * x
        spacing: Tokens.spacingLarge

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: Tokens.spacingSmall
            spacing: Tokens.spacingSmall
            Rectangle {
                Layout.preferredWidth: 4
                Layout.preferredHeight: 18
                radius: width / 2
                color: Tokens.primary
            }
            Text {
                Layout.fillWidth: true
                text: "功能服务"
                font.family: Tokens.fontFamily
                font.pixelSize: root.large ? Tokens.fontSizeTitle + 2 : Tokens.fontSizeTitle
                font.weight: Font.ExtraBold
                color: Tokens.text
            }
        }

        LayoutRepeater {
            id: gridRows
            model: gridState.rows
            delegate: RowLayout {
                id: gridRow
                required property var cells
                required property int index
                objectName: "featureRow_" + gridRow.index
                Layout.fillWidth: true
                spacing: 0
                LayoutRepeater {
                    model: gridRow.cells
                    delegate: Item {
                        id: cell
                        required property var modelData
                        required property int index
                        readonly property bool filled: cell.modelData !== null && cell.modelData !== undefined
                        objectName: cell.filled ? "featureTile_" + cell.modelData.id : "featureCell_empty_" + gridRow.index + "_" + cell.index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: tileColumn.implicitHeight + 2 * Tokens.spacingTiny

                        Column {
                            id: tileColumn
                            visible: cell.filled
                            y: Tokens.spacingTiny
                            x: Tokens.spacingTiny
                            width: cell.width - 2 * Tokens.spacingTiny
                            spacing: Tokens.spacingSmall
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: root.large ? 54 : 46
                                height: width
                                radius: Tokens.radiusLarge
                                color: cell.filled ? Tokens.alpha(cell.modelData.color, 0.14) : "transparent"
                                AppIcon {
                                    anchors.centerIn: parent
                                    visible: cell.filled
                                    name: cell.filled ? cell.modelData.icon : ""
                                    size: root.large ? Tokens.fontSizeDisplay : Tokens.fontSizeHeadline
                                    color: cell.filled ? cell.modelData.color : "transparent"
                                }
                            }
                            Text {
                                objectName: "featureTitle"
                                width: parent.width
                                horizontalAlignment: Text.AlignHCenter
                                text: cell.filled ? cell.modelData.title : ""
                                textFormat: Text.PlainText
                                wrapMode: Text.Wrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                font.family: Tokens.fontFamily
                                font.pixelSize: root.large ? Tokens.fontSizeBody : Tokens.fontSizeSmall
                                font.weight: Font.DemiBold
                                color: MineCardsStyle.tileTitle(Tokens.dark)
                            }
                            Rectangle {
                                anchors.horizontalCenter: parent.horizontalCenter
                                width: 4
                                height: 4
                                radius: width / 2
                                color: cell.filled ? cell.modelData.color : "transparent"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: cell.filled
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.serviceTap(cell.modelData.id)
                        }
                    }
                }
            }
        }
    }
}
