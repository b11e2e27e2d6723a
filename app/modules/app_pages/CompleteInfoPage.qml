import QtQuick
import QtQuick.Controls

Page {
    id: root
    property var route

    Label {
        anchors.centerIn: parent
        text: "用户信息完善页面 - 待实现"
    }
}
