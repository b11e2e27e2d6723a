import QtQuick
import QtQuick.Controls
import Zorkamo.Framework
import Zorkamo.Widgets
import Zorkamo.BookResources

// One resource (opened from the catalogue with its own controller): the head card, the detail
// rows and the disclaimer over the download bar; on large screens both at most 800 wide and
// centred. The flag in the app bar opens the report sheet.
AppPage {
    id: root

    required property BookResourceDetailController controller
    required property RouteContext route

    readonly property real contentWidth: Screens.isLargeScreen ? Math.min(root.width, 800) : root.width

    title: "图书详情"
    appBar.objectName: "appBar"
    actions: [
        UnifiedAppBarButton {
            objectName: "reportButton"
            icon: "flag"
            iconFamily: "Material Icons"
            tooltip: "举报资源"
            onPressed: reportSheet.show(root.controller)
        }
    ]

    Flickable {
        id: body
        objectName: "detailBody"
        anchors.top: parent.top
        anchors.bottom: downloadBar.top
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.contentWidth
        contentHeight: column.y + column.implicitHeight + Tokens.spacingXLarge
        boundsBehavior: Flickable.DragAndOvershootBounds
        clip: true

        Column {
            id: column
            // The first card keeps the cards' gap under the app bar.
            y: Tokens.spacingLarge
            x: Tokens.spacingXLarge
            width: body.width - 2 * x
            spacing: Tokens.spacingLarge
            BookResourceInfoCard {
                objectName: "infoCard"
                width: parent.width
                view: root.controller.view
            }
            BookResourceDetailSection {
                objectName: "detailSection"
                width: parent.width
                view: root.controller.view
            }
            BookResourceDisclaimer {
                objectName: "disclaimer"
                width: parent.width
            }
        }
    }

    BookResourceDownloadButton {
        id: downloadBar
        objectName: "downloadBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.contentWidth
        controller: root.controller
    }

    BookResourceReportSheet {
        id: reportSheet
        objectName: "reportSheet"
    }
}
