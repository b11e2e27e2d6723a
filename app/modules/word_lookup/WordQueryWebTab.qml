import QtQuick
import Zorkamo.Dictionary

// One web-dictionary tab of the look-up sheet, made only while it is shown.
Item {
    id: root

    property string url: ""

    QianyiXWebViewWidget {
        anchors.fill: parent
        url: root.url
    }
}
