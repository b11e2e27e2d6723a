pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.TextCheck

// The text check: a Russian text in, its scores, errors, corrected text, comment and suggestions
// out as cards. On a phone one scrolling column; on a large screen the input on the left and the
// results (or an empty state) on the right, each column scrolling on its own.
AppPage {
    id: root

    required property TextCheckController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    appBar.objectName: "appBar"
    title: "语法分析"
    hasLeadingHandler: true
    onBackPressed: Router.back()

    Item {
        id: body
        objectName: "body"
        anchors.fill: parent

        // Phone: one column.
        Repeater {
            model: root.largeScreen ? 0 : 1
            delegate: Flickable {
                id: phone
                objectName: "phoneLayout"
                width: body.width
                height: body.height
                contentHeight: phoneColumn.implicitHeight + 2 * Tokens.spacingLarge
                clip: true
                ColumnLayout {
                    id: phoneColumn
                    x: Tokens.spacingLarge
                    y: Tokens.spacingLarge
                    width: phone.width - 2 * Tokens.spacingLarge
                    spacing: Tokens.spacingLarge
                    TextCheckInputCard {
                        objectName: "inputCard"
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                    TextCheckActionButtons {
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                    TextCheckResultCards {
                        visible: root.controller.showsResult
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                }
            }
        }

        // Large screen: two columns, 5 : 6, at most 1200 wide.
        Repeater {
            model: root.largeScreen ? 1 : 0
            delegate: RowLayout {
                id: wide
                objectName: "largeLayout"
                readonly property real inner: wide.width - Tokens.spacingHuge
                width: Math.min(body.width - 2 * Tokens.spacingHuge, 1200)
                height: body.height - 2 * Tokens.spacingLarge
                x: (body.width - wide.width) / 2
                y: Tokens.spacingLarge
                spacing: Tokens.spacingHuge

                Flickable {
                    id: left
                    objectName: "leftColumn"
                    Layout.preferredWidth: wide.inner * 5 / 11
                    Layout.fillHeight: true
                    contentHeight: leftColumn.implicitHeight
                    clip: true
                    ColumnLayout {
                        id: leftColumn
                        width: left.width
                        spacing: Tokens.spacingLarge
                        TextCheckInputCard {
                            objectName: "inputCard"
                            Layout.fillWidth: true
                            controller: root.controller
                        }
                        TextCheckActionButtons {
                            Layout.fillWidth: true
                            controller: root.controller
                        }
                    }
                }
                Flickable {
                    id: right
                    objectName: "rightColumn"
                    Layout.preferredWidth: wide.inner * 6 / 11
                    Layout.fillHeight: true
                    contentHeight: root.controller.showsResult ? rightCards.implicitHeight : emptyState.height
                    clip: true
                    TextCheckResultCards {
                        id: rightCards
                        visible: root.controller.showsResult
                        width: right.width
                        controller: root.controller
                    }
                    Rectangle {
                        id: emptyState
                        objectName: "emptyState"
                        visible: !root.controller.showsResult
                        width: right.width
                        height: 400
                        radius: Tokens.radiusLarge
                        color: Tokens.alpha(Tokens.card, 0.6)
                        border.width: Tokens.borderWidth
                        border.color: Tokens.border
                        ColumnLayout {
                            anchors.centerIn: parent
                            spacing: Tokens.spacingMedium
                            AppIcon {
                                Layout.alignment: Qt.AlignHCenter
                                name: "analytics"
                                color: Tokens.alpha(Tokens.primary, 0.6)
                                size: Tokens.fontSizeDisplay * 2
                            }
                            Text {
                                Layout.alignment: Qt.AlignHCenter
                                text: "输入文本开始分析"
                                color: Tokens.secondaryText
                                font.pixelSize: Tokens.fontSizeMedium
                                font.family: Tokens.fontFamily
                            }
                        }
                    }
                }
            }
        }
    }
}
