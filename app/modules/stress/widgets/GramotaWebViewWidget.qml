import QtQuick
import Zorkamo.Widgets
import Zorkamo.Stress

// The reference site's search page inside the stress page's second tab: the page at `url`,
// reloaded when the address changes, with a thin progress line while it loads; a failed load
// is reported while the tab is shown. Only http and
// https pages are shown; the page gets no channel into the application and cannot open windows.
Item {
    id: root

    required property string url
    // Whether the tab is on screen: a failed load is reported only then.
    property bool shown: true
    readonly property bool loading: webState.loading
    readonly property int progress: webState.progress

    GramotaWebViewState {
        id: webState
        objectName: "gramotaState"
        url: root.url
        shown: root.shown
    }

    WebTabFrame {
        anchors.fill: parent
        tabState: webState
    }

    Component.onDestruction: webState.dispose()
}
