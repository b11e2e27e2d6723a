import QtQuick
import QtQuick.Layouts
import Zorkamo.Widgets
import Zorkamo.LearningStatistics

// "学习趋势 (7天)": the seven-day bar chart in its card; absent without days.
StatisticsCard {
    id: root

    required property var days
    signal dayTapped(var day)

    objectName: "sevenDayCard"
    visible: root.days.length > 0
    title: "学习趋势 (7天)"
    icon: "trending_up"

    Item { implicitHeight: 24 }
    SevenDaysBarChart {
        objectName: "sevenDayChart"
        Layout.fillWidth: true
        Layout.preferredHeight: implicitHeight
        days: root.days
        onDayTapped: day => root.dayTapped(day)
    }
}
