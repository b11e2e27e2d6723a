pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.Handwriting

// The converter: typed Russian text shown at once in a script face on a sheet of paper; pickers
// for the face, the size, the ink and the paper; buttons to trace phrases and to export. A phone
// stacks the input over the paper; a large screen puts the input on the left.
AppPage {
    id: root

    required property HandwritingController controller
    required property RouteContext route

    readonly property bool largeScreen: Screens.isLargeScreen

    appBar.objectName: "appBar"
    title: "手写体转换"
    hasLeadingHandler: true
    onBackPressed: Router.back()

    Flickable {
        id: scroller
        objectName: "handwritingScroll"
        anchors.fill: parent
        readonly property real padX: root.largeScreen ? Tokens.spacingHuge : Tokens.spacingLarge
        readonly property real padY: root.largeScreen ? Tokens.spacingXLarge : Tokens.spacingMedium
        readonly property real contentW: Math.min(scroller.width, root.largeScreen ? Tokens.contentWidthMedium : scroller.width) - 2 * scroller.padX
        contentHeight: holder.childrenRect.height + 2 * scroller.padY
        clip: true

        Item {
            id: holder
            x: (scroller.width - scroller.contentW) / 2
            y: scroller.padY
            width: scroller.contentW

            // Phone: the input over the paper, the buttons under it.
            Repeater {
                model: root.largeScreen ? 0 : 1
                delegate: ColumnLayout {
                    objectName: "phoneLayout"
                    width: holder.width
                    spacing: 0
                    HandwritingInputCard {
                        Layout.fillWidth: true
                        controller: root.controller
                        large: false
                    }
                    Item { Layout.preferredHeight: Tokens.spacingXXLarge }
                    HandwritingPreviewArea {
                        id: phonePreview
                        Layout.fillWidth: true
                        controller: root.controller
                        large: false
                        onPickerRequested: name => sheets.open(name)
                    }
                    Item { Layout.preferredHeight: Tokens.spacingXXLarge }
                    HandwritingActionButtons {
                        objectName: "phoneActions"
                        Layout.fillWidth: true
                        controller: root.controller
                        preview: phonePreview.previewItem
                    }
                    Item { Layout.preferredHeight: Tokens.spacingHuge }
                }
            }

            // Large screen: the input and the buttons (2) beside the paper (3).
            Repeater {
                model: root.largeScreen ? 1 : 0
                delegate: RowLayout {
                    objectName: "largeLayout"
                    width: holder.width
                    spacing: Tokens.spacingXXLarge
                    ColumnLayout {
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        Layout.preferredWidth: 2
                        spacing: Tokens.spacingXLarge
                        HandwritingInputCard {
                            Layout.fillWidth: true
                            controller: root.controller
                            large: true
                        }
                        HandwritingActionButtons {
                            objectName: "tabletActions"
                            Layout.fillWidth: true
                            controller: root.controller
                            preview: widePreview.previewItem
                        }
                    }
                    HandwritingPreviewArea {
                        id: widePreview
                        Layout.alignment: Qt.AlignTop
                        Layout.fillWidth: true
                        Layout.preferredWidth: 3
                        controller: root.controller
                        large: true
                        onPickerRequested: name => sheets.open(name)
                    }
                }
            }
        }
    }

    HandwritingSheets {
        id: sheets
        controller: root.controller
    }
}
