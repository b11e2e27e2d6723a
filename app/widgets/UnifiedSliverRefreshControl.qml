import QtQuick
import Zorkamo.Widgets

// Pull to refresh for the top of a list: pulling `flickable` down past 100 logical pixels runs
// `refreshAction` (a function; when it returns a promise, the refresh lasts until it settles),
// keeping 60 pixels free at the top meanwhile. Place it over the list's top edge.
Item {
    id: root

    required property Flickable flickable
    required property var refreshAction
    readonly property alias refreshing: refreshState.refreshing
    // Room the list keeps above its first row at rest (for a part that scrolls with the rows); the
    // refresh keeps its 60 pixels on top of it.
    property real restingTopMargin: 0

    x: root.flickable.x
    y: root.flickable.y
    width: root.flickable.width
    height: Math.max(refreshState.pulled, refreshState.keptExtent)

    RefreshControlState {
        id: refreshState
        refreshAction: root.refreshAction
    }
    Binding {
        target: root.flickable
        property: "topMargin"
        value: root.restingTopMargin + refreshState.keptExtent
    }
    Connections {
        target: root.flickable
        function onContentYChanged() {
            refreshState.pull(Math.max(0, -(root.flickable.contentY - root.flickable.originY) - root.flickable.topMargin))
        }
    }
    Item {
        objectName: "refreshIndicator"
        width: root.width
        height: 60
        opacity: refreshState.indicatorOpacity
        // Fully faded out, its loading picture stands still.
        visible: opacity > 0
        LoadingAnimation {
            anchors.centerIn: parent
            size: 1
        }
    }
}
