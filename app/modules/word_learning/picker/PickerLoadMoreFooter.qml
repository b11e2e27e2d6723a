import QtQuick
import Zorkamo.Widgets

// The list's last item while more pages remain: a small loading indicator.
Item {
    id: root

    required property bool shown

    implicitHeight: root.shown ? loadMore.implicitHeight + Tokens.spacingLarge : 0
    visible: root.shown

    LoadingAnimation {
        id: loadMore
        objectName: "pickerLoadMore"
        anchors.centerIn: parent
        size: 0
        message: "正在加载更多..."
    }
}
