pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Morphology

// The morphology page: one Russian word in, its analyses out as a stack of cards. A phone shows
// the search over the results; a large screen the search and the summary on the left and the
// results on the right. Every decision is the controller's.
AppPage {
    id: root

    required property MorphologyAnalysisController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    appBar.objectName: "appBar"
    title: "形态解构"
    hasLeadingHandler: true
    onBackPressed: Router.back()
    actions: [
        UnifiedAppBarButton {
            objectName: "copyAllButton"
            visible: root.controller.hasAnyResult
            icon: "copy_all"
            iconFamily: "Material Icons"
            tooltip: "复制全部分析"
            onPressed: root.controller.copyAll()
        },
        UnifiedAppBarButton {
            objectName: "helpButton"
            icon: "help_center"
            iconFamily: "Material Icons"
            tooltip: "使用指南"
            onPressed: helpDialog.open()
        }
    ]

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true

            // Phone: the search, then the loading box, the results or the start view.
            Repeater {
                model: root.largeScreen ? 0 : 1
                delegate: ColumnLayout {
                    objectName: "mobileLayout"
                    width: Math.min(body.width, 1400)
                    height: body.height
                    x: (body.width - width) / 2
                    spacing: 0
                    MorphologySearchSection {
                        Layout.fillWidth: true
                        controller: root.controller
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        SearchLoadingWidget {
                            objectName: "loadingView"
                            visible: root.controller.isLoading
                            anchors.centerIn: parent
                            width: 260
                            message: "正在进行多维形态分析..."
                        }
                        MorphologyResultView {
                            visible: !root.controller.isLoading && root.controller.hasAnyResult
                            anchors.fill: parent
                            controller: root.controller
                        }
                        MorphologyInitialView {
                            visible: !root.controller.isLoading && !root.controller.hasAnyResult
                            anchors.fill: parent
                        }
                    }
                }
            }

            // Large screen: search and summary (flex 2) | results (flex 3).
            Repeater {
                model: root.largeScreen ? 1 : 0
                delegate: RowLayout {
                    id: wide
                    objectName: "desktopLayout"
                    width: Math.min(body.width, 1400)
                    height: body.height
                    x: (body.width - width) / 2
                    spacing: 0

                    Flickable {
                        id: left
                        Layout.preferredWidth: (wide.width - 1) * 2 / 5
                        Layout.fillHeight: true
                        contentHeight: leftColumn.implicitHeight + 2 * Tokens.spacingXLarge
                        clip: true
                        // The pane's own padding; the search and the summary fill its width, the
                        // start view stands inset within it.
                        ColumnLayout {
                            id: leftColumn
                            x: Tokens.spacingXLarge
                            y: Tokens.spacingXLarge
                            width: left.width - 2 * Tokens.spacingXLarge
                            spacing: Tokens.spacingLarge
                            MorphologySearchSection {
                                Layout.fillWidth: true
                                controller: root.controller
                                inset: false
                            }
                            MorphologyInitialView {
                                objectName: "featureSection"
                                visible: !root.controller.hasAnyResult && !root.controller.isLoading
                                Layout.fillWidth: true
                                Layout.preferredHeight: implicitHeight
                                Layout.leftMargin: Tokens.spacingXLarge
                                Layout.rightMargin: Tokens.spacingXLarge
                                interactive: false
                            }
                            MorphologySummaryCard {
                                visible: root.controller.hasAnyResult || root.controller.isLoading
                                Layout.fillWidth: true
                                controller: root.controller
                            }
                        }
                    }
                    Rectangle {
                        Layout.preferredWidth: 1
                        Layout.fillHeight: true
                        color: Tokens.border
                    }
                    Item {
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                        SearchLoadingWidget {
                            objectName: "loadingView"
                            visible: root.controller.isLoading
                            anchors.centerIn: parent
                            width: 260
                            message: "正在进行多维形态分析..."
                        }
                        MorphologyResultView {
                            visible: !root.controller.isLoading && root.controller.hasAnyResult
                            anchors.fill: parent
                            controller: root.controller
                        }
                        Column {
                            objectName: "emptyResultView"
                            visible: !root.controller.isLoading && !root.controller.hasAnyResult
                            anchors.centerIn: parent
                            spacing: Tokens.spacingMedium
                            AppIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                name: "analytics"
                                size: 48
                                color: Tokens.secondaryText
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: "引擎待命"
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

    MorphologyHelpDialog {
        id: helpDialog
    }
}
