import QtQuick
import Zorkamo.Widgets

// Narrows and centres a page's content on large screens (at most `maxWidth` wide); on smaller
// windows the content takes the full width. Follows the screen class live.
Item {
    id: root

    required property real maxWidth
    default property alias child: content.data

    Item {
        id: content
        objectName: "adaptiveContent"
        anchors.horizontalCenter: parent.horizontalCenter
        width: LoadingStyles.adaptiveWidth(root.width, root.maxWidth, Screens.isLargeScreen)
        height: root.height
    }
}
