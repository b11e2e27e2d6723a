import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets

// The chrome of a page: the themed background, the app bar with the page's title and the way
// back, and the page's own content filling the rest. A page sets `title` and, where back is its
// controller's to decide, `hasLeadingHandler` with `onBackPressed`; bar actions go in `actions`.
// Content items fill `contentArea` (anchor them to their parent).
AppBackground {
    id: root

    property string title: ""
    property bool hasLeadingHandler: false
    property bool hideBackButton: false
    // The gap between the bar and the content.
    property real contentSpacing: 0
    property alias appBar: bar
    property alias actions: bar.actions
    // What the bar's leading box shows in place of its arrow.
    property alias leading: bar.leading
    property alias contentArea: body
    default property alias content: body.data

    signal backPressed()

    // Named, since this file's own children would go to the default property it declares.
    child: ColumnLayout {
        anchors.fill: parent
        spacing: root.contentSpacing

        UnifiedAppBar {
            id: bar
            Layout.fillWidth: true
            title: root.title
            hasLeadingHandler: root.hasLeadingHandler
            hideBackButton: root.hideBackButton
            onLeadingPressed: root.backPressed()
        }

        Item {
            id: body
            Layout.fillWidth: true
            Layout.fillHeight: true
        }
    }
}
