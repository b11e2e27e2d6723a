import QtQuick
import Zorkamo.LearningStatistics

// Shows its child rising 20 px into place while it fades in over 600 ms (ease-out cubic), once
// per insertion.
Item {
    id: root

    default property alias child: holder.data
    property real t

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        y: (1 - root.t) * StatisticsStyle.fadeInRise()
        opacity: root.t
    }
    NumberAnimation on t {
        from: 0
        to: 1
        duration: StatisticsStyle.fadeInMs()
        easing.type: Easing.OutCubic
    }
}
