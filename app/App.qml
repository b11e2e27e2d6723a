import QtQuick

// The root view. The entry starts it with `started` false, so that the first frame is the
// window's page colour alone and shows at once; the content (pages and overlays) is made right
// after it. Started as it is, the content is there at once.
Item {
    id: root

    property bool started: true

    Loader {
        objectName: "appContent"
        anchors.fill: parent
        // A loader is a focus scope: without focus its pages would get the keyboard only after
        // something inside took it by force (a click), the top page's own focus left idle.
        focus: true
        active: root.started
        source: "AppContent.qml"
    }
}
